/*
 * Runs the modal dialogs for finding text, replacing text and confirming a single replacement. The
 * find and replace constructors fill their controls from a FindOptions, and TakeOptions copies the
 * controls back once a dialog has been accepted. The button handlers end a dialog with a FindState
 * code, in the find and replace dialogs only after the entered text has passed its checks. The Run
 * functions at the end tie this together: they build the dialog, run it, and write to the caller's
 * variables only for an accepting result, so a cancelled dialog leaves them as they were.
 */
#include "editor/find_dialogs.h"

#include "editor/goto_line_dialog.h"
#include "services/text_loader.h"

namespace {

// The find text combo box: the history, oldest first, and an empty text.
void FillFindHistory(ComboBox& box, const FindOptions& options) {
    box.Clear();
    for (const String& text : options.history) box.InsertEntry(text);
    box.SetText(String());
}

}  // namespace

// ---------------------------------------------------------------------------
// find text

FindTextDialog::FindTextDialog(Window* parent, const FindOptions& options) : FindTextDialogLayout(parent) {
    FillFindHistory(comboBox1, options);
    checkBox1.Check(options.caseSensitive);
    checkBox2.Check(options.wordsOnly);
    checkBox3.Check(options.regularExpressions);
    (options.backward ? radioButton2 : radioButton1).Check();
    (options.markedText ? radioButton4 : radioButton3).Check();
    // The marked text choice can be picked only when the caller allows it.
    radioButton4.Enable(options.markedTextAllowed);
    (options.fromTop ? radioButton6 : radioButton5).Check();
    okButton1.ChangeClickHdl(Link(this, &FindTextDialog::OnOk));
    SetPosPixel(CenterOnScreen(GetSizePixel()));
    comboBox1.GrabFocus();
}

FindTextDialog::~FindTextDialog() = default;

// Leaves confirm, history and markedTextAllowed alone, as this dialog has no control that changes
// them.
void FindTextDialog::TakeOptions(FindOptions& options) const {
    options.caseSensitive = checkBox1.IsChecked();
    options.wordsOnly = checkBox2.IsChecked();
    options.regularExpressions = checkBox3.IsChecked();
    // Has to read the same button the constructor checks for backward: radioButton2 here, but
    // radioButton1 in the replace dialog.
    options.backward = radioButton2.IsChecked();
    options.markedText = radioButton4.IsChecked();
    options.fromTop = radioButton6.IsChecked();
}

// A refused find text returns before EndDialog, so the dialog stays open with the entries intact
// for correction.
long FindTextDialog::OnOk(void*) {
    if (!FindState::CheckFindText(this, GetFindText(), checkBox3.IsChecked(), false)) return 0;
    EndDialog(FindState::Ok);
    return 1;
}

// ---------------------------------------------------------------------------
// replace text

ReplaceTextDialog::ReplaceTextDialog(Window* parent, const FindOptions& options) : ReplaceTextDialogLayout(parent) {
    FillFindHistory(comboBox1, options);
    comboBox2.SetText(String());
    checkBox1.Check(options.caseSensitive);
    checkBox2.Check(options.wordsOnly);
    checkBox3.Check(options.regularExpressions);
    checkBox4.Check(options.confirm);
    (options.backward ? radioButton1 : radioButton2).Check();
    (options.markedText ? radioButton4 : radioButton3).Check();
    radioButton4.Enable(options.markedTextAllowed);
    (options.fromTop ? radioButton6 : radioButton5).Check();
    okButton1.ChangeClickHdl(Link(this, &ReplaceTextDialog::OnOk));
    pushButton1.ChangeClickHdl(Link(this, &ReplaceTextDialog::OnReplaceAll));
    SetPosPixel(CenterOnScreen(GetSizePixel()));
    comboBox1.GrabFocus();
}

ReplaceTextDialog::~ReplaceTextDialog() = default;

void ReplaceTextDialog::TakeOptions(FindOptions& options) const {
    options.caseSensitive = checkBox1.IsChecked();
    options.wordsOnly = checkBox2.IsChecked();
    options.regularExpressions = checkBox3.IsChecked();
    options.confirm = checkBox4.IsChecked();
    // The direction buttons are the other way round from the find dialog: radioButton1 means
    // backward here.
    options.backward = radioButton1.IsChecked();
    options.markedText = radioButton4.IsChecked();
    options.fromTop = radioButton6.IsChecked();
}

// Shared by both accepting buttons, which differ only in the result they pass. The find text is
// checked first, so the question about an empty replacement comes up only for a usable find text.
// With an empty replacement, Replace All ends the dialog with ReplaceAll only after that question
// is confirmed; otherwise the dialog stays open.
void ReplaceTextDialog::EndIfAccepted(short result) {
    if (!FindState::CheckFindText(this, GetFindText(), checkBox3.IsChecked(), true)) return;
    if (GetReplaceText().IsEmpty() && !FindState::ConfirmEmptyReplacement(this)) return;
    EndDialog(result);
}

long ReplaceTextDialog::OnOk(void*) {
    EndIfAccepted(FindState::Ok);
    return 1;
}

long ReplaceTextDialog::OnReplaceAll(void*) {
    EndIfAccepted(FindState::ReplaceAll);
    return 1;
}

// ---------------------------------------------------------------------------
// confirm replacement

ConfirmReplacementDialog::ConfirmReplacementDialog(Window* parent, const String& findText)
    : ConfirmReplacementDialogLayout(parent) {
    fixedText1.SetText(LoadResString(12051) + findText + LoadResString(12052));
    // Starts checked for every replacement asked about; the caller's earlier value is not
    // consulted.
    checkBox1.Check(true);
    pushButton1.ChangeClickHdl(Link(this, &ConfirmReplacementDialog::OnYes));
    pushButton2.ChangeClickHdl(Link(this, &ConfirmReplacementDialog::OnNo));
    SetPosPixel(CenterOnScreen(GetSizePixel()));
    pushButton1.GrabFocus();
}

ConfirmReplacementDialog::~ConfirmReplacementDialog() = default;

long ConfirmReplacementDialog::OnYes(void*) {
    EndDialog(FindState::Yes);
    return 1;
}

long ConfirmReplacementDialog::OnNo(void*) {
    EndDialog(FindState::No);
    return 1;
}

// ---------------------------------------------------------------------------
// runners

int RunFindTextDialog(Window* parent, FindOptions& options, String& findText) {
    FindTextDialog dialog(parent, options);
    const int result = RunModal(&dialog);
    // Every result but Ok counts as Cancel, and returns before options or findText is written.
    if (result != FindState::Ok) return FindState::Cancel;
    dialog.TakeOptions(options);
    findText = dialog.GetFindText();
    return result;
}

int RunReplaceTextDialog(Window* parent, FindOptions& options, String& findText, String& replaceText) {
    ReplaceTextDialog dialog(parent, options);
    const int result = RunModal(&dialog);
    // Both accepting results go on, and the caller tells them apart by the returned value.
    if (result != FindState::Ok && result != FindState::ReplaceAll) return FindState::Cancel;
    dialog.TakeOptions(options);
    findText = dialog.GetFindText();
    replaceText = dialog.GetReplaceText();
    return result;
}

int RunConfirmReplacementDialog(Window* parent, const String& findText, bool& confirm) {
    ConfirmReplacementDialog dialog(parent, findText);
    const int result = RunModal(&dialog);
    // No is an answer too, not a cancel: confirm is updated after it just as after Yes.
    if (result != FindState::Yes && result != FindState::No) return FindState::Cancel;
    confirm = dialog.IsConfirmationChecked();
    return result;
}
