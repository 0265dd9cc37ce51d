/*
 * Lets the model open this dialog without knowing its class: installing sets a maker, uninstalling
 * nulls it.
 */
#include "dialogs/slot_editor/slot_editor.h"

#include "dialogs/slot_editor/edit_slot_dialog.h"
#include "model/edit_dialogs.h"

void InstallSlotEditor() {
    GetModelDialogMakers().editSlot = [](Window* parent, Slot* slot) -> ObjectBaseWindow* {
        return new EditSlotDialog(parent, slot);
    };
}

void UninstallSlotEditor() { GetModelDialogMakers().editSlot = nullptr; }
