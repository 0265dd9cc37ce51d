#include "gui/editor_button.h"

EditorButton::EditorButton(Window* parent, const ResId& resId) : PushButton(parent, resId) {}

EditorButton::~EditorButton() = default;
