// The pages of the slots that hold a value: data slots, references and member
// objects, and slots of an enumeration type. One page template serves the
// four support flavours: the plain page, and the POET, ObjectStore and SQL
// pages, which are the plain page with their flavour's controls added. The
// template is instantiated for the twelve layouts only (value_slot_page.cpp).
#pragma once

#include "dialogs/model/slot_page.h"
#include "gui/layouts/edit_data_slot_dialog_layout.h"
#include "gui/layouts/edit_enum_slot_dialog_layout.h"
#include "gui/layouts/edit_reference_dialog_layout.h"
#include "gui/layouts/os_data_slot_dialog_layout.h"
#include "gui/layouts/os_enum_slot_dialog_layout.h"
#include "gui/layouts/os_reference_dialog_layout.h"
#include "gui/layouts/poet_data_slot_dialog_layout.h"
#include "gui/layouts/poet_enum_slot_dialog_layout.h"
#include "gui/layouts/poet_reference_dialog_layout.h"
#include "gui/layouts/sql_data_slot_dialog_layout.h"
#include "gui/layouts/sql_enum_slot_dialog_layout.h"
#include "gui/layouts/sql_reference_dialog_layout.h"

class Datatype;

// What the page edits besides the cardinalities and the flags.
enum class ValueKind {
    Data,         // the initial value in an editor
    Reference,    // the value class, its template arguments and the initial value
    Enumeration,  // the initial value as one enumerator of the slot's enumeration
};

// The support flavour whose controls the page adds.
enum class SupportFlavour {
    Plain,
    Poet,         // transient, ondemand (and depend on references)
    ObjectStore,  // os_indexable
    Sql,          // the column options
};

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
class ValueSlotPage : public SlotPage<Layout> {
public:
    // The datatype is the enumeration of an enumeration page (none on the
    // other pages).
    ValueSlotPage(Slot* slot, Datatype* datatype);

    // Sets every control from the slot, then the rights rule and the stamp.
    void Refresh() override;
    // Writes back what differs from the slot, raising the declaration and
    // definition flags, then the notifications.
    void Apply() override;

    // Every input's change: OK enabled; on the SQL pages the column options
    // follow the "transient" box.
    long OnInput(void*);

private:
    void Bind();
    void FillSqlTypes();
    void FillCardinalities();
    void FillValueClasses();
    void FillEnumerators();
    void FillFlavour();
    void ApplyRights();
    // The SQL controls that "transient" switches off.
    void EnableSqlDependents(bool enable);

    // The enumeration the slot's type names now, when the page has one.
    Datatype* CurrentEnumeration() const;
    // The value class name of the selected entry ("" for none).
    StringI SelectedValueClassName();

    void ApplyFlavourFirst(SlotChanges& changes);
    void ApplyPlain(SlotChanges& changes, bool& storedQuietly);
    bool ApplySqlOptions();

    Datatype* datatype_;
};

extern template class ValueSlotPage<EditDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Plain>;
extern template class ValueSlotPage<EditReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Plain>;
extern template class ValueSlotPage<EditEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Plain>;
extern template class ValueSlotPage<PoetDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Poet>;
extern template class ValueSlotPage<PoetReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Poet>;
extern template class ValueSlotPage<PoetEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Poet>;
extern template class ValueSlotPage<OsDataSlotDialogLayout, ValueKind::Data, SupportFlavour::ObjectStore>;
extern template class ValueSlotPage<OsReferenceDialogLayout, ValueKind::Reference, SupportFlavour::ObjectStore>;
extern template class ValueSlotPage<OsEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::ObjectStore>;
extern template class ValueSlotPage<SqlDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Sql>;
extern template class ValueSlotPage<SqlReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Sql>;
extern template class ValueSlotPage<SqlEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Sql>;
