/*
 * Implements the life cycle, ownership, derived queries, type texts and change notices of one
 * entry in a class body. A new slot joins its owner's list, and its destructor undoes the links it
 * holds: index entry, dialogs, datatype, nested class, inverse slot and list position. The queries
 * are worked out on demand from the stored kind, texts and owner, so they follow an edit without a
 * refresh. Plain setters only store; Changed then carries the news to the definition element, the
 * owner, the hook and the windows. The object base is reached through the owner, so a slot without
 * one gets no default comments and no index entry.
 */
#include "model/slot.h"

#include <cstring>
#include <new>
#include <vector>

#include "cpptext/cpp_scanner.h"
#include "cpptext/text_utils.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "services/text_loader.h"

namespace {

// Indexed by SlotKind, so the texts must stay in enum order: 5 gives "method", 17 gives
// "datatype". Kinds 7 and 18 share one text.
const char* const KindDisplayNames[SlotKindCount] = {
    "integer",        "float",         "char",      "pointer to char", "reference",      "method",
    "long integer",   "userdefined",   "member class", "signed char",  "unsigned char",  "short",
    "unsigned short", "unsigned int",  "unsigned long", "double",      "long double",    "datatype",
    "userdefined",    "{{AFX_MSG",     "}}AFX_MSG", "comment",         "preproc",        "include",
    "userentry",      "class"};

// Same order as the display names. Kinds 7, 8 and 17 to 25 are empty; BuildTypeText composes the
// text of 7, 8 and 17 itself, and GetKind never hands it 18.
const char* const KindCppNames[SlotKindCount] = {
    "int",    "float", "char",        "char *", "reference", "method", "long",  "",   "",
    "signed char", "unsigned char", "short", "unsigned short", "unsigned int", "unsigned long",
    "double", "long double", "", "", "", "", "", "", "", "", ""};

// Shared end of the buffer methods: a null buffer or size 0 writes nothing, and a null text is
// copied as an empty one.
void CopyText(char* buffer, size_t size, const char* text) {
    if (buffer && size) CopyCString(buffer, text ? text : "", size);
}

// A resource text that comes back empty is skipped; otherwise a slot without a name would equal it
// and count as a map macro.
bool IsMapMacroName(const StringI& name) {
    static const long MacroTexts[] = {1550, 2084, 1548};
    for (long number : MacroTexts) {
        StringI macro = LoadResText(number);
        if (!macro.IsEmpty() && name == macro) return true;
    }
    return name == "DECLARE_AUTOCLASS" || name == "DECLARE_AUTOAGGREGATE";
}

}  // namespace

const char* SlotKindDisplayName(uint32_t kind) { return kind < SlotKindCount ? KindDisplayNames[kind] : ""; }

const char* SlotKindCppName(uint32_t kind) { return kind < SlotKindCount ? KindCppNames[kind] : ""; }

// ---------------------------------------------------------------------------
// Construction and destruction

Slot::Slot(ModelClass* owner) : ownerClass_(owner), definitionElement_(this, nullptr) {
    // The maximum is a text because it may also name a container class or an array bound;
    // IsMaxCardinalityOne compares with exactly this "1".
    maxCardinality_ = "1";
    if (ObjectBase* base = GetObjectBase()) {
        comment_ = base->GetDefaultSlotComment();
        implementationComment_ = base->GetDefaultSlotImplComment();
    }
    localDatatype_ = new Datatype(this);
    // No SlotChanged call here, unlike in SetOwnerClass: the slot still has no name and the
    // default kind, so the creator reports it once it is filled in.
    if (owner) owner->GetSlotList().Append(this);
}

// A slot without owner or object base counts as not closing.
bool Slot::IsClosing() const {
    ObjectBase* base = GetObjectBase();
    return base && base->IsBeingDestroyed();
}

Slot::~Slot() {
    // Leaves with the remembered base and text, not the current ones, since the entry was made
    // under those.
    if (typeIndexBase_) typeIndexBase_->LeaveUserTypeSlot(this, typeIndexText_);
    typeIndexBase_ = nullptr;
    const bool closing = IsClosing();
    // While the owner itself goes, the class's own notices stand for its slots'.
    const bool quiet = closing || (ownerClass_ && ownerClass_->IsBeingDeleted());
    DeleteDialogOf(editDialog_);
    DeleteDialogOf(propertiesDialog_);

    // The removal notice (last argument true) goes out while the slot is still in the owner's list
    // and its fields are intact.
    if (!quiet && ownerClass_ && ownerClass_->GetHeaderModule(true)) {
        GetObjectBase()->NotifySlotChanged(ownerClass_, this, true);
        ownerClass_->GetHeaderModule(true)->MarkChanged(false);
        // Constructor initializer lists depend on the initial values of non-static members, so
        // losing such a member changes the constructors' definitions.
        if (!initialValue_.IsEmpty() && !IsStatic()) MarkConstructorDefinitionsChanged();
    }

    // The field is emptied before the delete, so whatever asks the slot meanwhile finds no
    // datatype instead of a dying one.
    Datatype* datatype = localDatatype_;
    localDatatype_ = nullptr;
    delete datatype;

    // The nested class belongs to the slot and goes with it. Both links are cut first, so that the
    // class cannot reach back into this half-destroyed slot through its enclosing slot.
    if (ModelClass* nested = nestedClass_) {
        nestedClass_ = nullptr;
        nested->SetEnclosingSlot(nullptr);
        delete nested;
    }

    // The partner forgets this slot.
    if (!closing && inverseSlot_ && inverseSlot_->inverseSlot_ == this) inverseSlot_->inverseSlot_ = nullptr;

    if (ownerClass_) {
        // The slot leaves the list before SlotChanged, so the owner already sees its slots without
        // this one.
        IndexedList& slots = ownerClass_->GetSlotList();
        if (slots.Seek(this)) slots.RemoveCurrent();
        if (!closing) ownerClass_->SlotChanged(this, true);
        // Also a slot whose kind changed without a notice: no relationship may keep it.
        if (!closing && (kind_ == SlotReference || kind_ == SlotMemberClass || relationship_)) {
            ObjectBase* base = GetObjectBase();
            if (auto& hook = GetModelHooks().onSlotRemoved) hook(base, ownerClass_, this);
            if (base) base->SetModified();
        }
        if (!quiet && GetObjectBase()) GetObjectBase()->UpdateWindows(0, ownerClass_, nullptr);
        // Graph windows keep slot addresses (box lines, selections): each one
        // lets go, also one whose view leaves the owner out but shows a subclass.
        if (ObjectBase* base = closing ? nullptr : GetObjectBase())
            for (ObjectBaseWindow* window : base->GetGraphWindows().Items<ObjectBaseWindow>())
                window->UpdateSlot(ownerClass_, this, true);
    }
    // The definition element leaves its module as it is destroyed.
}

void Slot::DeleteDialogOf(ObjectBaseWindow*& dialog) {
    // The caller's field is cleared before the window is discarded, so a window that reports its
    // end finds nothing left to forget.
    ObjectBaseWindow* open = dialog;
    dialog = nullptr;
    DiscardWindow(open);
}

// ---------------------------------------------------------------------------
// Owner

ObjectBase* Slot::GetObjectBase() const { return ownerClass_ ? ownerClass_->GetObjectBase() : nullptr; }

void Slot::SetOwnerClass(ModelClass* owner) {
    // Setting the same owner again returns early, which keeps the slot's place in the declaration
    // order.
    if (owner == ownerClass_) return;
    if (ModelClass* old = ownerClass_) {
        IndexedList& slots = old->GetSlotList();
        if (slots.Seek(this)) slots.RemoveCurrent();
        // Set before the old owner is told, so that during the notice the slot no longer claims to
        // belong to it.
        ownerClass_ = owner;
        old->SlotChanged(this, true);
    }
    ownerClass_ = owner;
    // Must follow the new owner: GetObjectBase reads it, and the new class may lie in another
    // object base or be none.
    UpdateTypeIndex();
    if (owner) {
        IndexedList& slots = owner->GetSlotList();
        // A slot already in the list keeps its position there; appending again would enter it
        // twice.
        if (!slots.Seek(this)) slots.Append(this);
        owner->SlotChanged(this, false);
    }
}

// Works in two steps: drop an entry that no longer fits, then make the one that is wanted. If the
// text goes from "A" to "B" in one base, the slot leaves "A" and enters "B"; if it becomes empty,
// the slot only leaves; if nothing changed, neither step runs.
void Slot::UpdateTypeIndex() {
    ObjectBase* base = GetObjectBase();
    const char* text = userTypeText_.GetStr();
    const bool wanted = base && *text;
    if (typeIndexBase_ && (!wanted || typeIndexBase_ != base || typeIndexText_ != text)) {
        typeIndexBase_->LeaveUserTypeSlot(this, typeIndexText_);
        typeIndexBase_ = nullptr;
        typeIndexText_.clear();
    }
    if (wanted && !typeIndexBase_) {
        // A copy is kept because userTypeText_ already holds the new text when the old entry has
        // to be found again.
        typeIndexText_ = text;
        typeIndexBase_ = base;
        base->EnterUserTypeSlot(this, typeIndexText_);
    }
}

// ---------------------------------------------------------------------------
// Fields with rules

bool Slot::IsStatic() const { return isStatic_ && !(kind_ >= SlotAfxMsgBegin && kind_ <= SlotNestedClass); }

// Resolves one level only: a slot type of kind 15 gives 15, while an invalid kind, or 18 again,
// gives 7. Callers therefore never get 18 back.
uint32_t Slot::GetKind() const {
    if (kind_ != SlotOfSlotType) return kind_;
    if (!slotType_) return SlotUserDefined;
    int32_t kind = slotType_->GetKind();
    return IsValidSlotKind(kind) && kind != SlotOfSlotType ? static_cast<uint32_t>(kind) : SlotUserDefined;
}

void Slot::SetKind(uint32_t kind) { kind_ = kind < SlotKindCount ? kind : SlotUserDefined; }

bool Slot::IsIndexable() const {
    ObjectBase* base = GetObjectBase();
    if (!base || !base->HasObjectStoreSupport()) return false;
    if (kind_ == SlotMethod || kind_ == SlotDatatype || kind_ == SlotNestedClass) return false;
    return indexable_;
}

void Slot::ReplaceParameters(const MethodSignature& signature) {
    // The copy is needed because the assignment overwrites the old default values before they can
    // be carried over.
    MethodSignature old(parameters_);
    parameters_ = signature;
    parameters_.TakeDefaultValues(old);
}

bool Slot::SetInitialValue(const char* value, bool refreshStatic) {
    if (!value) value = "";
    if (!AcceptInitialValue(value)) return false;
    // An equal value is a success too, but leaves the constructors' modules unmarked.
    if (initialValue_ == value) return true;
    initialValue_ = value;
    if (refreshStatic || !IsStatic()) MarkConstructorDefinitionsChanged();
    return true;
}

bool Slot::AcceptInitialValue(const char* /*value*/) { return true; }

void Slot::MarkConstructorDefinitionsChanged() {
    if (!ownerClass_) return;
    // The whole list is searched because a class may have several constructors. Asking with create
    // places a constructor that needs a definition and has none; one that ends up without a module
    // is passed over.
    for (Slot* slot : ownerClass_->GetSlotList().Items<Slot>()) {
        if (!slot->IsConstructor()) continue;
        if (Module* module = slot->GetDefinitionModule(true)) module->MarkChanged(false);
    }
}

ModelClass* Slot::GetValueClass() const {
    if (!valueClass_) return nullptr;
    ObjectBase* base = GetObjectBase();
    // The pointer is only looked up in the class list, not followed, so a class that is gone does
    // no harm here. The cast lets a const query drop the stale pointer for good. Without an object
    // base the pointer is returned unchecked.
    if (base && !base->GetClassList().Contains(valueClass_)) {
        const_cast<Slot*>(this)->valueClass_ = nullptr;
        return nullptr;
    }
    return valueClass_;
}

void Slot::SetValueClassByName(const char* name) {
    ObjectBase* base = GetObjectBase();
    // An unknown name, a null name or a missing object base clears the value class instead of
    // keeping the old one.
    valueClass_ = base && name ? base->FindClass(name) : nullptr;
}

// ---------------------------------------------------------------------------
// Derived queries

StringI Slot::GetQualifiedName() const {
    // Without an owner the result starts with the separator, as in "::count".
    StringI text;
    if (ownerClass_) text = ownerClass_->GetQualifiedName();
    text += "::";
    text += name_;
    return text;
}

bool Slot::IsConstructor() const {
    // Compared with the owner's plain name, not its qualified one, because a constructor slot is
    // named "Shape" even when the class is nested.
    return ownerClass_ && kind_ == SlotMethod && name_ == ownerClass_->GetName();
}

bool Slot::IsDestructorOf(const char* className) const {
    if (kind_ != SlotMethod || !className) return false;
    const char* name = name_.GetStr();
    // "~Shape" matches the class name "Shape". An empty name fails at the first test, so nothing
    // past its terminator is read.
    return name[0] == '~' && std::strcmp(name + 1, className) == 0;
}

bool Slot::IsDestructor() const { return ownerClass_ && IsDestructorOf(ownerClass_->GetName().GetStr()); }

bool Slot::HasName(const char* name) const { return kind_ == SlotMethod && name && name_ == name; }

int32_t Slot::GetSpecialMethodKind() const {
    if (IsConstructor()) return 1;
    if (IsDestructor()) return 2;
    return 0;
}

bool Slot::IsPureVirtual() const {
    if (kind_ != SlotMethod || !isVirtual_) return false;
    const StringI specifier = GetPureSpecifier();
    // The body of a pure virtual method holds its specifier: a trimmed body such as "= 0" counts
    // by its first character, and so does one that equals the configured keyword text.
    if (specifier.GetStr()[0] == '=') return true;
    return specifier == GetKeywordMacroTable().GetText(KeywordPure);
}

StringI Slot::GetPureSpecifier() const {
    // The extra character takes the terminator along, since TrimCString works in place on a C
    // string.
    std::vector<char> text(body_.GetStr(), body_.GetStr() + body_.Length() + 1);
    TrimCString(text.data());
    return StringI(text.data());
}

bool Slot::IsFriend() const {
    if (kind_ != SlotMethod) return false;
    // Friendship is kept as part of the return type text. With the keyword "friend", the blank
    // added here lets "friend int" match but not "friendly".
    StringI keyword(GetKeywordMacroTable().GetText(KeywordFriend));
    keyword += " ";
    return std::strstr(returnType_.GetStr(), keyword.GetStr()) != nullptr;
}

bool Slot::IsMaxCardinalityOne() const { return maxCardinality_ == "1"; }

bool Slot::HasContainerCardinality() const {
    ObjectBase* base = GetObjectBase();
    return base && base->FindContainerClass(maxCardinality_.GetStr()) != nullptr;
}

// Decided by exclusion: "10" counts as an array bound, and so does any text that is neither "1"
// nor a known container class. Without an object base no container is known, so everything but "1"
// counts.
bool Slot::HasFixedArrayCardinality() const { return !IsMaxCardinalityOne() && !HasContainerCardinality(); }

// The tests run from special to general. Pure virtual methods have no definition, map macros have
// one whatever the kind, and non-static data needs one only for library support. What is left
// (methods, kind 18, static members) has one unless its name is a configured macro.
bool Slot::HasDefinition() const {
    if (IsPureVirtual()) return false;
    if (IsMapMacroName(name_)) return true;
    ObjectBase* base = GetObjectBase();
    if (kind_ != SlotMethod && kind_ != SlotOfSlotType && !IsStatic()) {
        if (base && base->HasOwlSupport()) {
            StringI castable = LoadResText(1572);
            if (!castable.IsEmpty() && name_ == castable) return true;
        }
        if (!base || !base->HasObjectStoreSupport()) return false;
        // An inverse pair needs a definition only when neither side is a fixed array; otherwise
        // the indexable flag decides.
        if (inverseSlot_ && !HasFixedArrayCardinality() && !inverseSlot_->HasFixedArrayCardinality()) return true;
        return IsIndexable();
    }
    return CppScanner::FindConfiguredMacro(name_.AsString()) == nullptr;
}

Module* Slot::GetDefinitionModule(bool create) {
    // An existing placement wins, even without create. With create the query changes state: the
    // definition element is put into the owner's source module and stays there.
    if (Module* module = definitionElement_.GetModule()) return module;
    if (!create || !ownerClass_ || !HasDefinition()) return nullptr;
    Module* module = ownerClass_->GetSourceModule(true);
    if (module) definitionElement_.SetModule(module);
    return module;
}

// ---------------------------------------------------------------------------
// Type texts

namespace {

// Cpp differs from Display only in the names of the built-in kinds, Copy only in the qualified
// name of the value class.
enum class TypeTextForm { Display, Cpp, Copy };

// For a value class Node with the template parameters "int", a reference slot gives "Node<int>*"
// and a member-class slot "Node<int>"; the C++ reference flag adds "&" at the end.
StringI BuildTypeText(const Slot& slot, TypeTextForm form) {
    StringI text;
    const uint32_t kind = slot.GetKind();
    switch (kind) {
    case SlotReference:
    case SlotMemberClass: {
        // When the value class is missing its name stays out, so a plain reference slot gives just
        // "*".
        if (ModelClass* cls = slot.GetValueClass())
            text = form == TypeTextForm::Copy ? cls->GetQualifiedName() : cls->GetName();
        if (!slot.GetValueClassTemplateParameters().IsEmpty()) {
            text += "<";
            text += slot.GetValueClassTemplateParameters();
            text += ">";
        }
        if (kind == SlotReference) text += "*";
        break;
    }
    case SlotDatatype: {
        const Datatype* datatype = slot.GetLocalDatatype();
        // A slot without a local datatype is shown as a typedef. This case returns at once, so no
        // "&" is ever added to the keyword.
        bool isTypedef = !datatype || datatype->IsTypedef();
        text = GetKeywordMacroTable().GetText(isTypedef ? KeywordTypedef : KeywordEnum);
        return text;
    }
    case SlotUserDefined:
        text = slot.GetUserTypeName();
        break;
    default:
        text = form == TypeTextForm::Cpp ? SlotKindCppName(kind) : SlotKindDisplayName(kind);
        break;
    }
    if (slot.IsCppReference()) text += "&";
    return text;
}

}  // namespace

StringI Slot::GetTypeDisplayText() const { return BuildTypeText(*this, TypeTextForm::Display); }
StringI Slot::GetCppTypeText() const { return BuildTypeText(*this, TypeTextForm::Cpp); }
StringI Slot::GetCopyTypeText() const { return BuildTypeText(*this, TypeTextForm::Copy); }

// The temporary string lives until the whole call expression ends, so the pointer from GetStr
// stays valid while CopyText reads it.
void Slot::CopyQualifiedName(char* buffer, size_t size) const { CopyText(buffer, size, GetQualifiedName().GetStr()); }
void Slot::CopyTypeText(char* buffer, size_t size) const { CopyText(buffer, size, GetCopyTypeText().GetStr()); }
void Slot::CopyComment(char* buffer, size_t size) const { CopyText(buffer, size, comment_.GetStr()); }
void Slot::CopyReturnType(char* buffer, size_t size) const { CopyText(buffer, size, returnType_.GetStr()); }
void Slot::CopyParameterText(char* buffer, size_t size) const {
    CopyText(buffer, size, GetParameterText().GetStr());
}
void Slot::CopyMaxCardinality(char* buffer, size_t size) const { CopyText(buffer, size, maxCardinality_.GetStr()); }
void Slot::CopyUserTypeText(char* buffer, size_t size) const { CopyText(buffer, size, userTypeText_.GetStr()); }
void Slot::CopyValueClassName(char* buffer, size_t size) const {
    ModelClass* cls = GetValueClass();
    CopyText(buffer, size, cls ? cls->GetQualifiedName().GetStr() : "");
}

// ---------------------------------------------------------------------------
// Change notification and rights

void Slot::Changed(bool notify) {
    // The stamp and the definition mark do not depend on an owner; everything after them does.
    Touch();
    definitionElement_.MarkChanged();
    if (!ownerClass_) return;
    ownerClass_->Changed(false);
    ownerClass_->SlotChanged(this, false);
    if (!notify) return;
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    // Runs before the windows are updated, so that they show what the hook has adjusted. An unset
    // hook is skipped.
    if (auto& hook = GetModelHooks().onSlotChanged) hook(base, ownerClass_, this);
    base->SetModified();
    base->UpdateWindowsForSlot(0, this);
    base->NotifySlotChanged(ownerClass_, this, false);
}

bool Slot::MayModify() const {
    if (!ownerClass_) return ElementStamp::MayModify();
    // Looks only at an existing placement; GetDefinitionModule(true) would move the slot into a
    // module just by asking for the right.
    if (Module* module = definitionElement_.GetModule())
        return module->MayModify() && ownerClass_->MayModify();
    return ownerClass_->MayModify();
}

// ---------------------------------------------------------------------------
// Replace

void Slot::ReplaceText(const char* find, const char* replacement, bool wholeWords) {
    // An empty search text is refused because it has no sensible match; a null replacement deletes
    // the matches instead.
    if (!find || !*find) return;
    if (!replacement) replacement = "";
    auto replace = [&](StringI& text) {
        if (ReplaceInString(text, find, replacement, wholeWords)) Changed(true);
    };
    // The stored kind decides here, so a slot of kind 18 takes the last branch whatever its slot
    // type stands for.
    if (kind_ == SlotMethod) {
        replace(returnType_);
        // Parameters are held as a parsed signature, so they are written out with their default
        // values, replaced as text and parsed again.
        StringI parameters = GetParameterText();
        if (ReplaceInString(parameters, find, replacement, wholeWords)) {
            SetParameters(parameters.GetStr());
            Changed(true);
        }
        replace(body_);
        replace(throwList_);
    } else if (kind_ == SlotUserDefined) {
        replace(userTypeText_);
        // The replacement writes the user type text directly, past SetUserTypeText, so the index
        // has to be brought up to date here.
        UpdateTypeIndex();
        replace(maxCardinality_);
        replace(enumValue_);
    } else {
        replace(maxCardinality_);
        replace(initialValue_);
    }
    replace(comment_);
    replace(implementationComment_);
    if (ReplaceInString(name_, find, replacement, wholeWords)) {
        // Comes before Changed, so that a nested class already has the new name when the windows
        // are told.
        NameChanged();
        Changed(true);
    }
    StringI* sqlTexts[] = {&sqlConstraints_, &sqlDefault_, &sqlType_, &sqlForeignKeyConstraints_};
    for (StringI* text : sqlTexts) {
        if (!ReplaceInString(*text, find, replacement, wholeWords)) continue;
        Changed(true);
        // SQL texts are part of the database schema, so each one changed also moves the schema
        // time.
        if (ObjectBase* base = GetObjectBase()) base->TouchSchema();
    }
}

// ---------------------------------------------------------------------------
// Dialogs

void Slot::ShowEditDialog(Window* parent) {
    if (!editDialog_) {
        // The maker is registered from outside the model. While none is set no dialog is made, and
        // the next call tries again.
        auto& make = GetModelDialogMakers().editSlot;
        if (make) editDialog_ = make(parent, this);
    }
    ShowAndFocus(editDialog_);
}

void Slot::DeletePropertiesDialog() { DeleteDialogOf(propertiesDialog_); }
