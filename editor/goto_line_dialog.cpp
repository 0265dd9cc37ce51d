/*
 * Checks the entered line number and controls when the dialog may close. OnOk either stores the
 * number and ends the dialog with 1, or calls Refuse and leaves it open; OnCancel ends it with 0.
 * They share mayClose_, which Close consults: a refused OK blocks closing until a valid OK or a
 * cancel.
 */
#include "editor/goto_line_dialog.h"

#include <cctype>
#include <cstdint>

#include "platform/gui/system.h"
#include "services/message_box.h"
#include "services/text_loader.h"

// A window 400 wide on a screen 1920 wide gets x = (1920 - 400) / 2 = 760. The comparison keeps a
// larger window from getting a negative position.
Point CenterOnScreen(const Size& windowSize) {
    const Size screen = System::GetScreenSizePixel();
    const long x = windowSize.Width() > screen.Width() ? 0 : (screen.Width() - windowSize.Width()) / 2;
    const long y = windowSize.Height() > screen.Height() ? 0 : (screen.Height() - windowSize.Height()) / 2;
    return Point(x, y);
}

GotoLineDialog::GotoLineDialog(Window* parent, int32_t maxLine) : GotoLineDialogLayout(parent), maxLine_(maxLine) {
    okButton3.ChangeClickHdl(Link(this, &GotoLineDialog::OnOk));
    cancelButton4.ChangeClickHdl(Link(this, &GotoLineDialog::OnCancel));
    SetPosPixel(CenterOnScreen(GetSizePixel()));
}

GotoLineDialog::~GotoLineDialog() = default;

bool GotoLineDialog::Close() {
    if (!mayClose_) return false;
    return GotoLineDialogLayout::Close();
}

void GotoLineDialog::Refuse(uint16_t text, uint32_t helpId, const String& suffix) {
    mayClose_ = false;
    InfoMessageBox box(this, LoadResString(text) + suffix);
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

long GotoLineDialog::OnOk(void*) {
    const String text = edit2.GetText();
    // Cleared first, so a refused entry does not leave the number of an earlier one.
    line_ = 0;
    if (text.IsEmpty()) {
        Refuse(12000, 3083);
        return 0;
    }
    // Digits only; a number too long for 32 bits is out of range, not wrapped.
    int64_t number = 0;
    for (uint16_t i = 0; i < text.Len(); ++i) {
        // isdigit needs a non-negative value, and a plain char may be negative.
        const unsigned char c = static_cast<unsigned char>(text.GetChar(i));
        if (c >= 128 || !std::isdigit(c)) {
            Refuse(12001, 3084);
            return 0;
        }
        // Stops growing once past INT32_MAX, so the value stays below 22 thousand million and
        // cannot overflow 64 bits, while the loop still checks the remaining characters.
        if (number <= INT32_MAX) number = number * 10 + (c - '0');
    }
    if (number < 1 || number > maxLine_) {
        Refuse(12002, 3085, String(static_cast<long>(maxLine_)));
        return 0;
    }
    line_ = static_cast<int32_t>(number);
    mayClose_ = true;
    EndDialog(1);
    return 1;
}

long GotoLineDialog::OnCancel(void*) {
    mayClose_ = true;
    EndDialog(0);
    return 0;
}
