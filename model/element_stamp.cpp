/*
 * Fills, checks, stores and prints the stamp of an element. User and group names are taken from
 * the application at the moment of the call and kept as text, so the rights check has to look the
 * owning group up by name each time. The object base file and the transfer archive hold the same
 * five values in different orders, while the change count lives in memory alone. The display texts
 * are put together from resource texts and FormatStampTime.
 */
#include "model/element_stamp.h"

#include <cstring>
#include <ctime>

#include "foundation/file_primitives.h"
#include "foundation/transfer_archive.h"
#include "platform/tools/datetime.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "services/zub_app_services.h"

namespace {

const char* CurrentInitials() {
    ZubAppServices* app = GetZubApp();
    return app ? app->GetCurrentUser()->GetInitials().GetStr() : "";
}

const char* CurrentGroupName() {
    ZubAppServices* app = GetZubApp();
    return app ? app->GetCurrentGroup()->GetName().GetStr() : "";
}

// Incremented before it is handed out: the first change gets 1, which leaves 0 for an element
// without a noted change.
uint32_t g_modelChanges = 0;

}  // namespace

uint32_t NoteModelChange() { return ++g_modelChanges; }
uint32_t ModelChangeCount() { return g_modelChanges; }

// The change time is copied from the creation time instead of reading the clock again, so a new
// element shows two equal times. This relies on creationTime_ being declared before changeTime_ in
// the class.
ElementStamp::ElementStamp()
    : creator_(CurrentInitials()),
      lastChanger_(CurrentInitials()),
      ownerGroup_(CurrentGroupName()),
      creationTime_(GetClockTime()),
      changeTime_(creationTime_) {}

bool ElementStamp::MayModify() const {
    const ZubAppServices* app = GetZubApp();
    if (!app) return true;
    const User* user = app->GetCurrentUser();
    if (user->IsSupervisor()) return true;
    // Tested before the owning group is looked up: if the user's own group is gone, an owning
    // group of that name is gone too, and the lookup below would refuse him even his own elements.
    const UserGroup* current = app->GetCurrentListedGroup();
    if (!current) {
        // His group is gone: only what he made under its name stays his.
        return ownerGroup_ == app->GetCurrentGroup()->GetName() && creator_ == user->GetInitials();
    }
    const UserGroup* owner = FindGroup(ownerGroup_.GetStr());
    if (!owner) return false;
    // Level 3 may change what a level 2 group owns; two different groups of level 2 may not change
    // each other's elements.
    if (current->GetLevel() > owner->GetLevel()) return true;
    return current->GetName() == ownerGroup_;
}

void ElementStamp::Touch() {
    lastChanger_ = CurrentInitials();
    changeTime_ = GetClockTime();
    changeCount_ = NoteModelChange();
}

void ElementStamp::NoteChange() { changeCount_ = NoteModelChange(); }

void ElementStamp::SetOwnerGroup(const UserGroup* group) {
    if (group) ownerGroup_ = group->GetName();
}

// Compares names, so a renamed group stops matching until the stamp is given the new name.
bool ElementStamp::IsOwnedBy(const UserGroup* group) const { return group && ownerGroup_ == group->GetName(); }

// The values carry no tags, so the order must match Write exactly. The owning group stands third
// here but last in the transfer record.
void ElementStamp::Read(FILE* file) {
    LoadStringI(file, creator_);
    LoadLong(file, creationTime_);
    LoadStringI(file, ownerGroup_);
    LoadStringI(file, lastChanger_);
    LoadLong(file, changeTime_);
}

void ElementStamp::Write(FILE* file) const {
    StoreStringI(file, creator_);
    StoreLong(file, creationTime_);
    StoreStringI(file, ownerGroup_);
    StoreStringI(file, lastChanger_);
    StoreLong(file, changeTime_);
}

void ElementStamp::WriteToArchive(TransferArchive& archive) const {
    archive.WriteLong(ArchiveVersion);
    archive.WriteStringI(creator_);
    archive.WriteULong(creationTime_);
    archive.WriteStringI(lastChanger_);
    archive.WriteULong(changeTime_);
    archive.WriteStringI(ownerGroup_);
}

void ElementStamp::ReadFromArchive(TransferArchive& archive) {
    // The version is only peeked at, so a payload without a stamp keeps its next value for the
    // caller's following read.
    if (!archive.IsOk() || archive.PeekLong() != ArchiveVersion) return;
    archive.GetLong();
    StringI creator, changer, group;
    archive.ReadStringI(creator);
    const uint32_t created = archive.GetULong();
    archive.ReadStringI(changer);
    const uint32_t changed = archive.GetULong();
    archive.ReadStringI(group);
    // A record cut short leaves the stamp as it was.
    if (!archive.IsOk()) return;
    creator_ = creator;
    creationTime_ = created;
    lastChanger_ = changer;
    changeTime_ = changed;
    ownerGroup_ = group;
}

StringI ElementStamp::GetCreatedLine() const {
    StringI format = LoadResText(938);
    StringI time = FormatStampTime(creationTime_);
    // The order must follow the "%s" places of text 938. The array holds bare pointers, so the
    // time text needs a variable that outlives the formatting.
    const char* args[3] = {creator_.GetStr(), ownerGroup_.GetStr(), time.GetStr()};
    return FormatWithStrings(format.GetStr(), args, 3);
}

StringI ElementStamp::GetChangedLine() const {
    StringI format = LoadResText(939);
    StringI time = FormatStampTime(changeTime_);
    const char* args[2] = {lastChanger_.GetStr(), time.GetStr()};
    return FormatWithStrings(format.GetStr(), args, 2);
}

// Either buffer may be null when just one line is wanted.
void ElementStamp::FormatStampTexts(char* created, char* changed, size_t size) const {
    if (created && size) CopyCString(created, GetCreatedLine().GetStr(), size);
    if (changed && size) CopyCString(changed, GetChangedLine().GetStr(), size);
}

// No blank is put between a label text and its value; any gap has to come from the resource text.
StringI ElementStamp::GetStampText() const {
    StringI text = LoadResText(1048);
    text += creator_;
    text += " ";
    text += FormatStampTime(creationTime_);
    text += "\r\n";
    text += LoadResText(1049);
    text += lastChanger_;
    text += " ";
    text += FormatStampTime(changeTime_);
    text += "\r\n";
    text += LoadResText(1294);
    text += ownerGroup_;
    return text;
}

StringI FormatStampTime(uint32_t time) {
    Date date(1, 1, 1970);
    Time clock(0, 0);
    SplitLocalTime(static_cast<std::time_t>(time), date, clock);
    clock.Change100Sec(0);
    const International intl;
    String text = intl.GetDate(date);
    text += "  ";
    text += intl.GetTime(clock, true, false);
    return StringI(text);
}

// A result below size means the text fitted, a result equal to size that it was cut. With 20
// characters, a size of 21 copies all and returns 20; a size of 20 keeps 19 and returns 20.
size_t FormatStampTime(uint32_t time, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    StringI text = FormatStampTime(time);
    const size_t len = text.Length();
    if (len + 1 <= size) {
        std::memcpy(buffer, text.GetStr(), len + 1);
        return len;
    }
    std::memcpy(buffer, text.GetStr(), size - 1);
    buffer[size - 1] = '\0';
    return size;
}

// Arguments are appended as they are, so a "%" inside one is not read as a place. "%s: 100%% %s"
// with the single argument "AB" gives "AB: 100% ".
StringI FormatWithStrings(const char* format, const char* const* args, size_t count) {
    StringI result;
    if (!format) return result;
    size_t next = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            const char* arg = next < count && args[next] ? args[next] : "";
            ++next;
            result += arg;
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            result += '%';
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}

// Made on first request, so an element nobody watches allocates no flag. It turns false when the
// stamp's own members are destroyed, so it still reads true while a derived class's destructor
// runs.
std::shared_ptr<const bool> ElementStamp::GetLifeFlag() const {
    if (!life_.flag) life_.flag = std::make_shared<bool>(true);
    return life_.flag;
}
