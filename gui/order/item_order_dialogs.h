// Opening "Change order of items" (dialog resource 314) on a list, and on the
// slots, subclasses and superclasses of a class.
#pragma once

class ModelClass;
class Window;
struct ItemOrderDescriptor;

// Runs the dialog on the descriptor's list: 1 after OK (the new order is in
// the list), 0 after Cancel (the list is untouched).
int RunOrderItemsDialog(Window* parent, ItemOrderDescriptor& request);

// The orderings of a class's lists, as above; after OK with a changed order
// the class's object base is marked changed.
int RunSlotOrderDialog(Window* parent, ModelClass* cls);
int RunSubclassOrderDialog(ModelClass* cls);
int RunSuperclassOrderDialog(ModelClass* cls);
