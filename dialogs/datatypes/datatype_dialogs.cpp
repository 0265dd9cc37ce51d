#include "dialogs/datatypes/datatype_dialogs.h"

#include "dialogs/datatypes/edit_datatype_dialog.h"
#include "dialogs/datatypes/edit_datatypes_dialog.h"
#include "dialogs/model/slot_page_registry.h"
#include "gui/modeless_dialog.h"
#include "model/edit_dialogs.h"
#include "model/object_base.h"
#include "services/message_box.h"

void InstallDatatypeDialogs() {
    GetModelDialogMakers().editDatatype = [](Window* parent, Datatype* datatype) -> ObjectBaseWindow* {
        return new EditDatatypeDialog(parent, datatype);
    };
    // The slot names its local datatype after itself before it asks for the page.
    RegisterSlotPage(EditDatatypeDialog::ResourceId, [](Slot*, Datatype* datatype) -> ObjectBaseWindow* {
        return datatype ? new EditDatatypeDialog(nullptr, datatype) : nullptr;
    });
    // The list outlives the dialog that asks for it: the application window
    // is its parent.
    GetModelDialogMakers().showDatatypesDialog = [](ObjectBase& base, Window*) {
        ShowDatatypeList(base, GetApplicationWindow());
    };
}

void UninstallDatatypeDialogs() {
    GetModelDialogMakers().editDatatype = nullptr;
    GetModelDialogMakers().showDatatypesDialog = nullptr;
    UnregisterSlotPage(EditDatatypeDialog::ResourceId);
}

void ShowDatatypeList(ObjectBase& base, Window* parent) {
    ObjectBaseWindow* dialog = base.GetDatatypesDialog();
    if (!dialog) {
        dialog = new EditDatatypesDialog(parent, &base);
        base.SetDatatypesDialog(dialog);
    } else if (Window* window = dialog->GetWindow(); window && IsDeferredDeletePending(window)) {
        // Closed a moment ago: it stays.
        CancelDeferredDelete(window);
    }
    ShowAndFocus(dialog);
}
