#include "gui/editor_control.h"

EditorControl::EditorControl(Window* parent, const ResId& resId) : Control(parent, resId) {}

EditorControl::~EditorControl() = default;
