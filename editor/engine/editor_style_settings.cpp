/*
 * Loads and stores the editor font, the background and the style of each token class through a
 * Config, and derives one ready font per class. Each read or write method selects its settings
 * group first, so none depends on the group another one left behind. The class fonts are copies:
 * after a change to the font or the styles they stay as they were until BuildClassFonts runs,
 * which is why it comes last in the constructor and in Reload. Changes made through the setters
 * reach the Config only through the write methods.
 */
#include "editor/engine/editor_style_settings.h"

#include <algorithm>
#include <cstdio>

#include "platform/tools/config.h"
#include "services/text_loader.h"

namespace {

// Text numbers of the class keys (0 where a class has none).
constexpr long kClassKeyTexts[EditorStyleSettings::ClassCount] = {
    0, 12028, 12070, 12071, 12041, 12029, 12030, 12031, 12032, 12033, 12034, 12035, 12036, 0, 12038,
};
// Default text colours (colour name + 1) of the classes.
constexpr int kDefaultTextColors[EditorStyleSettings::ClassCount] = {0, 3, 2, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 4};
// Colours are kept as name + 1, so 16 is colour name 15, the name the background falls back to as
// well.
constexpr int kDefaultFillColor = 16;

// Reads the table without a range check; the class must be 0 to 14.
bool HasKey(int tokenClass) { return kClassKeyTexts[tokenClass] != 0; }

}  // namespace

// Maps the position of a number in the stored text to its field, so reading and writing can loop
// over 0 to 7. Changing this order would change the meaning of settings already stored. Any index
// outside 0 to 6 gives `transparent`.
uint8_t& StyleEntry::Byte(int i) {
    switch (i) {
    case 0: return italic;
    case 1: return strikeout;
    case 2: return underline;
    case 3: return shadow;
    case 4: return outline;
    case 5: return textColor;
    case 6: return fillColor;
    default: return transparent;
    }
}

EditorStyleSettings::EditorStyleSettings(Config& config) : config_(config) {
    ReadFont();
    ReadStyles();
    ReadBackground();
    BuildClassFonts();
}

String EditorStyleSettings::KeyOf(int tokenClass) {
    if (tokenClass < 0 || tokenClass >= ClassCount || !HasKey(tokenClass)) return String();
    return LoadResString(kClassKeyTexts[tokenClass]);
}

String EditorStyleSettings::DefaultValueOf(int tokenClass) {
    char buffer[40];
    // For class 1 this gives "0 0 0 0 0 03 16 1": no attributes, colour name 2 on colour name 15,
    // transparent set.
    std::snprintf(buffer, sizeof buffer, "0 0 0 0 0 %02d %02d 1", kDefaultTextColors[tokenClass], kDefaultFillColor);
    return String(buffer);
}

void EditorStyleSettings::Reload() {
    ReadFont();
    ReadStyles();
    BuildClassFonts();
}

void EditorStyleSettings::ReadFont() {
    config_.SetGroup(LoadResString(12040));
    const String name = config_.ReadKey(LoadResString(12041));
    const String size = config_.ReadKey(LoadResString(12042));
    const String family = config_.ReadKey(LoadResString(12043));
    const String charSet = config_.ReadKey(LoadResString(12044));
    const String weight = config_.ReadKey(LoadResString(12073));

    // The size is stored as ten times the height. "120" gives 12 and passes the check below; "125"
    // also gives 12, which turns back into "120", so the whole stored font is rejected.
    Font font(name, Size(0, size.ToLong() / 10));
    font.ChangePitch(PITCH_FIXED);
    font.ChangeCharSet(static_cast<uint16_t>(charSet.ToLong()));
    font.ChangeFamily(static_cast<uint16_t>(family.ToLong()));
    font.ChangeWeight(static_cast<uint16_t>(weight.ToLong()));
    // A font that does not give back the texts read (a key missing or not a
    // number) is not the stored font.
    const bool same = font.GetPitch() == PITCH_FIXED && String(static_cast<long>(font.GetCharSet())) == charSet &&
                      String(static_cast<long>(font.GetSize().Height() * 10)) == size &&
                      String(static_cast<long>(font.GetFamily())) == family &&
                      String(static_cast<long>(font.GetWeight())) == weight;
    if (same) {
        font_ = font;
    } else {
        font_ = Font();
        font_.ChangePitch(PITCH_FIXED);
    }
}

void EditorStyleSettings::WriteFont() {
    config_.SetGroup(LoadResString(12040));
    config_.WriteKey(LoadResString(12041), font_.GetName());
    config_.WriteKey(LoadResString(12042), String(static_cast<long>(font_.GetSize().Height() * 10)));
    config_.WriteKey(LoadResString(12043), String(static_cast<long>(font_.GetFamily())));
    config_.WriteKey(LoadResString(12044), String(static_cast<long>(font_.GetCharSet())));
    config_.WriteKey(LoadResString(12073), String(static_cast<long>(font_.GetWeight())));
}

void EditorStyleSettings::ReadStyles() {
    config_.SetGroup(LoadResString(12026));
    // This text is handed to ReadKey as the default, so getting it back means that the key is
    // absent.
    const String missing = LoadResString(12039);
    const String separator = LoadResString(12021);
    const char blank = separator.IsEmpty() ? ' ' : separator.GetChar(0);
    for (int cls = 0; cls < ClassCount; ++cls) {
        if (!HasKey(cls)) continue;
        const String key = KeyOf(cls);
        String value = config_.ReadKey(key, missing);
        if (value == missing) {
            value = DefaultValueOf(cls);
            config_.WriteKey(key, value);
        }
        StyleEntry& entry = styles_[cls];
        // Numbers after the eighth are ignored; with fewer, the remaining fields keep the values
        // they had.
        const uint16_t count = std::min<uint16_t>(value.GetTokenCount(blank), 8);
        for (uint16_t i = 0; i < count; ++i) {
            const String token = value.GetToken(i, blank);
            if (token.IsEmpty()) break;
            const long number = token.ToLong();
            // A colour outside 0 to 16 becomes 0, which keeps the name BuildClassFonts derives
            // from it within 0 to 15. For the other fields any number except 0 counts as on.
            if (i == 5 || i == 6)
                entry.Byte(i) = number >= 0 && number <= 16 ? static_cast<uint8_t>(number) : 0;
            else
                entry.Byte(i) = number != 0 ? 1 : 0;
        }
    }
}

void EditorStyleSettings::WriteStyles() {
    config_.SetGroup(LoadResString(12026));
    const String separator = LoadResString(12021);
    for (int cls = 0; cls < ClassCount; ++cls) {
        if (!HasKey(cls)) continue;
        const StyleEntry& entry = styles_[cls];
        String value;
        for (int i = 0; i < 8; ++i) {
            if (i > 0) value += separator;
            // Flags are written as 0 or 1 whatever the byte holds, matching how ReadStyles takes
            // them in.
            const long number = (i == 5 || i == 6) ? entry.Byte(i) : (entry.Byte(i) ? 1 : 0);
            value += String(number);
        }
        config_.WriteKey(KeyOf(cls), value);
    }
}

void EditorStyleSettings::ReadBackground() {
    config_.SetGroup(LoadResString(269));
    const long number = config_.ReadKey(LoadResString(270), String("15")).ToLong();
    // Only the 16 colour names are background colours.
    background_ = Brush(Color(static_cast<ColorName>(std::clamp<long>(number, 0, 15))));
}

void EditorStyleSettings::WriteBackground() {
    config_.SetGroup(LoadResString(269));
    // A negative result is no colour name, so 15 is stored in its place.
    const int name = background_.GetColor().GetColorName();
    config_.WriteKey(LoadResString(270), String(static_cast<long>(name >= 0 ? name : 15)));
}

void EditorStyleSettings::BuildClassFonts() {
    for (int cls = 0; cls < ClassCount; ++cls) {
        const StyleEntry& e = styles_[cls];
        // Starts from the editor font, so its name, size and weight carry over to every class.
        // ReadStyles leaves classes 0 and 13 alone, as they have no key.
        Font font = font_;
        font.ChangeItalic(e.italic != 0);
        font.ChangeTransparent(e.transparent != 0);
        font.ChangeStrikeout(e.strikeout != 0);
        font.ChangeUnderline(e.underline ? UNDERLINE_SINGLE : UNDERLINE_NONE);
        font.ChangeShadow(e.shadow != 0);
        font.ChangeOutline(e.outline != 0);
        // Taking 1 off gives the colour name, so 3 selects name 2; 0 keeps the colour copied from
        // the editor font.
        if (e.textColor != 0) font.ChangeColor(Color(static_cast<ColorName>(e.textColor - 1)));
        if (e.fillColor != 0) font.ChangeFillColor(Color(static_cast<ColorName>(e.fillColor - 1)));
        classFonts_[cls] = font;
    }
}
