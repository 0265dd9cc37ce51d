#include "gui/outline_list.h"

OutlineList::OutlineList(Window* parent, const ResId& resId) : Control(parent, resId) {
    SetControlKindName(this, "OutlineList");
}

OutlineList::~OutlineList() = default;
