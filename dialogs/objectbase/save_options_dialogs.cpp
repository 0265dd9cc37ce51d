/*
 * Runs the dialogs for automatic saving and for backup files. The first works on the object base
 * directly: it fills its controls from the settings and writes them back once the checks of OK
 * pass. The second holds only a switch and a count, which its caller reads from the base
 * beforehand and stores after the dialog ended with 1. In both, a shared handler enables the
 * dependent fields from the state of the buttons, so it has to run after the buttons are set.
 */
#include "dialogs/objectbase/save_options_dialogs.h"

#include <memory>

#include "dialogs/objectbase/object_base_bridge.h"
#include "gui/center_window.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

constexpr long TextDontDisable = 2042;
constexpr long TextLargest = 2044;
constexpr long TextSmallest = 2045;
constexpr long TextBackupCount = 11007;

// Steps past either end wrap round to the other. With 5 to 60, up from 60 gives 61 and so 5, and
// down from 5 gives 4 and so 60. A typed value outside the range is caught the same way: 100
// stepped up becomes 5.
long Step(Edit& field, long delta, long low, long high) {
    long value = field.GetText().ToLong() + delta;
    if (value < low) value = high;
    if (value > high) value = low;
    field.SetText(String(value));
    return 1;
}

}  // namespace

AutoSaveDialog::AutoSaveDialog(Window* parent, ObjectBase* base) : AutoSaveDialogLayout(parent), base_(base) {
    CenterWindow(this);
    radioButton1.ChangeClickHdl(Link(this, &AutoSaveDialog::OnActivation));
    radioButton2.ChangeClickHdl(Link(this, &AutoSaveDialog::OnActivation));
    spinField1.ChangeUpHdl(Link(this, &AutoSaveDialog::OnIntervalUp));
    spinField1.ChangeDownHdl(Link(this, &AutoSaveDialog::OnIntervalDown));
    spinField8994.ChangeUpHdl(Link(this, &AutoSaveDialog::OnRepeatUp));
    spinField8994.ChangeDownHdl(Link(this, &AutoSaveDialog::OnRepeatDown));
    checkBox8704.ChangeClickHdl(Link(this, &AutoSaveDialog::UpdateControls));
    okButton1.ChangeClickHdl(Link(this, &AutoSaveDialog::OnOk));
    Fill();
    // Has to follow Fill, as it reads the radio buttons and the check box that Fill sets.
    UpdateControls(nullptr);
}

void AutoSaveDialog::Fill() {
    // Without an object base the defaults of the structure are shown: on, with query, every 10,
    // repeat 3.
    const AutoSaveSettings settings = base_ ? ReadAutoSaveSettings(*base_) : AutoSaveSettings();
    radioButton1.Check(settings.on);
    radioButton2.Check(!settings.on);
    spinField1.SetText(String(static_cast<long>(settings.frequency)));
    spinField8994.SetText(String(static_cast<long>(settings.repeat)));
    checkBox8704.Check(settings.query);
}

long AutoSaveDialog::OnIntervalUp(void*) { return Step(spinField1, 1, 5, 60); }
long AutoSaveDialog::OnIntervalDown(void*) { return Step(spinField1, -1, 5, 60); }
long AutoSaveDialog::OnRepeatUp(void*) { return Step(spinField8994, 1, 1, 60); }
long AutoSaveDialog::OnRepeatDown(void*) { return Step(spinField8994, -1, 1, 60); }

long AutoSaveDialog::UpdateControls(void*) {
    const bool on = radioButton1.IsChecked();
    fixedText1.Enable(on);
    spinField1.Enable(on);
    fixedText2.Enable(on);
    checkBox8704.Enable(on);
    // The repeat fields need both automatic saving and the query box; switching saving off
    // disables them though the box keeps its check.
    const bool repeat = on && checkBox8704.IsChecked();
    fixedText3.Enable(repeat);
    spinField8994.Enable(repeat);
    fixedText4.Enable(repeat);
    return 1;
}

long AutoSaveDialog::OnActivation(void*) {
    // The message only informs: whatever the answer, the button stays as clicked and the controls
    // follow it. An object base with its warnings switched off gets no message.
    if (!radioButton1.IsChecked() && base_ && AreWarningsOn(*base_)) {
        auto box = std::make_unique<WarningMessageBox>(this, MessageStyleOk, LoadResString(TextDontDisable));
        box->ChangeHelpId(3052);
        ShowMessageBox(box.get());
    }
    return UpdateControls(nullptr);
}

bool AutoSaveDialog::Validate() {
    struct Check {
        SpinField& field;
        long limit;
        bool below;
        uint32_t helpId;
    };
    // The order decides which message comes first, as the loop stops at the first failure. The
    // interval is checked before the repeat, and both are checked even when automatic saving is
    // being switched off.
    const Check checks[] = {{spinField1, 5, true, 3050},
                            {spinField1, 60, false, 3051},
                            {spinField8994, 1, true, 3212},
                            {spinField8994, 60, false, 3213}};
    for (const Check& check : checks) {
        const long value = check.field.GetText().ToLong();
        // A lower limit passes from the limit upwards, an upper one up to and including it. An
        // interval of 75 passes the first check (75 >= 5) and fails the second (75 <= 60), so the
        // field is set to 60 and OK has to be pressed again.
        if (check.below ? value >= check.limit : value <= check.limit) continue;
        const String text = LoadResString(check.below ? TextSmallest : TextLargest) + String(check.limit);
        auto box = std::make_unique<InfoMessageBox>(this, text);
        box->ChangeHelpId(check.helpId);
        ShowMessageBox(box.get());
        check.field.SetText(String(check.limit));
        check.field.GrabFocus();
        return false;
    }
    if (base_) {
        // Reached only when all four checks passed, so nothing is stored by halves. Without an
        // object base the dialog still ends normally.
        AutoSaveSettings settings;
        settings.on = radioButton1.IsChecked();
        settings.frequency = spinField1.GetText().ToLong();
        settings.repeat = spinField8994.GetText().ToLong();
        settings.query = checkBox8704.IsChecked();
        WriteAutoSaveSettings(*base_, settings);
    }
    return true;
}

long AutoSaveDialog::OnOk(void*) {
    if (!Validate()) return 0;
    EndDialog(1);
    return 1;
}

void EditAutoSave(ObjectBase& base, Window* parent) {
    // The result of the run is not needed, since Validate has already written the settings by the
    // time the dialog ends with 1.
    AutoSaveDialog dialog(parent, &base);
    RunModal(&dialog);
}

// ---------------------------------------------------------------------------

BackupFilesDialog::BackupFilesDialog(Window* parent, bool on, int32_t count)
    : BackupFilesDialogLayout(parent), on_(on), count_(count) {
    okButton1.ChangeClickHdl(Link(this, &BackupFilesDialog::OnOk));
    radioButton1.ChangeClickHdl(Link(this, &BackupFilesDialog::UpdateControls));
    radioButton2.ChangeClickHdl(Link(this, &BackupFilesDialog::UpdateControls));
    radioButton1.Check(on);
    radioButton2.Check(!on);
    edit1.SetText(String(static_cast<long>(count)));
    UpdateControls(nullptr);
}

long BackupFilesDialog::UpdateControls(void*) {
    const bool on = radioButton1.IsChecked();
    fixedText333.Enable(on);
    edit1.Enable(on);
    return 1;
}

long BackupFilesDialog::OnOk(void*) {
    const String text = edit1.GetText();
    const long value = text.ToLong();
    // The count has to be a number from 1 to 999 even when backups are being switched off. The
    // length test turns away long digit strings by their text, whatever they convert to; "1000"
    // has four characters and fails on the value instead.
    if (text.IsEmpty() || !text.IsNumeric() || text.Len() > 4 || value < 1 || value > 999) {
        auto box = std::make_unique<ErrorMessageBox>(this, MessageStyleOk, LoadResString(TextBackupCount));
        box->ChangeHelpId(3220);
        ShowMessageBox(box.get());
        return 0;
    }
    // The members change only after the checks, so a refused or cancelled dialog still holds the
    // values it was opened with.
    on_ = radioButton1.IsChecked();
    count_ = static_cast<int32_t>(value);
    EndDialog(1);
    return 1;
}

void EditBackupFiles(ObjectBase& base, Window* parent) {
    BackupFilesDialog dialog(parent, AreBackupsOn(base), GetBackupCount(base));
    if (RunModal(&dialog) != 1) return;
    // With backups off the typed count is dropped: if the base has 5 and the user enters 20 but
    // chooses off, it stays at 5 for the next time they are switched on.
    SetBackups(base, dialog.IsOn(), dialog.IsOn() ? dialog.GetCount() : GetBackupCount(base));
}
