/*
 * Drives an uninstaller from its command tail to the state it leaves behind, and checks its
 * parser, report text and single removal steps on their own. Most fixture tests install the
 * product first, then give an Uninstaller a ScriptedUi, which records messages and supplies
 * answers, and call Run. Afterwards they look at files, registry keys, program groups, the status
 * bits and the deletion left for the next restart. Registry, program groups and execute log are
 * reached through global functions, so the order of installing, clearing the log, running and
 * restarting matters inside a test.
 */
#include <gtest/gtest.h>

#include "install_fixture.h"
#include "platform/win/delayed_ops.h"
#include "platform/win/window_class.h"

namespace fs = std::filesystem;

namespace {

class UninstallTest : public InstallTest {
protected:
    // The uninstaller sits in the Windows directory and not under Target(), so removing the
    // install directory does not remove it; its own deletion has to be scheduled.
    std::string Self() const { return GetWindowsDirectory().Std() + "/rmvtool.exe"; }
    // Creates or opens the settings key and replaces one string value, so a call after Install()
    // overrides what Run will read. ASSERT_EQ returns from this helper alone: on a failure the
    // calling test still goes on.
    void SetSetting(const char* name, const std::string& value) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings", KEY_ALL_ACCESS, &key,
                                 &disposition),
                  ERROR_SUCCESS);
        RegSetValueEx(key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.data()), DWORD(value.size()));
        RegCloseKey(key);
    }
};

struct ParseCase {
    const char* tail;
    // Expected bit mask of what the tail lacks: 1 for the uninstall switch, 2 for E, 4 and 8 for P
    // and G. A bare /UN therefore gives 14, and 0 means that nothing is missing.
    int missing;
    const char* e;
    const char* p;
    const char* g;
    bool silent;
};

}  // namespace

TEST(UninstallSwitches, ParsedAsTheCommandLineRulesSay) {
    // In "/UN /PMor-vik /GA/B" the value of P stops at '-' and becomes Mor, G stops at '/' and
    // becomes A, and only E is absent, so the mask is 2. The "-us" row shows that '-' introduces a
    // switch as '/' does and that case is ignored. The unbalanced quote gives 15 in spite of its
    // /UN, so it spoils the whole tail.
    const ParseCase cases[] = {
        {"", 15, "", "", "", false},
        {"/UN", 14, "", "", "", false},
        {"-us", 14, "", "", "", true},
        {"/UN /E\"C:\\Program Files\\morvik32.exe\" /PMorvik32 /GAccessories", 0,
         "C:\\Program Files\\morvik32.exe", "Morvik32", "Accessories", false},
        {"/US /E\"/opt/m/morvik32.exe\" /P\"Morvik 32\" /G\"My Group\"", 0, "/opt/m/morvik32.exe", "Morvik 32",
         "My Group", true},
        {"/UN /E /opt/x", 2 | 4 | 8, "", "", "", false},              // a blank after E: E missing
        {"/UN /PMor-vik /GA/B", 2, "", "Mor", "A", false},            // unquoted '-' and '/' end a value
        {"/UN /PA /PB", 2 | 4 | 8, "", "B", "", false},               // given twice counts as missing
        {"/UN /E\"unbalanced", 15, "unbalanced", "", "", false},
        {"/UX /Q text", 15, "", "", "", false},                       // unknown switches are ignored
    };
    for (const ParseCase& c : cases) {
        ScriptedUi ui;
        // Parsing leaves its results in the object's fields, so a new object per row keeps one
        // row's values out of the next.
        Uninstaller u(ui, "/self");
        EXPECT_EQ(u.ParseUninstallSwitches(c.tail), c.missing) << c.tail;
        // With 15 nothing usable was found and the fields are left unchecked; the text
        // "unbalanced" in that row is never compared.
        if (c.missing == 15)
            continue;
        EXPECT_EQ(u.programPath, c.e) << c.tail;
        EXPECT_EQ(u.itemName, c.p) << c.tail;
        EXPECT_EQ(u.groupName, c.g) << c.tail;
        EXPECT_EQ(u.silent, c.silent) << c.tail;
    }
    ScriptedUi ui;
    Uninstaller u(ui, "/self");
    // The 600 character value makes the whole tail invalid. Were it accepted, the mask would be
    // 12, for P and G alone; were just the value dropped, it would be 14.
    EXPECT_EQ(u.ParseUninstallSwitches("/UN /E" + std::string(600, 'x')), 15);
}

// A shell hands over arguments with their quotes already taken off. MakeCommandTail puts quotes
// round the part after the switch letter, because the parser would otherwise end the path at its
// first '/' or at the blank in "my programs".
TEST(UninstallSwitches, ArgumentsFromTheShellKeepTheirValuesWhole) {
    const std::vector<String> args = {"/UN", "/E/opt/my programs/morvik32.exe", "-PMorvik32", "/GAccessories"};
    const String tail = MakeCommandTail(args);
    // The prefix character is kept as given, so "-P" stays "-P", and the bare /UN gets no quotes.
    EXPECT_EQ(tail, "/UN /E\"/opt/my programs/morvik32.exe\" -P\"Morvik32\" /G\"Accessories\"");
    ScriptedUi ui;
    Uninstaller u(ui, "/self");
    EXPECT_EQ(u.ParseUninstallSwitches(tail), 0);
    EXPECT_EQ(u.programPath, "/opt/my programs/morvik32.exe");
}

TEST_F(UninstallTest, UninstallRemovesEverythingAndReinstallWorks) {
    Install(true);
    ASSERT_TRUE(fs::exists(Self()));
    ProgmanConversation::ClearExecuteLog();
    // Another program's item of the same title in another group stays.
    {
        auto conv = ProgmanConversation::Connect("PROGMAN", "PROGMAN");
        conv->Execute("[CreateGroup(Games)]");
        conv->Execute("[AddItem(\"/games/morvik32\",\"Morvik32\")]");
        // The setup commands for Games went into the same log; clearing it here makes the
        // comparison below see just what the uninstaller sends.
        ProgmanConversation::ClearExecuteLog();
    }

    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    // No answer is scripted, and the run still goes past the question to the final message.
    EXPECT_EQ(u.Run("/UN"), 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "You have selected to uninstall\n\nMorvik/32\n\nWould you like to continue?");
    EXPECT_EQ(ui.messages[0].caption, "Morvik/32 Uninstall");
    EXPECT_EQ(ui.messages[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(ui.messages[1].text, "The Morvik uninstall is complete.");
    EXPECT_EQ(ui.messages[1].caption, "Morvik Uninstall");
    EXPECT_EQ(u.GetStatus(), 0u);

    EXPECT_FALSE(fs::exists(Target()));
    // Passes when the user hive is empty or the top key is gone, so the removal has to climb from
    // the settings key through its parents.
    EXPECT_TRUE(RegListKeys(HKEY_CURRENT_USER).empty() ||
                !RegKeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark"));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quillmark"));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvik"));
    // The shared parent key must survive; just the product's own entry below it is removed.
    EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));

    const auto& log = ProgmanConversation::GetExecuteLog();
    // ShowGroup comes before DeleteItem because Program Manager deletes from the active group.
    // That is how the item of the same title in Games escapes. Accessories is deleted after its
    // item, while Startup gets no DeleteGroup.
    EXPECT_EQ(log, (std::vector<String>{"[ShowGroup(\"Accessories\",1)]", "[DeleteItem(\"Morvik32\")]",
                                        "[DeleteGroup(\"Accessories\")]", "[ShowGroup(\"Startup\",1)]",
                                        "[DeleteItem(\"Morvik32\")]"}));
    EXPECT_EQ(ui.sleeps, 1);
    auto groups = ReadProgramGroups();
    ASSERT_EQ(groups.size(), 2u);   // Startup is kept (empty), Games untouched
    EXPECT_EQ(groups[0].name, "Startup");
    EXPECT_TRUE(groups[0].items.empty());
    EXPECT_EQ(groups[1].items.size(), 1u);

    // The uninstaller itself goes at the next restart.
    EXPECT_TRUE(fs::exists(Self()));
    // A running executable cannot delete itself on Windows, so the run leaves exactly one pending
    // entry, for its own file, which RestartWindows() then carries out.
    ASSERT_EQ(GetPendingRenames().size(), 1u);
    EXPECT_EQ(GetPendingRenames()[0].from, String(Self()));
    RestartWindows();
    EXPECT_FALSE(fs::exists(Self()));

    // Installing again shows that nothing left by the uninstall stands in the way.
    Install();
    EXPECT_TRUE(fs::exists(Target() + "/morvik32.exe"));
    EXPECT_TRUE(fs::exists(Self()));
}

TEST_F(UninstallTest, NothingHappensWithoutSwitchOrSettings) {
    Install();
    // The second tail has E, P and G but neither /UN nor /US. Run must then stop before its first
    // message, even though an installed product is there to remove.
    for (const char* tail : {"", "/E\"/x/morvik32.exe\" /PM /GG", "garbage"}) {
        ScriptedUi ui;
        Uninstaller u(ui, String(Self()));
        u.Run(tail);
        EXPECT_TRUE(ui.messages.empty()) << tail;
    }
    EXPECT_TRUE(fs::exists(Target() + "/morvik32.exe"));
    // Without the settings key even a valid /UN ends with no message and leaves the files in
    // place.
    RegDeleteKey(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings");
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    u.Run("/UN");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fs::exists(Target() + "/morvik32.exe"));
}

TEST_F(UninstallTest, SilentModeShowsNothingAndNoStopsEverything) {
    Install();
    {
        ScriptedUi ui;
        // The No answers the opening question, so that question stays the single message and the
        // files remain for the silent run below.
        ui.answers = {IDNO};
        Uninstaller u(ui, String(Self()));
        u.Run("/UN");
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(fs::exists(Target() + "/morvik32.exe"));
    }
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    u.Run("/US");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(UninstallTest, ARunningProgramKeepsEverythingButTheHelpFiles) {
    Install();
    Write(Target() + "/MORVIK32.GID", "gid");
    // Stands for an open window of the program's class; it has to stay alive until Run has
    // returned.
    ClassInstance running(PROGRAM_CLASS);
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    u.Run("/UN");
    // Masked, because this test makes no claim about other status bits.
    EXPECT_EQ(u.GetStatus() & UNINST_RUNNING, UNINST_RUNNING);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text,
              "Morvik/32 is currently running on your computer.\n\nPlease close Morvik/32 and uninstall again.");
    EXPECT_EQ(ui.messages[1].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_TRUE(fs::exists(Target() + "/morvik32.exe"));
    EXPECT_FALSE(fs::exists(Target() + "/morvik32.hlp"));   // ".HLP" matches without regard to case
    EXPECT_FALSE(fs::exists(Target() + "/morvik32.cnt"));
    EXPECT_FALSE(fs::exists(Target() + "/MORVIK32.GID"));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings"));
    // The uninstaller must stay as well, since the message asks the user to run it again.
    EXPECT_TRUE(GetPendingRenames().empty());
    EXPECT_EQ(ReadProgramGroups()[0].items.size(), 1u);
}

TEST_F(UninstallTest, ADirectoryThatStillHoldsAFileStaysWithoutAProblem) {
    Install();
    // One user file keeps the directory from being empty. The program files still go, and the
    // status stays 0, so a directory kept for this reason is not reported as a problem.
    Write(Target() + "/my capture.bmp", "user data");
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    u.Run("/UN");
    EXPECT_EQ(u.GetStatus(), 0u);
    EXPECT_EQ(Read(Target() + "/my capture.bmp"), "user data");
    EXPECT_FALSE(fs::exists(Target() + "/morvik32.exe"));
}

TEST_F(UninstallTest, OnlyTheKnownProgramNameIsDeleted) {
    // A settings value pointing at another program never deletes it or its neighbours.
    fs::create_directories(root / "other");
    Write(root / "other/editor.exe", "x");
    Write(root / "other/editor.HLP", "x");
    Write(root / "other/editor.dat", "x");
    Install();
    // The stored path now names an existing file that is not the product's. Following it would
    // delete editor.exe and, by extension, the help and data files beside it.
    SetSetting("InstallExe", (root / "other/editor.exe").string());
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    u.Run("/UN");
    EXPECT_TRUE(fs::exists(root / "other/editor.exe"));
    EXPECT_TRUE(fs::exists(root / "other/editor.HLP"));
    EXPECT_TRUE(fs::exists(root / "other/editor.dat"));
    // Compared whole and not masked: the refused executable is the one problem, and the other
    // steps finished without setting a bit.
    EXPECT_EQ(u.GetStatus(), UNINST_EXECUTABLE);
    EXPECT_NE(ui.messages.back().text.find("*  The Morvik executable file could not deleted.\n"), std::string::npos);
    // A relative path is refused as well.
    ScriptedUi ui2;
    Uninstaller u2(ui2, String(Self()));
    // Setting the field and calling RemoveProduct directly passes over the settings, which would
    // otherwise supply the path.
    u2.programPath = "morvik32.exe";
    u2.RemoveProduct(true);
    EXPECT_EQ(u2.GetStatus() & UNINST_EXECUTABLE, UNINST_EXECUTABLE);
}

TEST_F(UninstallTest, GroupsAreMatchedExactlyAndNeverByAnEmptyName) {
    Install(false, "Acc");
    auto conv = ProgmanConversation::Connect("PROGMAN", "PROGMAN");
    // The installed group is "Acc". A comparison by prefix would also delete this empty group and
    // the same titled item in "Acc Tools".
    conv->Execute("[CreateGroup(Accessories)]");   // shares the prefix, now empty
    conv->Execute("[CreateGroup(Acc Tools)]");
    conv->Execute("[AddItem(\"/t/morvik32.exe\",\"Morvik32\")]");
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    u.Run("/US");
    std::vector<std::string> names;
    for (const ProgramGroup& g : ReadProgramGroups())
        names.push_back(g.name.Std());
    EXPECT_EQ(names, (std::vector<std::string>{"Accessories", "Acc Tools"}));
    EXPECT_EQ(ReadProgramGroups()[1].items.size(), 1u);

    // An empty installed group name deletes no group at all.
    conv->Execute("[CreateGroup(Empty)]");
    ScriptedUi ui2;
    Uninstaller u2(ui2, String(Self()));
    // These fields and the Connect call do by hand what RemoveProgramItems needs beforehand, so
    // the empty group name can be tried without a full run.
    u2.programPath = String(Target() + "/morvik32.exe");
    u2.itemName = "Morvik32";
    u2.groupName = "";
    u2.Connect();
    u2.RemoveProgramItems();
    // The two groups left from above and "Empty" make three.
    EXPECT_EQ(ReadProgramGroups().size(), 3u);
}

TEST_F(UninstallTest, AVersionValueCannotReachOtherKeys) {
    Install();
    HKEY key = nullptr;
    DWORD disposition = 0;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft", KEY_ALL_ACCESS, &key, &disposition);
    RegCloseKey(key);
    // Joined to the product key and resolved like a file path, this would come out as
    // SOFTWARE\\Microsoft.
    SetSetting("InstallVer", "..\\..\\Microsoft");
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    u.Run("/US");
    EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft"));
    // The dots stay in the key name as plain characters, because the registry has no notation for
    // a parent key.
    EXPECT_EQ(u.versionKey, "SOFTWARE\\Quillmark\\Morvik\\..\\..\\Microsoft");
}

TEST_F(UninstallTest, WininitGetsTheDeletionInEachForm) {
    // Windows 95 has no pending rename list; deletions at restart go through the rename section of
    // WININIT.INI, where NUL as the target means delete.
    SetWindowsVersion(WindowsVersion::Win95);
    const fs::path wininit = fs::path(GetWindowsDirectory().Std()) / "WININIT.INI";
    struct Case {
        const char* before;   // null: no file
        std::string after;
    };
    const std::string line = "NUL=/w/rmvtool.exe\r\n";
    // With no file the section is created; after other sections it is appended behind a blank
    // line; an existing section is found in any case, and the new line goes directly under its
    // header, ahead of the old entries.
    const Case cases[] = {
        {nullptr, "[RENAME]\r\n" + line},
        {"[Other]\r\nA=B\r\n", "[Other]\r\nA=B\r\n\r\n[RENAME]\r\n" + line},
        {"[rename]\r\nNUL=/old\r\n", "[rename]\r\nNUL=/w/rmvtool.exe\r\nNUL=/old\r\n"},
    };
    for (const Case& c : cases) {
        // Clears the file the previous row left; fs::remove does not fail when there is none.
        fs::remove(wininit);
        if (c.before)
            Write(wininit, c.before);
        ScriptedUi ui;
        Uninstaller u(ui, "/w/rmvtool.exe");
        u.ScheduleRenameDelete("/w/rmvtool.exe");
        EXPECT_EQ(Read(wininit), c.after) << (c.before ? c.before : "(none)");
        EXPECT_EQ(u.GetStatus(), 0u);
    }
    // The whole run on this system takes this form, not the pending list.
    Install();
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    // Removed once more so that the expected text holds this run's entry alone.
    fs::remove(wininit);
    u.Run("/US");
    EXPECT_EQ(Read(wininit), "[RENAME]\r\nNUL=" + Self() + "\r\n");
    EXPECT_TRUE(GetPendingRenames().empty());
    RestartWindows();
    EXPECT_FALSE(fs::exists(Self()));
}

TEST(UninstallReport, LinesInTheirOrder) {
    unsigned style = 0;
    // Seven bits give six starred lines, because 0x080 has no line of its own, as the next call
    // shows.
    String all = Uninstaller::ReportText(0x001 | 0x002 | 0x020 | 0x040 | 0x080 | 0x100 | 0x200, style);
    EXPECT_EQ(all,
              "Problems were encountered during the uninstall.\n\n"
              "*  General Windows Errors have occurred.\n"
              "*  Keys could not be removed from the registry.\n"
              "*  The Morvik program group or icon could not deleted.\n"
              "*  The Morvik help file could not deleted.\n"
              "*  The Morvik executable file could not deleted.\n"
              "*  The directory could not removed.\n"
              "\nYou may need to complete the uninstall manually.  Please refer the Morvik/32 README.TXT file for "
              "uninstall instructions.");
    EXPECT_EQ(style, MB_OK | MB_ICONEXCLAMATION);
    String wininitOnly = Uninstaller::ReportText(0x080, style);
    EXPECT_EQ(wininitOnly.Search("*"), String::NotFound);
    // Bit 0x004 is absent from the call above, yet it leads to the program group line too.
    EXPECT_NE(Uninstaller::ReportText(0x004, style).Search("program group"), String::NotFound);
}

TEST_F(UninstallTest, WithoutProgramManagerTheGroupLineIsReported) {
    Install();
    // Switched off after Install(), so that just the uninstall has to do without it.
    ProgmanConversation::SetAvailable(false);
    ScriptedUi ui;
    Uninstaller u(ui, String(Self()));
    u.Run("/UN");
    // The missing Program Manager is the sole problem; files are removed all the same.
    EXPECT_EQ(u.GetStatus(), UNINST_NO_PROGMAN);
    EXPECT_NE(ui.messages.back().text.find("program group or icon"), std::string::npos);
    EXPECT_FALSE(fs::exists(Target()));
}

// The order matters: A is refused while B exists, B is deleted, deleting B again counts as
// success, and A, now a leaf, can go.
TEST_F(UninstallTest, DeleteKeyIfLeaf) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    RegCreateKeyEx(HKEY_CURRENT_USER, "A\\B", KEY_ALL_ACCESS, &key, &disposition);
    RegCloseKey(key);
    EXPECT_EQ(Uninstaller::DeleteKeyIfLeaf(HKEY_CURRENT_USER, "A"), ERROR_KEY_HAS_CHILDREN);
    EXPECT_EQ(Uninstaller::DeleteKeyIfLeaf(HKEY_CURRENT_USER, "A\\B"), 0);
    EXPECT_EQ(Uninstaller::DeleteKeyIfLeaf(HKEY_CURRENT_USER, "A\\B"), 0);   // not there
    EXPECT_EQ(Uninstaller::DeleteKeyIfLeaf(HKEY_CURRENT_USER, "A"), 0);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "A"));
}
