/*
 * Translates a Qt key event into Win32 messages and offers them to the message filter hooks with
 * the code MSGF_DIALOGBOX. The key-down or key-up message goes first; if no hook takes it, a press
 * that yields text is offered again as a character message. A result of true means that a hook
 * took one of the two.
 */
#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>

#include "platform/gui/shell_impl.h"
#include "platform/gui/window_impl.h"
#include "platform/win/msgfilter.h"

namespace {

// Returns 0 for a key without a mapping, and the caller then offers no key message. The keypad is
// tested first because Qt uses the same key code for both digit rows: Key_5 gives VK_NUMPAD5 with
// the keypad modifier and '5' without it.
WPARAM VirtualKey(const QKeyEvent* e) {
    const int k = e->key();
    if (e->modifiers() & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return VK_NUMPAD0 + WPARAM(k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return WPARAM('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return WPARAM('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + WPARAM(k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

}  // namespace

bool OfferKeyToMessageHooks(QWidget* receiver, const QKeyEvent* e) {
    if (!e || !HasMsgFilterHook()) return false;
    const bool press = e->type() != QEvent::KeyRelease;
    const Qt::KeyboardModifiers mods = e->modifiers();
    // When Alt itself is released the modifier is already off, so the key is tested too.
    const bool alt = (mods & Qt::AltModifier) || e->key() == Qt::Key_Alt;
    const bool ctrl = mods & Qt::ControlModifier;
    // Ctrl+Alt, which is how Windows reports AltGr, counts as ordinary typing, while F10 is a
    // system key even without Alt.
    const bool sys = (alt && !ctrl) || e->key() == Qt::Key_F10;

    MSG msg;
    msg.hwnd = FindWindow(receiver);
    msg.time = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
    const QPoint cursor = QCursor::pos();
    msg.pt.x = cursor.x();
    msg.pt.y = cursor.y();
    // The low 16 bits hold the repeat count, at least 1. Bit 30 says the key was down before and
    // bit 31 that it is going up, so a release sets both and an auto-repeated press only bit 30.
    LPARAM lParam = std::max(1, e->count()) & 0xFFFF;
    if (alt) lParam |= KF_ALTDOWN_BIT;
    if (!press)
        lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    else if (e->isAutoRepeat())
        lParam |= LPARAM(1) << 30;

    if (const WPARAM vk = VirtualKey(e)) {
        msg.message = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
        msg.wParam = vk;
        msg.lParam = lParam;
        if (CallMsgFilterA(&msg, MSGF_DIALOGBOX)) return true;
    }
    const QString text = e->text();
    if (!press || text.isEmpty()) return false;
    // Just the first UTF-16 unit is offered; a negative result means that Windows-1252 has no such
    // character.
    const int byte = UnicodeToCp1252(text.at(0).unicode());
    if (byte < 0) return false;
    msg.message = alt && !ctrl ? WM_SYSCHAR : WM_CHAR;
    msg.wParam = static_cast<WPARAM>(byte);
    msg.lParam = lParam;
    return CallMsgFilterA(&msg, MSGF_DIALOGBOX) != FALSE;
}
