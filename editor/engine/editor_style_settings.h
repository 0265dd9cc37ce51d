// How the editor draws text: the editor font, the background colour and a
// display style per token class, kept in three groups of the user settings
// ("Editor_Font", "Editor_TokenDisplayStyle", "Window Background"), and the
// font derived from them for each token class.
#pragma once

#include <array>
#include <cstdint>

#include "platform/tools/font.h"
#include "platform/tools/graphics.h"
#include "platform/tools/string.h"

class Config;

// One token class's display style (8 bytes in this order).
struct StyleEntry {
    uint8_t italic = 0;
    uint8_t strikeout = 0;
    uint8_t underline = 0;
    uint8_t shadow = 0;
    uint8_t outline = 0;
    uint8_t textColor = 0;   // 0: the editor font's colour; 1-16: colour name + 1
    uint8_t fillColor = 0;   // 0: none; 1-16: colour name + 1
    uint8_t transparent = 0;

    uint8_t& Byte(int i);
    uint8_t Byte(int i) const { return const_cast<StyleEntry*>(this)->Byte(i); }
};

class EditorStyleSettings {
public:
    static constexpr int ClassCount = 15;

    // Reads the font, the styles (writing the defaults of missing style keys)
    // and the background, then builds the class fonts. The Config must outlive
    // the settings.
    explicit EditorStyleSettings(Config& config);

    void Reload();   // font and styles again (not the background)
    void ReadFont();
    void ReadStyles();
    void ReadBackground();
    void WriteFont();
    void WriteStyles();
    void WriteBackground();
    void BuildClassFonts();

    std::array<StyleEntry, ClassCount>& GetStyles() { return styles_; }
    const std::array<StyleEntry, ClassCount>& GetStyles() const { return styles_; }
    const Font& GetClassFont(int tokenClass) const { return classFonts_[tokenClass]; }
    Font GetFont() const { return font_; }
    void SetFont(const Font& font) { font_ = font; }
    Brush GetBackground() const { return background_; }
    void SetBackground(const Brush& brush) { background_ = brush; }
    Config& GetConfig() const { return config_; }

    // The settings key of a class ("" for classes 0 and 13, which have none).
    static String KeyOf(int tokenClass);
    // The value written for a class whose key is missing.
    static String DefaultValueOf(int tokenClass);

private:
    std::array<StyleEntry, ClassCount> styles_{};
    Config& config_;
    Font font_;
    Brush background_;
    std::array<Font, ClassCount> classFonts_;
};
