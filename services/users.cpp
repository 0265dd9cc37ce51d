#include "services/users.h"

#include <sodium.h>

#include <cstring>

#include "services/zub_app_services.h"

namespace {

bool gFastHashing = false;

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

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
    if (legacyForm_) return std::strcmp(legacy_.GetStr(), text) == 0;
    if (stored_.IsEmpty()) return *text == '\0';
    return VerifyPasswordHash(stored_.GetStr(), text);
}

bool User::SetPassword(const char* text) {
    if (!text || !*text) {
        SetStoredPassword("");
        return true;
    }
    StringI hash = HashPassword(text);
    if (hash.IsEmpty()) return false;
    SetStoredPassword(hash.GetStr());
    return true;
}

bool User::UpgradePassword() {
    if (!legacyForm_) return true;
    StringI clear = legacy_;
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
    if (crypto_pwhash_str(out, clearText, std::strlen(clearText), ops, mem) != 0) return result;
    result = out;
    sodium_memzero(out, sizeof out);
    return result;
}

bool IsPasswordHash(const char* stored) {
    if (!stored) return false;
    return std::strncmp(stored, crypto_pwhash_argon2id_STRPREFIX, std::strlen(crypto_pwhash_argon2id_STRPREFIX)) == 0 ||
           std::strncmp(stored, crypto_pwhash_argon2i_STRPREFIX, std::strlen(crypto_pwhash_argon2i_STRPREFIX)) == 0;
}

bool VerifyPasswordHash(const char* hash, const char* clearText) {
    if (!hash || !clearText || !SodiumReady()) return false;
    if (std::strlen(hash) >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash, clearText, std::strlen(clearText)) == 0;
}

void SetFastPasswordHashing(bool fast) { gFastHashing = fast; }
