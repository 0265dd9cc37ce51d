// Draws dialog resources offscreen into PNG files, to look at them without the program.
//
//   render-dialog --list                 the dialog resources compiled in
//   render-dialog <number> <file.png>    one dialog
//   render-dialog --all <directory>      every dialog as <directory>/<number>.png
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/dialog_resource.h"
#include "platform/tools/resmgr.h"

namespace {

// Renders one dialog resource, or each one compiled in, by building a parentless ModelessDialog
// and saving its screenshot, and turns the outcome into the exit code. main picks the form of the
// command line and hands each number to Render. The global app collects toolkit errors in a flag
// that Render clears before it builds a dialog and reads afterwards.
class RenderApp : public Application {
public:
    bool failed = false;
    void Exception(short) override { failed = true; }   // reported per dialog instead
} app;

bool Render(uint16_t number, const std::string& path) {
    // Exception only ever sets the flag, so without this reset one bad dialog would fail all later
    // ones of an --all run.
    app.failed = false;
    if (!HasDialogResource(number)) {
        std::fprintf(stderr, "render-dialog: no dialog resource %u\n", number);
        return false;
    }
    ModelessDialog dialog(nullptr, ResId(number, RSC_MODELESSDIALOG));
    if (app.failed || !dialog.SaveScreenshot(String(path))) {
        std::fprintf(stderr, "render-dialog: cannot render %u into %s\n", number, path.c_str());
        return false;
    }
    std::printf("%u -> %s\n", number, path.c_str());
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: render-dialog --list\n"
                 "       render-dialog <number> <file.png>\n"
                 "       render-dialog --all <directory>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application::InitToolkit();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (uint16_t id : GetDialogResourceIds()) std::printf("%u %s\n", id, GetDialogResourceName(id));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--all") == 0) {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        bool ok = true;
        // Render stands before "&& ok", so a failure does not skip the dialogs after it but still
        // makes the exit code 1.
        for (uint16_t id : GetDialogResourceIds())
            ok = Render(id, std::string(argv[2]) + "/" + std::to_string(id) + ".png") && ok;
        return ok ? 0 : 1;
    }
    if (argc == 3) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(argv[1], &end, 10);
        // Trailing characters and numbers over 65535 give the usage text: the cast below would
        // turn 70000 into 4464, another dialog's number.
        if (!end || *end || number > 0xFFFF) return Usage();
        return Render(static_cast<uint16_t>(number), argv[2]) ? 0 : 1;
    }
    return Usage();
}
