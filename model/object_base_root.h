// The lowest layer of an object base: the element lists and name hashes, the
// settings, the open file and the flags, and the operations the upper layers
// implement. The root owns every element of the model; everything reaches the
// model through its lists and lookups.
//
// The object base is one object built in layers:
//   ObjectBaseRoot -> ObjectBaseParser -> ObjectBaseRelations -> ObjectBase
// Every root is the root of an ObjectBase.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <forward_list>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"
#include "model/module_element_registry.h"
#include "model/name_hash.h"
#include "model/slot_list_options.h"
#include "model/sql_type_conversion.h"
#include "model/view.h"
#include "platform/tools/font.h"
#include "platform/tools/string.h"

class ClassTypeRecord;
class Config;
class ContainerClass;
class Datatype;
class GraphContainer;
class HierarchyLayout;
class Instance;
class Module;
class ModuleElement;
class ModelClass;
class NodeFigure;
class ObjectBase;
class ObjectBaseWindow;
class OutputDevice;
class Point;
class Rectangle;
class Slot;
class SlotTypeRecord;
class View;
class Window;

// A fixed text setting of N bytes: at most N - 1 characters; longer input is cut.
template <size_t N> class FixedSetting {
public:
    FixedSetting() { text_[0] = '\0'; }
    FixedSetting(const char* text) { Set(text); }
    void Set(const char* text) { CopyCString(text_, text ? text : "", N); }
    FixedSetting& operator=(const char* text) { Set(text); return *this; }
    const char* Get() const { return text_; }
    // The buffer for readers that fill it in place (N bytes).
    char* Buffer() { return text_; }
    static constexpr size_t Size() { return N; }
    bool IsEmpty() const { return text_[0] == '\0'; }

private:
    char text_[N];
};

// One entry of a list control as the fillers produce it: the text, the element
// it stands for, and a number (the slot kind of a slot-type entry).
struct ControlEntry {
    String text;
    void* object = nullptr;
    int32_t data = 0;
};

// A container class of a database mode (cardinality name, class, template).
struct ContainerClassDef {
    const char* cardinalityName;
    const char* className;
    bool isTemplate;
};
extern const ContainerClassDef DefaultContainerClasses[1];
extern const ContainerClassDef PoetContainerClasses[3];
extern const ContainerClassDef ObjectStoreContainerClasses[7];

// Flags of the module list filter (FillModuleList).
enum ModuleListFlags : uint32_t {
    ModuleListLibraries = 0x1,
    ModuleListHeaders = 0x2,
    ModuleListSources = 0x4,
};

// A global datatype's name changed (Datatype calls it), so that the indexes of
// the global datatypes notice renames.
void NoteDatatypeNameChange(const Datatype* datatype);
// The same for a module's file name (Module calls it), for the index of the
// modules by file name.
void NoteModuleFileNameChange(const Module* module);
// A class's implementation module changed (ModelClass calls it), for the index
// of the classes by their implementation modules.
void NoteClassSourceModuleChange();

class ObjectBaseRoot : public Object {
public:
    // Entries of the list controls are names of at most this many characters
    // where an element copies its name out.
    static constexpr size_t ListNameSize = 200;

    ObjectBaseRoot();
    ObjectBaseRoot(const ObjectBaseRoot&) = delete;
    ObjectBaseRoot& operator=(const ObjectBaseRoot&) = delete;

    ~ObjectBaseRoot() override;

    // ---- Operations of the upper layers ------------------------------------------
    // Fills a window's inheritance graph from the classes.
    virtual void BuildHierarchy(HierarchyLayout* layout, ObjectBaseWindow* window) = 0;
    // Empties and refills a window's inheritance graph.
    virtual void RebuildHierarchy(ObjectBaseWindow* window) = 0;
    // Copies the makefile scheme from one directory into another (never
    // over an existing file). The directory texts end in a separator.
    virtual void CopyMakefileTemplate(const char* fromDirectory, const char* toDirectory);
    // Whether `to` is reachable from `from` in the inheritance graph.
    virtual bool IsReachable(ModelClass* from, ModelClass* to, bool flag) = 0;
    // Makes sub a subclass of super; false when refused.
    virtual bool AddInheritance(ModelClass* super, ModelClass* sub, bool isVirtual, int32_t access,
                                const char* templateArguments, int32_t sqlMode);
    // Takes the class out of every view and graph window.
    virtual void RemoveClassFromViews(ModelClass* cls) = 0;
    // Paints a diagram window.
    virtual void PaintWindow(ObjectBaseWindow* window, int32_t flag) = 0;
    // Removes the inheritance between the two classes.
    virtual void RemoveInheritance(ModelClass* super, ModelClass* sub, int32_t flag);
    virtual void AddNewSubclasses(ObjectBaseWindow* window, ModelClass* cls) = 0;
    virtual void AddNewSuperclasses(ObjectBaseWindow* window, ModelClass* cls) = 0;
    // Node frames and edges only (overview pane).
    virtual void PaintGraphOutline(OutputDevice* device, HierarchyLayout* layout) = 0;
    virtual void PaintClassGraph(OutputDevice* device, GraphContainer* graph, const Rectangle& area,
                                 ObjectBaseWindow* window, int32_t unused) = 0;
    // The number of classes selected in a window.
    virtual int32_t CountSelectedClasses(ObjectBaseWindow* window) = 0;
    virtual void UpdateWindowTitle(ObjectBaseWindow* window) = 0;
    // Delete an instance or a class shown as a node.
    virtual void DeleteInstanceNode(ObjectBaseWindow* window, NodeFigure* node, int32_t flag) = 0;
    virtual void DeleteNode(ObjectBaseWindow* window, NodeFigure* node, int32_t flag) = 0;
    // A parsed method declaration or definition becomes a method slot.
    virtual Slot* AddParsedSlot(ModelClass* cls, const char* name, int32_t access, bool isStatic, bool isVirtual,
                                const char* type, const char* parameters, const char* body, bool isConst,
                                bool isInline, bool isTemplate, const char* templateParameters,
                                const char* valueClassArguments, const char* initializerList,
                                const char* dispatchIndex, bool isAfxMsg, bool hasThrow, const char* throwList,
                                IndexedRefList* oldSlots) = 0;
    // The class of a qualified base name, created when missing.
    virtual ModelClass* FindOrCreateQualifiedClass(ModelClass* subclass, const char* name, bool isVirtual,
                                                   int32_t access, const char* templateArguments) = 0;
    // A class met by the parser.
    virtual ModelClass* AddParsedClass(const char* name, ClassTypeRecord* classType, bool isTemplate,
                                       const char* templateParameters, int32_t isDefinition,
                                       bool inForwardSection, int32_t persistence, const char* wordsBefore) = 0;
    // Adds a new class to the object base and its windows.
    virtual void AddClass(ModelClass* cls, View* view) = 0;

    // ---- The whole object base ------------------------------------------------
    ObjectBase* AsObjectBase();
    const ObjectBase* AsObjectBase() const;

    // ---- Element lists ----------------------------------------------------------
    IndexedList& GetModuleList() { return modules_; }
    // Every module element of the object base; each enters and leaves it itself.
    ModuleElementRegistry& GetModuleElementList() { return moduleElements_; }
    IndexedList& GetContainerClassList() { return containerClasses_; }
    IndexedList& GetViewList() { return views_; }
    IndexedList& GetSlotTypeList() { return slotTypes_; }
    IndexedList& GetClassTypeList() { return classTypes_; }
    IndexedList& GetDatatypeList() { return datatypes_; }
    IndexedList& GetClassList() { return classes_; }
    IndexedList& GetGraphLabelList() { return graphLabels_; }
    // The parser's working lists: method slots waiting for their bodies,
    // modules made for #include targets, classes made by the running import.
    IndexedRefList& GetParserSlotList() { return parserSlots_; }
    IndexedRefList& GetIncludeModuleList() { return includeModules_; }
    IndexedRefList& GetCreatedClassList() { return createdClasses_; }

    // Name hashes. Modules and classes enter and leave them themselves: under
    // their name and qualified name, before and after every rename.
    NameHash& GetModuleHash() { return moduleHash_; }
    NameHash& GetClassHash() { return classHash_; }
    // The modules by file name folded to upper case (file names compare
    // without regard to case); each module enters it itself.
    NameHash& GetModuleFileHash() { return moduleFileHash_; }

    // ---- Lookups (exact; none creates anything) -----------------------------------
    ModelClass* FindClass(const char* qualifiedName) const;
    Module* FindModule(const char* name) const;
    View* FindView(const char* name);
    ClassTypeRecord* FindClassType(const char* name);
    SlotTypeRecord* FindSlotType(const char* name);
    SlotTypeRecord* FindSlotTypeRecord(const char* name) { return FindSlotType(name); }
    ContainerClass* FindContainerClass(const char* cardinalityName);
    ContainerClass* FindContainerClassByClassName(const char* name);
    // The container class with both names; the switches look theirs up so.
    ContainerClass* FindContainerClass(const char* cardinalityName, const char* className);
    // The first module whose file name equals the path or agrees with it
    // component by component from the end until either runs out; with a
    // filter, the first such module the filter accepts.
    Module* FindModuleByFileName(const char* path, const std::function<bool(Module*)>& accept = nullptr);
    Instance* FindInstance(const char* name);
    // "A::B::T": the local datatype T of class A::B, else the global "A::B::T".
    Datatype* FindDatatype(const char* text);
    // The first method of the named class with the member name.
    Slot* FindQualifiedMethod(const char* text);
    // Splits at the last "::": the class part is looked up; without "::"
    // there is no class part and the member part is the whole text.
    ModelClass* SplitQualifiedName(const char* text, StringI& memberPart, bool* hasClassPart = nullptr) const;

    // ---- Iteration: stops at the first non-zero answer, which it returns ----------
    template <class F, class... A> int32_t ForEachModule(F fn, A&&... args) {
        return modules_.ForEach(fn, std::forward<A>(args)...);
    }
    template <class F, class... A> int32_t FirstClassThat(F fn, A&&... args) {
        return classes_.FirstThat(fn, std::forward<A>(args)...);
    }
    template <class F, class A> int32_t ForEachClass(F fn, A&& arg) {
        return classes_.ForEach(fn, std::forward<A>(arg));
    }

    // ---- Entries of list controls ---------------------------------------------------
    // The entries the fillers put into their controls, in order.
    std::vector<ControlEntry> CollectModuleEntries(bool onlyChangeable, uint32_t flags);
    std::vector<ControlEntry> CollectViewEntries();
    std::vector<ControlEntry> CollectClassEntries(bool onlyChangeable);
    std::vector<ControlEntry> CollectInstanceEntries(bool onlyChangeable);
    std::vector<ControlEntry> CollectDatatypeEntries(bool onlyChangeable);     // list order
    std::vector<ControlEntry> CollectSortedDatatypeEntries(bool onlyChangeable);   // by name, ASCII case ignored
    std::vector<ControlEntry> CollectSlotTypeEntries();
    std::vector<ControlEntry> CollectLocalDatatypeEntries();
    std::vector<ControlEntry> CollectCardinalityEntries();
    // Whether FillModuleList lists the module.
    bool IsModuleListed(const Module* module, bool onlyChangeable, uint32_t flags) const;

    // Fillers. ListBox: Clear(), InsertObject(String, void*, uint16_t position:
    // appends), ChangeUpdateMode(bool), Invalidate(). ComboBox:
    // Clear(), InsertObject(String, void*, uint16_t), InsertEntry(String,
    // int32_t data). OutlineList: Clear(), InsertItem(void*, String, uint16_t),
    // ChangeUpdateMode(bool), Invalidate().
    template <class ListBox> void FillViewList(ListBox& list) {
        list.Clear();
        for (auto& e : CollectViewEntries()) list.InsertObject(e.text, e.object, 65535);
    }
    template <class ListBox> void FillModuleList(ListBox& list, bool onlyChangeable, uint32_t flags) {
        list.Clear();
        for (auto& e : CollectModuleEntries(onlyChangeable, flags)) list.InsertObject(e.text, e.object, 65535);
    }
    template <class ListBox> void FillClassList(ListBox& list, bool onlyChangeable) {
        list.ChangeUpdateMode(false);
        for (auto& e : CollectClassEntries(onlyChangeable)) list.InsertObject(e.text, e.object, 65535);
        list.ChangeUpdateMode(true);
        list.Invalidate();
    }
    template <class ListBox> void FillInstanceList(ListBox& list, bool onlyChangeable) {
        list.ChangeUpdateMode(false);
        for (auto& e : CollectInstanceEntries(onlyChangeable)) list.InsertObject(e.text, e.object, 65535);
        list.ChangeUpdateMode(true);
    }
    template <class ListBox> void FillDatatypeListBox(ListBox& list, bool onlyChangeable) {
        list.ChangeUpdateMode(false);
        for (auto& e : CollectDatatypeEntries(onlyChangeable)) list.InsertObject(e.text, e.object, 65535);
        list.ChangeUpdateMode(true);
    }
    template <class OutlineList> void FillDatatypeList(OutlineList& outline, bool onlyChangeable) {
        outline.ChangeUpdateMode(false);
        for (auto& e : CollectSortedDatatypeEntries(onlyChangeable)) outline.InsertItem(e.object, e.text, 65535);
        outline.ChangeUpdateMode(true);
        outline.Invalidate();
    }
    template <class OutlineList> void FillGlobalDatatypeList(OutlineList& outline, bool onlyChangeable) {
        FillDatatypeList(outline, onlyChangeable);
    }
    template <class ComboBox> void FillClassCombo(ComboBox& combo) {
        for (auto& e : CollectClassEntries(false)) combo.InsertObject(e.text, e.object, 65535);
    }
    template <class ComboBox> void FillClassNameCombo(ComboBox& combo) { FillClassCombo(combo); }
    template <class ComboBox> void AddSlotTypesToCombo(ComboBox& combo) {
        for (auto& e : CollectSlotTypeEntries()) combo.InsertEntry(e.text, e.data);
    }
    template <class ComboBox> void AddLocalDatatypesToCombo(ComboBox& combo) {
        for (auto& e : CollectLocalDatatypeEntries()) combo.InsertObject(e.text, e.object, 65535);
    }
    template <class ComboBox> void FillCardinalityCombo(ComboBox& combo) {
        combo.Clear();
        for (auto& e : CollectCardinalityEntries()) combo.InsertObject(e.text, e.object, 65535);
    }

    // ---- Modules ------------------------------------------------------------------
    // Appends the module to the module list and tells the browser windows.
    void AddModule(Module* module);
    // Takes the module out of the list without deleting it.
    void RemoveModule(Module* module);
    // Before a module is deleted: every reference to it is dropped (settings,
    // container classes, the import's lists, include slots) and the classes
    // implemented in it lose their source module.
    void ForgetModule(Module* module);
    // The default module, made on first use with the meta commands 0, 2, 1.
    Module* GetDefaultModule();
    // The file reader makes the module with the default flag the default module.
    void SetDefaultModule(Module* module) { defaultModule_ = module; }
    bool HasDefaultModule() const { return defaultModule_ != nullptr; }
    // The "Global types" module, made on first use from the default module.
    Module* GetGlobalTypesModule();
    // The file name that module is made with: "types." and the header
    // extension, in the first directory of the header path when there is one.
    String GetGlobalTypesFileName() const;
    void SetGlobalTypesModule(Module* module) { StoreSetting(globalTypesModule_, module); }
    bool HasGlobalTypesModule() const { return globalTypesModule_ != nullptr; }
    // The module into which a source import puts what it finds.
    Module* currentModule = nullptr;

    // The element list reader: the element of the named class (kind 2), slot
    // (3: owner class and 1-based position), instance (4, 5) or datatype (9)
    // moves to the end of the module. Unknown names are skipped.
    void AttachElementByName(int kind, const char* name, int32_t position, Module* module);

    // ---- Classes -------------------------------------------------------------------
    // Moves the class directly behind / in front of the other one in the class
    // list, or in the view's list when the window shows its view exclusively;
    // nothing when the class is not in that list.
    void MoveClassAfter(ModelClass* cls, ModelClass* other, ObjectBaseWindow* window);
    void MoveClassBefore(ModelClass* cls, ModelClass* other, ObjectBaseWindow* window);

    // Names chosen in the "Add existing subclass" dialog, newest first.
    void AddChosenClassName(const char* name) { chosenClassNames_.push_front(StringI(name)); }
    void ClearChosenClassNames() { chosenClassNames_.clear(); }
    void PushPendingClassName(const char* name) { AddChosenClassName(name); }
    void ClearPendingClassNames() { ClearChosenClassNames(); }
    const std::forward_list<StringI>& GetChosenClassNames() const { return chosenClassNames_; }

    // ---- Flags ----------------------------------------------------------------------
    bool IsModified() const { return modified_; }
    // Every stored change sets the flag; each time it is set the object base's
    // change count takes a new model change count (element_stamp.h).
    void SetModified(bool modified = true);
    // A change or removal that an element reports (the object base's change
    // notices, a module marked changed, an instance touched) or a new value
    // of a setting the file holds sets the flag, so that no command can
    // leave it out; not while an UnmarkedScope lives.
    void NoteChange() {
        if (unmarked_ == 0 && !beingDestroyed_) SetModified();
    }
    // While one lives, what the elements and settings report is no change of
    // the user's: the object base is made, filled from a file or given the
    // options of its desktop file, or makes the default module every object
    // base has.
    class UnmarkedScope {
    public:
        explicit UnmarkedScope(ObjectBaseRoot& base) : base_(base) { ++base_.unmarked_; }
        ~UnmarkedScope() { --base_.unmarked_; }
        UnmarkedScope(const UnmarkedScope&) = delete;
        UnmarkedScope& operator=(const UnmarkedScope&) = delete;

    private:
        ObjectBaseRoot& base_;
    };
    uint32_t GetChangeCount() const { return changeCount_; }
    bool IsBeingDestroyed() const { return beingDestroyed_; }
    bool IsImporting() const { return importing_; }
    void SetImporting(bool importing) { importing_ = importing; }

    // ---- The open file and the current directory -------------------------------------
    FILE* GetFile() const { return file_; }
    void SetFile(FILE* file) { file_ = file; }
    void CloseObjectBaseFile();
    // Makes the object base's directory the current directory.
    void ChangeToBaseDirectory();
    // Deletes an object with the wait pointer shown.
    static void DeleteWithWaitPointer(Object* object);

    // ---- Modeless dialogs kept by the root (owned) ----------------------------------------
    ObjectBaseWindow* GetModulesDialog() const { return modulesDialog_; }
    void SetModulesDialog(ObjectBaseWindow* dialog) { modulesDialog_ = dialog; }
    void ForgetModuleDialog() { modulesDialog_ = nullptr; }
    void ModulesDialogClosed() { ForgetModuleDialog(); }
    ObjectBaseWindow* GetDatatypesDialog() const { return datatypesDialog_; }
    void SetDatatypesDialog(ObjectBaseWindow* dialog) { datatypesDialog_ = dialog; }
    void ForgetDatatypeDialog() { datatypesDialog_ = nullptr; }
    void DatatypesDialogClosed() { ForgetDatatypeDialog(); }

    // ---- Rename propagation ------------------------------------------------------------
    // Replaces the find text in the object base's name, description and
    // comment, then in every class, global datatype and module.
    void ReplaceText(const char* find, const char* replacement, bool wholeWords, bool option);

    // ---- Settings ------------------------------------------------------------------------
    // File names and paths.
    const StringI& GetFileName() const { return fileName_; }
    void SetFileName(const char* name) { fileName_ = name; }
    const StringI& GetDirectory() const { return directory_; }
    void SetDirectory(const char* directory) { directory_ = directory; }
    const StringI& GetHeaderPath() const { return headerPath_; }
    void SetHeaderPath(const char* path) { StoreSetting(headerPath_, path); }
    const StringI& GetSourcePath() const { return sourcePath_; }
    void SetSourcePath(const char* path) { StoreSetting(sourcePath_, path); }
    const char* GetHeaderExtension() const { return headerExtension_.Get(); }
    void SetHeaderExtension(const char* ext) { StoreSetting(headerExtension_, ext); }
    const char* GetSourceExtension() const { return sourceExtension_.Get(); }
    void SetSourceExtension(const char* ext) { StoreSetting(sourceExtension_, ext); }
    const char* GetMakefileScheme() const { return makefileScheme_.Get(); }
    void SetMakefileScheme(const char* name) { StoreSetting(makefileScheme_, name); }
    const char* GetMakefileName() const { return makefile_.Get(); }
    void SetMakefileName(const char* name) { StoreSetting(makefile_, name); }
    const char* GetBorlandDefaultProject() const { return borlandDefaultProject_.Get(); }
    void SetBorlandDefaultProject(const char* name) { StoreSetting(borlandDefaultProject_, name); }
    const char* GetBorlandProjectFile() const { return borlandProjectFile_.Get(); }
    void SetBorlandProjectFile(const char* name) { StoreSetting(borlandProjectFile_, name); }
    const char* GetClassInfoObject() const { return classInfoObject_.Get(); }
    void SetClassInfoObject(const char* name) { StoreSetting(classInfoObject_, name); }
    bool GetClassInfoFlag() const { return classInfoFlag_; }
    const char* GetExeFileName() const { return exeFile_.Get(); }
    void SetExeFileName(const char* name) { StoreSetting(exeFile_, name); }
    const char* GetMapFileName() const { return mapFile_.Get(); }
    void SetMapFileName(const char* name) { StoreSetting(mapFile_, name); }
    const char* GetDefFileName() const { return defFile_.Get(); }
    void SetDefFileName(const char* name) { StoreSetting(defFile_, name); }
    const StringI& GetCompilerName() const { return compilerName_; }
    void SetCompilerName(const char* name) { StoreSetting(compilerName_, name); }
    const StringI& GetCompilerOptions() const { return compilerOptions_; }
    void SetCompilerOptions(const char* options) { StoreSetting(compilerOptions_, options); }
    const char* GetLinkerName() const { return linkerName_.Get(); }
    void SetLinkerName(const char* name) { StoreSetting(linkerName_, name); }
    const char* GetLinkerOptions() const { return linkerOptions_.Get(); }
    void SetLinkerOptions(const char* options) { StoreSetting(linkerOptions_, options); }
    const char* GetLibraries() const { return libraries_.Get(); }
    void SetLibraries(const char* libraries) { StoreSetting(libraries_, libraries); }
    StringI GetSqlScriptFile() const { return sqlScriptFile_; }
    void SetSqlScriptFile(const char* name) { StoreSetting(sqlScriptFile_, name); }
    const StringI& GetObjectStoreSchemaFile() const { return objectStoreSchemaFile_; }
    void SetObjectStoreSchemaFile(const char* name) { StoreSetting(objectStoreSchemaFile_, name); }
    const StringI& GetObjectStoreSchemaScheme() const { return objectStoreSchemaScheme_; }
    void SetObjectStoreSchemaScheme(const char* name) { StoreSetting(objectStoreSchemaScheme_, name); }
    const StringI& GetObjectStoreTypespecHeaderFile() const { return typespecHeaderFile_; }
    void SetObjectStoreTypespecHeaderFile(const char* name) { StoreSetting(typespecHeaderFile_, name); }
    const StringI& GetObjectStoreTypespecHeaderScheme() const { return typespecHeaderScheme_; }
    void SetObjectStoreTypespecHeaderScheme(const char* name) { StoreSetting(typespecHeaderScheme_, name); }
    const StringI& GetObjectStoreTypespecSourceFile() const { return typespecSourceFile_; }
    void SetObjectStoreTypespecSourceFile(const char* name) { StoreSetting(typespecSourceFile_, name); }
    const StringI& GetObjectStoreTypespecSourceScheme() const { return typespecSourceScheme_; }
    void SetObjectStoreTypespecSourceScheme(const char* name) { StoreSetting(typespecSourceScheme_, name); }
    const StringI& GetBackPointerName() const { return backPointerType_; }
    void SetBackPointerName(const char* name) { StoreSetting(backPointerType_, name); }
    const StringI& GetIncludePath() const { return includePath_; }
    StringI& GetIncludePathText() { return includePath_; }
    void SetIncludePath(const char* path) { includePath_ = path; }
    const char* GetReservedText() const { return reservedText_.Get(); }
    void SetReservedText(const char* text) { StoreSetting(reservedText_, text); }
    const StringI& GetReservedString() const { return reservedString_; }
    void SetReservedString(const char* text) { StoreSetting(reservedString_, text); }

    // [Path Options] of "zub.ini": header and source path and extension.
    void ReadPathOptions();
    void WritePathOptions();
    bool IsOemOutput() const { return oemOutput_; }
    void SetOemOutput(bool on) { StoreSetting(oemOutput_, on); }

    // Descriptive texts.
    const char* GetName() const { return name_.Get(); }
    void SetName(const char* name) { StoreSetting(name_, name); }
    const StringI& GetDescription() const { return description_; }
    void SetDescription(const char* text) { StoreSetting(description_, text); }
    const StringI& GetComment() const { return comment_; }
    void SetComment(const char* text) { StoreSetting(comment_, text); }

    // Default comments of new elements.
    StringI& GetDefaultSlotComment() { return defaultSlotComment_; }
    void SetDefaultSlotComment(const char* text) { defaultSlotComment_ = text; }
    StringI& GetDefaultSlotImplComment() { return defaultSlotImplComment_; }
    void SetDefaultSlotImplComment(const char* text) { defaultSlotImplComment_ = text; }
    StringI& GetDefaultClassComment() { return defaultClassComment_; }
    void SetDefaultClassComment(const char* text) { defaultClassComment_ = text; }
    StringI& GetDefaultClassImplComment() { return defaultClassImplComment_; }
    void SetDefaultClassImplComment(const char* text) { defaultClassImplComment_ = text; }
    StringI& GetDefaultDatatypeComment() { return defaultDatatypeComment_; }
    void SetDefaultDatatypeComment(const char* text) { defaultDatatypeComment_ = text; }
    StringI& GetDefaultModuleComment() { return defaultModuleComment_; }
    void SetDefaultModuleComment(const char* text) { defaultModuleComment_ = text; }

    // Database and framework switches.
    bool HasPoetSupport() const { return poetSupport_; }
    void SetPoetSupport(bool on);
    bool HasObjectStoreSupport() const { return objectStoreSupport_; }
    void SetObjectStoreSupport(bool on);
    bool HasSqlSupport() const { return sqlSupport_; }
    void SetSqlSupport(bool on);
    bool IsSqlInheritanceByColumns() const { return sqlInheritanceByColumns_; }
    void SetSqlInheritanceByColumns(bool on) { StoreSetting(sqlInheritanceByColumns_, on); }
    bool IsSqlAccessBasic() const { return sqlAccessBasic_; }
    void SetSqlAccessBasic(bool on) { StoreSetting(sqlAccessBasic_, on); }
    bool HasOwlSupport() const { return owlSupport_; }
    void SetOwlSupport(bool on) { StoreSetting(owlSupport_, on); }
    bool HasMfcSupport() const { return mfcSupport_; }
    void SetMfcSupport(bool on) { StoreSetting(mfcSupport_, on); }
    bool HasBorlandProjectFile() const { return borlandProjectFlag_; }
    void SetBorlandProjectFile(bool on) { StoreSetting(borlandProjectFlag_, on); }

    // Code generator switches.
    bool GetSmartIncludes() const { return smartIncludes_; }
    void SetSmartIncludes(bool on) { StoreSetting(smartIncludes_, on); }
    bool GetIncludeForReferences() const { return includeForReferences_; }
    void SetIncludeForReferences(bool on) { StoreSetting(includeForReferences_, on); }
    bool GetObjectStoreBlockFlag() const { return objectStoreBlockFlag_; }
    void SetObjectStoreBlockFlag(bool on) { StoreSetting(objectStoreBlockFlag_, on); }
    bool GetReplaceCommentVariables() const { return replaceCommentVariables_; }
    void SetReplaceCommentVariables(bool on) { StoreSetting(replaceCommentVariables_, on); }
    bool AreWarningsEnabled() const { return warnings_; }
    void SetWarningsEnabled(bool on) { warnings_ = on; }
    bool GetShowHandles() const { return showHandles_; }
    void SetShowHandles(bool on) { showHandles_ = on; }
    uint32_t GetModuleListFilter() const { return moduleListFilter_; }
    void SetModuleListFilter(uint32_t flags) { moduleListFilter_ = flags; }

    // Backups and automatic save.
    bool AreBackupFilesOn() const { return backupFiles_; }
    void SetBackupFiles(bool on) { backupFiles_ = on; }
    int32_t GetBackupCount() const { return backupCount_; }
    void SetBackupCount(int32_t count) { backupCount_ = count; }
    bool IsAutoSaveOn() const { return autoSave_; }
    void SetAutoSaveOn(bool on) { autoSave_ = on; }
    bool IsQueryAutoSave() const { return queryAutoSave_; }
    void SetQueryAutoSave(bool on) { queryAutoSave_ = on; }
    int32_t GetAutoSaveFrequency() const { return autoSaveFrequency_; }
    // A countdown larger than the new frequency becomes the frequency.
    void SetAutoSaveFrequency(int32_t minutes);
    int32_t GetAutoSaveRepeatFrequency() const { return autoSaveRepeatFrequency_; }
    void SetAutoSaveRepeatFrequency(int32_t minutes) { autoSaveRepeatFrequency_ = minutes; }
    int32_t GetAutoSaveCountdown() const { return autoSaveCountdown_; }
    void SetAutoSaveCountdown(int32_t minutes) { autoSaveCountdown_ = minutes; }

    // Default inheritance of new links: virtual, access (1 public, 2 protected, 0 private).
    bool GetDefaultInheritanceVirtual() const { return defaultInheritanceVirtual_; }
    void SetDefaultInheritanceVirtual(bool on) { defaultInheritanceVirtual_ = on; }
    int32_t GetDefaultInheritanceAccess() const { return defaultInheritanceAccess_; }
    void SetDefaultInheritanceAccess(int32_t access) { defaultInheritanceAccess_ = access; }

    // Change times of the classes and of the persistence and SQL schema.
    uint32_t GetClassChangeTime() const { return classChangeTime_; }
    void SetClassChangeTime(uint32_t time) { classChangeTime_ = time; }
    void TouchClasses();
    uint32_t GetSchemaChangeTime() const { return schemaChangeTime_; }
    void SetSchemaChangeTime(uint32_t time) { schemaChangeTime_ = time; }
    void TouchSchema();

    // The class type of new classes: the first of the class-type list.
    ClassTypeRecord* GetDefaultClassType();

    // The four print fonts, each with the size in points it was chosen at
    // (0: none stored, the printer's font is used); kept in the desktop file.
    enum PrintFontKind : int {
        PrintFontTable = 0,                  // documentation tables
        PrintFontInheritance = 1,            // inheritance diagram
        PrintFontRelationshipClasses = 2,    // relationship diagram, classes
        PrintFontRelationshipRelations = 3,  // relationship diagram, relations
    };
    static constexpr int PrintFontCount = 4;
    const Font& GetPrintFont(int kind) const { return printFonts_[ClampPrintFont(kind)]; }
    void SetPrintFont(int kind, const Font& font) { printFonts_[ClampPrintFont(kind)] = font; }
    uint16_t GetPrintFontPoints(int kind) const { return printFontPoints_[ClampPrintFont(kind)]; }
    void SetPrintFontPoints(int kind, uint16_t points) { printFontPoints_[ClampPrintFont(kind)] = points; }
    // The layout style and contents setting last chosen for the documentation
    // (preselected the next time; not kept in any file).
    const String& GetDocuLayoutStyleName() const { return docuLayoutStyleName_; }
    void SetDocuLayoutStyleName(const String& name) { docuLayoutStyleName_ = name; }
    const String& GetDocuContentsName() const { return docuContentsName_; }
    void SetDocuContentsName(const String& name) { docuContentsName_ = name; }

    // The slot-list display options of the object base.
    SlotListOptions& GetSlotListOptions() { return slotListOptions_; }
    const SlotListOptions& GetSlotListOptions() const { return slotListOptions_; }
    // The object base's snap grid.
    SnapGrid& GetSnapGrid() { return snapGrid_; }
    // The object base's SQL type conversions.
    SqlTypeConversionTable& GetSqlTypeConversions() { return sqlConversions_; }
    // Classifies a slot type text: the slot kind, with the reference flag for
    // a trailing "&" and the template arguments of "Class<...> *".
    uint32_t ClassifySlotType(const char* text, bool& reference, StringI& templateParameters);

    // ---- What the source parser hands the model (in the current import module) ----
    // A global typedef or enumeration (its elements separated by ","): made,
    // or updated and moved to the end of the module when it may be changed.
    Datatype* ImportTypedef(const char* definition, const char* name);
    Datatype* ImportEnumeration(const char* name, const char* elements);
    // A typedef or enumeration in a class: a local-datatype slot of the simple
    // name; one still in the old slots of the class body being read is reused.
    Datatype* ImportLocalTypedef(ModelClass* cls, uint32_t access, const char* definition, const char* name,
                                 IndexedRefList* oldSlots = nullptr);
    Datatype* ImportLocalEnumeration(ModelClass* cls, uint32_t access, const char* name, const char* elements,
                                     IndexedRefList* oldSlots = nullptr);
    // The definition of a static data member: its initial value, its
    // definition placed in the import module; none when refused or unknown.
    Slot* ImportStaticMemberDefinition(const char* className, const char* memberName, const char* initialValue);
    // A function or object outside any class, kept as a user entry of the
    // import module. False when it is no declaration but the definition of an
    // object of a class (a bodiless declaration in a source module whose type
    // names a class): the parser then makes an instance. A bodiless one ends
    // in ';' only when the source closed it with one (hasSemicolon).
    bool ImportFreeDeclaration(const char* name, const char* type, const char* parameters, const char* body,
                               bool isExtern, const char* linkage, bool isInline, bool isTemplate,
                               const char* templateParameters, const char* classTemplateArguments, bool hasThrow,
                               const char* throwList, bool isConst, bool hasSemicolon);
    // The parser's names for them.
    Datatype* AddParsedGlobalDatatype(const char* definition, const char* name) {
        return ImportTypedef(definition, name);
    }
    Datatype* AddParsedGlobalEnum(const char* name, const char* elements) { return ImportEnumeration(name, elements); }
    Datatype* AddParsedLocalDatatype(ModelClass* cls, uint32_t access, const char* definition, const char* name,
                                     IndexedRefList* oldSlots) {
        return ImportLocalTypedef(cls, access, definition, name, oldSlots);
    }
    Datatype* AddParsedLocalEnum(ModelClass* cls, uint32_t access, const char* name, const char* elements,
                                 IndexedRefList* oldSlots) {
        return ImportLocalEnumeration(cls, access, name, elements, oldSlots);
    }
    Slot* DefineStaticMember(const char* className, const char* memberName, const char* initialValue) {
        return ImportStaticMemberDefinition(className, memberName, initialValue);
    }
    bool AddFunctionElement(const char* name, const char* type, const char* parameters, const char* body,
                            bool isExtern, const char* linkage, bool isInline, bool isTemplate,
                            const char* templateParameters, const char* classTemplateArguments, bool hasThrow,
                            const char* throwList, bool isConst, bool hasSemicolon) {
        return ImportFreeDeclaration(name, type, parameters, body, isExtern, linkage, isInline, isTemplate,
                                     templateParameters, classTemplateArguments, hasThrow, throwList, isConst,
                                     hasSemicolon);
    }
    // The value every object base sets to 1 and the file keeps (reading a
    // file sets it).
    static int16_t GetFileMarkerValue();
    static void SetFileMarkerValue(int16_t value);

    // Runs the "SQL options" dialog for this object base.
    void EditSqlOptions(Window* parent);
    // Rewrites the Borland project file with the modules to compile.
    void UpdateBorlandProjectFile();

    // The user type index (userTypeSlots_).
    void EnterUserTypeSlot(Slot* slot, const std::string& text) { userTypeSlots_.emplace(text, slot); }
    void LeaveUserTypeSlot(Slot* slot, const std::string& text) { userTypeSlots_.erase({text, slot}); }
    // The slots whose user type text begins with the prefix (not empty), in no
    // particular order.
    std::vector<Slot*> FindSlotsByUserTypePrefix(const std::string& prefix) const;
    // The first global datatype of the name in list order, through an index
    // kept beside the datatype list.
    Datatype* FindGlobalDatatypeByName(const char* name);
    // Brings the index of the modules by file name up to date.
    void SyncModuleFileIndex();
    // The classes of the class list whose implementation module is the
    // module (ModelClass::GetSourceModule without making one), in list order.
    const std::vector<ModelClass*>& ClassesImplementedIn(const Module* module);

protected:
    // Appends each container class of the table that the list does not hold yet.
    void AddContainerClasses(const ContainerClassDef* defs, size_t count);
    void DeleteContainerClasses(const ContainerClassDef* defs, size_t count);
    // Changes the maximum cardinality of every slot of every class from one of
    // the names to the new one.
    void RewriteSlotCardinalities(const char* const* from, size_t count, const char* to);
    // Every class of persistence choice `from` gets `to`.
    void RewriteClassPersistence(int16_t from, int16_t to);
    void MarkBeingDestroyed() { beingDestroyed_ = true; }

    // The parts of the operations above that need the model's elements.
    void ForgetSourceModuleOfClasses(Module* module);
    IndexedListBase* ClassListOfWindow(ObjectBaseWindow* window);
    // Moves the element directly behind (after) or in front of the other one;
    // nothing unless both are in the list.
    static void MoveInList(IndexedListBase& list, Object* element, Object* other, bool after);
    IndexedRefList* ViewClassList(View* view);
    Datatype* FindLocalDatatype(ModelClass* cls, const char* name);
    Datatype* FindGlobalDatatype(const char* name) { return FindGlobalDatatypeByName(name); }
    Slot* FindMethodOfClass(ModelClass* cls, const char* name);
    void ReplaceTextInElements(const char* find, const char* replacement, bool wholeWords, bool option);

private:
    static int ClampPrintFont(int kind) { return kind < 0 || kind >= PrintFontCount ? 0 : kind; }
    // A setting the object base file holds takes the value: a new value marks
    // the object base modified (NoteChange), the value it has marks nothing.
    template <class T> void StoreSetting(T& setting, T value) {
        if (setting == value) return;
        setting = value;
        NoteChange();
    }
    void StoreSetting(StringI& setting, const char* text) {
        if (setting == text) return;
        setting = text;
        NoteChange();
    }
    template <size_t N> void StoreSetting(FixedSetting<N>& setting, const char* text) {
        const FixedSetting<N> cut(text);
        if (std::strcmp(setting.Get(), cut.Get()) == 0) return;
        setting = cut;
        NoteChange();
    }
    void SetSettingDefaults();
    void CreateBuiltinTypes();
    void DeleteListElements(IndexedList& list);

    // The slots by their user type text (of any kind), so that a class added
    // later finds the slots that name it (ObjectBase::AddClass); the slots
    // keep their entries (Slot::UpdateTypeIndex). Declared first: it outlives
    // every list, whose slots leave it as they go.
    std::set<std::pair<std::string, Slot*>> userTypeSlots_;
    // The global datatypes by name (the first of each name in list order) and
    // the name each was indexed under, as of the datatype list's counts and
    // the renames seen (FindGlobalDatatype).
    std::unordered_map<std::string, Datatype*> datatypeIndex_;
    std::unordered_map<const Datatype*, std::string> indexedDatatypeNames_;
    uint64_t indexedDatatypeChanges_ = 0;
    uint64_t indexedDatatypeAppends_ = 0;
    uint64_t indexedRenameEpoch_ = ~uint64_t(0);
    size_t indexedRenames_ = 0;
    bool datatypeNamesRepeat_ = false;
    // The modules by the last part of their file name in capitals, each list
    // in module list order (by the running numbers the index gave them), and
    // the modules whose file name ends in no plain name; as of the module
    // list's counts and the file name changes seen (FindModuleByFileName).
    struct IndexedModule {
        uint64_t number;
        std::string key;
    };
    std::unordered_map<std::string, std::vector<std::pair<uint64_t, Module*>>> moduleFileIndex_;
    std::unordered_map<const Module*, IndexedModule> indexedModules_;
    std::vector<std::pair<uint64_t, Module*>> oddFileModules_;
    uint64_t nextModuleNumber_ = 0;
    // The classes of the class list by their implementation modules, in list
    // order, as of the class list's counts and the changes of implementation
    // modules seen (ClassesImplementedIn).
    std::unordered_map<const Module*, std::vector<ModelClass*>> classesBySourceModule_;
    uint64_t indexedClassChanges_ = ~uint64_t(0);
    uint64_t indexedClassAppends_ = 0;
    uint64_t indexedSourceModuleChanges_ = 0;
    uint64_t indexedModuleChanges_ = 0;
    uint64_t indexedModuleAppends_ = 0;
    uint64_t indexedModuleRenameEpoch_ = ~uint64_t(0);
    size_t indexedModuleRenames_ = 0;

    // The destructor empties these in a fixed order (see the source).
    IndexedList graphLabels_;
    IndexedList classTypes_;
    IndexedList slotTypes_;
    IndexedList containerClasses_;
    IndexedList modules_;
    IndexedRefList parserSlots_;
    IndexedRefList includeModules_;
    IndexedRefList createdClasses_;
    ModuleElementRegistry moduleElements_;
    IndexedList views_;
    IndexedList datatypes_;
    IndexedList classes_;

    NameHash moduleHash_;
    NameHash classHash_;
    NameHash moduleFileHash_;

    Module* defaultModule_ = nullptr;
    Module* globalTypesModule_ = nullptr;
    FILE* file_ = nullptr;
    ObjectBaseWindow* modulesDialog_ = nullptr;
    ObjectBaseWindow* datatypesDialog_ = nullptr;
    std::forward_list<StringI> chosenClassNames_;
    bool modified_ = false;
    int32_t unmarked_ = 0;
    uint32_t changeCount_ = 0;
    bool beingDestroyed_ = false;
    bool importing_ = false;

    // Settings.
    StringI fileName_;
    StringI directory_;
    StringI headerPath_;
    FixedSetting<10> headerExtension_;
    StringI sourcePath_;
    FixedSetting<12> sourceExtension_;
    FixedSetting<128> makefileScheme_;
    FixedSetting<128> makefile_;
    FixedSetting<128> borlandDefaultProject_;
    FixedSetting<128> borlandProjectFile_;
    FixedSetting<128> classInfoObject_;
    bool classInfoFlag_ = false;
    FixedSetting<200> exeFile_;
    FixedSetting<200> mapFile_;
    FixedSetting<200> defFile_;
    StringI compilerName_;
    StringI compilerOptions_;
    FixedSetting<200> linkerName_;
    FixedSetting<200> linkerOptions_;
    FixedSetting<200> libraries_;
    StringI sqlScriptFile_;
    StringI objectStoreSchemaFile_;
    StringI objectStoreSchemaScheme_;
    StringI typespecHeaderFile_;
    StringI typespecHeaderScheme_;
    StringI typespecSourceFile_;
    StringI typespecSourceScheme_;
    StringI backPointerType_;
    StringI includePath_;
    FixedSetting<200> reservedText_;
    StringI reservedString_;
    FixedSetting<100> name_;
    StringI description_;
    StringI comment_;
    StringI defaultSlotComment_;
    StringI defaultSlotImplComment_;
    StringI defaultClassComment_;
    StringI defaultClassImplComment_;
    StringI defaultDatatypeComment_;
    StringI defaultModuleComment_;
    bool poetSupport_ = false;
    bool objectStoreSupport_ = false;
    bool sqlSupport_ = false;
    bool sqlInheritanceByColumns_ = false;
    bool sqlAccessBasic_ = false;
    bool owlSupport_ = false;
    bool mfcSupport_ = false;
    bool borlandProjectFlag_ = false;
    bool smartIncludes_ = true;
    bool includeForReferences_ = false;
    bool oemOutput_ = false;
    bool objectStoreBlockFlag_ = false;
    bool replaceCommentVariables_ = false;
    bool warnings_ = true;
    bool showHandles_ = true;
    uint32_t moduleListFilter_ = ModuleListHeaders | ModuleListSources;
    bool backupFiles_ = true;
    int32_t backupCount_ = 999;
    bool autoSave_ = true;
    bool queryAutoSave_ = true;
    int32_t autoSaveFrequency_ = 10;
    int32_t autoSaveRepeatFrequency_ = 3;
    int32_t autoSaveCountdown_ = 10;
    bool defaultInheritanceVirtual_ = false;
    int32_t defaultInheritanceAccess_ = 1;
    Font printFonts_[PrintFontCount];
    uint16_t printFontPoints_[PrintFontCount] = {0, 0, 0, 0};
    String docuLayoutStyleName_;
    String docuContentsName_;
    SlotListOptions slotListOptions_;
    SnapGrid snapGrid_;
    SqlTypeConversionTable sqlConversions_;
    uint32_t classChangeTime_ = 0;
    uint32_t schemaChangeTime_ = 0;
};

// Whether the desktop file is written ("zub.ini" [Options] "WriteDesktop";
// initially true).
bool GetWriteDesktop();
void SetWriteDesktop(bool on);
