/*
 * Switches subsystem connection on before Application::Start, which covers the whole run.
 */
#include "shell/modeler_main.h"

#include "platform/gui/application.h"
#include "shell/zub_app.h"

int RunModeler(ZubApp& app, int argc, char** argv) {
    app.SetConnectSubsystems(true);
    return Application::Start(argc, argv);
}
