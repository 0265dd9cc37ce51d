/*
 * Routes the model's request for a slot's properties page to the slot page registry, and on
 * uninstalling removes that maker before it empties the registry.
 */
#include "dialogs/model/model_dialogs.h"

#include "dialogs/model/slot_page_registry.h"
#include "model/edit_dialogs.h"

void InstallModelDialogs() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.slotProperties = [](Window*, Slot* slot, int resource, Datatype* datatype) {
        return MakeSlotPage(resource, slot, datatype);
    };
}

void UninstallModelDialogs() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.slotProperties = nullptr;
    ClearSlotPages();
}
