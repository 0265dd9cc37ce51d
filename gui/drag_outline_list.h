// The outline list that is a drag source and a drop target. For now it is an
// empty control of its size in the dialog; dragging comes with the list.
//
// In a dialog resource it is a plain control: a QWidget named "Control_<id>"
// with the dynamic property zubKind = "DragOutlineList".
#pragma once

#include "gui/outline_list.h"

class DragOutlineList : public OutlineList {
public:
    DragOutlineList(Window* parent, const ResId& resId);
    ~DragOutlineList() override;
};
