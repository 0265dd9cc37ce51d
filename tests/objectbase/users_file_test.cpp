/*
 * Pins down the users file byte for byte and what a start does when the file is sound, missing or
 * damaged. Small writer functions build the expected bytes independently of the program, so a
 * fault shared by its reader and writer cannot hide. The tests fill the group and user lists of
 * app, write them, clear the lists and read again, so that what is found afterwards can only come
 * from the file. Message boxes are answered by a scripted responder whose log shows whether the
 * user was told. The last tests cover initials and list texts.
 */
#include "objectbase/users.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

// The cast keeps the low eight bits, so 0xFF becomes the byte FF whether or not char is signed.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// File forms of the test-side writer.
std::string U16(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }
// A string is a 32-bit count, low byte first, then the text and a NUL that the count includes:
// "Dev" gives 04 00 00 00 'D' 'e' 'v' 00. An empty string is therefore five bytes, a count of 1
// and the NUL.
std::string Str(const std::string& text) {
    const uint32_t n = static_cast<uint32_t>(text.size() + 1);
    return Bytes({int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF), int(n >> 24)}) + text +
           std::string(1, '\0');
}
// The order of the fields is the format: four strings, then four flags of 16 bits each. Nothing in
// the file marks where a field begins, so one read at the wrong width shifts all that follow.
std::string UserRecord(const std::string& name, const std::string& initials, const std::string& password,
                       const std::string& group, int supervisor, int canAdd, int canChange, int locked) {
    return Str(name) + Str(initials) + Str(password) + Str(group) + U16(supervisor) + U16(canAdd) + U16(canChange) +
           U16(locked);
}

class UsersFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFastPasswordHashing(true);
        app.OpenTextLibraries();
    }
    void TearDown() override { SetFastPasswordHashing(false); }

    std::filesystem::path UsersPath() const { return dir / "users.zub"; }
    // The level is 32 bits in memory but 16 in the file, so only values from -32768 to 32767 can
    // survive a round trip.
    UserGroup* AddGroup(const char* name, int32_t level) {
        auto* group = new UserGroup(name, level);
        app.GetGroupList().Append(group);
        return group;
    }
    User* AddUser(const char* name, const char* initials, const char* group, bool supervisor = false) {
        auto* user = new User(name, initials, supervisor);
        user->SetGroupName(group);
        app.GetUserList().Append(user);
        return user;
    }
    void LogInAs(User* user) { app.LogIn(*user); }
    // Tests count these names to find leftovers: with only users.zub written, a size of 1 means
    // that no temporary file stayed behind.
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
        return names;
    }

    testsupport::TempDir dir;
    // Declared after dir because the paths are taken from it during construction.
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
};

TEST_F(UsersFileTest, EmptyListsAreFourBytes) {
    ASSERT_TRUE(WriteUsersFile());
    // Two counts of 16 bits, first the groups and then the users, both zero.
    EXPECT_EQ(testsupport::ReadFileBytes(UsersPath()), Bytes({0, 0, 0, 0}));
    // Read back it means the same as no file.
    EXPECT_EQ(LoadUsersAtStart(), UsersFileState::Read);
    EXPECT_EQ(app.GetUserList().Count(), 0);
    EXPECT_TRUE(app.GetCurrentUser()->IsSupervisor());
}

TEST_F(UsersFileTest, GroupLevelIsSixteenBitsSignExtended) {
    AddGroup("G", -5);
    AddGroup("H", 999);
    ASSERT_TRUE(WriteUsersFile());
    // -5 is 0xFFFB in 16 bits, stored as FB FF; 999 is 0x03E7, stored as E7 03. The closing U16(0)
    // is the user count, which is written even when there are no users.
    EXPECT_EQ(testsupport::ReadFileBytes(UsersPath()),
              U16(2) + Str("G") + Bytes({0xFB, 0xFF}) + Str("H") + Bytes({0xE7, 0x03}) + U16(0));
    app.GetGroupList().DeleteAll();
    ASSERT_EQ(ReadUsersFile(), UsersFileState::Read);
    ASSERT_EQ(app.GetGroupList().Count(), 2);
    // Reading the two bytes without extending the sign would give 65531 here.
    EXPECT_EQ(FindGroup("G")->GetLevel(), -5);
    EXPECT_EQ(FindGroup("H")->GetLevel(), 999);
}

TEST_F(UsersFileTest, UserRecordLayoutAndRoundTrip) {
    AddGroup("Dev", 3);
    User* anna = AddUser("Anna", "AB", "Dev");
    // Anna's flags come out as 0, 1, 0, 1 and Bert's as 1, 0, 1, 0, so swapping two neighbouring
    // flags in the writer or the reader shows up in both records.
    anna->SetCanAddUsers(true);
    anna->SetCanChangePassword(false);
    anna->SetLocked(true);
    ASSERT_TRUE(anna->SetPassword("pw"));
    AddUser("Bert", "BC", "Dev", true);   // no password
    ASSERT_TRUE(WriteUsersFile());

    // The text holds a salt, so it is taken from the record; hashing "pw" a second time need not
    // give the same bytes.
    const std::string hash = anna->GetStoredPassword().GetStr();
    EXPECT_EQ(testsupport::ReadFileBytes(UsersPath()),
              U16(1) + Str("Dev") + U16(3) + U16(2) + UserRecord("Anna", "AB", hash, "Dev", 0, 1, 0, 1) +
                  UserRecord("Bert", "BC", "", "Dev", 1, 0, 1, 0));

    app.GetUserList().DeleteAll();
    app.GetGroupList().DeleteAll();
    ASSERT_EQ(ReadUsersFile(), UsersFileState::Read);
    User* back = FindUserByName("Anna");
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->GetInitials().GetStr(), "AB");
    EXPECT_STREQ(back->GetGroupName().GetStr(), "Dev");
    EXPECT_FALSE(back->IsSupervisor());
    EXPECT_TRUE(back->CanAddUsers());
    EXPECT_FALSE(back->CanChangePassword());
    EXPECT_TRUE(back->IsLocked());
    EXPECT_TRUE(back->CheckPassword("pw"));
    // The empty password opens a record without a password, as Bert's below, and must not open one
    // that has a password.
    EXPECT_FALSE(back->CheckPassword(""));
    EXPECT_TRUE(FindUserByName("Bert")->IsSupervisor());
    EXPECT_TRUE(FindUserByName("Bert")->CheckPassword(""));
    // Written through a temporary file that is gone afterwards.
    EXPECT_EQ(FilesInDir().size(), 1u);
}

TEST_F(UsersFileTest, OldScrambledEntryIsAcceptedOnceThenStoredAsHash) {
    const StringI scrambled = ScramblePassword("geheim");
    // Built by hand, because WriteUsersFile stores a hash and could not produce the old form.
    testsupport::WriteFileBytes(UsersPath(), U16(1) + Str("Dev") + U16(0) + U16(1) +
                                                 UserRecord("Anna", "AB", scrambled.GetStr(), "Dev", 0, 0, 1, 0));
    ASSERT_EQ(ReadUsersFile(), UsersFileState::Read);
    User* anna = FindUserByName("Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_TRUE(anna->HasLegacyPassword());
    EXPECT_TRUE(anna->CheckPassword("geheim"));
    // Typing the stored text itself must fail. Comparing the field as it stands, without
    // scrambling first, would let in anyone who had read the file.
    EXPECT_FALSE(anna->CheckPassword(scrambled.GetStr()));

    ASSERT_TRUE(WriteUsersFile());
    const std::string bytes = testsupport::ReadFileBytes(UsersPath());
    // Neither the scrambled form nor the clear text may remain anywhere in the file. The search
    // runs over the raw bytes, so a remnant outside the password field would be found too.
    EXPECT_EQ(bytes.find(scrambled.GetStr()), std::string::npos);
    EXPECT_EQ(bytes.find("geheim"), std::string::npos);
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);

    app.GetUserList().DeleteAll();
    app.GetGroupList().DeleteAll();
    ASSERT_EQ(ReadUsersFile(), UsersFileState::Read);
    anna = FindUserByName("Anna");
    EXPECT_FALSE(anna->HasLegacyPassword());
    EXPECT_TRUE(anna->CheckPassword("geheim"));
    // A longer text that begins with the password is refused, so the hash covers the whole input
    // and is not cut to the password's length.
    EXPECT_FALSE(anna->CheckPassword("geheimx"));
}

// A password field is damaged when it cannot be what was written: a hash text
// with a byte changed, cut by a NUL or without its final NUL, or with costs
// above the program's. Such a user is refused whatever he types, and the damage
// stays damage when the file is written again.
TEST_F(UsersFileTest, DamagedPasswordFieldRefusesEveryPassword) {
    // This user never enters the list; he only supplies a genuine hash for the cases to damage.
    User source("x", "x", false);
    ASSERT_TRUE(source.SetPassword("pw"));
    const std::string hash = source.GetStoredPassword().GetStr();
    // rfind with position 0 asks whether the text begins so. The cases below cut at fixed offsets
    // and swap the settings, so they hold only for exactly this prefix of 27 characters.
    ASSERT_EQ(hash.rfind("$argon2id$v=19$m=8,t=1,p=1$", 0), 0u);
    // Starts at the '$' before the salt, so that other settings can be put in front while salt and
    // hash stay as they were.
    const std::string afterSettings = hash.substr(std::strlen("$argon2id$v=19$m=8,t=1,p=1"));
    // Unlike Str it adds no NUL, so a case can leave the last one out or place one in the middle
    // while the count still matches the bytes.
    auto raw = [](const std::string& bytes) {   // a string field of exactly these bytes
        const uint32_t n = static_cast<uint32_t>(bytes.size());
        return Bytes({int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF), int(n >> 24)}) + bytes;
    };
    // The prefix takes offsets 0 to 26, so the changed byte at offset 30 is the fourth character
    // of the salt, and '*' does not occur in the Base64 text used there. The two cases with raised
    // costs keep salt and hash intact: only the settings make them damaged.
    struct Case {
        const char* what;
        std::string field;   // the stored field, count included
    } cases[] = {
        {"NUL as the first byte", raw(std::string(1, '\0') + hash.substr(1) + std::string(1, '\0'))},
        {"NUL inside", raw(hash.substr(0, 40) + std::string(1, '\0') + hash.substr(41) + std::string(1, '\0'))},
        {"no final NUL", raw(hash)},
        {"broken prefix", Str("$argon2xd" + hash.substr(9))},
        {"first byte changed", Str("%" + hash.substr(1))},
        {"byte of the salt changed", Str(hash.substr(0, 30) + "*" + hash.substr(31))},
        {"memory raised above the program's", Str("$argon2id$v=19$m=131072,t=1,p=1" + afterSettings)},
        {"passes raised above the program's", Str("$argon2id$v=19$m=8,t=3,p=1" + afterSettings)},
    };
    for (const Case& c : cases) {
        // Anna's record is spelled out because UserRecord would wrap the password in Str and add a
        // count and a NUL of its own. Bert follows her so that a reader that loses its place in
        // the damaged field is noticed.
        const std::string file = U16(0) + U16(2) + Str("Anna") + Str("AB") + c.field + Str("Dev") + U16(1) + U16(0) +
                                 U16(1) + U16(0) + UserRecord("Bert", "BC", "", "Dev", 0, 0, 1, 0);
        testsupport::WriteFileBytes(UsersPath(), file);
        app.GetUserList().DeleteAll();
        app.GetGroupList().DeleteAll();
        ScopedResponder responder;
        ASSERT_EQ(LoadUsersAtStart(), UsersFileState::Read) << c.what;
        User* anna = FindUserByName("Anna");
        ASSERT_NE(anna, nullptr) << c.what;
        EXPECT_TRUE(anna->IsPasswordDamaged()) << c.what;
        // Damage must not look like an absent password, since a user without one is let in with
        // the empty text.
        EXPECT_TRUE(anna->HasPassword()) << c.what;
        EXPECT_FALSE(anna->HasLegacyPassword()) << c.what;
        // Not the empty password, not the right one, not the field read as an old entry.
        const std::string text = c.field.substr(4, c.field.find('\0', 4) - 4);
        // text is the field after its four count bytes, up to the first NUL or, without one, to
        // the end. Its scrambled form is tried as well: scrambling is its own inverse, so a field
        // mistaken for an old entry would accept exactly that.
        for (const std::string& typed : {std::string(), std::string("pw"), text,
                                          std::string(ScramblePassword(text.c_str()).GetStr())})
            EXPECT_FALSE(anna->CheckPassword(typed.c_str())) << c.what << " / " << typed;
        // The other user reads as written.
        EXPECT_TRUE(FindUserByName("Bert")->CheckPassword("")) << c.what;

        ASSERT_TRUE(WriteUsersFile()) << c.what;
        app.GetUserList().DeleteAll();
        ASSERT_EQ(ReadUsersFile(), UsersFileState::Read) << c.what;
        anna = FindUserByName("Anna");
        EXPECT_TRUE(anna->IsPasswordDamaged()) << c.what;
        EXPECT_FALSE(anna->CheckPassword("")) << c.what;
        EXPECT_FALSE(anna->CheckPassword("pw")) << c.what;
        // A damaged password is no reason for a message: the file as a whole loads, and only that
        // user is shut out.
        EXPECT_TRUE(ScriptedResponder::Log().empty()) << c.what;
    }
}

// What today's program and the old one wrote still reads: hashes at the
// normal cost and at the tests' lowest cost, old entries up to the old
// dialog's nine characters, and no password.
TEST_F(UsersFileTest, SoundPasswordFieldsOfEveryFormRead) {
    // One hash is made at the normal cost and then the switch goes back, so the file is read while
    // cheap hashing is on. The limit for costs must therefore not be the cheap setting, or user A
    // would count as damaged.
    SetFastPasswordHashing(false);
    User normal("x", "x", false);
    ASSERT_TRUE(normal.SetPassword("pw"));
    SetFastPasswordHashing(true);
    User fast("x", "x", false);
    ASSERT_TRUE(fast.SetPassword("pw"));
    const StringI old = ScramblePassword("123456789");
    testsupport::WriteFileBytes(UsersPath(),
                                U16(0) + U16(4) + UserRecord("A", "A", normal.GetStoredPassword().GetStr(), "", 0, 0, 1, 0) +
                                    UserRecord("B", "B", fast.GetStoredPassword().GetStr(), "", 0, 0, 1, 0) +
                                    UserRecord("C", "C", old.GetStr(), "", 0, 0, 1, 0) +
                                    UserRecord("D", "D", "", "", 0, 0, 1, 0));
    ASSERT_EQ(ReadUsersFile(), UsersFileState::Read);
    for (const char* name : {"A", "B", "C", "D"}) EXPECT_FALSE(FindUserByName(name)->IsPasswordDamaged()) << name;
    EXPECT_TRUE(FindUserByName("A")->CheckPassword("pw"));
    EXPECT_TRUE(FindUserByName("B")->CheckPassword("pw"));
    EXPECT_TRUE(FindUserByName("C")->HasLegacyPassword());
    EXPECT_TRUE(FindUserByName("C")->CheckPassword("123456789"));
    EXPECT_FALSE(FindUserByName("D")->HasPassword());
    EXPECT_TRUE(FindUserByName("D")->CheckPassword(""));
}

TEST_F(UsersFileTest, ScramblingIsItsOwnInverse) {
    for (const char* text : {"", "a", "secret", "Pass word!", "~~~~~~~~~", "0123456789abcdefXYZ"}) {
        const StringI once = ScramblePassword(text);
        // Equal length also shows that no character turned into a NUL, which would cut the text
        // short when it is passed on through GetStr.
        EXPECT_EQ(once.Length(), std::strlen(text));
        EXPECT_STREQ(ScramblePassword(once.GetStr()).GetStr(), text);
    }
    // Only the low five bits change.
    const StringI s = ScramblePassword("AAAAAAAA");
    EXPECT_STRNE(s.GetStr(), "AAAAAAAA");
    // 'A' is 0x41 and masks to 0x40, so each result lies between 0x40 and 0x5F. A character from
    // 0x20 upwards keeps a higher bit set and so cannot become a NUL.
    for (const char* p = s.GetStr(); *p; ++p) EXPECT_EQ(*p & ~31, 'A' & ~31);
}

TEST_F(UsersFileTest, DuplicatesLoadAndTheFirstWins) {
    // The records differ only in their group, which tells the two apart: both lookups must give
    // "X", the group of the first.
    testsupport::WriteFileBytes(UsersPath(), U16(0) + U16(2) + UserRecord("Anna", "AB", "", "X", 0, 0, 1, 0) +
                                                 UserRecord("Anna", "AB", "", "Y", 0, 0, 1, 0));
    ASSERT_EQ(ReadUsersFile(), UsersFileState::Read);
    EXPECT_EQ(app.GetUserList().Count(), 2);
    EXPECT_STREQ(FindUserByName("Anna")->GetGroupName().GetStr(), "X");
    EXPECT_STREQ(FindUserByInitials("AB")->GetGroupName().GetStr(), "X");
}

TEST_F(UsersFileTest, MissingFileStartsWithoutLogin) {
    ScopedResponder responder;
    EXPECT_EQ(LoadUsersAtStart(), UsersFileState::Missing);
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    EXPECT_EQ(app.GetUserList().Count(), 0);
    EXPECT_TRUE(app.GetCurrentUser()->IsSupervisor());
    EXPECT_STREQ(app.GetCurrentUserName(), "ZUB");
}

TEST_F(UsersFileTest, UnreadableFileIsReportedAndGrantsNoSupervisor) {
    // Anna is a supervisor without a password, so a partly read list that was kept would hand out
    // full rights.
    const std::string good = U16(1) + Str("Dev") + U16(1) + U16(1) + UserRecord("Anna", "AB", "", "Dev", 1, 0, 1, 0);
    // FF FF is -1 as a signed count. The string count 00 00 00 10 is 0x10000000, over 268 million
    // bytes, far beyond the end of the file. Cutting three bytes from good removes the last flag
    // and half of the one before it, so the reader fails late, after the group and most of the
    // user were read.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the count", Bytes({0})},
        {"no user count", U16(0)},
        {"negative group count", Bytes({0xFF, 0xFF}) + U16(0)},
        {"negative user count", U16(0) + Bytes({0xFF, 0xFF})},
        {"group count beyond the data", U16(500) + Str("Dev") + U16(1)},
        {"cut in a user", good.substr(0, good.size() - 3)},
        {"string longer than the file", U16(1) + Bytes({0x00, 0x00, 0x00, 0x10}) + "Dev" + U16(1) + U16(0)},
        {"password longer than the file", U16(0) + U16(1) + Str("Anna") + Str("AB") + Bytes({0x00, 0x00, 0x00, 0x10})},
        // Records the counts do not cover: the file is not what was written.
        {"user count 0 with a record after it", U16(1) + Str("Dev") + U16(1) + U16(0) +
                                                    UserRecord("Anna", "AB", "", "Dev", 1, 0, 1, 0)},
        {"user count smaller than the records", good + UserRecord("Bert", "BC", "", "Dev", 1, 0, 1, 0)},
        {"group count 0 with a group after it", U16(0) + Str("Dev") + U16(1) + U16(0)},
        {"a byte after the last record", good + Bytes({0})},
    };
    for (const Case& c : cases) {
        testsupport::WriteFileBytes(UsersPath(), c.bytes);
        app.GetUserList().DeleteAll();
        app.GetGroupList().DeleteAll();
        ScopedResponder responder;
        // Queued before the load, because the box opens and wants its answer inside
        // LoadUsersAtStart.
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_EQ(LoadUsersAtStart(), UsersFileState::Unreadable) << c.what;
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u) << c.what;
        EXPECT_EQ(ScriptedResponder::Log()[0].text, String(UsersPath().string()) + ": The file cannot be opened.");
        EXPECT_EQ(app.GetUserList().Count(), 0) << c.what;
        // Groups stand before the users in the file, so in "cut in a user" Dev was already read
        // when the error came; it must be dropped as well.
        EXPECT_EQ(app.GetGroupList().Count(), 0) << c.what;
        // This is where Unreadable parts from Missing: without a file the current user is a
        // supervisor, but damaging an existing file must not gain anyone that right.
        EXPECT_FALSE(app.GetCurrentUser()->IsSupervisor()) << c.what;
        // The file is left for repair.
        EXPECT_EQ(testsupport::ReadFileBytes(UsersPath()), c.bytes) << c.what;
    }
    // The good form of the same file reads.
    testsupport::WriteFileBytes(UsersPath(), good);
    EXPECT_EQ(LoadUsersAtStart(), UsersFileState::Read);
    EXPECT_EQ(app.GetUserList().Count(), 1);
}

TEST_F(UsersFileTest, FileThatCannotBeOpenedIsReported) {
    // A directory under the file's name exists but cannot be read as a file, so the result must be
    // Unreadable and not Missing.
    std::filesystem::create_directory(UsersPath());
    ScopedResponder responder;
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(LoadUsersAtStart(), UsersFileState::Unreadable);
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_FALSE(app.GetCurrentUser()->IsSupervisor());
}

TEST_F(UsersFileTest, FailedWriteIsReportedAndKeepsTheFile) {
    AddGroup("Dev", 1);
    ASSERT_TRUE(WriteUsersFile());
    const std::string before = testsupport::ReadFileBytes(UsersPath());
    // Makes the new contents differ from before; otherwise an overwritten file could not be told
    // from one that was kept.
    AddGroup("QA", 2);
    {
        // The failure lasts only as long as this block, so the write after it runs undisturbed.
        WriteFailureScope fail(3);
        ScopedResponder responder;
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(WriteUsersFile());
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].text,
                  String(UsersPath().string()) + ": The file cannot be created or written.");
    }
    EXPECT_EQ(testsupport::ReadFileBytes(UsersPath()), before);
    EXPECT_EQ(FilesInDir().size(), 1u);
    // The change stays in memory and the next write succeeds.
    EXPECT_TRUE(WriteUsersFile());
    EXPECT_NE(testsupport::ReadFileBytes(UsersPath()), before);
}

TEST_F(UsersFileTest, UnwritableDirectoryIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    // Mode 0500 allows listing and entering but not creating files. The checks that follow are
    // EXPECTs, which carry on after a failure, so the mode is always set back and the directory
    // can be removed.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0500), 0);
    ScopedResponder responder;
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(WriteUsersFile());
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    ::chmod(dir.Path().c_str(), 0700);
}

TEST_F(UsersFileTest, InitialsFromTheFirstThreeWords) {
    // Runs of spaces and leading ones separate words without giving an empty initial, the case of
    // each letter is kept, and a fourth word such as "Dora" is ignored.
    struct Case {
        const char* name;
        const char* initials;
    } cases[] = {
        {"Anna Berta Carla Dora", "ABC"}, {"  anna", "a"}, {"Anna", "A"}, {"Anna  von Berg", "AvB"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(MakeInitials(c.name).GetStr(), c.initials) << c.name;
}

TEST_F(UsersFileTest, ListEntryTexts) {
    UserGroup group("Dev", -5);
    EXPECT_EQ(GetGroupEntryText(group), String("Dev (-5)"));
    User user("Anna", "AB", false);
    user.SetGroupName("Dev");
    EXPECT_EQ(GetUserEntryText(user), String("Anna [Dev]"));

    struct Box {
        std::vector<String> texts;
        std::vector<void*> objects;
        void InsertObject(const String& text, void* object, int pos) {
            EXPECT_EQ(pos, 65535);
            texts.push_back(text);
            objects.push_back(object);
        }
    } box;
    AddGroup("A", 1);
    AddGroup("B", 2);
    FillGroupEntries(box, app.GetGroupList());
    ASSERT_EQ(box.texts.size(), 2u);
    EXPECT_EQ(box.texts[1], String("B (2)"));
    // The entry carries the group itself, so a selected line leads back to it without parsing its
    // text.
    EXPECT_EQ(box.objects[1], FindGroup("B"));
}

}  // namespace
