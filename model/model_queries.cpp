/*
 * Walks the object base's classes, and from them their slots and instances, to answer look-ups,
 * fill list controls and carry a change through the whole model. The collectors return entries
 * that pair a name copied for display with a bare pointer to the element, so a list must not be
 * used after its elements are gone. A null object base gives an empty result or does nothing. The
 * last function turns a stored kind and name back into the element they mean and moves it into a
 * module.
 */
#include "model/model_queries.h"

#include <algorithm>

#include "cpptext/text_utils.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"

namespace {

// The name goes through a fixed buffer, so a long one reaches the list cut short; code that needs
// the whole name must take it from the entry's object.
String ListName(const StringI& name) {
    char buffer[ObjectBaseRoot::ListNameSize];
    CopyCString(buffer, name.GetStr(), sizeof buffer);
    return String(buffer);
}

bool LessIgnoringAsciiCase(const ControlEntry& a, const ControlEntry& b) {
    return CompareAsciiNoCase(a.text.GetStr(), b.text.GetStr()) < 0;
}

}  // namespace

Datatype* FindLocalDatatypeOf(ModelClass* cls, const char* name) {
    if (!cls || !name) return nullptr;
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        // The first datatype slot of that name ends the search, even when its local datatype is
        // null.
        if (slot->GetKind() == SlotDatatype && slot->GetName() == name) return slot->GetLocalDatatype();
    }
    return nullptr;
}

Datatype* FindGlobalDatatypeIn(ObjectBase* base, const char* name) {
    return base && name ? base->FindGlobalDatatypeByName(name) : nullptr;
}

std::vector<ControlEntry> CollectClassEntriesOf(ObjectBase* base, bool onlyChangeable) {
    std::vector<ControlEntry> entries;
    if (!base) return entries;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        if (onlyChangeable && !cls->MayModify()) continue;
        entries.push_back({ListName(cls->GetQualifiedName()), cls, 0});
    }
    return entries;
}

std::vector<ControlEntry> CollectInstanceEntriesOf(ObjectBase* base, bool onlyChangeable) {
    std::vector<ControlEntry> entries;
    if (!base) return entries;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        for (Instance* instance : cls->GetInstanceList().Items<Instance>()) {
            if (onlyChangeable && !instance->MayModify()) continue;
            entries.push_back({ListName(instance->GetName()), instance, 0});
        }
    }
    return entries;
}

std::vector<ControlEntry> CollectDatatypeEntriesOf(ObjectBase* base, bool onlyChangeable, bool sorted) {
    std::vector<ControlEntry> entries;
    if (!base) return entries;
    for (Datatype* datatype : base->GetDatatypeList().Items<Datatype>()) {
        if (onlyChangeable && !datatype->MayModify()) continue;
        entries.push_back({ListName(datatype->GetName()), datatype, 0});
    }
    // The sort is stable, so names that differ only in ASCII case, such as "Date" and "DATE", keep
    // their order from the datatype list.
    if (sorted) std::stable_sort(entries.begin(), entries.end(), LessIgnoringAsciiCase);
    return entries;
}

std::vector<ControlEntry> CollectLocalDatatypeEntriesOf(ObjectBase* base) {
    std::vector<ControlEntry> entries;
    if (!base) return entries;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            // A datatype slot may have no local datatype; it is passed over because the name is
            // read through that pointer.
            if (slot->GetKind() != SlotDatatype || !slot->GetLocalDatatype()) continue;
            entries.push_back({ListName(slot->GetLocalDatatype()->GetName()), slot->GetLocalDatatype(), 0});
        }
    }
    return entries;
}

void ForgetModuleInClasses(ObjectBase* base, Module* module) {
    if (!base || !module) return;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        // Asked before ForgetModule, since the class loses the module there and the comparison
        // could no longer tell which classes to touch.
        const bool implemented = cls->GetSourceModule(false) == module;
        cls->ForgetModule(module);
        if (implemented) cls->Touch();
    }
}

void ReplaceTextInModel(ObjectBase* base, const char* find, const char* replacement, bool wholeWords, bool option) {
    if (!base) return;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
        cls->ReplaceText(find, replacement, wholeWords, option);
    for (Datatype* datatype : base->GetDatatypeList().Items<Datatype>())
        datatype->ReplaceText(find, replacement, wholeWords, option);
}

void RewriteCardinalities(ObjectBase* base, const char* const* from, size_t count, const char* to) {
    if (!base) return;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            for (size_t i = 0; i < count; ++i) {
                if (slot->GetMaxCardinality() == from[i]) {
                    slot->SetMaxCardinality(to);
                    // One match is enough: with from {"n", "m"} and to "m", going on would set the
                    // slot a second time.
                    break;
                }
            }
        }
    }
}

void RewritePersistence(ObjectBase* base, int16_t from, int16_t to) {
    if (!base) return;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        // The casts carry a negative choice over by its 16 bits: -1 is compared and passed on as
        // 65535.
        if (cls->GetPersistence() == static_cast<uint16_t>(from)) cls->SetPersistence(static_cast<uint16_t>(to));
    }
}

void AttachModelElementByName(ObjectBase* base, int kind, const char* name, int32_t position, Module* module) {
    if (!base || !name || !module) return;
    switch (kind) {
    case ElementClassDeclaration:
        // Nested classes are declared in their enclosing class, in no module.
        if (ModelClass* cls = base->FindClass(name)) cls->MoveDeclaration(module);
        break;
    case ElementSlotDefinition: {
        ModelClass* cls = base->FindClass(name);
        // Checked before GetObject, whose result is used at once: with three slots, positions 1 to
        // 3 pass, while 0 and 4 do nothing.
        if (!cls || position < 1 || position > cls->GetSlotList().GetCount()) break;
        static_cast<Slot*>(cls->GetSlotList().GetObject(position))->GetDefinitionElement().MoveToEnd(module);
        break;
    }
    case ElementInstanceDeclaration:
    case ElementInstanceDefinition:
        // The kind goes along because an instance has one element for its declaration and another
        // for its definition.
        AttachInstanceOfElementRecord(base, name, kind, module);
        break;
    case ElementDatatype:
        if (Datatype* datatype = FindDatatypeInBase(base, name)) datatype->GetModuleElement().MoveToEnd(module);
        break;
    default:
        break;
    }
}
