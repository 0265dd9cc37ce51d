// "Automatic save" (8966) and "Backup files" (9108).
#pragma once

#include "dialogs/objectbase/object_base_dialogs.h"
#include "gui/layouts/auto_save_dialog_layout.h"
#include "gui/layouts/backup_files_dialog_layout.h"

class ObjectBase;

// Edits the settings of the object base in place; Validate does the writing, so calling it has an
// effect beyond the check.
class AutoSaveDialog : public AutoSaveDialogLayout {
public:
    AutoSaveDialog(Window* parent, ObjectBase* base);

    long OnActivation(void*);
    long OnIntervalUp(void*);
    long OnIntervalDown(void*);
    long OnRepeatUp(void*);
    long OnRepeatDown(void*);
    // Serves as click handler and as plain call with null; the argument is not read.
    long UpdateControls(void*);
    long OnOk(void*);
    // The checks of OK in order; stores the settings when all pass.
    bool Validate();

    RadioButton& GetActivatedButton() { return radioButton1; }
    RadioButton& GetDeactivatedButton() { return radioButton2; }
    SpinField& GetIntervalField() { return spinField1; }
    SpinField& GetRepeatField() { return spinField8994; }
    CheckBox& GetQueryBox() { return checkBox8704; }

private:
    void Fill();

    // May be null: the dialog then shows default settings and stores nothing.
    ObjectBase* base_;
};

// Knows no object base: IsOn and GetCount give the values passed in until OK is accepted, and the
// caller stores them.
class BackupFilesDialog : public BackupFilesDialogLayout {
public:
    BackupFilesDialog(Window* parent, bool on, int32_t count);

    long UpdateControls(void*);
    long OnOk(void*);

    bool IsOn() const { return on_; }
    int32_t GetCount() const { return count_; }
    RadioButton& GetOnButton() { return radioButton1; }
    RadioButton& GetOffButton() { return radioButton2; }
    Edit& GetCountEdit() { return edit1; }

private:
    bool on_;
    // From 1 to 999 once OK was accepted; the starting value is taken unchecked.
    int32_t count_;
};
