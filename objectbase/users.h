// Users, groups and the users file "users.zub" beside the program, and the
// rules of who may edit them.
//
// Users file (little-endian; string = u32 count of the bytes with their NUL,
// then the bytes and the NUL; flag = u16 0 or 1):
//   u16 group count G, G x (string name, u16 level: low 16 bits, read
//   sign-extended), u16 user count U, U x (string name, string initials,
//   string password, string group name, flag supervisor, flag can add users,
//   flag can change password, flag locked). Nothing follows: bytes after the
//   records the counts give make the file damaged.
// The password string holds the salted hash text of the password (at most
// 127 characters), or is empty for no password. A short text (at most nine
// characters) that does not begin like a hash text is an old entry, stored
// reversibly scrambled: it is read, accepted at the login and written back as a
// hash on the next write. Any other text that is no sound hash within the
// program's cost settings, and a string with a NUL inside or without its final
// NUL, is a damaged password: that user's login is refused whatever he types,
// and the damage is written back as damage.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/indexed_list.h"
#include "foundation/stringi.h"
#include "platform/tools/string.h"
#include "services/users.h"

enum class UsersFileState {
    Missing,      // no users file: no users, no groups, no login
    Read,         // read completely
    Unreadable,   // there, but it cannot be opened or its contents are damaged
};

// Reads the application's users file into its (empty) lists. A file that is
// there but cannot be read is reported in an error box, and its lists stay
// empty.
UsersFileState ReadUsersFile();
// The start: reads the users file and makes the default user "ZUB" of the group
// "ZUB" current, a supervisor unless the users file could not be read (then he
// may change nothing but his own elements).
UsersFileState LoadUsersAtStart();
// Writes both lists through a temporary file beside the users file, which then
// replaces it; old passwords are hashed first. A failed write is reported in an
// error box, leaves the file as it was and gives false.
bool WriteUsersFile();

// The records of a users file held in a stream, appended to the lists; false
// (the lists unchanged) when the data is damaged: cut short, a negative count,
// a count or string larger than the data left, bytes after the last record.
bool ReadUsers(FILE* file, IndexedList& groups, IndexedList& users);
// Writes the lists; false when a list holds more than 32767 entries, a
// password cannot be hashed, or a write failed.
bool WriteUsers(FILE* file, IndexedList& groups, IndexedList& users);

// The reversible scrambling of old users files: the low five bits of every
// character are changed by a fixed key stream; applying it twice gives the
// text back.
StringI ScramblePassword(const char* text);

// Initials proposed for a name: the first character of each of its first three
// words (a word begins at a non-blank after the start or after a blank).
StringI MakeInitials(const char* name);

// List entries: name " (" level ")" and name " [" group "]".
String GetGroupEntryText(const UserGroup& group);
String GetUserEntryText(const User& user);
// Fills a list box (InsertObject(text, object, 65535)) with every group, or
// every user, of the application, and a combo box with every user's name.
template <class Box> void FillGroupEntries(Box& box, const IndexedListBase& groups) {
    for (UserGroup* group : groups.Items<UserGroup>()) box.InsertObject(GetGroupEntryText(*group), group, 65535);
}
template <class Box> void FillUserEntries(Box& box, const IndexedListBase& users) {
    for (User* user : users.Items<User>()) box.InsertObject(GetUserEntryText(*user), user, 65535);
}
template <class Box> void FillUserNameChoices(Box& box, const IndexedListBase& users) {
    for (User* user : users.Items<User>()) box.InsertObject(user->GetName().AsString(), user, 65535);
}

// Rights of the current user over the user and group lists. Only a supervisor
// may create, edit or delete groups, delete users, edit a supervisor's record,
// or set or clear the supervisor and can-add-users flags. A user who can add
// users may create users and edit those who are no supervisors; any user may
// change his own password when his record allows it.
bool MayEditGroups();
bool MayCreateUser();
bool MayEditUser(const User* user);
bool MayDeleteUser(const User* user);
// True when the current user may edit only the password of this record (his
// own, without the rights to edit users).
bool MayEditOnlyPassword(const User* user);

// A new user record for the list dialog: the defaults (can change password),
// supervisor only when a supervisor creates it.
User* MakeNewUser();
// Takes the edited copy into the user record as far as the rules allow: all
// fields for a supervisor; for a user who can add users, all but the two
// flags; for one who may change only his own password, the password. False,
// and nothing changed, when the edit changes something the current user may
// not change.
bool ApplyUserEdit(User& user, const User& edited);

// Takes a group out of the list and deletes it; false (nothing done) when the
// current user may not, or some user belongs to it.
bool DeleteGroup(UserGroup* group);
// Takes a user out of the list and deletes him; false when the current user
// may not.
bool DeleteUser(User* user);
