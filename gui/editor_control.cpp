#include "gui/editor_control.h"

EditorControl::EditorControl(Window* parent, const ResId& resId) : Control(parent, resId) {
    SetControlKindName(this, "EditorControl");
}

EditorControl::~EditorControl() = default;
