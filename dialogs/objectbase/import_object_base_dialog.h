// "Import from Objectbase..." (280): the elements of the other object base,
// chosen for the import.
#pragma once

#include <vector>

#include "dialogs/objectbase/object_base_dialogs.h"
#include "gui/layouts/import_object_base_dialog_layout.h"

class ObjectBaseImporter;

// Works on an importer that the caller has already filled, as the constructor reads the items once
// and does not refresh them.
class ImportObjectBaseDialog : public ImportObjectBaseDialogLayout {
public:
    ImportObjectBaseDialog(Window* parent, ObjectBaseImporter& importer, const String& fileName);

    long OnImport(void*);
    long OnAll(void*);
    long OnNone(void*);
    long OnUsedObjects(void*);
    long OnSelect(void*);

    ObjectMultiListBox& GetList() { return objectMultiListBox556; }
    CheckBox& GetLibraryBox() { return checkBox466; }
    OKButton& GetImportButton() { return okButton1; }
    FixedText& GetFileText() { return fixedText547; }

private:
    // One flag for each importer item, in importer order.
    std::vector<bool> Selection() const;

    // Held by reference, so the importer must outlive the dialog.
    ObjectBaseImporter& importer_;
};

