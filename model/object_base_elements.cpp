// The parts of the root's operations that read or change the model's classes,
// slots, datatypes, instances and views.
#include <vector>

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

// The walk goes in list order, so the first of several views with one name wins. A null name finds
// nothing.
View* ObjectBaseRoot::FindView(const char* name) {
    if (!name) return nullptr;
    for (View* view : views_.Items<View>()) {
        if (view->GetNameText() == name) return view;
    }
    return nullptr;
}

Instance* ObjectBaseRoot::FindInstance(const char* name) { return FindInstanceInBase(AsObjectBase(), name); }

// A text such as Shape::Kind whose class part is found is looked up only among that class's own
// datatypes; a miss there gives null and does not fall back to the global ones. When no class
// comes out of the split, the whole text, qualifier included, goes to the global lookup.
Datatype* ObjectBaseRoot::FindDatatype(const char* text) {
    StringI member;
    bool hasClassPart = false;
    ModelClass* cls = SplitQualifiedName(text, member, &hasClassPart);
    if (cls) return FindLocalDatatype(cls, member.GetStr());
    return FindGlobalDatatype(text);
}

Datatype* ObjectBaseRoot::FindLocalDatatype(ModelClass* cls, const char* name) { return FindLocalDatatypeOf(cls, name); }

namespace {

// The datatypes renamed, in order; emptied (and the epoch counted on) when it
// grows long, which makes every index start again.
std::vector<const Datatype*> g_renamedDatatypes;
// A position in g_renamedDatatypes means something only within one epoch, so each index remembers
// both.
uint64_t g_renameEpoch = 0;

}  // namespace

// One count for all object bases. Each root compares it with the value it saw last, so a change in
// one base also makes the others index again.
static uint64_t g_sourceModuleChanges = 0;

void NoteClassSourceModuleChange() { ++g_sourceModuleChanges; }

// Answers from an index by source module that is brought up to date on each call, so no caller has
// to refresh it. The result refers into that index: a later call may clear or extend it, so don't
// hold the reference across calls.
const std::vector<ModelClass*>& ObjectBaseRoot::ClassesImplementedIn(const Module* module) {
    const uint64_t changes = classes_.GetChangeCount();
    const uint64_t appends = classes_.GetAppendCount();
    // An append counts as one change too. If both counts grew by 3, there were only appends and
    // the new tail is enough; if changes grew by 3 and appends by 2, something was removed or
    // moved and the index starts again.
    if (indexedSourceModuleChanges_ != g_sourceModuleChanges ||
        changes - indexedClassChanges_ != appends - indexedClassAppends_) {
        classesBySourceModule_.clear();
        for (ModelClass* cls : classes_.Items<ModelClass>())
            if (Module* source = cls->GetSourceModule(false)) classesBySourceModule_[source].push_back(cls);
    } else if (appends != indexedClassAppends_) {
        // Only appended since: after every class indexed.
        for (ModelClass* cls : classes_.LastItems<ModelClass>(static_cast<int32_t>(appends - indexedClassAppends_)))
            if (Module* source = cls ? cls->GetSourceModule(false) : nullptr) classesBySourceModule_[source].push_back(cls);
    }
    indexedSourceModuleChanges_ = g_sourceModuleChanges;
    indexedClassChanges_ = changes;
    indexedClassAppends_ = appends;
    // Gives the returned reference something lasting to refer to when no class has this module as
    // its source.
    static const std::vector<ModelClass*> none;
    const auto found = classesBySourceModule_.find(module);
    return found == classesBySourceModule_.end() ? none : found->second;
}

// Records only which datatype was renamed; the lookup reads its present name later. Emptying the
// list at 65536 entries makes the remembered positions useless, hence the new epoch.
void NoteDatatypeNameChange(const Datatype* datatype) {
    if (g_renamedDatatypes.size() >= 65536) {
        g_renamedDatatypes.clear();
        ++g_renameEpoch;
    }
    g_renamedDatatypes.push_back(datatype);
}

// Keeps a map from name to datatype and replays only what happened since the last call: first the
// renames, then the appends. The second map, from datatype to the name it was indexed under, is
// what lets a rename find the old key to remove.
Datatype* ObjectBaseRoot::FindGlobalDatatypeByName(const char* name) {
    if (!name) return nullptr;
    const uint64_t changes = datatypes_.GetChangeCount();
    const uint64_t appends = datatypes_.GetAppendCount();
    // Anything but appends and renames (or a rename onto a name in use, or
    // among repeated names) makes the index again.
    bool full = indexedRenameEpoch_ != g_renameEpoch || changes - indexedDatatypeChanges_ != appends - indexedDatatypeAppends_;
    for (size_t i = indexedRenames_; !full && i < g_renamedDatatypes.size(); ++i) {
        // The rename list is shared by all object bases and may hold datatypes deleted since. The
        // pointer therefore serves only as a key until Contains has found it in this list; reading
        // its name earlier could touch freed memory.
        auto* datatype = const_cast<Datatype*>(g_renamedDatatypes[i]);
        auto old = indexedDatatypeNames_.find(datatype);
        // A datatype not indexed yet was appended since the last call and is entered below under
        // its present name.
        if (old == indexedDatatypeNames_.end() || !datatypes_.Contains(datatype)) continue;
        const std::string now = datatype->GetName().GetStr();
        // After two renames, A to B to C, the first entry already moves the key from A to C, and
        // the second finds nothing left to do.
        if (old->second == now) continue;
        // With repeated names, erasing the old key could hide another datatype that still bears
        // it, and a name in use would need the list order to settle which one wins. Only a full
        // pass gets both right.
        if (datatypeNamesRepeat_ || datatypeIndex_.count(now)) {
            full = true;
            break;
        }
        datatypeIndex_.erase(old->second);
        datatypeIndex_.emplace(now, datatype);
        old->second = now;
    }
    auto enter = [this](Datatype* datatype) {
        std::string key = datatype->GetName().GetStr();
        // emplace leaves an existing key alone, so the first datatype in list order keeps the
        // name. A different one under the same key sets the repeat flag, which sends the next real
        // rename to a full pass.
        if (!datatypeIndex_.emplace(key, datatype).second && datatypeIndex_[key] != datatype) datatypeNamesRepeat_ = true;
        indexedDatatypeNames_[datatype] = std::move(key);
    };
    if (full) {
        datatypeIndex_.clear();
        indexedDatatypeNames_.clear();
        datatypeNamesRepeat_ = false;
        for (Datatype* datatype : datatypes_.Items<Datatype>()) enter(datatype);
    } else if (appends != indexedDatatypeAppends_) {
        // Only appends since: they come after every indexed datatype.
        for (Datatype* datatype : datatypes_.LastItems<Datatype>(static_cast<int32_t>(appends - indexedDatatypeAppends_)))
            if (datatype) enter(datatype);
    }
    indexedRenameEpoch_ = g_renameEpoch;
    // Holds also when the loop above stopped early, because the full pass has read the present
    // names of all datatypes.
    indexedRenames_ = g_renamedDatatypes.size();
    indexedDatatypeChanges_ = changes;
    indexedDatatypeAppends_ = appends;
    const auto found = datatypeIndex_.find(name);
    return found == datatypeIndex_.end() ? nullptr : found->second;
}

Slot* ObjectBaseRoot::FindQualifiedMethod(const char* text) {
    StringI member;
    ModelClass* cls = SplitQualifiedName(text, member);
    return cls ? FindMethodOfClass(cls, member.GetStr()) : nullptr;
}

// Data slots of the same name are passed over. Among overloaded methods the first in slot order is
// returned, since parameters are not compared.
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

// The window decides which class list is reordered; without a list nothing moves. The last
// argument of MoveInList tells after (true) from before (false).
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
    // Without an installed maker the call does nothing.
    if (auto& run = GetModelDialogMakers().runSqlOptions) run(parent, AsObjectBase());
}

void ObjectBaseRoot::UpdateBorlandProjectFile() {
    if (SourceImportService* import = GetSourceImportService()) import->UpdateBorlandProjectFile(*AsObjectBase());
}

bool ObjectBase::ViewContainsClass(View* view, ModelClass* cls) { return view && cls && view->ContainsClass(cls); }

// A missing slot, or one without an owner class, counts as shown. Otherwise the window is used
// unchecked, so it must not be null.
bool ObjectBase::WindowShowsSlot(ObjectBaseWindow* window, Slot* slot) {
    ModelClass* owner = slot ? slot->GetOwnerClass() : nullptr;
    if (!owner) return true;
    View* view = window->GetView();
    // Only a view that is not exclusive hides the slots of classes outside it; in the other cases
    // the class's own show-slots setting decides.
    if (view && !window->IsViewExclusive() && !view->ContainsClass(owner)) return false;
    return owner->IsShowSlots();
}
