// The colour dialog: choose a colour, starting from a given one. A chosen colour that is
// one of the 16 classic colours comes back as that colour name (0-15), any other as an
// RGB colour; a colour the user leaves as it was keeps its name or value.
//
// While the scripted responder is installed, Execute takes the next answer of kind
// Color: its value "color" (a colour as settings files write it, "#RRGGBB" or a colour
// name number) is chosen, and the code 1 takes it (OK) or 0 leaves the colour as it was
// (Cancel).
#pragma once

#include <cstdint>

#include "platform/gui/dialog.h"
#include "platform/tools/color.h"

class ColorDialog : public ModalDialog {
public:
    explicit ColorDialog(Window* parent, WinBits style = WB_STDDIALOG);

    void ChangeColor(const Color& color) { color_ = color; }
    void ChangeColorName(uint16_t name) { color_ = Color(ColorName(name)); }
    const Color& GetColor() const { return color_; }
    // The colour name number of the colour, or -1 for an RGB colour.
    int GetColorName() const { return color_.GetColorName(); }

    // 1 when a colour was chosen (GetColor gives it), 0 when cancelled.
    short Execute() override;

private:
    Color color_;
};
