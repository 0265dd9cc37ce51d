#include "gui/drag_outline_list.h"

DragOutlineList::DragOutlineList(Window* parent, const ResId& resId) : OutlineList(parent, resId) {
    SetControlKindName(this, "DragOutlineList");
}

DragOutlineList::~DragOutlineList() = default;
