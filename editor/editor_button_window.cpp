/*
 * Shows an editor engine in a top-level window and brings the window back where the user left it.
 * Each constructor attaches the view and creates the engine, then Finish sets up menu, background
 * and place unless the opening was cancelled. Mouse, key and paint events go to the shared host.
 * Resize and Move also store the place, once Finish has turned tracking on and RestorePlace is
 * done.
 */
#include "editor/editor_button_window.h"

#include "editor/editor_service.h"
#include "gui/center_window.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/gui/system.h"
#include "platform/tools/config.h"

namespace {

String PlaceKey(const char* suffix) { return String(EditorButtonWindow::KindName) + String(suffix); }

// A stored number; an empty or non-numeric value counts as missing.
bool ReadPlaceValue(Config& config, const char* suffix, long& value) {
    // value is written only on success, so the caller's default survives a missing or malformed
    // key.
    const String text = config.ReadKey(PlaceKey(suffix));
    if (text.IsEmpty()) return false;
    const std::string s = text.Std();
    size_t i = 0;
    // A minus is allowed because a window can lie left of or above the screen's origin; a minus
    // alone is refused.
    if (i < s.size() && s[i] == '-') ++i;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    // Cut to 16 bits: a stored 40000 comes back as -25536, which as a width then fails the dx > 0
    // test in RestorePlace.
    value = static_cast<int16_t>(std::stol(s));
    return true;
}

}  // namespace

EditorButtonWindow::EditorButtonWindow(Window* parent, EditorService* service, const String& title,
                                       const String& fileName, const String& defaultText, WinBits style)
    : WorkWindow(parent, StyleOf(style)), EditorWindowHost(service) {
    AttachView(this);
    SetEngine(new EditorEngine(this, this, service, title, fileName, defaultText));
    Finish();
}

EditorButtonWindow::EditorButtonWindow(Window* parent, EditorService* service, const String& text,
                                       const String& title, WinBits style)
    : WorkWindow(parent, StyleOf(style)), EditorWindowHost(service) {
    AttachView(this);
    SetEngine(new EditorEngine(this, this, service, text, title));
    Finish();
}

EditorButtonWindow::EditorButtonWindow(Window* parent, EditorService* service, WinBits style)
    : WorkWindow(parent, StyleOf(style)), EditorWindowHost(service) {
    AttachView(this);
    SetEngine(new EditorEngine(this, this, service, true));
    Finish();
}

EditorButtonWindow::~EditorButtonWindow() {
    // The window may be deleted directly, as by the button's destructor, while a deletion posted
    // by CloseWindow is pending; that one must not run on a dead object.
    CancelDeferredDelete(this);
    DetachView();
}

void EditorButtonWindow::Finish() {
    // A cancelled window keeps sizeTracking_ false, so it never overwrites the stored place. The
    // creator has to check IsOpenCancelled and delete it.
    if (IsOpenCancelled()) return;
    GetMenu();
    GetEngine()->SetHostKind(EditorHostButtonWindow);
    ApplyBackground(GetService());
    // Until here, size and move events from construction store nothing. restoring_ then holds
    // SavePlace off while RestorePlace moves the window, or the default size and place would be
    // stored as if the user had chosen them.
    sizeTracking_ = true;
    restoring_ = true;
    RestorePlace();
    restoring_ = false;
    EnableDrop(true);
    KeepMappedKeys();
}

void EditorButtonWindow::RestorePlace() {
    Config* config = GetService() ? GetService()->GetConfig() : nullptr;
    long dx = 0, dy = 0, x = 0, y = 0;
    bool sized = false, placed = false;
    if (config) {
        config->SetGroup("MDIWinSizes");
        // Size and position are judged separately, each as a pair: with X missing, a stored size
        // is still used and the window is centred. With DY missing, the stored DX is dropped as
        // well.
        sized = ReadPlaceValue(*config, "DX", dx) && ReadPlaceValue(*config, "DY", dy) && dx > 0 && dy > 0;
        placed = ReadPlaceValue(*config, "X", x) && ReadPlaceValue(*config, "Y", y);
    }
    if (!sized) {
        // Half the screen each way: 1920 by 1080 gives 960 by 540.
        const Size screen = System::GetScreenSizePixel();
        dx = screen.Width() / 2;
        dy = screen.Height() / 2;
    }
    // The size is set first because centring depends on it.
    SetSizePixel(Size(dx, dy));
    if (placed)
        SetPosPixel(Point(x, y));
    else
        CenterWindow(this);
}

void EditorButtonWindow::SavePlace() {
    // A minimized window's size and position are not the ones to come back to.
    if (!sizeTracking_ || restoring_ || IsMinimized()) return;
    Config* config = GetService() ? GetService()->GetConfig() : nullptr;
    if (!config) return;
    const Size size = GetSizePixel();
    const Point pos = GetPosPixel();
    config->SetGroup("MDIWinSizes");
    config->WriteKey(PlaceKey("DX"), String(size.Width()));
    config->WriteKey(PlaceKey("DY"), String(size.Height()));
    config->WriteKey(PlaceKey("X"), String(pos.X()));
    config->WriteKey(PlaceKey("Y"), String(pos.Y()));
}

void EditorButtonWindow::MouseMove(const MouseEvent& event) { EditorWindowHost::MouseMove(event); }

void EditorButtonWindow::MouseButtonDown(const MouseEvent& event) { EditorWindowHost::MouseButtonDown(event); }

void EditorButtonWindow::MouseButtonUp(const MouseEvent& event) { EditorWindowHost::MouseButtonUp(event); }

void EditorButtonWindow::KeyInput(const KeyEvent& event) { EditorWindowHost::KeyInput(event); }

void EditorButtonWindow::Paint(const Rectangle& rect) { EditorWindowHost::Paint(rect); }

void EditorButtonWindow::Resize() {
    EditorWindowHost::Resize();
    SavePlace();
}

void EditorButtonWindow::Move() {
    Window::Move();
    SavePlace();
}

void EditorButtonWindow::DefaultKeyInput(const KeyCode& key, char character) {
    // Goes to the base class, since this class's own KeyInput would lead back into the host.
    Window::KeyInput(KeyEvent(character, key));
}

void EditorButtonWindow::Activate() {
    // Menu accelerators belong to the whole application, so Deactivate must turn them on again for
    // the other windows.
    if (Application* app = GetpApp()) app->DisableMenuAccel();
    ChangeHelpId(55);
    ActivateEditorMenu();
}

void EditorButtonWindow::Deactivate() {
    DeactivateEditorMenu();
    if (Application* app = GetpApp()) app->EnableMenuAccel();
}

// May be refused; EditorButton::EndEditing passes that false on so that the dialog stays open.
bool EditorButtonWindow::Close() { return QueryClose(); }

bool EditorButtonWindow::CloseWindow() {
    Hide();
    // Deletion is put off because the call can come from this object's own code, which still has
    // to return.
    PostDeferredDelete(this);
    return true;
}

void EditorButtonWindow::ShowWindow() {
    Show();
    ToTop();
    GrabFocus();
}

// Only as the application's main window does it get the menu bar; otherwise popup_ is set and the
// popup menu is used. Without a service there is no menu.
Menu* EditorButtonWindow::CreateMenu() {
    EditorService* service = GetService();
    if (!service) return nullptr;
    Application* app = GetpApp();
    if (app && app->GetAppWindow() == this) return service->GetMenuBar();
    popup_ = true;
    return service->GetPopupMenu();
}

void EditorButtonWindow::ActivateMenu() {
    Application* app = GetpApp();
    // The cast lets through only a menu bar; a null or popup menu leaves the application's menu as
    // it is.
    if (app && app->GetAppWindow() == this)
        if (auto* bar = dynamic_cast<MenuBar*>(GetMenu())) app->ChangeAppMenu(bar);
}
