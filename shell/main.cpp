// The modeler program: the application object runs the whole program.
#include "platform/gui/application.h"
#include "shell/zub_app.h"

int main(int argc, char** argv) {
    static ZubApp app;
    app.SetConnectSubsystems(true);
    return Application::Start(argc, argv);
}
