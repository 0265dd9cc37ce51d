// "Select view" (316): chooses the view a diagram window shows. Modal; "Edit..."
// opens the object base's "Edit Views", and coming back refills the list,
// keeping the chosen view while it exists.
#pragma once

#include <cstdint>

#include "gui/layouts/select_view_dialog_layout.h"

class GraphWindow;
class ObjectBase;
class View;

class SelectViewDialog : public SelectViewDialogLayout {
public:
    // The window may be none (then nothing is preselected and OK only ends).
    SelectViewDialog(GraphWindow* window, ObjectBase* base, Window* parent = nullptr);

    // The chosen view (none before a choice).
    View* GetView() const { return view_; }
    ObjectListBox& GetList() { return objectListBox601; }

    // Refills the list, keeping the selected views that still exist.
    void Activate() override;

    long OnSelect(void*);
    long OnOk(void*);
    long OnEdit(void*);

private:
    void FillList();
    void TakeInViews();

    ObjectBase* base_;
    GraphWindow* window_;
    View* view_ = nullptr;
    uint16_t pos_ = 0xFFFF;
};
