// Module elements: the ordered contents of a module, one piece of the generated
// file each. Five kinds are plain data of their module (user entries,
// comments, meta commands, preprocessor statements, includes); the other five
// stand for a model item (class, slot, instance, datatype) that owns them.
//
// Every element that has an object base is in the object base's registry of
// module elements until it is destroyed; an element is in its module's list
// exactly when its module pointer is set.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <unordered_set>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"

class Datatype;
class FindSession;
class Instance;
class ModelClass;
class Module;
class ObjectBase;
class ObjectBaseWindow;
class Slot;
class Window;

enum ModuleElementKind : int {
    ElementUserEntry = 0,
    ElementComment = 1,
    ElementClassDeclaration = 2,
    ElementSlotDefinition = 3,
    ElementInstanceDeclaration = 4,
    ElementInstanceDefinition = 5,
    ElementMetaCommand = 6,
    ElementPreprocessor = 7,
    ElementIncludeModule = 8,
    ElementDatatype = 9,
};

// Meta commands: computed sections of a module.
enum MetaCommand : int32_t {
    MetaModuleComment = 0,
    MetaIncludes = 1,
    MetaDatatypeInclude = 2,
    MetaForwards = 3,
    MetaPoetForwards = 4,
};

// Ids of the shared bitmaps shown in element lists.
enum ModuleElementBitmap : uint16_t {
    BitmapMethod = 8200,
    BitmapDatatype = 8201,
    BitmapLocalDatatype = 8202,
    BitmapClass = 8203,
    BitmapReference = 8204,
    BitmapMemberClass = 8205,
    BitmapComment = 8206,
    BitmapInclude = 8207,
    BitmapPreprocessor = 8208,
    BitmapMetaCommand = 8209,
    BitmapUserEntry = 8210,
    BitmapInstance = 8212,
    BitmapOtherSlot = 8213,
    BitmapConstructor = 9121,
    BitmapDestructor = 9122,
};

class ModuleElement : public Object {
public:
    // The element joins the module (when given): its object base, its list
    // (which marks the module changed) and the registry.
    explicit ModuleElement(Module* module);
    ModuleElement(const ModuleElement&) = delete;
    ModuleElement& operator=(const ModuleElement&) = delete;

    ~ModuleElement() override;
    // Plain kinds delete the element; owned kinds delete their model item.
    virtual void Delete() = 0;
    virtual StringI GetListText() const = 0;
    virtual void ShowEditDialog(Window* parent) = 0;
    virtual int GetKind() const = 0;
    // Find and replace through the element's texts; false stops the search.
    virtual bool FindText(FindSession& found) = 0;
    // Adds the modules this element needs included, each once.
    virtual void CollectIncludeModules(IndexedRefList& modules);
    // A copy for a new module (in no module), or none.
    virtual ModuleElement* Clone() const;
    virtual uint16_t GetBitmapId() const = 0;

    // The kind's fields of the element list record (after the kind).
    virtual void WriteRecord(FILE* file) const = 0;

    Module* GetModule() const { return module_; }
    ObjectBase* GetObjectBase() const { return objectBase_; }
    // The identity in the object base's registry (ModuleElementRegistry::Find);
    // 0 outside a registry.
    uint32_t GetRegistryId() const { return registryId_; }

    // Moves the element to the end of the module's list (nothing when it is
    // there already); the modules are told.
    void SetModule(Module* module);
    // The same, in front of the element at the 1-based position (1 or less:
    // first; past the end: appended).
    void InsertIntoModule(Module* module, int32_t position);
    // Within its module the element moves to the end (no notification);
    // otherwise SetModule.
    void MoveToEnd(Module* module);
    void MarkChanged();
    // The same element, or the same kind with equal contents.
    bool IsEqual(const ModuleElement* other) const;

    // The modeless edit dialog of a plain element; the dialog calls
    // ForgetEditDialog when it is destroyed.
    ObjectBaseWindow* GetEditDialog() const { return editDialog_; }
    void ForgetEditDialog() { editDialog_ = nullptr; }
    void DialogClosed() { ForgetEditDialog(); }

protected:
    // Compares the contents of two elements of this kind.
    virtual bool HasEqualContents(const ModuleElement& other) const;
    // Shows the kind's dialog, made through the dialog factory on first use.
    void ShowPlainEditDialog(Window* parent);
    void DeleteEditDialog();
    // Title of a searched text: text 2060 + module name + ": " + label.
    String SearchLabel(const char* label) const;
    // Whether the element's module may be changed by the current user.
    bool MayModifyModule() const;
    // Ends a find visit: when the search was stopped, opens the element's
    // dialog in find-only mode and answers false.
    bool EndFindVisit(FindSession& found);

    ObjectBase* objectBase_ = nullptr;
    Module* module_ = nullptr;
    ObjectBaseWindow* editDialog_ = nullptr;

private:
    friend class ModuleElementRegistry;
    void Move(Module* module, int32_t position);
    void JoinRegistry();

    int32_t registryIndex_ = -1;   // the place in the object base's registry
    uint32_t registryId_ = 0;
};

// The first line of a text for element lists: at most 400 characters up to
// the first CR or LF, bytes below 32 or above 127 shown as blanks, and " ..."
// when the text went on.
StringI FirstLineOfText(const char* text);

// ---- Plain kinds ---------------------------------------------------------------

class UserEntryElement : public ModuleElement {
public:
    explicit UserEntryElement(Module* module);
    ~UserEntryElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementUserEntry; }
    bool FindText(FindSession& found) override;
    ModuleElement* Clone() const override;
    uint16_t GetBitmapId() const override { return BitmapUserEntry; }
    void WriteRecord(FILE* file) const override;

    const StringI& GetText() const { return text_; }
    void SetText(const char* text) { text_ = text; }
    // Whether the user-entry markers are generated around the text.
    bool IsMarked() const { return marked_; }
    void SetMarked(bool on) { marked_ = on; }

protected:
    bool HasEqualContents(const ModuleElement& other) const override;

private:
    StringI text_;
    bool marked_ = true;
};

class CommentElement : public ModuleElement {
public:
    explicit CommentElement(Module* module);
    ~CommentElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementComment; }
    bool FindText(FindSession& found) override;
    ModuleElement* Clone() const override;
    uint16_t GetBitmapId() const override { return BitmapComment; }
    void WriteRecord(FILE* file) const override;

    const StringI& GetText() const { return text_; }
    void SetText(const char* text) { text_ = text; }
    // Single-line style ("// ...") rather than a block comment.
    bool IsLineComment() const { return lineComment_; }
    void SetLineComment(bool on) { lineComment_ = on; }

protected:
    bool HasEqualContents(const ModuleElement& other) const override;

private:
    StringI text_;
    bool lineComment_ = true;
};

class MetaCommandElement : public ModuleElement {
public:
    explicit MetaCommandElement(Module* module, int32_t command = MetaModuleComment);
    ~MetaCommandElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementMetaCommand; }
    bool FindText(FindSession& found) override;
    ModuleElement* Clone() const override;
    uint16_t GetBitmapId() const override { return BitmapMetaCommand; }
    void WriteRecord(FILE* file) const override;

    int32_t GetCommand() const { return command_; }
    void SetCommand(int32_t command);
    // The meta command elements (of every object base) that open a forward
    // declarations section (commands 3 and 4).
    static const std::unordered_set<const MetaCommandElement*>& GetForwardSections();

protected:
    bool HasEqualContents(const ModuleElement& other) const override;

private:
    int32_t command_;
};

class PreprocessorElement : public ModuleElement {
public:
    explicit PreprocessorElement(Module* module);
    ~PreprocessorElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementPreprocessor; }
    bool FindText(FindSession& found) override;
    ModuleElement* Clone() const override;
    uint16_t GetBitmapId() const override { return BitmapPreprocessor; }
    void WriteRecord(FILE* file) const override;

    // The statement without the "#".
    const StringI& GetText() const { return statement_; }
    void SetText(const char* statement) { statement_ = statement; }
    const StringI& GetStatement() const { return statement_; }
    void SetStatement(const char* statement) { statement_ = statement; }

protected:
    bool HasEqualContents(const ModuleElement& other) const override;

private:
    StringI statement_;
};

class IncludeModuleElement : public ModuleElement {
public:
    // An include of the module's "Global types" module (none without module).
    explicit IncludeModuleElement(Module* module);
    IncludeModuleElement(Module* module, Module* included, bool libraryInclude);
    ~IncludeModuleElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementIncludeModule; }
    bool FindText(FindSession& found) override;
    void CollectIncludeModules(IndexedRefList& modules) override;
    ModuleElement* Clone() const override;
    uint16_t GetBitmapId() const override { return BitmapInclude; }
    void WriteRecord(FILE* file) const override;

    Module* GetIncludedModule() const { return included_; }
    // Leaves the old module's includers and joins the new one's (once).
    void SetIncludedModule(Module* module);
    // Angle brackets instead of quotes.
    bool IsLibraryInclude() const { return libraryInclude_; }
    void SetLibraryInclude(bool on) { libraryInclude_ = on; }
    // The name the #include was written with (the import's; the object base
    // file does not hold it); another included module drops it.
    const std::string& GetWrittenName() const { return writtenName_; }
    void SetWrittenName(std::string name) { writtenName_ = std::move(name); }

protected:
    bool HasEqualContents(const ModuleElement& other) const override;

private:
    Module* included_ = nullptr;
    bool libraryInclude_ = false;
    std::string writtenName_;
};

// ---- Kinds owned by a model item ------------------------------------------------
// Made with their owner and destroyed with it; Delete deletes the owner.

class ClassDeclarationElement : public ModuleElement {
public:
    ClassDeclarationElement(ModelClass* cls, Module* module);
    ~ClassDeclarationElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementClassDeclaration; }
    bool FindText(FindSession& found) override;
    void CollectIncludeModules(IndexedRefList& modules) override;
    uint16_t GetBitmapId() const override { return BitmapClass; }
    void WriteRecord(FILE* file) const override;

    ModelClass* GetClass() const { return class_; }

private:
    ModelClass* class_;
};

class SlotDefinitionElement : public ModuleElement {
public:
    SlotDefinitionElement(Slot* slot, Module* module);
    ~SlotDefinitionElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementSlotDefinition; }
    bool FindText(FindSession& found) override;
    void CollectIncludeModules(IndexedRefList& modules) override;
    uint16_t GetBitmapId() const override;
    void WriteRecord(FILE* file) const override;

    Slot* GetSlot() const { return slot_; }

private:
    Slot* slot_;
};

class InstanceDeclarationElement : public ModuleElement {
public:
    InstanceDeclarationElement(Instance* instance, Module* module);
    ~InstanceDeclarationElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementInstanceDeclaration; }
    bool FindText(FindSession& found) override;
    uint16_t GetBitmapId() const override { return BitmapInstance; }
    void WriteRecord(FILE* file) const override;

    Instance* GetInstance() const { return instance_; }

private:
    Instance* instance_;
};

class InstanceDefinitionElement : public ModuleElement {
public:
    InstanceDefinitionElement(Instance* instance, Module* module);
    ~InstanceDefinitionElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementInstanceDefinition; }
    bool FindText(FindSession& found) override;
    uint16_t GetBitmapId() const override { return BitmapInstance; }
    void WriteRecord(FILE* file) const override;

    Instance* GetInstance() const { return instance_; }

private:
    Instance* instance_;
};

class DatatypeElement : public ModuleElement {
public:
    DatatypeElement(Datatype* datatype, Module* module);
    ~DatatypeElement() override;
    void Delete() override;
    StringI GetListText() const override;
    void ShowEditDialog(Window* parent) override;
    int GetKind() const override { return ElementDatatype; }
    bool FindText(FindSession& found) override;
    uint16_t GetBitmapId() const override { return BitmapDatatype; }
    void WriteRecord(FILE* file) const override;

    Datatype* GetDatatype() const { return datatype_; }

private:
    Datatype* datatype_;
};

// The bitmap of a slot definition by the slot's kind (and, for a method,
// whether it is a constructor or destructor: 1, 2; 0 other).
uint16_t SlotDefinitionBitmap(int slotKind, int specialMethodKind);
