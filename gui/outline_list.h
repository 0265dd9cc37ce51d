// The program's own list control, drawn item by item. For now it is an empty
// control of its size in the dialog; the list itself comes later.
//
// In a dialog resource it is a plain control: a QWidget named "Control_<id>"
// with the dynamic property zubKind = "OutlineList".
#pragma once

#include "platform/gui/window.h"

class OutlineList : public Control {
public:
    OutlineList(Window* parent, const ResId& resId);
    ~OutlineList() override;
};
