/*
 * Fills a slot's property page from the model and writes the user's edits back, with one template
 * body for data, reference and enumeration slots in four support flavours. Compile-time branches
 * choose the controls, so a layout needs only the boxes its kind and flavour use. The constructor
 * binds the input handler and Refresh copies the slot into the controls, then applies the rights.
 * Apply goes the other way: it compares the controls with the slot, stores the input and collects
 * in SlotChanges whether the declaration or the definition is affected, for the closing write-back
 * step.
 */
#include "dialogs/slot_pages/value_slot_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gui/editor_text.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/sql_type_conversion.h"
#include "services/text_loader.h"

namespace {

// The words before the slot's name in the title of a reference page: a
// reference, a member object.
constexpr long TextValuePageReference = 1122;
constexpr long TextValuePageMemberClass = 1123;

// A minimum cardinality as the box shows it, and the box's text as the number
// it converts to (leading digits; none is 0).
String MinCardinalityText(uint32_t value) { return String(static_cast<long>(static_cast<int32_t>(value))); }
// Apply compares this number, not the text: "1x" converts to 1 and is no change against a stored
// 1. The display above goes through a signed 32-bit value, so 4294967295 appears as -1.
uint32_t MinCardinalityOf(const String& text) { return static_cast<uint32_t>(text.ToLong()); }

// The text of an editable box. The entry showing the same text becomes the
// current one, so that leaving the box is not taken for a choice.
void ShowInValueCombo(ComboBox& box, const String& text) {
    // The first matching entry wins. Without a match no entry is selected here, and the text set
    // after the loop still shows a value that the list does not offer.
    for (uint16_t pos = 0; pos < box.GetEntryCount(); ++pos) {
        if (box.GetEntry(pos) == text) {
            box.SelectEntryPos(pos);
            break;
        }
    }
    box.SetText(text);
}


}  // namespace

// The datatype is kept on enumeration pages only; the data and reference pages hold null whatever
// is passed.
template <class Layout, ValueKind Kind, SupportFlavour Flavour>
ValueSlotPage<Layout, Kind, Flavour>::ValueSlotPage(Slot* slot, Datatype* datatype)
    : SlotPage<Layout>(slot), datatype_(Kind == ValueKind::Enumeration ? datatype : nullptr) {
    Bind();
    // The SQL types are listed once, here, and not on each refill. Refresh only shows the slot's
    // type in the box, so a conversion added while the page is open does not appear among its
    // entries.
    if constexpr (Flavour == SupportFlavour::Sql) FillSqlTypes();
    this->FinishConstruction();
}

// One handler serves all the bound controls; the combo boxes report both choosing and typing to
// it. A control that a layout lacks may be named only inside the matching compile-time branch, or
// the instantiation for that layout fails to compile. A new control has to be added here and also
// to the fill, the rights and the write-back.
template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::Bind() {
    const Link input(this, &ValueSlotPage::OnInput);
    this->objectComboBox498.ChangeSelectHdl(input);
    this->objectComboBox498.ChangeModifyHdl(input);
    this->objectComboBox499.ChangeSelectHdl(input);
    this->objectComboBox499.ChangeModifyHdl(input);
    this->checkBox598.ChangeClickHdl(input);
    this->checkBox7905.ChangeClickHdl(input);
    // Enumeration pages have no editor for the initial value; they choose it from the list of
    // enumerators.
    if constexpr (Kind != ValueKind::Enumeration) {
        this->editorControl480.SetModifyHdl(input);
        if (ObjectBase* base = this->slot_->GetObjectBase())
            this->editorControl480.SetSymbolQueryHdl(base->QuerySymbolLink());
    }
    if constexpr (Kind == ValueKind::Reference) {
        this->objectListBox477.ChangeSelectHdl(input);
        this->edit433.ChangeModifyHdl(input);
    }
    if constexpr (Kind == ValueKind::Enumeration) this->objectListBox509.ChangeSelectHdl(input);
    if constexpr (Flavour == SupportFlavour::Poet) {
        this->checkBox467.ChangeClickHdl(input);
        this->checkBox468.ChangeClickHdl(input);
        if constexpr (Kind == ValueKind::Reference) this->checkBox469.ChangeClickHdl(input);
    }
    if constexpr (Flavour == SupportFlavour::ObjectStore) this->checkBox8607.ChangeClickHdl(input);
    if constexpr (Flavour == SupportFlavour::Sql) {
        this->checkBox467.ChangeClickHdl(input);
        this->checkBox9012.ChangeClickHdl(input);
        this->checkBox9013.ChangeClickHdl(input);
        this->objectComboBox8939.ChangeSelectHdl(input);
        this->objectComboBox8939.ChangeModifyHdl(input);
        this->edit9014.ChangeModifyHdl(input);
        this->editorControl9015.SetModifyHdl(input);
        if constexpr (Kind == ValueKind::Reference) {
            this->checkBox9016.ChangeClickHdl(input);
            this->editorControl9017.SetModifyHdl(input);
        }
    }
}

// ---------------------------------------------------------------------------
// Fill

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::Refresh() {
    // The order counts: ApplyRights reads the transient box that FillFlavour has just set, so it
    // must follow it. The model stamp is stored last, when the controls show the slot's present
    // state.
    Slot* slot = this->slot_;
    if constexpr (Kind == ValueKind::Reference) {
        // Only the kind SlotReference gets the reference wording; a slot of another kind on this
        // page is titled as a member object.
        const long word = slot->GetKind() == SlotReference ? TextValuePageReference : TextValuePageMemberClass;
        StringI title = LoadResText(word);
        title += slot->GetName();
        this->SetText(title.AsString());
    }
    FillCardinalities();
    if constexpr (Kind == ValueKind::Reference) FillValueClasses();
    if constexpr (Kind == ValueKind::Enumeration) FillEnumerators();
    this->checkBox598.Check(slot->IsConst());
    this->checkBox7905.Check(slot->IsCppReference());
    if constexpr (Kind != ValueKind::Enumeration) this->editorControl480.SetWholeText(slot->GetInitialValue().GetStr());
    if constexpr (Kind == ValueKind::Reference)
        this->edit433.SetText(slot->GetValueClassTemplateParameters().AsString());
    FillFlavour();
    ApplyRights();
    this->StoreModelStamp();
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::FillCardinalities() {
    Slot* slot = this->slot_;
    // "1" and the cardinality names of the container classes; the slot's
    // whole text, however long.
    ObjectComboBox& max = this->objectComboBox499;
    // Without an object base there are no container classes to ask, so "1" is the only proposal.
    // The slot's own text is shown afterwards in either case, listed or not.
    if (ObjectBase* base = slot->GetObjectBase()) {
        base->FillCardinalityCombo(max);
    } else {
        max.Clear();
        max.InsertEntry(String("1"));
    }
    ShowInValueCombo(max, slot->GetMaxCardinality().AsString());

    ObjectComboBox& min = this->objectComboBox498;
    min.Clear();
    // Only the order of the proposals depends on the kind: a data slot offers 1 before 0, the
    // others 0 before 1. The value shown comes from the slot, not from the first entry.
    if constexpr (Kind == ValueKind::Data) {
        min.InsertEntry(String("1"));
        min.InsertEntry(String("0"));
    } else {
        min.InsertEntry(String("0"));
        min.InsertEntry(String("1"));
    }
    ShowInValueCombo(min, MinCardinalityText(slot->GetMinCardinality()));
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::FillValueClasses() {
    if constexpr (Kind == ValueKind::Reference) {
        ObjectListBox& list = this->objectListBox477;
        list.Clear();
        Slot* slot = this->slot_;
        if (ObjectBase* base = slot->GetObjectBase()) base->FillClassList(list, false);
        if (ModelClass* valueClass = slot->GetValueClass()) {
            // The class is found by its object, not by its name. The position is signed because a
            // class that is not listed gives a negative one, which must be ruled out before the
            // cast to unsigned.
            const int16_t pos = list.GetObjectPos(valueClass);
            if (pos >= 0) list.SelectEntryPos(static_cast<uint16_t>(pos));
        }
    }
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
Datatype* ValueSlotPage<Layout, Kind, Flavour>::CurrentEnumeration() const {
    // The page keeps the datatype only while the slot's type still names it:
    // a datatype deleted meanwhile is never touched.
    if (!datatype_) return nullptr;
    // Looks the datatype up afresh by the slot's type name; the kept pointer serves only for the
    // null test and is not followed. The result can be a different object from the kept one, and
    // it is null when the name is unknown or now stands for something other than an enumeration. A
    // page made without a datatype stays without one.
    ObjectBase* base = this->slot_->GetObjectBase();
    Datatype* named = base ? base->FindDatatype(this->slot_->GetUserTypeName().GetStr()) : nullptr;
    return named && named->IsEnumeration() ? named : nullptr;
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::FillEnumerators() {
    if constexpr (Kind == ValueKind::Enumeration) {
        ObjectListBox& list = this->objectListBox509;
        list.Clear();
        // Replaces the kept pointer before its first use, so the enumerators come from the
        // datatype found just now. With none found the list stays empty.
        datatype_ = CurrentEnumeration();
        if (!datatype_) return;
        datatype_->FillElementCombo(list);
        // The stored value is matched as text. An initial value such as "A | B" that equals no
        // entry leaves the list without a selection, which ApplyPlain takes as "keep the slot's
        // value".
        const String value = this->slot_->GetInitialValue().AsString();
        for (uint16_t pos = 0; pos < list.GetEntryCount(); ++pos) {
            if (list.GetEntry(pos) == value) {
                list.SelectEntryPos(pos);
                break;
            }
        }
    }
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::FillSqlTypes() {
    if constexpr (Flavour == SupportFlavour::Sql) {
        ObjectBase* base = this->slot_->GetObjectBase();
        if (!base) return;
        // Each SQL type once, in the order of its first conversion.
        std::vector<std::string> listed;
        for (SqlTypeConversion* conversion : base->GetSqlTypeConversions().GetEntries().Items<SqlTypeConversion>()) {
            // The comparison is exact, case included. Conversions to INT, CHAR and INT again give
            // the entries INT and CHAR; a further one to "int" would add a third.
            const std::string type = conversion->GetSqlType().GetStr();
            if (std::find(listed.begin(), listed.end(), type) != listed.end()) continue;
            listed.push_back(type);
            this->objectComboBox8939.InsertEntry(String(type));
        }
    }
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::FillFlavour() {
    Slot* slot = this->slot_;
    if constexpr (Flavour == SupportFlavour::Poet) {
        this->checkBox467.Check(slot->IsTransient());
        this->checkBox468.Check(slot->IsOnDemand());
        if constexpr (Kind == ValueKind::Reference) this->checkBox469.Check(slot->IsDepend());
    }
    if constexpr (Flavour == SupportFlavour::ObjectStore) this->checkBox8607.Check(slot->IsIndexable());
    if constexpr (Flavour == SupportFlavour::Sql) {
        // The same box number carries the transient flag on the POET and the SQL pages. On SQL
        // pages it also governs the other SQL boxes, which ApplyRights enables or disables after
        // this fill.
        this->checkBox467.Check(slot->IsTransient());
        this->checkBox9012.Check(slot->IsSqlPrimaryKey());
        this->checkBox9013.Check(slot->IsSqlNotNull());
        ShowInValueCombo(this->objectComboBox8939, slot->GetSqlType().AsString());
        this->edit9014.SetText(slot->GetSqlDefault().AsString());
        this->editorControl9015.SetWholeText(slot->GetSqlConstraints().GetStr());
        if constexpr (Kind == ValueKind::Reference) {
            this->checkBox9016.Check(slot->IsSqlSeparateTable());
            this->editorControl9017.SetWholeText(slot->GetSqlForeignKeyConstraints().GetStr());
        }
    }
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::ApplyRights() {
    const bool mayModify = this->slot_->MayModify();
    this->LockControls(mayModify, {&this->objectComboBox498, &this->objectComboBox499, &this->checkBox598,
                                   &this->checkBox7905});
    // The initial value: the plain and SQL data pages make it read-only, the
    // other pages disable it.
    if constexpr (Kind == ValueKind::Data &&
                  (Flavour == SupportFlavour::Plain || Flavour == SupportFlavour::Sql)) {
        this->editorControl480.SetReadOnly(!mayModify);
    } else if constexpr (Kind != ValueKind::Enumeration) {
        this->editorControl480.Enable(mayModify);
    }
    if constexpr (Kind == ValueKind::Reference) {
        this->objectListBox477.Enable(mayModify);
        this->edit433.Enable(mayModify);
    }
    if constexpr (Kind == ValueKind::Enumeration) this->objectListBox509.Enable(mayModify);
    if constexpr (Flavour == SupportFlavour::Poet) {
        this->checkBox467.Enable(mayModify);
        this->checkBox468.Enable(mayModify);
        if constexpr (Kind == ValueKind::Reference) this->checkBox469.Enable(mayModify);
    }
    if constexpr (Flavour == SupportFlavour::ObjectStore) this->checkBox8607.Enable(mayModify);
    if constexpr (Flavour == SupportFlavour::Sql) {
        this->checkBox467.Enable(mayModify);
        // Two conditions meet here: the right to modify and a slot that is not transient. With the
        // right and the transient box ticked, the other SQL boxes are off, while the transient box
        // itself stays on so that the tick can be taken back.
        EnableSqlDependents(mayModify && !this->checkBox467.IsChecked());
    }
}

// Disabling blocks input but does not drop values: ApplySqlOptions reads these boxes whatever
// their state, so the options of a transient slot are written back as shown.
template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::EnableSqlDependents(bool enable) {
    if constexpr (Flavour == SupportFlavour::Sql) {
        this->checkBox9012.Enable(enable);
        this->checkBox9013.Enable(enable);
        this->objectComboBox8939.Enable(enable);
        this->edit9014.Enable(enable);
        this->editorControl9015.Enable(enable);
        if constexpr (Kind == ValueKind::Reference) {
            this->checkBox9016.Enable(enable);
            this->editorControl9017.Enable(enable);
        }
    }
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
long ValueSlotPage<Layout, Kind, Flavour>::OnInput(void*) {
    this->OnChanged(nullptr);
    if constexpr (Flavour == SupportFlavour::Sql) {
        // A locked page is left alone; otherwise input could switch on boxes that ApplyRights has
        // switched off. This runs on every input, not just on a click on the transient box, which
        // does no harm since it sets the same state again.
        if (!this->IsLocked()) EnableSqlDependents(!this->checkBox467.IsChecked());
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Write-back

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::Apply() {
    // The steps store into the slot at once and only gather flags here. FinishSlotWriteBack runs
    // after all of them, so it works on the slot's final values and is called once however many
    // properties changed.
    SlotChanges changes;
    // Stored changes that raise neither flag still leave the object base
    // modified.
    bool storedQuietly = false;
    ApplyFlavourFirst(changes);
    ApplyPlain(changes, storedQuietly);
    if constexpr (Flavour == SupportFlavour::Sql) {
        if (ApplySqlOptions()) storedQuietly = true;
    }
    Slot* slot = this->slot_;
    FinishSlotWriteBack(slot, changes);
    // Changing only the minimum cardinality from 1 to 0, for example, leaves both flags in changes
    // false; without this step the object base would not be marked here.
    if (storedQuietly) {
        if (ObjectBase* base = slot->GetObjectBase()) base->SetModified();
    }
    // The plain and SQL enumeration pages tell the slot's windows on every OK.
    if constexpr (Kind == ValueKind::Enumeration &&
                  (Flavour == SupportFlavour::Plain || Flavour == SupportFlavour::Sql)) {
        // Comes after the write-back, so the windows that are told find the new values in the
        // slot. It does not depend on whether anything differed.
        slot->Changed(true);
    }
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::ApplyFlavourFirst(SlotChanges& changes) {
    Slot* slot = this->slot_;
    // Every stored difference affects the declaration; for a static slot it affects the definition
    // as well. No step of the write-back sets the static flag itself, so it can be asked anew at
    // each call.
    auto raise = [&] {
        changes.declaration = true;
        if (slot->IsStatic()) changes.definition = true;
    };
    if constexpr (Flavour == SupportFlavour::Poet) {
        // Setters run only where box and slot differ, so OK on an untouched page raises no flag
        // here. The transient flag of an SQL page is not handled in this method but in
        // ApplySqlOptions, where it does not raise the declaration flag.
        if (this->checkBox467.IsChecked() != slot->IsTransient()) {
            slot->SetTransient(this->checkBox467.IsChecked());
            raise();
        }
        if (this->checkBox468.IsChecked() != slot->IsOnDemand()) {
            slot->SetOnDemand(this->checkBox468.IsChecked());
            raise();
        }
        if constexpr (Kind == ValueKind::Reference) {
            if (this->checkBox469.IsChecked() != slot->IsDepend()) {
                slot->SetDepend(this->checkBox469.IsChecked());
                raise();
            }
        }
    }
    if constexpr (Flavour == SupportFlavour::ObjectStore) {
        if (this->checkBox8607.IsChecked() != slot->IsIndexable()) {
            slot->SetIndexable(this->checkBox8607.IsChecked());
            raise();
        }
    }
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
StringI ValueSlotPage<Layout, Kind, Flavour>::SelectedValueClassName() {
    if constexpr (Kind == ValueKind::Reference) {
        ObjectListBox& list = this->objectListBox477;
        // No selection gives an empty name. ApplyPlain also uses an empty name for a slot without
        // a value class, so the two compare equal and nothing is stored.
        if (list.GetSelectEntryCount() == 0) return StringI();
        const uint16_t pos = list.GetSelectEntryPos();
        // The entry's class by its present name while it is still a class of
        // the object base, else the name the entry shows.
        auto* cls = static_cast<ModelClass*>(list.GetObject(pos));
        // The list may still hold a class that was deleted after the fill, so the pointer is only
        // searched for in the class list and followed once it is found there. If the class was
        // renamed from A to B meanwhile, the entry may still read A, but B is returned.
        ObjectBase* base = this->slot_->GetObjectBase();
        if (cls && base && base->GetClassList().Contains(cls)) return cls->GetQualifiedName();
        return StringI(list.GetEntry(pos));
    }
    return StringI();
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
void ValueSlotPage<Layout, Kind, Flavour>::ApplyPlain(SlotChanges& changes, bool& storedQuietly) {
    Slot* slot = this->slot_;
    auto raise = [&] {
        changes.declaration = true;
        if (slot->IsStatic()) changes.definition = true;
    };
    StringI valueClassName;
    if constexpr (Kind == ValueKind::Reference) valueClassName = SelectedValueClassName();

    if (this->checkBox598.IsChecked() != slot->IsConst()) {
        slot->SetConst(this->checkBox598.IsChecked());
        raise();
    }
    if (this->checkBox7905.IsChecked() != slot->IsCppReference()) {
        slot->SetCppReference(this->checkBox7905.IsChecked());
        raise();
    }
    if constexpr (Kind == ValueKind::Reference) {
        // The class alone: the template arguments are the next step's.
        ModelClass* valueClass = slot->GetValueClass();
        // Names are compared, not pointers, because the choice may be nothing but the text of an
        // entry whose class has left the object base.
        const StringI current = valueClass ? valueClass->GetQualifiedName() : StringI();
        if (current != valueClassName) {
            slot->SetValueClassByName(valueClassName.GetStr());
            raise();
        }
        // The slot's parameters are read after the class has been stored, so the comparison runs
        // against what the slot holds at that point.
        const StringI parameters(this->edit433.GetText());
        if (parameters != slot->GetValueClassTemplateParameters()) {
            slot->SetValueClassTemplateParameters(parameters.GetStr());
            raise();
        }
    }
    // The maximum is free text and is compared as such: "01" in place of "1" is stored as a
    // change.
    const StringI max(this->objectComboBox499.GetText());
    if (max != slot->GetMaxCardinality()) {
        slot->SetMaxCardinality(max.GetStr());
        raise();
    }
    // The minimum is compared as a number, so "01" against a stored 1 changes nothing. A real
    // change takes the quiet path: it raises neither the declaration nor the definition flag.
    const uint32_t min = MinCardinalityOf(this->objectComboBox498.GetText());
    if (min != slot->GetMinCardinality()) {
        slot->SetMinCardinality(min);
        storedQuietly = true;
    }

    // The initial value; an enumeration page without a chosen enumerator
    // keeps the slot's value.
    bool changed = false;
    StringI value;
    if constexpr (Kind == ValueKind::Enumeration) {
        ObjectListBox& list = this->objectListBox509;
        if (list.GetSelectEntryCount() != 0) {
            value = StringI(list.GetSelectEntry());
            changed = value != slot->GetInitialValue();
        }
    } else {
        // The editor's text is kept as a String for EditorTextDiffers, which does not count a mere
        // difference in line ends as an edit.
        const String text = this->editorControl480.GetText();
        value = StringI(text);
        changed = EditorTextDiffers(text, slot->GetInitialValue());
    }
    if (changed) {
        // A static slot's value is in its definition; the constructors of a
        // non-static one have their definitions marked by the slot.
        const bool stored = slot->SetInitialValue(value.GetStr());
        // A static slot raises the definition flag whatever the setter returns. Changing 0 to 5 on
        // a non-static slot raises no flag here; if the setter reports that it stored the value,
        // Apply marks the object base as modified.
        if (slot->IsStatic()) changes.definition = true;
        else if (stored) storedQuietly = true;
    }
}

template <class Layout, ValueKind Kind, SupportFlavour Flavour>
bool ValueSlotPage<Layout, Kind, Flavour>::ApplySqlOptions() {
    if constexpr (Flavour == SupportFlavour::Sql) {
        Slot* slot = this->slot_;
        // All boxes are read before the first setter runs, so the comparison and the later writes
        // work on the same input.
        const bool transient = this->checkBox467.IsChecked();
        const bool primaryKey = this->checkBox9012.IsChecked();
        const bool notNull = this->checkBox9013.IsChecked();
        const StringI type(this->objectComboBox8939.GetText());
        const StringI defaultValue(this->edit9014.GetText());
        const String constraints = this->editorControl9015.GetText();
        const bool constraintsDiffer = EditorTextDiffers(constraints, slot->GetSqlConstraints());
        // One flag stands for all the options. Ticking only the not-null box makes it true, which
        // touches the schema once and makes Apply mark the object base as modified. It must be
        // worked out before the setters run, because afterwards the slot would hold the new values
        // and nothing would differ.
        bool differs = transient != slot->IsTransient() || primaryKey != slot->IsSqlPrimaryKey() ||
                       notNull != slot->IsSqlNotNull() || type != slot->GetSqlType() ||
                       defaultValue != slot->GetSqlDefault() || constraintsDiffer;
        // Declared outside the branch because both the comparison and the write step need them.
        // The data and enumeration pages leave them at these neutral values.
        bool separateTable = false;
        String foreignKeys;
        bool foreignKeysDiffer = false;
        if constexpr (Kind == ValueKind::Reference) {
            separateTable = this->checkBox9016.IsChecked();
            foreignKeys = this->editorControl9017.GetText();
            foreignKeysDiffer = EditorTextDiffers(foreignKeys, slot->GetSqlForeignKeyConstraints());
            differs = differs || separateTable != slot->IsSqlSeparateTable() || foreignKeysDiffer;
        }
        if (differs) {
            if (ObjectBase* base = slot->GetObjectBase()) base->TouchSchema();
        }
        // Every option is written; an editor text that differs from the
        // stored one only in its line ends keeps the stored one.
        slot->SetTransient(transient);
        slot->SetSqlPrimaryKey(primaryKey);
        slot->SetSqlNotNull(notNull);
        slot->SetSqlType(type.GetStr());
        slot->SetSqlDefault(defaultValue.GetStr());
        if (constraintsDiffer) slot->SetSqlConstraints(constraints.GetStr());
        if constexpr (Kind == ValueKind::Reference) {
            slot->SetSqlSeparateTable(separateTable);
            if (foreignKeysDiffer) slot->SetSqlForeignKeyConstraints(foreignKeys.GetStr());
        }
        // Apply takes this result as a quiet change: SQL options alone raise neither the
        // declaration nor the definition flag.
        return differs;
    }
    return false;
}

// The member bodies are in this source file, so each combination of layout, kind and flavour that
// a page class derives from has to be instantiated here; one left out ends in unresolved symbols
// at link time. An explicit instantiation compiles the members for every combination listed, which
// is why FillSqlTypes, FillEnumerators and others test the kind or flavour inside although their
// callers test it too.
template class ValueSlotPage<EditDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Plain>;
template class ValueSlotPage<EditReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Plain>;
template class ValueSlotPage<EditEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Plain>;
template class ValueSlotPage<PoetDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Poet>;
template class ValueSlotPage<PoetReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Poet>;
template class ValueSlotPage<PoetEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Poet>;
template class ValueSlotPage<OsDataSlotDialogLayout, ValueKind::Data, SupportFlavour::ObjectStore>;
template class ValueSlotPage<OsReferenceDialogLayout, ValueKind::Reference, SupportFlavour::ObjectStore>;
template class ValueSlotPage<OsEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::ObjectStore>;
template class ValueSlotPage<SqlDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Sql>;
template class ValueSlotPage<SqlReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Sql>;
template class ValueSlotPage<SqlEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Sql>;
