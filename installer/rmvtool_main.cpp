// rmvtool: removes Morvik32 ("/UN" asks and reports, "/US" works silently).
#include <filesystem>
#include <vector>

#include "gui/gui_services.h"
#include "installer/gui/setup_windows.h"
#include "installer/uninstaller.h"
#include "platform/gui/application.h"

namespace {

// Does the whole removal inside Main without entering an event loop. The uninstaller is given the
// full path of its own program file, not just the directory.
class UninstallerApp : public Application {
public:
    void Main(int argc, char* argv[]) override {
        std::error_code ec;
        std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
        if (ec)
            self = std::filesystem::absolute(argv[0]);
        // The program name is left out, so the rebuilt command tail holds only switches such as
        // "/UN".
        std::vector<String> args;
        for (int i = 1; i < argc; ++i)
            args.push_back(String(argv[i]));
        InstallGuiServices();
        UninstallerWindowUi ui;
        Uninstaller uninstaller(ui, String(self.string()));
        uninstaller.Run(MakeCommandTail(args));
        UninstallGuiServices();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Start is not handed this object, so it must be constructed before the call.
    UninstallerApp app;
    return Application::Start(argc, argv);
}
