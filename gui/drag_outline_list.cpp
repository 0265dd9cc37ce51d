#include "gui/drag_outline_list.h"

DragOutlineList::DragOutlineList(Window* parent, const ResId& resId) : OutlineList(parent, resId) {}

DragOutlineList::~DragOutlineList() = default;
