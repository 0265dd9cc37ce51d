// palette: shows the system palette of an 8-bit display (ZUB_DISPLAY_BPP=8 simulates one).
#include "palette/palette_view.h"
#include "platform/gui/application.h"
#include "platform/gui/screen_depth.h"
#include "platform/win/display.h"

namespace {

class PaletteApp : public Application {
public:
    void Main(int, char*[]) override {
        SetRealDisplayDepthProvider(GetScreenBitsPerPixel);
        PaletteWindow window;
        SetAppWindow(&window);
        window.Show();
        Execute();
        SetAppWindow(nullptr);
    }
};

}  // namespace

int main(int argc, char** argv) {
    PaletteApp app;
    return Application::Start(argc, argv);
}
