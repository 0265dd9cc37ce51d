// The font dialog: name, style (weight, italic), size, underline, strikeout and text
// colour of a font. Sizes are tenths of a point: the font's height goes in as 100 for
// 10 pt and comes back so. Attributes the user leaves alone keep the numbers they had
// (a font name Qt shows under a substitute, a size of 10.5 pt, weight 0, a system
// colour); a colour chosen from the list is its colour name 0-15, a custom one RGB.
// Buttons put on the dialog (its Help button) stand beside OK and Cancel.
//
// While the scripted responder is installed, Execute takes the next answer of kind
// Font. Its values set what a user would set: "name" (a font family the dialog
// lists), "size" (tenths of a point), "weight" (1 light, 2 normal, 3 bold), "italic",
// "underline" and "strikeout" (0 or 1), "color" (as settings files write a colour:
// "#RRGGBB" or a colour name number); the code 1 takes them (OK), 0 leaves the font as
// it was (Cancel).
#pragma once

#include <memory>

#include "platform/gui/dialog.h"
#include "platform/tools/font.h"

class FontDialog : public ModalDialog {
public:
    explicit FontDialog(Window* parent, WinBits style = WB_STDDIALOG);
    ~FontDialog() override;

    void ChangeFont(const Font& font);
    const Font& GetFont() const;
    // Offer fixed-pitch fonts only.
    void ChangeFixedFontsOnly(bool on);
    bool IsFixedFontsOnly() const;

    // 1 when a font was chosen (GetFont gives it), 0 when cancelled.
    short Execute() override;

private:
    void Prepare();
    void TakeResult();

    struct Data;
    std::unique_ptr<Data> data_;
};
