/*
 * Builds message boxes from a kind and style bits, and runs them. The constructor turns the style
 * into button states, and the default result is read back from those. ShowMessageBox tries the
 * scripted responder first, then the presenter, and falls back to the default result. The
 * presenter and the window provider are statics created on first use and filled through the two
 * setters.
 */
#include "services/message_box.h"

#include <utility>

#include "platform/tools/scripted_responder.h"
#include "services/modal_tracker.h"

namespace {

std::function<int(MessageDialog&)>& Presenter() {
    static std::function<int(MessageDialog&)> presenter;
    return presenter;
}

struct AppWindowProvider {
    std::function<Window*()> window;
    std::function<String()> title;
};

AppWindowProvider& Provider() {
    static AppWindowProvider provider;
    return provider;
}

// Buttons and results are numbered differently, so a button index must not be returned as a
// result; Help and Cancel both map to Cancel.
int ResultOf(MessageBoxButton button) {
    switch (button) {
    case ButtonOk: return MessageResultOk;
    case ButtonYes: return MessageResultYes;
    case ButtonNo: return MessageResultNo;
    case ButtonRetry: return MessageResultRetry;
    default: return MessageResultCancel;
    }
}

}  // namespace

MessageDialog::MessageDialog(Window* parent, int kind, uint16_t style, const String& title, const String& text)
    : parent_(parent), kind_(kind), style_(style), title_(title), text_(text) {
    SetupButtons();
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::SetupButtons() {
    int* b = buttons_;
    // The default bit added below goes into this copy, so GetStyle still returns the caller's
    // bits.
    uint16_t style = style_;
    if (kind_ == MessageBoxInfo) {
        b[ButtonOk] = 2;
    } else {
        // The first matching bit decides and the rest are ignored: 0x30 holds both the OK and the
        // OK+Cancel bit and gives OK and Cancel.
        if (style & MessageStyleRetryCancel) b[ButtonCancel] = b[ButtonRetry] = 1;
        else if (style & MessageStyleYesNoCancel) b[ButtonCancel] = b[ButtonYes] = b[ButtonNo] = 1;
        else if (style & MessageStyleYesNo) b[ButtonYes] = b[ButtonNo] = 1;
        else if (style & MessageStyleOkCancel) b[ButtonOk] = b[ButtonCancel] = 1;
        else if (style & MessageStyleOk) b[ButtonOk] = 1;

        // Without a default bit the affirmative button is chosen. Style 0x40 sets Yes and No to 1,
        // adds MessageStyleDefYes, and the loop below raises Yes to 2.
        if (!(style & (MessageStyleDefOk | MessageStyleDefCancel | MessageStyleDefRetry | MessageStyleDefNo))) {
            if (b[ButtonOk]) style |= MessageStyleDefOk;
            else if (b[ButtonYes]) style |= MessageStyleDefYes;
            else if (b[ButtonRetry]) style |= MessageStyleDefRetry;
        }
        // If several default bits are set, the first one in this order whose button is present
        // wins. A bit for an absent button is passed over: 0x2020 asks for No on an OK+Cancel box,
        // so no button becomes 2 and the default result is Cancel.
        const std::pair<uint16_t, MessageBoxButton> order[] = {
            {MessageStyleDefNo, ButtonNo},         {MessageStyleDefYes, ButtonYes},
            {MessageStyleDefRetry, ButtonRetry},   {MessageStyleDefCancel, ButtonCancel},
            {MessageStyleDefOk, ButtonOk},
        };
        for (const auto& [bit, button] : order) {
            if ((style & bit) && b[button]) {
                b[button] = 2;
                break;
            }
        }
    }
    b[ButtonHelp] = 1;
}

int MessageDialog::GetDefaultResult() const {
    for (int i = 0; i < ButtonCount; ++i)
        if (buttons_[i] == 2) return ResultOf(static_cast<MessageBoxButton>(i));
    return MessageResultCancel;
}

int MessageDialog::GetResourceId() const {
    static const int normal[] = {8984, 8986, 8987, 8985, 8988};
    static const int yesNo[] = {8989, 8991, 8993, 8992, 8990};
    // A kind outside 0 to 4 uses the plain box's entry, which keeps the index inside the tables.
    int k = kind_ >= 0 && kind_ <= 4 ? kind_ : 0;
    // The mask drops the default bits, so style 0x2040 still counts as Yes+No; with kind 3 it
    // gives 8992.
    return (style_ & 0x1FF) == MessageStyleYesNo ? yesNo[k] : normal[k];
}

// The title is fetched when the box is built, not when it is shown.
InfoMessageBox::InfoMessageBox(Window* parent, const String& text)
    : MessageDialog(parent, MessageBoxInfo, MessageStyleOk, GetApplicationWindowTitle(), text) {}

WarningMessageBox::WarningMessageBox(Window* parent, uint16_t style, const String& text)
    : MessageDialog(parent, MessageBoxWarning, style, GetApplicationWindowTitle(), text) {}

QueryMessageBox::QueryMessageBox(Window* parent, uint16_t style, const String& text)
    : MessageDialog(parent, MessageBoxQuery, style, GetApplicationWindowTitle(), text) {}

ErrorMessageBox::ErrorMessageBox(Window* parent, uint16_t style, const String& text)
    : MessageDialog(parent, MessageBoxError, style, GetApplicationWindowTitle(), text) {}

int ShowMessageBox(MessageDialog* box) {
    if (!box) return MessageResultCancel;
    if (ScriptedResponder::IsActive()) {
        AskedDialog asked;
        asked.kind = DialogKind::MessageBox;
        asked.title = box->GetTitle();
        asked.text = box->GetText();
        asked.helpId = box->GetHelpId();
        asked.style = box->GetStyle();
        std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
        // A responder with no answer for this box counts as Cancel.
        if (!answer) return MessageResultCancel;
        if (answer->action) {
            // What the user does while the box is up; the box may be ended meanwhile.
            bool ended = false;
            {
                // The inner scope ends the run before the local flag goes away, as the run's end
                // function refers to it.
                ModalRunScope run(box->GetParent(), [&ended] { ended = true; });
                answer->action(box);
            }
            if (ended) return MessageResultCancel;
        }
        return answer->code;
    }
    if (Presenter()) return Presenter()(*box);
    return box->GetDefaultResult();
}

void SetMessageBoxPresenter(std::function<int(MessageDialog&)> presenter) { Presenter() = std::move(presenter); }

void SetApplicationWindowProvider(std::function<Window*()> window, std::function<String()> title) {
    Provider().window = std::move(window);
    Provider().title = std::move(title);
}

Window* GetApplicationWindow() { return Provider().window ? Provider().window() : nullptr; }

String GetApplicationWindowTitle() { return Provider().title ? Provider().title() : String(); }
