/*
 * Shows a message box as a modal window and returns the chosen button's result code. The
 * constructor copies the button states out of the MessageDialog, and Layout sizes the text,
 * creates the buttons, places them in a centred row and registers their mnemonic keys. A click and
 * a mnemonic key both finish in EndDialog with the same codes from ResultOf.
 * ShowMessageDialogWindow runs the window and keeps its accelerator registered with the
 * application meanwhile.
 */
#include "gui/message_dialog_window.h"

#include <algorithm>
#include <cctype>

#include "gui/center_window.h"
#include "gui/text_metrics.h"
#include "platform/gui/application.h"
#include "platform/gui/system.h"
#include "platform/tools/resmgr.h"

namespace {

// Button resources: the plain button and the same marked as default button.
struct ButtonResources {
    uint16_t normal;
    uint16_t defaultButton;
};

ButtonResources ResourcesOf(MessageBoxButton button) {
    switch (button) {
    case ButtonOk: return {8975, 8976};
    case ButtonCancel: return {8977, 8978};
    // Help has one resource for both roles, so marking it as default changes nothing in what is
    // loaded.
    case ButtonHelp: return {8979, 8979};
    case ButtonYes: return {8980, 8981};
    case ButtonNo: return {8982, 8983};
    case ButtonRetry: return {8973, 8974};
    default: return {0, 0};
    }
}

int ResultOf(MessageBoxButton button) {
    switch (button) {
    case ButtonOk: return MessageResultOk;
    case ButtonYes: return MessageResultYes;
    case ButtonNo: return MessageResultNo;
    case ButtonRetry: return MessageResultRetry;
    // Cancel ends up here, as does any button without a result code of its own.
    default: return MessageResultCancel;
    }
}

// The order in which the buttons are made and placed.
constexpr MessageBoxButton kRowOrder[] = {ButtonOk, ButtonYes, ButtonNo, ButtonRetry, ButtonCancel, ButtonHelp};

// The key of a mnemonic character, or 0.
uint16_t KeyOf(char c) {
    // The cast matters because tolower is undefined for negative values, which a signed char above
    // 127 would produce.
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'z') return static_cast<uint16_t>(KEY_A + (lower - 'a'));
    if (lower >= '0' && lower <= '9') return static_cast<uint16_t>(KEY_0 + (lower - '0'));
    return 0;
}

// The text as it is measured: every CR dropped, then a CR put before every LF.
String MeasuringCopy(const String& text) {
    String copy;
    for (uint16_t i = 0; i < text.Len(); ++i) {
        const char c = text.GetChar(i);
        // Dropping CR first makes line ends uniform: "a\nb" and "a\r\nb" both come out as
        // "a\r\nb".
        if (c == '\r') continue;
        if (c == '\n') copy += '\r';
        copy += c;
    }
    return copy;
}

}  // namespace

MessageDialogWindow::MessageDialogWindow(const MessageDialog& box)
    : DialogBase(box.GetParent(), ResId(static_cast<uint32_t>(box.GetResourceId()), RSC_MODALDIALOG)),
      textField_(this, ResId(1)) {
    accelerator_.ChangeSelectHdl(Link(this, &MessageDialogWindow::AcceleratorHdl));
    if (box.GetKind() != MessageBoxPlain) picture_ = std::make_unique<FixedBitmap>(this, ResId(1));
    // A state of 0 means no such button, 2 means the default button, and other values mean an
    // ordinary one.
    for (int b = 0; b < ButtonCount; ++b) states_[b] = box.GetButtonState(static_cast<MessageBoxButton>(b));
    // Close refuses while this is set: with Yes but no Cancel there is no neutral answer that
    // closing could stand for.
    yesNo_ = (box.GetStyle() & 0x1FF) == MessageStyleYesNo && states_[ButtonYes] && !states_[ButtonCancel];
    ChangeHelpId(box.GetHelpId());
    SetResponderKind(DialogKind::MessageBox);
    SetResponderText(box.GetText());
    Layout(box);
}

MessageDialogWindow::~MessageDialogWindow() = default;

void MessageDialogWindow::Layout(const MessageDialog& box) {
    int count = 0;
    for (int state : states_)
        if (state) ++count;

    // The resource's sizes; the spacing is the margin right of the text field.
    Size dialog = GetOutputSizePixel();
    const Size textSize = textField_.GetSizePixel();
    const Point textPos = textField_.GetPosPixel();
    // The height doubles as the height of one text line. With a dialog 300 wide and a text field
    // 220 wide at x 60, the width is 20.
    const Size spacing(dialog.Width() - textSize.Width() - textPos.X(), textSize.Height());

    textField_.SetText(box.GetText());
    SetText(box.GetTitle());

    // Widen the text field while the text takes more than two lines: double it
    // until it fits, stops getting shorter, or would pass two thirds of the screen.
    const TextMetrics& metrics = GetDialogTextMetrics();
    const String copy = MeasuringCopy(box.GetText());
    const long screenWidth = System::GetScreenSizePixel().Width();
    // Holds the last pixel column, not the width, hence the right + 1 wherever a width is needed.
    long right = textSize.Width() - 1;
    long height = 0;
    long lines = -1;
    for (bool first = true;; first = false) {
        height = MeasureTextWrapped(metrics, copy, right + 1);
        if (height <= 2 * spacing.Height()) break;
        // The test avoids a division by zero when the text field has no height.
        const long lineCount = spacing.Height() > 0 ? height / spacing.Height() : 0;
        // The last doubling gained nothing but stays in effect; the first pass is exempt because
        // it has no earlier count to compare.
        if (!first && lineCount == lines) break;
        lines = lineCount;
        const long candidate = 2 * right;
        if (screenWidth * 2 / 3 < candidate) break;
        right = candidate;
    }
    if (height < textSize.Height()) height = textSize.Height();
    // The text field draws its lines as its font asks, which may take a few
    // pixels more than the lines measured: its last line is never cut.
    if (!AreDialogTextMetricsReplaced()) height = std::max(height, textField_.GetTextHeightForWidth(right + 1));
    textField_.ChangeSizePixel(Size(right + 1, height));
    // The dialog grows by what the text field gained and never shrinks below the resource's size.
    dialog.Width() += std::max(0L, right + 1 - textSize.Width());
    dialog.Height() += std::max(0L, height - textSize.Height());

    for (MessageBoxButton b : kRowOrder) {
        if (!states_[b]) continue;
        const ButtonResources ids = ResourcesOf(b);
        const ResId id(states_[b] == 2 ? ids.defaultButton : ids.normal);
        PushButton* button;
        switch (b) {
        case ButtonOk: button = new OKButton(this, id); break;
        case ButtonCancel: button = new CancelButton(this, id); break;
        case ButtonHelp: button = new HelpButton(this, id); break;
        default: button = new PushButton(this, id); break;
        }
        button->SetDefaultButton(states_[b] == 2);
        buttons_[b].reset(button);
    }
    const Size buttonSize = buttons_[ButtonHelp] ? buttons_[ButtonHelp]->GetSizePixel() : Size();

    // The button row below the text, centred; the box widens for a wider row.
    const long rowWidth = spacing.Width() * (count + 1) + buttonSize.Width() * count;
    const long rowHeight = spacing.Height() / 2 + buttonSize.Height();
    dialog.Height() += rowHeight;
    if (rowWidth > dialog.Width()) {
        // Moves picture and text by half the extra width so they stay centred: a dialog of 200
        // widened to 280 shifts them by 40.
        const long shift = (rowWidth - dialog.Width()) / 2;
        if (picture_) picture_->ChangePosPixel(picture_->GetPosPixel() + Point(shift, 0));
        textField_.ChangePosPixel(textField_.GetPosPixel() + Point(shift, 0));
        dialog.Width() = rowWidth;
    }
    SetOutputSizePixel(dialog);
    CenterWindow(this);

    long x = (dialog.Width() - rowWidth) / 2 + spacing.Width();
    // This is the bottom edge from before the row was added, so half a line height stays free
    // below the buttons.
    const long y = dialog.Height() - rowHeight;
    for (MessageBoxButton b : kRowOrder) {
        PushButton* button = buttons_[b].get();
        if (!button) continue;
        button->ChangePosPixel(Point(x, y));
        x += buttonSize.Width() + spacing.Width();
        // Help gets no handler from here, so pressing it does not end the dialog through
        // ButtonClickHdl.
        if (b != ButtonHelp) button->ChangeClickHdl(Link(this, &MessageDialogWindow::ButtonClickHdl));
        button->Show();
        if (b == ButtonYes || b == ButtonNo || b == ButtonRetry) {
            const String text = button->GetText();
            const uint16_t tilde = text.Search('~');
            // The tilde marks the mnemonic, so "~Yes" registers the Y key; a tilde at the very end
            // has no character to mark.
            if (tilde != String::NotFound && tilde + 1 < text.Len()) {
                if (const uint16_t key = KeyOf(text.GetChar(tilde + 1)))
                    accelerator_.InsertItem(static_cast<uint16_t>(ResultOf(b)), KeyCode(key));
            }
        }
    }

    if (picture_) {
        const Point pos = picture_->GetPosPixel();
        const long pictureHeight = picture_->GetSizePixel().Height();
        // Centres the picture in the area above the button row, which needs the final height: (200
        // - 32 - 40) / 2 = 64 for a picture 32 high and a row of 40.
        picture_->ChangePosPixel(Point(pos.X(), (dialog.Height() - pictureHeight - rowHeight) / 2));
    }
}

long MessageDialogWindow::ButtonClickHdl(Button* button) {
    for (int b = 0; b < ButtonCount; ++b)
        if (buttons_[b] && buttons_[b].get() == button) {
            EndDialog(static_cast<short>(ResultOf(static_cast<MessageBoxButton>(b))));
            return 1;
        }
    return 0;
}

long MessageDialogWindow::AcceleratorHdl(Accelerator* accelerator) {
    const uint16_t id = accelerator->GetCurItemId();
    // Item ids are result codes, so an accepted id can go to EndDialog unchanged.
    if (id != MessageResultYes && id != MessageResultNo && id != MessageResultRetry) return 0;
    EndDialog(static_cast<short>(id));
    return 1;
}

bool MessageDialogWindow::Close() {
    if (yesNo_) return false;
    return DialogBase::Close();
}

int ShowMessageDialogWindow(MessageDialog& box) {
    MessageDialogWindow window(box);
    Application* app = GetpApp();
    if (app) app->InsertAccel(&window.GetAccelerator());
    const short result = RunModal(&window);
    // The accelerator belongs to the local window, so it must be taken out before the function
    // returns and destroys it.
    if (app) app->RemoveAccel(&window.GetAccelerator());
    return result;
}
