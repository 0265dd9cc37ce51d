#include "editor/editor_install.h"

#include <functional>
#include <memory>
#include <vector>

#include "codegen/template_variables.h"
#include "editor/editor_mdi_window.h"
#include "editor/editor_service.h"
#include "services/shell_services.h"
#include "services/zub_app_services.h"

namespace {

// The service lives as long as the program (windows hold it to the end); it
// reads the settings of the application that installed it.
EditorService* installed = nullptr;

}  // namespace

EditorService* GetInstalledEditorService() { return installed; }

void InstallEditor() {
    ZubAppServices* app = GetZubApp();
    // Every application start (tests make one after another) gets a service
    // of its own; an earlier one is kept (and stays reachable), since a
    // window may still hold it.
    static auto* earlier = new std::vector<EditorService*>;
    if (app) {
        if (installed) earlier->push_back(installed);
        installed = new EditorService(app->GetConfig(), nullptr);
    }
    ShellServices& services = GetShellServices();
    services.isExternalEditor = [] { return IsExternalEditor(); };
    services.externalEditorName = [] { return GetExternalEditorName(); };
    services.setExternalEditor = [](const String& commandLine) {
        if (commandLine.IsEmpty())
            UseInternalEditor();
        else
            SetExternalEditor(commandLine);
    };
    services.openInternalEditor = [](Window* parent, const String& path, const String& description,
                                      const String& text) {
        if (!installed) return false;
        auto* window = new EditorMDIWindow(parent, installed, description.IsEmpty() ? path : description, path, text);
        if (window->IsOpenCancelled()) {
            delete window;
            return false;
        }
        window->ShowWindow();
        return true;
    };
    services.queryCloseEditors = [] { return !installed || installed->QueryCloseEditors(); };
    services.installEditorHandlers = [](std::function<void()> menuInstalled, std::function<void()> lastClosed) {
        if (!installed) return;
        installed->SetActivateHdl(Link([menuInstalled](void*) -> long {
            if (menuInstalled) menuInstalled();
            return 0;
        }));
        installed->SetLastClosedHdl(Link([lastClosed](void*) -> long {
            if (lastClosed) lastClosed();
            return 0;
        }));
    };
}
