// The modeler program: the application object runs the whole program.
#include "shell/modeler_main.h"
#include "shell/zub_app.h"

int main(int argc, char** argv) {
    static ZubApp app;
    return RunModeler(app, argc, argv);
}
