/*
 * Turns a Font into separate text keys of a Config and builds one from them again. Writing formats
 * attributes as decimal numbers, with ColorToSettingText for the two colours. Reading starts from
 * a copy of the fallback and overwrites a number or colour only when its text parses in full, so a
 * damaged key costs just that attribute. WriteFontKeys and ReadFontKeys must keep using the same
 * key names.
 */
#include "platform/tools/font_config.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// Accepts the text only when all of it is one decimal number: "12" and "-3" pass, while "",
// "12px", "+5" and a value beyond long fail. On failure out keeps its value.
bool ParseLong(const String& text, long& out) {
    const std::string& s = text.Std();
    if (s.empty()) return false;
    long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

template <class T, class Set>
void ReadNumber(const Config& config, const String& key, Set set) {
    long v = 0;
    if (ParseLong(config.ReadKey(key), v)) set(static_cast<T>(v));
}

}  // namespace

String ColorToSettingText(const Color& color) {
    if (color.IsNamed()) return String(long(color.GetColorName()));
    // Room for '#', six hex digits and the closing zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(color.GetRGB()));
    return String(buf);
}

bool ColorFromSettingText(const String& text, Color& color) {
    const std::string& s = text.Std();
    if (s.size() == 7 && s[0] == '#') {
        unsigned v = 0;
        const auto r = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + 7) return false;
        // Each cast keeps the low eight bits: for #FF8040, v >> 8 is 0xFF80 and becomes 0x80.
        color = Color(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
        return true;
    }
    long n = 0;
    if (!ParseLong(text, n) || n < 0 || n > 0x7FFF) return false;
    color = Color(ColorName(n));
    return true;
}

void WriteFontKeys(Config& config, const String& prefix, const Font& font) {
    auto num = [&](const char* key, long v) { config.WriteKey(prefix + key, String(v)); };
    config.WriteKey(prefix + "Name", font.GetName());
    num("Width", font.GetSize().Width());
    num("Height", font.GetSize().Height());
    num("Family", font.GetFamily());
    num("Pitch", font.GetPitch());
    num("Weight", font.GetWeight());
    num("CharSet", font.GetCharSet());
    num("Underline", font.GetUnderline());
    num("Strikeout", font.IsStrikeout());
    num("Italic", font.IsItalic());
    num("Shadow", font.IsShadow());
    num("Outline", font.IsOutline());
    config.WriteKey(prefix + "Color", ColorToSettingText(font.GetColor()));
    config.WriteKey(prefix + "FillColor", ColorToSettingText(font.GetFillColor()));
    num("Transparent", font.IsTransparent());
    num("Orientation", font.GetLineOrientation());
}

Font ReadFontKeys(const Config& config, const String& prefix, const Font& fallback) {
    Font f = fallback;
    // A name key that is there, even empty, is the name.
    for (uint16_t i = 0; i < config.GetKeyCount(); ++i)
        if (config.GetKeyName(i).EqualsIgnoreCase(prefix + "Name")) {
            f.ChangeName(config.ReadKey(i));
            break;
        }
    // Size is changed as a whole, so both keys work on one copy; a lone Width key keeps the
    // fallback's height.
    Size size = f.GetSize();
    ReadNumber<long>(config, prefix + "Width", [&](long v) { size.Width() = v; });
    ReadNumber<long>(config, prefix + "Height", [&](long v) { size.Height() = v; });
    f.ChangeSize(size);
    ReadNumber<uint16_t>(config, prefix + "Family", [&](uint16_t v) { f.ChangeFamily(v); });
    ReadNumber<uint16_t>(config, prefix + "Pitch", [&](uint16_t v) { f.ChangePitch(v); });
    ReadNumber<uint16_t>(config, prefix + "Weight", [&](uint16_t v) { f.ChangeWeight(v); });
    ReadNumber<uint16_t>(config, prefix + "CharSet", [&](uint16_t v) { f.ChangeCharSet(v); });
    ReadNumber<uint16_t>(config, prefix + "Underline", [&](uint16_t v) { f.ChangeUnderline(v); });
    // Flags are read as long, so any nonzero number means on; narrowed to 16 bits first, 65536
    // would turn into 0.
    ReadNumber<long>(config, prefix + "Strikeout", [&](long v) { f.ChangeStrikeout(v != 0); });
    ReadNumber<long>(config, prefix + "Italic", [&](long v) { f.ChangeItalic(v != 0); });
    ReadNumber<long>(config, prefix + "Shadow", [&](long v) { f.ChangeShadow(v != 0); });
    ReadNumber<long>(config, prefix + "Outline", [&](long v) { f.ChangeOutline(v != 0); });
    Color c;
    // c is applied only after a successful parse, so a bad FillColor does not pick up the text
    // colour left in c.
    if (ColorFromSettingText(config.ReadKey(prefix + "Color"), c)) f.ChangeColor(c);
    if (ColorFromSettingText(config.ReadKey(prefix + "FillColor"), c)) f.ChangeFillColor(c);
    ReadNumber<long>(config, prefix + "Transparent", [&](long v) { f.ChangeTransparent(v != 0); });
    ReadNumber<short>(config, prefix + "Orientation", [&](short v) { f.ChangeLineOrientation(v); });
    return f;
}
