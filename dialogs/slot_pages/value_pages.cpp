/*
 * Supplies the twelve concrete pages as thin shells over the shared page template and hands a
 * maker for each to the slot page registry, keyed by the resource number of its layout. The
 * constructors ignore the window they are given and pass on the slot, with the datatype on the
 * enumeration pages and null on the others. InstallValuePages has to run before the registry can
 * make one of these pages.
 */
#include "dialogs/slot_pages/value_pages.h"

#include <type_traits>

#include "dialogs/model/slot_page_registry.h"

EditDataSlotDialog::EditDataSlotDialog(Window*, Slot* slot) : ValueSlotPage(slot, nullptr) {}
EditReferenceDialog::EditReferenceDialog(Window*, Slot* slot) : ValueSlotPage(slot, nullptr) {}
EditEnumSlotDialog::EditEnumSlotDialog(Window*, Slot* slot, Datatype* datatype) : ValueSlotPage(slot, datatype) {}
PoetDataSlotDialog::PoetDataSlotDialog(Window*, Slot* slot) : ValueSlotPage(slot, nullptr) {}
PoetReferenceDialog::PoetReferenceDialog(Window*, Slot* slot) : ValueSlotPage(slot, nullptr) {}
PoetEnumSlotDialog::PoetEnumSlotDialog(Window*, Slot* slot, Datatype* datatype) : ValueSlotPage(slot, datatype) {}
OsDataSlotDialog::OsDataSlotDialog(Window*, Slot* slot) : ValueSlotPage(slot, nullptr) {}
OsReferenceDialog::OsReferenceDialog(Window*, Slot* slot) : ValueSlotPage(slot, nullptr) {}
OsEnumSlotDialog::OsEnumSlotDialog(Window*, Slot* slot, Datatype* datatype) : ValueSlotPage(slot, datatype) {}
SqlDataSlotDialog::SqlDataSlotDialog(Window*, Slot* slot) : ValueSlotPage(slot, nullptr) {}
SqlReferenceDialog::SqlReferenceDialog(Window*, Slot* slot) : ValueSlotPage(slot, nullptr) {}
SqlEnumSlotDialog::SqlEnumSlotDialog(Window*, Slot* slot, Datatype* datatype) : ValueSlotPage(slot, datatype) {}

namespace {

// The maker of a page under its layout's resource number.
template <class Page> void RegisterValuePage() {
    RegisterSlotPage(Page::ResourceId, [](Slot* slot, Datatype* datatype) -> ObjectBaseWindow* {
        // Picks the constructor at compile time: the enumeration pages take three arguments and
        // get the datatype, the data and reference pages do not and the datatype is dropped. The
        // discarded branch is not instantiated, so neither kind needs the other's constructor.
        if constexpr (std::is_constructible_v<Page, Window*, Slot*, Datatype*>)
            return new Page(nullptr, slot, datatype);
        else
            return new Page(nullptr, slot);
    });
}

}  // namespace

void InstallValuePages() {
    RegisterValuePage<EditDataSlotDialog>();
    RegisterValuePage<EditReferenceDialog>();
    RegisterValuePage<EditEnumSlotDialog>();
    RegisterValuePage<PoetDataSlotDialog>();
    RegisterValuePage<PoetReferenceDialog>();
    RegisterValuePage<PoetEnumSlotDialog>();
    RegisterValuePage<OsDataSlotDialog>();
    RegisterValuePage<OsReferenceDialog>();
    RegisterValuePage<OsEnumSlotDialog>();
    RegisterValuePage<SqlDataSlotDialog>();
    RegisterValuePage<SqlReferenceDialog>();
    RegisterValuePage<SqlEnumSlotDialog>();
}
