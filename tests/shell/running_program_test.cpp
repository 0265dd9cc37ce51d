// What a user reaches in the program started as main starts it: Save as,
// the editor options, the two diagram panes, the zoom in the status bar, old
// relationship positions, and the automatic save held off by the wait pointer.
#include <chrono>
#include <filesystem>
#include <thread>

#include "diagrams/relationship_graph.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/relationship_window.h"
#include "foundation/file_utils.h"
#include "model/model_class.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/menu.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/statusbar.h"
#include "platform/tools/config.h"
#include "services/text_loader.h"
#include "tests/objectbase/fixture_writer.h"
#include "tests/shell/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test hands Run the command line and a lambda. The lambda drives the running program through
// menu commands, tool buttons and scripted dialog answers, and checks after Run look at the files
// left behind. Helpers that fail return null or false instead of asserting, so the caller must
// assert before using the result.
class RunningProgramTest : public ProgramTest {
protected:
    // The object base of the command line with an inheritance and a
    // relationship window.
    ObjectBase* OpenedWithBothWindows() {
        if (app->GetObjectBaseCount() != 1) return nullptr;
        ObjectBase* base = app->GetObjectBase(0);
        // A command is chosen just for a window that is missing, so one that is already open is
        // kept. The return below looks both windows up again, so a command that opened nothing
        // ends in null.
        if (!FindWindow<ZubWin>(base)) Choose(9070);
        if (!FindWindow<KELWin>(base)) Choose(9040);
        return FindWindow<ZubWin>(base) && FindWindow<KELWin>(base) ? base : nullptr;
    }
    // The checks of a popup of the installed bar, as the user sees them when it opens.
    bool IsChecked(uint16_t id) {
        Menu* holder = FindPopupOf(*app->GetInstalledMenuBar(), id);
        if (!holder) return false;
        // The popup is opened before the check is read, because the answer wanted is the state at
        // opening. An id found in no popup gives false, the same result as an unchecked item.
        OpenPopup(*holder);
        return holder->IsItemChecked(id);
    }
};

bool WaitForFile(const fs::path& path) {
    // Looks up to 100 times with 50 ms between, so about five seconds at most. A file that is
    // already there costs no sleep, and the last line looks once more after the final sleep.
    for (int i = 0; i < 100 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(path);
}

}  // namespace

TEST_F(RunningProgramTest, SaveAsAsksForTheFileInTheSaveDialogWritesItAndRenamesTheObjectBase) {
    const fs::path file = WriteRichObjectBase("rich.zub");
    // Taken before the program starts and compared after Run returns, so a write to the first file
    // during the save or at the program's end would show.
    const std::string before = testsupport::ReadFileBytes(file);
    Run({file.string()}, [&] {
        ObjectBase* base = OpenedWithBothWindows();
        ASSERT_NE(base, nullptr);
        ActivateWindow(FindWindow<KELWin>(base));
        // The name typed without extension, the first file type of the list.
        const auto filters = ParseFileFilters(StringI(LoadResString(1173).GetStr()));
        ASSERT_FALSE(filters.empty());
        ScriptedAnswer answer;
        answer.kind = DialogKind::File;
        // The scripted name ends in "copy" while the file looked for below is "copy.zub", so the
        // extension has to be added by the program.
        answer.fileName = String((dir / "copy").string());
        answer.values = {{"filter", filters.front().first}};
        ScriptedResponder::Push(answer);
        // Clearing the log right before the command makes the count of one below cover this
        // command's dialogs and nothing asked earlier.
        ScriptedResponder::ClearLog();
        ASSERT_TRUE(Choose(671));
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "no file dialog";
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        const AskedDialog& asked = ScriptedResponder::Log().front();
        EXPECT_EQ(asked.kind, DialogKind::File);
        EXPECT_EQ(asked.helpId, 75u);
        EXPECT_TRUE(asked.style & WB_SAVEAS) << "the dialog for saving";

        const fs::path copy = dir / "copy.zub";
        ASSERT_TRUE(fs::exists(copy));
        EXPECT_GT(fs::file_size(copy), 0u);
        // After the save the open object base must belong to the copy: its path, its cleared
        // modified flag and the front of the history are all checked against the new file.
        EXPECT_EQ(base->GetPathName().Std(), copy.string());
        EXPECT_FALSE(base->IsModified());
        ASSERT_FALSE(app->GetHistory().empty());
        EXPECT_EQ(app->GetHistory().front().Std(), copy.string());
        // The status bar names the new file.
        EXPECT_EQ(Main().GetStatusBar()->GetItemText(1).Std(), "copy");
    });
    EXPECT_EQ(testsupport::ReadFileBytes(file), before) << "the first file stays as it was";
}

TEST_F(RunningProgramTest, SaveAsOpensItsDialogInTheFolderOfTheObjectBase) {
    // Two object bases from two folders: the program works in the second one's.
    fs::create_directories(dir / "first");
    fs::create_directories(dir / "second");
    const fs::path first = WriteRichObjectBase("first/rich.zub");
    const fs::path second = WriteRichObjectBase("second/rich.zub");
    Run({first.string(), second.string()}, [&] {
        ASSERT_EQ(app->GetObjectBaseCount(), 2u);
        ObjectBase* base = app->GetObjectBase(0);
        // Makes sure that index 0 is the base from the first folder; otherwise the folder compared
        // at the end would prove nothing.
        ASSERT_EQ(base->GetPathName().Std(), first.string());
        ActivateWindow(FindWindow<ZubWin>(base));
        ScriptedResponder::PushFile(String(), 0);
        ScriptedResponder::ClearLog();
        ASSERT_TRUE(Choose(671));
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u) << "no file dialog";
        // parent_path gives the folder without a closing slash, so it is added here: for
        // "first/rich.zub" the dialog must be asked with a text ending in "first/".
        EXPECT_EQ(ScriptedResponder::Log().front().text.Std(), first.parent_path().string() + "/");
    });
}

TEST_F(RunningProgramTest, EditorOptionsChooseTheEditorTheEditorCommandStarts) {
    const fs::path started = dir / "started";
    // The command creates a file when it runs, so the file's appearance shows that the configured
    // command line was really started.
    const std::string command = "touch " + started.string();
    Run({}, [&] {
        // Options > Editor...: the external editor with its command line.
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = 1;
        // The values are keyed by control name: the radio button is switched on and the edit field
        // receives the command line.
        answer.values = {{"RadioButton_643", String("1")}, {"Edit_600", String(command)}};
        ScriptedResponder::Push(answer);
        ASSERT_TRUE(Choose(743));
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "no editor options dialog";
        // File > Editor... (Ctrl+E) starts it.
        ASSERT_TRUE(Choose(682));
        EXPECT_TRUE(WaitForFile(started)) << command;
    });
    // Read from zub.ini after Run has returned, so the choice must have reached the disk. The
    // group is set first because the key is looked up within it.
    Config settings(String((dir / "zub.ini").string()));
    settings.SetGroup("Editor");
    EXPECT_EQ(settings.ReadKey("ExternalEditorName").Std(), command) << "the choice is kept";
}

TEST_F(RunningProgramTest, OverviewAndClassListFollowTheMenuAndToolBoxAndTheDesktop) {
    const fs::path file = WriteRichObjectBase("rich.zub");
    Run({file.string()}, [&] {
        ObjectBase* base = OpenedWithBothWindows();
        ASSERT_NE(base, nullptr);
        ZubWin* zub = FindWindow<ZubWin>(base);
        KELWin* kel = FindWindow<KELWin>(base);
        // The inheritance window: the menu shows, the tool box hides.
        ActivateWindow(zub);
        ASSERT_TRUE(Choose(674));
        ASSERT_NE(zub->GetZoomWindow(), nullptr);
        EXPECT_TRUE(zub->GetZoomWindow()->IsVisible());
        EXPECT_TRUE(IsChecked(674));
        // The same id serves menu and tool box and works as a toggle: the menu command showed the
        // pane, so this press hides it, and the menu check must follow.
        ASSERT_TRUE(PressToolButton(674));
        EXPECT_FALSE(zub->GetZoomWindow()->IsVisible());
        EXPECT_FALSE(IsChecked(674));
        ASSERT_TRUE(PressToolButton(679));
        EXPECT_TRUE(zub->GetListWindow()->IsVisible());
        EXPECT_TRUE(IsChecked(679));
        // The relationship window: both panes from the menu.
        ActivateWindow(kel);
        ASSERT_TRUE(Choose(674));
        ASSERT_TRUE(Choose(679));
        EXPECT_TRUE(kel->GetZoomWindow()->IsVisible());
        EXPECT_TRUE(kel->GetListWindow()->IsVisible());
        EXPECT_TRUE(IsChecked(674));
        EXPECT_TRUE(IsChecked(679));

        // Closed and opened again: the desktop brings the panes back.
        base->SetModified(false);
        ASSERT_TRUE(Choose(7900));
        ASSERT_EQ(app->GetObjectBaseCount(), 0u);
        // The answer is queued before the command, since the file dialog takes it while the
        // command runs.
        ScriptedResponder::PushFile(String(file.string()));
        ASSERT_TRUE(Choose(693));
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        // The base and both windows are fetched again, as the earlier pointers belong to the
        // object base that was closed.
        base = app->GetObjectBase(0);
        zub = FindWindow<ZubWin>(base);
        kel = FindWindow<KELWin>(base);
        ASSERT_TRUE(zub && kel);
        // This pane was hidden before closing, so a window that was not created and one that
        // exists but is hidden are both accepted.
        EXPECT_TRUE(!zub->GetZoomWindow() || !zub->GetZoomWindow()->IsVisible());
        EXPECT_TRUE(zub->GetListWindow()->IsVisible());
        ASSERT_NE(kel->GetZoomWindow(), nullptr);
        EXPECT_TRUE(kel->GetZoomWindow()->IsVisible());
        EXPECT_TRUE(kel->GetListWindow()->IsVisible());
    });
}

TEST_F(RunningProgramTest, ZoomingShowsItsPercentInTheMainWindowsStatusBar) {
    const fs::path file = WriteRichObjectBase("rich.zub");
    Run({file.string()}, [&] {
        ObjectBase* base = OpenedWithBothWindows();
        ASSERT_NE(base, nullptr);
        // The casts give both windows one common type, which the braced list needs for its
        // elements.
        for (GraphWindow* window : {static_cast<GraphWindow*>(FindWindow<ZubWin>(base)),
                                    static_cast<GraphWindow*>(FindWindow<KELWin>(base))}) {
            ActivateWindow(window);
            // The zoom bar's thumb dragged to 40, then let go.
            window->GetZoomBar().DoScroll(SCROLL_DRAG, 40);
            EXPECT_EQ(Main().GetStatusBar()->GetText().Std(), "Zoom: 40%");
            // The drag shows the percentage while it lasts; letting go must put the text of string
            // 2082 back and leave the zoom at 40.
            window->GetZoomBar().DoScroll(SCROLL_SET, 40);
            EXPECT_EQ(Main().GetStatusBar()->GetText().Std(), LoadResString(2082).Std());
            EXPECT_EQ(window->GetZoom(), 40);
        }
    });
}

TEST_F(RunningProgramTest, OldRelationshipPositionsAreScaledByTheCellOfTheClassFont) {
    // A file whose relationship part (version 4) keeps positions in cells.
    fixture::File old;
    for (const char* name : {"CustomerAccountManager", "Ledger"}) {
        fixture::Class cls;
        cls.name = name;
        old.classes.push_back(cls);
    }
    fixture::RelationshipPart part;
    part.version = 4;
    fixture::ClassPositions positions;
    positions.name = "CustomerAccountManager";
    positions.x = 3;
    positions.y = 2;
    // Just one of the two classes gets a stored position; "Ledger" is in the file without one.
    part.classes = {positions};
    old.relationshipPart = part;
    const fs::path file = dir / "old.zub";
    testsupport::WriteFileBytes(file, fixture::WriteFile(old));

    Run({file.string()}, [&] {
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        ObjectBase* base = app->GetObjectBase(0);
        ModelClass* cls = base->FindClass("CustomerAccountManager");
        ASSERT_NE(cls, nullptr);
        ClassViewRecord* record = cls->FindViewRecord(nullptr);
        ASSERT_NE(record, nullptr);
        // The cell: a relationship window's class box in the class font.
        ASSERT_TRUE(Choose(9040));
        KELWin* kel = FindWindow<KELWin>(base);
        ASSERT_NE(kel, nullptr);
        const RelationshipGraph& graph = *kel->GetRelationshipGraph();
        // With a width of 8 the expected x would be 3 * 8 = 24 whether the cell was measured or
        // the fallback was used, so the test insists on another width first.
        ASSERT_NE(graph.GetNodeWidth(), 8) << "a cell that cannot tell the measure from the fallback";
        EXPECT_EQ(record->GetX(), 3 * graph.GetNodeWidth());
        EXPECT_EQ(record->GetY(), 2 * graph.GetNodeHeight());
        base->SetModified(false);
    });
}

TEST_F(RunningProgramTest, AutomaticSaveWaitsWhileTheProgramShowsItsWaitPointer) {
    const fs::path file = WriteRichObjectBase("rich.zub");
    const std::string before = testsupport::ReadFileBytes(file);
    Run({file.string()}, [&] {
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        ObjectBase* base = app->GetObjectBase(0);
        // Warnings and the query are switched off so that the automatic save can go ahead without
        // a dialog; no answer is scripted for one.
        base->SetWarningsEnabled(false);
        base->SetAutoSaveOn(true);
        base->SetQueryAutoSave(false);
        base->SetModified(true);
        base->SetAutoSaveCountdown(1);
        app->Wait(true);
        // The countdown starts at 1 and the timer fires twice, so the save is due while the wait
        // pointer is still shown. Both the modified flag and the file's bytes must be unchanged.
        for (int minute = 0; minute < 2; ++minute) app->GetTimer().FireNow();
        Pump();
        EXPECT_TRUE(base->IsModified()) << "saved behind the wait pointer";
        EXPECT_EQ(testsupport::ReadFileBytes(file), before);
        app->Wait(false);
        // One more firing is enough once the pointer is released, which shows that the save was
        // put off and not dropped. Pump runs before the check so that pending work is handled
        // first.
        app->GetTimer().FireNow();
        Pump();
        EXPECT_FALSE(base->IsModified()) << "the next minute saves";
    });
}
