// The colour dialog: choose a colour, starting from a given one. While the scripted
// responder is installed, Execute takes the next answer of kind Color: its value
// "color" ("#RRGGBB", or a colour-name number 0-15) is chosen, and the code 1 takes
// it (OK) or 0 leaves the colour as it was (Cancel).
#pragma once

#include <cstdint>

#include "platform/gui/dialog.h"

// A colour as red, green and blue components.
struct RgbColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// The classic colour of a colour-name number 0-15 (black for any other number), and
// the number of a colour (-1 when it is none of them).
RgbColor GetNamedColor(uint16_t name);
int GetColorNameOf(const RgbColor& color);
// A scripted colour value: "#RRGGBB" or a colour-name number 0-15. False otherwise.
bool ParseColorValue(const String& text, RgbColor& color);

class ColorDialog : public ModalDialog {
public:
    explicit ColorDialog(Window* parent, WinBits style = WB_STDDIALOG);

    void ChangeColor(const RgbColor& color);
    void ChangeColorName(uint16_t name);
    const RgbColor& GetColor() const { return color_; }
    // The colour-name number of the colour, or -1.
    int GetColorName() const { return GetColorNameOf(color_); }

    // 1 when a colour was chosen (GetColor gives it), 0 when cancelled.
    short Execute() override;

private:
    RgbColor color_;
};
