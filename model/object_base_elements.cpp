// The parts of the root's operations that read or change the model's classes,
// slots, datatypes, instances and views.
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_queries.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "model/source_import_service.h"
#include "model/view.h"

View* ObjectBaseRoot::FindView(const char* name) {
    if (!name) return nullptr;
    for (View* view : views_.Items<View>()) {
        if (view->GetNameText() == name) return view;
    }
    return nullptr;
}

Instance* ObjectBaseRoot::FindInstance(const char* name) { return FindInstanceInBase(AsObjectBase(), name); }

Datatype* ObjectBaseRoot::FindDatatype(const char* text) {
    StringI member;
    bool hasClassPart = false;
    ModelClass* cls = SplitQualifiedName(text, member, &hasClassPart);
    if (cls) return FindLocalDatatype(cls, member.GetStr());
    return FindGlobalDatatype(text);
}

Datatype* ObjectBaseRoot::FindLocalDatatype(ModelClass* cls, const char* name) { return FindLocalDatatypeOf(cls, name); }

Datatype* ObjectBaseRoot::FindGlobalDatatype(const char* name) { return FindGlobalDatatypeIn(AsObjectBase(), name); }

Slot* ObjectBaseRoot::FindQualifiedMethod(const char* text) {
    StringI member;
    ModelClass* cls = SplitQualifiedName(text, member);
    return cls ? FindMethodOfClass(cls, member.GetStr()) : nullptr;
}

Slot* ObjectBaseRoot::FindMethodOfClass(ModelClass* cls, const char* name) {
    if (!cls || !name) return nullptr;
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        if (slot->GetKind() == SlotMethod && slot->GetName() == name) return slot;
    }
    return nullptr;
}

std::vector<ControlEntry> ObjectBaseRoot::CollectViewEntries() {
    std::vector<ControlEntry> entries;
    for (View* view : views_.Items<View>()) {
        entries.push_back({view->GetName().AsString(), view, 0});
    }
    return entries;
}

std::vector<ControlEntry> ObjectBaseRoot::CollectClassEntries(bool onlyChangeable) {
    return CollectClassEntriesOf(AsObjectBase(), onlyChangeable);
}

std::vector<ControlEntry> ObjectBaseRoot::CollectInstanceEntries(bool onlyChangeable) {
    return CollectInstanceEntriesOf(AsObjectBase(), onlyChangeable);
}

std::vector<ControlEntry> ObjectBaseRoot::CollectDatatypeEntries(bool onlyChangeable) {
    return CollectDatatypeEntriesOf(AsObjectBase(), onlyChangeable, false);
}

std::vector<ControlEntry> ObjectBaseRoot::CollectSortedDatatypeEntries(bool onlyChangeable) {
    return CollectDatatypeEntriesOf(AsObjectBase(), onlyChangeable, true);
}

std::vector<ControlEntry> ObjectBaseRoot::CollectLocalDatatypeEntries() {
    return CollectLocalDatatypeEntriesOf(AsObjectBase());
}

void ObjectBaseRoot::ForgetSourceModuleOfClasses(Module* module) { ForgetModuleInClasses(AsObjectBase(), module); }

void ObjectBaseRoot::MoveClassAfter(ModelClass* cls, ModelClass* other, ObjectBaseWindow* window) {
    if (IndexedListBase* list = ClassListOfWindow(window)) MoveInList(*list, cls, other, true);
}

void ObjectBaseRoot::MoveClassBefore(ModelClass* cls, ModelClass* other, ObjectBaseWindow* window) {
    if (IndexedListBase* list = ClassListOfWindow(window)) MoveInList(*list, cls, other, false);
}

IndexedRefList* ObjectBaseRoot::ViewClassList(View* view) { return view ? &view->GetClassList() : nullptr; }

void ObjectBaseRoot::ReplaceTextInElements(const char* find, const char* replacement, bool wholeWords, bool option) {
    ReplaceTextInModel(AsObjectBase(), find, replacement, wholeWords, option);
}

void ObjectBaseRoot::RewriteSlotCardinalities(const char* const* from, size_t count, const char* to) {
    RewriteCardinalities(AsObjectBase(), from, count, to);
}

void ObjectBaseRoot::RewriteClassPersistence(int16_t from, int16_t to) {
    RewritePersistence(AsObjectBase(), from, to);
}

void ObjectBaseRoot::AttachElementByName(int kind, const char* name, int32_t position, Module* module) {
    AttachModelElementByName(AsObjectBase(), kind, name, position, module);
}

// The SQL options dialog is the dialog layer's; the Borland project file
// belongs to the project file reader.
void ObjectBaseRoot::EditSqlOptions(Window* parent) {
    if (auto& run = GetModelDialogMakers().runSqlOptions) run(parent, AsObjectBase());
}

void ObjectBaseRoot::UpdateBorlandProjectFile() {
    if (SourceImportService* import = GetSourceImportService()) import->UpdateBorlandProjectFile(*AsObjectBase());
}

bool ObjectBase::ViewContainsClass(View* view, ModelClass* cls) { return view && cls && view->ContainsClass(cls); }

bool ObjectBase::WindowShowsSlot(ObjectBaseWindow* window, Slot* slot) {
    ModelClass* owner = slot ? slot->GetOwnerClass() : nullptr;
    if (!owner) return true;
    View* view = window->GetView();
    if (view && !window->IsViewExclusive() && !view->ContainsClass(owner)) return false;
    return owner->IsShowSlots();
}
