// Renders the main window (start menu, no object base open) and the tips
// window into PNG files, to look at them without running the program.
//
//   render-main-window <directory>
#include <cstdio>
#include <string>

#include "platform/gui/timer.h"
#include "shell/main_window.h"
#include "shell/tips_window.h"
#include "shell/zub_app.h"

namespace {

class RenderApp : public ZubApp {
public:
    std::string directory;
    int result = 0;
    void UserEvent(uint32_t event, void* data) override {
        if (event != 1) {
            ZubApp::UserEvent(event, data);
            return;
        }
        MainWindow* main = GetMainWin();
        main->Restore();
        main->SetSizePixel(Size(1000, 640));
        main->SetStatusText("");
        ShowTipsWindow(true);
        Reschedule();
        const std::string mainPath = directory + "/main-window.png";
        const std::string tipsPath = directory + "/tips-window.png";
        if (!main->SaveScreenshot(String(mainPath)) || !GetTipsWindow()->SaveScreenshot(String(tipsPath))) {
            std::fprintf(stderr, "render-main-window: cannot write into %s\n", directory.c_str());
            result = 1;
        } else {
            std::printf("%s\n%s\n", mainPath.c_str(), tipsPath.c_str());
        }
        CloseTipsWindow();
        Quit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-main-window <directory>\n");
        return 2;
    }
    static RenderApp app;
    app.directory = argv[1];
    app.SetSplashSeconds(0);
    char* args[] = {argv[0], nullptr};
    Application::InitToolkit();
    app.Main(1, args);
    return app.result;
}
