// Fonts written to a settings file and read back.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/config.h"
#include "platform/tools/font_config.h"
#include "temp_dir.h"

namespace {

Font EveryAttribute() {
    Font f("Times New Roman", Size(7, -13));
    f.ChangeFamily(FAMILY_ROMAN);
    f.ChangePitch(PITCH_VARIABLE);
    f.ChangeWeight(WEIGHT_BOLD);
    f.ChangeCharSet(238);
    f.ChangeUnderline(UNDERLINE_SINGLE);
    f.ChangeItalic(true);
    f.ChangeStrikeout(true);
    f.ChangeShadow(true);
    f.ChangeOutline(true);
    f.ChangeColor(Color(0x12, 0xAB, 0xEF));
    f.ChangeFillColor(Color(COL_HIGHLIGHT));
    f.ChangeTransparent(false);
    f.ChangeLineOrientation(900);
    return f;
}

TEST(FontConfigTest, EveryAttributeSurvivesTheFile) {
    Font editor("Courier New", Size(0, 10));
    editor.ChangePitch(PITCH_FIXED);
    editor.ChangeFamily(FAMILY_MODERN);
    editor.ChangeWeight(WEIGHT_NORMAL);
    Font odd("", Size(0, 0));   // an empty name is a name too
    odd.ChangeFamily(FAMILY_SYSTEM);
    odd.ChangeColor(Color(ColorName(17)));
    odd.ChangeLineOrientation(-450);
    odd.ChangeUnderline(UNDERLINE_DOUBLE);
    const Font fonts[] = {Font(), EveryAttribute(), editor, odd};

    TempDir tmp;
    const String path((tmp / "fonts.ini").c_str());
    {
        Config c(path);
        c.SetGroup("Fonts");
        for (size_t i = 0; i < std::size(fonts); ++i) WriteFontKeys(c, String("Font") + String(long(i)), fonts[i]);
    }
    Config c(path);
    c.SetGroup("Fonts");
    for (size_t i = 0; i < std::size(fonts); ++i) {
        // Read over a fallback that differs in every attribute, so each one is really read.
        const Font back = ReadFontKeys(c, String("Font") + String(long(i)), EveryAttribute());
        EXPECT_EQ(back, fonts[i]) << i;
    }
    const std::string text = TempDir::Read(tmp / "fonts.ini");
    EXPECT_NE(text.find("Font1Weight=3\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Font1Color=#12ABEF\r\n"), std::string::npos);
    EXPECT_NE(text.find("Font1FillColor=22\r\n"), std::string::npos);
    EXPECT_NE(text.find("Font1Orientation=900\r\n"), std::string::npos);
    EXPECT_NE(text.find("Font2Pitch=2\r\n"), std::string::npos);
}

TEST(FontConfigTest, MissingOrDamagedKeysKeepTheFallback) {
    TempDir tmp;
    tmp.Write("f.ini", "[Class font]\nFontName=Arial\nFontHeight=12\nFontWeight=bold\nFontColor=#12345\n"
                       "FontItalic=1\n");
    Config c(String((tmp / "f.ini").c_str()));
    c.SetGroup("Class font");
    const Font fallback = EveryAttribute();
    const Font f = ReadFontKeys(c, "Font", fallback);
    EXPECT_EQ(f.GetName(), String("Arial"));
    EXPECT_EQ(f.GetSize(), Size(7, 12));
    EXPECT_EQ(f.GetWeight(), fallback.GetWeight()) << "not a number";
    EXPECT_EQ(f.GetColor(), fallback.GetColor()) << "not a colour";
    EXPECT_TRUE(f.IsItalic());
    EXPECT_EQ(f.GetCharSet(), fallback.GetCharSet());
    EXPECT_EQ(ReadFontKeys(c, "Other", fallback), fallback);
}

TEST(FontConfigTest, ColourTexts) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    } cases[] = {
        {"0", true, Color(COL_BLACK)},        {"28", true, Color(COL_SCROLLBARCORNER)},
        {"#FF0000", true, Color(255, 0, 0)}, {"#ff8000", true, Color(255, 128, 0)},
        {"-1", false, Color()},               {"#12345", false, Color()},
        {"#GG0000", false, Color()},          {"", false, Color()},
        {"12a", false, Color()},
    };
    for (const Case& c : cases) {
        Color got(COL_MAGENTA);
        EXPECT_EQ(ColorFromSettingText(c.text, got), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(got, c.color) << c.text;
            EXPECT_EQ(ColorToSettingText(got).Lower(), String(c.text).Lower()) << c.text;
        }
    }
}

}  // namespace
