/*
 * Pins down the stamp that records who created and last changed an element, when, and which group
 * owns it. A new stamp takes its values from the logged-in user and the clock, so the fixture
 * supplies an application and a clock that reads a plain member. The tests cover the right to
 * modify, which depends on the current user and the group list, the two binary layouts, the texts
 * shown to the user, and ElementRef, which notices when its element is deleted.
 */
#include "model/element_stamp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/file_primitives.h"
#include "foundation/transfer_archive.h"
#include "model/element_ref.h"
#include "platform/tools/datetime.h"
#include "platform/tools/scripted_responder.h"
#include "services/users.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

class StampTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.OpenTextLibraries();
        // The source reads the member at each call, so a test moves time by changing now.
        SetClockSource([this] { return static_cast<time_t>(now); });
    }
    // The clock source holds a pointer to this fixture and has to go before the fixture does.
    // ReleaseClock() ends a freeze, so that none carries over into the next test.
    void TearDown() override {
        SetClockSource(std::function<time_t()>());
        ReleaseClock();
    }

    UserGroup* AddGroup(const char* name, int32_t level) {
        auto* group = new UserGroup(name, level);
        app.GetGroupList().Append(group);
        return group;
    }
    // Logs in a user who is no supervisor, of the given group.
    void LogIn(const char* initials, const char* group) {
        User user(initials, initials, false);
        user.SetGroupName(group);
        app.LogIn(user);
    }
    // Creator and owner group are overwritten; the last changer and both times remain those of the
    // current user and clock.
    ElementStamp StampOf(const char* creator, const char* group) {
        ElementStamp stamp;
        stamp.SetCreator(creator);
        stamp.SetOwnerGroupName(group);
        return stamp;
    }

    // Must be declared before app, whose initialiser uses the directory's paths. Members are
    // destroyed in reverse order, so the directory also outlives the application.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    uint32_t now = 1000000000;   // 09.09.2001 01:46:40 UTC
};

TEST_F(StampTest, NewStampNamesTheCurrentUserGroupAndTime) {
    AddGroup("Dev", 5);
    LogIn("AB", "Dev");
    ElementStamp stamp;
    EXPECT_STREQ(stamp.GetCreator().GetStr(), "AB");
    EXPECT_STREQ(stamp.GetLastChanger().GetStr(), "AB");
    EXPECT_STREQ(stamp.GetOwnerGroup().GetStr(), "Dev");
    EXPECT_EQ(stamp.GetCreationTime(), now);
    EXPECT_EQ(stamp.GetChangeTime(), now);
}

TEST_F(StampTest, TouchChangesOnlyChangerAndTime) {
    ElementStamp stamp;   // by the default user ZUB
    AddGroup("Dev", 5);
    LogIn("CD", "Dev");
    // The freeze comes before the clock moves: touching the stamp now gives 1000000000, and only
    // after the release 1000000050.
    FreezeClock();
    now += 50;
    stamp.Touch();
    // Frozen: the time of the freeze.
    EXPECT_EQ(stamp.GetChangeTime(), 1000000000u);
    ReleaseClock();
    stamp.Touch();
    EXPECT_EQ(stamp.GetChangeTime(), now);
    EXPECT_STREQ(stamp.GetLastChanger().GetStr(), "CD");
    EXPECT_STREQ(stamp.GetCreator().GetStr(), "ZUB");
    EXPECT_EQ(stamp.GetCreationTime(), 1000000000u);
    EXPECT_STREQ(stamp.GetOwnerGroup().GetStr(), "ZUB");
}

TEST_F(StampTest, RightsTable) {
    // "Nowhere", "Deleted" and "Gone" appear in the table but are never added here; that is how it
    // represents groups that no longer exist.
    AddGroup("Low", 1);
    AddGroup("Mid", 5);
    AddGroup("Peer", 5);
    AddGroup("High", 9);
    struct Case {
        const char* user;      // nullptr: the default supervisor
        const char* userGroup;
        const char* creator;
        const char* owner;
        bool allowed;
    } cases[] = {
        {nullptr, nullptr, "XY", "Nowhere", true},   // a supervisor may do everything
        {"AB", "Mid", "XY", "Low", true},           // a higher level beats a lower one
        {"AB", "Mid", "XY", "High", false},         // not a higher one
        {"AB", "Mid", "XY", "Peer", false},         // an equal level of another group is not enough
        {"AB", "Mid", "XY", "Mid", true},           // the own group
        {"AB", "Mid", "AB", "Deleted", false},      // an owning group that is gone: supervisors only
        {"AB", "Gone", "AB", "Gone", true},         // his own group is gone: his own elements
        {"AB", "Gone", "XY", "Gone", false},        // ... but not those of others
        {"AB", "Gone", "AB", "Low", false},         // ... and nothing of other groups
    };
    // MayModify() judges the current user, so each case logs its user in before it asks.
    for (const Case& c : cases) {
        if (c.user)
            LogIn(c.user, c.userGroup);
        else
            app.SetDefaultUser();
        EXPECT_EQ(StampOf(c.creator, c.owner).MayModify(), c.allowed)
            << (c.user ? c.user : "ZUB") << "/" << (c.userGroup ? c.userGroup : "ZUB") << " on " << c.creator << "/"
            << c.owner;
    }
}

TEST_F(StampTest, RightsFollowTheGroupList) {
    UserGroup* mid = AddGroup("Mid", 5);
    AddGroup("Low", 1);
    LogIn("AB", "Mid");
    ElementStamp stamp = StampOf("XY", "Low");
    // The same stamp is asked again after each change below. Level 5 beats the owner's 1 here,
    // level 0 no longer does, so the answer has to be worked out anew on each call.
    EXPECT_TRUE(stamp.MayModify());
    // His group lowered below the owner's: no longer.
    mid->SetLevel(0);
    EXPECT_FALSE(stamp.MayModify());
    // His group deleted: the stand-in grants nothing of others.
    app.GetGroupList().Seek(mid);
    // Seek() made this group the current entry of the list. The pointer mid is not used after
    // this.
    app.GetGroupList().DeleteCurrent();
    EXPECT_FALSE(stamp.MayModify());
    // The user's group is no longer in the list, yet the current group is not null and keeps its
    // name.
    EXPECT_STREQ(app.GetCurrentGroup()->GetName().GetStr(), "Mid");
}

TEST_F(StampTest, OwnerGroup) {
    UserGroup* dev = AddGroup("Dev", 5);
    UserGroup dev2("dev", 5);
    ElementStamp stamp;
    EXPECT_FALSE(stamp.IsOwnedBy(dev));
    stamp.SetOwnerGroup(dev);
    EXPECT_TRUE(stamp.IsOwnedBy(dev));
    // Group names are compared with regard to case: "dev" does not own what belongs to "Dev".
    EXPECT_FALSE(stamp.IsOwnedBy(&dev2));
    EXPECT_FALSE(stamp.IsOwnedBy(nullptr));
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// The bytes written after the archive's length word.
std::string Written(const TransferArchive& archive) {
    // The copy is a heap array that the caller must free. Its first four bytes are the length
    // word, which is skipped here and left out of the size.
    std::unique_ptr<uint8_t[]> copy(archive.CopyToHeap());
    return std::string(reinterpret_cast<const char*>(copy.get()) + 4, archive.GetPosition() - 4);
}

// An archive as pasted from a payload of these bytes.
void Paste(TransferArchive& archive, const std::string& body) {
    // The first four bytes take the place of the length word, so reading starts at position 4. The
    // function returns void because ASSERT_TRUE leaves it with a plain return.
    std::string payload(4, '\0');
    payload += body;
    ASSERT_TRUE(archive.PasteFromBytes(payload.data(), static_cast<uint32_t>(payload.size())));
}

TEST_F(StampTest, FileRecordPutsTheGroupThird) {
    ElementStamp stamp = StampOf("AB", "Dev");
    stamp.SetCreationTime(0x01020304);
    stamp.SetLastChanger("C");
    stamp.SetChangeTime(0x0A0B0C0D);
    const auto path = dir / "stamp.bin";
    FILE* f = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    stamp.Write(f);
    std::fclose(f);
    // Numbers are stored with the lowest byte first, so 0x01020304 becomes 4, 3, 2, 1. The count
    // before a string includes its closing NUL: 3 for "AB", 4 for "Dev", 2 for "C".
    const std::string expected = Bytes({3, 0, 0, 0, 'A', 'B', 0, 4, 3, 2, 1, 4, 0, 0, 0, 'D', 'e', 'v', 0, 2, 0, 0, 0, 'C',
                                        0, 0x0D, 0x0C, 0x0B, 0x0A});
    EXPECT_EQ(testsupport::ReadFileBytes(path), expected);

    f = std::fopen(path.c_str(), "rb");
    // Starts out with the current user and time, so the values checked below can only come from
    // the file.
    ElementStamp back;
    back.Read(f);
    std::fclose(f);
    EXPECT_STREQ(back.GetCreator().GetStr(), "AB");
    EXPECT_EQ(back.GetCreationTime(), 0x01020304u);
    EXPECT_STREQ(back.GetOwnerGroup().GetStr(), "Dev");
    EXPECT_STREQ(back.GetLastChanger().GetStr(), "C");
    EXPECT_EQ(back.GetChangeTime(), 0x0A0B0C0Du);
}

TEST_F(StampTest, ArchiveRecordHasVersionFourAndTheGroupLast) {
    ElementStamp stamp = StampOf("AB", "Dev");
    stamp.SetCreationTime(7);
    stamp.SetLastChanger("C");
    stamp.SetChangeTime(9);
    TransferArchive archive;
    archive.BeginWrite();
    stamp.WriteToArchive(archive);
    const std::string bytes = Written(archive);
    // Unlike in the file record, the counts leave out the NUL, which is not stored: "AB" has count
    // 2. The record opens with its version, 4, and the group follows the change time.
    EXPECT_EQ(bytes, Bytes({4, 0, 0, 0, 2, 0, 0, 0, 'A', 'B', 7, 0, 0, 0, 1, 0, 0, 0, 'C', 9, 0, 0, 0, 3, 0, 0, 0, 'D',
                            'e', 'v'}));

    TransferArchive in;
    // The extra bytes show that the reader stops at the end of its record: 30 bytes after the
    // length word, so position 34.
    Paste(in, bytes + "tail");
    ElementStamp back;
    back.ReadFromArchive(in);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(in.GetPosition(), 4u + bytes.size());
    EXPECT_STREQ(back.GetCreator().GetStr(), "AB");
    EXPECT_EQ(back.GetCreationTime(), 7u);
    EXPECT_STREQ(back.GetLastChanger().GetStr(), "C");
    EXPECT_EQ(back.GetChangeTime(), 9u);
    EXPECT_STREQ(back.GetOwnerGroup().GetStr(), "Dev");
}

TEST_F(StampTest, ArchiveWithoutStampLeavesEverything) {
    TransferArchive archive;
    Paste(archive, Bytes({3, 0, 0, 0, 1, 0, 0, 0, 'x'}));
    ElementStamp stamp;
    stamp.ReadFromArchive(archive);
    // The first word is 3, not 4, so no stamp is taken to be there. The position goes back to that
    // word for whoever reads next, and the archive stays usable.
    EXPECT_EQ(archive.GetPosition(), 4u);
    EXPECT_TRUE(archive.IsOk());
    EXPECT_STREQ(stamp.GetCreator().GetStr(), "ZUB");
    EXPECT_EQ(stamp.GetCreationTime(), now);
}

TEST_F(StampTest, ArchiveRecordCutShortLeavesTheStamp) {
    TransferArchive archive;
    // Version, creator "AB", creation time, then a string count far beyond the data.
    Paste(archive, Bytes({4, 0, 0, 0, 2, 0, 0, 0, 'A', 'B', 7, 0, 0, 0, 0xE8, 3, 0, 0, 'C'}));
    ElementStamp stamp;
    stamp.ReadFromArchive(archive);
    EXPECT_FALSE(archive.IsOk());
    // Creator "AB" and time 7 could be read before the count of 1000 failed, but nothing is taken
    // over: a stamp is replaced as a whole or not at all.
    EXPECT_STREQ(stamp.GetCreator().GetStr(), "ZUB");
    EXPECT_EQ(stamp.GetCreationTime(), now);
}

TEST_F(StampTest, StampTimeText) {
    char buffer[ElementStamp::TextBufferSize];
    International::SetDefault(International(0, LANGUAGE_ENGLISH));
    // The result counts the characters without the NUL: 10 for the date, 2 blanks and 8 for the
    // time.
    EXPECT_EQ(FormatStampTime(now, buffer, sizeof buffer), 20u);
    EXPECT_STREQ(buffer, "09/09/2001  01:46:40");
    International::SetDefault(International(0, LANGUAGE_GERMAN));
    FormatStampTime(now, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "09.09.2001  01:46:40");
    // The default is shared by all callers. The checks below and the test of the stamp lines
    // expect dates with slashes.
    International::SetDefault(International(0, LANGUAGE_ENGLISH));
    // Cut to size - 1 characters and ended; the result is the size.
    std::memset(buffer, 'x', sizeof buffer);
    // A result equal to the size tells the caller that the text was cut; a text that fits gives a
    // smaller one, such as 20 for a size of 21.
    EXPECT_EQ(FormatStampTime(now, buffer, 11), 11u);
    EXPECT_STREQ(buffer, "09/09/2001");
    // Exactly fitting with its NUL.
    EXPECT_EQ(FormatStampTime(now, buffer, 21), 20u);
    EXPECT_EQ(FormatStampTime(now, buffer, 0), 0u);
}

TEST_F(StampTest, StampLinesAndText) {
    ElementStamp stamp = StampOf("AB", "Dev");
    stamp.SetCreationTime(now);
    stamp.SetLastChanger("CD");
    stamp.SetChangeTime(now + 61);
    EXPECT_STREQ(stamp.GetCreatedLine().GetStr(), "Created by AB (group Dev) on 09/09/2001  01:46:40");
    EXPECT_STREQ(stamp.GetChangedLine().GetStr(), "Last changed by CD on 09/09/2001  01:47:41");
    char created[20], changed[100];
    // The one size applies to both buffers, so each text is cut to 19 characters even though the
    // second buffer has room for more.
    stamp.FormatStampTexts(created, changed, sizeof created);
    EXPECT_STREQ(created, "Created by AB (grou");
    EXPECT_STREQ(changed, "Last changed by CD ");
    EXPECT_STREQ(stamp.GetStampText().GetStr(),
                 "Created by: AB 09/09/2001  01:46:40\r\nLast changed by: CD 09/09/2001  01:47:41\r\nGroup: Dev");

    // ShowInLabels() asks no more of a label than a SetText() taking a String, so this local
    // struct can stand in for a window control.
    struct Label {
        String text;
        void SetText(const String& t) { text = t; }
    } a, b;
    stamp.ShowInLabels(&a, &b);
    EXPECT_EQ(a.text, String(stamp.GetCreatedLine().GetStr()));
    EXPECT_EQ(b.text, String(stamp.GetChangedLine().GetStr()));
}

TEST_F(StampTest, FormatTakesOnlyStringPlaces) {
    // The first argument contains "%s" itself and is inserted unchanged, without being scanned
    // again. "%%" gives a single percent sign, "%d" stays as it is, and the third "%s" finds no
    // argument left and becomes empty.
    const char* args[2] = {"A%sB", "x"};
    // Placeholders other than %s stay text; the arguments are never formats.
    EXPECT_STREQ(FormatWithStrings("%s|%d|%%|%s|%s", args, 2).GetStr(), "A%sB|%d|%|x|");
    EXPECT_STREQ(FormatWithStrings("end %", args, 2).GetStr(), "end %");
}

TEST(ElementRefTest, TellsWhenItsElementWentAndNeverOfACopysOrAnAssignedOnesFate) {
    auto* original = new ElementStamp();
    const ElementRef<ElementStamp> toOriginal(original);
    // A copy, and an element the original is assigned to, are elements of their own.
    auto* copy = new ElementStamp(*original);
    auto* assigned = new ElementStamp();
    // Made before the assignment, unlike the reference to the copy: assigning new values must not
    // tie this element to the fate of the original.
    const ElementRef<ElementStamp> toAssigned(assigned);
    *assigned = *original;
    const ElementRef<ElementStamp> toCopy(copy);
    EXPECT_EQ(toOriginal.Get(), original);

    delete original;
    EXPECT_EQ(toOriginal.Get(), nullptr);
    // Get() is null both for a deleted element and for a reference that was never given one.
    // Went() tells the two apart, as the last check shows.
    EXPECT_TRUE(toOriginal.Went());
    EXPECT_EQ(toCopy.Get(), copy);
    EXPECT_EQ(toAssigned.Get(), assigned);

    delete copy;
    delete assigned;
    EXPECT_FALSE(toCopy);
    EXPECT_FALSE(toAssigned);
    EXPECT_FALSE(ElementRef<ElementStamp>().Went()) << "none given: nothing went";
}

}  // namespace
