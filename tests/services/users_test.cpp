/*
 * Checks user and group records, password hashing and login against a real ZubAppServices whose
 * files lie in a temporary folder. The fixture appends records to the application's own lists, and
 * the free lookups such as FindUserByName search those same lists without being handed one.
 * Password tests mostly work on a bare User or directly on hash texts. Login tests begin with a
 * listed user, call LogIn and look at the copy the application keeps, which takes over later edits
 * of the record once RefreshCurrentUser is called.
 */
#include "services/users.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <string>

#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

class UsersTest : public ::testing::Test {
protected:
    void SetUp() override { SetFastPasswordHashing(true); }
    // The switch lives outside the fixture object, so it has to be put back here or it would stay
    // on for whatever test runs next in the process.
    void TearDown() override { SetFastPasswordHashing(false); }

    // The group is stored as a bare name and is not looked up here. A user may therefore name a
    // group that was never added, which LoginWithAMissingGroupGivesAStandIn depends on.
    User* AddUser(const char* name, const char* initials, const char* group) {
        auto* user = new User(name, initials, false);
        user->SetGroupName(group);
        app.GetUserList().Append(user);
        return user;
    }
    UserGroup* AddGroup(const char* name, int32_t level) {
        auto* group = new UserGroup(name, level);
        app.GetGroupList().Append(group);
        return group;
    }

    // Must stand before app: members are initialised in order, and app builds its three paths from
    // dir. In reverse, app is destroyed while the folder still exists.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
};

TEST_F(UsersTest, RecordDefaults) {
    User user;
    EXPECT_TRUE(user.IsSupervisor());
    EXPECT_TRUE(user.CanChangePassword());
    EXPECT_FALSE(user.CanAddUsers());
    EXPECT_FALSE(user.IsLocked());
    EXPECT_TRUE(user.GetName().IsEmpty());
    // With nothing stored, the empty password is the one that matches, although HasPassword says
    // there is none.
    EXPECT_TRUE(user.CheckPassword(""));
    EXPECT_FALSE(user.HasPassword());
    UserGroup group;
    EXPECT_EQ(group.GetLevel(), 0);
    EXPECT_TRUE(group.GetName().IsEmpty());
}

TEST_F(UsersTest, LookUpsTakeTheFirstExactMatch) {
    UserGroup* dev = AddGroup("Dev", 10);
    // Same name, other level: comparing pointers below shows that the group appended first wins.
    AddGroup("Dev", 20);
    User* anna = AddUser("Anna", "AB", "Dev");
    AddUser("Anna", "AC", "Dev");
    // Bert shares the initials of Anna, so the search by "AB" has two candidates and must stop at
    // the earlier one.
    User* bert = AddUser("Bert", "AB", "Dev");
    EXPECT_EQ(FindGroup("Dev"), dev);
    EXPECT_EQ(FindGroup("dev"), nullptr);
    EXPECT_EQ(FindUserByName("Anna"), anna);
    EXPECT_EQ(FindUserByName("anna"), nullptr);
    EXPECT_EQ(FindUserByInitials("AB"), anna);
    EXPECT_EQ(FindUserByInitials("AC")->GetName(), "Anna");
    EXPECT_EQ(FindUserByName("Bert"), bert);
    EXPECT_EQ(FindUserByName(nullptr), nullptr);
}

TEST_F(UsersTest, GroupInUse) {
    UserGroup* dev = AddGroup("Dev", 10);
    UserGroup* qa = AddGroup("QA", 0);
    AddUser("Anna", "AB", "Dev");
    // Use is derived from the group names in the user records: Anna names "Dev", and nobody names
    // "QA".
    EXPECT_TRUE(dev->IsInUse());
    EXPECT_FALSE(qa->IsInUse());
}

TEST_F(UsersTest, PasswordsAreStoredAsSaltedHashes) {
    User a, b;
    ASSERT_TRUE(a.SetPassword("secret"));
    ASSERT_TRUE(b.SetPassword("secret"));
    EXPECT_TRUE(IsPasswordHash(a.GetStoredPassword().GetStr()));
    EXPECT_EQ(std::strstr(a.GetStoredPassword().GetStr(), "secret"), nullptr);
    EXPECT_LE(a.GetStoredPassword().Length(), PasswordHashMax);
    // Salted: the same password gives different texts.
    EXPECT_NE(a.GetStoredPassword(), b.GetStoredPassword());
    EXPECT_TRUE(a.CheckPassword("secret"));
    // Near misses: other case, a trailing blank, and nothing at all.
    EXPECT_FALSE(a.CheckPassword("Secret"));
    EXPECT_FALSE(a.CheckPassword("secret "));
    EXPECT_FALSE(a.CheckPassword(""));
    // An empty password is none.
    ASSERT_TRUE(a.SetPassword(""));
    // SetPassword("") clears the stored text instead of hashing an empty string, so the earlier
    // "secret" stops matching as well.
    EXPECT_TRUE(a.GetStoredPassword().IsEmpty());
    EXPECT_TRUE(a.CheckPassword(""));
    EXPECT_FALSE(a.CheckPassword("secret"));
}

TEST_F(UsersTest, NormalCostHashesVerifyToo) {
    // The hash is made at normal cost and checked with the fast switch on. That works because the
    // text carries its own cost settings, which verification reads instead of the switch.
    SetFastPasswordHashing(false);
    User user;
    ASSERT_TRUE(user.SetPassword("pw"));
    SetFastPasswordHashing(true);
    EXPECT_TRUE(user.CheckPassword("pw"));
    EXPECT_FALSE(user.CheckPassword("px"));
}

TEST_F(UsersTest, OldPasswordIsAcceptedAndUpgraded) {
    User user;
    user.SetLegacyPassword("old");
    EXPECT_TRUE(user.HasLegacyPassword());
    EXPECT_TRUE(user.CheckPassword("old"));
    // A mere prefix of the old password is not enough.
    EXPECT_FALSE(user.CheckPassword("ol"));
    // Takes no password: the hash is made from what the record already holds, so the user need not
    // type it again.
    ASSERT_TRUE(user.UpgradePassword());
    EXPECT_FALSE(user.HasLegacyPassword());
    EXPECT_TRUE(IsPasswordHash(user.GetStoredPassword().GetStr()));
    EXPECT_TRUE(user.CheckPassword("old"));
    EXPECT_FALSE(user.CheckPassword("new"));
}

TEST_F(UsersTest, DamagedHashTextMatchesNothing) {
    User user;
    // The settings are well formed, but a single part follows them where salt and hash are
    // expected. Since some text is stored, the empty password must fail too.
    user.SetStoredPassword("$argon2id$v=19$m=8,t=1,p=1$broken");
    EXPECT_FALSE(user.CheckPassword(""));
    EXPECT_FALSE(user.CheckPassword("x"));
    EXPECT_FALSE(IsPasswordHash("argon2id"));
    EXPECT_FALSE(VerifyPasswordHash(nullptr, "x"));
}

// A hash text made with the given settings, as another program might write it.
std::string HashWith(const char* password, int alg, unsigned long long passes, size_t memoryBytes) {
    // The size includes the terminating zero, so returning the buffer as a string is well defined.
    char out[crypto_pwhash_STRBYTES];
    // sodium_init gives 1 when the library is already set up, so only a negative result is a
    // failure. Hashing can fail too, for instance for lack of memory; both cases end in an empty
    // string.
    if (sodium_init() < 0 || crypto_pwhash_str_alg(out, password, std::strlen(password), passes, memoryBytes, alg) != 0)
        return std::string();
    return out;
}

TEST_F(UsersTest, HashesCostingMoreThanTheProgramWritesAreRefused) {
    // Real hashes of "pw" one step above the settings the program writes: they
    // would verify, but a doctored file must not make a login expensive.
    const std::string overPasses = HashWith("pw", crypto_pwhash_ALG_ARGON2ID13,
                                            crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE + 1, crypto_pwhash_MEMLIMIT_MIN);
    // The m= setting counts KiB, so 1024 bytes more is the smallest step: m=65537 instead of
    // 65536. Passes stay at the minimum, leaving memory as the sole reason for refusal.
    const std::string overMemory = HashWith("pw", crypto_pwhash_ALG_ARGON2ID13, crypto_pwhash_OPSLIMIT_MIN,
                                            crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE + 1024);
    // Argon2i needs at least three passes, the same t=3 for which overPasses is refused as
    // Argon2id. The limit on passes therefore depends on the kind of hash.
    const std::string argon2iWithin = HashWith("pw", crypto_pwhash_ALG_ARGON2I13,
                                               crypto_pwhash_argon2i_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    // An empty text would be refused as well, and the expectations below would then hold for the
    // wrong reason.
    ASSERT_FALSE(overPasses.empty());
    ASSERT_FALSE(overMemory.empty());
    ASSERT_FALSE(argon2iWithin.empty());
    for (const std::string& hash : {overPasses, overMemory}) {
        EXPECT_FALSE(IsPasswordHash(hash.c_str())) << hash;
        EXPECT_FALSE(VerifyPasswordHash(hash.c_str(), "pw")) << hash;
        User user;
        user.SetStoredPassword(hash.c_str());
        EXPECT_FALSE(user.CheckPassword("pw")) << hash;
        EXPECT_FALSE(user.CheckPassword("")) << hash;
    }
    // Within the limits an older kind of hash still verifies.
    EXPECT_TRUE(IsPasswordHash(argon2iWithin.c_str()));
    EXPECT_TRUE(VerifyPasswordHash(argon2iWithin.c_str(), "pw"));
}

TEST_F(UsersTest, OnlyCompleteHashTextsAreHashes) {
    const StringI made = HashPassword("pw");
    const std::string sound = made.GetStr();
    // Finds the '$' that closes the settings: in "$argon2id$v=19$m=8,t=1,p=1$salt$hash" it is the
    // one before "salt". Without "p=1" in the text the position would be npos and substr would
    // throw.
    const size_t settingsEnd = sound.find('$', sound.find("p=1"));
    const std::string tail = sound.substr(settingsEnd);   // "$salt$hash"
    ASSERT_TRUE(IsPasswordHash(sound.c_str()));
    // Most cases join settings written by hand to a real salt and hash, so that the settings alone
    // decide. No password is checked, just form and limits.
    struct Case {
        std::string text;
        bool hash;
    } cases[] = {
        {"$argon2id$v=19$m=65536,t=2,p=1" + tail, true},
        {"$argon2id$v=19$m=4194304,t=2,p=1" + tail, false},    // 4 GiB
        {"$argon2id$v=19$m=8,t=4294967295,p=1" + tail, false},  // endless passes
        {"$argon2id$v=19$m=8,t=1,p=4" + tail, false},
        {"$argon2id$v=19$m=8,t=0,p=1" + tail, false},
        {"$argon2id$v=19$m=4294967296,t=1,p=1" + tail, false},  // past 32 bits
        {"$argon2id$v=19$m=08,t=1,p=1" + tail, false},
        {"$argon2id$v=16$m=8,t=1,p=1" + tail, false},
        {"$argon2xd$v=19$m=8,t=1,p=1" + tail, false},
        {"$argon2id$v=19$m=8,t=1,p=1$" + tail.substr(1, tail.rfind('$') - 1), false},   // no hash part
        {sound + "$", false},
        {sound + "!", false},
        {sound.substr(0, sound.size() - 5) + "*" + sound.substr(sound.size() - 4), false},
        {"$argon2id$", false},
        {"", false},
    };
    // In the case without a hash part, a tail "$salt$hash" has its last '$' at 5, and substr(1, 4)
    // leaves "salt". The '*' case replaces one character and keeps the length, so only the base64
    // alphabet is violated.
    for (const Case& c : cases) EXPECT_EQ(IsPasswordHash(c.text.c_str()), c.hash) << c.text;
    // Looks at the beginning alone, so damaged texts still count as meant to be hashes; "$argon"
    // is too short to tell.
    EXPECT_TRUE(LooksLikePasswordHash("$argon2id$damaged"));
    EXPECT_TRUE(LooksLikePasswordHash("$argon2i$"));
    EXPECT_FALSE(LooksLikePasswordHash("$argon"));
    EXPECT_FALSE(LooksLikePasswordHash(nullptr));
}

TEST_F(UsersTest, ADamagedPasswordMatchesNothingUntilANewOneIsSet) {
    User user;
    user.SetDamagedPassword("$argon2id$damaged");
    EXPECT_TRUE(user.IsPasswordDamaged());
    // Damage still counts as having a password; otherwise the account would open with an empty
    // one.
    EXPECT_TRUE(user.HasPassword());
    EXPECT_FALSE(user.CheckPassword(""));
    EXPECT_FALSE(user.CheckPassword("$argon2id$damaged"));
    // Kept as it is when the file is written again.
    EXPECT_TRUE(user.UpgradePassword());
    EXPECT_STREQ(user.GetStoredPassword().GetStr(), "$argon2id$damaged");
    User copy;
    // The damaged state has to travel with the text, or the copy would treat it as an ordinary
    // password.
    copy.TakePassword(user);
    EXPECT_TRUE(copy.IsPasswordDamaged());
    ASSERT_TRUE(user.SetPassword("new"));
    EXPECT_FALSE(user.IsPasswordDamaged());
    EXPECT_TRUE(user.CheckPassword("new"));
}

TEST_F(UsersTest, LoginTakesTheGroupOfTheUser) {
    AddGroup("Dev", 10);
    User* anna = AddUser("Anna", "AB", "Dev");
    // Gives the record a password, so that its absence from the current user at the end means
    // something.
    anna->SetPassword("pw");
    app.LogIn(*anna);
    EXPECT_STREQ(app.GetCurrentUserName(), "Anna");
    EXPECT_STREQ(GetCurrentUserName().GetStr(), "Anna");
    EXPECT_STREQ(app.GetCurrentGroup()->GetName().GetStr(), "Dev");
    EXPECT_EQ(app.GetCurrentGroup()->GetLevel(), 10);
    EXPECT_NE(app.GetCurrentListedGroup(), nullptr);
    // The record in the list is recognised although the current user is a separate object.
    EXPECT_TRUE(app.IsCurrentUser(anna));
    // The current user is a copy without the password.
    EXPECT_FALSE(app.GetCurrentUser()->HasPassword());
}

TEST_F(UsersTest, LoginWithAMissingGroupGivesAStandIn) {
    User* anna = AddUser("Anna", "AB", "Gone");
    app.LogIn(*anna);
    ASSERT_NE(app.GetCurrentGroup(), nullptr);
    EXPECT_STREQ(app.GetCurrentGroup()->GetName().GetStr(), "Gone");
    EXPECT_EQ(app.GetCurrentListedGroup(), nullptr);
    // Deleting the logged-in user's list entry leaves the current user valid.
    app.GetUserList().Seek(anna);
    // Deletes the entry that Seek made current, so Seek must come first. After this anna must not
    // be followed any more.
    app.GetUserList().DeleteCurrent();
    EXPECT_STREQ(app.GetCurrentUserName(), "Anna");
    // The lookup now finds nobody, so this asks about a null pointer, which is not the current
    // user.
    EXPECT_FALSE(app.IsCurrentUser(FindUserByName("Anna")));
}

TEST_F(UsersTest, RefreshTakesTheEditedRecord) {
    AddGroup("Dev", 10);
    User* anna = AddUser("Anna", "AB", "Dev");
    app.LogIn(*anna);
    anna->SetCanAddUsers(true);
    // The edit went to the record in the list, and the copy made at login does not see it yet.
    EXPECT_FALSE(app.GetCurrentUser()->CanAddUsers());
    app.RefreshCurrentUser();
    EXPECT_TRUE(app.GetCurrentUser()->CanAddUsers());
}

}  // namespace
