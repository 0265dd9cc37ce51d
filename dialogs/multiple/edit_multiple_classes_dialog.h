// "Edit multiple classes" (262): persistence, library flag, header module and
// default source module of the classes selected in its list. A field shows a
// value only when every selected class shares it; "Assign" writes only what
// is set (an undecided or empty field leaves each class's own value) and the
// dialog stays open for the next selection. Modal; "Close" ends it with 1.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/layouts/edit_multiple_classes_dialog_layout.h"

class ModelClass;
class Module;
class ObjectBase;
class ObjectBaseWindow;

class EditMultipleClassesDialog : public EditMultipleClassesDialogLayout {
public:
    // The graph window gives "Sel. class." its selected classes; it may be none.
    EditMultipleClassesDialog(Window* parent, ObjectBase* base, ObjectBaseWindow* graphWindow);

    // Fills the class and module lists; nothing is selected.
    void Init();

    // Back from the lists beside it: classes and modules that went are
    // listed no more, and the fields show the classes still selected.
    void Activate() override;

    long OnClassSelection(void*);
    long OnSelectGraphClasses(void*);
    long OnAssign(void*);
    long OnModuleSelected(void*);

    // The persistence entries of the object base's database support, tried
    // POET, ObjectStore, SQL; empty without one.
    static std::vector<const char*> PersistenceEntries(const ObjectBase& base);

private:
    // The selected classes and module still in the object base.
    std::vector<ModelClass*> SelectedClasses() const;
    Module* SelectedModule(const ObjectListBox& list) const;
    static void SelectModule(ObjectListBox& list, Module* module);
    bool HasDatabaseSupport() const { return !PersistenceEntries(*base_).empty(); }
    void EnableFields(bool enable);

    ObjectBase* base_;
    ObjectBaseWindow* graphWindow_;
    // Set when the user selects in either module list; a new class selection
    // shows the classes' own modules again and clears it.
    bool modulesChosen_ = false;
    bool persistenceShared_ = false;
    uint16_t persistence_ = 0;
    bool libraryShared_ = false;
    bool library_ = false;
};
