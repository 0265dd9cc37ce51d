// The user and group records. The application holds the lists of both (read
// from the users file) and the current user and group; the element stamps
// read them for the rights check.
//
// Passwords are kept as a salted slow hash (the form the users file stores);
// a password read from an old file in its reversible form is kept in that form
// until it is written again, and then stored as a hash. A stored password that
// is damaged matches no text at all until a new one is set.
#pragma once

#include <cstdint>

#include "foundation/object.h"
#include "foundation/stringi.h"

class UserGroup : public Object {
public:
    static constexpr int32_t MinLevel = -999;
    static constexpr int32_t MaxLevel = 999;

    UserGroup() = default;
    UserGroup(const char* name, int32_t level) : name_(name), level_(level) {}

    const StringI& GetName() const { return name_; }
    void SetName(const char* name) { name_ = name; }
    int32_t GetLevel() const { return level_; }
    void SetLevel(int32_t level) { level_ = level; }

    // True when some user of the application's user list names this group.
    bool IsInUse() const;

private:
    StringI name_;
    int32_t level_ = 0;
};

class User : public Object {
public:
    User() = default;
    User(const char* name, const char* initials, bool supervisor);

    const StringI& GetName() const { return name_; }
    void SetName(const char* name) { name_ = name; }
    const StringI& GetInitials() const { return initials_; }
    void SetInitials(const char* initials) { initials_ = initials; }
    const StringI& GetGroupName() const { return groupName_; }
    void SetGroupName(const char* group) { groupName_ = group; }

    bool IsSupervisor() const { return supervisor_; }
    void SetSupervisor(bool on) { supervisor_ = on; }
    bool CanAddUsers() const { return canAddUsers_; }
    void SetCanAddUsers(bool on) { canAddUsers_ = on; }
    bool CanChangePassword() const { return canChangePassword_; }
    void SetCanChangePassword(bool on) { canChangePassword_ = on; }
    bool IsLocked() const { return locked_; }
    void SetLocked(bool on) { locked_ = on; }

    // True when the text is the user's password (exact comparison).
    bool CheckPassword(const char* text) const;
    // Stores a new password as a hash (an empty text is no password). False
    // when no hash could be made; the old password then stays.
    bool SetPassword(const char* text);
    bool HasPassword() const { return damaged_ || !stored_.IsEmpty() || !legacy_.IsEmpty(); }

    // The password as the users file stores it: the hash text, or "" for no
    // password (for a damaged password, the text kept for writing it back).
    const StringI& GetStoredPassword() const { return stored_; }
    // Takes the stored form as read from the file: a hash text, or "".
    void SetStoredPassword(const char* hash) {
        stored_ = hash;
        legacy_ = "";
        legacyForm_ = false;
        damaged_ = false;
    }
    // Takes the clear text of an old, reversibly stored password; it is hashed
    // when the users file is written next (UpgradePassword).
    void SetLegacyPassword(const char* clearText) {
        legacy_ = clearText;
        stored_ = "";
        legacyForm_ = true;
        damaged_ = false;
    }
    bool HasLegacyPassword() const { return legacyForm_; }
    // Marks the stored password as damaged: no text matches it, not even the
    // empty one. `keptText` is written back in its place; it must read as
    // damaged again.
    void SetDamagedPassword(const char* keptText) {
        stored_ = keptText;
        legacy_ = "";
        legacyForm_ = false;
        damaged_ = true;
    }
    bool IsPasswordDamaged() const { return damaged_; }
    // Takes the other record's password, in whatever form it has.
    void TakePassword(const User& other) {
        stored_ = other.stored_;
        legacy_ = other.legacy_;
        legacyForm_ = other.legacyForm_;
        damaged_ = other.damaged_;
    }
    // Replaces an old password by its hash; true when there was nothing to do or
    // the hash was made.
    bool UpgradePassword();

private:
    bool supervisor_ = true;
    StringI stored_;         // hash text or ""
    StringI legacy_;         // clear text of an old entry until it is upgraded
    bool legacyForm_ = false;
    bool damaged_ = false;   // stored_ could not be read as a password
    bool canAddUsers_ = false;
    StringI name_;
    bool locked_ = false;
    StringI initials_;
    StringI groupName_;
    bool canChangePassword_ = true;
};

// Look-ups in the application's lists: the first entry whose text equals the
// given one (byte-wise, case-sensitive), or none.
UserGroup* FindGroup(const char* name);
User* FindUserByName(const char* name);
User* FindUserByInitials(const char* initials);
// A copy of the current user's name ("" without an application).
StringI GetCurrentUserName();

// Password hashing (salted slow hash, self-describing text of at most
// PasswordHashMax characters).
inline constexpr uint32_t PasswordHashMax = 127;
// The hash text of a password, or "" when it could not be made.
StringI HashPassword(const char* clearText);
// True when the text begins as a hash text does, whether it is sound or not.
bool LooksLikePasswordHash(const char* stored);
// True when the text is a complete hash text of the kind HashPassword makes,
// whose cost settings (memory, passes, lanes) are no higher than those it
// writes.
bool IsPasswordHash(const char* stored);
// True when the text matches the hash; false for anything IsPasswordHash
// refuses, without working on it.
bool VerifyPasswordHash(const char* hash, const char* clearText);
// The cost of new hashes: true selects the cheapest settings (tests only).
void SetFastPasswordHashing(bool fast);
