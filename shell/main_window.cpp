/*
 * Implements the frame window of the program and the status bar with its running clock. Menu, tool
 * box and accelerator handlers pass the selected id to ExecuteCommand and then ask for the button
 * states to be refreshed by a timer, once the event is over. That refresh opens the popups in name
 * only: it calls their activate handlers, which lead to MenuActivate, and copies the resulting
 * item states to the buttons. The tool box is itself generated from the installed menu bar, so
 * RebuildToolBox has to run after a new bar is in place. Resize lays out the status bar, the tool
 * box and the tab bar together.
 */
#include "shell/main_window.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "commands/object_base_commands.h"
#include "foundation/stringi.h"
#include "gui/gui_services.h"
#include "model/object_base.h"
#include "model/object_base_root.h"
#include "model/view.h"
#include "platform/gui/accel.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/gui/window_icon.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/config.h"
#include "platform/tools/exchange.h"
#include "platform/tools/resmgr.h"
#include "services/shell_services.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "shell/menu_tables.h"
#include "shell/zub_app.h"

namespace {

// Used by Resize both as the height of the tab bar and to find its top edge, so the two stay in
// step.
constexpr long kTabBarHeight = FolderTabStrip::Thickness;
MainWindow* gMainWindow = nullptr;

String ReadyText() { return LoadResString(2082); }

}  // namespace

MainWindow* GetMainWindowOf() { return gMainWindow; }

// ---- MainStatusBar ------------------------------------------------------------------

MainStatusBar::MainStatusBar(Window* parent)
    : StatusBar(parent, 5), intl_(International::GetDefault()) {
    // The setting has to be read before the widths are measured and the timer is set, because both
    // depend on showSeconds_. A missing key counts as "1", which shows the seconds.
    if (ZubApp* app = GetShellApp()) {
        Config& config = app->GetUserSettings();
        config.SetGroup("Speed Bar");
        showSeconds_ = config.ReadKey("ShowSeconds", "1").ToLong() != 0;
    }
    // Eight wide letters, to match the eight characters SetFileName keeps at most.
    const long nameWidth = GetTextSize("wwwwwwww").Width() + 2;
    const long dateWidth = GetTextSize(intl_.GetDate(Date(11, 11, 1111))).Width() + 2;
    const long timeWidth = GetTextSize(intl_.GetTime(Time(11, 11, 11), showSeconds_)).Width() + 2;
    InsertItem(1, nameWidth, SIB_LEFT, 5);
    InsertItem(2, dateWidth, SIB_LEFT, 5);
    InsertItem(3, timeWidth, SIB_LEFT, 5);
    // The period stays below half of the smallest unit shown: 450 ms when seconds are visible, 29
    // s when only minutes are. A change of the displayed time therefore appears with little delay
    // and without needless updates.
    clock_.SetTimeout(showSeconds_ ? 450 : 29000);
    // Called once by hand so that the fields are filled before the first timeout, which may be 29
    // seconds away.
    UpdateClock();
    clock_.ChangeTimeoutHdl(Link(this, &MainStatusBar::UpdateClock));
    clock_.Start();
    Show();
}

MainStatusBar::~MainStatusBar() { clock_.Stop(); }

long MainStatusBar::UpdateClock(Timer*) {
    SetItemText(2, intl_.GetDate(Date::Today()));
    SetItemText(3, intl_.GetTime(Time::Now(), showSeconds_, false));
    return 0;
}

// Reduces a path to the short name shown in field 1. The later of the last '/' and the last '\'
// ends the directory part; with neither, -1 + 1 gives 0 and the whole string is kept. The name is
// then cut at its first dot and to eight characters: "C:\work\inventory.zub" has its last
// separator at 7, so copying from 8 gives "inventory.zub", then "inventory", then "inventor". An
// empty path clears the field.
void MainStatusBar::SetFileName(const String& path) {
    String name = path;
    const uint16_t slash = std::max<int>(name.Std().rfind('/') == std::string::npos ? -1 : int(name.Std().rfind('/')),
                                         name.Std().rfind('\\') == std::string::npos ? -1 : int(name.Std().rfind('\\'))) +
                           1;
    name = name.Copy(slash);
    const uint16_t dot = name.Search('.');
    if (dot != String::NotFound) name = name.Copy(0, dot);
    SetItemText(1, name.Copy(0, 8));
}

// ---- MainWindow ------------------------------------------------------------------------

MainWindow::MainWindow(Window* parent, WinBits style) : MainWorkWindow(parent, style) {
    gMainWindow = this;
    EnableDrop(true);
    ZubApp* app = GetShellApp();
    toolBox_ = std::make_unique<ToolBox>(this, 1);
    toolBox_->ChangeAlign(TOOLBOX_ALIGN_TOP);
    toolBox_->Show(!app || app->IsToolBarShown());
    toolBox_->SetSizePixel(Size(toolBox_->GetSizePixel().Width(), toolBox_->GetSizePixel().Height() + 1));
    statusBar_ = std::make_unique<MainStatusBar>(this);
    statusBar_->Show(!app || app->IsStatusBarShown());
    statusBar_->SetText(ReadyText());
    if (app && app->GetResMgr1()) {
        // The icon has to come from the application's own resource manager. The current manager is
        // global state, so it is put back at once for the resource loads that follow elsewhere.
        ResMgr* previous = Resource::GetResManager();
        Resource::SetResManager(app->GetResMgr1());
        ChangeIcon(*this, Icon(ResId(874, RSC_ICON)));
        Resource::SetResManager(previous);
    }
    toolBox_->ChangeActivateHdl(Link(this, &MainWindow::ToolBoxActivate));
    toolBox_->ChangeDeactivateHdl(Link(this, &MainWindow::ToolBoxDeactivate));
    toolBox_->ChangeHighlightHdl(Link(this, &MainWindow::ToolBoxHighlight));
    toolBox_->ChangeSelectHdl(Link(this, &MainWindow::ToolBoxSelect));
    ChangeHelpId(1);
    SetStatusTextHandler([this](const String& text) { SetStatusText(text); });
    // With a timeout of zero the handler runs from the event loop as soon as the current event is
    // finished, which is what RequestToolBoxStates relies on.
    toolBoxStates_.SetTimeout(0);
    toolBoxStates_.ChangeTimeoutHdl(Link([this](void*) -> long {
        UpdateToolBoxStates();
        return 0;
    }));
}

MainWindow::~MainWindow() {
    // The timer and the status text handler both hold this window's address, so they are
    // disconnected before the members they use are destroyed.
    toolBoxStates_.Stop();
    SetStatusTextHandler(nullptr);
    Hide();
    statusBar_.reset();
    toolBox_.reset();
    if (gMainWindow == this) gMainWindow = nullptr;
}

// Returns whether some stage took the command. The first stage that reports it handled ends the
// search, so an MDI window can give an id its own meaning ahead of the object base and the
// application. The service hooks are optional, and an unset one is skipped.
bool MainWindow::ExecuteCommand(uint16_t id) {
    ZubApp* app = GetShellApp();
    ObjectBase* base = app ? app->GetCurrentObjectBase() : nullptr;
    // Ten ids stand for the first ten window tabs: 9171 selects position 0, 9173 position 2 and
    // 9180 position 9. They count as handled whatever the tab bar does with the position.
    if (id >= 9171 && id <= 9180) {
        GetTabBar().SelectTabPos(uint16_t(id - 9171));
        return true;
    }
    ShellServices& services = GetShellServices();
    if (app) {
        if (MDIWindow* child = app->MDIApplication::GetActiveWindow()) {
            if (services.mdiCommand) {
                const long handled = services.mdiCommand(child, id);
                if (handled) return handled != 0;
            }
        }
    }
    if (base && services.objectBaseCommand && services.objectBaseCommand(base, id)) return true;
    return app && app->ExecuteCommand(id);
}

long MainWindow::MenuSelect(Menu* menu) {
    // The id is read before the command runs and the menu is not used afterwards, because a
    // command may change the menu mode, and SetMenuMode deletes the old bar with its popups.
    ExecuteCommand(menu->GetCurItemId());
    RequestToolBoxStates();
    return 1;
}

long MainWindow::ToolBoxSelect(ToolBox* box) {
    ExecuteCommand(box->GetCurItemId());
    RequestToolBoxStates();
    return 1;
}

long MainWindow::AcceleratorSelect(Accelerator* accel) {
    // Unlike the menu and tool box handlers, this one reports whether the command was handled.
    const bool handled = ExecuteCommand(accel->GetCurItemId());
    RequestToolBoxStates();
    return handled ? 1 : 0;
}

// Several requests made before the timer fires are merged into one refresh, since a timer that is
// already running is left alone.
void MainWindow::RequestToolBoxStates() {
    if (!toolBoxStates_.IsActive()) toolBoxStates_.Start();
}

void MainWindow::UpdateToolBoxStates() {
    // Stopping first makes the timer act once per request, and also drops a pending request when
    // the refresh is called directly, as ToolBoxActivate does.
    toolBoxStates_.Stop();
    Menu* bar = GetpApp() ? GetpApp()->GetAppMenu() : nullptr;
    if (!toolBox_ || askingStates_) return;
    // Each popup is told it opens, as the toolkit tells it (its own handler,
    // then its parents' until one reports handled), and its items are read.
    std::map<uint16_t, bool> enabled;
    // Walks the bar depth first. The handler receives the popup even when it belongs to the bar,
    // because MenuActivate has to find out which popup is meant; MenuActivate returns 0, so the
    // climb goes on to the top. Only entries without a popup are recorded, and emplace keeps the
    // first state found if an id occurs more than once.
    std::function<void(Menu*)> ask = [&](Menu* menu) {
        for (uint16_t pos = 0; pos < menu->GetItemCount(); ++pos) {
            const uint16_t id = menu->GetItemId(pos);
            if (id == 0) continue;
            if (Menu* popup = menu->GetPopupMenu(id)) {
                for (Menu* m = popup; m; m = m->GetParentMenu()) {
                    const Link& handler = m->GetActivateHdl();
                    if (handler.IsSet() && handler.Call(popup)) break;
                }
                ask(popup);
            } else {
                enabled.emplace(id, menu->IsItemEnabled(id));
            }
        }
    };
    if (bar) {
        // Set only around the walk: it stops a nested refresh and tells MenuActivate to leave the
        // history and view entries alone while the menus are being iterated.
        askingStates_ = true;
        ask(bar);
        askingStates_ = false;
    }
    for (uint16_t pos = 0; pos < toolBox_->GetItemCount(); ++pos) {
        const uint16_t id = toolBox_->GetItemId(pos);
        if (id == 0) continue;
        // Both conditions must hold: the command has a handler, and its menu item is enabled. A
        // button without a recorded menu item depends on the first condition alone.
        bool on = ZubApp::IsCommandAvailable(id);
        if (const auto it = enabled.find(id); it != enabled.end()) on = on && it->second;
        if (toolBox_->IsItemEnabled(id) != on) toolBox_->EnableItem(id, on);
    }
}

void MainWindow::SetStatusText(const String& text) {
    // An empty text brings back the ready message, so the deactivate handlers clear a help text by
    // passing an empty string.
    if (statusBar_) statusBar_->SetText(text.IsEmpty() ? ReadyText() : text);
}

long MainWindow::MenuHighlight(Menu* menu) {
    SetStatusText(menu->GetHelpText(menu->GetCurItemId()));
    return 0;
}

long MainWindow::MenuDeactivate(Menu* menu) {
    ZubApp* app = GetShellApp();
    // The handler also hears of closing popups. Only the closing of the whole installed bar ends
    // the menu display and brings the date and clock fields back.
    if (!app || static_cast<Menu*>(app->GetInstalledMenuBar()) != menu) return 0;
    SetStatusText(String());
    statusBar_->ShowItems();
    return 1;
}

long MainWindow::PopupActivate(Menu*) {
    statusBar_->HideItems();
    return 0;
}

long MainWindow::ToolBoxActivate(ToolBox*) {
    // The pointer came onto the tool box: the buttons show what they do now.
    UpdateToolBoxStates();
    statusBar_->HideItems();
    return 0;
}

long MainWindow::ToolBoxHighlight(ToolBox* box) {
    SetStatusText(box->GetHelpText(box->GetCurItemId()));
    return 0;
}

long MainWindow::ToolBoxDeactivate(ToolBox*) {
    SetStatusText(String());
    statusBar_->ShowItems();
    return 0;
}

long MainWindow::MenuActivate(Menu* menu) {
    ZubApp* app = GetShellApp();
    if (!app || !menu) return 0;
    ObjectBase* base = app->GetCurrentObjectBase();
    Menu* bar = GetpApp() ? GetpApp()->GetAppMenu() : nullptr;
    if (menu == bar) {
        statusBar_->HideItems();
        return 0;
    }
    Menu* parent = menu->GetParentMenu();
    uint16_t popupId = 0;
    // The popup is identified by the id of the parent entry that holds it, so the parent is
    // searched for this pointer. Without a parent the id stays 0 and the switch changes nothing.
    if (parent) {
        for (uint16_t i = 0; i < parent->GetItemCount(); ++i)
            if (parent->GetPopupMenu(parent->GetItemId(i)) == menu) popupId = parent->GetItemId(i);
    }
    switch (popupId) {
    case POPUP_FILE:
    case POPUP_EDITOR_FILE:
        if (!askingStates_) app->UpdateHistoryMenu();
        menu->EnableItem(655, app->GetUserList().Count() > 0 && ZubApp::IsCommandAvailable(655));
        break;
    case POPUP_USER:
        menu->EnableItem(691, app->GetGroupList().Count() > 0 && ZubApp::IsCommandAvailable(691));
        break;
    case POPUP_HELP:
        menu->CheckItem(8866, GetpApp()->IsBalloonHelpEnabled());
        break;
    case POPUP_OPTIONS:
        UpdateOptions(menu, base);
        break;
    case POPUP_MAKE:
        UpdateMake(menu, base);
        break;
    case POPUP_WINDOW:
        if (base && !askingStates_) UpdateViewSubmenus(menu, base);
        break;
    default:
        break;
    }
    return 0;
}

void MainWindow::UpdateOptions(Menu* menu, ObjectBase* base) {
    ZubApp* app = GetShellApp();
    menu->CheckItem(908, app->IsStatusBarShown());
    menu->CheckItem(906, app->IsToolBarShown());
    menu->CheckItem(8997, GetWriteDesktop());
    // The ticks above describe the program and apply without an object base; everything below
    // reads the base.
    if (!base) return;
    menu->CheckItem(752, base->AreBackupFilesOn());
    menu->CheckItem(8967, base->IsAutoSaveOn());
    menu->CheckItem(753, base->AreWarningsEnabled());
    menu->CheckItem(763, base->HasBorlandProjectFile());
    menu->CheckItem(784, base->HasOwlSupport());
    menu->CheckItem(8612, base->HasMfcSupport());
    menu->CheckItem(8610, base->HasPoetSupport());
    menu->CheckItem(8611, base->HasObjectStoreSupport());
    menu->CheckItem(9004, base->HasSqlSupport());
    // The two database entries are taken out with their separators and appended again below if
    // still wanted, so opening the popup repeatedly does not pile them up. The entry goes first;
    // the separator before it keeps its position, pos - 1, and can then be removed by that index.
    for (uint16_t id : {uint16_t(779), uint16_t(9005)}) {
        const uint16_t pos = menu->GetItemPos(id);
        if (pos == MENU_ITEM_NOTFOUND) continue;
        menu->RemoveItem(pos);
        if (pos > 0 && menu->GetItemType(uint16_t(pos - 1)) == MENUITEM_SEPARATOR) menu->RemoveItem(uint16_t(pos - 1));
    }
    if (base->HasSqlSupport()) {
        menu->InsertSeparator();
        menu->InsertItem(ResId(9005, RSC_MENUITEM));
        menu->EnableItem(9005, ZubApp::IsCommandAvailable(9005));
    }
    if (base->HasObjectStoreSupport()) {
        menu->InsertSeparator();
        menu->InsertItem(779, LoadResString(1301));
        menu->EnableItem(779, ZubApp::IsCommandAvailable(779));
    }
}

// Without an object base every listed command is disabled. With a Borland project file only 697
// can stay enabled, and in both remaining cases the command also needs a handler.
void MainWindow::UpdateMake(Menu* menu, ObjectBase* base) {
    static const uint16_t ids[] = {695, 751, 706, 742, 696, 8814, 697, 705};
    for (uint16_t id : ids) {
        bool on = base != nullptr;
        if (base && base->HasBorlandProjectFile()) on = id == 697;
        menu->EnableItem(id, on && ZubApp::IsCommandAvailable(id));
    }
}

void MainWindow::UpdateViewSubmenus(Menu* menu, ObjectBase* base) {
    // The order the view commands count in.
    const std::vector<View*> views = FillSortedViewList(*base);
    // Each submenu keeps its first entry, the one without a view, and gets one entry for each
    // view, up to 20. The id is the base id plus the 1-based place in the sorted list: the third
    // view is 9073 or 9043. The limit keeps 9041 to 9060 clear of the range starting at 9070.
    // Availability is asked for the base id, which stands for the whole range.
    for (uint16_t sub : {uint16_t(9070), uint16_t(9040)}) {
        Menu* popup = menu->GetPopupMenu(sub);
        if (!popup) continue;
        while (popup->GetItemCount() > 1) popup->RemoveItem(uint16_t(popup->GetItemCount() - 1));
        for (size_t k = 1; k <= views.size() && k <= 20; ++k) {
            popup->InsertItem(uint16_t(sub + k), views[k - 1]->GetName().AsString());
            popup->EnableItem(uint16_t(sub + k), ZubApp::IsCommandAvailable(sub));
        }
    }
}

void MainWindow::Activate() {
    ZubApp* app = GetShellApp();
    // When no window is left visible, the bar of the last window kind gives way to the start bar.
    // SetStartMenu returns early if that bar is already installed.
    if (app && app->GetVisibleWindowCount() < 1) app->SetStartMenu();
}

bool MainWindow::Close() {
    ExecuteCommand(361);
    // Closed only when the program ends: after a question answered Cancel the
    // main window stays on the screen.
    ZubApp* app = GetShellApp();
    return !app || app->IsQuitRequested();
}

void MainWindow::SelectWindowTab(Window* window) {
    MainWorkWindow::SelectWindowTab(window);
    RequestToolBoxStates();
    // A window without an object base, or an unset hook, leaves this null and empties the file
    // name field.
    ObjectBase* base = nullptr;
    if (GetShellServices().mdiObjectBase) base = GetShellServices().mdiObjectBase(window);
    statusBar_->SetFileName(base ? base->GetFileName().AsString() : String());
}

bool MainWindow::QueryDrop(DropEvent&) {
    // Only the first item is examined here; Drop filters the rest one by one.
    return DragServer::GetItemCount() > 0 && DragServer::HasFormat(0, FORMAT_FILE);
}

bool MainWindow::Drop(const DropEvent&) {
    if (DragServer::GetItemCount() == 0 || !DragServer::HasFormat(0, FORMAT_FILE)) return false;
    // The paths are all fetched before the first one is opened, so the drag data is not needed
    // while object bases load.
    std::vector<String> paths;
    for (uint32_t i = 0; i < DragServer::GetItemCount(); ++i)
        if (DragServer::HasFormat(i, FORMAT_FILE)) paths.push_back(DragServer::PasteFile(i));
    ZubApp* app = GetShellApp();
    for (const String& path : paths) {
        const std::string& p = path.Std();
        const size_t slash = p.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos) continue;
        const String ext = String(name.substr(dot + 1)).Lower();
        // Accepts "zub" in either case and extensions made of digits alone: "model.ZUB" and
        // "model.001" are opened, "model.txt" and "model.z01" are passed over. A name ending in a
        // dot has an empty extension and starts out as false.
        bool digits = !ext.IsEmpty();
        for (char c : ext.Std())
            if (c < '0' || c > '9') digits = false;
        if ((ext == "zub" || digits) && app) app->OpenObjectBase(path);
    }
    return true;
}

void MainWindow::Resize() {
    Invalidate();
    const Size out = GetOutputSizePixel();
    const long sh = statusBar_->GetSizePixel().Height();
    statusBar_->SetPosSizePixel(Point(0, out.Height() - sh), Size(out.Width(), sh));
    ArrangeToolBox();
    // The tab bar sits directly above the status bar, or on the bottom edge when the status bar is
    // hidden.
    const long tabTop = statusBar_->IsVisible() ? out.Height() - kTabBarHeight - sh : out.Height() - kTabBarHeight;
    GetTabBar().SetPosSizePixel(Point(0, tabTop), Size(out.Width(), kTabBarHeight));
}

// Refills the tool box from the current application menu, giving a button to each entry that has a
// bitmap. The groups of the top-level entries are divided by separators; one is added only after a
// non-separator, so popups without buttons leave no double gap. Updates are switched off meanwhile
// and must be switched on again before the final repaint.
void MainWindow::RebuildToolBox() {
    ZubApp* app = GetShellApp();
    if (!app || !app->IsToolBarShown()) return;
    Menu* bar = GetpApp()->GetAppMenu();
    toolBox_->ChangeUpdateMode(false);
    toolBox_->Clear();
    if (bar) {
        for (uint16_t i = 0; i < bar->GetItemCount(); ++i) {
            const uint16_t id = bar->GetItemId(i);
            if (id != 0) {
                if (app->GetToolBoxBitmap(id)) InsertToolButton(id, bar->GetHelpText(id));
                if (Menu* popup = bar->GetPopupMenu(id)) AddMenuToToolBox(popup);
            }
            const uint16_t n = toolBox_->GetItemCount();
            if (n > 0 && toolBox_->GetItemType(uint16_t(n - 1)) != TOOLBOXITEM_SEPARATOR) toolBox_->InsertSeparator();
        }
    }
    // The last group has also received a separator, which would leave empty space at the end of
    // the bar.
    while (toolBox_->GetItemCount() > 0) {
        const ToolBoxItemType type = toolBox_->GetItemType(uint16_t(toolBox_->GetItemCount() - 1));
        if (type != TOOLBOXITEM_SEPARATOR && type != TOOLBOXITEM_SPACE && type != TOOLBOXITEM_BREAK) break;
        toolBox_->RemoveItem(uint16_t(toolBox_->GetItemCount() - 1));
    }
    const long width = toolBox_->GetSizePixel().Width();
    // Wraps within the lines the tool box already has. If more are needed, the loop stops and
    // ArrangeToolBox works out the line count afresh.
    const uint16_t allowed = toolBox_->GetLineCount();
    uint16_t lines = 1;
    bool gaveUp = false;
    for (uint16_t pos = 0; pos < toolBox_->GetItemCount(); ++pos) {
        if (toolBox_->GetItemRect(pos).Right() >= width) {
            if (lines >= allowed) {
                gaveUp = true;
                break;
            }
            toolBox_->InsertBreak(pos);
            ++lines;
            // The break took this position and moved the button to the next one. Stepping over
            // both means a button wider than the bar cannot cause breaks without end.
            ++pos;
        }
    }
    toolBox_->ChangeUpdateMode(true);
    RequestToolBoxStates();
    toolBox_->Invalidate();
    toolBox_->Show();
    if (gaveUp) ArrangeToolBox();
}

void MainWindow::InsertToolButton(uint16_t id, const String& helpText) {
    ZubApp* app = GetShellApp();
    ResMgr* previous = Resource::GetResManager();
    Resource::SetResManager(app->GetResMgr1());
    toolBox_->InsertItem(id, ResId(GetToolBoxPictureId(id), RSC_BITMAP));
    Resource::SetResManager(previous);
    toolBox_->ChangeHelpText(id, helpText);
    // As in the menus: a command no stage handles stays disabled.
    toolBox_->EnableItem(id, ZubApp::IsCommandAvailable(id));
}

void MainWindow::AddMenuToToolBox(Menu* popup) {
    ZubApp* app = GetShellApp();
    for (uint16_t i = 0; i < popup->GetItemCount(); ++i) {
        const uint16_t id = popup->GetItemId(i);
        if (id == 0) continue;
        if (app->GetToolBoxBitmap(id)) InsertToolButton(id, popup->GetHelpText(id));
        // Submenus are followed in place, so the buttons keep the order of the menu entries.
        if (Menu* sub = popup->GetPopupMenu(id)) AddMenuToToolBox(sub);
    }
}

// Lays the buttons out in as many lines as the window width needs and stretches the tool box
// across the window. It applies only while the tool box is shown and aligned to the top.
void MainWindow::ArrangeToolBox() {
    ZubApp* app = GetShellApp();
    if (!app || !app->IsToolBarShown() || toolBox_->GetAlign() != TOOLBOX_ALIGN_TOP) return;
    const Size out = GetOutputSizePixel();
    toolBox_->ChangeUpdateMode(false);
    // Runs backwards so that removing a break does not shift the positions still to be checked.
    for (uint16_t pos = toolBox_->GetItemCount(); pos > 0; --pos)
        if (toolBox_->GetItemType(uint16_t(pos - 1)) == TOOLBOXITEM_BREAK) toolBox_->RemoveItem(uint16_t(pos - 1));
    if (toolBox_->GetLineCount() != 1) toolBox_->ChangeLineCount(1);
    Size size = toolBox_->CalcWindowSizePixel();
    if (toolBox_->GetPosPixel() != Point(0, 0)) toolBox_->SetPosPixel(Point(0, 0));
    if (toolBox_->GetSizePixel() != size) toolBox_->SetSizePixel(size);
    for (uint16_t pos = 0; pos < toolBox_->GetItemCount(); ++pos) {
        // With buttons 24 pixels wide starting at x = 0 and a window width of 300, the twelfth
        // ends at 287 and stays, while the thirteenth would end at 311 and starts a new line. The
        // line count and size are updated at once, since later rectangles are measured in the new
        // layout.
        if (toolBox_->GetItemRect(pos).Right() >= out.Width()) {
            toolBox_->InsertBreak(pos);
            toolBox_->ChangeLineCount(uint16_t(toolBox_->GetLineCount() + 1));
            ++pos;
            const Size again = toolBox_->CalcWindowSizePixel();
            if (again != toolBox_->GetSizePixel()) toolBox_->SetSizePixel(again);
        }
    }
    size = toolBox_->CalcWindowSizePixel();
    size = Size(out.Width(), size.Height());
    toolBox_->ChangeUpdateMode(true);
    if (size != toolBox_->GetSizePixel()) {
        toolBox_->SetSizePixel(size);
        toolBox_->Invalidate();
        toolBox_->Update();
    }
}

short MainWindow::GetToolBoxHeight() const { return short(toolBox_->GetSizePixel().Height()); }
