/*
 * Prepares the ordering dialog for the three lists of a class. The public functions choose the
 * list, the text shown for an item and the comparison; RunOrder adds what they share, the change
 * notice and the check that the class still exists, and runs the dialog.
 */
#include "gui/order/item_order_dialogs.h"

#include <cstring>

#include "gui/item_orderer.h"
#include "model/element_ref.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/slot_lists.h"
#include "services/message_box.h"

namespace {

int RunOrder(Window* parent, ModelClass* cls, ItemOrderDescriptor& request) {
    ObjectBase* base = cls->GetObjectBase();
    // The object base may be null for subclass and superclass links; the order can then still be
    // changed, but nothing is marked.
    request.changed = [base] {
        if (base) base->SetModified();
    };
    // The list is the class's: it goes with the class.
    request.listLives = [kept = ElementRef<ModelClass>(cls)] { return bool(kept); };
    return RunOrderItemsDialog(parent, request);
}

// The class at the other end of a link, by its qualified name.
StringI LinkedClassName(Object* link) {
    const ModelClass* other = static_cast<InheritanceLink*>(link)->GetClass();
    return other ? other->GetQualifiedName() : StringI();
}

int CompareLinkedNames(Object* a, Object* b, void*) {
    // The comparison is by bytes and so depends on case: "Zebra" comes before "apple". Both
    // temporary names live until strcmp returns, so their pointers stay valid.
    return std::strcmp(LinkedClassName(a).GetStr(), LinkedClassName(b).GetStr());
}

}  // namespace

int RunSlotOrderDialog(Window* parent, ModelClass* cls) {
    // Slots need the object base for their display options, so without one the result is 0, as
    // after Cancel.
    if (!cls || !cls->GetObjectBase()) return 0;
    const SlotListOptions* options = &cls->GetObjectBase()->GetSlotListOptions();
    ItemOrderDescriptor request;
    request.items = &cls->GetSlotList();
    request.name = [options](Object* slot) { return static_cast<Slot*>(slot)->GetDisplayText(*options); };
    request.compare = [](Object* a, Object* b, void* arg) {
        return int(CompareSlotsForOrderDialog(static_cast<Slot*>(a), static_cast<Slot*>(b),
                                              *static_cast<const SlotListOptions*>(arg)));
    };
    // The cast is needed because compareArg is not const; the comparison above only reads the
    // options through it.
    request.compareArg = const_cast<SlotListOptions*>(options);
    return RunOrder(parent, cls, request);
}

int RunSubclassOrderDialog(ModelClass* cls) {
    if (!cls) return 0;
    ItemOrderDescriptor request;
    request.items = &cls->GetSubclassLinks();
    request.name = LinkedClassName;
    request.compare = CompareLinkedNames;
    return RunOrder(GetApplicationWindow(), cls, request);
}

int RunSuperclassOrderDialog(ModelClass* cls) {
    if (!cls) return 0;
    ItemOrderDescriptor request;
    request.items = &cls->GetSuperclassLinks();
    request.name = LinkedClassName;
    request.compare = CompareLinkedNames;
    return RunOrder(GetApplicationWindow(), cls, request);
}
