// "Edit access" (303), the statistics dialog and "About ZUB" (287).
#pragma once

#include <vector>

#include "dialogs/objectbase/object_base_dialogs.h"
#include "gui/grid_list.h"
#include "gui/layouts/about_dialog_layout.h"
#include "gui/layouts/edit_access_dialog_layout.h"

class ObjectBase;
class ObjectBaseWindow;

// Holds the kind on show and the list that belongs to it. The handlers return 1 when they did
// their work and 0 when they refused, for instance because no group was chosen.
class EditAccessDialog : public EditAccessDialogLayout {
public:
    // Both pointers may be null: without a base the list stays empty, without a graph window the
    // button for its classes stays disabled.
    EditAccessDialog(Window* parent, ObjectBase* base, ObjectBaseWindow* graphWindow);

    // Back from the lists beside it: elements that went are listed no more.
    void Activate() override;

    long ShowClasses(void*);
    long ShowModules(void*);
    long ShowInstances(void*);
    long ShowDatatypes(void*);
    long OnAssign(void*);
    long OnSelectObjects(void*);
    long OnSelectGraphClasses(void*);

    int GetMode() const { return mode_; }
    ObjectListBox& GetGroupList() { return objectListBox465; }
    ObjectMultiListBox& GetObjectList() { return objectMultiListBox539; }
    PushButton& GetSelectedClassesButton() { return pushButton475; }
    // Index 0, and any value outside 1 to 3, gives the classes button.
    RadioButton& GetKindButton(int index);   // classes, modules, instances, datatypes

private:
    void ShowKind(int mode);

    ObjectBase* base_;
    ObjectBaseWindow* graphWindow_;
    // Must be the kind the list was filled with, since the stored addresses are cast by it.
    int mode_ = 644;
};

class StatisticsDialog : public DialogBase {
public:
    StatisticsDialog(Window* parent, const DocTable& table);
    GridList& GetTable() { return table_; }

private:
    GridList table_;
};

class AboutDialog : public AboutDialogLayout {
public:
    explicit AboutDialog(Window* parent);
};
