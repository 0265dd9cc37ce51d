// Colours: an RGB value, or a colour name number that the colour keeps (so that it can
// be written back as the number it was made from).
#pragma once

#include <cstdint>

// Colour names. 0-15 are the 16 classic VGA colours; 20-28 are system colours taken
// from the application's palette (fixed defaults until the windowing layer sets them).
enum ColorName : int16_t {
    COL_BLACK = 0,
    COL_BLUE = 1,
    COL_GREEN = 2,
    COL_CYAN = 3,
    COL_RED = 4,
    COL_MAGENTA = 5,
    COL_BROWN = 6,
    COL_GRAY = 7,
    COL_LIGHTGRAY = 8,
    COL_LIGHTBLUE = 9,
    COL_LIGHTGREEN = 10,
    COL_LIGHTCYAN = 11,
    COL_LIGHTRED = 12,
    COL_LIGHTMAGENTA = 13,
    COL_YELLOW = 14,
    COL_WHITE = 15,
    COL_WINDOWTEXT = 20,
    COL_WINDOW = 21,           // window background
    COL_HIGHLIGHT = 22,
    COL_HIGHLIGHTTEXT = 23,
    COL_3DFACE = 25,
    COL_3DLIGHT = 26,
    COL_3DSHADOW = 27,
    COL_SCROLLBARCORNER = 28,  // face of the box where two scroll bars meet
};

class Color {
public:
    constexpr Color() = default;   // black, as an RGB value
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue) : rgb_(uint32_t(red) << 16 | uint32_t(green) << 8 | blue) {}
    // A named colour. A negative number gives RGB black; a number without a colour
    // (16-19, 24, above 28) is kept and shows black.
    constexpr Color(ColorName name) : name_(name >= 0 ? int16_t(name) : int16_t(-1)) {}

    // The colour name number, or -1 for an RGB colour.
    int GetColorName() const { return name_; }
    bool IsNamed() const { return name_ >= 0; }

    // Components 0..255 (a system colour as the table holds it now).
    uint8_t GetRed() const { return uint8_t(GetRGB() >> 16); }
    uint8_t GetGreen() const { return uint8_t(GetRGB() >> 8); }
    uint8_t GetBlue() const { return uint8_t(GetRGB()); }
    // 0xRRGGBB.
    uint32_t GetRGB() const;

    // Named colours are equal when their numbers are; RGB colours when their values are.
    // A named colour never equals an RGB one.
    friend bool operator==(const Color& a, const Color& b) {
        return a.name_ == b.name_ && (a.name_ >= 0 || a.rgb_ == b.rgb_);
    }

    // The table behind the system colours (20-28). Other numbers are ignored.
    static void SetSystemColor(ColorName name, uint8_t red, uint8_t green, uint8_t blue);
    static void ResetSystemColors();   // the fixed defaults

private:
    int16_t name_ = -1;
    uint32_t rgb_ = 0;
};
