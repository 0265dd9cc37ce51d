// The "Goto line" dialog of the editor: asks for a line number from 1 to the
// document's line count.
#pragma once

#include <cstdint>

#include "editor/goto_line_dialog_layout.h"
#include "platform/tools/geometry.h"

// The position that centres a window of the given size on the screen (0 in a
// direction where the window is larger than the screen).
Point CenterOnScreen(const Size& windowSize);

class GotoLineDialog : public GotoLineDialogLayout {
public:
    GotoLineDialog(Window* parent, int32_t maxLine);
    ~GotoLineDialog() override;

    // Closes only while a close is allowed (not after an OK that failed its check).
    bool Close() override;

    // The entered line number (1-based), valid after the dialog ended with 1.
    int32_t GetLine() const { return line_; }
    bool MayClose() const { return mayClose_; }

    long OnOk(void*);
    long OnCancel(void*);

private:
    void Refuse(uint16_t text, uint32_t helpId, const String& suffix = String());

    int32_t line_ = 0;
    int32_t maxLine_;
    bool mayClose_ = true;
};
