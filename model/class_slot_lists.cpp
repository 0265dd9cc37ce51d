// The slot lists of a class as list controls show them.
#include "model/model_class.h"
#include "model/slot.h"
#include "services/busy_indicator.h"

std::vector<SlotListEntry> ModelClass::CollectSlotEntries(const SlotListOptions& options) {
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    IndexedRefList slots;
    CollectSlots(slots, options, true);
    std::vector<SlotListEntry> entries;
    for (Slot* slot : slots.Items<Slot>()) entries.push_back({slot->GetDisplayText(options).AsString(), slot});
    busy.EndWait();
    return entries;
}
