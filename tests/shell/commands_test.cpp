// User events, application commands, opening object bases and the file history.
#include <filesystem>
#include <memory>

#include "editor/editor_service.h"
#include "model/object_base.h"
#include "platform/gui/menu.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/dragdrop.h"
#include "platform/gui/menu.h"
#include "platform/gui/printer.h"
#include "platform/tools/config.h"
#include "platform/tools/resmgr.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "shell/main_window.h"
#include "shell/menu_tables.h"
#include "shell/tips_window.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// Writes an empty object base file.
void MakeBaseFile(const fs::path& path) {
    ObjectBase base;
    // ASSERT_TRUE can stand here because the function returns void. A failure leaves only this
    // helper, and the calling test runs on.
    ASSERT_TRUE(ObjectBaseDocument::Save(base, nullptr, String(path.string())));
}

// Reads the File popup as it stands, without refreshing it, and gives each history entry as its
// id, a blank and the menu text, in menu order.
std::vector<std::string> HistoryItems(ZubApp& app) {
    std::vector<std::string> items;
    Menu* file = app.GetInstalledMenuBar()->GetPopupMenu(POPUP_FILE);
    for (uint16_t pos = 0; pos < file->GetItemCount(); ++pos) {
        const uint16_t id = file->GetItemId(pos);
        // The range is half open, 8500 to 8599, so the popup's other commands, such as 8609, are
        // left out.
        if (id >= 8500 && id < 8600) items.push_back(std::to_string(id) + " " + file->GetItemText(id).Std());
    }
    return items;
}

}  // namespace

TEST_F(ShellTest, HistoryOfTwoKeepsTheLastTwoFilesMostRecentFirst) {
    Start("[History]\r\nMaxHistoryCount=2\r\n");
    std::vector<std::string> paths;
    for (const char* name : {"a.zub", "b.zub", "c.zub"}) {
        MakeBaseFile(dir / name);
        paths.push_back((dir / name).string());
    }
    // Each object base is closed before the next one opens, so an entry has to outlast its object
    // base. The limit of two then pushes out a.zub, the oldest.
    for (const std::string& p : paths) {
        ASSERT_TRUE(app->OpenObjectBase(String(p)));
        ASSERT_TRUE(app->CloseAll());
    }
    app->UpdateHistoryMenu();
    const std::vector<std::string> items = HistoryItems(*app);
    ASSERT_EQ(items.size(), 2u);
    // rfind with position 0 is a starts-with test. The last opened file, paths[2], gets id 8500
    // and mnemonic 1, and paths[1] gets 8501 and 2. The date is left out of the comparison because
    // it varies from run to run.
    EXPECT_EQ(items[0].rfind("8500 ~1  " + paths[2] + "  ", 0), 0u) << items[0];
    EXPECT_EQ(items[1].rfind("8501 ~2  " + paths[1] + "  ", 0), 0u) << items[1];
    // The date of the file's last change follows.
    EXPECT_GT(items[0].size(), ("8500 ~1  " + paths[2] + "  ").size());
    Config& config = app->GetUserSettings();
    config.SetGroup("History");
    EXPECT_EQ(config.ReadKey("HistoryCount"), "2");
    EXPECT_EQ(config.ReadKey("History0"), String(paths[2]));
}

TEST_F(ShellTest, AMissingHistoryFileShowsNoDateAndGoesWhenChosen) {
    const std::string gone = (dir / "gone.zub").string();
    // The settings name one history file that is never created on disk, so the entry comes from
    // the settings alone.
    Start("[History]\r\nMaxHistoryCount=4\r\nHistoryCount=1\r\nHistory0=" + gone + "\r\n");
    app->UpdateHistoryMenu();
    // The text still ends in the two blanks that separate the path from the date, with nothing
    // after them.
    EXPECT_EQ(HistoryItems(*app), (std::vector<std::string>{"8500 ~1  " + gone + "  "}));
    // The answer has to be queued before the command, because the dialog is asked while
    // ExecuteCommand runs. The command counts as handled even though nothing is opened.
    ScriptedResponder::PushButton(1);
    EXPECT_TRUE(app->ExecuteCommand(8500));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3002u);
    // The entry is gone without another UpdateHistoryMenu call, so running the command refreshes
    // the menu itself.
    EXPECT_TRUE(HistoryItems(*app).empty());
    EXPECT_EQ(app->GetObjectBaseCount(), 0u);
}

TEST_F(ShellTest, AHugeHistoryCountNeitherRemovesNorShadowsOtherCommands) {
    // Taken literally, 500 entries from 8500 would reach up to 8999 and cover 8609 as well as
    // other command ids, so the count read from the settings must be capped.
    Start("[History]\r\nMaxHistoryCount=500\r\nHistoryCount=0\r\n");
    EXPECT_EQ(app->GetMaxHistoryCount(), kMaxHistoryCount);
    Menu* file = app->GetInstalledMenuBar()->GetPopupMenu(POPUP_FILE);
    app->UpdateHistoryMenu();
    // The second update works on a menu that the first has already rebuilt. Removing old entries
    // over too wide a range of ids would take 8609 away here.
    app->UpdateHistoryMenu();
    EXPECT_NE(file->GetItemPos(8609), MENU_ITEM_NOTFOUND);
    // 8609 is "~New...", not a history entry.
    int newDialogs = 0;
    // The replacement counts its calls and returns null, so no object base is made. It refers to a
    // local variable and must not be called after the test body ends.
    GetShellServices().runNewObjectBase = [&](Window*, bool&, bool&) -> ObjectBase* {
        ++newDialogs;
        return nullptr;
    };
    EXPECT_TRUE(app->ExecuteCommand(8609));
    EXPECT_EQ(newDialogs, 1);
}

// One file is reached by its plain path, by a detour through "sub/.." and by a symbolic link. The
// second and third attempts must be refused, so comparing path texts would not be enough.
TEST_F(ShellTest, TheSameFileThroughAnotherPathIsOpenedOnce) {
    Start();
    MakeBaseFile(dir / "m.zub");
    fs::create_directories(dir / "sub");
    fs::create_symlink(dir / "m.zub", dir / "sub" / "link.zub");
    ASSERT_TRUE(app->OpenObjectBase(String((dir / "m.zub").string())));
    // Each refused attempt asks one dialog, so one answer is queued before each, and the log must
    // hold exactly two entries at the end.
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(app->OpenObjectBase(String((dir / "sub" / ".." / "m.zub").string())));
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(app->OpenObjectBase(String((dir / "sub" / "link.zub").string())));
    EXPECT_EQ(app->GetObjectBaseCount(), 1u);
    ASSERT_EQ(ScriptedResponder::Log().size(), 2u);
    for (const AskedDialog& asked : ScriptedResponder::Log()) {
        EXPECT_EQ(asked.helpId, 3214u);
        EXPECT_NE(asked.text.Std().find("This objectbase is already open!"), std::string::npos);
    }
    EXPECT_TRUE(app->CloseAll());
}

// The editors offer the template variables of their texts (the class ones in a
// class text) from the table the program makes at start-up.
TEST_F(ShellTest, TheRunningProgramsEditorsOfferTheTemplateVariables) {
    Start();
    Config settings(String((dir / "editor.ini").string()));
    EditorService editors(&settings, nullptr);
    std::unique_ptr<PopupMenu> classVariables(editors.BuildVariableMenu(5));
    ASSERT_NE(classVariables, nullptr);
    bool className = false;
    // GetItemText takes an item id, not a position, so each position is first turned into its id.
    // Once the name is found, the remaining texts are no longer looked up.
    for (uint16_t i = 0; i < classVariables->GetItemCount(); ++i)
        className = className || classVariables->GetItemText(classVariables->GetItemId(i)).Std() == "ClassName";
    EXPECT_TRUE(className);
}

TEST_F(ShellTest, NoOpCommandsAreSwallowedAndUnknownOnesReported) {
    Start();
    for (uint16_t id : {726, 727, 728, 729, 730, 731, 732, 733, 776, 777, 778, 8852})
        EXPECT_TRUE(app->ExecuteCommand(id)) << id;
    // An unknown command is reported by the return value false alone, both from the application
    // and by way of the main window. No dialog appears, as the empty log shows.
    EXPECT_FALSE(app->ExecuteCommand(4711));
    EXPECT_FALSE(app->GetMainWin()->ExecuteCommand(4711));
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(ShellTest, CommandsPassTheActiveWindowThenTheObjectBaseThenTheApplication) {
    Start();
    std::vector<std::string> seen;
    ShellServices& services = GetShellServices();
    // The hook stands in for the object base's command handling and accepts only 669, which ends
    // the route there. 4711 is refused and passed on to the application, which does not know it
    // either, so the whole call gives false.
    services.objectBaseCommand = [&](ObjectBase*, uint16_t id) {
        seen.push_back("base " + std::to_string(id));
        return id == 669;
    };
    // Without a current object base the command goes straight to the application.
    EXPECT_TRUE(app->GetMainWin()->ExecuteCommand(8997));
    EXPECT_TRUE(seen.empty());
    ObjectBase* base = new ObjectBase;
    app->AppendObjectBase(base);
    app->SetCurrentObjectBase(base);
    EXPECT_TRUE(app->GetMainWin()->ExecuteCommand(669));
    EXPECT_FALSE(app->GetMainWin()->ExecuteCommand(4711));
    EXPECT_EQ(seen, (std::vector<std::string>{"base 669", "base 4711"}));
    // The application must let go of both its current pointer and its list entry before the
    // delete, or it would keep a pointer to freed memory. Removing does not delete the object, so
    // the test does.
    app->SetCurrentObjectBase(nullptr);
    app->RemoveObjectBase(base);
    delete base;
}

TEST_F(ShellTest, StatusAndToolBarSwitchesWriteTheirOptions) {
    Start();
    // The commands below are switches, so their result depends on the starting state, which is
    // checked first.
    ASSERT_TRUE(app->IsStatusBarShown());
    EXPECT_TRUE(app->ExecuteCommand(908));
    EXPECT_FALSE(app->IsStatusBarShown());
    EXPECT_FALSE(app->GetMainWin()->GetStatusBar()->IsVisible());
    EXPECT_TRUE(app->ExecuteCommand(906));
    EXPECT_FALSE(app->GetMainWin()->GetToolBox()->IsVisible());
    Config& config = app->GetUserSettings();
    config.SetGroup("Options");
    EXPECT_EQ(config.ReadKey("StatusBar"), "0");
    EXPECT_EQ(config.ReadKey("ToolBar"), "0");
    // This flag is reached through free functions and not through the application, so the old
    // value is kept and put back for later tests.
    const bool writeDesktop = GetWriteDesktop();
    EXPECT_TRUE(app->ExecuteCommand(8997));
    EXPECT_EQ(GetWriteDesktop(), !writeDesktop);
    SetWriteDesktop(writeDesktop);
}

TEST_F(ShellTest, UserEvents) {
    Start();
    // 2 deletes later, null does nothing; 3 runs a command; others are ignored.
    app->UserEvent(2, nullptr);
    const bool balloon = app->IsBalloonHelpEnabled();
    // The command id travels in the pointer value itself. Nothing is pointed to, so there is
    // nothing to free.
    app->UserEvent(3, reinterpret_cast<void*>(uintptr_t(8866)));
    EXPECT_EQ(app->IsBalloonHelpEnabled(), !balloon);
    // The payload is the same as before. If event 99 ran it, 8866 would switch balloon help back
    // and the next check would fail.
    app->UserEvent(99, reinterpret_cast<void*>(uintptr_t(8866)));
    EXPECT_EQ(app->IsBalloonHelpEnabled(), !balloon);
}

TEST_F(ShellTest, StartEventWithoutUsersOpensTheArgumentsAndAsksForTips) {
    {
        // The file exists before the program starts.
        ResMgr t0("zubres.dll"), t1("zubres1.dll"), t2("zubres2.dll");
        // Saving happens before the program exists, so this block lends its own text libraries.
        // They are locals, and the pointers must be cleared before the block ends.
        SetTextLibraries(&t0, &t1, &t2);
        MakeBaseFile(dir / "one.zub");
        SetTextLibraries(nullptr, nullptr, nullptr);
    }
    // Make is used here instead of Start because the test calls StartUp itself, to pass its own
    // arguments.
    Make("[Options]\r\nShowTips=0\r\n");
    // The strings and the argv array are static so that the pointers handed to StartUp stay valid
    // after the test body returns.
    static std::string one, missing;
    one = (dir / "one.zub").string();
    missing = (dir / "missing.zub").string();
    static char prog[] = "modeler";
    static char* argv[] = {prog, nullptr, nullptr, nullptr};
    argv[1] = one.data();
    argv[2] = missing.data();
    app->StartUp(3, argv);
    started = true;
    // The files are opened only when Reschedule delivers the start event, so the answer must be
    // waiting by then. one.zub opens and missing.zub gives the single dialog, hence one object
    // base and one log entry.
    ScriptedResponder::PushButton(1);   // the open error of the missing file
    app->Reschedule();                  // the start event posted by the start-up
    EXPECT_EQ(app->GetObjectBaseCount(), 1u);
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(GetTipsWindow(), nullptr);
    EXPECT_FALSE(app->IsQuitRequested());
    EXPECT_TRUE(app->CloseAll());
}

TEST_F(ShellTest, StartEventWithUsersQuitsWhenTheLoginIsCancelled) {
    Start();
    auto* user = new User("Ann", "A", false);
    // The user is added after the start-up but before the start event is delivered, so that event
    // finds a user list that is not empty and asks for a login.
    app->GetUserList().Append(user);
    int logins = 0;
    GetShellServices().runLogin = [&](Window*) {
        ++logins;
        return false;
    };
    app->Reschedule();   // the start event
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(app->IsQuitRequested());
    EXPECT_EQ(GetTipsWindow(), nullptr);
}

TEST_F(ShellTest, LogoutWithoutUsersDoesNothing) {
    Start();
    int logins = 0;
    GetShellServices().runLogin = [&](Window*) {
        ++logins;
        return true;
    };
    // The command is handled, yet no login is asked. The replacement would accept the login, so
    // the counter is what shows that it never ran.
    EXPECT_TRUE(app->ExecuteCommand(655));
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(app->IsQuitRequested());
}

TEST_F(ShellTest, AnUnreadableUsersFileIsReportedAndGivesNoSupervisor) {
    // The length 9 is given because the second byte is zero: 2 bytes and the 7 letters of
    // "garbage". Without it the string would end after the first byte. The file must exist before
    // Start reads it.
    testsupport::WriteFileBytes(dir / "users.zub", std::string("\x05\x00garbage", 9));
    ScriptedResponder::PushButton(1);
    Start();
    ASSERT_FALSE(ScriptedResponder::Log().empty());
    EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::MessageBox);
    EXPECT_FALSE(app->GetCurrentUser()->IsSupervisor());
}

TEST_F(ShellTest, DroppedFilesOpenByExtension) {
    Start();
    // All three files hold a proper object base, so notes.txt can be turned away only for its
    // name. The other two show that upper case and a numbered ending are accepted.
    for (const char* name : {"Model.ZUB", "Model.zub.002", "notes.txt"}) MakeBaseFile(dir / name);
    FillDragServerFromFiles({String((dir / "Model.ZUB").string()), String((dir / "Model.zub.002").string()),
                             String((dir / "notes.txt").string())});
    DropEvent event(Point(10, 10), DROP_COPY);
    EXPECT_TRUE(app->GetMainWin()->QueryDrop(event));
    EXPECT_TRUE(app->GetMainWin()->Drop(event));
    // Two of the three files are opened, in the order in which they were dropped. The count is
    // asserted because the next lines index into the list.
    ASSERT_EQ(app->GetObjectBaseCount(), 2u);
    EXPECT_EQ(app->GetObjectBase(0)->GetFileName().AsString(), "Model.ZUB");
    EXPECT_EQ(app->GetObjectBase(1)->GetFileName().AsString(), "Model.zub.002");
    EXPECT_TRUE(app->CloseAll());
}

TEST_F(ShellTest, PrinterSelectionAndConfigurationWorkOnTheApplicationsPrinter) {
    Start();
    Printer* printer = app->GetPrinter();
    ASSERT_NE(printer, nullptr) << "made at start-up";
    MenuBar* bar = app->GetInstalledMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsItemEnabled(359));
    EXPECT_TRUE(bar->IsItemEnabled(673));

    // The selection dialog counts as a modal dialog while it runs.
    uint32_t nesting = 0;
    ScriptedAnswer select;
    select.kind = DialogKind::Printer;
    select.values = {{"orientation", "landscape"}, {"paper", "A5"}};
    // The action runs while the dialog is open, the only moment at which the nesting can be seen
    // as 1. Afterwards it must be back at 0.
    select.action = [&](void*) { nesting = GetModalDialogTracker().GetNesting(); };
    ScriptedResponder::Push(select);
    EXPECT_TRUE(bar->SelectItem(359));
    EXPECT_TRUE(printer->IsLandscape());
    EXPECT_EQ(printer->GetPaperName(), "A5");
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::Printer);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 84u);
    EXPECT_EQ(ScriptedResponder::Log()[0].style, 0x24);
    EXPECT_EQ(nesting, 1u);
    EXPECT_EQ(GetModalDialogTracker().GetNesting(), 0u);

    // The configuration: Cancel keeps the settings, OK takes them.
    ScriptedResponder::PushButton(0, DialogKind::Printer);
    EXPECT_TRUE(bar->SelectItem(673));
    EXPECT_TRUE(printer->IsLandscape());
    ScriptedAnswer configure;
    configure.kind = DialogKind::Printer;
    // Only the orientation is answered, so the paper must stay A5 from the selection dialog.
    configure.values = {{"orientation", "portrait"}};
    ScriptedResponder::Push(configure);
    EXPECT_TRUE(bar->SelectItem(673));
    EXPECT_FALSE(printer->IsLandscape());
    EXPECT_EQ(printer->GetPaperName(), "A5");
    // Three answers were queued, one for each menu choice. None left over means that every choice
    // really opened its dialog.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
}

TEST_F(ShellTest, HelpCommandsStartTheirTopics) {
    Start();
    // The relationship bar's "Help on Help" carries its own id.
    const std::pair<uint16_t, uint32_t> cases[] = {{711, HELP_INDEX}, {712, HELP_HELPONHELP}, {806, HELP_HELPONHELP}};
    for (const auto& [id, topic] : cases) {
        // The last topic is set to an unrelated value before each command. Otherwise 806 would
        // pass on the topic left by 712, which is the same.
        app->GetHelp()->Start(4242);
        EXPECT_TRUE(app->IsCommandAvailable(id)) << id;
        EXPECT_TRUE(app->ExecuteCommand(id)) << id;
        EXPECT_EQ(app->GetHelp()->GetLastHelpId(), topic) << id;
    }
}
