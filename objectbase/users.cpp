/*
 * Loads and saves the user and group lists and decides what the current user may change in them.
 * Reading builds records in temporary lists, checks each count and string against the data left,
 * and hands them over only when the whole stream proves sound. Stored passwords are sorted into
 * none, hash, old scrambled entry or damaged on the way in, and old entries are upgraded before
 * anything is written. Writing goes to a temporary file that replaces the real one only after
 * every step succeeded. The editing functions ask the May... rules first, and these look up the
 * current user afresh at each call.
 */
#include "objectbase/users.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/file_primitives.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Texts after the file's path: the file cannot be opened; cannot be written.
constexpr long UsersTextCannotOpen = 1107;
constexpr long UsersTextCannotWrite = 1409;

// Key stream of the old scrambling: the classic linear congruential generator
// of the C run time, seeded with a program constant.
constexpr uint32_t ScrambleSeed = 0x5A554231u;

// Every instance starts from the same seed, so the character at a given position always meets the
// same number. ScramblePassword relies on this to undo its own work.
class ScrambleKey {
public:
    ScrambleKey() : state_(ScrambleSeed) { Next(); }   // the first number is discarded
    uint32_t Next() {
        // The unsigned arithmetic wraps at 32 bits, which is part of the generator. Changing the
        // type or the constants would make old entries unreadable.
        state_ = state_ * 214013u + 2531011u;
        return (state_ >> 16) & 0x7FFFu;
    }

private:
    uint32_t state_;
};

// Smallest records on disk: a string (4) and a level (2); four strings (16)
// and four flags (8).
constexpr uint64_t MinGroupBytes = 6;
constexpr uint64_t MinUserBytes = 24;
// The counts are stored in 16 bits and a negative one is refused on reading, so 32767 is the
// largest that can be read back.
constexpr int32_t MaxListCount = 32767;

// The longest password the old dialog took: a longer text that is no hash
// cannot be an old entry.
constexpr size_t LegacyPasswordMax = 9;
// What a damaged password is written back as when its own text would not read
// as damaged again: it looks like a hash and is none.
constexpr const char* DamagedPasswordText = "$argon2id$damaged";

// Works without an application object as well; the box then has no parent window. The box is
// created and deleted here.
void ReportFileError(const String& path, long text) {
    ZubAppServices* app = GetZubApp();
    auto* box = new ErrorMessageBox(app ? app->GetMainWindow() : nullptr, MessageStyleOk,
                                    path + ": " + LoadResString(text));
    ShowMessageBox(box);
    delete box;
}

// Stops a wrong count before any record is read. Three users need at least 72 bytes, so with 71
// left the count is refused. A negative remainder means the size is unknown; the check then passes
// and the later stream checks must catch a short file.
bool CountFits(FILE* file, int32_t count, uint64_t minBytes) {
    if (count < 0) return false;
    const int64_t remaining = RemainingBytes(file);
    return remaining < 0 || static_cast<uint64_t>(count) * minBytes <= static_cast<uint64_t>(remaining);
}

// The end mark is set only by an attempt to read past the end, so a stream whose last byte has
// just been read still counts as sound.
bool StreamSound(FILE* file) { return !std::feof(file) && !std::ferror(file); }

// A stored string (its bytes are checked against the data left).
StringI ReadUserText(FILE* file) {
    String text;
    LoadString(file, text);
    return StringI(text);
}

// A stored string's bytes as they are, its NUL included; false when they are
// not all there.
bool ReadStoredBytes(FILE* file, std::string& bytes) {
    uint32_t count = 0;
    LoadLong(file, count);
    bytes.clear();
    if (!StreamSound(file)) return false;
    const int64_t remaining = RemainingBytes(file);
    if (remaining >= 0 && static_cast<uint64_t>(count) > static_cast<uint64_t>(remaining)) return false;
    // Reads in pieces so that the string grows only with bytes that really arrived, even when the
    // remaining size is unknown and the count is far too large. A count of 300 is read as 256 and
    // then 44 bytes.
    char buffer[256];
    while (bytes.size() < count) {
        const size_t want = std::min(sizeof buffer, static_cast<size_t>(count) - bytes.size());
        const size_t got = std::fread(buffer, 1, want, file);
        bytes.append(buffer, got);
        if (got < want) return false;
    }
    return true;
}

enum class PasswordForm { None, Hash, Legacy, Damaged };

// What a password text is: a text that looks like a hash, or is longer than an
// old entry could be, must be a sound hash.
PasswordForm ClassifyPasswordText(const char* text) {
    if (!*text) return PasswordForm::None;
    // Length decides only for texts that do not look like a hash: nine characters still pass as an
    // old entry, ten are damage.
    if (LooksLikePasswordHash(text) || std::strlen(text) > LegacyPasswordMax)
        return IsPasswordHash(text) ? PasswordForm::Hash : PasswordForm::Damaged;
    return PasswordForm::Legacy;
}

// The password field as stored: no bytes or a lone NUL is no password; a NUL
// inside the text or a missing final NUL is damage.
void TakeStoredPassword(User& user, const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\0'));
    // The first NUL must be the last byte. The four bytes of "abc" with its NUL pass (3 + 1 = 4);
    // the same three letters without the NUL fail, and so does a text with a second NUL behind an
    // earlier one.
    const bool wellFormed = bytes.empty() || text.size() + 1 == bytes.size();
    const PasswordForm form = wellFormed ? ClassifyPasswordText(text.c_str()) : PasswordForm::Damaged;
    switch (form) {
    case PasswordForm::None:
    case PasswordForm::Hash:
        user.SetStoredPassword(text.c_str());
        break;
    case PasswordForm::Legacy:
        // Scrambling the scrambled text gives back the password itself, which is what the user
        // object receives here.
        user.SetLegacyPassword(ScramblePassword(text.c_str()).GetStr());
        break;
    case PasswordForm::Damaged:
        // The text is kept only if it would be classed as damaged by itself. "abc" without its NUL
        // would be written back well formed and then pass as an old entry, and an empty text would
        // mean no password; both are replaced by the marker.
        user.SetDamagedPassword(ClassifyPasswordText(text.c_str()) == PasswordForm::Damaged ? text.c_str()
                                                                                            : DamagedPasswordText);
        break;
    }
}

// Does not check the stream itself; ReadUsers does so after each record. The caller takes
// ownership of the group.
UserGroup* ReadGroup(FILE* file) {
    auto group = std::make_unique<UserGroup>();
    const StringI name = ReadUserText(file);
    int32_t level = 0;
    LoadShort(file, level);
    group->SetName(name.GetStr());
    group->SetLevel(level);
    return group.release();
}

// A user record, or null when its password field is cut short.
User* ReadUser(FILE* file) {
    auto user = std::make_unique<User>();
    const StringI name = ReadUserText(file);
    const StringI initials = ReadUserText(file);
    std::string password;
    // The unique_ptr frees the half-filled user on this early return. The other fields are not
    // checked here but by the caller.
    if (!ReadStoredBytes(file, password)) return nullptr;
    const StringI group = ReadUserText(file);
    bool supervisor = false, canAdd = false, canChange = false, locked = false;
    LoadBool(file, supervisor);
    LoadBool(file, canAdd);
    LoadBool(file, canChange);
    LoadBool(file, locked);
    user->SetName(name.GetStr());
    user->SetInitials(initials.GetStr());
    TakeStoredPassword(*user, password);
    user->SetGroupName(group.GetStr());
    user->SetSupervisor(supervisor);
    user->SetCanAddUsers(canAdd);
    user->SetCanChangePassword(canChange);
    user->SetLocked(locked);
    return user.release();
}

// Moves every element of `from` to the end of `to`.
void MoveAll(IndexedList& from, IndexedList& to) {
    while (from.First()) to.Append(from.RemoveCurrent());
}

// Without an application a nameless user without supervisor rights stands in, so the May...
// functions need no null check. With an application, its current user must not be null, as it is
// dereferenced here.
const User& CurrentUser() {
    static const User nobody("", "", false);
    ZubAppServices* app = GetZubApp();
    return app ? *app->GetCurrentUser() : nobody;
}

bool IsCurrent(const User* user) {
    ZubAppServices* app = GetZubApp();
    return app && app->IsCurrentUser(user);
}

// Seek sets the list's current position, which DeleteCurrent then works on, so nothing may move
// the position in between. An element that is not in the list gives false.
bool RemoveFromList(IndexedList& list, Object* element) {
    if (!list.Seek(element)) return false;
    list.DeleteCurrent();
    return true;
}

}  // namespace

bool ReadUsers(FILE* file, IndexedList& groups, IndexedList& users) {
    if (!file) return false;
    // Records collect here first, so that any return below leaves the caller's lists as they were.
    IndexedList newGroups, newUsers;
    int32_t count = 0;
    LoadShort(file, count);
    if (!StreamSound(file) || !CountFits(file, count, MinGroupBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        newGroups.Append(ReadGroup(file));
        if (!StreamSound(file)) return false;
    }
    LoadShort(file, count);
    if (!StreamSound(file) || !CountFits(file, count, MinUserBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        User* user = ReadUser(file);
        if (!user) return false;
        newUsers.Append(user);
        if (!StreamSound(file)) return false;
    }
    // Nothing follows the records: more bytes mean the counts are wrong.
    if (std::fgetc(file) != EOF) return false;
    // Reached only after the last record and the end of the data were confirmed. The new entries
    // go behind those already in the lists.
    MoveAll(newGroups, groups);
    MoveAll(newUsers, users);
    return true;
}

UsersFileState ReadUsersFile() {
    ZubAppServices* app = GetZubApp();
    if (!app) return UsersFileState::Missing;
    const String& path = app->GetUsersFilePath();
    // Cleared so that a value left by an earlier call is not mistaken for the reason this open
    // failed.
    errno = 0;
    FILE* file = OpenFile(path, "rb");
    if (!file) {
        // No such file, or a path part that is no directory, is a normal start without users and
        // brings no message. Every other reason is reported.
        if (errno == ENOENT || errno == ENOTDIR) return UsersFileState::Missing;
        ReportFileError(path, UsersTextCannotOpen);
        return UsersFileState::Unreadable;
    }
    const bool ok = ReadUsers(file, app->GetGroupList(), app->GetUserList());
    std::fclose(file);
    if (!ok) {
        ReportFileError(path, UsersTextCannotOpen);
        return UsersFileState::Unreadable;
    }
    return UsersFileState::Read;
}

UsersFileState LoadUsersAtStart() {
    const UsersFileState state = ReadUsersFile();
    // A missing file still gives the default user supervisor rights, so that users can be set up
    // at all; only an unreadable one withholds them.
    if (ZubAppServices* app = GetZubApp()) app->SetDefaultUser(state != UsersFileState::Unreadable);
    return state;
}

bool WriteUsers(FILE* file, IndexedList& groups, IndexedList& users) {
    if (!file || groups.Count() > MaxListCount || users.Count() > MaxListCount) return false;
    // All passwords are upgraded before the first byte is stored, so a failure here leaves the
    // stream untouched, though users earlier in the list may already be upgraded.
    for (User* user : users.Items<User>())
        if (!user->UpgradePassword()) return false;
    StoreShort(file, static_cast<uint32_t>(groups.Count()));
    for (const UserGroup* group : groups.Items<UserGroup>()) {
        StoreStringI(file, group->GetName());
        // A negative level survives the 16 bits: -1 is stored as 65535 and read back as -1.
        StoreShort(file, static_cast<uint32_t>(group->GetLevel()));
    }
    StoreShort(file, static_cast<uint32_t>(users.Count()));
    for (const User* user : users.Items<User>()) {
        StoreStringI(file, user->GetName());
        StoreStringI(file, user->GetInitials());
        StoreStringI(file, user->GetStoredPassword());
        StoreStringI(file, user->GetGroupName());
        StoreBool(file, user->IsSupervisor());
        StoreBool(file, user->CanAddUsers());
        StoreBool(file, user->CanChangePassword());
        StoreBool(file, user->IsLocked());
    }
    // The error mark of a stream stays set, so one test covers all the writes above. Data still
    // buffered can fail later, which WriteUsersFile learns from SyncAndClose.
    return !std::ferror(file);
}

bool WriteUsersFile() {
    ZubAppServices* app = GetZubApp();
    if (!app) return false;
    const String& path = app->GetUsersFilePath();
    const String temp = MakeTempNameBeside(path);
    bool ok = !temp.IsEmpty();
    if (ok) {
        FILE* file = OpenFile(temp, "wb");
        ok = file != nullptr;
        if (ok) ok = WriteUsers(file, app->GetGroupList(), app->GetUserList());
        // SyncAndClose stands first so that the file is closed even when writing failed; it must
        // also be closed before it is renamed or deleted.
        if (file) ok = SyncAndClose(file) && ok;
        ok = ok && ReplaceFile(temp, path);
        // Removes the temporary file after any failure; the users file itself has not been
        // replaced then.
        if (!ok) DirEntry(temp).Kill();
    }
    if (!ok) ReportFileError(path, UsersTextCannotWrite);
    return ok;
}

StringI ScramblePassword(const char* text) {
    StringI result(text ? text : "");
    ScrambleKey key;
    // Only the low five bits change: with key bits 3, 'A' (65) becomes 'B' (66), and again gives
    // 'A'. Characters from 32 up keep a higher bit set, so none of them can turn into the closing
    // NUL and shorten the text.
    for (char* p = result.GetStr(); *p; ++p) *p = static_cast<char>(*p ^ (key.Next() & 31u));
    return result;
}

// Runs of blanks count as one gap and letters keep their case, so "north  west data office" gives
// "nwd". Only the space separates words. Null or blank names give an empty result.
StringI MakeInitials(const char* name) {
    StringI initials;
    if (!name) return initials;
    int words = 0;
    bool afterBlank = true;
    for (const char* p = name; *p && words < 3; ++p) {
        if (*p == ' ') {
            afterBlank = true;
        } else if (afterBlank) {
            initials += *p;
            ++words;
            afterBlank = false;
        }
    }
    return initials;
}

String GetGroupEntryText(const UserGroup& group) {
    return group.GetName().AsString() + " (" + String(static_cast<long>(group.GetLevel())) + ")";
}

String GetUserEntryText(const User& user) {
    return user.GetName().AsString() + " [" + user.GetGroupName().AsString() + "]";
}

bool MayEditGroups() { return CurrentUser().IsSupervisor(); }

bool MayCreateUser() { return CurrentUser().IsSupervisor() || CurrentUser().CanAddUsers(); }

// The rights are tried from widest to narrowest. The last line looks at the permission in the
// user's own record, which is why it also requires that the record is the current user's.
bool MayEditUser(const User* user) {
    if (!user) return false;
    const User& me = CurrentUser();
    if (me.IsSupervisor()) return true;
    if (me.CanAddUsers() && !user->IsSupervisor()) return true;
    return IsCurrent(user) && user->CanChangePassword();
}

bool MayDeleteUser(const User* user) { return user && CurrentUser().IsSupervisor(); }

// Does not ask whether a password change is allowed; ApplyUserEdit calls MayEditUser first for
// that.
bool MayEditOnlyPassword(const User* user) { return !CurrentUser().IsSupervisor() && IsCurrent(user); }

// The caller owns the new record, which is in no list yet.
User* MakeNewUser() {
    auto* user = new User("", "", CurrentUser().IsSupervisor());
    user->SetCanChangePassword(true);
    return user;
}

bool ApplyUserEdit(User& user, const User& edited) {
    if (!MayEditUser(&user)) return false;
    if (CurrentUser().IsSupervisor()) {
        user = edited;
        return true;
    }
    // Compared before anything is copied, so a refused edit leaves the record untouched. Only
    // supervisors, who have returned above, can change these two flags.
    if (edited.IsSupervisor() != user.IsSupervisor() || edited.CanAddUsers() != user.CanAddUsers()) return false;
    // Applies to the own record of anyone who is no supervisor, also of one who can add users.
    // Every other field must be unchanged, and only the password is taken over.
    if (MayEditOnlyPassword(&user)) {
        if (edited.GetName() != user.GetName() || edited.GetInitials() != user.GetInitials() ||
            edited.GetGroupName() != user.GetGroupName() || edited.IsLocked() != user.IsLocked() ||
            edited.CanChangePassword() != user.CanChangePassword())
            return false;
        user.TakePassword(edited);
        return true;
    }
    user = edited;
    return true;
}

bool DeleteGroup(UserGroup* group) {
    ZubAppServices* app = GetZubApp();
    // The tests run from left to right, so the group is known to be non-null before IsInUse is
    // called.
    if (!app || !group || !MayEditGroups() || group->IsInUse()) return false;
    return RemoveFromList(app->GetGroupList(), group);
}

// On success the record is gone, so the caller must drop its pointer, for example from a list box
// entry.
bool DeleteUser(User* user) {
    ZubAppServices* app = GetZubApp();
    if (!app || !MayDeleteUser(user)) return false;
    return RemoveFromList(app->GetUserList(), user);
}
