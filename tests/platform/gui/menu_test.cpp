/*
 * Checks menus from their static resource tables up to the Qt menus that show them. The tables are
 * registered before main runs, and the tests then build menu bars and popups by resource id.
 * MenuLog turns handler calls into short strings, so a test can compare which menu was passed, in
 * what order and with which current item. The later tests put a bar into a real main window and
 * cover bar switching, the list of open MDI windows and menu keys. The application's menu bar, MDI
 * menu and accelerator switch are shared by the tests, so the fixture sets them back after each
 * one.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/dialog.h"
#include "platform/gui/menu.h"
#include "platform/gui/menu_impl.h"
#include "platform/gui/window.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"

namespace {

// Menu tables as the program writes them.
const MenuItemResource kStatistics[] = {
    {.id = 8961, .text = "~All classes", .helpText = "Statistics of all classes"},
    {.id = 8962, .text = "Classes in ~view", .helpText = "Statistics of the classes in the view"},
};
// Defined ahead of the File table, which points to it as the popup of its item 8960.
const MenuResource kStatisticsMenu{8960, kStatistics};

// An empty entry becomes a separator, also at the end of the table: this one yields eight items
// with separators at positions 3 and 7.
const MenuItemResource kFile[] = {
    {.id = 8609, .text = "~New...", .helpText = "Create a new ZUB project"},
    {.id = 693, .text = "~Open...", .accel = KeyCode(KEY_O, KEY_MOD1), .helpText = "Open an objectbase"},
    {.id = 671, .text = "Save ~as...", .accel = KeyCode(KEY_S, KEY_MOD1 | KEY_SHIFT), .helpText = "Save as"},
    {},
    {.id = 8960, .text = "Show s~tatistical information...", .helpText = "Statistics", .popup = &kStatisticsMenu},
    {.id = 655, .text = "Lo~gout", .accel = KeyCode(KEY_X, KEY_MOD1), .helpText = "Log out", .disabled = true},
    {.id = 361, .text = "E~xit", .accel = KeyCode(KEY_F4, KEY_MOD2), .helpText = "Leave ZUB"},
    {},
};
const MenuResource kFileMenu{356, kFile};

// Choosing an MIB_AUTOCHECK item flips its check mark. The Toolbar item starts checked, so
// choosing it once leaves it unchecked.
const MenuItemResource kOptions[] = {
    {.id = 906, .text = "~Toolbar", .helpText = "Show the toolbar", .bits = MIB_AUTOCHECK, .checked = true},
    {.id = 908, .text = "~Statusbar", .helpText = "Show the statusbar", .bits = MIB_CHECKABLE},
};
const MenuResource kOptionsMenu{368, kOptions};

const MenuItemResource kWindow[] = {
    {.id = 372, .text = "~Cascade", .accel = KeyCode(KEY_F5, KEY_SHIFT), .helpText = "Cascade the windows"},
    {.id = 373, .text = "~Tile", .accel = KeyCode(KEY_F4, KEY_SHIFT), .helpText = "Tile the windows"},
};
const MenuResource kWindowMenu{371, kWindow};

// QuickInfo has a help id of its own, 4711. An item without one answers with its item id.
const MenuItemResource kHelp[] = {
    {.id = 711, .text = "~Index", .accel = KeyCode(KEY_F1, KEY_MOD1 | KEY_MOD2), .helpText = "Help index"},
    {.id = 8866, .text = "~QuickInfo", .accel = KeyCode(KEY_F1, KEY_MOD2),
     .helpText = "Switch QuickInfo on and off. Shows a help text for every element.", .helpId = 4711},
};
const MenuResource kMenuTestHelpMenu{369, kHelp};

// Each entry carries the same id as the popup resource it points to, so GetPopupMenu(356) on the
// bar yields the menu of kFileMenu.
const MenuItemResource kMenuTestBar[] = {
    {.id = 356, .text = "~File", .helpText = "File operations", .popup = &kFileMenu},
    {.id = 368, .text = "~Options", .helpText = "various options", .popup = &kOptionsMenu},
    {.id = 371, .text = "~Window", .helpText = "Window operations", .popup = &kWindowMenu},
    {.id = 369, .text = "~Help", .helpText = "Help on various topics", .popup = &kMenuTestHelpMenu},
};
const MenuResource kBarRes{9379, kMenuTestBar};

// Shares the File table with the large bar but has a single entry, so the tests can tell the two
// bars apart by their action count.
const MenuItemResource kSmallBar[] = {
    {.id = 356, .text = "~File", .helpText = "File operations", .popup = &kFileMenu},
};
const MenuResource kSmallBarRes{9378, kSmallBar};

// Stand-alone menu-item resources, as the context menus use them.
const MenuItemResource kEditSlot{.id = 8910, .text = "Edit slot...", .accel = KeyCode(KEY_F7),
                                 .helpText = "Edit the selected slot"};
const MenuItemResource kNewSlot{.id = 8909, .text = "New slot...", .accel = KeyCode(KEY_F6), .helpText = "New slot"};
const MenuItemResource kDeleteSlots{.id = 8913, .text = "Delete selected slots", .helpText = "Delete"};

// The constructor of the global object below does the registration. Globals in one source file are
// initialized from top to bottom, so this has to stay after the tables it registers.
struct MenuRegistration {
    MenuRegistration() {
        // The Options, Window, Help and statistics tables are not registered by themselves; the
        // bars reach them through the popup pointers of their entries.
        for (const MenuResource* m : {&kBarRes, &kSmallBarRes, &kFileMenu}) RegisterMenuResource(*m);
        for (const MenuItemResource* i : {&kEditSlot, &kNewSlot, &kDeleteSlots}) RegisterMenuItemResource(*i);
    }
} menuRegistration;

// Records the handler calls of menus: "+" activate, "-" deactivate, "~" highlight,
// "!" select, each with the menu's name and the current item id.
struct MenuLog {
    std::vector<std::string> entries;
    // Gives menus readable names by address. A menu that is not listed is logged as "?", which
    // makes a call from an unexpected menu visible in the comparison.
    std::vector<std::pair<const Menu*, std::string>> names;
    // What OnSelect returns to the menu: 1 ends the walk up to the parent menus, 0 lets it go on.
    // The other handlers return 0.
    long selectResult = 0;

    std::string Name(const Menu* m) const {
        for (const auto& [menu, name] : names)
            if (menu == m) return name;
        return "?";
    }
    long OnActivate(Menu* m) { return Add("+", m, false); }
    long OnDeactivate(Menu* m) { return Add("-", m, false); }
    long OnHighlight(Menu* m) { return Add("~", m, true); }
    long OnSelect(Menu* m) {
        Add("!", m, true);
        return selectResult;
    }
    // Builds one entry, for example "~" with the menu "file" and current item 693 gives "~file
    // 693". Activate and deactivate entries leave the id out, as in "+file".
    long Add(const char* what, Menu* m, bool withId) {
        entries.push_back(what + Name(m) + (withId ? " " + std::to_string(m->GetCurItemId()) : std::string()));
        return 0;
    }
    // The links point at this very object, so calls do not reach a copy of the log.
    void Attach(Menu& m) {
        m.ChangeActivateHdl(Link(this, &MenuLog::OnActivate));
        m.ChangeDeactivateHdl(Link(this, &MenuLog::OnDeactivate));
        m.ChangeHighlightHdl(Link(this, &MenuLog::OnHighlight));
        m.ChangeSelectHdl(Link(this, &MenuLog::OnSelect));
    }
};

// Finds the first action whose Qt text starts with the given text, or returns nullptr. The text
// has to include the "&" of the mnemonic: "&Open" finds "&Open...\tCtrl+O", while "Open" does not.
QAction* ActionOf(QWidget* host, const QString& textStart) {
    for (QAction* a : host->actions())
        if (a->text().startsWith(textStart)) return a;
    return nullptr;
}

class MenuTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    // The test body's local menus and windows are already destroyed when this runs. It takes the
    // application-wide settings back so that the next test starts without a bar or MDI menu and
    // with accelerators on.
    void TearDown() override {
        App().ChangeAppMenu(nullptr);
        App().ChangeMDIMenu(nullptr);
        App().EnableMenuAccel();
        App().Reset();
        Pump();
    }
};

TEST_F(MenuTest, MenuBarFromATableHasItsItemsStatesAndKeys) {
    MenuBar bar(ResId(9379, RSC_MENU));
    ASSERT_EQ(bar.GetItemCount(), 4);
    EXPECT_EQ(bar.GetItemId(0), 356);
    EXPECT_EQ(bar.GetItemId(3), 369);
    PopupMenu* file = bar.GetPopupMenu(356);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetParentMenu(), &bar);
    EXPECT_EQ(file->GetItemCount(), 8);
    EXPECT_EQ(file->GetItemType(3), MENUITEM_SEPARATOR);
    EXPECT_EQ(file->GetItemType(7), MENUITEM_SEPARATOR);
    // Position 8 is one past the last item and gives a type of its own instead of failing.
    EXPECT_EQ(file->GetItemType(8), MENUITEM_DONTKNOW);
    EXPECT_EQ(file->GetItemId(3), 0);
    EXPECT_EQ(file->GetItemPos(655), 5);
    EXPECT_EQ(bar.GetItemPos(655), MENU_ITEM_NOTFOUND) << "positions count the menu's own items";
    ASSERT_NE(file->GetPopupMenu(8960), nullptr);

    // Items are found by id through the popups, and the Qt menus show what the table says.
    struct Row {
        uint16_t id;
        const char* text;
        // The text expected on the Qt action: "~" has become "&", and the accelerator follows
        // after a tab.
        const char* shown;
        bool enabled;
        bool checked;
    };
    const Row rows[] = {
        {693, "~Open...", "&Open...\tCtrl+O", true, false},
        {671, "Save ~as...", "Save &as...\tCtrl+Shift+S", true, false},
        {655, "Lo~gout", "Lo&gout\tCtrl+X", false, false},
        {361, "E~xit", "E&xit\tAlt+F4", true, false},
        {8962, "Classes in ~view", "Classes in &view", true, false},
        {906, "~Toolbar", "&Toolbar", true, true},
        {908, "~Statusbar", "&Statusbar", true, false},
        {711, "~Index", "&Index\tCtrl+Alt+F1", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(bar.GetItemText(r.id), String(r.text));
        EXPECT_EQ(bar.IsItemEnabled(r.id), r.enabled);
        EXPECT_EQ(bar.IsItemChecked(r.id), r.checked);
        Menu* holder = bar.GetPopupMenu(356);
        // Looks for the popup that holds the item itself, because GetItemPos does not search
        // submenus. 8960 sits below File, yet the bar finds it by id. The Window popup 371 is left
        // out since no row uses one of its items.
        for (uint16_t popupId : {356, 368, 369, 8960})
            if (bar.GetPopupMenu(popupId)->GetItemPos(r.id) != MENU_ITEM_NOTFOUND) holder = bar.GetPopupMenu(popupId);
        QAction* a = ActionOf(GetQMenu(holder), ToQString(String(r.shown)));
        ASSERT_NE(a, nullptr);
        // ActionOf matches the start of a text, so the whole text is compared again to catch
        // anything extra at the end.
        EXPECT_EQ(a->text(), ToQString(String(r.shown)));
        EXPECT_EQ(a->isEnabled(), r.enabled);
        EXPECT_EQ(a->isChecked(), r.checked);
    }
    EXPECT_EQ(bar.GetHelpText(8866), String("Switch QuickInfo on and off. Shows a help text for every element."));
    EXPECT_EQ(bar.GetHelpId(8866), 4711u);
    EXPECT_EQ(bar.GetHelpId(693), 693u) << "the item id when the table gives none";
    EXPECT_EQ(bar.GetAccelKey(693), KeyCode(KEY_O, KEY_MOD1));
    EXPECT_EQ(GetQMenuBar(&bar)->actions().size(), 4);
    EXPECT_EQ(GetQMenuBar(&bar)->actions().at(0)->menu(), GetQMenu(file));

    // State changes go through the bar by item id and have to arrive both in the popup's item and
    // in its Qt action.
    bar.EnableItem(655);
    bar.CheckItem(906, false);
    EXPECT_TRUE(bar.IsItemEnabled(655));
    EXPECT_TRUE(ActionOf(GetQMenu(file), "Lo&gout")->isEnabled());
    EXPECT_FALSE(ActionOf(GetQMenu(bar.GetPopupMenu(368)), "&Toolbar")->isChecked());
}

TEST_F(MenuTest, ItemsInsertedRemovedAndPopupsAttached) {
    PopupMenu menu;
    menu.InsertItem(ResId(8909, RSC_MENUITEM));
    menu.InsertItem(ResId(8913, RSC_MENUITEM));
    // Inserting at position 0 puts 8910 ahead of 8909 and 8913. The separator then goes to
    // position 2, between 8909 and 8913, and an insert without a position appends, which gives the
    // order in ids.
    menu.InsertItem(ResId(8910, RSC_MENUITEM), 0);
    menu.InsertSeparator(2);
    menu.InsertItem(765, "Slo~t filter...");
    EXPECT_EQ(menu.GetItemCount(), 5);
    const uint16_t ids[] = {8910, 8909, 0, 8913, 765};
    for (uint16_t pos = 0; pos < 5; ++pos) EXPECT_EQ(menu.GetItemId(pos), ids[pos]) << pos;
    EXPECT_EQ(menu.GetHelpText(8910), String("Edit the selected slot"));
    EXPECT_EQ(GetQMenu(&menu)->actions().at(0)->text(), QString("Edit slot...\tF7"));

    // RemoveItem takes a position, not an id; position 1 holds 8909.
    menu.RemoveItem(1);
    EXPECT_EQ(menu.GetItemPos(8909), MENU_ITEM_NOTFOUND);
    EXPECT_EQ(GetQMenu(&menu)->actions().size(), 4);

    PopupMenu variables;
    variables.InsertItem(3961, "Class name");
    menu.InsertItem(4199, "Variable");
    // Attaching a popup sets its parent and makes its items reachable by id from the outer menu,
    // so item 3961 is found through menu.
    menu.ChangePopupMenu(4199, &variables);
    EXPECT_EQ(menu.GetPopupMenu(4199), &variables);
    EXPECT_EQ(variables.GetParentMenu(), &menu);
    EXPECT_EQ(menu.GetItemText(3961), String("Class name"));
    // Passing nullptr detaches the popup without destroying it. Afterwards it has no parent, and
    // its item text is no longer found from the outer menu.
    menu.ChangePopupMenu(4199, nullptr);
    menu.RemoveItem(menu.GetItemPos(4199));
    EXPECT_EQ(variables.GetParentMenu(), nullptr);
    EXPECT_EQ(menu.GetItemText(3961), String());

    App().exceptions.clear();
    // An unknown item resource adds nothing, so the count stays at the four items left above, and
    // an unknown menu resource reports the same exception. The list was cleared first because it
    // is compared as a whole.
    menu.InsertItem(ResId(1, RSC_MENUITEM));
    PopupMenu missing(ResId(2, RSC_MENU));
    EXPECT_EQ(App().exceptions, (std::vector<short>{EXC_RSCNOTLOADED, EXC_RSCNOTLOADED}));
    EXPECT_EQ(menu.GetItemCount(), 4);
}

TEST_F(MenuTest, HandlersGoUpToTheMenuBarUntilOneAnswers) {
    MenuBar bar(ResId(9379, RSC_MENU));
    PopupMenu* file = bar.GetPopupMenu(356);
    PopupMenu* stats = file->GetPopupMenu(8960);
    MenuLog log;
    log.names = {{&bar, "bar"}, {file, "file"}, {stats, "stats"}};
    log.Attach(bar);

    // Neither the statistics popup nor File has a handler, so the call climbs two levels to the
    // bar. The handler there still receives the menu that holds the item, hence "!stats" and not
    // "!bar".
    EXPECT_TRUE(bar.SelectItem(8961));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"!stats 8961"}));
    EXPECT_EQ(bar.GetCurItemId(), 8961) << "the chosen id on every menu above the item";
    EXPECT_EQ(file->GetCurItemId(), 8961);

    // A handler of the popup that answers 1 ends the walk; one that answers 0 does not.
    MenuLog own;
    own.names = log.names;
    file->ChangeSelectHdl(Link(&own, &MenuLog::OnSelect));
    log.entries.clear();
    own.selectResult = 1;
    EXPECT_TRUE(bar.SelectItem(693));
    EXPECT_EQ(own.entries, (std::vector<std::string>{"!file 693"}));
    EXPECT_TRUE(log.entries.empty());
    // With 0 from File's own handler, the bar's handler is called as well.
    own.selectResult = 0;
    EXPECT_TRUE(bar.SelectItem(361));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"!file 361"}));

    // Pushed handlers take over and pop back.
    MenuLog pushed;
    pushed.names = log.names;
    pushed.selectResult = 1;
    bar.PushSelectHdl(Link(&pushed, &MenuLog::OnSelect));
    // An empty link removes File's own handler, so the next selection reaches the handler pushed
    // onto the bar.
    file->ChangeSelectHdl(Link());
    EXPECT_TRUE(bar.SelectItem(8609));
    EXPECT_EQ(pushed.entries, (std::vector<std::string>{"!file 8609"}));
    // Popping returns the pushed link and brings back the one that was active before the push.
    EXPECT_EQ(bar.PopSelectHdl(), Link(&pushed, &MenuLog::OnSelect));
    EXPECT_EQ(bar.GetSelectHdl(), Link(&log, &MenuLog::OnSelect));
    bar.PushActivateHdl(Link(&pushed, &MenuLog::OnActivate));
    EXPECT_EQ(bar.GetActivateHdl(), Link(&pushed, &MenuLog::OnActivate));
    bar.PopActivateHdl();
    EXPECT_EQ(bar.GetActivateHdl(), Link(&log, &MenuLog::OnActivate));

    // Disabled items cannot be chosen; auto-check items toggle.
    log.entries.clear();
    // A disabled item and an unknown id both return false and call no select handler.
    EXPECT_FALSE(bar.SelectItem(655));
    EXPECT_FALSE(bar.SelectItem(12345));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(bar.SelectItem(906));
    EXPECT_FALSE(bar.IsItemChecked(906));
}

TEST_F(MenuTest, OpeningAndClosingTheBarsPopupsCallsTheHandlersInOrder) {
    MenuBar bar(ResId(9379, RSC_MENU));
    PopupMenu* file = bar.GetPopupMenu(356);
    PopupMenu* options = bar.GetPopupMenu(368);
    MenuLog log;
    log.names = {{&bar, "bar"}, {file, "file"}, {options, "options"}};
    log.Attach(bar);

    QMenu* qfile = GetQMenu(file);
    qfile->popup(QPoint(10, 10));
    // The signal is emitted by hand in place of mouse movement; it is what leads to the highlight
    // entry for item 693.
    Q_EMIT qfile->hovered(ActionOf(qfile, "&Open"));
    // The user moves on to the next popup of the bar: the bar stays active.
    qfile->hide();
    // The next popup opens before any events are pumped, so the bar does not count as left: no
    // "-bar" appears between "-file" and "+options".
    GetQMenu(options)->popup(QPoint(60, 10));
    Pump();
    QAction* toolbar = ActionOf(GetQMenu(options), "&Toolbar");
    Q_EMIT GetQMenu(options)->hovered(toolbar);
    toolbar->trigger();
    // No other popup follows this time, so once the events are handled the bar is deactivated too,
    // after its popup.
    GetQMenu(options)->hide();
    Pump();
    // Attached to the bar alone, the log sees the popups' calls because they have no handlers of
    // their own. "+bar" and "-bar" appear once each, around both popups.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"+bar", "+file", "~file 693", "-file", "+options",
                                                     "~options 906", "!options 906", "-options", "-bar"}));
}

TEST_F(MenuTest, PopupExecutedThroughAScriptedAnswerReturnsTheChosenId) {
    ScopedResponder responder;
    PopupMenu menu;
    for (uint16_t id : {8910, 8909, 8913}) menu.InsertItem(ResId(id, RSC_MENUITEM));
    MenuLog log;
    log.names = {{&menu, "popup"}};
    log.Attach(menu);

    ScriptedAnswer answer;
    answer.kind = DialogKind::PopupMenu;
    answer.code = 8913;
    ScriptedResponder::Push(answer);
    // The pushed answer stands in for the user: its code is the id to choose. The handlers run as
    // for a real choice, with activation first and deactivation after the selection.
    EXPECT_EQ(menu.Execute(Point(100, 100)), 8913);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"+popup", "~popup 8913", "!popup 8913", "-popup"}));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::PopupMenu);
    // The responder logs the item texts one per line, without the accelerators that the Qt actions
    // show after a tab.
    EXPECT_EQ(ScriptedResponder::Log()[0].text, String("Edit slot...\nNew slot...\nDelete selected slots"));

    // The activate handler decides what can be chosen: a disabled item is a fault of
    // the script and nothing is chosen.
    std::vector<std::string> failures;
    ScriptedResponder::SetFailureHandler([&](const std::string& m) { failures.push_back(m); });
    // This handler runs before the answer is applied, so the item is already disabled when the
    // script asks for it. Execute then returns 0 and one failure is reported.
    menu.ChangeActivateHdl(Link([&](void*) -> long {
        menu.EnableItem(8913, false);
        return 0;
    }));
    ScriptedResponder::Push(answer);
    EXPECT_EQ(menu.Execute(Point(100, 100)), 0);
    EXPECT_EQ(failures.size(), 1u);
    // The handler refers to the local vector failures, so it has to be removed before the test
    // returns.
    ScriptedResponder::SetFailureHandler(nullptr);
}

TEST_F(MenuTest, ExecuteRunsTheMenuUntilAnItemIsChosen) {
    PopupMenu menu;
    for (uint16_t id : {8910, 8909, 8913}) menu.InsertItem(ResId(id, RSC_MENUITEM));
    uint16_t selected = 0;
    menu.ChangeSelectHdl(Link([&](void* m) -> long {
        selected = static_cast<Menu*>(m)->GetCurItemId();
        return 1;
    }));
    QMenu* q = GetQMenu(&menu);
    bool shown = false;
    // Execute blocks until the menu closes, so the user's part is queued beforehand. The zero
    // timer fires inside Execute's event loop, when the menu is already visible.
    QTimer::singleShot(0, q, [&] {
        shown = q->isVisible();
        ActionOf(q, "New slot")->trigger();
        // Triggering an action from code does not close its menu, so the popup is hidden
        // explicitly to let Execute return.
        q->hide();
    });
    EXPECT_EQ(menu.Execute(Point(50, 50)), 8909);
    EXPECT_TRUE(shown);
    EXPECT_EQ(selected, 8909);
    EXPECT_FALSE(menu.IsInExecute());

    QTimer::singleShot(0, q, [q] { q->hide(); });
    EXPECT_EQ(menu.Execute(Point(50, 50)), 0) << "closed without a choice";
}

// An MDI child that installs its own menu bar whenever it is activated.
class BarWindow : public MDIWindow {
public:
    BarWindow(Window* parent, MenuBar* bar, const char* title) : MDIWindow(parent), bar_(bar) { SetText(title); }
    // Tells the application which bar it wants on every activation, even if that bar is already in
    // place. The switching test relies on this to show that repeated activations do not put the
    // bar in again.
    void Activate() override { App().ChangeAppMenu(bar_); }

private:
    // Not owned; the test keeps the bars and declares them before the windows, so they live
    // longer.
    MenuBar* bar_;
};

// Counts the menu bars put into the main window.
class BarSwitchCounter : public QObject {
public:
    int count = 0;
    // A bar put into the container arrives there as a ChildAdded event. Returning false lets the
    // event continue to the watched widget.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ChildAdded && qobject_cast<QMenuBar*>(static_cast<QChildEvent*>(e)->child())) ++count;
        return false;
    }
};

TEST_F(MenuTest, TheApplicationsMenuBarSwitchesOncePerRealActivationChange) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(640, 480));
    main.Show();
    main.ToTop();
    // Measured while there is no bar, to compare with the height left over once one is shown.
    const Size withoutBar = main.GetOutputSizePixel();

    MenuBar start(ResId(9379, RSC_MENU)), diagram(ResId(9378, RSC_MENU));
    App().ChangeAppMenu(&start);
    auto* frame = qobject_cast<QMainWindow*>(GetFrameWidget(&main));
    ASSERT_NE(frame->menuWidget(), nullptr);
    // The Qt bar sits inside a container set as the frame's menu widget, not directly in the
    // frame. That container stays when bars are exchanged, so the counter below watches it.
    EXPECT_EQ(GetQMenuBar(&start)->parentWidget(), frame->menuWidget());
    EXPECT_TRUE(GetQMenuBar(&start)->isVisible());
    Pump();
    EXPECT_LT(main.GetOutputSizePixel().Height(), withoutBar.Height()) << "the bar is not part of the output area";

    BarSwitchCounter counter;
    frame->menuWidget()->installEventFilter(&counter);
    BarWindow a(&main, &start, "A"), b(&main, &diagram, "B");
    a.Show();
    b.Show();
    a.ToTop();
    // Showing the two windows may already switch bars, so counting starts from here, with window A
    // active and the start bar in place.
    const int base = counter.count;
    b.ToTop();
    b.ToTop();   // already active
    ModelessDialog tool(&main);
    tool.Show();
    tool.ToTop();   // focus in another top-level window is no MDI activation change
    b.ToTop();
    Pump();
    // Of the calls since base, just the first b.ToTop() changes the active MDI window, so one bar
    // was put in.
    EXPECT_EQ(counter.count - base, 1);
    EXPECT_EQ(App().GetAppMenu(), &diagram);
    EXPECT_EQ(GetQMenuBar(&diagram)->parentWidget(), frame->menuWidget());
    // The replaced bar is taken out of the window but not deleted; it is shown again when A
    // returns to the top.
    EXPECT_EQ(GetQMenuBar(&start)->parentWidget(), nullptr);
    a.ToTop();
    EXPECT_EQ(counter.count - base, 2);
    EXPECT_EQ(App().GetAppMenu(), &start);
    frame->menuWidget()->removeEventFilter(&counter);
}

// A Qt parent deletes its children, so the bar has to leave the first window before that window is
// destroyed. Its widget and its one action must still exist afterwards.
TEST_F(MenuTest, TheMenuBarOutlivesTheWindowItWasShownIn) {
    MenuBar bar(ResId(9378, RSC_MENU));
    {
        WorkWindow first(nullptr);
        App().SetAppWindow(&first);
        App().ChangeAppMenu(&bar);
        first.Show();
        EXPECT_TRUE(GetQMenuBar(&bar)->isVisible());
    }
    Pump();
    ASSERT_NE(GetQMenuBar(&bar), nullptr);
    EXPECT_EQ(GetQMenuBar(&bar)->actions().size(), 1);
    WorkWindow second(nullptr);
    // ChangeAppMenu is not called again: the application remembers its bar and places it in the
    // new application window.
    App().SetAppWindow(&second);
    second.Show();
    EXPECT_EQ(App().GetAppMenu(), &bar);
    EXPECT_EQ(GetQMenuBar(&bar)->parentWidget(), qobject_cast<QMainWindow*>(GetFrameWidget(&second))->menuWidget());
    EXPECT_TRUE(GetQMenuBar(&bar)->isVisible());
}

TEST_F(MenuTest, WindowPopupListsTheOpenMdiWindows) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(640, 480));
    main.Show();
    MenuBar bar(ResId(9379, RSC_MENU));
    App().ChangeAppMenu(&bar);
    PopupMenu* windowMenu = bar.GetPopupMenu(371);
    // Returns the menu used before, which is none here.
    EXPECT_EQ(App().ChangeMDIMenu(windowMenu), nullptr);
    EXPECT_EQ(App().GetMDIMenu(), windowMenu);

    MDIWindow alpha(&main), beta(&main), gamma(&main);
    alpha.SetText("Alpha & Co");
    beta.SetText("Beta");
    gamma.SetText("Gamma");
    for (MDIWindow* w : {&alpha, &beta, &gamma}) w->Show();
    beta.ToTop();

    QMenu* q = GetQMenu(windowMenu);
    // Opens the popup before reading its actions, so the list reflects the windows at that moment.
    // A separator is written as "|" and a checked entry, the active window, gets " *" at the end.
    auto listed = [&] {
        q->popup(QPoint(0, 0));
        std::vector<std::string> texts;
        for (QAction* a : q->actions())
            texts.push_back(a->isSeparator() ? "|" : FromQString(a->text()).ToUtf8() + (a->isChecked() ? " *" : ""));
        q->hide();
        Pump();
        return texts;
    };
    // The windows are numbered and the number is the mnemonic. The "&" in the title "Alpha & Co"
    // is doubled so that Qt shows it as a character: "&1 Alpha && Co".
    EXPECT_EQ(listed(), (std::vector<std::string>{"&Cascade\tShift+F5", "&Tile\tShift+F4", "|", "&1 Alpha && Co",
                                                  "&2 Beta *", "&3 Gamma"}));
    EXPECT_EQ(windowMenu->GetItemCount(), 2) << "the list is not among the program's items";

    // Choosing a listed window activates it.
    q->popup(QPoint(0, 0));
    ActionOf(q, "&3 Gamma")->trigger();
    q->hide();
    Pump();
    EXPECT_EQ(App().GetActiveWindow(), &gamma);

    // A hidden window drops out of the list even though it still exists.
    gamma.Hide();
    beta.ToTop();
    EXPECT_EQ(listed(), (std::vector<std::string>{"&Cascade\tShift+F5", "&Tile\tShift+F4", "|", "&1 Alpha && Co",
                                                  "&2 Beta *"}));
    // Appended after the two program items, it lands at index 2, where the separator of the window
    // list stood before.
    windowMenu->InsertItem(374, "Arrange ~horizontal");
    EXPECT_EQ(listed().at(2), "Arrange &horizontal") << "program items stay before the list";

    App().ChangeMDIMenu(nullptr);
    // Cascade, Tile and Arrange remain; the window entries and their separator are gone.
    EXPECT_EQ(listed().size(), 3u);
}

// A window that records the keys no one else took.
class MdiKeyWindow : public MDIWindow {
public:
    using MDIWindow::MDIWindow;
    std::vector<uint16_t> keys;
    // Stores the key together with its modifiers, so Ctrl+O is recorded as KEY_O | KEY_MOD1.
    void KeyInput(const KeyEvent& e) override { keys.push_back(e.GetKeyCode().GetFullCode()); }
};

TEST_F(MenuTest, MenuKeysOfTheApplicationsMenuBarChooseTheirItems) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(640, 480));
    main.Show();
    main.ToTop();
    MenuBar bar(ResId(9379, RSC_MENU));
    MenuLog log;
    log.names = {{&bar, "bar"}, {bar.GetPopupMenu(356), "file"}};
    log.Attach(bar);
    App().ChangeAppMenu(&bar);
    MdiKeyWindow child(&main);
    child.Show();
    // Keys go to the focused window, so the child must have the focus for the test to see which
    // ones the menu leaves over.
    child.GrabFocus();
    ASSERT_TRUE(child.HasFocus());

    SendKey(Qt::Key_O, Qt::ControlModifier);
    // The key activates and deactivates the popup first, which lets handlers update the item
    // states, and then selects the item. The child gets nothing because the menu used the key.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"+file", "-file", "!file 693"}));
    EXPECT_TRUE(child.keys.empty());

    // The popup's activate handler decides the state before the key counts.
    log.entries.clear();
    // Replaces the log's activate handler on the bar. It is called with the File popup, which has
    // no handler of its own, and disables item 693 before the key is matched.
    bar.ChangeActivateHdl(Link([&](void* m) -> long {
        static_cast<Menu*>(m)->EnableItem(693, false);
        return 0;
    }));
    SendKey(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(child.keys, (std::vector<uint16_t>{uint16_t(KEY_O | KEY_MOD1)}));
    // No "+file" is logged because the activate handler was replaced, and no "!file" because the
    // item is disabled. The key goes on to the child instead.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"-file"}));

    log.entries.clear();
    child.keys.clear();
    // With accelerators off, the popup's handlers are not called at all and Alt+F4 reaches the
    // child as an ordinary key. Turned on again, the same key chooses item 361.
    App().DisableMenuAccel();
    SendKey(Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(child.keys, (std::vector<uint16_t>{uint16_t(KEY_F4 | KEY_MOD2)}));
    App().EnableMenuAccel();
    SendKey(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"-file", "!file 361"}));
}

TEST_F(MenuTest, AcceleratorTexts) {
    // KEY_MOD1 is written as Ctrl and KEY_MOD2 as Alt, with Ctrl ahead of Alt or Shift. The
    // keypad's plus and minus get "Num" in front, and a key code without a key gives an empty
    // text.
    const std::pair<KeyCode, const char*> cases[] = {
        {KeyCode(KEY_O, KEY_MOD1), "Ctrl+O"},
        {KeyCode(KEY_S, KEY_MOD1 | KEY_SHIFT), "Ctrl+Shift+S"},
        {KeyCode(KEY_F1, KEY_MOD1 | KEY_MOD2), "Ctrl+Alt+F1"},
        {KeyCode(KEY_F12, KEY_SHIFT), "Shift+F12"},
        {KeyCode(KEY_0, KEY_MOD1), "Ctrl+0"},
        {KeyCode(KEY_DELETE, KEY_MOD1), "Ctrl+Delete"},
        {KeyCode(KEY_INSERT, KEY_SHIFT), "Shift+Insert"},
        {KeyCode(KEY_ADD, KEY_MOD1), "Ctrl+Num +"},
        {KeyCode(KEY_SUBTRACT, KEY_MOD1), "Ctrl+Num -"},
        {KeyCode(KEY_F6), "F6"},
        {KeyCode(), ""},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(GetAccelText(key), String(text)) << text;
}

}  // namespace
