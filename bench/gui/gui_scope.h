// The window system of the benchmarks that open windows: the toolkit (offscreen
// unless QT_QPA_PLATFORM says otherwise), the GUI services and the scripted
// responder that answers dialogs.
#pragma once

#include "gui/gui_services.h"
#include "platform/gui/application.h"
#include "platform/tools/scripted_responder.h"

namespace benchsupport {

class GuiScope {
public:
    GuiScope() {
        Application::InitToolkit();
        InstallGuiServices();
        ScriptedResponder::Install();
    }
    ~GuiScope() {
        ScriptedResponder::Uninstall();
        UninstallGuiServices();
    }
    GuiScope(const GuiScope&) = delete;
    GuiScope& operator=(const GuiScope&) = delete;

private:
    class App : public Application {};
    App app_;
};

}  // namespace benchsupport
