// Renders the main window (start menu, no object base open) and the tips
// window into PNG files, to look at them without running the program.
//
//   render-main-window <directory>
#include <cstdio>
#include <string>

#include "model/model_class.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/gui/timer.h"
#include "shell/main_window.h"
#include "shell/panes/class_list_win.h"
#include "shell/tips_window.h"
#include "shell/zub_app.h"

namespace {

// A diagram window stand-in that holds only the class list pane.
class SampleDiagram : public ClassListOwner {
public:
    SampleDiagram() : window(nullptr) {
        window.SetText("Inheritance: sample.zub");
        window.SetSizePixel(Size(220, 300));
    }
    Window* GetDiagramWindow() override { return &window; }
    View* GetView() const override { return nullptr; }
    // Each class counts as present in the diagram, whatever the base holds.
    bool HasClassNode(ModelClass*) const override { return true; }
    bool IsClassNodeSelected(ModelClass* cls) const override { return cls == selected; }
    // Ignored, so the selection in the picture stays the one set through the selected member.
    void SetClassNodeSelected(ModelClass*, bool) override {}
    bool CenterOnClass(ModelClass*) override { return true; }
    void SetView(View*) override {}
    void SetViewExclusive(bool) override {}
    void Refresh(int) override {}
    long ExecuteCommand(uint16_t) override { return 0; }

    WorkWindow window;
    ModelClass* selected = nullptr;
};

bool RenderClassList(const std::string& path) {
    ObjectBase base;
    // The names are out of order and mix upper and lower case, so the picture shows how the pane
    // arranges such names.
    for (const char* name : {"Shape", "circle", "Rectangle", "ALPHA2", "Alpha", "Polygon", "beta"}) {
        auto* cls = new ModelClass(&base);
        cls->SetName(name);
        base.GetClassList().Append(cls);
    }
    // The base, the diagram and the pane are declared in this order because they are destroyed in
    // reverse: the pane goes first, while the two objects it was given still exist.
    SampleDiagram diagram;
    // The lookup goes by name, so it has to follow the filling of the class list.
    diagram.selected = base.FindClass("Polygon");
    ClassListWin pane(&diagram, &base);
    pane.SetPosSizePixel(Point(0, 0), Size(220, 300));
    pane.Show();
    diagram.window.Show();
    return pane.SaveScreenshot(String(path));
}

// Does its work inside the running application, in the handler of user event 1, and leaves the
// exit code in result.
class RenderApp : public ZubApp {
public:
    std::string directory;
    int result = 0;
    void UserEvent(uint32_t event, void* data) override {
        // Other events go to the base class. Event 1 is handled entirely here, so the base class
        // does not see it.
        if (event != 1) {
            ZubApp::UserEvent(event, data);
            return;
        }
        MainWindow* main = GetMainWin();
        main->Restore();
        main->SetSizePixel(Size(1000, 640));
        main->SetStatusText("");
        // Forced, so the picture does not depend on the stored ShowTips setting.
        ShowTipsWindow(true);
        // Lets waiting events, such as paints, be handled before the screenshots are taken.
        Reschedule();
        const std::string mainPath = directory + "/main-window.png";
        const std::string tipsPath = directory + "/tips-window.png";
        const std::string listPath = directory + "/class-list.png";
        if (RenderClassList(listPath)) std::printf("%s\n", listPath.c_str());
        // When the main window cannot be saved, the tips window is not tried; either failure makes
        // the exit code 1.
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
    // Only the program name is passed on, so the application does not take the directory for an
    // argument of its own. The list ends with null, as argv does.
    char* args[] = {argv[0], nullptr};
    Application::InitToolkit();
    app.Main(1, args);
    return app.result;
}
