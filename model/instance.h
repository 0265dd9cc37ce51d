// A named global object of a model class: its extern declaration goes into one
// module, its definition with the constructor arguments into another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/stringi.h"
#include "model/element_stamp.h"
#include "model/module_element.h"

struct FileFormat;
class FindSession;
class ModelClass;
class Module;
class ObjectBase;
class ObjectBaseWindow;
class TransferArchive;
class Window;

class Instance : public ElementStamp {
public:
    // Version word of the transfer record.
    static constexpr int32_t TransferVersion = 2;

    // Both elements in no module, no class, empty texts; the name is cut to
    // InstanceNameCompareLength characters.
    explicit Instance(const StringI& name);
    explicit Instance(const char* name = "") : Instance(StringI(name ? name : "")) {}
    // Leaves its class's instance list (the diagrams of the class rebuild).
    ~Instance() override;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // The rights on the modules of both elements (when placed), then the stamp.
    bool MayModify() const override;
    // Stamps the change, marks both elements' modules changed and the object
    // base modified.
    void Touch() override;

    const StringI& GetName() const { return name_; }
    // Cut as the constructor cuts; the instance keeps its place in its
    // class's sorted list.
    void SetName(const char* name);
    void SetName(const StringI& name) { SetName(name.GetStr()); }
    void CopyNameTo(char* buffer, size_t size) const;
    StringI GetConstructorParameters() const { return constructorParameters_; }
    void SetConstructorParameters(const char* text) { constructorParameters_ = text ? text : ""; }
    StringI& GetComment() { return comment_; }
    const StringI& GetComment() const { return comment_; }
    void SetComment(const char* text) { comment_ = text ? text : ""; }
    const StringI& GetTemplateParameters() const { return templateParameters_; }
    void SetTemplateParameters(const char* text) { templateParameters_ = text ? text : ""; }
    ModelClass* GetClass() const { return class_; }
    void SetClass(ModelClass* cls) { class_ = cls; }
    ObjectBase* GetObjectBase() const;

    InstanceDeclarationElement& GetDeclarationElement() { return declarationElement_; }
    InstanceDefinitionElement& GetDefinitionElement() { return definitionElement_; }
    Module* GetDeclarationModule() const { return declarationElement_.GetModule(); }
    Module* GetDefinitionModule() const { return definitionElement_.GetModule(); }
    void SetDeclarationModule(Module* module) { declarationElement_.SetModule(module); }
    void SetDefinitionModule(Module* module) { definitionElement_.SetModule(module); }
    void MoveDeclaration(Module* module) { declarationElement_.MoveToEnd(module); }
    void MoveDefinition(Module* module) { definitionElement_.MoveToEnd(module); }

    // The "Edit instance" dialog, made on first use, shown with the focus.
    void ShowEditDialog(Window* parent);
    ObjectBaseWindow* GetEditDialog() const { return editDialog_; }
    void DialogClosed() { editDialog_ = nullptr; }

    // Replaces in the name, the constructor parameters and the comment; each
    // changed text touches the instance.
    void ReplaceText(const char* find, const char* replacement, bool wholeWords, bool option);
    // The find visit; false when the search stops.
    bool FindText(FindSession& found);

    // The object base file record (name and class come from the enclosing
    // list; the class is set first), read in the given format.
    void Read(FILE* file, const FileFormat& format);
    // Reads past the record of an instance whose class the file does not
    // name, as Read reads it.
    static void Skip(FILE* file, const FileFormat& format);
    void Write(FILE* file) const;
    // The transfer record; reading needs the class set and makes the name
    // unique among the object base's instances.
    void WriteTransfer(TransferArchive& archive) const;
    void ReadTransfer(TransferArchive& archive);
    // The name a module's element record of the kind gives the instance, one
    // that a reader (FindInstanceOfElementRecord, the instances as they are
    // now) takes for this instance: its own name for the first instance of
    // that name (classes in list order); else its class's qualified name, "::"
    // and its name; else its own name when it is the first of that name
    // whose element of the kind is in its module; else the position record
    // name (PositionRecordName) with the fewest zeros before the position that
    // the reader takes for this instance; else its own name, which leads to an
    // instance of that name whose element is in the same module.
    StringI GetElementRecordName(int kind) const;

private:
    bool IsClosing() const;
    // After the name changed: cut, and placed in the class's list.
    void NameChanged();
    Module* ModuleOfName(const StringI& name, bool createMissing);

    StringI name_;
    ModelClass* class_ = nullptr;
    StringI constructorParameters_;
    StringI comment_;
    StringI templateParameters_;
    ObjectBaseWindow* editDialog_ = nullptr;
    // Last, so that they go first.
    InstanceDeclarationElement declarationElement_;
    InstanceDefinitionElement definitionElement_;
};

// The class's instances in the order its list holds them after its file
// record is read: sorted by name, those of one name in list order. The file
// is written in this order.
std::vector<Instance*> InstancesInFileOrder(const ModelClass& cls);

// The instance of that name among all instances of the object base (classes
// in list order), or none.
Instance* FindInstanceInBase(ObjectBase* base, const char* name);

// While one is open for an object base, the lookups of the instances its
// element records name (FindInstanceInBase, FindInstanceOfElementRecord,
// AttachInstanceOfElementRecord) use an index made once instead of walking
// every class's instances. Meanwhile the instances, their names and their
// classes do not change, and their elements change modules only through
// AttachInstanceOfElementRecord (a save writing the modules' element lists,
// an open reading them).
class InstanceNameIndex {
public:
    explicit InstanceNameIndex(ObjectBase* base);
    ~InstanceNameIndex();
    InstanceNameIndex(const InstanceNameIndex&) = delete;
    InstanceNameIndex& operator=(const InstanceNameIndex&) = delete;

    // The innermost index open for the object base, or none.
    static InstanceNameIndex* Of(const ObjectBase* base);
    // The first instance of the name (classes in list order), or none.
    Instance* First(const char* name) const;
    // The instance at the 1-based position among all instances (classes in
    // list order), or none; the position of an instance, 0 when it has none.
    Instance* AtPosition(uint32_t position) const;
    uint32_t PositionOf(const Instance* instance) const;
    // The first instance of the name in the class's list, or none.
    Instance* FirstInClass(const ModelClass* cls, const char* name) const;
    // Of the instances of the name, the first whose element of the kind is
    // in the module, else the first; none without an instance of the name.
    Instance* FirstPlaced(const char* name, int kind, const Module* module);
    // The instance's element of the kind left that module for its own.
    void Moved(const Instance* instance, int kind, const Module* from);

private:
    struct Tables;
    ObjectBase* base_;
    InstanceNameIndex* outer_;
    std::unique_ptr<Tables> tables_;
};

// The name of an element record that gives the instance by its position
// among all instances of the object base (classes in list order, counted
// from 1): its name, blanks up to InstanceNameCompareLength characters, "#",
// the zeros and the position. No instance bears it (it is longer than any
// name); readers from before it take it only for a qualified name ("::" in
// the instance's name) whose member an instance of that class bears, as
// FindInstanceOfElementRecord still does first.
StringI PositionRecordName(const Instance& instance, uint32_t position, size_t zeros = 0);

// The instance a module's element record of the kind names (see
// Instance::GetElementRecordName). First as records were read before the
// position form: of the instances of a name that an instance can bear whole,
// the first whose element of the kind is in the module (as its own record
// put it), else the first; else the instance of a qualified name whose
// member an instance can bear whole. Then the instance of a position record
// name whose name the record begins with and whose element of the kind is in
// the module. Then a longer name cut as names are, as above. Without a
// module, the first of that name.
Instance* FindInstanceOfElementRecord(ObjectBase* base, const char* name, int kind, const Module* module);
// Moves the element of the kind of the instance the record names (as above)
// to the end of the module.
void AttachInstanceOfElementRecord(ObjectBase* base, const char* name, int kind, Module* module);
