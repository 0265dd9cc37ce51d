/*
 * Turns the two flags of a write-back into change marks on modules, slot and object base; without
 * an owner class the slot itself is still notified or stamped, and only the owner's steps are
 * skipped.
 */
#include "dialogs/model/slot_page.h"

#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"

void FinishSlotWriteBack(Slot* slot, const SlotChanges& changes) {
    ModelClass* owner = slot->GetOwnerClass();
    if (changes.declaration) {
        if (owner) {
            if (Module* header = owner->GetHeaderModule(true)) header->MarkChanged(false);
        }
        slot->Changed(true);
    }
    if (changes.definition) {
        if (Module* module = slot->GetDefinitionModule(true)) module->MarkChanged(false);
        slot->Touch();
        if (owner) {
            if (ObjectBase* base = owner->GetObjectBase()) base->SetModified();
        }
    }
}
