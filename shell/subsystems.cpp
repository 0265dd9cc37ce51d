// The start-up connection of the subsystems to the shell.
#include "shell/subsystems.h"

#include <memory>

#include "commands/auto_save.h"
#include "commands/object_base_commands.h"
#include "cpptext/cpp_scanner.h"
#include "diagrams/diagram_services.h"
#include "diagrams/window/diagram_window_services.h"
#include "dialogs/import/import_dialogs.h"
#include "dialogs/objectbase/object_base_dialogs.h"
#include "dialogs/project/project_dialogs.h"
#include "objectbase/desktop_file.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "services/shell_services.h"
#include "services/zub_app_services.h"
#include "model/object_base_window.h"
#include "shell/main_window.h"
#include "shell/zub_app.h"

namespace {

Window* MainWindowOfApp() {
    ZubAppServices* app = GetZubApp();
    return app ? app->GetMainWindow() : nullptr;
}

// A command that only opens a window whose maker nobody installed does
// nothing yet; its menu item stays disabled.
bool LacksItsWindow(uint16_t id) {
    const DesktopWindowServices& desktop = GetDesktopWindowServices();
    const CommandWindowServices& windows = GetCommandWindowServices();
    if ((id >= CmdNewRelationshipWindow && id <= CmdNewRelationshipWindow + MaxViewMenuEntries) ||
        (id >= CmdNewInheritanceWindow && id <= CmdNewInheritanceWindow + MaxViewMenuEntries))
        return !desktop.createDiagramWindow;
    switch (id) {
    case CmdExplorer: return !desktop.createExplorerWindow;
    case CmdQuickReference: return !windows.createQuickReference;
    case CmdQuery: return !windows.createQueryWindow;
    default: return false;
    }
}

void FillObjectBaseServices() {
    ShellServices& services = GetShellServices();
    services.objectBaseCommand = [](ObjectBase* base, uint16_t id) {
        return base && IsObjectBaseCommandBuilt(id) && ExecuteObjectBaseCommand(*base, id, MainWindowOfApp());
    };
    // The shell's timer fires once a minute; the clock counts the minutes
    // that really passed.
    auto clock = std::make_shared<AutoSaveClock>();
    services.autoSaveTick = [clock](ObjectBase*) { clock->Poll(); };
    services.readDesktop = [](ObjectBase* base, const String& path) {
        if (base) ReadDesktop(*base, path);
    };
    services.openObjectBase = [](const String& path, Window* parent) {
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
        ObjectBase* base = RunNewObjectBaseDialog(parent, inheritance, relationship);
        if (base)
            if (ZubAppServices* app = GetZubApp()) app->SetCurrentObjectBase(base);
        return base;
    };
    services.runAbout = [](Window* parent) { ShowAboutDialog(parent); };
    services.newInheritanceWindow = [](ObjectBase* base) {
        auto& create = GetDesktopWindowServices().createDiagramWindow;
        ObjectBaseWindow* window = base && create ? create(*base, 0) : nullptr;
        if (!window) return;
        window->Refresh(UpdateRebuild);
        window->Show();
    };
    // No relationship window can be opened yet: newRelationshipWindow stays empty.

    for (uint32_t id = 1; id <= 0xFFFF; ++id)
        if ((IsObjectBaseCommandBuilt(uint16_t(id)) || IsApplicationCommandBuilt(uint16_t(id))) &&
            !LacksItsWindow(uint16_t(id)))
            AnnounceCommandRange(uint16_t(id), uint16_t(id));
}

// What the diagram windows ask of the shell: their menu bar, the start menu
// after the last window, the command road of their popups, the class font.
void FillDiagramShellHooks() {
    DiagramShellHooks& hooks = GetDiagramShellHooks();
    hooks.setInheritanceMenu = [] {
        if (ZubApp* app = GetShellApp()) app->SetZubWinMenu();
    };
    hooks.windowClosed = [] {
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
    hooks.popupHighlight = [](Menu* menu) -> long {
        ZubApp* app = GetShellApp();
        MainWindow* main = app ? app->GetMainWin() : nullptr;
        return main ? main->MenuHighlight(menu) : 0;
    };
}

}  // namespace

void InstallSubsystems() {
    InstallObjectBaseCommands();
    InstallDiagrams();
    InstallDiagramWindowServices();
    FillDiagramShellHooks();
    CppScanner::InitTables();
    InitParserTexts();
    InstallSourceImport();
    InstallImportDialogs();
    InstallProjectDialogs();
    FillObjectBaseServices();
}
