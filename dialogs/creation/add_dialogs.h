// The modal dialogs that gather what the object base's commands need to
// create classes, inheritances and instances: "Add new class" (302), "Add
// instance" (299), "Add existing subclass" (297) and "Add new subclass" (298).
// They check nothing; the commands create the elements and refuse bad names.
// A names field takes at most MaxNamesListLength characters, the most a
// command takes, so that no name is cut behind the user's back.
#pragma once

#include <cstdint>

#include "foundation/stringi.h"
#include "gui/layouts/add_existing_subclass_dialog_layout.h"
#include "gui/layouts/add_instance_dialog_layout.h"
#include "gui/layouts/add_new_class_dialog_layout.h"
#include "gui/layouts/add_new_subclass_dialog_layout.h"

class ModelClass;
class ObjectBase;

// The names text of a names field, bounded to what a command takes.
String BoundedNames(const Edit& edit);

class AddNewClassDialog : public AddNewClassDialogLayout {
public:
    explicit AddNewClassDialog(Window* parent);

    // Ends with 1, also with no names.
    long OnOk(void*);
    long OnCancel(void*);

    // The class names, separated by commas.
    String GetNames() const { return BoundedNames(edit484); }
};

class AddInstanceDialog : public AddInstanceDialogLayout {
public:
    explicit AddInstanceDialog(Window* parent);

    long OnOk(void*);
    long OnCancel(void*);
    // The names were edited: "Add" becomes usable.
    long OnNameChanged(void*);

    // The instance names, separated by commas.
    String GetNames() const { return BoundedNames(edit500); }
};

class AddExistingSubclassDialog : public AddExistingSubclassDialogLayout {
public:
    // superclassMode: the chosen classes become superclasses of the class,
    // else subclasses. The mode starts from the object base's defaults.
    AddExistingSubclassDialog(Window* parent, ObjectBase* base, bool superclassMode, ModelClass* cls);

    // Back from the lists beside it: classes that went are listed no more.
    void Activate() override;

    // Pushes the qualified name of each selected class, in list order, onto
    // the object base's pending class names; ends with 1.
    long OnOk(void*);
    long OnCancel(void*);
    // A class or a mode control was chosen: "Add" becomes usable.
    long OnChanged(void*);

    bool IsVirtual() const { return checkBox494.IsChecked(); }
    bool IsSetDefault() const { return checkBox596.IsChecked(); }
    // 1 public, 2 protected, 0 private.
    int32_t GetAccess() const;
    ModelClass* GetClass() const { return class_; }

private:
    ObjectBase* base_;
    ModelClass* class_;
};

class AddNewSubclassDialog : public AddNewSubclassDialogLayout {
public:
    // superclassMode: the new classes become superclasses of the class, else
    // subclasses. The mode starts from the virtual flag and access given (the
    // object base's defaults).
    AddNewSubclassDialog(Window* parent, bool superclassMode, bool isVirtual, int32_t access);

    long OnOk(void*);
    long OnCancel(void*);
    // The names or a mode control changed: "Add" becomes usable.
    long OnChanged(void*);

    StringI GetNames() const { return StringI(BoundedNames(edit484).GetStr()); }
    bool IsVirtual() const { return checkBox494.IsChecked(); }
    bool IsSetDefault() const { return checkBox596.IsChecked(); }
    // 1 public, 2 protected, 0 private.
    int32_t GetAccess() const;
};
