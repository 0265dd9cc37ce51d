/*
 * Checks and stores passwords and looks up user and group records. A new or legacy password goes
 * through HashPassword into the record; CheckPassword later hands the stored hash to
 * VerifyPasswordHash, which lets libsodium work only on a text that IsSoundHash has parsed and
 * found within the cost limits. The look-ups share FindInList and walk the lists of the object
 * GetZubApp returns; without one they find nothing.
 */
#include "services/users.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>

#include "services/zub_app_services.h"

namespace {

// Affects new hashes only: a hash text carries its own cost settings, so verifying does not depend
// on this flag.
bool gFastHashing = false;

bool SodiumReady() {
    // The static runs sodium_init once, on first use. It returns 1 when the library was already
    // initialised, which counts as ready; only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The two kinds of hash text accepted, and the highest cost settings of each:
// those HashPassword writes (the interactive limits; memory in KiB).
struct HashKind {
    const char* prefix;
    uint64_t maxPasses;
    uint64_t maxMemoryKiB;
};
// libsodium gives its memory limits in bytes and the hash text in KiB, hence the division:
// 67108864 bytes become 65536.
const HashKind kHashKinds[] = {
    {crypto_pwhash_argon2id_STRPREFIX, crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
     crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE / 1024},
    {crypto_pwhash_argon2i_STRPREFIX, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
     crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE / 1024},
};

// Moves p past the text only on a match, so after a failure the caller can still try another
// prefix from the same place.
bool Skip(const char*& p, const char* text) {
    const size_t n = std::strlen(text);
    if (std::strncmp(p, text, n) != 0) return false;
    p += n;
    return true;
}

// A decimal number without sign or leading zero, at most 2^32 - 1.
bool ReadDecimal(const char*& p, uint64_t& value) {
    // A lone "0" passes, "07" does not.
    if (*p < '0' || *p > '9' || (*p == '0' && p[1] >= '0' && p[1] <= '9')) return false;
    value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the digit run
        // is; 4294967296 is already refused.
        if (value > UINT32_MAX) return false;
    }
    return true;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// At least one character of the unpadded base64 alphabet.
bool SkipBase64(const char*& p) {
    const char* start = p;
    while (IsBase64Char(*p)) ++p;
    return p != start;
}

// "<prefix>v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>" within the caps.
bool IsSoundHash(const char* text) {
    if (std::strlen(text) > PasswordHashMax) return false;
    for (const HashKind& kind : kHashKinds) {
        const char* p = text;
        // Both prefixes end in "$", so a text can match only one kind, and the first match decides
        // the result.
        if (!Skip(p, kind.prefix)) continue;
        uint64_t memory = 0, passes = 0, lanes = 0;
        // The chain stops at the first mismatch, so the limits are compared only after all three
        // numbers were read. The test for the terminating zero refuses anything after the hash.
        return Skip(p, "v=19$m=") && ReadDecimal(p, memory) && Skip(p, ",t=") && ReadDecimal(p, passes) &&
               Skip(p, ",p=") && ReadDecimal(p, lanes) && Skip(p, "$") && SkipBase64(p) && Skip(p, "$") &&
               SkipBase64(p) && *p == '\0' && memory <= kind.maxMemoryKiB && passes <= kind.maxPasses && passes > 0 &&
               lanes == 1;
    }
    return false;
}

// The getter to compare by is passed as a member pointer, so one loop serves names and initials. A
// null list, a null text or no match gives null.
template <class T> T* FindInList(IndexedList* list, const char* text, const StringI& (T::*field)() const) {
    if (!list || !text) return nullptr;
    for (T* entry : list->Items<T>()) {
        if (entry && std::strcmp((entry->*field)().GetStr(), text) == 0) return entry;
    }
    return nullptr;
}

}  // namespace

bool UserGroup::IsInUse() const {
    ZubAppServices* app = GetZubApp();
    if (!app) return false;
    for (const User* user : app->GetUserList().Items<User>()) {
        if (user && user->GetGroupName() == name_) return true;
    }
    return false;
}

User::User(const char* name, const char* initials, bool supervisor)
    : supervisor_(supervisor), name_(name), initials_(initials) {}

bool User::CheckPassword(const char* text) const {
    if (!text) text = "";
    // The order of these tests matters. A damaged record may hold kept text in stored_, and a
    // legacy record has an empty stored_, which would pass for "no password" if the legacy form
    // were not tested first.
    if (damaged_) return false;
    if (legacyForm_) return std::strcmp(legacy_.GetStr(), text) == 0;
    if (stored_.IsEmpty()) return *text == '\0';
    return VerifyPasswordHash(stored_.GetStr(), text);
}

bool User::SetPassword(const char* text) {
    if (!text || !*text) {
        SetStoredPassword("");
        return true;
    }
    // Hashed before anything is changed, so a failure leaves the old password in place.
    StringI hash = HashPassword(text);
    if (hash.IsEmpty()) return false;
    SetStoredPassword(hash.GetStr());
    return true;
}

bool User::UpgradePassword() {
    if (!legacyForm_) return true;   // a damaged password is kept as it is
    StringI clear = legacy_;
    // An empty legacy text turns into no password. If hashing fails the record keeps its legacy
    // form, and the upgrade can be tried again.
    return SetPassword(clear.GetStr());
}

UserGroup* FindGroup(const char* name) {
    ZubAppServices* app = GetZubApp();
    return FindInList<UserGroup>(app ? &app->GetGroupList() : nullptr, name, &UserGroup::GetName);
}

User* FindUserByName(const char* name) {
    ZubAppServices* app = GetZubApp();
    return FindInList<User>(app ? &app->GetUserList() : nullptr, name, &User::GetName);
}

User* FindUserByInitials(const char* initials) {
    ZubAppServices* app = GetZubApp();
    return FindInList<User>(app ? &app->GetUserList() : nullptr, initials, &User::GetInitials);
}

StringI GetCurrentUserName() {
    ZubAppServices* app = GetZubApp();
    return StringI(app ? app->GetCurrentUserName() : "");
}

StringI HashPassword(const char* clearText) {
    StringI result;
    if (!clearText || !SodiumReady()) return result;
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = gFastHashing ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = gFastHashing ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // The call picks a random salt and writes it with the cost settings into the text, so the same
    // password gives a different hash each time. A nonzero result usually means that the memory
    // could not be had.
    if (crypto_pwhash_str(out, clearText, std::strlen(clearText), ops, mem) != 0) return result;
    result = out;
    sodium_memzero(out, sizeof out);
    return result;
}

bool LooksLikePasswordHash(const char* stored) {
    // "$argon2", the part both prefixes share.
    return stored && std::strncmp(stored, crypto_pwhash_argon2i_STRPREFIX, 7) == 0;
}

bool IsPasswordHash(const char* stored) { return stored && IsSoundHash(stored); }

bool VerifyPasswordHash(const char* hash, const char* clearText) {
    // The form and cost check comes before libsodium is called, because verifying uses the memory
    // and passes named in the hash text itself.
    if (!hash || !clearText || !IsPasswordHash(hash) || !SodiumReady()) return false;
    return crypto_pwhash_str_verify(hash, clearText, std::strlen(clearText)) == 0;
}

void SetFastPasswordHashing(bool fast) { gFastHashing = fast; }
