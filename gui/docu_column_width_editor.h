// The live preview of a documentation table's column widths. For now it is an
// empty control of its size in the dialog; the columns and splitters come with
// the documentation configuration.
//
// In a dialog resource it is a plain control: a QWidget named "Control_<id>"
// with the dynamic property zubKind = "DocuColumnWidthEditor".
#pragma once

#include "platform/gui/window.h"

class DocuColumnWidthEditor : public Control {
public:
    DocuColumnWidthEditor(Window* parent, const ResId& resId);
    ~DocuColumnWidthEditor() override;
};
