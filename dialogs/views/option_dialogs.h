// The modal option dialogs: "Edit slotlist options" (263) over a slot list's
// options, "Change grid" (9096) over a snap grid and "ObjectStore options"
// (306) over the object base's ObjectStore file names and schemes.
#pragma once

#include <cstdint>

#include "gui/layouts/change_grid_dialog_layout.h"
#include "gui/layouts/object_store_options_dialog_layout.h"
#include "gui/layouts/slot_list_options_dialog_layout.h"

class ObjectBase;
class SlotListOptions;
class SnapGrid;

class SlotListOptionsDialog : public SlotListOptionsDialogLayout {
public:
    SlotListOptionsDialog(Window* parent, SlotListOptions* options);

    // The boxes and radio buttons from the options.
    void Refresh();
    long OnChanged(void*);
    // Filter, display and sort mode into the options; ends with 1.
    long OnOk(void*);

private:
    SlotListOptions* options_;
};

class ChangeGridDialog : public ChangeGridDialogLayout {
public:
    ChangeGridDialog(Window* parent, SnapGrid* grid);

    void Refresh();
    long OnUseGrid(void*);
    long OnChanged(void*);
    // The flag and the size into the grid; ends with 1.
    long OnOk(void*);

private:
    SnapGrid* grid_;
};

class ObjectStoreOptionsDialog : public ObjectStoreOptionsDialogLayout {
public:
    ObjectStoreOptionsDialog(Window* parent, ObjectBase* base);

    long OnChanged(void*);
    // The defaults of a new object base into the edits.
    long OnDefault(void*);
    // The six texts into the object base as typed; ends with 1.
    long OnOk(void*);

private:
    ObjectBase* base_;
};
