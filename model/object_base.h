// The upper layers of an object base: the relationship level, and the
// document with its windows. (Opening, saving and closing its file are
// ObjectBaseDocument's, in objectbase/.)
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/indexed_list.h"
#include "model/object_base_parser.h"
#include "platform/tools/link.h"

class ClassIndexTable;
class Point;
class Relationship;
class RelationshipType;
class String;
class Window;

class ObjectBaseRelations : public ObjectBaseParser {
public:
    // Ends by creating the default relationship types.
    ObjectBaseRelations();
    ~ObjectBaseRelations() override;
    bool AddInheritance(ModelClass* super, ModelClass* sub, bool isVirtual, int32_t access,
                        const char* templateArguments, int32_t sqlMode) override;
    void RemoveInheritance(ModelClass* super, ModelClass* sub, int32_t removeRelationship) override;
    // Refreshes the windows after a slot change (the slot may be none).
    virtual void UpdateWindowsForSlot(int32_t kind, Slot* slot) = 0;
    // Refreshes the windows after a change of one or two classes.
    virtual void UpdateWindows(int32_t kind, ModelClass* a, ModelClass* b) = 0;
    // Put new classes into the open windows / into a window at a point.
    virtual void AddNewClasses(ObjectBaseWindow* window) = 0;
    virtual void AddNewClassesAt(ObjectBaseWindow* window, const Point& point) = 0;

    // ---- Lists -------------------------------------------------------------------------
    IndexedList& GetRelationshipList() { return relationships_; }
    IndexedList& GetForwardRelationshipTypes() { return forwardTypes_; }
    IndexedList& GetDefaultForwardRelationshipTypes() { return defaultForwardTypes_; }
    IndexedList& GetBackwardRelationshipTypes() { return backwardTypes_; }
    IndexedList& GetDefaultBackwardRelationshipTypes() { return defaultBackwardTypes_; }
    // Deletes the relationships and relationship types still listed.
    void DeleteRelationLists();
    void CreateDefaultRelationshipTypes();

    // ---- Inheritance -------------------------------------------------------------------
    bool AddInheritanceLinks(ModelClass* super, ModelClass* sub, bool isVirtual, int32_t access,
                             const char* templateArguments, int32_t sqlMode);
    void AddDefaultInheritance(ModelClass* super, ModelClass* sub);
    void RemoveInheritanceAndRefresh(ModelClass* super, ModelClass* sub, bool removeRelationship);
    void AddInheritanceRelationship(ModelClass* super, ModelClass* sub);
    // The relationship dialog's name: add the links with the default settings.
    void AddRelationshipInheritance(ModelClass* super, ModelClass* sub) { AddDefaultInheritance(super, sub); }
    void RemoveInheritanceRelationship(ModelClass* super, ModelClass* sub);
    void OnInheritanceRelationshipRemoved(ModelClass* super, ModelClass* sub);
    bool HasInheritanceRelationship(ModelClass* a, ModelClass* b);

    // ---- What the classes and slots tell this level ---------------------------------------
    void OnClassAdded(ModelClass* cls);
    void OnClassChanged(ModelClass* cls);
    void ClassChangedQuietly(ModelClass* cls);
    void OnClassRemoved(ModelClass* cls);
    void OnSlotChanged(ModelClass* cls, Slot* slot);
    void OnSlotRemoved(ModelClass* cls, Slot* slot);
    bool UpdateInverseSlot(ModelClass* cls, Slot* slot);
    void DropInverseHalf(Relationship* owner);

    // ---- Relationships -------------------------------------------------------------------
    void AddRelationship(Relationship* relationship);
    void AddSlotRelationship(ModelClass* cls, Slot* slot, Relationship* pattern);
    Relationship* FindSlotRelationship(Slot* slot);
    Relationship* FindInverseHalfOwner(Slot* slot);
    void RetargetSlotRelationship(ModelClass* cls, Slot* slot);
    void RemoveSlotRelationship(ModelClass* cls, Slot* slot, bool keepInverseSlot);
    void DeleteRelationshipObject(Relationship* relationship, bool keepInverse);
    bool ContainsRelationship(Relationship* relationship);
    void DiscardRelationship(Relationship* relationship);
    bool HasRelationshipNamed(const StringI& name);
    void DeleteRelationshipSlot(ModelClass* cls, ModelClass* other, Slot* slot);
    void DeleteRelationship(Relationship* relationship);
    void RemoveRelationship(Relationship* relationship) { DeleteRelationship(relationship); }

    // ---- Relationship types ------------------------------------------------------------------
    RelationshipType* FindForwardRelationshipType(const char* name);
    RelationshipType* FindBackwardRelationshipType(const char* name);
    RelationshipType* FindRelationshipType(const char* name) { return FindForwardRelationshipType(name); }
    RelationshipType* FindInverseRelationshipType(const char* name) { return FindBackwardRelationshipType(name); }
    // The type names, default types first; referencesOnly keeps the types of
    // reference relationships.
    std::vector<String> CollectForwardTypeNames(bool referencesOnly);
    std::vector<String> CollectBackwardTypeNames();
    // Combo: InsertObject(String, void*, uint16_t position: 65535 appends).
    template <class Combo> void FillForwardTypeCombo(Combo& combo) {
        for (const String& name : CollectForwardTypeNames(false)) combo.InsertObject(name, nullptr, 65535);
    }
    template <class Combo> void FillForwardReferenceTypeCombo(Combo& combo) {
        for (const String& name : CollectForwardTypeNames(true)) combo.InsertObject(name, nullptr, 65535);
    }
    template <class Combo> void FillBackwardTypeCombo(Combo& combo) {
        for (const String& name : CollectBackwardTypeNames()) combo.InsertObject(name, nullptr, 65535);
    }
    template <class Combo> void FillRelationshipTypeNames(Combo& combo) { FillForwardTypeCombo(combo); }
    template <class Combo> void FillReferenceTypeNames(Combo& combo) { FillForwardReferenceTypeCombo(combo); }
    template <class Combo> void FillInverseTypeNames(Combo& combo) { FillBackwardTypeCombo(combo); }

    // ---- Commands of the relationship diagram ---------------------------------------------
    bool CreateRelationshipInteractive(Window* parent, ModelClass* cls);
    bool CreateRelationshipFromClass(Window* parent, ModelClass* cls) { return CreateRelationshipInteractive(parent, cls); }
    bool CreateReferenceRelationship(Window* parent, ModelClass* source, ModelClass* target);
    bool MoveRelationshipSource(NodeFigure* node, ObjectBaseWindow* window);
    bool MoveRelationshipTarget(NodeFigure* node, ObjectBaseWindow* window);
    bool ChangeSourceClass(NodeFigure* node, ObjectBaseWindow* window) { return MoveRelationshipSource(node, window); }
    bool ChangeTargetClass(NodeFigure* node, ObjectBaseWindow* window) { return MoveRelationshipTarget(node, window); }
    bool MoveRelationshipEnd(Relationship* relationship, ModelClass* newClass, bool sourceEnd, Window* parent);
    void PrintRelationshipGraph(ObjectBaseWindow* window);

private:
    IndexedList relationships_;
    IndexedList forwardTypes_;
    IndexedList defaultForwardTypes_;
    IndexedList backwardTypes_;
    IndexedList defaultBackwardTypes_;
    // The class whose removal is running (its own links are not refreshed).
    ModelClass* removingClass_ = nullptr;
};

// One add command takes at most this many characters of names.
inline constexpr size_t MaxNamesListLength = 498;
// The names of a names list: split at ",", blanks at the start of each name
// skipped, empty names dropped; a longer text is cut to MaxNamesListLength.
std::vector<StringI> SplitNamesList(const char* text);

class ObjectBase : public ObjectBaseRelations {
public:
    ObjectBase();
    ~ObjectBase() override;

    // The object base's modeless "Edit modules" and "Edit datatypes" dialogs
    // through their makers; nothing while a maker is empty.
    void ShowModulesDialog(Window* parent);
    void ShowDatatypesDialog(Window* parent);
    void ShowViewsDialog(Window* parent);
    // The Replace command over element texts; false when it could not run.
    bool FindAndReplace(Window* parent);
    // The Select view command of a diagram window (its model face).
    bool SelectView(ObjectBaseWindow* window);
    // Looks a word up among the elements (exact name, every kind) and opens
    // what it finds; nothing while the maker is empty.
    void QuerySymbol(const String& word);
    // The handler editors bind for the symbol query: called with a String*
    // word; it calls this object base, so it must not outlive it.
    Link QuerySymbolLink() { return Link(this, &ObjectBase::QuerySymbolWord); }

    // ---- The operations of the lower layers, implemented here ---------------------
    void BuildHierarchy(HierarchyLayout* layout, ObjectBaseWindow* window) override;
    void RebuildHierarchy(ObjectBaseWindow* window) override;
    bool IsReachable(ModelClass* from, ModelClass* to, bool flag) override;
    void RemoveClassFromViews(ModelClass* cls) override;
    void PaintWindow(ObjectBaseWindow* window, int32_t flag) override;
    void AddNewSubclasses(ObjectBaseWindow* window, ModelClass* cls) override;
    void AddNewSuperclasses(ObjectBaseWindow* window, ModelClass* cls) override;
    void PaintGraphOutline(OutputDevice* device, HierarchyLayout* layout) override;
    void PaintClassGraph(OutputDevice* device, GraphContainer* graph, const Rectangle& area,
                         ObjectBaseWindow* window, int32_t unused) override;
    int32_t CountSelectedClasses(ObjectBaseWindow* window) override;
    void UpdateWindowTitle(ObjectBaseWindow* window) override;
    void DeleteInstanceNode(ObjectBaseWindow* window, NodeFigure* node, int32_t flag) override;
    void DeleteNode(ObjectBaseWindow* window, NodeFigure* node, int32_t flag) override;
    ModelClass* FindOrCreateQualifiedClass(ModelClass* subclass, const char* name, bool isVirtual, int32_t access,
                                           const char* templateArguments) override;
    ModelClass* AddParsedClass(const char* name, ClassTypeRecord* classType, bool isTemplate,
                               const char* templateParameters, int32_t isDefinition, bool inForwardSection,
                               int32_t persistence, const char* wordsBefore) override;
    void AddClass(ModelClass* cls, View* view) override;
    void ImportSources(const char* path, bool isExplicit) override;
    bool RunSourceImport(const char* directory, const char* fileList, Window* parent) override;
    void UpdateWindowsForSlot(int32_t kind, Slot* slot) override;
    void UpdateWindows(int32_t kind, ModelClass* a, ModelClass* b) override;
    void AddNewClasses(ObjectBaseWindow* window) override;
    void AddNewClassesAt(ObjectBaseWindow* window, const Point& point) override;
    // ---- Classes added by the user ---------------------------------------------------
    // The inheritance window's and the browser's "Add new class": the names
    // asked for become classes of the window's view / of no view.
    void AddNewClassesToView(ObjectBaseWindow* window);
    void AddNewClassesToBase(ObjectBaseWindow* window);
    // The relationship window's commands: ask, then AddNewClasses / AddNewClassesAt.
    void AddNewClassesDialog(ObjectBaseWindow* window);
    void AddNewClassesAtDialog(ObjectBaseWindow* window, const Point& point);
    // The names buffer AddNewClasses and AddNewClassesAt read (cut to
    // MaxNamesListLength, then "," appended).
    void SetNewClassNames(const char* names);
    const StringI& GetNewClassNames() const { return newClassNames_; }
    // "Add instance" for the class: true when an instance was added.
    bool AddInstances(ObjectBaseWindow* window, ModelClass* cls);
    // Existing classes picked in a dialog become sub- / superclasses of the
    // class; links that would close a cycle are refused (text 972), and so
    // are links whose subclass mayChange refuses (it reports the refusal).
    using ChangeCheck = std::function<bool(ModelClass* changed)>;
    bool AddExistingSubclasses(ObjectBaseWindow* window, ModelClass* cls, const ChangeCheck& mayChange = {});
    bool AddExistingSuperclasses(ObjectBaseWindow* window, ModelClass* cls, const ChangeCheck& mayChange = {});
    // True when a sub- or superclass was created (AddNewSubclasses and
    // AddNewSuperclasses give no result).
    bool AddNewInheritances(ObjectBaseWindow* window, ModelClass* cls, bool superclasses);

    // The inheritance window's Font command: the font dialog on its class
    // font; on OK the font becomes the window's and the default of inheritance
    // windows opened later. True when changed.
    bool ChangeClassFont(ObjectBaseWindow* window);

    // ---- Clipboard ----------------------------------------------------------------------
    // The classes selected in the graph window (the outermost ones, with
    // everything nested in them) onto the clipboard, or into the drag server
    // for a drag; true when written.
    bool CopyClasses(ObjectBaseWindow* window, bool toDragServer = false);
    // The classes of the clipboard, or of the drag server for a drop, into
    // this object base; false when there are none or the payload is damaged.
    bool PasteClasses(ObjectBaseWindow* window, bool fromDragServer = false);

    // Refreshes the graph windows that show the view (none: the windows
    // without a view).
    virtual void UpdateWindowsForView(int32_t kind, View* view);
    // After a save under another file name: every graph window, the query and
    // the quick-reference window are retitled.
    void UpdateTitles();
    // The "Edit slotlist options" command: on confirmation every graph window
    // that shows a class with its slots shown is rebuilt (windows without a
    // view or showing it exclusively look at all classes, others at the
    // classes of their view). True when the user confirmed.
    bool EditSlotListOptions(Window* parent);
    // The title of a graph window: text 1027, the file name and, for a window
    // showing a view, " (" + view name (at most 199 characters) + ")".
    String MakeWindowTitle(ObjectBaseWindow* window) const;

    // No file name yet (or the name of an object base never saved).
    bool IsUnnamed() const;
    // Directory and file name joined.
    String GetPathName() const;

    // ---- Windows ---------------------------------------------------------------------
    // Graph windows: the list owns them; a closing window detaches itself.
    void AddWindow(ObjectBaseWindow* window);
    void RemoveWindow(ObjectBaseWindow* window) { DetachGraphWindow(window); }
    void DetachGraphWindow(ObjectBaseWindow* window);
    IndexedList& GetGraphWindows() { return graphWindows_; }
    // Browser windows; each removes itself when it is deleted.
    void AddBrowser(ObjectBaseWindow* window);
    void RemoveBrowser(ObjectBaseWindow* window);
    IndexedRefList& GetBrowserWindows() { return browserWindows_; }
    // The query and quick-reference windows (owned); each clears its
    // reference when it is deleted.
    ObjectBaseWindow* GetQueryWindow() const { return queryWindow_; }
    void SetQueryWindow(ObjectBaseWindow* window) { queryWindow_ = window; }
    void ForgetQueryWindow() { queryWindow_ = nullptr; }
    ObjectBaseWindow* GetQuickReference() const { return quickReference_; }
    void SetQuickReference(ObjectBaseWindow* window) { quickReference_ = window; }
    void ForgetQuickReference() { quickReference_ = nullptr; }
    // The "Edit Views" dialog (owned).
    ObjectBaseWindow* GetViewsDialog() const { return viewsDialog_; }
    void SetViewsDialog(ObjectBaseWindow* dialog) { viewsDialog_ = dialog; }
    void ForgetViewsDialog() { viewsDialog_ = nullptr; }
    void ViewsDialogClosed() { ForgetViewsDialog(); }

    // Window updates: off during long operations; switching them on again
    // rebuilds every graph window once.
    // Returns the former state.
    bool EnableWindowUpdates(bool on);
    bool AreWindowUpdatesEnabled() const { return windowUpdates_; }
    void UpdateGraphWindows(int32_t kind, ModelClass* a, ModelClass* b) { UpdateWindows(kind, a, b); }

    // ---- Change notifications (nothing while the object base is destroyed) ----------
    void NotifyElementChanged(Module* module, ModuleElement* element, bool removed);
    void NotifyModuleChanged(Module* module, bool removed);
    void NotifyClassChanged(ModelClass* cls, bool removed);
    void NotifySlotChanged(ModelClass* cls, Slot* slot, bool removed);
    void NotifyDatatypeChanged(Datatype* datatype, bool removed);
    void RefreshModuleInDialog(Module* module, bool removed);

private:
    long QuerySymbolWord(String* word);
    bool AddExistingInheritances(ObjectBaseWindow* window, ModelClass* cls, bool superclasses,
                                 const ChangeCheck& mayChange);
    // Makes a class for each new name (the others are reported with text 969
    // and the help id); the last class made.
    ModelClass* AddClassesByName(ObjectBaseWindow* window, const char* names, uint32_t helpId,
                                 const std::function<void(ModelClass*)>& registerClass);
    // Whether the view holds the class (none: no).
    bool ViewContainsClass(View* view, ModelClass* cls);
    // Whether a slot change concerns the inheritance window: the owner class
    // shows its slots and is in the window's view when the view is not exclusive.
    bool WindowShowsSlot(ObjectBaseWindow* window, Slot* slot);

    IndexedList graphWindows_;
    IndexedRefList browserWindows_;
    ObjectBaseWindow* queryWindow_ = nullptr;
    ObjectBaseWindow* quickReference_ = nullptr;
    ObjectBaseWindow* viewsDialog_ = nullptr;
    bool windowUpdates_ = true;
    StringI newClassNames_;
};
