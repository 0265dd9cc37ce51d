/*
 * Gives the button its kind name and disables it at construction.
 */
#include "gui/editor_button.h"

EditorButton::EditorButton(Window* parent, const ResId& resId) : PushButton(parent, resId) {
    SetControlKindName(this, "EditorButton");
    Disable();
}

EditorButton::~EditorButton() = default;
