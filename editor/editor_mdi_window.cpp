/*
 * Hosts an editor engine in an MDI window whose whole client area is covered by a child, the text
 * area. The child takes mouse, key, paint and drop events and passes them to the window, which
 * hands them to EditorWindowHost. Each constructor runs Build, SetEngine and Finish in that order,
 * since the engine needs an attached view and Finish needs the engine. Whoever creates a window
 * must check IsOpenCancelled before showing it. Close only asks, while CloseWindow really closes
 * and leaves the deletion for later.
 */
#include "editor/editor_mdi_window.h"

#include "editor/editor_service.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/tools/drop_event.h"

// ---------------------------------------------------------------------------
// Text area

EditorTextArea::EditorTextArea(EditorMDIWindow* owner) : Window(owner, WB_CLIPCHILDREN), owner_(owner) {
    EnableDrop(true);
}

// Positions are passed on unchanged, which is right only while the area sits at (0, 0) of its
// owner.
void EditorTextArea::MouseMove(const MouseEvent& event) {
    owner_->MouseMove(event);
}

void EditorTextArea::MouseButtonDown(const MouseEvent& event) {
    // The focus must be in the area, because its KeyInput is what forwards typed keys to the
    // window.
    GrabFocus();
    owner_->MouseButtonDown(event);
}

void EditorTextArea::MouseButtonUp(const MouseEvent& event) { owner_->MouseButtonUp(event); }

void EditorTextArea::KeyInput(const KeyEvent& event) { owner_->KeyInput(event); }

void EditorTextArea::Paint(const Rectangle& rect) { owner_->Paint(rect); }

bool EditorTextArea::Drop(const DropEvent& event) { return owner_->HostDrop(event); }

bool EditorTextArea::QueryDrop(DropEvent& event) { return owner_->HostQueryDrop(event); }

// ---------------------------------------------------------------------------
// Window

EditorMDIWindow::EditorMDIWindow(Window* parent, EditorService* service, const String& title, const String& fileName,
                                 const String& defaultText)
    : MdiWindowBase(service ? service->GetConfig() : nullptr), EditorWindowHost(service) {
    (void)parent;
    Build();
    // Three strings mean title, file name and default text; two strings mean text, then title. All
    // are of type String, so a swapped or missing argument still compiles and opens a different
    // editor.
    SetEngine(new EditorEngine(this, this, service, title, fileName, defaultText));
    Finish();
}

EditorMDIWindow::EditorMDIWindow(Window* parent, EditorService* service, const String& text, const String& title)
    : MdiWindowBase(service ? service->GetConfig() : nullptr), EditorWindowHost(service) {
    (void)parent;
    Build();
    SetEngine(new EditorEngine(this, this, service, text, title));
    Finish();
}

EditorMDIWindow::EditorMDIWindow(Window* parent, EditorService* service)
    : MdiWindowBase(service ? service->GetConfig() : nullptr), EditorWindowHost(service) {
    (void)parent;
    Build();
    SetEngine(new EditorEngine(this, this, service, true));
    Finish();
}

EditorMDIWindow::~EditorMDIWindow() {
    // The host holds a raw pointer to the area. Members are destroyed before base classes, so the
    // view is detached here, before the area goes and before the host's own destructor runs.
    DetachView();
    area_.reset();
}

void EditorMDIWindow::Build() {
    area_ = std::make_unique<EditorTextArea>(this);
    area_->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
    area_->Show();
    AttachView(area_.get());
}

void EditorMDIWindow::Finish() {
    // After a cancelled opening the window stays without host kind, menu and size; it is fit only
    // for deletion.
    if (IsOpenCancelled()) return;
    // The kind decides which window ExecuteMenuCommand opens for a new editor and whether
    // QueryCloseEditors asks this one.
    GetEngine()->SetHostKind(EditorHostMDIWindow);
    GetMenu();
    ApplyBackground(GetService());
    InitSize("EditorMDIWindow");
    ChangeHelpId(55);
    KeepMappedKeys();
}

void EditorMDIWindow::MouseMove(const MouseEvent& event) { EditorWindowHost::MouseMove(event); }

void EditorMDIWindow::MouseButtonDown(const MouseEvent& event) { EditorWindowHost::MouseButtonDown(event); }

void EditorMDIWindow::MouseButtonUp(const MouseEvent& event) { EditorWindowHost::MouseButtonUp(event); }

void EditorMDIWindow::KeyInput(const KeyEvent& event) { EditorWindowHost::KeyInput(event); }

void EditorMDIWindow::Paint(const Rectangle& rect) { EditorWindowHost::Paint(rect); }

void EditorMDIWindow::Resize() {
    // A minimized window keeps its text layout instead of fitting it to the icon's size.
    if (!IsMinimized()) EditorWindowHost::Resize();
}

void EditorMDIWindow::DefaultResize() {
    MdiWindowBase::Resize();
    // The area is null until Build has made it and again after the destructor's reset.
    if (area_) area_->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}

void EditorMDIWindow::DefaultKeyInput(const KeyCode& key, char character) {
    // The qualified call matters: this class's own KeyInput would send the key back into the host.
    Window::KeyInput(KeyEvent(character, key));
}

void EditorMDIWindow::Activate() {
    ActivateEditorMenu();
    ChangeHelpId(55);
    // The application's link and the base activation run only for a real MDI activation; the focus
    // and the posted event 8952 follow in either case.
    if (IsMDIActivate()) {
        if (GetService()) GetService()->CallActivateHdl(this);
        DefaultActivate();
    }
    if (area_) area_->GrabFocus();
    if (Application* app = GetpApp()) app->PostUserEvent(3, reinterpret_cast<void*>(uintptr_t(8952)));
}

void EditorMDIWindow::Deactivate() {
    DeactivateEditorMenu();
    MdiWindowBase::Deactivate();
}

bool EditorMDIWindow::Close() { return QueryClose(); }

bool EditorMDIWindow::CloseWindow() {
    EditorService* service = GetService();
    // Called on the base class, since this class's Close would ask the user again.
    MDIWindow::Close();
    // The window goes once the engine has finished (user event 2).
    PostDeferredDelete(this);
    auto* mdi = dynamic_cast<MDIApplication*>(GetpApp());
    // The count is taken after the close, so zero means this was the last visible window. Without
    // an MDI application there is no count, and every close calls the link.
    if (service && (!mdi || mdi->GetVisibleWindowCount() == 0)) service->CallLastClosedHdl();
    return true;
}

bool EditorMDIWindow::ExecuteCommand(uint16_t id) { return ExecuteMenuCommand(id); }

// The bar belongs to the service and is shared by its MDI windows, so no window may delete it.
Menu* EditorMDIWindow::CreateMenu() { return GetService() ? GetService()->GetMenuBar() : nullptr; }

void EditorMDIWindow::ActivateMenu() {
    auto* bar = dynamic_cast<MenuBar*>(GetMenu());
    Application* app = GetpApp();
    if (!bar || !app) return;
    app->ChangeAppMenu(bar);
    // The application gets this bar's own Window popup, so the switch has to follow each change of
    // the bar.
    if (auto* mdi = dynamic_cast<MDIApplication*>(app)) mdi->ChangeMDIMenu(bar->GetPopupMenu(EditorMenuId::WindowPopup));
}

void EditorMDIWindow::SetTitle(const String& title) { MdiWindowBase::SetText(title); }
