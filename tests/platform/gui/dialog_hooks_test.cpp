/*
 * Sends Qt key events to an edit and records the Windows-style messages a WH_MSGFILTER hook gets
 * for them. EditorHook keeps its log, Ctrl state and handle in static members, since a hook
 * procedure is a plain function without an object; the fixture resets them around a test. One test
 * has the edit in a dialog, where a key taken by the hook must not press the default button; the
 * other has it in a work window, where the hook must stay silent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog.h"
#include "platform/gui/edit.h"
#include "platform/win/msgfilter.h"

namespace {

// A hook as an editor control in a dialog installs it: it tracks Ctrl and takes
// Ctrl+Return and Alt with the cursor keys; everything is logged.
struct EditorHook {
    static inline std::vector<std::string> log;
    static inline bool ctrl = false;
    static inline HHOOK handle = nullptr;

    static LRESULT Proc(int code, WPARAM wParam, LPARAM lParam) {
        // The Windows hook rules want a negative code handed on unprocessed, so it is not logged
        // either.
        if (code < 0) return CallNextHookEx(handle, code, wParam, lParam);
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        // Alt comes with the message itself; key messages carry no bit for Ctrl, which is why it
        // is tracked in a static.
        const bool alt = (m->lParam & KF_ALTDOWN_BIT) != 0;
        std::string name;
        switch (m->message) {
        case WM_KEYDOWN: name = "down"; break;
        case WM_KEYUP: name = "up"; break;
        case WM_SYSKEYDOWN: name = "sysdown"; break;
        case WM_SYSKEYUP: name = "sysup"; break;
        case WM_CHAR: name = "char"; break;
        case WM_SYSCHAR: name = "syschar"; break;
        default: name = "?"; break;
        }
        log.push_back(name + " " + std::to_string(m->wParam) + (alt ? " alt" : ""));
        if (m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN) {
            if (m->wParam == VK_CONTROL) ctrl = true;
            // A result of 1 takes the key from the dialog, 0 lets it pass.
            if (m->wParam == VK_RETURN && ctrl && !alt) return 1;
            if (alt && m->wParam >= VK_PRIOR && m->wParam <= VK_DOWN) return 1;
        }
        if ((m->message == WM_KEYUP || m->message == WM_SYSKEYUP) && m->wParam == VK_CONTROL) ctrl = false;
        return 0;
    }
};

// Sends a lone press or release, so that Ctrl can stay down across Return. Some widget must have
// the focus, as it is the receiver.
void Send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
    QKeyEvent e(type, key, mods, text);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
}

class EditDialog : public ModalDialog {
public:
    EditDialog() : ModalDialog(nullptr), ok(this), edit(this) {
        ok.SetDefaultButton();
        ok.ChangeClickHdl(Link([this](void*) -> long {
            ++okPressed;
            return 0;
        }));
        ok.Show();
        edit.Show();
    }
    int okPressed = 0;
    OKButton ok;
    Edit edit;
};

class DialogHookTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        EditorHook::log.clear();
        EditorHook::ctrl = false;
    }
    void TearDown() override {
        // Runs after a failed ASSERT as well, so no hook outlives its test.
        if (EditorHook::handle) UnhookWindowsHookEx(EditorHook::handle);
        EditorHook::handle = nullptr;
        App().Reset();
        Pump();
    }
};

TEST_F(DialogHookTest, DialogKeysReachTheHookFirstAndTakenKeysStayFromTheDialog) {
    EditDialog dialog;
    dialog.Show();
    dialog.ToTop();
    dialog.edit.GrabFocus();
    ASSERT_TRUE(dialog.edit.HasFocus());
    EditorHook::handle = SetWindowsHookExA(WH_MSGFILTER, &EditorHook::Proc, nullptr, GetCurrentThreadId());
    ASSERT_NE(EditorHook::handle, nullptr);

    // Ctrl+Return: the hook takes it, the default button stays unpressed.
    Send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    Send(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, "\r");
    Send(QEvent::KeyRelease, Qt::Key_Return, Qt::ControlModifier, "\r");
    Send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(dialog.okPressed, 0);
    // 17 is Ctrl and 13 Return. Taking the key down also drops its character, so there is no "char
    // 13"; the releases still come.
    EXPECT_EQ(EditorHook::log, (std::vector<std::string>{"down 17", "down 13", "up 13", "up 17"}));

    // Return alone stays with the dialog.
    EditorHook::log.clear();
    EditorHook::ctrl = false;
    SendKey(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(dialog.okPressed, 1);
    EXPECT_EQ(EditorHook::log, (std::vector<std::string>{"down 13", "char 13", "up 13"}));

    // Alt with a cursor key comes as a system key with the Alt bit; a typed character
    // follows its key.
    EditorHook::log.clear();
    // Left is 37, within the range from VK_PRIOR (33) to VK_DOWN (40), so the hook takes it.
    SendKey(Qt::Key_Left, Qt::AltModifier);
    SendKey(Qt::Key_A, Qt::ShiftModifier, "A");
    EXPECT_EQ(EditorHook::log, (std::vector<std::string>{"sysdown 37 alt", "sysup 37 alt", "down 65", "char 65", "up 65"}));
    EXPECT_EQ(FromQString(static_cast<QLineEdit*>(GetFrameWidget(&dialog.edit))->text()), String("A"));
}

TEST_F(DialogHookTest, KeysOutsideDialogsDoNotReachTheHook) {
    WorkWindow main(nullptr);
    main.Show();
    Edit edit(&main);
    edit.Show();
    edit.GrabFocus();
    ASSERT_TRUE(edit.HasFocus());
    EditorHook::handle = SetWindowsHookExA(WH_MSGFILTER, &EditorHook::Proc, nullptr, 0);
    SendKey(Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_TRUE(EditorHook::log.empty());
    // The text shows that the key did arrive, so the empty log is not due to a lost key.
    EXPECT_EQ(edit.GetText(), String("b"));
}

}  // namespace
