// The main window: tabs, status bar, tool box, menu modes and menu states.
#include <QIcon>
#include <QWidget>

#include "gui/mdi_window_base.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/gui/menu.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/config.h"
#include "platform/tools/icon.h"
#include "platform/tools/resmgr.h"
#include "shell/main_window.h"
#include "shell/menu_tables.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The box's layout as a flat list in display order: a button gives its id, a separator 0, any
// other item 1. A break gives nothing, so the list stays the same when the box only wraps into
// more or fewer lines.
std::vector<uint16_t> ToolIds(ToolBox& box) {
    std::vector<uint16_t> ids;
    for (uint16_t pos = 0; pos < box.GetItemCount(); ++pos) {
        switch (box.GetItemType(pos)) {
        case TOOLBOXITEM_BUTTON: ids.push_back(box.GetItemId(pos)); break;
        case TOOLBOXITEM_SEPARATOR: ids.push_back(0); break;
        case TOOLBOXITEM_BREAK: break;
        default: ids.push_back(1); break;
        }
    }
    return ids;
}

// The label a tab shows, number included; "" past the end.
std::string Label(FolderTab& tabs, uint16_t pos) {
    const FolderTabItem* tab = tabs.GetStrip().GetTab(pos);
    // Past the end there is no tab object, so the empty string lets an expectation fail with a
    // readable difference instead of reading through null.
    return tab ? tab->GetLabel().Std() : std::string();
}

// The position of the marked tab, NoPos when none is marked.
uint16_t Marked(FolderTab& tabs) {
    for (uint16_t pos = 0; pos < tabs.GetTabCount(); ++pos)
        if (tabs.GetStrip().GetTab(pos)->IsSelected()) return pos;
    return FolderTab::NoPos;
}

}  // namespace

// The tab commands count from 9171 for position 0, so 9172 marks the second tab. They go by the
// present position, not by the window: once "First" is gone, 9171 marks "Second".
TEST_F(ShellTest, TabCommandsSelectByPositionAndTabsRenumber) {
    Start();
    MainWindow& main = *app->GetMainWin();
    std::vector<std::unique_ptr<MDIWindow>> windows;
    for (const char* title : {"First", "Second", "Third"}) {
        windows.push_back(std::make_unique<MDIWindow>(&main));
        windows.back()->SetText(title);
        main.AddWindowTab(windows.back().get());
    }
    FolderTab& tabs = main.GetTabBar();
    EXPECT_EQ(Label(tabs, 0), "1 First");
    EXPECT_EQ(Label(tabs, 2), "3 Third");
    EXPECT_TRUE(main.ExecuteCommand(9172));
    EXPECT_EQ(tabs.GetSelectedData(), windows[1].get());
    // Takes off the tab only; the window itself lives on in the vector. The number in a label
    // comes from the position, so "2 Second" becomes "1 Second".
    main.RemoveWindowTab(windows[0].get());
    EXPECT_EQ(Label(tabs, 0), "1 Second");
    EXPECT_EQ(Label(tabs, 1), "2 Third");
    EXPECT_TRUE(main.ExecuteCommand(9171));
    EXPECT_EQ(tabs.GetSelectedData(), windows[1].get());
    // A position without a tab only takes the mark off.
    EXPECT_TRUE(main.ExecuteCommand(9180));
    // 9180 means position 9 and two tabs are left. The command still counts as handled, which is
    // why it returned true above.
    EXPECT_EQ(Marked(tabs), FolderTab::NoPos);
    // Retitling keeps the place and the mark.
    main.SelectWindowTab(windows[2].get());
    windows[2]->SetText("Renamed");
    // The tab takes the window's present text, so the new title has to be set before this call.
    main.RenameWindowTab(windows[2].get());
    EXPECT_EQ(Label(tabs, 1), "2 Renamed");
    EXPECT_EQ(tabs.GetSelectedData(), windows[2].get());
    EXPECT_EQ(Marked(tabs), 1);
    main.DeselectWindowTab(windows[2].get());
    EXPECT_EQ(Marked(tabs), FolderTab::NoPos);
    // The tabs refer to the windows by pointer, and the vector destroys the windows at the end of
    // this body while the main window still stands. The tabs therefore go first. The first
    // window's tab is already gone, so this also asks for a removal that finds nothing.
    for (auto& w : windows) main.RemoveWindowTab(w.get());
}

// Nothing here adds, renames or removes a tab by hand: constructing a window, setting its text and
// destroying it must be enough to keep the tab bar in step.
TEST_F(ShellTest, MdiWindowsKeepTheirTabsInTheMainWindow) {
    class Child : public MdiWindowBase {
    public:
        explicit Child(Config* settings) : MdiWindowBase(settings) {}
        bool ExecuteCommand(uint16_t) override { return false; }
        const char* GetKindName() override { return "Test"; }
    };
    Start();
    FolderTab& tabs = app->GetMainWin()->GetTabBar();
    auto first = std::make_unique<Child>(&app->GetUserSettings());
    auto second = std::make_unique<Child>(&app->GetUserSettings());
    first->SetText("Inheritance: a.zub");
    second->SetText("Relationships: a.zub");
    EXPECT_EQ(Label(tabs, 0), "1 Inheritance: a.zub");
    EXPECT_EQ(Label(tabs, 1), "2 Relationships: a.zub");
    // Destroying the window takes its tab along, and the remaining window moves up from number 2
    // to 1.
    first.reset();
    EXPECT_EQ(tabs.GetTabCount(), 1);
    EXPECT_EQ(Label(tabs, 0), "1 Relationships: a.zub");
    second.reset();
    EXPECT_EQ(tabs.GetTabCount(), 0);
}

TEST_F(ShellTest, TenthTabHasNoNumberButCtrlZeroReachesIt) {
    Start();
    MainWindow& main = *app->GetMainWin();
    std::vector<std::unique_ptr<MDIWindow>> windows;
    // Eleven windows, so that the tenth tab is not simply the last one.
    for (int i = 0; i < 11; ++i) {
        windows.push_back(std::make_unique<MDIWindow>(&main));
        windows.back()->SetText(String("W") + String(i + 1));
        main.AddWindowTab(windows.back().get());
    }
    EXPECT_EQ(Label(main.GetTabBar(), 8), "9 W9");
    EXPECT_EQ(Label(main.GetTabBar(), 9), "W10");
    // 9180 is 9171 + 9, the tenth position, which is windows[9].
    main.ExecuteCommand(9180);
    EXPECT_EQ(main.GetTabBar().GetSelectedData(), windows[9].get());
    for (auto& w : windows) main.RemoveWindowTab(w.get());
}

TEST_F(ShellTest, StatusBarItemsAndMessageField) {
    Start();
    MainStatusBar& bar = *app->GetMainWin()->GetStatusBar();
    EXPECT_EQ(bar.GetItemCount(), 3);
    // The directory is dropped and the name cut to its first eight characters, so
    // "VeryLongProjectName.zub" shows as "VeryLong".
    bar.SetFileName("/home/u/VeryLongProjectName.zub");
    EXPECT_EQ(bar.GetItemText(1), "VeryLong");
    bar.SetFileName("");
    EXPECT_EQ(bar.GetItemText(1), "");
    app->GetMainWin()->SetStatusText("Working");
    EXPECT_EQ(bar.GetText(), "Working");
    // An empty text does not blank the message field but brings back the resting text.
    app->GetMainWin()->SetStatusText("");
    EXPECT_EQ(bar.GetText(), "Ready");
    EXPECT_FALSE(bar.GetItemText(2).IsEmpty());
    EXPECT_EQ(bar.GetItemText(3).Len(), 8);   // HH:MM:SS
}

TEST_F(ShellTest, ClockTicksEvery450msWithSecondsAnd29000Without) {
    Start("[Speed Bar]\r\nShowSeconds=0\r\n");
    MainStatusBar& bar = *app->GetMainWin()->GetStatusBar();
    EXPECT_FALSE(bar.IsShowSeconds());
    EXPECT_EQ(bar.GetClockTimer().GetTimeout(), 29000u);
    EXPECT_TRUE(bar.GetClockTimer().IsActive());
    EXPECT_EQ(bar.GetItemText(3).Len(), 5);   // HH:MM
    // The setting is read from the text given to Start, so the other case needs a new program. The
    // old one is shut down and destroyed first, and bar must not be used from here on because it
    // refers into that program.
    app->ShutDown();
    started = false;
    app.reset();
    // The section without ShowSeconds: seconds are shown by default, which needs the short
    // interval.
    Start("[Speed Bar]\r\n");
    EXPECT_EQ(app->GetMainWin()->GetStatusBar()->GetClockTimer().GetTimeout(), 450u);
}

TEST_F(ShellTest, ToolBoxIsRebuiltFromTheBarWithSingleSeparators) {
    Start();
    ToolBox& box = *app->GetMainWin()->GetToolBox();
    // Bar 379: File gives New, Open, Editor; User and Options have no pictures; Help gives Index.
    EXPECT_EQ(ToolIds(box), (std::vector<uint16_t>{8609, 693, 682, 0, 711}));
    EXPECT_EQ(box.GetHelpText(693), "Open an existing ZUB project");
    app->SetZubWinMenu();
    const std::vector<uint16_t> ids = ToolIds(box);
    // Stops the test here on an empty list, since back() and ids[0] below need at least one
    // element.
    ASSERT_FALSE(ids.empty());
    EXPECT_NE(ids.back(), 0);
    // Groups without pictures leave nothing between their separators, so two zeros in a row would
    // mean that an empty group was not joined with its neighbour.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_FALSE(ids[i] == 0 && ids[i - 1] == 0);
    EXPECT_EQ(ids[0], 8609);
    // Going back must give the very list of the start, with no button left over from the diagram
    // bar.
    app->SetStartMenu();
    EXPECT_EQ(ToolIds(box), (std::vector<uint16_t>{8609, 693, 682, 0, 711}));
}

TEST_F(ShellTest, ToolBoxButtonsOfCommandsNobodyHandlesAreDisabled) {
    Start();
    ToolBox& box = *app->GetMainWin()->GetToolBox();
    // Without the new object base dialog and the editor, New and Editor cannot work.
    EXPECT_FALSE(box.IsItemEnabled(8609));
    EXPECT_FALSE(box.IsItemEnabled(682));
    EXPECT_TRUE(box.IsItemEnabled(693));
    // Once a stage handles New, the next bar enables its button.
    GetShellServices().runNewObjectBase = [](Window*, bool&, bool&) -> ObjectBase* { return nullptr; };
    // Setting the mode that is already in force keeps the installed bar, so the way leads through
    // another mode to have the start bar and its buttons built anew.
    app->SetZubWinMenu();
    app->SetStartMenu();
    EXPECT_TRUE(box.IsItemEnabled(8609));
    EXPECT_FALSE(box.IsItemEnabled(682));
}

TEST_F(ShellTest, NarrowingWrapsTheToolBoxAndWideningJoinsIt) {
    Start();
    MainWindow& main = *app->GetMainWin();
    main.Restore();
    main.SetOutputSizePixel(Size(1000, 600));
    app->SetZubWinMenu();
    main.ArrangeToolBox();
    ToolBox& box = *main.GetToolBox();
    const std::vector<uint16_t> order = ToolIds(box);
    // The line count at full width is taken as measured, so the test does not depend on the size
    // of the pictures.
    const uint16_t wide = box.GetLineCount();
    main.SetOutputSizePixel(Size(120, 600));
    main.ArrangeToolBox();
    EXPECT_GT(box.GetLineCount(), wide);
    // Wrapping may add breaks, which ToolIds leaves out, but must not reorder or lose a button or
    // separator.
    EXPECT_EQ(ToolIds(box), order);
    main.SetOutputSizePixel(Size(1000, 600));
    main.ArrangeToolBox();
    EXPECT_EQ(box.GetLineCount(), wide);
    EXPECT_EQ(box.GetSizePixel().Width(), main.GetOutputSizePixel().Width());
}

TEST_F(ShellTest, MenuModes) {
    Start();
    EXPECT_TRUE(app->IsMenuMode(1));
    app->SetZubWinMenu();
    MenuBar* bar = app->GetInstalledMenuBar();
    // The same mode again must leave the installed bar object in place, hence the comparison of
    // pointers.
    app->SetZubWinMenu();
    EXPECT_EQ(app->GetInstalledMenuBar(), bar);
    // The query and quick reference windows share a menu mode that depends on the diagram menu
    // before it: 8 after the inheritance menu, 7 after the relationship menu. Switching between
    // the two list windows keeps that mode.
    app->SetQueryMenu();
    EXPECT_EQ(app->GetMenuMode(), 8);
    app->SetQuickRefMenu();
    EXPECT_EQ(app->GetMenuMode(), 8);
    app->SetKELWinMenu();
    app->SetQuickRefMenu();
    app->SetQueryMenu();
    EXPECT_EQ(app->GetMenuMode(), 7);
    // An editor bar: the next activation installs the bar again.
    app->SetZubWinMenu();
    auto* editorBar = new MenuBar;
    app->ChangeAppMenu(editorBar);
    // Tells the program that a bar not its own is showing. It then forgets both its mode and its
    // bar; otherwise the next SetZubWinMenu would take mode 2 as still in force and leave the
    // editor's bar up.
    app->EditorMenuInstalled();
    EXPECT_FALSE(app->IsMenuMode(2));
    EXPECT_EQ(app->GetInstalledMenuBar(), nullptr);
    app->SetZubWinMenu();
    EXPECT_TRUE(app->IsMenuMode(2));
    // The test owns this bar and deletes it only after the program's own bar has replaced it.
    delete editorBar;
}

// A plain TEST, because the statement creates its own program. EXPECT_DEATH runs it in a child
// process, so neither the toolkit nor the program touches the other tests, and the child's error
// output must contain "APPLICAT".
TEST(MenuModesDeath, AnInvalidModeStops) {
    EXPECT_DEATH(
        {
            Application::InitToolkit();
            ZubApp app;
            app.SetMenuMode(5);
        },
        "APPLICAT");
}

TEST_F(ShellTest, UserItemsFollowTheGroupList) {
    Start();
    MenuBar* bar = app->GetInstalledMenuBar();
    // With a handler present, the group list alone decides whether item 691 is enabled.
    GetShellServices().runUserGroupList = [](Window*, bool) {};
    app->SetZubWinMenu();
    EXPECT_FALSE(app->GetInstalledMenuBar()->IsItemEnabled(691));
    app->GetGroupList().Append(new UserGroup("Dev", 1));
    app->SetStartMenu();
    EXPECT_TRUE(app->GetInstalledMenuBar()->IsItemEnabled(691));
    (void)bar;
}

TEST_F(ShellTest, CommandsNobodyHandlesAreDisabledAndAnnouncedOnesEnabled) {
    Start();
    app->SetZubWinMenu();
    MenuBar* bar = app->GetInstalledMenuBar();
    EXPECT_FALSE(bar->IsItemEnabled(669));    // Save: the object base commands
    EXPECT_FALSE(bar->IsItemEnabled(657));    // Cut: the diagrams
    EXPECT_TRUE(bar->IsItemEnabled(693));     // Open
    EXPECT_TRUE(bar->IsItemEnabled(361));     // Exit
    EXPECT_TRUE(bar->IsItemEnabled(9194));    // Tips
    AnnounceCommands({669, 657});
    app->SetStartMenu();
    app->SetZubWinMenu();
    // The mode changes have installed another bar, so the pointer from before must not be used any
    // more.
    bar = app->GetInstalledMenuBar();
    EXPECT_TRUE(bar->IsItemEnabled(669));
    EXPECT_TRUE(bar->IsItemEnabled(657));
}

TEST_F(ShellTest, OptionsMakeAndWindowPopupsFollowTheObjectBase) {
    Start();
    app->SetZubWinMenu();
    MainWindow& main = *app->GetMainWin();
    MenuBar* bar = app->GetInstalledMenuBar();
    Menu* options = bar->GetPopupMenu(POPUP_OPTIONS);
    Menu* make = bar->GetPopupMenu(POPUP_MAKE);
    Menu* window = bar->GetPopupMenu(POPUP_WINDOW);
    // The length without an object base, the measure for what opening the popup adds later.
    const uint16_t plainCount = options->GetItemCount();
    main.MenuActivate(options);
    EXPECT_TRUE(options->IsItemChecked(908));
    EXPECT_TRUE(options->IsItemChecked(906));
    EXPECT_EQ(options->GetItemCount(), plainCount);
    // Announced first, so that a missing handler cannot be the reason why 695 is disabled below:
    // what is lacking is an object base.
    AnnounceCommandRange(695, 705);
    AnnounceCommands({8814, 9005, 779});
    main.MenuActivate(make);
    EXPECT_FALSE(make->IsItemEnabled(695));

    ObjectBase* base = new ObjectBase;
    app->AppendObjectBase(base);
    app->SetCurrentObjectBase(base);
    base->SetSqlSupport(true);
    main.MenuActivate(options);
    // Opened twice on purpose: the separator and item 9005 that SQL support brings must be added
    // once, giving two more items and not four.
    main.MenuActivate(options);
    EXPECT_EQ(options->GetItemCount(), plainCount + 2);
    EXPECT_EQ(options->GetItemId(uint16_t(options->GetItemCount() - 1)), 9005);
    EXPECT_EQ(options->GetItemType(uint16_t(options->GetItemCount() - 2)), MENUITEM_SEPARATOR);
    EXPECT_TRUE(options->IsItemChecked(9004));

    main.MenuActivate(make);
    EXPECT_TRUE(make->IsItemEnabled(695));
    // A Borland project file turns the choice round: 695 is disabled and 697 can be used.
    base->SetBorlandProjectFile(true);
    main.MenuActivate(make);
    EXPECT_FALSE(make->IsItemEnabled(695));
    EXPECT_TRUE(make->IsItemEnabled(697));

    // Appended from 25 down to 1, with "view" for odd and "View" for even numbers, so the menu
    // comes out right only if it sorts and ignores case. The leading zero makes the order of the
    // text that of the numbers; without it "View10" would come before "View2".
    for (int i = 25; i >= 1; --i) {
        auto* view = new View(base);
        view->SetName(((i % 2 ? String("view") : String("View")) + String(i < 10 ? "0" : "") + String(i)).GetStr());
        base->GetViewList().Append(view);
    }
    main.MenuActivate(window);
    Menu* inheritance = window->GetPopupMenu(9070);
    Menu* relationship = window->GetPopupMenu(9040);
    // The popup's own item 9070 and the first 20 views, 9071 to 9090; the last five of the 25 are
    // left out. The relationship popup does the same with 9040 and 9041 to 9060.
    ASSERT_EQ(inheritance->GetItemCount(), 21);
    EXPECT_EQ(inheritance->GetItemId(0), 9070);
    EXPECT_EQ(inheritance->GetItemId(1), 9071);
    EXPECT_EQ(inheritance->GetItemText(9071), "view01");
    EXPECT_EQ(inheritance->GetItemText(9072), "View02");
    EXPECT_EQ(inheritance->GetItemId(20), 9090);
    ASSERT_EQ(relationship->GetItemCount(), 21);
    EXPECT_EQ(relationship->GetItemId(20), 9060);
    // A second opening must replace the view items, not append them again.
    main.MenuActivate(window);
    EXPECT_EQ(inheritance->GetItemCount(), 21);
    // The object base stops being the current one and leaves the program's list before it is
    // deleted, so that the program keeps no pointer to it.
    app->SetCurrentObjectBase(nullptr);
    app->RemoveObjectBase(base);
    delete base;
}

TEST_F(ShellTest, ClosingTheMainWindowRunsExit) {
    Start();
    ObjectBase* base = new ObjectBase;
    app->AppendObjectBase(base);
    base->SetModified(true);
    // The answer is queued before Close, because the save question comes up and is answered inside
    // that call.
    ScriptedResponder::PushButton(0);   // Cancel in the save question
    EXPECT_FALSE(app->GetMainWin()->Close());
    EXPECT_EQ(app->GetObjectBaseCount(), 1u);
    EXPECT_FALSE(app->IsQuitRequested());
    ScriptedResponder::PushButton(3);   // No
    EXPECT_TRUE(app->GetMainWin()->Close());
    // With No the changes are dropped and the object base is closed along with the window, so the
    // test has nothing to delete.
    EXPECT_EQ(app->GetObjectBaseCount(), 0u);
}

TEST_F(ShellTest, HelpTextsGoToTheStatusBarWhileTheMenuIsOpen) {
    Start();
    MainWindow& main = *app->GetMainWin();
    MenuBar* bar = app->GetInstalledMenuBar();
    MainStatusBar& status = *main.GetStatusBar();
    main.MenuActivate(bar);
    EXPECT_FALSE(status.AreItemsVisible());
    // Highlighting an item sends its help text to the message field, which has the bar to itself
    // while the other items are hidden.
    bar->HighlightItem(693);
    EXPECT_EQ(status.GetText(), "Open an existing ZUB project");
    // A popup's close does not act; the bar's does.
    EXPECT_EQ(main.MenuDeactivate(bar->GetPopupMenu(POPUP_FILE)), 0);
    EXPECT_EQ(main.MenuDeactivate(bar), 1);
    EXPECT_TRUE(status.AreItemsVisible());
    EXPECT_EQ(status.GetText(), "Ready");
}

TEST_F(ShellTest, TheEditorServiceGetsItsTwoHandlersAtStart) {
    std::function<void()> menuInstalled, lastClosed;
    // Set before Start, because the handlers are handed over while the program starts.
    GetShellServices().installEditorHandlers = [&](std::function<void()> a, std::function<void()> b) {
        menuInstalled = std::move(a);
        lastClosed = std::move(b);
    };
    Start();
    ASSERT_TRUE(menuInstalled && lastClosed);
    app->SetZubWinMenu();
    auto* editorBar = new MenuBar;
    app->ChangeAppMenu(editorBar);
    // Has the effect of EditorMenuInstalled: the program no longer counts any bar as its own.
    menuInstalled();
    EXPECT_EQ(app->GetInstalledMenuBar(), nullptr);
    // With no object base open, closing the last editor leads back to the start menu.
    lastClosed();
    EXPECT_TRUE(app->IsMenuMode(1));
    delete editorBar;
}

TEST_F(ShellTest, MainWindowShowsTheProgramIcon) {
    Start();
    ResMgr* previous = Resource::GetResManager();
    // A ResId is looked up in the current resource manager, so the program's own is set for
    // loading the icon and the previous one put back right after.
    Resource::SetResManager(app->GetResMgr1());
    const Icon icon(ResId(874, RSC_ICON));
    Resource::SetResManager(previous);
    // The pixel positions below hold for a picture of 32 by 32, so another size ends the test
    // here.
    ASSERT_EQ(icon.GetSizePixel(), Size(32, 32));
    // The top eight bits are the alpha value; 0 is fully transparent, whatever the colour bits
    // say.
    EXPECT_EQ(icon.GetBitmap().GetPixel(0, 0) >> 24, 0u);      // transparent corner
    EXPECT_EQ(icon.GetBitmap().GetPixel(9, 1), 0xFF000000u);   // the black outline of a class
    const QIcon shown = GetFrameWidget(app->GetMainWin())->windowIcon();
    ASSERT_FALSE(shown.isNull());
    // The same outline pixel, read back from the icon of the real frame widget, shows that this
    // picture reached the window and not just some icon.
    EXPECT_EQ(shown.pixmap(QSize(32, 32)).toImage().pixel(9, 1), 0xFF000000u);
}
