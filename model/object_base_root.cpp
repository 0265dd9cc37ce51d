/*
 * Builds up and tears down the root of an object base and supplies its plain lookups, list-control
 * entries, module bookkeeping and text replacement. The constructor ties the option records to
 * this object and creates the built-in types with change marking held off; the destructor clears
 * hashes and shared pointers before the elements they refer to are deleted. Lookups go either
 * through the name hashes or along a list in order, and report a miss as null. The default and
 * global types modules are made on first request, the second as an altered copy of the first.
 * Operations that touch the upper layers pass through AsObjectBase.
 */
#include "model/object_base_root.h"

#include <cstring>
#include <new>

#include "cpptext/text_utils.h"
#include "foundation/file_primitives.h"
#include "foundation/file_utils.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/element_stamp.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// One value for the whole process, not one per object base: each constructor sets it back to 1, so
// a value read from a file must be set after the object base is made.
int16_t fileMarkerValue = 0;
bool writeDesktop = true;

const char GlobalTypesModuleName[] = "Global types";

}  // namespace

bool GetWriteDesktop() { return writeDesktop; }
void SetWriteDesktop(bool on) { writeDesktop = on; }

int16_t ObjectBaseRoot::GetFileMarkerValue() { return fileMarkerValue; }
void ObjectBaseRoot::SetFileMarkerValue(int16_t value) { fileMarkerValue = value; }

// Clearing the flag leaves the change count alone, so whoever remembered a count can still tell
// that something changed before a save.
void ObjectBaseRoot::SetModified(bool modified) {
    modified_ = modified;
    if (modified) changeCount_ = NoteModelChange();
}

// ---------------------------------------------------------------------------
// Construction and destruction

ObjectBaseRoot::ObjectBaseRoot() {
    // What every new object base holds is no change.
    const UnmarkedScope made(*this);
    // The records the file holds tell this object base of their changes.
    slotListOptions_.SetOwner(this);
    snapGrid_.SetOwner(this);
    sqlConversions_.SetOwner(this);
    SetSettingDefaults();
    // Runs inside the UnmarkedScope above, so filling the type lists does not leave a new object
    // base modified.
    CreateBuiltinTypes();
    classChangeTime_ = GetClockTime();
    schemaChangeTime_ = GetClockTime();
    fileMarkerValue = 1;
}

ObjectBaseRoot::~ObjectBaseRoot() {
    // Element destructors skip their bookkeeping from here on.
    beingDestroyed_ = true;
    CloseObjectBaseFile();
    // Each dialog pointer is cleared before its window is discarded, so code that asks for the
    // dialog during the discard finds none.
    ObjectBaseWindow* dialog = modulesDialog_;
    modulesDialog_ = nullptr;
    DiscardWindow(dialog);
    dialog = datatypesDialog_;
    datatypesDialog_ = nullptr;
    DiscardWindow(dialog);
    // The hashes are emptied first, so no lookup made while elements go can return one already
    // deleted.
    moduleHash_.Clear();
    moduleFileHash_.Clear();
    classHash_.Clear();
    // Classes, datatypes and views go before the modules, so their destructors run while the
    // modules still exist.
    DeleteListElements(classes_);
    DeleteListElements(datatypes_);
    DeleteListElements(views_);
    DeleteListElements(classTypes_);
    DeleteListElements(slotTypes_);
    DeleteListElements(containerClasses_);
    // Both point to modules and are dropped before the module list is emptied, so neither dangles
    // while it is.
    defaultModule_ = nullptr;
    globalTypesModule_ = nullptr;
    DeleteListElements(modules_);
    DeleteListElements(graphLabels_);
}

void ObjectBaseRoot::DeleteListElements(IndexedList& list) {
    // Each element leaves the list before it goes, so that whatever its
    // destructor does with the list finds it gone.
    while (list.First()) delete list.RemoveCurrent();
}

// The cast holds because each root is part of an ObjectBase. While the root's own constructor or
// destructor runs, the upper layers do not exist and must not be used through it.
ObjectBase* ObjectBaseRoot::AsObjectBase() { return static_cast<ObjectBase*>(this); }
const ObjectBase* ObjectBaseRoot::AsObjectBase() const { return static_cast<const ObjectBase*>(this); }

// The order in which the class types are filled matters: GetDefaultClassType takes the first one.
void ObjectBaseRoot::CreateBuiltinTypes() {
    FillClassTypeList(classTypes_);
    FillSlotTypeList(slotTypes_);
    static const ContainerClassDef first[] = {{"m", "ZubList", true}};
    AddContainerClasses(first, 1);
}

// ---------------------------------------------------------------------------
// Lookups

std::vector<Slot*> ObjectBaseRoot::FindSlotsByUserTypePrefix(const std::string& prefix) const {
    std::vector<Slot*> slots;
    // Every text begins with an empty prefix, so it is answered with nothing instead of the whole
    // index.
    if (prefix.empty()) return slots;
    // The index is sorted by text, so all matches lie side by side from the lower bound on. With
    // prefix "Foo" and texts "Bar", "Foo", "Foo *" and "Fop", the loop starts at "Foo", takes "Foo
    // *" and stops at "Fop".
    for (auto it = userTypeSlots_.lower_bound({prefix, nullptr});
         it != userTypeSlots_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        slots.push_back(it->second);
    return slots;
}

ModelClass* ObjectBaseRoot::FindClass(const char* qualifiedName) const {
    return static_cast<ModelClass*>(classHash_.Find(qualifiedName));
}

Module* ObjectBaseRoot::FindModule(const char* name) const {
    return static_cast<Module*>(moduleHash_.Find(name));
}

ClassTypeRecord* ObjectBaseRoot::FindClassType(const char* name) {
    if (!name) return nullptr;
    for (ClassTypeRecord* type : classTypes_.Items<ClassTypeRecord>()) {
        if (std::strcmp(type->GetName().GetStr(), name) == 0) return type;
    }
    return nullptr;
}

SlotTypeRecord* ObjectBaseRoot::FindSlotType(const char* name) {
    if (!name) return nullptr;
    for (SlotTypeRecord* type : slotTypes_.Items<SlotTypeRecord>()) {
        if (std::strcmp(type->GetName().GetStr(), name) == 0) return type;
    }
    return nullptr;
}

ClassTypeRecord* ObjectBaseRoot::GetDefaultClassType() {
    // List positions count from 1; the count is checked first so that an empty list gives null.
    return classTypes_.GetCount() ? static_cast<ClassTypeRecord*>(classTypes_.GetObject(1)) : nullptr;
}

ContainerClass* ObjectBaseRoot::FindContainerClass(const char* cardinalityName) {
    if (!cardinalityName) return nullptr;
    // When several containers share a cardinality name, the first in list order wins; the overload
    // with two names tells them apart.
    for (ContainerClass* c : containerClasses_.Items<ContainerClass>()) {
        if (std::strcmp(c->GetCardinalityName().GetStr(), cardinalityName) == 0) return c;
    }
    return nullptr;
}

ContainerClass* ObjectBaseRoot::FindContainerClassByClassName(const char* name) {
    if (!name) return nullptr;
    for (ContainerClass* c : containerClasses_.Items<ContainerClass>()) {
        if (std::strcmp(c->GetContainerClassName().GetStr(), name) == 0) return c;
    }
    return nullptr;
}

// Both names must be non-null, since they go to strcmp unchecked, unlike in the lookups by one
// name.
ContainerClass* ObjectBaseRoot::FindContainerClass(const char* cardinalityName, const char* className) {
    for (ContainerClass* c : containerClasses_.Items<ContainerClass>()) {
        if (std::strcmp(c->GetCardinalityName().GetStr(), cardinalityName) == 0 &&
            std::strcmp(c->GetContainerClassName().GetStr(), className) == 0)
            return c;
    }
    return nullptr;
}

ModelClass* ObjectBaseRoot::SplitQualifiedName(const char* text, StringI& memberPart, bool* hasClassPart) const {
    const char* last = nullptr;
    // Searching on from p + 1 finds the last "::". "A::B::f" gives the member part "f" and looks
    // up class "A::B"; "::f" gives "f" with an empty class part.
    for (const char* p = text ? std::strstr(text, "::") : nullptr; p; p = std::strstr(p + 1, "::")) last = p;
    // A null result alone is ambiguous: this flag separates a text without a class part from one
    // whose class is unknown.
    if (hasClassPart) *hasClassPart = last != nullptr;
    if (!last) {
        memberPart = text ? text : "";
        return nullptr;
    }
    memberPart = last + 2;
    StringI classPart;
    classPart = String(text, static_cast<size_t>(last - text));
    return FindClass(classPart.GetStr());
}

// ---------------------------------------------------------------------------
// Entries of list controls

bool ObjectBaseRoot::IsModuleListed(const Module* module, bool onlyChangeable, uint32_t flags) const {
    if (!module || module->IsDefault()) return false;
    // The kind of module must be allowed first; a library then needs its own flag as well. A
    // library header is left out with flags 0x2 and listed with 0x3.
    if (module->IsHeader() ? !(flags & ModuleListHeaders) : !(flags & ModuleListSources)) return false;
    if (module->IsLibrary() && !(flags & ModuleListLibraries)) return false;
    return !onlyChangeable || module->MayModify();
}

std::vector<ControlEntry> ObjectBaseRoot::CollectModuleEntries(bool onlyChangeable, uint32_t flags) {
    std::vector<ControlEntry> entries;
    for (Module* module : modules_.Items<Module>()) {
        if (IsModuleListed(module, onlyChangeable, flags))
            entries.push_back({module->GetDisplayName().AsString(), module, 0});
    }
    return entries;
}

std::vector<ControlEntry> ObjectBaseRoot::CollectSlotTypeEntries() {
    std::vector<ControlEntry> entries;
    for (SlotTypeRecord* type : slotTypes_.Items<SlotTypeRecord>()) {
        entries.push_back({type->GetName().AsString(), type, SlotKindUserType});
    }
    return entries;
}

std::vector<ControlEntry> ObjectBaseRoot::CollectCardinalityEntries() {
    std::vector<ControlEntry> entries;
    // The single cardinality has no container class, so its entry carries a null object, which
    // readers of the control must expect.
    entries.push_back({String("1"), nullptr, 0});
    for (ContainerClass* c : containerClasses_.Items<ContainerClass>()) {
        entries.push_back({c->GetCardinalityName().AsString(), c, 0});
    }
    return entries;
}

// ---------------------------------------------------------------------------
// Modules

void ObjectBaseRoot::AddModule(Module* module) {
    if (!module) return;
    modules_.Append(module);
    // Sent after the append, so whoever reacts to the notice already finds the module in the list.
    AsObjectBase()->NotifyModuleChanged(module, false);
}

void ObjectBaseRoot::RemoveModule(Module* module) {
    // Seek makes the module the current element, which RemoveCurrent then takes out; a module not
    // in the list changes nothing.
    if (module && modules_.Seek(module)) modules_.RemoveCurrent();
}

void ObjectBaseRoot::ForgetModule(Module* module) {
    if (!module) return;
    if (module == globalTypesModule_) globalTypesModule_ = nullptr;
    // A deleted default module is made again when it is asked for.
    if (module == defaultModule_) defaultModule_ = nullptr;
    if (module == currentModule) currentModule = nullptr;
    // Repeated until nothing is removed, since the module may stand in the list more than once.
    while (includeModules_.Remove(module)) {
    }
    for (ContainerClass* container : containerClasses_.Items<ContainerClass>()) {
        if (container->GetIncludeModule() == module) container->SetIncludeModule(nullptr);
    }
    // Skipped during destruction: the classes are deleted before the modules, so there are none
    // left to update.
    if (!beingDestroyed_) ForgetSourceModuleOfClasses(module);
}

Module* ObjectBaseRoot::GetDefaultModule() {
    if (defaultModule_) return defaultModule_;
    // Made when first asked for (a new object base, one whose file lacked it):
    // no change of the user's.
    const UnmarkedScope unmarked(*this);
    Module* module = new (std::nothrow) Module(AsObjectBase());
    if (!module) return nullptr;
    // The pointers are not kept, because the elements attach themselves to the module passed in.
    new (std::nothrow) MetaCommandElement(module, MetaModuleComment);
    new (std::nothrow) MetaCommandElement(module, MetaDatatypeInclude);
    new (std::nothrow) MetaCommandElement(module, MetaIncludes);
    defaultModule_ = module;
    return module;
}

// With header path "inc;lib", directory "/proj" and extension "h" the result is
// "/proj/inc/types.h"; with an empty header path, or an empty first entry, it is just "types.h".
String ObjectBaseRoot::GetGlobalTypesFileName() const {
    String fileName;
    if (!headerPath_.IsEmpty()) {
        String first = headerPath_.AsString().GetToken(0, ';');
        if (!first.IsEmpty()) {
            DirEntry dir(first);
            // Only an entry without a leading "/" is taken relative to the object base's
            // directory, and only if that directory is set.
            if (dir.GetText().GetChar(0) != '/' && !directory_.IsEmpty()) dir = DirEntry(directory_.AsString()) + dir;
            fileName = dir.GetFull() + "/";
        }
    }
    fileName += "types.";
    fileName += headerExtension_.Get();
    return fileName;
}

Module* ObjectBaseRoot::GetGlobalTypesModule() {
    if (globalTypesModule_) return globalTypesModule_;
    Module* pattern = GetDefaultModule();
    if (!pattern) return nullptr;
    // The copy brings the default module's meta commands along; the steps below adapt them by
    // adding the forwards and deleting the datatype include.
    Module* module = new (std::nothrow) Module(*pattern, StringI(GlobalTypesModuleName));
    if (!module) return nullptr;
    module->SetHeader(true);
    module->SetFileName(GetGlobalTypesFileName().GetStr());
    module->SetLibrary(false);
    new (std::nothrow) MetaCommandElement(module, MetaForwards);
    for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
        if (element->GetKind() == ElementMetaCommand &&
            static_cast<MetaCommandElement*>(element)->GetCommand() == MetaDatatypeInclude) {
            element->Delete();
            // The loop must end here, because the element it stands on has just been deleted from
            // the list being walked.
            break;
        }
    }
    globalTypesModule_ = module;
    return module;
}

// ---------------------------------------------------------------------------
// Classes in their lists

void ObjectBaseRoot::MoveInList(IndexedListBase& list, Object* element, Object* other, bool after) {
    if (!element || !other || element == other) return;
    // Both are checked before anything is removed, so a failed move loses no element. The element
    // is sought last because RemoveCurrent acts on the current position.
    if (!list.Seek(other) || !list.Seek(element)) return;
    list.RemoveCurrent();
    // The removal moved the current position, so the target is sought again. Moving A behind C in
    // A B C D leaves B C D, steps from C to D and inserts before D, giving B C A D; behind the
    // last element it appends.
    list.Seek(other);
    if (after) {
        if (list.Next()) list.Insert(element);
        else list.Append(element);
    } else {
        list.Insert(element);
    }
}

IndexedListBase* ObjectBaseRoot::ClassListOfWindow(ObjectBaseWindow* window) {
    if (window && window->GetView() && window->IsViewExclusive()) return ViewClassList(window->GetView());
    return &classes_;
}

// ---------------------------------------------------------------------------
// Files, directories, rename propagation

void ObjectBaseRoot::CloseObjectBaseFile() {
    if (file_) CloseFile(file_);
    // Cleared so that a second call, such as the destructor's after an explicit close, does not
    // close the file again.
    file_ = nullptr;
}

void ObjectBaseRoot::ChangeToBaseDirectory() {
    if (!directory_.IsEmpty()) DirEntry(directory_.AsString()).SetCWD();
}

void ObjectBaseRoot::DeleteWithWaitPointer(Object* object) {
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    delete object;
    busy.EndWait();
}

void ObjectBaseRoot::ReplaceText(const char* find, const char* replacement, bool wholeWords, bool option) {
    if (!find || !*find) return;
    if (!replacement) replacement = "";
    // The replacement works on copies, since the setters compare the new text with the stored one:
    // edited in place, the two would be equal and no change would be noted. SetName also cuts the
    // result to 99 characters.
    StringI name(name_.Get());
    if (ReplaceInString(name, find, replacement, wholeWords)) SetName(name.GetStr());
    StringI description(description_);
    if (ReplaceInString(description, find, replacement, wholeWords)) SetDescription(description.GetStr());
    StringI comment(comment_);
    if (ReplaceInString(comment, find, replacement, wholeWords)) SetComment(comment.GetStr());
    ReplaceTextInElements(find, replacement, wholeWords, option);
    for (Module* module : modules_.Items<Module>())
        module->ReplaceText(find, replacement, wholeWords, option);
}
