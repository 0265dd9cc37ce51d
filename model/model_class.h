// A class of the user's design: the box the diagrams draw, the declaration the
// generator writes, the class the parser reads from a header. It owns its
// slots, its instances and its per-view records; inheritance links join it to
// its superclasses and subclasses. A class is top-level or nested: a nested
// class belongs to a slot of kind 25 of its enclosing class and takes that
// slot's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/indexed_list.h"
#include "foundation/stringi.h"
#include "model/element_ref.h"
#include "model/element_stamp.h"
#include "model/module_element.h"
#include "platform/tools/geometry.h"
#include "platform/tools/string.h"

struct FileFormat;
class ClassTypeRecord;
class FindSession;
class InheritanceLink;
class Instance;
class MethodSignature;
class Module;
class ObjectBase;
class ObjectBaseWindow;
class Slot;
class SlotListOptions;
class TransferArchive;
class View;
class Window;

// A class's place in one view (none: the diagram of all classes).
class ClassViewRecord : public Object {
public:
    ClassViewRecord() = default;
    ClassViewRecord(View* view, int32_t x, int32_t y) : view_(view), x_(x), y_(y) {}

    View* GetView() const { return view_; }
    void SetView(View* view) { view_ = view; }
    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }
    void SetX(int32_t x) { x_ = x; }
    void SetY(int32_t y) { y_ = y; }
    void SetPosition(int32_t x, int32_t y) { x_ = x; y_ = y; }

private:
    View* view_ = nullptr;
    int32_t x_ = 0;
    int32_t y_ = 0;
};

// Measures texts for class boxes in a device's current font: the size of the
// text in the given weight (2 normal, 3 bold).
class ClassBoxMeasure {
public:
    virtual ~ClassBoxMeasure() = default;
    virtual Size GetTextSize(const String& text, int weight) = 0;
};

// One entry of a slot list control: the slot's list text and the slot.
struct SlotListEntry {
    String text;
    Slot* slot;
};

// The tables a class transfer passes on to its slots' records.
class SlotTransferTables;

class ModelClass : public ElementStamp {
public:
    static constexpr int FontWeightNormal = 2;
    static constexpr int FontWeightBold = 3;

    // A top-level class with the object base's defaults; not yet in the class
    // list (ObjectBase::AddClass puts it there).
    explicit ModelClass(ObjectBase* base);
    // A nested class of the slot; unnamed until it is named.
    ModelClass(ObjectBase* base, Slot* enclosingSlot);
    ~ModelClass() override;
    ModelClass(const ModelClass&) = delete;
    ModelClass& operator=(const ModelClass&) = delete;

    // ---- Virtual operations -------------------------------------------------------------
    // The module's right (when the declaration is placed) and the own stamp;
    // a nested class asks its enclosing slot and then its stamp.
    bool MayModify() const override;
    // Stamps the class; with notify the windows rebuild it; marks the object
    // base modified and the declaration changed.
    virtual void Changed(bool notifyObjectBase);
    // The class window updates the slot (none: refilled), every subclass is
    // told the same, and a method change recomputes the abstract flag.
    virtual void SlotChanged(Slot* slot, bool removed);

    // ---- Naming -------------------------------------------------------------------------------
    // Stores the name (and renames the enclosing slot); the first naming of a
    // top-level class without header module places its declaration in the
    // module "<name> header", made when missing; then the qualified names of
    // this class and of its nested classes are recomputed.
    void SetName(const StringI& name);
    void SetName(const char* name) { SetName(StringI(name ? name : "")); }
    // The enclosing slot's name for a nested class, else the own name.
    StringI GetName() const;
    StringI GetQualifiedName() const { return qualifiedName_; }
    const StringI& GetOwnName() const { return name_; }
    const char* GetQualifiedNameText() const { return qualifiedName_.GetStr(); }
    void UpdateQualifiedName();
    // Stores the enclosing slot (none for a top-level class); see the source.
    void SetEnclosingSlot(Slot* slot);
    // Nested, the slot not known yet (file reader and import only).
    void SetEnclosingSlotPending();
    Slot* GetEnclosingSlot() const { return enclosingSlot_; }
    bool IsEnclosingSlotPending() const { return enclosingPending_; }
    bool IsNested() const { return enclosingSlot_ != nullptr || enclosingPending_; }
    // The destructor has started.
    bool IsBeingDeleted() const { return dying_; }
    // The enclosing slot's owner, none for a top-level or pending class.
    ModelClass* GetEnclosingClass() const;

    // ---- Plain fields ---------------------------------------------------------------------------
    ObjectBase* GetObjectBase() const { return objectBase_; }
    ClassTypeRecord* GetClassType() const { return classType_; }
    void SetClassType(ClassTypeRecord* type) { classType_ = type; }
    StringI& GetComment() { return comment_; }
    const StringI& GetComment() const { return comment_; }
    void SetComment(const char* text) { comment_ = text ? text : ""; }
    void CopyComment(char* buffer, size_t size) const;
    uint32_t CommentLength() const { return comment_.Length(); }
    StringI& GetImplementationComment() { return implementationComment_; }
    const StringI& GetImplementationComment() const { return implementationComment_; }
    void SetImplementationComment(const char* text) { implementationComment_ = text ? text : ""; }
    void CopyImplementationComment(char* buffer, size_t size) const;
    uint32_t ImplementationCommentLength() const { return implementationComment_.Length(); }
    bool IsTemplate() const { return template_; }
    void SetTemplate(bool on) { template_ = on; }
    const StringI& GetTemplateParameters() const { return templateParameters_; }
    void SetTemplateParameters(const char* text) { templateParameters_ = text ? text : ""; }
    const StringI& GetModifier() const { return modifier_; }
    void SetModifier(const char* text) { modifier_ = text ? text : ""; }
    uint16_t GetPersistence() const { return persistence_; }
    void SetPersistence(uint16_t choice) { persistence_ = choice; }
    bool IsLibraryClass() const { return libraryClass_; }
    void SetLibraryClass(bool on) { libraryClass_ = on; }
    bool IsAbstract() const { return abstract_; }
    void SetAbstract(bool on) { abstract_ = on; }
    const StringI& GetSqlTableConstraints() const { return sqlTableConstraints_; }
    StringI& GetSqlTableConstraints() { return sqlTableConstraints_; }
    void SetSqlTableConstraints(const char* text) { sqlTableConstraints_ = text ? text : ""; }
    bool IsShowSlots() const { return showSlots_; }
    void SetShowSlotsFlag(bool on) { showSlots_ = on; }
    bool IsHideSubclasses() const { return hideSubclasses_; }
    void SetHideSubclasses(bool on) { hideSubclasses_ = on; }
    bool AreSubclassesHidden() const { return hideSubclasses_; }
    int32_t GetHierarchyNodeCount() const { return hierarchyNodeCount_; }
    void SetHierarchyNodeCount(int32_t count) { hierarchyNodeCount_ = count; }

    // Lists.
    IndexedList& GetSlotList() { return slots_; }
    IndexedList& GetInstanceList() { return instances_; }
    const IndexedList& GetInstanceList() const { return instances_; }
    IndexedList& GetSuperclassLinks() { return superclassLinks_; }
    IndexedList& GetSubclassLinks() { return subclassLinks_; }
    IndexedList& GetViewRecords() { return viewRecords_; }

    // ---- Modules -------------------------------------------------------------------------------
    ClassDeclarationElement& GetDeclarationElement() { return declarationElement_; }
    // The module of the declaration; with outermost, that of the outermost
    // enclosing class.
    Module* GetHeaderModule(bool outermost) const;
    // A nested class keeps its declaration in no module; a top-level class
    // moves it to the module.
    void SetHeaderModule(Module* module);
    // Top-level only: within the module to the end of its list, else into it.
    void MoveDeclaration(Module* module);
    // The default implementation module; with create, one is made when there
    // is none (a nested class takes its enclosing class's).
    Module* GetSourceModule(bool create);
    // Stores the module, except that a class that is no template ignores its
    // own header module.
    void SetSourceModule(Module* module);
    // Drops every reference to a module that is about to go.
    void ForgetModule(Module* module);

    // ---- Lookups (exact names; first match in list order) -------------------------------------
    Slot* FindMethod(const char* name);
    Slot* FindMethodBySignature(const char* name, const MethodSignature& signature, bool isConst);
    // A slot of that name that is neither a method nor a nested class.
    Slot* FindDataSlot(const char* name);
    Slot* FindAfxMsgBeginSlot();
    Slot* FindAfxMsgEndSlot();
    Slot* FindIncludeSlot(Module* module);
    Slot* FindNestedClassSlot(ModelClass* cls);
    // Whether the class declares a type of the name: a nested class, a local
    // type, or one it keeps as written ('using W = ...;', 'struct W ...').
    bool DeclaresNestedType(const char* word);
    // The class itself or the nearest class around it that declares a type
    // of the name; none when no class on the way does.
    ModelClass* FindTypeDeclaringClass(const char* word);
    // The bases of the class the model holds (their bodies were read), direct
    // or not: a base named through a namespace ('detail::Base', which the
    // import made on the fly, the model holding no namespaces) is taken for
    // the class of the model of its own name. *unheld is set when a base whose
    // members the model does not hold is among them. A direct base whose link
    // skipDirect takes is left out with the bases reached only through it.
    std::vector<ModelClass*> GetHeldBases(bool* unheld = nullptr,
                                          const std::function<bool(InheritanceLink*)>& skipDirect = nullptr);
    // Whether the class or a base of it the model holds declares a type of
    // the name.
    bool DeclaresTypeThroughBases(const char* word);
    // A base class, direct or not, named without template arguments whose
    // own name is the word and whose qualified name is longer ('I' of a base
    // 'ns::I', which names it inside the class only); none otherwise.
    ModelClass* FindQualifiedBaseByOwnName(const char* word);
    // Whether the class is a template or a member class of one.
    bool IsInTemplate() const;
    // The qualified name with the argument names of each template on the way
    // ('Outer< T >::Inner').
    std::string GetInstanceName() const;
    // The same as a type names it: a member template of a template after
    // 'template' ('Outer< T >::template Inner< U >').
    std::string GetInstanceTypeName() const;
    // What names the class's nested types out of it: 'C::', within a
    // template 'typename C< T >::'.
    std::string GetNestedTypePrefix() const;
    // Always none: every parsed entry of these kinds becomes a new slot.
    Slot* FindPreprocessorSlot(const char* /*text*/) { return nullptr; }
    Slot* FindCommentSlot(const char* /*text*/ = nullptr) { return nullptr; }
    Slot* FindUserEntrySlot(const char* /*text*/) { return nullptr; }
    Instance* FindInstance(const char* name);
    InheritanceLink* FindSuperclassLink(const ModelClass* cls);
    InheritanceLink* FindSubclassLink(const ModelClass* cls);
    // The class's record of the view (none: the record without view), the
    // record list left positioned on it.
    ClassViewRecord* FindViewRecord(View* view);
    // Removes and deletes the slot when it is one of this class's.
    void DeleteSlot(Slot* slot);
    // Inserts sorted by name (after those of the same name); the instance's
    // class becomes this class.
    void AddInstance(Instance* instance);
    // After a rename: an instance of the list that no longer sorts between
    // its neighbours is taken out and inserted again as AddInstance inserts.
    void KeepInstanceInOrder(Instance* instance);
    // The instances as the list holds them now, each as a reference that
    // knows whether it still lives.
    std::vector<ElementRef<Instance>> InstanceRefs() const;

    // ---- Hierarchy -----------------------------------------------------------------------------
    // Appends a link naming the superclass and tells the class (SlotChanged
    // with no slot). The caller tests that the link is new.
    void AddSuperclass(ModelClass* superclass, bool isVirtual, int32_t access, const StringI& templateParameters,
                       int32_t sqlMode = 0);
    // Appends a link naming the subclass; nothing is told.
    void AddSubclassLink(ModelClass* subclass, bool isVirtual, int32_t access, const StringI& templateParameters,
                         int32_t sqlMode = 0);
    void MoveSubclassBefore(ModelClass* subclass, ModelClass* other);
    void MoveSubclassAfter(ModelClass* subclass, ModelClass* other);
    // The other class is nested in this one, at any depth.
    bool EnclosesClass(const ModelClass* other) const;
    // The kind-25 and kind-17 slots of the superclasses (first, recursively)
    // and then of this class.
    void CollectTypeSlots(IndexedRefList& list);
    // With a view: in the view and none of its superclasses is; without:
    // no superclass links.
    bool IsRootInView(View* view);
    // The reachability walk of the inheritance commands: whether `target` is
    // reached from this class within the depth budget (through subclass
    // links, and through nesting; see the source).
    bool Reaches(const ModelClass* target, int32_t budget, bool flag) const;
    bool IsPersistent() const;

    // ObjectStore back pointers (only first superclasses are followed).
    Slot* FindBackPointerSlot();
    ModelClass* FindIndexedRoot();
    bool NeedsBackPointer(StringI& backPointerName);
    void GetBackPointer(StringI& className, StringI& slotName);
    void GetBackPointerMember(StringI& className, StringI& slotName) { GetBackPointer(className, slotName); }

    // Maximum cardinalities of the slots when the database flavour changes:
    // "h", "l", "c" become "m"; "m", "b", "s" become "l".
    void MapCardinalitiesToObjectStore();
    void MapCardinalitiesToPoet();

    // ---- Abstract flag -----------------------------------------------------------------------------
    // Collects the pure virtual methods of the superclasses that this class
    // does not implement, and its own; true when any is left.
    bool CollectUnimplementedPureVirtuals(IndexedRefList& list);
    void UpdateAbstractFlag();

    // ---- Other class operations --------------------------------------------------------------------
    // The find visit: the class's texts, then its slots' and instances';
    // false when the search stops (a find-only search then shows the class
    // window).
    bool FindText(FindSession& found);
    // Replaces in the slots, the instances, the name and three texts.
    void ReplaceText(const char* find, const char* replacement, bool wholeWords, bool option);
    // The names of the template parameters joined by ", ".
    StringI GetTemplateArgumentList() const;
    // The same for a template header's parameter text ('class T, int N = 3').
    static StringI TemplateArgumentListOf(const char* templateParameters);
    // The forward declaration ("" for nested classes, index types and names
    // with "::"); with persistence, POET's keyword in front.
    void GetForwardDeclaration(StringI& text, bool withPersistence) const;
    StringI GetForwardDeclaration(bool withPersistence) const;
    bool UsesContainerClass();
    bool HasContainerSlot() { return UsesContainerClass(); }
    bool HasInitializedDataSlots();
    // Appends the slots that pass the options' filter (inherited ones too
    // unless the options list own slots only), sorted by the options' sort
    // mode when asked.
    void CollectSlots(IndexedRefList& target, const SlotListOptions& options, bool sort);
    // The entries of the class's slot list under the options: the slots that
    // pass the filter, in the sort order, each with its list text in the
    // display mode (collected under the wait pointer).
    std::vector<SlotListEntry> CollectSlotEntries(const SlotListOptions& options);
    // Appends the entries to a list box (InsertObject(String, void*, uint16_t))
    // or an outline list (InsertItem(void*, String, uint16_t)).
    template <class ListBox> void FillSlotListBox(ListBox& list, const SlotListOptions& options) {
        for (const SlotListEntry& entry : CollectSlotEntries(options)) list.InsertObject(entry.text, entry.slot, 65535);
    }
    template <class Outline> void FillSlotOutline(Outline& outline, const SlotListOptions& options) {
        for (const SlotListEntry& entry : CollectSlotEntries(options)) outline.InsertItem(entry.slot, entry.text, 65535);
    }
    // The text of the quick reference.
    StringI GetInfoText();
    // The size of the class box in the device's current font.
    Size GetBoxSize(ClassBoxMeasure& device, bool forceSlots);
    // Takes comments, flags, stamp, template, modifier, type and modules from
    // a class of another object base (by name).
    void CopyProperties(const ModelClass& other);

    // ---- Dialogs and the class window ----------------------------------------------------------------
    bool ShowEditDialog(Window* parent);
    bool ShowInfoDialog(Window* parent);
    void EditSqlOptions(Window* parent);
    bool ShowClassWindow(Window* parent);
    // The modal "Edit slots" dialog over some of the class's slots; true when
    // changes were applied.
    bool EditSlots(Window* parent, IndexedRefList& slots);
    ObjectBaseWindow* GetEditDialog() const { return editDialog_; }
    ObjectBaseWindow* GetInfoDialog() const { return infoDialog_; }
    void EditDialogClosed() { editDialog_ = nullptr; }
    void InfoDialogClosed() { infoDialog_ = nullptr; }
    ObjectBaseWindow* GetClassWindow() const { return classWindow_; }
    void SetClassWindow(ObjectBaseWindow* window) { classWindow_ = window; }
    void ForgetClassWindow() { classWindow_ = nullptr; }

    // ---- List callbacks ----------------------------------------------------------------------------------
    // Order by qualified name, ASCII case ignored.
    int32_t CompareName(const ModelClass* other) const;

    // ---- Records -------------------------------------------------------------------------------------------
    // The class record of the object base file (name and nesting are the
    // class list's), read in the given format.
    void Write(FILE* file) const;
    void Read(FILE* file, const FileFormat& format);
    // Each slot takes from the source's matching slot (MergeFrom without the
    // full flag); then the source's implementation module and declaration place.
    void MergeFrom(ModelClass& source);
    void TakeOverFrom(ModelClass& source) { MergeFrom(source); }
    // The class transfer record (the name is the caller's).
    void WriteTransfer(TransferArchive& archive, SlotTransferTables* tables = nullptr) const;
    void ReadTransfer(TransferArchive& archive, SlotTransferTables* tables = nullptr);

private:
    bool IsClosing() const;
    void DeleteDialog(ObjectBaseWindow*& dialog);
    Module* FindOrMakeModule(const StringI& name, bool header);
    void DetachFromHierarchy();
    void DetachReferencesToThis();
    void EnterNameIndex();
    void LeaveNameIndex();

    StringI sqlTableConstraints_;
    ObjectBaseWindow* classWindow_ = nullptr;
    StringI comment_;
    StringI implementationComment_;
    IndexedList superclassLinks_;
    IndexedList subclassLinks_;
    IndexedList slots_;
    IndexedList instances_;
    IndexedList viewRecords_;
    StringI name_;
    StringI qualifiedName_;
    Slot* enclosingSlot_ = nullptr;
    ObjectBase* objectBase_ = nullptr;
    Module* sourceModule_ = nullptr;
    StringI templateParameters_;
    ClassTypeRecord* classType_ = nullptr;
    StringI modifier_;
    ObjectBaseWindow* infoDialog_ = nullptr;
    ObjectBaseWindow* editDialog_ = nullptr;
    // Kinds of walks over the hierarchy that stand on this class (a bit
    // each), so that a damaged hierarchy with a cycle ends a walk instead of
    // the program.
    enum WalkKind : uint32_t {
        WalkSlotChanged = 0x1,
        WalkPureVirtuals = 0x2,
        WalkNaming = 0x4,
        WalkSourceModule = 0x8,
        WalkPersistent = 0x10,
        WalkTypeSlots = 0x20,
        WalkBackPointer = 0x40,
        WalkIndexedRoot = 0x80,
        WalkShowSubclasses = 0x100,
    };
    // Flags and numbers together, without padding between them.
    int32_t hierarchyNodeCount_ = 0;
    mutable uint32_t walks_ = 0;
    uint16_t persistence_ = 0;
    bool showSlots_ = false;
    bool hideSubclasses_ = false;
    bool libraryClass_ = false;
    bool enclosingPending_ = false;
    bool template_ = false;
    bool abstract_ = false;
    bool inNameIndex_ = false;
    // Set when the destructor starts: notices about the class stop.
    bool dying_ = false;
    // Last, so that it goes first.
    ClassDeclarationElement declarationElement_;

    friend class ClassWalk;
    friend void SetShowSubclasses(ModelClass* cls, bool show, bool recursive);
};

// Sort comparator of classes by qualified name, ASCII case ignored.
int32_t CompareClassesByName(const ModelClass* a, const ModelClass* b);
int32_t CompareClassesByQualifiedName(const ModelClass* a, const ModelClass* b);
// The diagram flags of the commands "Show/Hide slots" and "Show/Hide
// subclasses" (recursive: the whole subtree).
// The class's display flags as the diagram commands set them; a flag that
// changes marks the object base modified.
void SetShowSlots(ModelClass* cls, bool show);
void SetShowSubclasses(ModelClass* cls, bool show, bool recursive);
// Whether `to` is reachable from `from`: the same class, or the walk with a
// budget of the object base's class count.
bool IsClassReachable(const ModelClass* from, const ModelClass* to, bool flag);
// The forward declaration text of a class (also for its declaration element).
StringI MakeForwardDeclaration(const ModelClass& cls, bool withPersistence);

// List callbacks over inheritance links and instances.
// Appends "virtual ", the access word and the superclass's qualified name,
// then ", " while links remain (the count goes down by one).
void AppendInheritanceText(InheritanceLink* link, StringI& text, int32_t& remaining);
bool SuperclassIsPersistent(InheritanceLink* link);
bool LinkLeadsToClass(InheritanceLink* link, const ModelClass* cls);
// Instance names hold at most 199 characters, in memory as in the file's
// instance record and the element records; longer names are cut there, also
// a name looked for.
constexpr size_t InstanceNameCompareLength = 199;
// The new instance's name sorts before the listed one's.
bool InstanceSortsBefore(Instance* listed, Instance* instance);
// The instance when those characters of its name are the name.
Instance* InstanceHasName(Instance* instance, const char* name);
