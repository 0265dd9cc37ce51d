// The window of a message box: built from the box's dialog resource, it sizes
// itself to the text, lays out the buttons the box's style asks for, and ends
// with the code of the pressed button. ShowMessageBox shows boxes through it
// once the GUI services are installed.
#pragma once

#include <memory>

#include "gui/dialog_base.h"
#include "platform/gui/accel.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "services/message_box.h"

class MessageDialogWindow : public DialogBase {
public:
    explicit MessageDialogWindow(const MessageDialog& box);
    ~MessageDialogWindow() override;

    // A box with Yes and No alone cannot be closed: it needs an answer.
    bool Close() override;

    FixedText& GetTextField() { return textField_; }
    FixedBitmap* GetPicture() const { return picture_.get(); }
    // The button, or none when the box does not have it.
    PushButton* GetButton(MessageBoxButton button) const { return buttons_[button].get(); }
    int GetButtonState(MessageBoxButton button) const { return states_[button]; }
    // Yes, No and Retry by their mnemonic keys (ids 2, 3 and 4).
    Accelerator& GetAccelerator() { return accelerator_; }
    bool IsYesNoBox() const { return yesNo_; }

private:
    void Layout(const MessageDialog& box);
    long ButtonClickHdl(Button* button);
    long AcceleratorHdl(Accelerator* accelerator);

    FixedText textField_;
    int states_[ButtonCount] = {};
    std::unique_ptr<PushButton> buttons_[ButtonCount];
    Accelerator accelerator_;
    std::unique_ptr<FixedBitmap> picture_;
    bool yesNo_ = false;
};

// Shows the box: puts its accelerator into the application, runs it with
// RunModal, takes the accelerator out again; returns the pressed button.
int ShowMessageDialogWindow(MessageDialog& box);
