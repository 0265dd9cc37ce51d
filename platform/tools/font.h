// A font description. Every attribute keeps the number it was given, so a font
// written to a settings file and read back is the same font.
#pragma once

#include <cstdint>

#include "platform/tools/color.h"
#include "platform/tools/geometry.h"
#include "platform/tools/string.h"

enum FontFamily : uint16_t {
    FAMILY_DONTKNOW = 0,
    FAMILY_DECORATIVE = 1,
    FAMILY_MODERN = 2,
    FAMILY_ROMAN = 3,
    FAMILY_SCRIPT = 4,
    FAMILY_SWISS = 5,     // sans serif (the application font)
    FAMILY_SYSTEM = 6,    // technical (diagram defaults)
};

enum FontPitch : uint16_t { PITCH_DONTKNOW = 0, PITCH_VARIABLE = 1, PITCH_FIXED = 2 };

enum FontWeight : uint16_t { WEIGHT_DONTKNOW = 0, WEIGHT_LIGHT = 1, WEIGHT_NORMAL = 2, WEIGHT_BOLD = 3 };

enum FontUnderline : uint16_t { UNDERLINE_NONE = 0, UNDERLINE_SINGLE = 1, UNDERLINE_DOUBLE = 2 };

class Font {
public:
    Font() = default;
    // Size (width, height) in the logical units of the device the font is used on; a
    // width of 0 means the natural width. A font with an empty name and a height of 0
    // (the default font of a device) stands for the application font, whose height is
    // in points.
    Font(const String& name, const Size& size) : name_(name), size_(size) {}

    const String& GetName() const { return name_; }
    void ChangeName(const String& name) { name_ = name; }
    const Size& GetSize() const { return size_; }
    void ChangeSize(const Size& size) { size_ = size; }
    uint16_t GetFamily() const { return family_; }
    void ChangeFamily(uint16_t family) { family_ = family; }
    uint16_t GetPitch() const { return pitch_; }
    void ChangePitch(uint16_t pitch) { pitch_ = pitch; }
    uint16_t GetWeight() const { return weight_; }
    void ChangeWeight(uint16_t weight) { weight_ = weight; }
    uint16_t GetCharSet() const { return charSet_; }
    void ChangeCharSet(uint16_t charSet) { charSet_ = charSet; }
    uint16_t GetUnderline() const { return underline_; }
    void ChangeUnderline(uint16_t underline) { underline_ = underline; }
    bool IsItalic() const { return italic_; }
    void ChangeItalic(bool on) { italic_ = on; }
    bool IsStrikeout() const { return strikeout_; }
    void ChangeStrikeout(bool on) { strikeout_ = on; }
    bool IsShadow() const { return shadow_; }
    void ChangeShadow(bool on) { shadow_ = on; }
    bool IsOutline() const { return outline_; }
    void ChangeOutline(bool on) { outline_ = on; }
    // Text colour; the fill colour shows behind the text of a font that is not transparent.
    const Color& GetColor() const { return color_; }
    void ChangeColor(const Color& color) { color_ = color; }
    const Color& GetFillColor() const { return fillColor_; }
    void ChangeFillColor(const Color& color) { fillColor_ = color; }
    bool IsTransparent() const { return transparent_; }
    void ChangeTransparent(bool on) { transparent_ = on; }
    // Direction of the text line in tenths of a degree, counter-clockwise (900: upwards).
    short GetLineOrientation() const { return orientation_; }
    void ChangeLineOrientation(short tenths) { orientation_ = tenths; }

    friend bool operator==(const Font&, const Font&) = default;

private:
    String name_;
    Size size_;
    uint16_t family_ = FAMILY_DONTKNOW;
    uint16_t pitch_ = PITCH_DONTKNOW;
    uint16_t weight_ = WEIGHT_DONTKNOW;
    uint16_t charSet_ = 0;
    uint16_t underline_ = UNDERLINE_NONE;
    bool italic_ = false;
    bool strikeout_ = false;
    bool shadow_ = false;
    bool outline_ = false;
    Color color_ = Color(COL_BLACK);
    Color fillColor_ = Color(COL_WHITE);
    bool transparent_ = true;
    short orientation_ = 0;
};
