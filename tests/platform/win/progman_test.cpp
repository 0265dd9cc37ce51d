#include <gtest/gtest.h>

#include "platform/win/progman.h"
#include "win_root_fixture.h"

namespace {

class Progman : public WinRootTest {};

}  // namespace

TEST_F(Progman, ConnectsOnlyToProgmanAndOnlyWhileAvailable) {
    EXPECT_NE(ProgmanConversation::Connect("PROGMAN", "progman"), nullptr);
    EXPECT_EQ(ProgmanConversation::Connect("WINWORD", "PROGMAN"), nullptr);
    // Availability is static, so it outlives this test; the fixture's SetUp turns it on again.
    ProgmanConversation::SetAvailable(false);
    EXPECT_EQ(ProgmanConversation::Connect("PROGMAN", "PROGMAN"), nullptr);
}

TEST_F(Progman, GroupsAndItemsThroughCommands) {
    auto conv = ProgmanConversation::Connect("PROGMAN", "PROGMAN");
    ASSERT_TRUE(conv);
    EXPECT_TRUE(conv->Execute("[CreateGroup(Accessories)]"));
    EXPECT_TRUE(conv->Execute("[ShowGroup(Accessories)]"));
    // ReplaceItem succeeds although the group has no such item yet, so an installer can send it
    // ahead of AddItem.
    EXPECT_TRUE(conv->Execute("[ReplaceItem(Morvik32)]"));
    EXPECT_TRUE(conv->Execute("[AddItem(\"/opt/m/morvik32.exe\",\"Morvik32\")]"));
    EXPECT_TRUE(conv->Execute("[CreateGroup(Startup)]"));
    EXPECT_TRUE(conv->Execute("[ShowGroup(Startup,1)]"));
    // The ninth parameter is the minimized flag: command, name, six empty ones, then 1.
    EXPECT_TRUE(conv->Execute("[AddItem(\"/opt/m/morvik32.exe\",\"Morvik32\",,,,,,,1)]"));
    // A failed ShowGroup leaves Startup current, which is why DeleteItem further down removes the
    // item from there.
    EXPECT_FALSE(conv->Execute("[ShowGroup(Nowhere,1)]"));

    auto groups = ReadProgramGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "Accessories");
    ASSERT_EQ(groups[0].items.size(), 1u);
    EXPECT_EQ(groups[0].items[0].command, "/opt/m/morvik32.exe");
    EXPECT_FALSE(groups[0].items[0].minimized);
    EXPECT_TRUE(groups[1].items[0].minimized);

    EXPECT_EQ(conv->Request("GROUPS"), String("Accessories\r\nStartup\r\n"));
    EXPECT_EQ(conv->Request("startup"),
              String("\"Startup\",progman/Startup.grp,1,1\r\n\"Morvik32\",\"/opt/m/morvik32.exe\",,,,,,,1\r\n\r\n"));
    EXPECT_FALSE(conv->Request("Nowhere"));

    EXPECT_TRUE(conv->Execute("[DeleteItem(\"morvik32\")]"));
    // The number after the file name is the item count, now 0 instead of 1.
    EXPECT_EQ(conv->Request("Startup"), String("\"Startup\",progman/Startup.grp,0,1\r\n\r\n"));
    EXPECT_TRUE(conv->Execute("[DeleteGroup(\"Startup\")]"));
    EXPECT_EQ(conv->Request("GROUPS"), String("Accessories\r\n"));
    // Ten Execute calls were made. The failed ShowGroup is logged too, the Request calls are not.
    EXPECT_EQ(ProgmanConversation::GetExecuteLog().size(), 10u);
}

TEST_F(Progman, ACommandThatSmugglesAnotherFailsWhole) {
    auto conv = ProgmanConversation::Connect("PROGMAN", "PROGMAN");
    ASSERT_TRUE(conv->Execute("[CreateGroup(Keep)]"));
    const char* bad[] = {
        "[CreateGroup(x)][DeleteGroup(Keep)]",
        "[CreateGroup(x)] [DeleteGroup(Keep)]",
        "[CreateGroup(a\"b)]",
        "[CreateGroup(\"a\"b)]",
        "[CreateGroup(a(b)]",
        "[CreateGroup(a\r\nb)]",
        "CreateGroup(x)",
        "[DeleteGroup(Keep)",
        "[]",
    };
    // No part of a malformed command may run: neither x may appear nor Keep vanish, even where the
    // first bracket pair is well formed.
    for (const char* command : bad)
        EXPECT_FALSE(conv->Execute(command)) << command;
    auto groups = ReadProgramGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "Keep");
}

TEST_F(Progman, ItemCommandsNeedACurrentGroup) {
    auto conv = ProgmanConversation::Connect("PROGMAN", "PROGMAN");
    EXPECT_FALSE(conv->Execute("[AddItem(\"/x\",\"X\")]"));
    EXPECT_FALSE(conv->Execute("[DeleteItem(X)]"));
    EXPECT_TRUE(ReadProgramGroups().empty());
}
