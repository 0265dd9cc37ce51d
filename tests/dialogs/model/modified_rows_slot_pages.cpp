// The value slot pages' rows of "OK with a change leaves the object base
// modified": one change on each page, the changes that raise no flag where a
// page has them.
#include "dialogs/slot_pages/value_pages.h"
#include "model/datatype.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// Opens a slot's properties page under a chosen database support, makes one change in it and
// presses OK, so that the table can look at the object base's modified flag afterwards. The rows
// differ in three things they hand to Run: the support, the kind of slot and the change. Run does
// the shared work in a fixed order: support flags, classes, slot, cleared flag, page, change, OK.
enum class SlotPageRowSupport { Plain, Poet, ObjectStore, Sql };
// Picks the slot that Run builds: an integer member, a reference to the class Point, or a member
// whose user type is an imported enumeration.
enum class SlotPageRowKind { Data, Reference, Enumeration };

// Opens the page of a new slot of the kind under the support, with the
// object base unmodified, makes the change and presses OK.
struct SlotPageRowsAccess : ModelDialogTest {
    // Deriving from the fixture gives access to its protected members. A member pointer formed
    // through this struct still has the fixture's own type, so it can be applied to the plain
    // ModelDialogTest the row receives.
    static void Run(ModelDialogTest& t, SlotPageRowSupport support, SlotPageRowKind kind,
                    void (*change)(DialogDriver&)) {
        InstallValuePages();
        ObjectBase* base = t.*(&SlotPageRowsAccess::base);
        // The three flags are written from one value, so at most one support is on; Plain turns
        // them all off, whatever was set before.
        base->SetPoetSupport(support == SlotPageRowSupport::Poet);
        base->SetObjectStoreSupport(support == SlotPageRowSupport::ObjectStore);
        base->SetSqlSupport(support == SlotPageRowSupport::Sql);
        ModelClass* cls = (t.*(&SlotPageRowsAccess::AddClass))("Shape");
        // Made for every kind, though the reference slot alone uses it as its value class.
        ModelClass* point = (t.*(&SlotPageRowsAccess::AddClass))("Point");
        Slot* slot = nullptr;
        switch (kind) {
            case SlotPageRowKind::Data:
                slot = (t.*(&SlotPageRowsAccess::AddSlot))(cls, "width", SlotInteger);
                break;
            case SlotPageRowKind::Reference:
                slot = (t.*(&SlotPageRowsAccess::AddSlot))(cls, "center", SlotReference);
                slot->SetValueClass(point);
                break;
            case SlotPageRowKind::Enumeration:
                // The enumeration is imported before the slot names it as its type, and the
                // initial value is one of its entries.
                base->ImportEnumeration("Color", "Red, Green, Blue");
                slot = (t.*(&SlotPageRowsAccess::AddSlot))(cls, "fill", SlotUserDefined);
                slot->SetUserTypeText("Color");
                slot->SetInitialValue("Red");
                break;
        }
        // Building the classes and the slot may raise the flag too. Clearing it here, after the
        // setup and before the page opens, leaves the page as the one source of a later change.
        base->SetModified(false);
        slot->ShowPropertiesDialog((t.*(&SlotPageRowsAccess::main)).get());
        // The driver below dereferences the dialog, so a page that did not open has to end the row
        // here.
        ASSERT_NE(slot->GetPropertiesDialog(), nullptr);
        DialogDriver d(*slot->GetPropertiesDialog()->GetWindow());
        // The change runs on the open page before OK, so what it types or checks is still
        // unapplied when the button is pressed.
        change(d);
        d.Press("OKButton", 1);
    }
};

// The table gets a name and a function for each row. The lambdas capture nothing, which is what
// lets the inner ones convert to the plain function pointer that Run takes.
ModifiedRows slotPageRows{
    {"EditDataSlotMinCardinality",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Plain, SlotPageRowKind::Data,
                                 [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "0"); });
     }},
    {"EditDataSlotInitialValue",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Plain, SlotPageRowKind::Data,
                                 [](DialogDriver& d) { d.Type("EditorControl", 480, "7"); });
     }},
    {"EditReferenceMinCardinality",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Plain, SlotPageRowKind::Reference,
                                 [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "0"); });
     }},
    {"EditEnumSlotValue",
     [](ModelDialogTest& t) {
         // Run gave the slot the initial value Red, so choosing Blue is a real change; choosing
         // Red again would leave the value as it was.
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Plain, SlotPageRowKind::Enumeration,
                                 [](DialogDriver& d) { d.Choose("ObjectListBox", 509, "Blue"); });
     }},
    {"PoetDataSlotOnDemand",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Poet, SlotPageRowKind::Data,
                                 [](DialogDriver& d) { d.Check("CheckBox", 468, true); });
     }},
    {"PoetReferenceMinCardinality",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Poet, SlotPageRowKind::Reference,
                                 [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "0"); });
     }},
    {"PoetEnumSlotMinCardinality",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Poet, SlotPageRowKind::Enumeration,
                                 [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "0"); });
     }},
    {"OsDataSlotIndexable",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::ObjectStore, SlotPageRowKind::Data,
                                 [](DialogDriver& d) { d.Check("CheckBox", 8607, true); });
     }},
    {"OsReferenceInitialValue",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::ObjectStore, SlotPageRowKind::Reference,
                                 [](DialogDriver& d) { d.Type("EditorControl", 480, "nullptr"); });
     }},
    {"OsEnumSlotMinCardinality",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::ObjectStore, SlotPageRowKind::Enumeration,
                                 [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "0"); });
     }},
    {"SqlDataSlotDefault",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Sql, SlotPageRowKind::Data,
                                 [](DialogDriver& d) { d.Type("Edit", 9014, "0"); });
     }},
    {"SqlReferenceForeignKeys",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Sql, SlotPageRowKind::Reference,
                                 [](DialogDriver& d) { d.Type("EditorControl", 9017, "ON DELETE CASCADE"); });
     }},
    {"SqlEnumSlotMinCardinality",
     [](ModelDialogTest& t) {
         SlotPageRowsAccess::Run(t, SlotPageRowSupport::Sql, SlotPageRowKind::Enumeration,
                                 [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "0"); });
     }},
};

}  // namespace
}  // namespace dialogtest
