/*
 * Ties each method or map macro page class to the resource number of its own layout, so that the
 * slot page registry can create the right page for a slot from that number.
 */
#include "dialogs/method_pages/method_pages.h"

#include "dialogs/method_pages/method_pages_dialogs.h"
#include "dialogs/model/slot_page_registry.h"

namespace {

template <class Page> void RegisterMethodPage(int resource) {
    // The maker drops the datatype, since these pages are built from the slot alone.
    RegisterSlotPage(resource, [](Slot* slot, Datatype*) -> ObjectBaseWindow* { return new Page(slot); });
}

}  // namespace

void InstallMethodPages() {
    RegisterMethodPage<EditConstructorDialog>(EditConstructorDialogLayout::ResourceId);
    RegisterMethodPage<EditDestructorDialog>(EditDestructorDialogLayout::ResourceId);
    RegisterMethodPage<EditMethodDialog>(EditMethodDialogLayout::ResourceId);
    RegisterMethodPage<OwlMethodDialog>(OwlMethodDialogLayout::ResourceId);
    RegisterMethodPage<MfcMethodDialog>(MfcMethodDialogLayout::ResourceId);
    RegisterMethodPage<EditMessageMapDialog>(EditMessageMapDialogLayout::ResourceId);
    RegisterMethodPage<EditResponseTableDialog>(EditResponseTableDialogLayout::ResourceId);
}
