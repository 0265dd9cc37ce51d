// Dialogs: built in code or from a dialog resource (a form compiled into the program).
//
// Dialog keys are the layer's: Return presses the focused push button or else the
// default button (never a disabled one), Escape presses the Cancel button (or closes
// the dialog), Tab and Shift+Tab move the focus, Alt with a mnemonic letter focuses
// (and presses) the control whose text carries it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/window.h"
#include "platform/tools/scripted_responder.h"

inline constexpr WinBits WB_STDDIALOG = WB_MOVEABLE | WB_CLOSEABLE;

struct DialogData;

class Dialog : public SysWin {
public:
    ~Dialog() override;

protected:
    Dialog(WindowType type, Window* parent, WinBits style);
    Dialog(WindowType type, Window* parent, const ResId& resId);

private:
    friend struct DialogAccess;
    std::unique_ptr<DialogData> dd_;
};

class ModalDialog : public Dialog {
public:
    explicit ModalDialog(Window* parent, WinBits style = WB_STDDIALOG);
    ModalDialog(Window* parent, const ResId& resId);

    // Shows the dialog and runs a nested event loop until EndDialog; returns the code
    // given to EndDialog. Timers, user events and other windows keep working meanwhile;
    // the window the dialog belongs to takes no input. While the scripted responder is
    // installed the dialog is not shown: the next queued answer (kind Modal, or the kind
    // set with SetResponderKind) gives the control values (by control name), an action
    // (called with this ModalDialog*), and the code, which presses the OK button (1) or
    // the Cancel button (0) or else ends the dialog with it. Without an answer the
    // failure is reported and Execute returns 0.
    virtual short Execute();
    void EndDialog(short result = 0);
    bool IsInExecute() const;

    // Ends a running dialog with 0; hides it otherwise.
    bool Close() override;

    // How the scripted responder sees this dialog (message boxes use MessageBox and
    // their message text).
    void SetResponderKind(DialogKind kind);
    void SetResponderText(const String& text);

protected:
    ModalDialog(WindowType type, Window* parent, WinBits style) : Dialog(type, parent, style) {}
    // The nested loop without the responder.
    short RunModalLoop();
    // Applies a scripted answer's values and action; returns true when the action
    // already ended the dialog.
    bool ApplyScriptedAnswer(const ScriptedAnswer& answer);
};

class ModelessDialog : public Dialog {
public:
    explicit ModelessDialog(Window* parent, WinBits style = WB_STDDIALOG);
    ModelessDialog(Window* parent, const ResId& resId);
};
