// Deployer: installs Morvik32 from the directory it lies in.
#include <filesystem>
#include <memory>

#include "gui/gui_services.h"
#include "installer/deployer.h"
#include "installer/gui/setup_windows.h"
#include "platform/gui/application.h"
#include "platform/gui/timer.h"
#include "platform/gui/screen_depth.h"
#include "platform/win/display.h"
#include "platform/win/window_class.h"

namespace {

// Keeps the installer's objects on the stack of Main and drives them by posted events. The two
// pointers are set only while those objects live, so UserEvent can tell whether a step may still
// run.
class DeployerApp : public Application {
public:
    void Main(int, char* argv[]) override {
        if (Deployer::HandOverToRunningInstance())
            return;   // the running setup comes to the front instead
        ClassInstance instance(SETUP_CLASS);
        SetRealDisplayDepthProvider(GetScreenBitsPerPixel);
        InstallGuiServices();
        {
            std::error_code ec;
            // Links are resolved, so a setup started through a symbolic link still takes the
            // directory of the real program file as its source directory.
            std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
            if (ec)
                self = std::filesystem::absolute(argv[0]);
            BackdropWindow backdrop;
            SetAppWindow(&backdrop);
            DeployerWindowUi ui(&backdrop);
            Deployer deployer(ui, String(self.parent_path().string()));
            ui.SetDeployer(&deployer);
            backdrop_ = &backdrop;
            deployer_ = &deployer;

            // Declared after the backdrop and the instance its handler refers to, so it is
            // destroyed before either of them. Every 500 ms it polls for an activation request.
            AutoTimer activation;
            activation.SetTimeout(500);
            activation.ChangeTimeoutHdl(Link([&](void*) -> long {
                if (instance.TakeActivationRequest()) {
                    backdrop.Restore();
                    backdrop.Maximize();
                    backdrop.ToTop();
                }
                return 0;
            }));
            activation.Start();

            backdrop.Maximize();
            backdrop.Show();
            // Posted before the loop runs, so the first step is handled once Execute dispatches
            // events.
            PostUserEvent(static_cast<uint32_t>(deployer.Start()));
            Execute();
            backdrop_ = nullptr;
            deployer_ = nullptr;
            SetAppWindow(nullptr);
        }
        // The inner block has ended, so the windows and the deployer are gone before the services
        // are taken down.
        UninstallGuiServices();
    }

    // The steps arrive as posted events; each posts the next.
    void UserEvent(uint32_t event, void*) override {
        if (!deployer_)
            return;
        int step = static_cast<int>(event);
        if (step == CMD_CLOSE) {
            backdrop_->Close();
            return;
        }
        // Only 1124 to 1128 run a step; another number, such as 1129, is dropped and posts nothing
        // further.
        if (step >= STEP_CHECK_FILES && step <= STEP_INSTALL)
            PostUserEvent(static_cast<uint32_t>(deployer_->HandleStep(step)));
    }

private:
    BackdropWindow* backdrop_ = nullptr;
    Deployer* deployer_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    DeployerApp app;
    return Application::Start(argc, argv);
}
