/*
 * Asks what to do about a class name that is already taken and ends with a result code of its own
 * for each of the four buttons. The buttons are enabled only while the new name is not empty,
 * which OnNewNameModified decides after each edit. The caller reads the name through GetNewName.
 */
#include "dialogs/multiple/duplicate_class_names_dialog.h"

#include "gui/center_window.h"

DuplicateClassNamesDialog::DuplicateClassNamesDialog(Window* parent, const String& oldName, const String& newName)
    : DuplicateClassNamesDialogLayout(parent) {
    CenterWindow(this);
    pushButton6.ChangeClickHdl(Link(this, &DuplicateClassNamesDialog::OnYes));
    pushButton7.ChangeClickHdl(Link(this, &DuplicateClassNamesDialog::OnNo));
    pushButton450.ChangeClickHdl(Link(this, &DuplicateClassNamesDialog::OnReplaceAll));
    pushButton449.ChangeClickHdl(Link(this, &DuplicateClassNamesDialog::OnReplaceNone));
    edit1389.ChangeModifyHdl(Link(this, &DuplicateClassNamesDialog::OnNewNameModified));
    edit484.SetText(oldName);
    edit1389.SetText(newName);
    // Called directly so that the buttons are right from the start, also when the proposed name is
    // empty.
    OnNewNameModified(nullptr);
    // Return renames to the name shown.
    pushButton6.SetDefaultButton();
    // The cursor starts in the name field, so the user can type another name and press Return at
    // once.
    edit1389.GrabFocus();
}

long DuplicateClassNamesDialog::OnYes(void*) {
    EndDialog(ResultYes);
    return 0;
}

long DuplicateClassNamesDialog::OnNo(void*) {
    EndDialog(ResultNo);
    return 0;
}

long DuplicateClassNamesDialog::OnReplaceAll(void*) {
    EndDialog(ResultReplaceAll);
    return 0;
}

long DuplicateClassNamesDialog::OnReplaceNone(void*) {
    EndDialog(ResultReplaceNone);
    return 0;
}

long DuplicateClassNamesDialog::OnNewNameModified(void*) {
    // No answer without a name, not even those that do not use it.
    const bool named = !edit1389.GetText().IsEmpty();
    pushButton6.Enable(named);
    pushButton7.Enable(named);
    pushButton450.Enable(named);
    pushButton449.Enable(named);
    return 0;
}
