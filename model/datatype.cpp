/*
 * Implements typedefs and enumerations, whether listed in the object base or local to a slot:
 * naming, placement in a module, the edit dialog, both record formats and the text search. The
 * module is held by element_, and windows learn of changes through the object base, which is left
 * alone while it is being destroyed. The plain setters in the header change a field silently, so
 * their callers have to call Touch afterwards. Changes to a global name are also passed to
 * NoteDatatypeNameChange, which local datatypes skip.
 */
#include "model/datatype.h"

#include <cstring>
#include <new>

#include "cpptext/text_utils.h"
#include "foundation/file_primitives.h"
#include "foundation/transfer_archive.h"
#include "model/edit_dialogs.h"
#include "model/file_version.h"
#include "model/find_session.h"
#include "model/find_visit.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"

void EnumerationElement::Read(FILE* file) { LoadStringI(file, name_); }
void EnumerationElement::Write(FILE* file) const { StoreStringI(file, name_); }

// Moves the start behind each "::" in turn, so the last one decides: in "Outer::Color" it is found
// at 5 and the result starts at 7. A text ending in "::" gives an empty name, as does null.
StringI UnqualifiedName(const char* name) {
    if (!name) return StringI();
    const char* start = name;
    for (const char* p = std::strstr(name, "::"); p; p = std::strstr(p + 2, "::")) start = p + 2;
    return StringI(start);
}

// ---------------------------------------------------------------------------
// Construction and destruction

Datatype::Datatype(ObjectBase* base, Module* module) : objectBase_(base), element_(this, nullptr) {
    if (base) comment_ = base->GetDefaultDatatypeComment();
    if (module) element_.SetModule(module);
}

// Without an object base there is no module to ask for, and the datatype starts unplaced.
Datatype::Datatype(ObjectBase* base) : Datatype(base, base ? base->GetGlobalTypesModule() : nullptr) {}

// The name starts empty here; UpdateLocalName takes it from the slot later.
Datatype::Datatype(Slot* owner)
    : objectBase_(owner ? owner->GetObjectBase() : nullptr), ownerSlot_(owner), local_(true), element_(this, nullptr) {
    if (objectBase_) comment_ = objectBase_->GetDefaultDatatypeComment();
}

bool Datatype::IsClosing() const { return objectBase_ && objectBase_->IsBeingDestroyed(); }

Datatype::~Datatype() {
    ObjectBaseWindow* dialog = editDialog_;
    // Cleared before the dialog is discarded, so that nothing running meanwhile can reach the
    // dialog through this datatype.
    editDialog_ = nullptr;
    DiscardWindow(dialog);
    DeleteElements();
    if (objectBase_) {
        // Leaving the list also while the object base goes keeps it from
        // deleting the datatype a second time.
        IndexedList& list = objectBase_->GetDatatypeList();
        // Not every datatype is in the list, a local one for instance, so only a successful Seek
        // may be followed by the removal of the current entry.
        if (list.Seek(this)) list.RemoveCurrent();
        // True reports that the datatype goes away; the other notifications here pass false.
        if (!IsClosing()) objectBase_->NotifyDatatypeChanged(this, true);
    }
}

// ---------------------------------------------------------------------------
// Rights and change

bool Datatype::MayModify() const {
    if (Module* module = element_.GetModule()) {
        // A refusing module settles the answer, but an allowing one only lets the check go on to
        // the slot or the stamp. A local datatype without a slot is judged by its stamp.
        if (!module->MayModify()) return false;
    }
    if (local_ && ownerSlot_) return ownerSlot_->MayModify();
    return ElementStamp::MayModify();
}

void Datatype::Touch() {
    // Open dialogs compare change counts: a change made elsewhere refills them.
    NoteChange();
    element_.MarkChanged();
    if (objectBase_ && !IsClosing()) objectBase_->NotifyDatatypeChanged(this, false);
}

// ---------------------------------------------------------------------------
// Names and placement

void Datatype::SetName(const StringI& name) {
    if (!local_ && !(name_ == name)) NoteDatatypeNameChange(this);
    name_ = name;
    // Setting an equal name still tells the windows, but an empty name does not.
    if (!local_ && objectBase_ && !name_.IsEmpty() && !IsClosing()) objectBase_->NotifyDatatypeChanged(this, false);
}

void Datatype::CopyName(char* buffer, size_t size) const {
    // A null buffer or a size of 0 is left untouched, without even a terminator.
    if (buffer && size) CopyCString(buffer, name_.GetStr(), size);
}

void Datatype::UpdateLocalName() {
    // The name is a copy, assigned without telling any window. After the slot or its class is
    // renamed it keeps the old text until this runs again.
    if (local_ && ownerSlot_) name_ = ownerSlot_->GetQualifiedName();
}

// The list takes over the new element, and DeleteElements frees it.
void Datatype::AppendElement(const char* name) { elements_.Append(new EnumerationElement(name)); }

void Datatype::SetLocal(bool local) {
    // Matters for a datatype that is already global: without this return, SetLocal(false) would
    // move it out of its present module into the global types module.
    if (local == local_) return;
    local_ = local;
    if (local) element_.SetModule(nullptr);
    else element_.SetModule(objectBase_ ? objectBase_->GetGlobalTypesModule() : nullptr);
}

Module* Datatype::GetModule() {
    // Asking for the module can therefore change the placement. MayModify and Write ask element_
    // directly and see an unplaced datatype as having no module.
    if (!element_.GetModule() && !local_ && objectBase_) element_.SetModule(objectBase_->GetGlobalTypesModule());
    return element_.GetModule();
}

// ---------------------------------------------------------------------------
// Dialog

void Datatype::OpenEditDialog(Window* parent, ObjectBase* base) {
    // The given base replaces the present one for good. It has to be the base that lists this
    // datatype, because the destructor uses it to leave the list.
    objectBase_ = base;
    // A local datatype is edited in its slot's page: one dialog, however it is reached.
    if (IsEditedInSlotPage()) {
        ownerSlot_->ShowPropertiesDialog(parent);
        return;
    }
    if (!editDialog_) {
        auto& make = GetModelDialogMakers().editDatatype;
        // With no maker installed the pointer stays null, which ShowAndFocus accepts.
        if (make) editDialog_ = make(parent, this);
    }
    ShowAndFocus(editDialog_);
}

bool Datatype::IsEditedInSlotPage() const {
    // The last test matters when the slot has since been given another local datatype: this one
    // must not then open the slot's page.
    return local_ && ownerSlot_ && ownerSlot_->GetKind() == SlotDatatype && ownerSlot_->GetLocalDatatype() == this;
}

ObjectBaseWindow* Datatype::GetEditDialog() const {
    return IsEditedInSlotPage() ? ownerSlot_->GetPropertiesDialog() : editDialog_;
}

void Datatype::DialogClosed(const ObjectBaseWindow* dialog) {
    if (editDialog_ == dialog) editDialog_ = nullptr;
    if (local_ && ownerSlot_) ownerSlot_->ForgetPropertiesDialog(dialog);
}

// ---------------------------------------------------------------------------
// Replace and copy

void Datatype::ReplaceText(const char* find, const char* replacement, bool wholeWords, bool /*option*/) {
    // An empty search text has nothing to match, so it ends here; a null replacement deletes the
    // matches instead.
    if (!find || !*find) return;
    if (!replacement) replacement = "";
    bool changed = false;
    // Each field has its own statement, since joining the calls with || would stop after the first
    // field that changed.
    if (ReplaceInString(name_, find, replacement, wholeWords)) {
        changed = true;
        if (!local_) NoteDatatypeNameChange(this);
    }
    if (ReplaceInString(definition_, find, replacement, wholeWords)) changed = true;
    if (ReplaceInString(comment_, find, replacement, wholeWords)) changed = true;
    // A changed datatype must be generated again.
    if (changed) Touch();
}

void Datatype::CopyFrom(const Datatype& other) {
    if (this == &other) return;
    name_ = other.name_;
    if (!local_) NoteDatatypeNameChange(this);
    libraryType_ = other.libraryType_;
    kind_ = other.kind_;
    definition_ = other.definition_;
    comment_ = other.comment_;
    // The names are added behind elements already present, so the target is expected to have none.
    for (EnumerationElement* element : other.elements_.Items<EnumerationElement>())
        AppendElement(element->GetName().GetStr());
    // Copies the stamp part alone; assignment of whole datatypes is deleted.
    static_cast<ElementStamp&>(*this) = static_cast<const ElementStamp&>(other);
    Module* module = nullptr;
    // The other datatype's module belongs to its own object base, so its name is looked up in this
    // one. Without a match the copy is unplaced, and a global one goes to the global types module
    // at the next GetModule.
    if (Module* otherModule = other.element_.GetModule(); otherModule && objectBase_)
        module = objectBase_->FindModule(otherModule->GetName().GetStr());
    element_.SetModule(module);
}

// ---------------------------------------------------------------------------
// Records

void Datatype::Write(FILE* file) const {
    // The field order is the one Read expects. Every field is written, including those that Read
    // takes only from newer versions.
    StoreStringI(file, name_);
    StoreShort(file, libraryType_ ? 1 : 0);
    StoreShort(file, static_cast<uint32_t>(kind_));
    StoreStringI(file, definition_);
    StoreStringI(file, comment_);
    // Read takes this count as a signed 16-bit number, so an enumeration has to stay within 32767
    // names.
    StoreShort(file, static_cast<uint32_t>(elements_.Count()));
    for (EnumerationElement* element : elements_.Items<EnumerationElement>())
        element->Write(file);
    ElementStamp::Write(file);
    Module* module = element_.GetModule();
    StoreStringI(file, module ? module->GetName() : StringI());
}

// Fields that an older format lacks keep their present values. A version 20 file, for example, has
// the library flag (from 11) and the stamp (from 3) but no module name (from 36), so the datatype
// stays in the module its constructor chose.
void Datatype::Read(FILE* file, const FileFormat& format) {
    const int32_t version = format.version;
    LoadStringI(file, name_);
    if (!local_) NoteDatatypeNameChange(this);
    if (version >= 11) LoadBool(file, libraryType_);
    int16_t kind = 0;
    LoadShort(file, kind);
    // Going through uint16_t keeps the number from turning negative: a stored 65535 is read as -1
    // and becomes 65535 again.
    kind_ = static_cast<uint16_t>(kind);
    LoadStringI(file, definition_);
    LoadStringI(file, comment_);
    int16_t count = 0;
    LoadShort(file, count);
    DeleteElements();
    for (int32_t i = 0; i < count; ++i) {
        // A count beyond the file's end reads as many empty names as there
        // are bytes left at most.
        if (IsAtDataEnd(file)) break;
        auto* element = new EnumerationElement();
        element->Read(file);
        elements_.Append(element);
    }
    if (version >= 3) ElementStamp::Read(file);
    if (version >= 36) {
        StringI moduleName;
        LoadStringI(file, moduleName);
        Module* module = objectBase_ && !moduleName.IsEmpty() ? objectBase_->FindModule(moduleName.GetStr()) : nullptr;
        element_.SetModule(module);
    }
}

void Datatype::WriteToArchive(TransferArchive& archive) const {
    // A local datatype is named after its slot, so only the last part travels: "A::b" goes out as
    // "b".
    archive.WriteStringI(UnqualifiedName(name_.GetStr()));
    // Unlike in the file record, the kind comes before the library flag and is a long, so the two
    // formats can't be read for one another.
    archive.WriteLong(kind_);
    archive.WriteByte(libraryType_ ? 1 : 0);
    archive.WriteStringI(definition_);
    archive.WriteStringI(comment_);
    archive.WriteLong(elements_.Count());
    for (EnumerationElement* element : elements_.Items<EnumerationElement>())
        archive.WriteStringI(element->GetName());
    ElementStamp::WriteToArchive(archive);
    Module* module = element_.GetModule();
    archive.WriteStringI(module ? module->GetName() : StringI());
}

void Datatype::ReadFromArchive(TransferArchive& archive) {
    archive.ReadStringI(name_);
    if (!local_) NoteDatatypeNameChange(this);
    kind_ = archive.GetLong();
    uint8_t library = 0;
    archive.ReadByte(library);
    libraryType_ = library != 0;
    archive.ReadStringI(definition_);
    archive.ReadStringI(comment_);
    DeleteElements();
    int32_t count = archive.GetLong();
    // Every name takes at least its 4-byte length.
    if (count < 0 || !archive.CanHold(static_cast<uint64_t>(count), 4)) {
        // By now the name, kind, definition and comment are replaced and the old elements are
        // gone, while the stamp and the module are still the former ones.
        archive.SetError();
        return;
    }
    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
        StringI name;
        archive.ReadStringI(name);
        AppendElement(name.GetStr());
    }
    ElementStamp::ReadFromArchive(archive);
    StringI moduleName;
    archive.ReadStringI(moduleName);
    // Tested only after the module name has been read, so that the archive stands behind the whole
    // record even when the name isn't used.
    if (local_ || !objectBase_) {
        element_.SetModule(nullptr);
        return;
    }
    Module* module = objectBase_->FindModule(moduleName.GetStr());
    if (!module && !moduleName.IsEmpty()) {
        // A named module that this base lacks is made after the pattern of the default module.
        // Without a default module, or when the allocation fails, the datatype ends up unplaced.
        if (Module* pattern = objectBase_->GetDefaultModule()) {
            module = new (std::nothrow) Module(*pattern, moduleName);
            if (module) {
                module->SetHeader(true);
                module->SetFileName(module->MakeDefaultFileName().GetStr());
            }
        }
    }
    element_.SetModule(module);
}

// ---------------------------------------------------------------------------
// Find

bool Datatype::FindText(FindSession& found) {
    // The fields point at the datatype's own texts, so the visit can change them in place.
    std::vector<FindField> fields = {{&name_, 2066}, {&definition_, 0}, {&comment_, 2058}};
    for (EnumerationElement* element : elements_.Items<EnumerationElement>())
        fields.push_back({&element->GetNameText(), 2059});
    // A copy, because name_ itself may be different after the visit.
    const StringI before = name_;
    const bool result = RunFindVisit(
        found, this, 2055, name_, MayModify(), fields, [this] { Touch(); },
        [this, &found] {
            if (local_ && ownerSlot_) ownerSlot_->ShowEditDialog(found.GetParent());
            else OpenEditDialog(found.GetParent(), objectBase_);
        });
    if (!local_ && !(before == name_)) NoteDatatypeNameChange(this);
    return result;
}

// ---------------------------------------------------------------------------
// Lookup

Datatype* FindDatatypeInBase(ObjectBase* base, const char* text) {
    if (!base || !text) return nullptr;
    StringI member;
    if (ModelClass* cls = base->SplitQualifiedName(text, member)) {
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            if (slot->GetKind() == SlotDatatype && slot->GetName() == member) return slot->GetLocalDatatype();
        }
        // Once the class exists, the search ends with its slots: "A::T" without such a slot in A
        // gives null, even if a global datatype is named "A::T".
        return nullptr;
    }
    for (Datatype* datatype : base->GetDatatypeList().Items<Datatype>()) {
        if (datatype->GetName() == text) return datatype;
    }
    return nullptr;
}
