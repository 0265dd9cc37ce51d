// A typedef or an enumeration of the user's design. Global datatypes belong to
// the object base and are generated into a module ("Global types" unless
// moved); a local datatype belongs to a slot of kind 17 and is generated inside
// its class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"
#include "model/element_stamp.h"
#include "model/module_element.h"

struct FileFormat;
class FindSession;
class Module;
class ObjectBase;
class ObjectBaseWindow;
class Slot;
class TransferArchive;
class Window;

// One name of an enumeration.
class EnumerationElement : public Object {
public:
    explicit EnumerationElement(const char* name = "") : name_(name ? name : "") {}
    const StringI& GetName() const { return name_; }
    StringI& GetNameText() { return name_; }
    void SetName(const char* name) { name_ = name ? name : ""; }
    // The name as one String of the object base file.
    void Read(FILE* file);
    void Write(FILE* file) const;

private:
    StringI name_;
};

// Datatype kinds.
enum DatatypeKind : int32_t { DatatypeEnumeration = 0, DatatypeTypedef = 1 };

class Datatype : public ElementStamp {
public:
    // A global datatype placed in the module (or none).
    Datatype(ObjectBase* base, Module* module);
    // A global datatype placed in the object base's "Global types" module.
    explicit Datatype(ObjectBase* base);
    // The local datatype of a slot: the object base of the slot's class, no module.
    explicit Datatype(Slot* owner);
    ~Datatype() override;
    Datatype(const Datatype&) = delete;
    Datatype& operator=(const Datatype&) = delete;

    // The module's right (when placed), then the owner slot's (local) or the
    // stamp's (global).
    bool MayModify() const override;
    // Marks the datatype's element changed and tells the windows; the changer
    // and change time stay as they are, the change count is new.
    void Touch() override;

    const StringI& GetName() const { return name_; }
    void SetName(const StringI& name);
    void SetName(const char* name) { SetName(StringI(name ? name : "")); }
    void CopyName(char* buffer, size_t size) const;
    // A local datatype takes its owner slot's qualified name.
    void UpdateLocalName();
    bool IsLibraryType() const { return libraryType_; }
    void SetLibraryType(bool on) { libraryType_ = on; }
    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    bool IsTypedef() const { return kind_ != DatatypeEnumeration; }
    bool IsEnumeration() const { return kind_ == DatatypeEnumeration; }
    const StringI& GetDefinition() const { return definition_; }
    StringI& GetDefinition() { return definition_; }
    void SetDefinition(const char* text) { definition_ = text ? text : ""; }
    const StringI& GetComment() const { return comment_; }
    StringI& GetComment() { return comment_; }
    void SetComment(const char* text) { comment_ = text ? text : ""; }
    IndexedList& GetElements() { return elements_; }
    void AppendElement(const char* name);

    bool IsLocal() const { return local_; }
    // Becoming local leaves the module; becoming global goes to "Global types".
    void SetLocal(bool local);
    Slot* GetOwnerSlot() const { return ownerSlot_; }
    ObjectBase* GetObjectBase() const { return objectBase_; }
    void SetObjectBase(ObjectBase* base) { objectBase_ = base; }

    // The element's module; a global datatype without one is put into
    // "Global types" first.
    Module* GetModule();
    void SetModule(Module* module) { element_.SetModule(module); }
    void MoveToEnd(Module* module) { element_.MoveToEnd(module); }
    DatatypeElement& GetModuleElement() { return element_; }

    // The "Edit Datatype" dialog, made on first use, shown with the focus.
    void OpenEditDialog(Window* parent, ObjectBase* base);
    // The open dialog of the datatype: for a local one its slot's page.
    ObjectBaseWindow* GetEditDialog() const;
    // The dialog went: the datatype (and the slot of a local one) forgets it
    // when it is theirs.
    void DialogClosed(const ObjectBaseWindow* dialog);

    // Element names into list controls: ListBox InsertObject(String, void*,
    // uint16_t); ComboBox likewise (an enumeration only).
    template <class ListBox> void FillElementCombo(ListBox& list) {
        for (EnumerationElement* element : elements_.Items<EnumerationElement>())
            list.InsertObject(element->GetName().AsString(), nullptr, 65535);
    }
    template <class ComboBox> void FillEnumerationComboBox(ComboBox& combo) {
        if (IsEnumeration()) FillElementCombo(combo);
    }

    // Replaces in the name, the definition and the comment; a changed text
    // marks the datatype changed.
    void ReplaceText(const char* find, const char* replacement, bool wholeWords, bool option);
    // Copies a datatype of another object base (the module by name).
    void CopyFrom(const Datatype& other);

    // The object base file record, read in the given format.
    void Read(FILE* file, const FileFormat& format);
    void Write(FILE* file) const;
    // The transfer record.
    void WriteToArchive(TransferArchive& archive) const;
    void ReadFromArchive(TransferArchive& archive);

    // The find visit; false when the search stops.
    bool FindText(FindSession& found);

private:
    bool IsClosing() const;
    void DeleteElements() { elements_.DeleteAll(); }

    StringI name_;
    IndexedList elements_;
    StringI definition_;
    StringI comment_;
    ObjectBase* objectBase_ = nullptr;
    Slot* ownerSlot_ = nullptr;
    // A local datatype of a kind-17 slot: its dialog is the slot's page.
    bool IsEditedInSlotPage() const;
    ObjectBaseWindow* editDialog_ = nullptr;
    // Flags and numbers together, without padding between them.
    int32_t kind_ = DatatypeTypedef;
    bool libraryType_ = false;
    bool local_ = false;
    // Last, so that it goes first.
    DatatypeElement element_;
};

// The datatype a text names: "A::B::T" is the local datatype T of class A::B
// when that class exists, else the global datatype of the whole text.
Datatype* FindDatatypeInBase(ObjectBase* base, const char* text);

// The name without its qualification: "A::b::T" gives "T".
StringI UnqualifiedName(const char* name);
