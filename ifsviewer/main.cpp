// Florak32: draws the attractors of ten iterated function systems.
#include "gui/gui_services.h"
#include "ifsviewer/app/florak.h"
#include "platform/gui/application.h"

namespace {

class FlorakApp : public Application {
public:
    void Main(int, char*[]) override {
        InstallGuiServices();
        {
            // The form has a scope of its own so that it is destroyed before the services are
            // uninstalled. The application's window and menu point into it and are cleared first.
            FlorakForm form;
            SetAppWindow(&form);
            ChangeAppMenu(&form.GetMenuBar());
            form.Load();
            Execute();
            ChangeAppMenu(nullptr);
            SetAppWindow(nullptr);
        }
        UninstallGuiServices();
    }
};

}  // namespace

int main(int argc, char** argv) {
    FlorakApp app;
    return Application::Start(argc, argv);
}
