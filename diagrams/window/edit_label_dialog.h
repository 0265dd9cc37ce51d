// "Edit label" (8998): the modal dialog over a free label of a relationship
// diagram, its text in an editor control and its font, changed through the
// font dialog. OK is offered only after the text or the font changed; it
// writes both into the label.
#pragma once

#include "gui/layouts/edit_label_dialog_layout.h"
#include "platform/tools/font.h"

class GraphLabel;
class OutputDevice;

class EditLabelDialog : public EditLabelDialogLayout {
public:
    // device: where the font's size is in logical units (the diagram's canvas).
    EditLabelDialog(Window* parent, GraphLabel& label, OutputDevice* device);

    long OkClicked(void*);
    long ChangeFontClicked(void*);
    long TextModified(void*);

    const Font& GetWorkingFont() const { return font_; }

private:
    // The font line: name, ", " and the size in points, in the working font's colour.
    void ShowFont();

    GraphLabel& label_;
    OutputDevice* device_;
    Font font_;
};

// Runs the dialog on the label; true when it ended with OK.
bool EditGraphLabel(GraphLabel& label, Window* parent, OutputDevice* device);
