// The slot pages by dialog resource number: each page family registers the
// makers of its pages, and the model's slotProperties maker (installed by
// InstallModelDialogs) makes the page the slot's kind and the support flavour
// call for.
#pragma once

#include <functional>

class Datatype;
class ObjectBaseWindow;
class Slot;

using SlotPageMaker = std::function<ObjectBaseWindow*(Slot* slot, Datatype* datatype)>;

void RegisterSlotPage(int resource, SlotPageMaker maker);
// Forgets the page of a resource number.
void UnregisterSlotPage(int resource);
// The page of a resource number for the slot; none for a number without page.
ObjectBaseWindow* MakeSlotPage(int resource, Slot* slot, Datatype* datatype);
bool HasSlotPage(int resource);
void ClearSlotPages();
