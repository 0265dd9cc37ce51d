// The dialogs and windows that model elements open, reached through one
// registry of makers. The dialog and window code fills the makers it provides
// at start-up; an unfilled maker opens nothing. The model keeps what a maker
// returns as the element's open dialog or window and deletes it through
// Object's virtual destructor.
#pragma once

#include <cstdint>
#include <functional>

class Datatype;
class EdgeFigure;
class IndexedRefList;
class InheritanceLink;
class Instance;
class ModelClass;
class ObjectBase;
class ObjectBaseWindow;
class Slot;
class String;
class StringI;
class Window;

// What the add dialogs of the inheritance window give back.
struct AddInheritanceChoice {
    bool isVirtual = false;
    int32_t access = 1;           // 1 public, 2 protected, 0 private
    bool setDefault = false;      // "set default" ticked
};

struct ModelDialogMakers {
    // "Edit class" (259) and "Edit class information" (261), modeless.
    std::function<ObjectBaseWindow*(Window* parent, ModelClass* cls)> editClass;
    std::function<ObjectBaseWindow*(Window* parent, ModelClass* cls)> editClassInfo;
    // "SQL class options" (9007), modal: runs and deletes the dialog; its end code.
    std::function<int(Window* parent, ModelClass* cls)> runSqlClassOptions;
    // "SQL options" (9029) of the object base, modal: runs and deletes the dialog; its end code.
    std::function<int(Window* parent, ObjectBase* base)> runSqlOptions;
    // The class window of a class that has none; the window registers itself
    // with the class (ModelClass::SetClassWindow) and shows itself.
    std::function<ObjectBaseWindow*(ModelClass* cls)> classWindow;
    // Restores a minimised window.
    std::function<void(ObjectBaseWindow* window)> restoreWindow;
    // "Edit slot" (265), modeless.
    std::function<ObjectBaseWindow*(Window* parent, Slot* slot)> editSlot;
    // The modeless properties dialog of a slot by its resource number (the
    // data, reference, enumeration, method, datatype, preprocessor, include
    // and user entry dialogs of each flavour); the datatype is given to the
    // enumeration and datatype dialogs.
    std::function<ObjectBaseWindow*(Window* parent, Slot* slot, int resource, Datatype* datatype)> slotProperties;
    // "Edit slots" (275), modal over some slots of a class: runs and deletes
    // the dialog; its end code (not 0: changes were applied).
    std::function<int(Window* parent, ModelClass* cls, IndexedRefList& slots)> runEditSlots;
    // "Edit Datatype" (256), modeless.
    std::function<ObjectBaseWindow*(Window* parent, Datatype* datatype)> editDatatype;
    // "Edit instance", modeless.
    std::function<ObjectBaseWindow*(Window* parent, Instance* instance)> editInstance;
    // "Edit inheritance" (301) and its SQL variant (9008), modeless, on the
    // diagram edge of the inheritance.
    std::function<ObjectBaseWindow*(Window* parent, EdgeFigure* edge)> editInheritance;
    std::function<ObjectBaseWindow*(Window* parent, EdgeFigure* edge)> sqlEditInheritance;
    // The class of the node a diagram edge leads to (the subclass of an
    // inheritance edge).
    std::function<ModelClass*(EdgeFigure* edge)> edgeTargetClass;

    // "Duplicate class names" (1388), modal: the old name and, in and out, the
    // new-name field; its end code (DuplicateNameChoice, model/class_transfer.h;
    // any other code: closed without a button).
    std::function<int(Window* parent, const StringI& oldName, StringI& newName)> runDuplicateClassNames;
    // "Add new class" (302) and "Add instance" (299), modal: false on Cancel,
    // else the names text.
    std::function<bool(Window* parent, StringI& names)> runAddNewClass;
    std::function<bool(Window* parent, StringI& names)> runAddInstance;
    // "Add new subclass" (298; mode 0 subclasses, 1 superclasses), modal,
    // starting from the choice: false on Cancel, else the names text and the
    // choice.
    std::function<bool(Window* parent, int mode, StringI& names, AddInheritanceChoice& choice)> runAddNewSubclass;
    // "Add existing subclass" (297; mode 0 subclasses, 1 superclasses), modal:
    // lists the classes of the object base and pushes each picked name onto
    // the object base's chain of chosen class names; false on Cancel.
    std::function<bool(Window* parent, ObjectBase* base, int mode, AddInheritanceChoice& choice)>
        runAddExistingSubclass;

    // The object base's modeless "Edit modules" (293) and "Edit datatypes"
    // (257): made on first use and kept by the object base, shown and brought
    // to the top (ObjectBase::ShowModulesDialog, ShowDatatypesDialog).
    std::function<void(ObjectBase& base, Window* parent)> showModulesDialog;
    std::function<void(ObjectBase& base, Window* parent)> showDatatypesDialog;
    // The object base's modeless "Edit Views" (8968), likewise.
    std::function<void(ObjectBase& base, Window* parent)> showViewsDialog;
    // "Replace..." over the texts of chosen classes or modules
    // (ObjectBase::FindAndReplace); false when nothing ran.
    std::function<bool(ObjectBase& base, Window* parent)> findAndReplace;
    // "Select view" (316) of a diagram window, given by its model face
    // (ObjectBase::SelectView); true when the window shows the chosen view.
    std::function<bool(ObjectBase& base, ObjectBaseWindow* window)> selectView;
    // The symbol query of an editor (ObjectBase::QuerySymbol): the word's
    // element's edit dialog, a choice among several, or the query window.
    std::function<void(ObjectBase& base, const String& word)> querySymbol;
};

// The process-wide registry.
ModelDialogMakers& GetModelDialogMakers();
// Empties every maker (tests).
void ResetModelDialogMakers();

// Shows a modeless window and brings it to the front with the focus.
void ShowAndFocus(ObjectBaseWindow* window);
