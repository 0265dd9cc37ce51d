// Orders of slot lists and the list callbacks over slots.
#pragma once

#include <cstdint>

class ClassBoxMeasure;
class Slot;
class SlotListOptions;

// Public before protected before private; any other value sorts as private.
int32_t CompareAccess(uint32_t a, uint32_t b);
// The order of slot lists by sort mode (1 name, 2 type, 3 access, 4 owner
// class; any other mode keeps the order): negative, 0 or positive.
int32_t CompareSlotsForList(const Slot* a, const Slot* b, int32_t sortMode);
// The order of the "Change order of items" dialog by the options' sort mode.
int32_t CompareSlotsForOrderDialog(const Slot* a, const Slot* b, const SlotListOptions& options);

// The slot's maximum cardinality names a container class.
bool SlotHasContainerCardinality(const Slot* slot);
// Measures the slot's list text in its object base's options: the width
// widens the running maximum, the height is stored.
void MeasureSlotText(const Slot* slot, ClassBoxMeasure& device, int32_t& maxWidth, int32_t& height);
