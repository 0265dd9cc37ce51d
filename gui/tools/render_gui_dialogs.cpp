// Renders the message boxes and the progress box offscreen into PNG files, to
// look at them without running the program.
//
//   render-gui-dialogs <directory>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/gui_services.h"
#include "gui/message_dialog_window.h"
#include "gui/modeless_dialog.h"
#include "gui/progress_dialog.h"
#include "platform/gui/application.h"

namespace {

class RenderApp : public Application {
public:
    // Dialogs that are dismissed are deleted later through this event. Other events are dropped.
    void UserEvent(uint32_t event, void* data) override {
        if (event == UserEventDeferredDelete) HandleDeferredDelete(data);
    }
} app;

// One message box to render: the file name within the output directory, then the kind, style bits
// and text handed to MessageDialog as they are.
struct Sample {
    const char* file;
    int kind;
    uint16_t style;
    const char* text;
};

const Sample kSamples[] = {
    {"message-plain.png", MessageBoxPlain, 0x10, "A plain message."},
    {"message-info.png", MessageBoxInfo, 0x10, "ZUBRES1.DLL: String not found, ID=2128"},
    {"message-warning.png", MessageBoxWarning, 0x20, "The class is used by 3 views. Delete it anyway?"},
    {"message-query-yesno.png", MessageBoxQuery, 0x40, "Save changes to model.zub?"},
    {"message-query-yesnocancel.png", MessageBoxQuery, 0x1080, "Save changes to model.zub?"},
    {"message-error-retry.png", MessageBoxError, 0x100, "/home/user/project/model.zub: The file cannot be written."},
    {"message-error-long.png", MessageBoxError, 0x10,
     "The module file could not be generated because the directory given in the global file names does not "
     "exist and could not be created. Check the global file names of the object base and the rights on the "
     "directory, then generate the module again.\nLine two after a line break."},
};

bool Save(const Window& window, const std::string& path) {
    if (!window.SaveScreenshot(String(path))) {
        std::fprintf(stderr, "render-gui-dialogs: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-gui-dialogs <directory>\n");
        return 2;
    }
    // Qt reads this variable when its application object is created, so it is set before
    // InitToolkit and just when the caller gave no platform.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string dir = argv[1];
    mkdir(dir.c_str(), 0777);
    Application::InitToolkit();
    app.SetAppName("ZUB/C++");
    InstallGuiServices();

    bool ok = true;
    for (const Sample& s : kSamples) {
        // The window is built from the box, so the box is declared first and destroyed last. Each
        // pair is gone before the next sample starts.
        MessageDialog box(nullptr, s.kind, s.style, "ZUB/C++", s.text);
        MessageDialogWindow window(box);
        ok = Save(window, dir + "/" + s.file) && ok;
    }
    {
        // Without an indicator, Cancel would go to the application's own one. Nothing presses it
        // here.
        ProgressDialog progress(nullptr);
        progress.SetTitleText("Loading model.zub");
        progress.SetStatusText("class 3 of 10");
        ok = Save(progress, dir + "/progress.png") && ok;
    }
    // Remaining modeless dialogs are deleted while the GUI services are still installed.
    DeleteModelessDialogs();
    UninstallGuiServices();
    // The exit code is 1 when at least one picture failed; the rest were still attempted.
    return ok ? 0 : 1;
}
