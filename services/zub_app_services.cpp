/*
 * Holds the application's shared state and registers it with the rest of the program. The
 * constructor opens the settings, sets a default user and publishes the object through gApp;
 * ReadStartSettings, OpenTextLibraries and ReadHistory then fill in the rest when called. User and
 * group look-ups come back to this object through GetZubApp, so they need it to be published. The
 * destructor deletes the object bases first and then withdraws the pointers and the callback it
 * had handed out.
 */
#include "services/zub_app_services.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/file_utils.h"
#include "platform/tools/config.h"
#include "platform/tools/datetime.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

// Set by the constructor and cleared by the destructor, but only if it still points to the object
// being destroyed.
ZubAppServices* gApp = nullptr;

String InFolder(const String& folder, const char* name) {
    String dir = folder;
    // A slash is added only where one is needed; an empty folder leaves the bare name, not a path
    // from the root.
    if (!dir.IsEmpty() && dir.GetChar(dir.Len() - 1) != '/') dir += '/';
    return dir + name;
}

String BesideProgram(const char* name) { return InFolder(GetProgramDir(), name); }

String DefaultSystemSettings() {
    const String program = GetProgramDir();
    return ZubAppServices::SystemSettingsPath(program, GetSettingsDir(), ZubAppServices::IsFolderWritable(program));
}

// The whole file; false when it cannot be read.
bool ReadFileBytes(const String& path, std::string& bytes) {
    // Appends to bytes, and a read error may leave part of the file there, so the content counts
    // only when the result is true.
    FILE* in = OpenFile(path, "rb");
    if (!in) return false;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and
    // must be asked before the file is closed.
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

}  // namespace

ZubAppServices* GetZubApp() { return gApp; }

Window* ZubMainWindow() { return gApp ? gApp->GetMainWindow() : nullptr; }

ZubAppServices::ZubAppServices(const String& userSettings, const String& systemSettings, const String& usersFile)
    : userSettings_(std::make_unique<Config>(userSettings)),
      systemSettings_(std::make_unique<Config>(systemSettings.IsEmpty() ? DefaultSystemSettings() : systemSettings)),
      usersFilePath_(usersFile.IsEmpty() ? BesideProgram("users.zub") : usersFile) {
    SetDefaultUser();
    gApp = this;
    // The callback reads pathStyle_ at each call, so a later SetPathStyle takes effect by itself.
    // It captures this, which is why the destructor has to remove it.
    SetPathStyleSource([this] { return pathStyle_; });
}

String ZubAppServices::SystemSettingsPath(const String& programDir, const String& settingsDir, bool programDirWritable) {
    const String installed = InFolder(programDir, "zubsys.ini");
    if (programDirWritable) return installed;
    const String own = InFolder(settingsDir, "zubsys.ini");
    // The copy is made only while the user has none, so later changes in the user's own file are
    // not overwritten by the installed one.
    if (!DirEntry(own).Exists() && DirEntry(installed).Exists()) {
        // A failed copy shows when the settings are written: that write
        // fails too and is reported.
        std::string bytes;
        // The installed file is read before the folder is made, so an unreadable file creates
        // nothing.
        if (ReadFileBytes(installed, bytes) && DirEntry(settingsDir).MakeDir()) WriteWholeFile(own, bytes);
    }
    return own;
}

bool ZubAppServices::IsFolderWritable(const String& dir) {
    if (!DirEntry(dir).IsDir()) return false;
    // An empty name means that no probe could be made in the folder; otherwise the probe is
    // removed again at once.
    const String probe = MakeTempNameBeside(InFolder(dir, "zubsys.ini"));
    if (probe.IsEmpty()) return false;
    DirEntry(probe).Kill();
    return true;
}

ZubAppServices::~ZubAppServices() {
    // Each object base is taken out of the list before it is deleted, so its
    // destructor finds nothing to remove.
    while (!objectBases_.empty()) {
        // Copied because erase invalidates the reference to the front element. The loop starts
        // afresh from the front each time, so it still works if a destructor takes other bases out
        // of the list.
        OpenBase entry = objectBases_.front();
        objectBases_.erase(objectBases_.begin());
        // Cleared before the base is deleted, so code run by its destructor does not find it as
        // the current one.
        if (currentObjectBase_ == entry.base) currentObjectBase_ = nullptr;
        entry.destroy(entry.base);
    }
    currentObjectBase_ = nullptr;
    if (resMgr_[0] || resMgr_[1] || resMgr_[2]) {
        // The loader is reset only if it still holds exactly these three managers; a set
        // registered by someone else stays. The managers themselves are freed after this body,
        // with the members, so the borrowed pointers have to go now.
        if (GetTextLibrary(0) == resMgr_[0].get() && GetTextLibrary(1) == resMgr_[1].get() &&
            GetTextLibrary(2) == resMgr_[2].get())
            SetTextLibraries(nullptr, nullptr, nullptr);
        for (auto& mgr : resMgr_)
            if (Resource::GetResManager() == mgr.get()) Resource::SetResManager(nullptr);
    }
    SetPathStyleSource(nullptr);
    if (gApp == this) gApp = nullptr;
}

void ZubAppServices::ReadStartSettings() {
    Config& config = GetUserSettings();
    config.SetGroup("CodeGen");
    // A missing key reads as "0", which SetPathStyle turns into 3.
    SetPathStyle(config.ReadKey("PathStyle", "0").ToLong());
    config.SetGroup("Editor");
    wordWrap_ = config.ReadKey("EnableWordWrap", "1").ToLong() != 0;
    // Written back as "1" or "0", so any other nonzero number in the file becomes "1".
    config.WriteKey("EnableWordWrap", wordWrap_ ? "1" : "0");
}

void ZubAppServices::OpenTextLibraries() {
    static const char* const names[3] = {"zubres.dll", "zubres1.dll", "zubres2.dll"};
    for (int i = 0; i < 3; ++i) resMgr_[i] = std::make_unique<ResMgr>(names[i]);
    // Must come before LoadResText: text 2050 lies in the second library (1434 to 9999), and
    // without registration it would be a miss. A miss shows the message box and selects English.
    SetTextLibraries(resMgr_[0].get(), resMgr_[1].get(), resMgr_[2].get());
    StringI language = LoadResText(2050);
    if (language == "Deutsch")
        International::SetDefault(International(COUNTRY_DONTKNOW, LANGUAGE_GERMAN));
    else
        International::SetDefault(International(COUNTRY_DONTKNOW, LANGUAGE_ENGLISH));
}

void ZubAppServices::SetCurrentGroup(const UserGroup& group) { currentGroup_ = group; }

const UserGroup* ZubAppServices::GetCurrentListedGroup() const {
    for (const UserGroup* group : groups_.Items<UserGroup>()) {
        // Matched by name, since currentGroup_ is a copy; the result is the list's own record,
        // whose level may differ from the copy's.
        if (group && group->GetName() == currentGroup_.GetName()) return group;
    }
    return nullptr;
}

void ZubAppServices::LogIn(const User& user) {
    currentUser_ = user;
    // The current user keeps no password text.
    currentUser_.SetStoredPassword("");
    if (const UserGroup* group = FindGroup(user.GetGroupName().GetStr()))
        currentGroup_ = *group;
    else
        currentGroup_ = UserGroup(user.GetGroupName().GetStr(), UserGroup::MinLevel);
}

void ZubAppServices::SetDefaultUser(bool supervisor) {
    currentUser_ = User("ZUB", "ZUB", supervisor);
    currentUser_.SetGroupName("ZUB");
    currentGroup_ = UserGroup("ZUB", 0);
}

void ZubAppServices::RefreshCurrentUser() {
    // Without a list entry of that name the current user stays as he is. The current group is not
    // reloaded here, even when the edited record names another one.
    if (const User* user = FindUserByName(currentUser_.GetName().GetStr())) {
        currentUser_ = *user;
        currentUser_.SetStoredPassword("");
    }
}

bool ZubAppServices::IsCurrentUser(const User* user) const {
    return user && user->GetName() == currentUser_.GetName();
}

bool ZubAppServices::RemoveObjectBase(ObjectBase* base) {
    auto it = std::find_if(objectBases_.begin(), objectBases_.end(), [base](const OpenBase& e) { return e.base == base; });
    if (it == objectBases_.end()) return false;
    // Only the list entry goes; from here on the list no longer deletes the base. The current
    // object base is left alone, which is what ForgetObjectBase is for.
    objectBases_.erase(it);
    return true;
}

ObjectBase* ZubAppServices::GetObjectBase(size_t index) const {
    return index < objectBases_.size() ? objectBases_[index].base : nullptr;
}

bool ZubAppServices::IsObjectBaseOpen(const ObjectBase* base) const {
    return std::any_of(objectBases_.begin(), objectBases_.end(), [base](const OpenBase& e) { return e.base == base; });
}

void ZubAppServices::ForgetObjectBase(ObjectBase* base) {
    if (currentObjectBase_ == base) currentObjectBase_ = nullptr;
}

void ZubAppServices::ReadHistory() {
    Config& config = GetUserSettings();
    config.SetGroup("History");
    maxHistoryCount_ = config.ReadKey("MaxHistoryCount").ToLong();
    // Zero or a negative number gives 4, and 150 is cut to 99 by the next line.
    if (maxHistoryCount_ <= 0) maxHistoryCount_ = 4;
    if (maxHistoryCount_ > MaxHistoryCountLimit) maxHistoryCount_ = MaxHistoryCountLimit;
    const int32_t count = config.ReadKey("HistoryCount").ToLong();
    // Appends to what is already there, so a caller that wants a fresh list clears it first. The
    // second bound keeps a huge count in the file from running on.
    for (int32_t i = 0; i < count && i < 0xFFFF; ++i) history_.push_back(config.ReadKey(String("History") + String(i)));
    UpdateHistoryMenu();
}

void ZubAppServices::AddToHistory(const String& path) {
    auto it = std::find(history_.begin(), history_.end(), path);
    if (it != history_.end()) history_.erase(it);
    history_.insert(history_.begin(), path);
    Config& config = GetUserSettings();
    // Removes leftover entries, so a shorter list leaves no old paths behind. It also drops
    // MaxHistoryCount, which therefore has to be written again.
    config.DeleteGroup("History");
    config.SetGroup("History");
    config.WriteKey("MaxHistoryCount", String(maxHistoryCount_));
    // With five paths in the list and a maximum of 4, only the first four are written and the
    // oldest is dropped.
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(history_.size()), maxHistoryCount_);
    config.WriteKey("HistoryCount", String(count));
    for (int32_t i = 0; i < count; ++i) config.WriteKey(String("History") + String(i), history_[i]);
    config.Flush();
    // ReadHistory appends, so without this each path would appear twice. Reading back also cuts
    // the list to the written count and updates the menu.
    history_.clear();
    ReadHistory();
}

void ZubAppServices::RemoveFromHistory(const String& path) {
    auto it = std::find(history_.begin(), history_.end(), path);
    // The settings are not touched here, but the next AddToHistory writes the list without this
    // path, and from then on it is gone there too.
    if (it != history_.end()) history_.erase(it);
    UpdateHistoryMenu();
}

void ZubAppServices::SetClassFont(const Font&) {}

// These base versions do nothing and return false, so a caller can tell that nothing was opened or
// started.
bool ZubAppServices::OpenObjectBase(const String&) { return false; }

bool ZubAppServices::OpenInEditor(const String&, const String&, const String&) { return false; }

bool ZubAppServices::StartProgram(const String&) { return false; }
