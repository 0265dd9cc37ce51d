// The start-up connection of the subsystems to the shell.
#include "shell/subsystems.h"

#include <memory>

#include "browser/browser_install.h"
#include "classwin/classwin_install.h"
#include "classwin/find_replace.h"
#include "classwin/list_window.h"
#include "commands/auto_save.h"
#include "commands/object_base_commands.h"
#include "cpptext/cpp_scanner.h"
#include "diagrams/diagram_services.h"
#include "diagrams/window/diagram_window_services.h"
#include "diagrams/window/graph_window.h"
#include "diagrams/window/graph_window_commands.h"
#include "diagrams/window/relationship_window.h"
#include "editor/editor_install.h"
#include "gui/mdi_window_base.h"
#include "dialogs/classes/class_dialogs.h"
#include "dialogs/creation/creation_dialogs.h"
#include "dialogs/datatypes/datatype_dialogs.h"
#include "dialogs/documentation/generate_documentation_dialog.h"
#include "dialogs/import/import_dialogs.h"
#include "dialogs/instances/instance_dialogs.h"
#include "dialogs/method_pages/method_pages.h"
#include "dialogs/model/model_dialogs.h"
#include "dialogs/modules/module_dialogs.h"
#include "dialogs/multiple/multiple_dialogs.h"
#include "dialogs/objectbase/new_object_base_dialog.h"
#include "dialogs/objectbase/object_base_dialogs.h"
#include "dialogs/print/print_dialogs.h"
#include "dialogs/project/project_dialogs.h"
#include "dialogs/relationships/relationship_dialogs.h"
#include "dialogs/slot_editor/slot_editor.h"
#include "dialogs/slot_pages/value_pages.h"
#include "dialogs/views/view_dialogs.h"
#include "model/object_base.h"
#include "objectbase/desktop_file.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "services/shell_services.h"
#include "services/zub_app_services.h"
#include "shell/main_window.h"
#include "shell/zub_app.h"

namespace {

// Looks the window up afresh on each call, so the callbacks installed below keep no window pointer
// of their own. The result is null without an application, and the callers have to expect that.
Window* MainWindowOfApp() {
    ZubAppServices* app = GetZubApp();
    return app ? app->GetMainWindow() : nullptr;
}

// A command that only opens a window whose maker nobody installed does
// nothing yet; its menu item stays disabled.
bool LacksItsWindow(uint16_t id) {
    // Both tables are read as they stand at the moment of the call. The answer is therefore only
    // right once the window makers have been installed.
    const DesktopWindowServices& desktop = GetDesktopWindowServices();
    const CommandWindowServices& windows = GetCommandWindowServices();
    // Both ends belong to the range, so it spans MaxViewMenuEntries + 1 ids. An empty maker or a
    // missing window type is enough to hold back the whole range.
    if (id >= CmdNewRelationshipWindow && id <= CmdNewRelationshipWindow + MaxViewMenuEntries)
        return !desktop.createDiagramWindow || !HasDiagramWindow(1);
    if (id >= CmdNewInheritanceWindow && id <= CmdNewInheritanceWindow + MaxViewMenuEntries)
        return !desktop.createDiagramWindow || !HasDiagramWindow(0);
    // An id that is not named here opens no window that this check knows of, so it is not held
    // back.
    switch (id) {
    case CmdExplorer: return !desktop.createExplorerWindow;
    case CmdQuickReference: return !windows.createQuickReference;
    case CmdQuery: return !windows.createQueryWindow;
    case CmdFindReplace: return !windows.findReplace;
    default: return false;
    }
}

// Must run after the diagram, class window and find services are filled. The tests for window
// types and makers below are made once, here; a maker installed later would leave its command
// unannounced.
void FillObjectBaseServices() {
    ShellServices& services = GetShellServices();
    services.objectBaseCommand = [](ObjectBase* base, uint16_t id) {
        // The tests run from left to right: a null base or a command that is not built yields
        // false before anything is executed or dereferenced.
        return base && IsObjectBaseCommandBuilt(id) && ExecuteObjectBaseCommand(*base, id, MainWindowOfApp());
    };
    // The shell's timer fires once a minute for the current object base: one
    // minute of its countdown. The save takes the road of the menu command.
    services.autoSaveTick = [](ObjectBase* base) {
        if (base) AutoSaveTick(*base);
    };
    GetAutoSaveServices().dispatchCommand = [](uint16_t id) {
        // The cast yields null both for a missing window and for one that is not a MainWindow. In
        // either case the command counts as not executed.
        auto* main = dynamic_cast<MainWindow*>(MainWindowOfApp());
        return main && main->ExecuteCommand(id);
    };
    services.readDesktop = [](ObjectBase* base, const String& path) {
        if (base) ReadDesktop(*base, path);
    };
    services.openObjectBase = [](const String& path, Window* parent) {
        // The caller learns only whether a base was opened; the pointer itself is not passed on.
        return OpenObjectBaseFile(path, parent) != nullptr;
    };
    services.runLogin = [](Window* parent) { return RunLogin(parent); };
    services.runUserGroupList = [](Window* parent, bool users) {
        if (users)
            EditUsers(parent);
        else
            EditGroups(parent);
    };
    services.runNewObjectBase = [](Window* parent, bool& inheritance, bool& relationship) {
        // The two flags are references handed straight through, so what the dialog sets in them
        // reaches the caller.
        ObjectBase* base = RunNewObjectBaseDialog(parent, inheritance, relationship);
        // The new base becomes the current one before it is returned. When the dialog yields none,
        // the current base stays as it was and the caller gets null.
        if (base)
            if (ZubAppServices* app = GetZubApp()) app->SetCurrentObjectBase(base);
        return base;
    };
    services.runAbout = [](Window* parent) { ShowAboutDialog(parent); };
    services.runEditorOptions = [](Window* parent) { EditEditorOptions(parent); };
    // Common body of the two services below: type 0 is the inheritance window, type 1 the
    // relationship window. Both closures capture it by value, because this local is gone by the
    // time they are called.
    auto newDiagramWindow = [](ObjectBase* base, int32_t type) {
        // A reference into the service table, taken on each call, so a maker that is exchanged
        // later takes effect without filling the services again.
        auto& create = GetDesktopWindowServices().createDiagramWindow;
        if (!base || !create || !HasDiagramWindow(type)) return;
        // The maker may return null; then nothing is refreshed or shown.
        if (ObjectBaseWindow* window = create(*base, type)) {
            window->Refresh(0);
            window->Show();
        }
    };
    // Without a window for the type the service is left untouched instead of receiving a function
    // that would do nothing.
    if (HasDiagramWindow(0)) services.newInheritanceWindow = [newDiagramWindow](ObjectBase* b) { newDiagramWindow(b, 0); };
    if (HasDiagramWindow(1)) services.newRelationshipWindow = [newDiagramWindow](ObjectBase* b) { newDiagramWindow(b, 1); };
    // Commands go to the active diagram or MDI window first.
    services.mdiCommand = [](Window* child, uint16_t id) -> long {
        // The first matching type decides. A GraphWindow that declines the command ends the search
        // with 0, and the MdiWindowBase test is not tried after it. The 0 at the end covers a null
        // child and other kinds of window.
        if (auto* graph = dynamic_cast<GraphWindow*>(child)) return graph->ExecuteCommand(id) ? 1 : 0;
        if (auto* mdi = dynamic_cast<MdiWindowBase*>(child)) return mdi->ExecuteCommand(id) ? 1 : 0;
        return 0;
    };
    // Fills the slot only when it is empty, so a function set earlier stays in force. The other
    // services in this function are simply overwritten.
    if (!services.mdiObjectBase) {
        services.mdiObjectBase = [](Window* child) -> ObjectBase* {
            if (auto* graph = dynamic_cast<GraphWindow*>(child)) return graph->GetObjectBase();
            if (auto* mdi = dynamic_cast<MdiWindowBase*>(child)) return mdi->GetObjectBase();
            return nullptr;
        };
    }
    // A diagram popup's choice takes the road of a menu command.
    KELWin::PopupCommandHandler() = [](uint16_t id) {
        if (auto* main = dynamic_cast<MainWindow*>(MainWindowOfApp())) main->ExecuteCommand(id);
    };
    // The same id at both ends makes a range of one command.
    for (uint16_t id : KELWin::GetBuiltCommands()) AnnounceCommandRange(id, id);

    // The counter is wider than the ids on purpose: a 16-bit one would go from 65535 back to 0 and
    // the loop would not end. The casts lose nothing, since id stays within 1 to 65535.
    for (uint32_t id = 1; id <= 0xFFFF; ++id)
        if ((IsObjectBaseCommandBuilt(uint16_t(id)) || IsApplicationCommandBuilt(uint16_t(id))) &&
            !LacksItsWindow(uint16_t(id)))
            AnnounceCommandRange(uint16_t(id), uint16_t(id));
}

// What the diagram windows ask of the shell: their menu bars, the start menu
// after the last window, the command road of their popups, their fonts.
void FillDiagramShellServices() {
    // Each hook asks for the application when it is called, so the hooks can be set before there
    // is one. Without it the setters do nothing, the font getters give a default Font, and the
    // commands report false or 0.
    DiagramShellServices& hooks = GetDiagramShellServices();
    hooks.setStartMenu = [] { if (ZubApp* app = GetShellApp()) app->SetStartMenu(); };
    hooks.setKELWinMenu = [] { if (ZubApp* app = GetShellApp()) app->SetKELWinMenu(); };
    hooks.getKELClassFont = [] { ZubApp* app = GetShellApp(); return app ? app->GetKELClassFont() : Font(); };
    hooks.getKELRelationFont = [] { ZubApp* app = GetShellApp(); return app ? app->GetKELRelationFont() : Font(); };
    hooks.setKELClassFont = [](const Font& f) { if (ZubApp* app = GetShellApp()) app->SetKELClassFont(f); };
    hooks.setKELRelationFont = [](const Font& f) { if (ZubApp* app = GetShellApp()) app->SetKELRelationFont(f); };
    hooks.setInheritanceMenu = [] {
        if (ZubApp* app = GetShellApp()) app->SetZubWinMenu();
    };
    hooks.windowClosed = [] {
        // The start menu returns only when no visible window is left. The closing window must
        // already be out of the count: if it were still counted, the count would be 1 and the menu
        // would stay.
        if (ZubApp* app = GetShellApp(); app && app->GetVisibleWindowCount() < 1) app->SetStartMenu();
    };
    hooks.executeCommand = [](uint16_t id) {
        ZubApp* app = GetShellApp();
        MainWindow* main = app ? app->GetMainWin() : nullptr;
        return main && main->ExecuteCommand(id);
    };
    hooks.inheritanceClassFont = [] {
        ZubApp* app = GetShellApp();
        return app ? app->GetClassFont() : Font();
    };
    hooks.setInheritanceClassFont = [](const Font& f) { if (ZubApp* app = GetShellApp()) app->SetClassFont(f); };
    hooks.popupHighlight = [](Menu* menu) -> long {
        ZubApp* app = GetShellApp();
        MainWindow* main = app ? app->GetMainWin() : nullptr;
        return main ? main->MenuHighlight(menu) : 0;
    };
}

// The shared diagram commands whose dialogs are built.
void FillGraphWindowCommandServices() {
    // The model face is read from the window when the command runs, not when the service is
    // installed, so the dialog gets the one the window has at that time. The services below do the
    // same.
    GetGraphWindowCommandServices().editAccess = [](ObjectBase& base, GraphWindow& window) {
        EditAccess(base, &window, window.GetModelFace());
    };
    GetGraphWindowCommandServices().generateDocumentation = [](ObjectBase& base, GraphWindow& window) {
        GenerateDocumentation(base, window.GetModelFace());
    };
    GetGraphWindowCommandServices().editMultipleClasses = [](ObjectBase& base, GraphWindow& window) {
        RunEditMultipleClasses(base, &window, window.GetModelFace());
    };
    GetGraphWindowCommandServices().printHierarchy = [](ObjectBase& base, GraphHost& window,
                                                        HierarchyLayout* layout, bool withSlots, bool vertical) {
        // The layout pointer is only passed through; nothing here keeps or deletes it.
        PrintHierarchy(&base, &window, layout, withSlots, vertical);
    };
    GetGraphWindowCommandServices().selectView = [](ObjectBase& base, GraphWindow& window) {
        base.SelectView(window.GetModelFace());
    };
    GetGraphWindowCommandServices().showViewsDialog = [](ObjectBase& base, GraphWindow& window) {
        ShowViewsDialog(base, &window);
    };
    // The shared commands whose work is there (the pane toggles among them),
    // and the diagram prints.
    for (uint16_t id : GetBuiltGraphWindowCommands()) AnnounceCommandRange(id, id);
    AnnounceCommands({672, 747, 748});
}

// The class, query and quick-reference windows and find and replace.
void FillClassWindowServices() {
    // Comes first, so that the assignments below have the last word on a slot that both should
    // fill.
    InstallClassWindows();
    CommandWindowServices& commands = GetCommandWindowServices();
    // LacksItsWindow tests this slot, createQuickReference and findReplace. Were they filled after
    // FillObjectBaseServices, their menu commands would not be announced there.
    commands.createQueryWindow = [](ObjectBase& base) { return MakeQueryWindow(base); };
    commands.createQuickReference = [](ObjectBase& base) { return MakeQuickReference(base); };
    commands.restoreWindow = [](ObjectBaseWindow* window) { RestoreListWindow(window); };
    commands.findReplace = [](ObjectBase& base, Window* parent) { base.FindAndReplace(parent); };
    DesktopWindowServices& desktop = GetDesktopWindowServices();
    desktop.openClassWindow = [](ModelClass& cls) { return MakeClassWindow(cls); };
    // The quick reference maker stands in two tables, one for the menu command and one for the
    // desktop, and both lead to the same function.
    desktop.createQuickReference = [](ObjectBase& base) { return MakeQuickReference(base); };
    ListWindowShellHooks& hooks = GetListWindowShellHooks();
    hooks.executeCommand = [](uint16_t id) {
        auto* main = dynamic_cast<MainWindow*>(MainWindowOfApp());
        return main && main->ExecuteCommand(id);
    };
    hooks.setMenu = [](int mode) {
        ZubApp* app = GetShellApp();
        if (!app) return;
        // Three modes have a menu bar of their own; with any other mode the present menu bar
        // stays.
        if (mode == 4) app->SetClassWinMenu();
        else if (mode == 7) app->SetQuickRefMenu();
        else if (mode == 8) app->SetQueryMenu();
    };
    hooks.windowClosed = [] {
        if (ZubApp* app = GetShellApp(); app && app->GetVisibleWindowCount() < 1) app->SetStartMenu();
    };
    AnnounceCommands({8909, 8910, 8911, 8913, 8914, 8921});
}

}  // namespace

// The functions set here look up the application and its windows only when they are called, so no
// window has to exist yet. The order matters where one step reads what another has filled.
void InstallSubsystems() {
    InstallEditor();
    InstallObjectBaseCommands();
    InstallDiagrams();
    InstallDiagramWindowServices();
    FillDiagramShellServices();
    FillGraphWindowCommandServices();
    CppScanner::InitTables();
    InitParserTexts();
    InstallSourceImport();
    InstallImportDialogs();
    InstallProjectDialogs();
    InstallModelDialogs();
    InstallClassDialogs();
    InstallSlotEditor();
    InstallValuePages();
    InstallMethodPages();
    InstallCreationDialogs();
    InstallRelationshipDialogs();
    InstallDatatypeDialogs();
    InstallInstanceDialogs();
    InstallMultipleDialogs();
    InstallPrintDialogs();
    InstallViewDialogs();
    InstallModuleDialogs();
    FillClassWindowServices();
    InstallBrowser();
    // The browser uses the menu bar of the query window, the one that mode 8 selects in the list
    // window hooks.
    GetBrowserShellServices().setQueryMenu = [] { if (ZubApp* app = GetShellApp()) app->SetQueryMenu(); };
    GetBrowserShellServices().windowClosed = [] {
        if (ZubApp* app = GetShellApp(); app && app->GetVisibleWindowCount() < 1) app->SetStartMenu();
    };
    // The runner is returned by reference, so this assignment replaces the default for the dialogs
    // that use it.
    NewObjectBaseDialog::DefaultInheritanceRunner() = [](ObjectBase& base, Window* parent) {
        RunDefaultInheritance(base, parent);
    };
    // Stays last: it decides from the tables filled above which commands to announce and which
    // diagram services to offer.
    FillObjectBaseServices();
}
