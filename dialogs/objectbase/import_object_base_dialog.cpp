/*
 * Shows the importer's items in a multi-selection list and hands the chosen ones back for import.
 * Row and item index are the same number throughout: the constructor fills the list in importer
 * order, the selection travels as one flag per item, and the importer answers with positions that
 * are selected directly. The import button follows the selection.
 */
#include "dialogs/objectbase/import_object_base_dialog.h"

#include "dialogs/objectbase/object_base_bridge.h"
#include "gui/center_window.h"
#include "objectbase/object_base_importer.h"

ImportObjectBaseDialog::ImportObjectBaseDialog(Window* parent, ObjectBaseImporter& importer, const String& fileName)
    : ImportObjectBaseDialogLayout(parent), importer_(importer) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &ImportObjectBaseDialog::OnImport));
    pushButton557.ChangeClickHdl(Link(this, &ImportObjectBaseDialog::OnAll));
    pushButton558.ChangeClickHdl(Link(this, &ImportObjectBaseDialog::OnNone));
    pushButton99.ChangeClickHdl(Link(this, &ImportObjectBaseDialog::OnUsedObjects));
    objectMultiListBox556.ChangeSelectHdl(Link(this, &ImportObjectBaseDialog::OnSelect));
    fixedText547.SetText(fileName);
    // Repainting is off during the fill, so a long list is drawn once at the end.
    objectMultiListBox556.ChangeUpdateMode(false);
    objectMultiListBox556.Clear();
    for (size_t i = 0; i < importer_.GetItemCount(); ++i) {
        ImportItem* item = importer_.GetItem(i);
        objectMultiListBox556.InsertObject(item->GetListText(), item);
    }
    objectMultiListBox556.ChangeUpdateMode(true);
    objectMultiListBox556.Invalidate();
    okButton1.Disable();
}

// Turns the selected rows into flags by item index: with three items and rows 0 and 2 selected it
// gives true, false, true. The second bound keeps the write inside the vector should the list hold
// more rows than the importer has items.
std::vector<bool> ImportObjectBaseDialog::Selection() const {
    std::vector<bool> selected(importer_.GetItemCount(), false);
    for (uint16_t pos = 0; pos < objectMultiListBox556.GetEntryCount() && pos < selected.size(); ++pos)
        selected[pos] = objectMultiListBox556.IsEntryPosSelected(pos);
    return selected;
}

long ImportObjectBaseDialog::OnImport(void*) {
    // Runs while the dialog is still open, since the flags are read from its list.
    importer_.ImportSelected(Selection(), checkBox466.IsChecked());
    EndDialog(1);
    return 1;
}

long ImportObjectBaseDialog::OnAll(void*) {
    for (uint16_t pos = 0; pos < objectMultiListBox556.GetEntryCount(); ++pos) objectMultiListBox556.SelectEntryPos(pos);
    okButton1.Enable();
    return 1;
}

long ImportObjectBaseDialog::OnNone(void*) {
    objectMultiListBox556.SetNoSelection();
    okButton1.Disable();
    return 1;
}

long ImportObjectBaseDialog::OnUsedObjects(void*) {
    // Adds to the selection and clears nothing, so the user's own choice stays.
    for (size_t pos : importer_.CollectUsedItems(Selection()))
        objectMultiListBox556.SelectEntryPos(static_cast<uint16_t>(pos));
    okButton1.Enable(objectMultiListBox556.GetSelectEntryCount() > 0);
    return 1;
}

long ImportObjectBaseDialog::OnSelect(void*) {
    okButton1.Enable(objectMultiListBox556.GetSelectEntryCount() > 0);
    return 1;
}

void InstallImportDialog() {
    GetImportDialogService() = [](ObjectBaseImporter& importer, Window* parent) {
        ImportObjectBaseDialog dialog(parent, importer, SourceFileName(importer));
        RunModal(&dialog);
    };
}
