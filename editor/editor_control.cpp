/*
 * Makes the editor engine usable as a control in a dialog. A dialog takes keys such as Tab and
 * Return for itself, so the focused control installs a message hook that picks out the editor's
 * keys and sends them to KeyInput. The hook's state is one record shared by the controls: GetFocus
 * claims it, and LoseFocus or the destructor gives it up. A second shared list holds the living
 * controls, through which TextsFit checks a whole dialog before its texts are taken.
 */
#include "editor/editor_control.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_service.h"
#include "gui/element_dialog.h"
#include "platform/gui/menu.h"
#include "platform/tools/keycode.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// The dialog key hook's state: at most one hook, for the focused control.
struct DialogKeyHookState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    // The owner of the hook. It is set even if Windows refused the hook, so hook is tested for
    // null separately.
    EditorControl* control = nullptr;
    HHOOK hook = nullptr;
};

DialogKeyHookState& HookState() {
    static DialogKeyHookState state;
    return state;
}

uint16_t HookModifiers() {
    const DialogKeyHookState& s = HookState();
    return static_cast<uint16_t>((s.shift ? KEY_SHIFT : 0) | (s.ctrl ? KEY_MOD1 : 0) | (s.alt ? KEY_MOD2 : 0));
}

// The key code of a cursor-block virtual key (33 to 40).
uint16_t CursorKeyOf(WPARAM vk) {
    // In the order of the virtual keys: 33 is Page Up, 37 is Left (index 4), 40 is Down. The
    // result 0 means the key is not one of them.
    static constexpr uint16_t kCodes[] = {KEY_PAGEUP, KEY_PAGEDOWN, KEY_END, KEY_HOME, KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN};
    return vk >= 33 && vk <= 40 ? kCodes[vk - 33] : 0;
}

constexpr WinBits kReadOnlyStyle = 128;

// The controls alive, for the check of a whole dialog.
std::vector<EditorControl*>& LiveControls() {
    static std::vector<EditorControl*> controls;
    return controls;
}

// A window counts as inside itself. A null window or a null ancestor gives false.
bool IsInside(const Window* window, const Window* ancestor) {
    for (const Window* w = window; w; w = w->GetParent())
        if (w == ancestor) return true;
    return false;
}

}  // namespace

EditorControl::EditorControl(Window* parent, const ResId& resId)
    : Control(parent, resId), EditorWindowHost(EditorService::GetCurrent()) {
    Construct(false);
}

EditorControl::EditorControl(Window* parent, WinBits style)
    : Control(parent, style & 0xFFFF), EditorWindowHost(EditorService::GetCurrent()) {
    Construct(style & kReadOnlyStyle);
}

void EditorControl::Construct(bool readOnly) {
    // Entered before the opening can be cancelled; the destructor takes the control off the list
    // in either case.
    LiveControls().push_back(this);
    InstallEditorReadOnlySetter([](EditorControl* editor, bool on) { editor->SetReadOnly(on); });
    SetControlKindName(this, "EditorControl");
    AttachView(this);
    SetEngine(new EditorEngine(this, this, GetService(), false));
    if (IsOpenCancelled()) return;
    GetEngine()->SetHostKind(EditorHostControl);
    GetMenu();
    ApplyBackground(GetService());
    EnableDrop(true);
    modified_ = false;
    if (readOnly) SetReadOnly(true);
    SetSyntaxHighlighting(false);
}

EditorControl::~EditorControl() {
    // Leaves the list first, so that TextsFit cannot reach a control whose engine is closing.
    std::erase(LiveControls(), this);
    if (GetEngine()) GetEngine()->Close();
    // A control destroyed while it has the focus would otherwise leave its pointer in the shared
    // hook state.
    RemoveKeyHook();
    DetachView();
}

// ---------------------------------------------------------------------------
// Text

void EditorControl::SetText(const String& text) { SetWholeText(text.View()); }

// Replaces the text without setting modified_; callers that count this as a change, such as
// EditorButton::WindowClosed, call SetModified themselves.
void EditorControl::SetWholeText(std::string_view in) {
    EditorEngine* engine = GetEngine();
    if (!engine) return;
    // Selection and cursor go to the start before the text changes, so that they do not point past
    // the end of a shorter one.
    engine->SetSelection(TextPosition(), TextPosition());
    engine->GotoPosition(false, TextPosition(0, 0));
    // CR LF, CR and a lone LF each end a line (texts of the model end lines with LF).
    std::string lines;
    lines.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // A lone LF becomes CR, while CR LF and CR are copied: "a\nb\r\nc" becomes "a\rb\r\nc".
        // The test looks at the input, not at lines: for "\n\n" it would otherwise see the CR just
        // written, keep the second LF and merge two line ends into one.
        if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r'))
            lines += '\r';
        else
            lines += in[i];
    }
    engine->GetDocument().SetText(std::string_view(lines));
    // The recorded actions refer to the old text and could not be applied to the new one.
    engine->GetActionList().Clear();
    engine->GotoPosition(false, TextPosition(0, 0));
    engine->UpdateScrollRange();
    engine->ShowCursor();
    Window::Invalidate();
}

String EditorControl::GetText() const {
    // The whole text (TextFits tells beforehand whether it fits).
    return String(GetWholeText());
}

std::string EditorControl::GetWholeText() const {
    EditorEngine* engine = GetEngine();
    return engine ? engine->GetDocument().GetWholeText() : std::string();
}

// Counts bytes, and exactly String::MaxLen still fits. Callers ask this before GetText, and a
// false result has already shown the message and moved the focus here.
bool EditorControl::TextFits() {
    if (GetWholeText().size() <= String::MaxLen) return true;
    InfoMessageBox box(GetParent(), LoadResString(12320));
    box.ChangeHelpId(3087);
    ShowMessageBox(&box);
    GrabFocus();
    return false;
}

bool EditorControl::TextsFit(const Window* dialog) {
    // Stops at the first text that is too long, so the user gets one message and the focus stays
    // on that control.
    for (EditorControl* control : std::vector<EditorControl*>(LiveControls()))
        if (IsInside(control, dialog) && !control->TextFits()) return false;
    return true;
}

bool EditorControl::LoadFile(const String& fileName) {
    EditorEngine* engine = GetEngine();
    if (!engine) return false;
    engine->SetSelection(TextPosition(), TextPosition());
    // The result is only returned at the end: the actions, cursor and scroll range are reset after
    // a failed load too. Putting the old text back is the caller's task, as in
    // EditorButton::FinishExternal.
    const bool loaded = engine->GetDocument().Load(fileName);
    engine->GetActionList().Clear();
    engine->GotoPosition(false, TextPosition(0, 0));
    engine->UpdateScrollRange();
    Window::Invalidate();
    Window::Update();
    return loaded;
}

bool EditorControl::SaveFile(const String& fileName) {
    EditorEngine* engine = GetEngine();
    return engine && engine->GetDocument().Save(this, fileName);
}

// Returns the handler it replaces, so that a caller can put it back or call it in turn.
Link EditorControl::SetModifyHdl(const Link& handler) {
    Link previous = modify_;
    modify_ = handler;
    return previous;
}

// Setting true calls the handler each time, even if the flag was set already; setting false calls
// no handler but tells the engine.
void EditorControl::SetModified(bool modified) {
    modified_ = modified;
    if (modified)
        modify_.Call(this);
    else if (GetEngine())
        GetEngine()->SetUnmodified();
}

void EditorControl::SetInsertMode(bool insert) {
    EditorEngine* engine = GetEngine();
    // The command is a toggle, so it runs only when the mode differs: insert true while the engine
    // overwrites switches, insert true while it inserts does nothing.
    if (engine && engine->IsOverwrite() == insert) engine->Execute(EditorCmd::InsertOverwrite);
}

bool EditorControl::IsInsertMode() const { return !GetEngine() || !GetEngine()->IsOverwrite(); }

// ---------------------------------------------------------------------------
// Window operations

void EditorControl::GetFocus() {
    InstallKeyHook();
    ViewStateChanged();
}

void EditorControl::LoseFocus() { RemoveKeyHook(); }

void EditorControl::KeyInput(const KeyEvent& event) {
    if (!HasFocus()) {
        Window::KeyInput(event);
        return;
    }
    const KeyCode& key = event.GetKeyCode();
    // The hook sends bare key codes and its modifiers are added here: Ctrl+Return arrives as
    // KEY_RETURN and goes on as KEY_RETURN with KEY_MOD1. Modifiers already in the event are
    // unaffected by the OR.
    const uint16_t code = static_cast<uint16_t>(key.GetFullCode() | HookModifiers());
    EditorWindowHost::KeyInput(KeyEvent(event.GetCharCode(), KeyCode(code), event.GetRepeat()));
}

void EditorControl::MouseMove(const MouseEvent& event) {
    if (HasFocus())
        EditorWindowHost::MouseMove(event);
    else
        Window::MouseMove(event);
}

void EditorControl::MouseButtonUp(const MouseEvent& event) {
    if (HasFocus())
        EditorWindowHost::MouseButtonUp(event);
    else
        Window::MouseButtonUp(event);
}

void EditorControl::MouseButtonDown(const MouseEvent& event) {
    // The focus is taken before the host sees the click, because the moves and the release that
    // follow reach the host only with the focus.
    if (!HasFocus()) GrabFocus();
    EditorWindowHost::MouseButtonDown(event);
}

void EditorControl::Paint(const Rectangle& rect) { EditorWindowHost::Paint(rect); }

void EditorControl::Resize() { EditorWindowHost::Resize(); }

void EditorControl::DefaultKeyInput(const KeyCode& key, char character) {
    Window::KeyInput(KeyEvent(character, key));
}

Menu* EditorControl::CreateMenu() {
    popup_ = true;
    return GetService() ? GetService()->GetPopupMenu() : nullptr;
}

// Sent to the base class, where Tab moves the focus; the control's own KeyInput would give it to
// the editor.
void EditorControl::FocusNext() { Window::KeyInput(KeyEvent(9, KeyCode(KEY_TAB))); }

void EditorControl::FocusPrevious() { Window::KeyInput(KeyEvent(9, KeyCode(KEY_TAB | KEY_SHIFT))); }

void EditorControl::PressDefaultButton() { Window::KeyInput(KeyEvent(13, KeyCode(KEY_RETURN))); }

// ---------------------------------------------------------------------------
// Dialog key hook

void EditorControl::InstallKeyHook() {
    DialogKeyHookState& s = HookState();
    // A control cannot take the hook over from another one, so the old control's LoseFocus has to
    // come before the new one's GetFocus.
    if (s.control) return;
    s.control = this;
    // A key released while no hook was in place went unseen, so the earlier states cannot be
    // relied on.
    s.shift = s.ctrl = s.alt = false;
    // The thread id limits the hook to this thread, which is why no module handle is needed.
    s.hook = SetWindowsHookExA(WH_MSGFILTER, &EditorControl::DialogKeyHook, nullptr, GetCurrentThreadId());
}

void EditorControl::RemoveKeyHook() {
    DialogKeyHookState& s = HookState();
    // Only the control that installed the hook removes it.
    if (s.control != this) return;
    s.control = nullptr;
    if (s.hook) {
        UnhookWindowsHookEx(s.hook);
        s.hook = nullptr;
    }
}

EditorControl* EditorControl::GetHookedControl() { return HookState().control; }

// Returning 1 keeps the message from the dialog; returning 0 lets the dialog handle it.
LRESULT EditorControl::DialogKeyHook(int code, WPARAM wParam, LPARAM lParam) {
    DialogKeyHookState& s = HookState();
    // Windows requires a negative code to be passed on without processing.
    if (code < 0) return CallNextHookEx(s.hook, code, wParam, lParam);
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (!s.control || code != MSGF_DIALOGBOX || !msg) return 0;
    EditorControl* control = s.control;
    const UINT m = msg->message;
    const WPARAM vk = msg->wParam;
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_KEYUP || m == WM_SYSKEYUP) {
        const bool down = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
        // Shift and Control are followed from press to release, so the key-up messages matter too;
        // Alt is read afresh from a bit of each key message.
        if (vk == VK_SHIFT) s.shift = down;
        if (vk == VK_CONTROL) s.ctrl = down;
        s.alt = (msg->lParam & KF_ALTDOWN_BIT) != 0;
    }
    // Ctrl+Return and Ctrl+Tab go to the editor, leaving plain Return and Tab to the dialog.
    // s.ctrl is still set during the call, so KeyInput adds the modifier.
    if (m == WM_KEYDOWN && vk == VK_RETURN && s.ctrl && !s.alt && !s.shift) {
        control->KeyInput(KeyEvent(13, KeyCode(KEY_RETURN)));
        return 1;
    }
    if (m == WM_KEYDOWN && vk == VK_TAB && s.ctrl && !s.alt && !s.shift) {
        control->KeyInput(KeyEvent(9, KeyCode(KEY_TAB)));
        return 1;
    }
    if ((m == WM_CHAR || m == WM_SYSCHAR) && s.alt) {
        const unsigned char c = static_cast<unsigned char>(vk & 0xFF);
        // With Alt down, ASCII letters and digits stay with the dialog for its mnemonics, while
        // other printable characters go to the editor: 'f' is left, '@' is taken. Codes from 128
        // up are taken without asking isalnum, whose answer there depends on the locale.
        if (c >= 32 && !(c < 128 && std::isalnum(c))) {
            control->KeyInput(KeyEvent(static_cast<char>(c), KeyCode(0)));
            return 1;
        }
        return 0;
    }
    if ((m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && s.alt) {
        // Alt with a cursor key goes to the editor: virtual key 37 becomes KEY_LEFT, and KeyInput
        // adds KEY_MOD2. Other Alt keys fall through to the dialog.
        if (const uint16_t key = CursorKeyOf(vk)) {
            control->KeyInput(KeyEvent(0, KeyCode(key)));
            return 1;
        }
    }
    return 0;
}
