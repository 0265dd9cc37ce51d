/*
 * Puts module elements into modules, moves them between modules, takes them out again, and
 * implements the plain kinds on top of that. The base constructor or Move links an element to a
 * module's ordered list and to the registry of its object base, and the base destructor undoes
 * both. SetModule and InsertIntoModule go through Move, which changes the list and the module
 * pointer and sends the notices in a fixed order. Dialogs of the plain kinds open through
 * ShowPlainEditDialog, and their text searches end in EndFindVisit. Two further indexes follow the
 * elements: the set of forward sections and each included module's list of includers.
 */
#include "model/module_element.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/file_primitives.h"
#include "model/class_types.h"
#include "model/find_session.h"
#include "model/module.h"
#include "model/module_dialogs.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "services/text_loader.h"

namespace {

// Null for a number outside the five known commands; GetListText then builds a text from the
// number itself.
const char* MetaCommandListText(int32_t command) {
    switch (command) {
        case MetaModuleComment: return "@@Comment";
        case MetaIncludes: return "@@Includes";
        case MetaDatatypeInclude: return "@@DatatypeInclude";
        case MetaForwards: return "@@Forwards";
        case MetaPoetForwards: return "@@POETForwards";
        default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Base

ModuleElement::ModuleElement(Module* module) : module_(module) {
    // An element made without a module, as the clones are, has no object base and no registry id
    // until Move first puts it into a module.
    if (!module) return;
    objectBase_ = module->GetObjectBase();
    // The derived kind is not constructed yet at this point, so nothing reached from these calls
    // may use the element's virtual methods.
    module->GetElements().Append(this);
    module->MarkChanged(false);
    if (objectBase_) objectBase_->GetModuleElementList().Enter(this);
}

ModuleElement::~ModuleElement() {
    if (objectBase_) {
        // The registry is left first, so a listener that looks the element up by id or pointer
        // during the notice below no longer finds it.
        objectBase_->GetModuleElementList().Leave(this);
        // Must come before SetModule, which clears module_. The derived part is already destroyed,
        // so receivers can use the pointer as an identity but must not call its pure virtual
        // methods.
        if (!objectBase_->IsBeingDestroyed()) objectBase_->NotifyElementChanged(module_, this, true);
    }
    // Takes the element off its module's list even while the object base is being destroyed, so
    // module_ must still point to a live module here.
    SetModule(nullptr);
}

void ModuleElement::JoinRegistry() {
    if (objectBase_) objectBase_->GetModuleElementList().Enter(this);
}

// ---------------------------------------------------------------------------
// Registry

ModuleElementRegistry::~ModuleElementRegistry() {
    // Elements that outlive the registry must not point into it.
    for (ModuleElement* element : elements_) {
        element->registryIndex_ = -1;
        element->registryId_ = 0;
    }
}

// Entering twice does nothing, so an element keeps its place and id for as long as it stays in the
// registry.
void ModuleElementRegistry::Enter(ModuleElement* element) {
    if (!element || Holds(element)) return;
    element->registryIndex_ = static_cast<int32_t>(elements_.size());
    elements_.push_back(element);
    // One counter for every registry; after 2^32 entries it skips ids in use here.
    static uint32_t nextId = 1;
    while (nextId == 0 || ids_.count(nextId)) ++nextId;
    // Id 0 is never handed out, because it marks an element outside a registry and Find answers
    // null for it.
    element->registryId_ = nextId++;
    ids_[element->registryId_] = element;
}

// Removes in constant time by moving the last element into the gap, so the registry has no stable
// order. With five elements, removing index 1 puts the one from index 4 there and shortens the
// vector to four.
void ModuleElementRegistry::Leave(ModuleElement* element) {
    if (!element || !Holds(element)) return;
    const auto index = static_cast<size_t>(element->registryIndex_);
    ModuleElement* last = elements_.back();
    elements_[index] = last;
    last->registryIndex_ = static_cast<int32_t>(index);
    elements_.pop_back();
    // Has to follow the update of last->registryIndex_: when the element is itself the last one,
    // both names mean the same object and the reset must win.
    element->registryIndex_ = -1;
    ids_.erase(element->registryId_);
    element->registryId_ = 0;
}

// An id held after its element has gone gives null rather than a dangling pointer, which a stored
// element pointer could not offer.
ModuleElement* ModuleElementRegistry::Find(uint32_t id) const {
    if (id == 0) return nullptr;
    const auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second;
}

// Compares addresses without reading through the pointer, so it can be asked about an element that
// may already be destroyed. The price is a linear scan.
bool ModuleElementRegistry::Contains(const ModuleElement* element) const {
    return element && std::find(elements_.begin(), elements_.end(), element) != elements_.end();
}

// Constant-time test that reads the element's own index, so the element must be alive. Comparing
// the stored pointer as well rejects an index that belongs to another registry.
bool ModuleElementRegistry::Holds(const ModuleElement* element) const {
    const int32_t index = element->registryIndex_;
    return index >= 0 && static_cast<size_t>(index) < elements_.size() &&
           elements_[static_cast<size_t>(index)] == element;
}

void ModuleElement::SetModule(Module* module) { Move(module, 0); }

// Positions below 1 are raised to 1 because Move reads 0 as "append".
void ModuleElement::InsertIntoModule(Module* module, int32_t position) { Move(module, position < 1 ? 1 : position); }

// position 0 appends; otherwise the element goes in front of the element at
// that 1-based position (appended past the end).
void ModuleElement::Move(Module* module, int32_t position) {
    // Appending to the module it is already in changes nothing; MoveToEnd is the call that
    // reorders in that case.
    if (module == module_ && (position == 0 || !module)) return;
    bool destroying = objectBase_ && objectBase_->IsBeingDestroyed();
    Module* old = module_;
    Object* before = nullptr;
    if (module && position > 0) {
        IndexedRefList& target = module->GetElements();
        // The neighbour is remembered as an object before the element is removed, since removal
        // shifts the positions. In A B C D, moving A to position 3 picks C and gives B A C D, so A
        // ends up second.
        if (position <= target.GetCount()) before = target.GetObject(position);
        if (before == this) return;
    }
    if (old) {
        IndexedRefList& list = old->GetElements();
        if (list.Seek(this)) list.RemoveCurrent();
        // Sent while module_ still names the old module but the element is off its list. A reorder
        // within one module sends no removal notice, only the change notice below.
        if (!destroying && module != old) old->ElementChanged(this, true);
    }
    module_ = module;
    if (!module) return;
    IndexedRefList& list = module->GetElements();
    if (before && list.Seek(before)) list.Insert(this);
    else list.Append(this);
    // While the object base is being destroyed the lists are kept correct, but no module is
    // notified.
    if (destroying) return;
    module->ElementChanged(this, false);
    // First entry into a module for an element made without one. The change notice above has
    // already gone out, so during it the element still had registry id 0.
    if (!objectBase_) {
        objectBase_ = module->GetObjectBase();
        JoinRegistry();
    }
}

void ModuleElement::MoveToEnd(Module* module) {
    // SetModule would return at once for the same module, so the reordering is done here directly.
    if (module && module == module_) {
        IndexedRefList& list = module->GetElements();
        if (list.Seek(this)) list.RemoveCurrent();
        list.Append(this);
        return;
    }
    SetModule(module);
}

void ModuleElement::MarkChanged() {
    if (module_) module_->ElementChanged(this, false);
}

bool ModuleElement::IsEqual(const ModuleElement* other) const {
    if (!other) return false;
    if (other == this) return true;
    // The kind is compared first because the overrides of HasEqualContents cast the other element
    // to their own type unchecked.
    return other->GetKind() == GetKind() && HasEqualContents(*other);
}

// Kinds that do not override this are equal only to themselves, through the identity test in
// IsEqual.
bool ModuleElement::HasEqualContents(const ModuleElement& /*other*/) const { return false; }

void ModuleElement::CollectIncludeModules(IndexedRefList& /*modules*/) {}

ModuleElement* ModuleElement::Clone() const { return nullptr; }

void ModuleElement::ShowPlainEditDialog(Window* parent) {
    if (!editDialog_) {
        if (ModuleDialogFactory* factory = GetModuleDialogFactory())
            editDialog_ = factory->CreateElementEditDialog(parent, this);
    }
    // Still null when no factory is installed or the factory made no dialog; the request is then
    // dropped silently.
    if (!editDialog_) return;
    editDialog_->Show();
    editDialog_->ToTop();
    editDialog_->GrabFocus();
}

void ModuleElement::DeleteEditDialog() {
    ObjectBaseWindow* dialog = editDialog_;
    // Cleared before the window is discarded, so code that runs during the discard finds no dialog
    // on this element.
    editDialog_ = nullptr;
    DiscardWindow(dialog);
}

String ModuleElement::SearchLabel(const char* label) const {
    StringI text = LoadResText(2060);
    if (module_) text += module_->GetName();
    text += ": ";
    text += label;
    return text.AsString();
}

bool ModuleElement::MayModifyModule() const { return module_ && module_->MayModify(); }

// Called at the end of a visit whether or not anything was found. A search stopped while replacing
// ends without opening a dialog.
bool ModuleElement::EndFindVisit(FindSession& found) {
    if (!found.IsStopped()) return true;
    if (found.IsFindOnly()) ShowEditDialog(found.GetParent());
    return false;
}

StringI FirstLineOfText(const char* text) {
    static constexpr size_t MaxShown = 400;
    std::string line;
    const char* p = text ? text : "";
    size_t n = 0;
    for (; p[n] && p[n] != '\r' && p[n] != '\n' && n < MaxShown; ++n) {
        unsigned char c = static_cast<unsigned char>(p[n]);
        // Tabs become blanks too, and a multi-byte character gives one blank per byte.
        line += (c < 32 || c > 127) ? ' ' : static_cast<char>(c);
    }
    // Any remaining character counts, even a final line break: "int a;" followed by LF shows as
    // "int a; ...". Exactly 400 characters with nothing after them get no dots.
    if (p[n]) line += " ...";
    return StringI(line.c_str());
}

// ---------------------------------------------------------------------------
// User entry

UserEntryElement::UserEntryElement(Module* module) : ModuleElement(module) {}

// Every plain kind drops its dialog in its own destructor body, where its members still exist in
// case the closing dialog reads them.
UserEntryElement::~UserEntryElement() { DeleteEditDialog(); }

void UserEntryElement::Delete() { delete this; }

StringI UserEntryElement::GetListText() const { return FirstLineOfText(text_.GetStr()); }

void UserEntryElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

bool UserEntryElement::FindText(FindSession& found) {
    // The text is handed over for possible replacement, allowed only if the module may be
    // modified. A true answer marks the module changed, provided there is one.
    if (found.SearchText(text_, SearchLabel(LoadResText(2064).GetStr()), MayModifyModule()) && module_)
        module_->MarkChanged(false);
    return EndFindVisit(found);
}

ModuleElement* UserEntryElement::Clone() const {
    auto* copy = new (std::nothrow) UserEntryElement(nullptr);
    if (copy) copy->text_ = text_;
    return copy;
}

void UserEntryElement::WriteRecord(FILE* file) const {
    // The order of the stored fields is the record format, so a reader must take them in the same
    // order.
    StoreStringI(file, text_);
    StoreBool(file, marked_);
}

bool UserEntryElement::HasEqualContents(const ModuleElement& other) const {
    return text_ == static_cast<const UserEntryElement&>(other).text_;
}

// ---------------------------------------------------------------------------
// Comment

CommentElement::CommentElement(Module* module) : ModuleElement(module) {}

CommentElement::~CommentElement() { DeleteEditDialog(); }

void CommentElement::Delete() { delete this; }

StringI CommentElement::GetListText() const {
    StringI text(lineComment_ ? "// " : "/* ");
    text += FirstLineOfText(text_.GetStr());
    return text;
}

void CommentElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

bool CommentElement::FindText(FindSession& found) {
    if (found.SearchText(text_, SearchLabel(LoadResText(2058).GetStr()), MayModifyModule()) && module_)
        module_->MarkChanged(false);
    return EndFindVisit(found);
}

ModuleElement* CommentElement::Clone() const {
    auto* copy = new (std::nothrow) CommentElement(nullptr);
    if (copy) {
        copy->text_ = text_;
        copy->lineComment_ = lineComment_;
    }
    return copy;
}

void CommentElement::WriteRecord(FILE* file) const {
    StoreStringI(file, text_);
    StoreBool(file, lineComment_);
}

bool CommentElement::HasEqualContents(const ModuleElement& other) const {
    return text_ == static_cast<const CommentElement&>(other).text_;
}

// ---------------------------------------------------------------------------
// Meta command

namespace {

// A function-local static exists from its first use, whatever the initialisation order. It holds
// plain pointers, so the destructor must erase its element.
std::unordered_set<const MetaCommandElement*>& ForwardSections() {
    static std::unordered_set<const MetaCommandElement*> sections;
    return sections;
}

}  // namespace

MetaCommandElement::MetaCommandElement(Module* module, int32_t command) : ModuleElement(module), command_(command) {
    // Goes through SetCommand so that the new element, clones included, is entered in the set when
    // its command needs it. The set can therefore contain elements that are in no module.
    SetCommand(command);
}

MetaCommandElement::~MetaCommandElement() {
    ForwardSections().erase(this);
    DeleteEditDialog();
}

// The only place that changes the command after construction, which keeps the set in step: going
// from 3 to 4 keeps the element in, from 3 to 1 takes it out. The module is not told here.
void MetaCommandElement::SetCommand(int32_t command) {
    command_ = command;
    if (command == MetaForwards || command == MetaPoetForwards) ForwardSections().insert(this);
    else ForwardSections().erase(this);
}

const std::unordered_set<const MetaCommandElement*>& MetaCommandElement::GetForwardSections() {
    return ForwardSections();
}

void MetaCommandElement::Delete() { delete this; }

StringI MetaCommandElement::GetListText() const {
    if (const char* text = MetaCommandListText(command_)) return StringI(text);
    // An unknown command stays visible by its number, so 7 is listed as "@@7".
    StringI text("@@");
    text += String(static_cast<long>(command_));
    return text;
}

void MetaCommandElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

// Holds no text to search, so the answer lets the search go on.
bool MetaCommandElement::FindText(FindSession& /*found*/) { return true; }

ModuleElement* MetaCommandElement::Clone() const { return new (std::nothrow) MetaCommandElement(nullptr, command_); }

void MetaCommandElement::WriteRecord(FILE* file) const { StoreShort(file, static_cast<uint32_t>(command_)); }

bool MetaCommandElement::HasEqualContents(const ModuleElement& other) const {
    return command_ == static_cast<const MetaCommandElement&>(other).command_;
}

// ---------------------------------------------------------------------------
// Preprocessor statement

PreprocessorElement::PreprocessorElement(Module* module) : ModuleElement(module) {}

PreprocessorElement::~PreprocessorElement() { DeleteEditDialog(); }

void PreprocessorElement::Delete() { delete this; }

StringI PreprocessorElement::GetListText() const {
    // The mark is added for display because the statement is stored without it: "define X 1" is
    // listed as "#define X 1".
    StringI text("#");
    text += FirstLineOfText(statement_.GetStr());
    return text;
}

void PreprocessorElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

bool PreprocessorElement::FindText(FindSession& found) {
    if (found.SearchText(statement_, SearchLabel(LoadResText(2063).GetStr()), MayModifyModule()) && module_)
        module_->MarkChanged(false);
    return EndFindVisit(found);
}

ModuleElement* PreprocessorElement::Clone() const {
    auto* copy = new (std::nothrow) PreprocessorElement(nullptr);
    if (copy) copy->statement_ = statement_;
    return copy;
}

void PreprocessorElement::WriteRecord(FILE* file) const { StoreStringI(file, statement_); }

bool PreprocessorElement::HasEqualContents(const ModuleElement& other) const {
    return statement_ == static_cast<const PreprocessorElement&>(other).statement_;
}

// ---------------------------------------------------------------------------
// Include of a module

IncludeModuleElement::IncludeModuleElement(Module* module) : ModuleElement(module) {
    // The base constructor sets objectBase_ only when a module is given; otherwise the include
    // starts with no target.
    if (objectBase_) SetIncludedModule(objectBase_->GetGlobalTypesModule());
}

IncludeModuleElement::IncludeModuleElement(Module* module, Module* included, bool libraryInclude)
    : ModuleElement(module), libraryInclude_(libraryInclude) {
    SetIncludedModule(included);
}

IncludeModuleElement::~IncludeModuleElement() {
    DeleteEditDialog();
    // Takes the element off the target's includers, which would otherwise keep a pointer to a
    // destroyed element.
    SetIncludedModule(nullptr);
}

// Setting the same module again returns early and so keeps the written name. The including module
// is not marked changed; callers such as FindText do that themselves.
void IncludeModuleElement::SetIncludedModule(Module* module) {
    if (module == included_) return;
    writtenName_.clear();
    if (included_) {
        IndexedRefList& includers = included_->GetIncluders();
        if (includers.Seek(this)) includers.RemoveCurrent();
    }
    included_ = module;
    if (included_) {
        IndexedRefList& includers = included_->GetIncluders();
        if (!includers.Seek(this)) includers.Append(this);
    }
}

void IncludeModuleElement::Delete() { delete this; }

StringI IncludeModuleElement::GetListText() const {
    StringI text("#include module ");
    if (included_) text += included_->GetName();
    return text;
}

void IncludeModuleElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

bool IncludeModuleElement::FindText(FindSession& found) {
    if (included_) {
        // The search works on a copy of the name, so a replacement never renames the included
        // module. It points this include at the module bearing the new name, or leaves it as it
        // was if there is none.
        StringI name(included_->GetName());
        if (found.SearchText(name, SearchLabel("#include"), MayModifyModule())) {
            // A new name counts only when a module bears it.
            Module* renamed = objectBase_ ? objectBase_->FindModule(name.GetStr()) : nullptr;
            if (renamed) {
                SetIncludedModule(renamed);
                if (module_) module_->MarkChanged(false);
            }
        }
    }
    return EndFindVisit(found);
}

void IncludeModuleElement::CollectIncludeModules(IndexedRefList& modules) {
    if (included_ && !modules.Seek(included_)) modules.Append(included_);
}

ModuleElement* IncludeModuleElement::Clone() const {
    // The copy joins the target's includers at once, although it is not in a module itself.
    return new (std::nothrow) IncludeModuleElement(nullptr, included_, libraryInclude_);
}

void IncludeModuleElement::WriteRecord(FILE* file) const {
    // The target is stored by name, as an empty string when there is none.
    StoreStringI(file, included_ ? included_->GetName() : StringI());
    StoreBool(file, libraryInclude_);
}

bool IncludeModuleElement::HasEqualContents(const ModuleElement& other) const {
    // Compares the target by identity, so two includes without a target also match.
    return included_ == static_cast<const IncludeModuleElement&>(other).included_;
}

// ---------------------------------------------------------------------------
// Generated text pieces

uint16_t SlotDefinitionBitmap(int slotKind, int specialMethodKind) {
    switch (slotKind) {
        case 4: return BitmapReference;
        case 5: return specialMethodKind == 1 ? BitmapConstructor : specialMethodKind == 2 ? BitmapDestructor : BitmapMethod;
        case 8: return BitmapMemberClass;
        case 17: return BitmapLocalDatatype;
        case 18: return BitmapMethod;
        case 19:
        case 20:
        case 21: return BitmapComment;
        case 22: return BitmapPreprocessor;
        case 23: return BitmapInclude;
        case 25: return BitmapClass;
        default: return BitmapOtherSlot;
    }
}
