#include "gui/docu_column_width_editor.h"

DocuColumnWidthEditor::DocuColumnWidthEditor(Window* parent, const ResId& resId) : Control(parent, resId) {
    SetControlKindName(this, "DocuColumnWidthEditor");
}

DocuColumnWidthEditor::~DocuColumnWidthEditor() = default;
