// What the slot dialogs share: the cardinality combo boxes, and the replace
// request a class hands to each of its slots and instances.
#pragma once

#include <cstdint>

#include "model/object_base.h"
#include "model/slot.h"
#include "platform/tools/string.h"

class Instance;

// The longest maximum cardinality a combo box shows.
inline constexpr uint16_t MaxCardinalityComboLength = 99;

// ComboBox: InsertEntry(String, uint16_t position), SetText(String).
// Appends "1" and "0"; with a slot the text becomes its minimum cardinality.
template <class ComboBox> void FillMinCardinalityCombo(ComboBox& combo, const Slot* slot) {
    combo.InsertEntry(String("1"), 65535);
    combo.InsertEntry(String("0"), 65535);
    if (slot) combo.SetText(String(static_cast<long>(slot->GetMinCardinality())));
}

// ComboBox: Clear(), InsertObject(String, void*, uint16_t position),
// SetText(String). Fills "1" and the cardinality names of the container
// classes of the slot's object base (without a slot, of the given one); with
// a slot the text becomes its maximum cardinality.
template <class ComboBox> void FillMaxCardinalityCombo(ComboBox& combo, Slot* slot, ObjectBaseRoot* base) {
    ObjectBaseRoot* source = slot ? slot->GetObjectBase() : base;
    if (source) source->FillCardinalityCombo(combo);
    if (slot) combo.SetText(slot->GetMaxCardinality().AsString().Copy(0, MaxCardinalityComboLength));
}

// A replace request as ModelClass::ReplaceText hands it on.
struct ReplaceRequest {
    const char* find;
    const char* replacement;
    bool wholeWords;
    bool option;
};
void ReplaceTextInSlot(Slot* slot, const ReplaceRequest& request);
void ReplaceTextInInstance(Instance* instance, const ReplaceRequest& request);
