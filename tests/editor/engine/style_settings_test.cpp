// The editor's style settings in the user settings file.
#include <gtest/gtest.h>

#include <string>

#include "editor/engine/editor_style_settings.h"
#include "editor/engine/syntax_scanner.h"
#include "platform/tools/config.h"
#include "tests/support/test_support.h"

namespace {

class StyleSettingsTest : public ::testing::Test {
protected:
    // Declared before path, whose initializer already needs the directory. gtest builds a new
    // fixture for each test, so every test starts with no settings file of another.
    testsupport::TempDir dir;
    String path{(dir / "zub.ini").string()};
};

// Constructing the settings on an empty file is enough to fill in the keys; no write call is made.
// The values are then checked twice, as text in the file and as the fonts made from them.
TEST_F(StyleSettingsTest, EmptyFileGetsTheDefaults) {
    Config config(path);
    EditorStyleSettings settings(config);
    config.SetGroup("Editor_TokenDisplayStyle");
    EXPECT_EQ(config.GetKeyCount(), 13);
    // The sixth number is the text colour counted from 1: 3 gives COL_GREEN, 2 COL_BLUE, 5 COL_RED
    // and 4 COL_CYAN, while 0 keeps the colour of the editor font. The seventh is the fill colour,
    // where 16 gives COL_WHITE, and a final 1 makes the font transparent.
    const char* expected[][2] = {
        {"Comment", "0 0 0 0 0 03 16 1"}, {"Keyword", "0 0 0 0 0 02 16 1"}, {"Type", "0 0 0 0 0 05 16 1"},
        {"Name", "0 0 0 0 0 00 16 1"},    {"Preprocessor", "0 0 0 0 0 02 16 1"}, {"Punctuator", "0 0 0 0 0 00 16 1"},
        {"Char", "0 0 0 0 0 00 16 1"},    {"String", "0 0 0 0 0 00 16 1"},  {"Integer", "0 0 0 0 0 00 16 1"},
        {"Octal", "0 0 0 0 0 00 16 1"},   {"Hex", "0 0 0 0 0 00 16 1"},     {"Float", "0 0 0 0 0 00 16 1"},
        {"NotValid", "0 0 0 0 0 04 16 1"},
    };
    for (const auto& e : expected) EXPECT_EQ(config.ReadKey(e[0]), String(e[1])) << e[0];

    using SS = SyntaxScanner;
    EXPECT_EQ(settings.GetClassFont(SS::Comment).GetColor().GetColorName(), COL_GREEN);
    EXPECT_EQ(settings.GetClassFont(SS::Keyword).GetColor().GetColorName(), COL_BLUE);
    EXPECT_EQ(settings.GetClassFont(SS::Preprocessor).GetColor().GetColorName(), COL_BLUE);
    EXPECT_EQ(settings.GetClassFont(SS::Type).GetColor().GetColorName(), COL_RED);
    EXPECT_EQ(settings.GetClassFont(SS::NotValid).GetColor().GetColorName(), COL_CYAN);
    EXPECT_EQ(settings.GetClassFont(SS::Name).GetColor(), settings.GetFont().GetColor());
    EXPECT_EQ(settings.GetClassFont(SS::Name).GetFillColor().GetColorName(), COL_WHITE);
    EXPECT_TRUE(settings.GetClassFont(SS::Name).IsTransparent());
    // Whitespace and Scheme have no key and keep the plain editor font.
    EXPECT_FALSE(settings.GetClassFont(SS::Scheme).IsTransparent());
    EXPECT_EQ(settings.GetBackground().GetColor().GetColorName(), COL_WHITE);
    // The default font: fixed pitch only.
    EXPECT_EQ(settings.GetFont().GetPitch(), PITCH_FIXED);
    EXPECT_TRUE(settings.GetFont().GetName().IsEmpty());
}

TEST_F(StyleSettingsTest, StyleValuesAreParsed) {
    struct Case {
        const char* value;
        StyleEntry entry;
    };
    // A colour of 16 is still taken, but 20 and 99 become 0 rather than the nearest valid value.
    // The other six numbers are flags, where 7 counts as 1.
    const Case cases[] = {
        {"1 0 1 0 0 5 0 0", {1, 0, 1, 0, 0, 5, 0, 0}},
        {"0 0 0 0 0 20 99 1", {0, 0, 0, 0, 0, 0, 0, 1}},
        {"7 7 7 7 7 16 16 7", {1, 1, 1, 1, 1, 16, 16, 1}},
        {"0 1", {0, 1, 0, 0, 0, 0, 0, 0}},   // the rest keeps what it had (zero)
    };
    for (const Case& c : cases) {
        {
            // This Config goes out of scope before the next one opens the same path, so the
            // settings get the value from the file.
            Config config(path);
            config.SetGroup("Editor_TokenDisplayStyle");
            config.WriteKey("Keyword", c.value);
        }
        Config config(path);
        EditorStyleSettings settings(config);
        const StyleEntry& got = settings.GetStyles()[SyntaxScanner::Keyword];
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got.Byte(i), c.entry.Byte(i)) << c.value << " byte " << i;
    }
    Config config(path);
    config.SetGroup("Editor_TokenDisplayStyle");
    config.WriteKey("Keyword", "1 0 1 0 0 5 0 0");
    EditorStyleSettings settings(config);
    // In "1 0 1 0 0 5 0 0" the two flags give italic and underline, colour 5 gives COL_RED, and
    // the closing 0 leaves the font opaque.
    const Font& font = settings.GetClassFont(SyntaxScanner::Keyword);
    EXPECT_TRUE(font.IsItalic());
    EXPECT_EQ(font.GetUnderline(), UNDERLINE_SINGLE);
    EXPECT_FALSE(font.IsStrikeout());
    EXPECT_EQ(font.GetColor().GetColorName(), COL_RED);
    EXPECT_FALSE(font.IsTransparent());
    // Written back without leading zeros.
    settings.WriteStyles();
    // Read without selecting the group again, so this relies on Editor_TokenDisplayStyle being
    // current after WriteStyles.
    EXPECT_EQ(config.ReadKey("Keyword"), String("1 0 1 0 0 5 0 0"));
    EXPECT_EQ(config.ReadKey("Comment"), String("0 0 0 0 0 3 16 1"));
}

TEST_F(StyleSettingsTest, FontRoundTripAndFallback) {
    {
        Config config(path);
        config.SetGroup("Editor_Font");
        config.WriteKey("Name", "Courier New");
        // The size is kept in tenths: 100 is read as height 10 and written back as 100.
        config.WriteKey("Size", "100");
        config.WriteKey("Family", "2");
        config.WriteKey("CharSet", "0");
        config.WriteKey("Weight", "3");
    }
    {
        Config config(path);
        EditorStyleSettings settings(config);
        EXPECT_EQ(settings.GetFont().GetName(), String("Courier New"));
        EXPECT_EQ(settings.GetFont().GetSize().Height(), 10);
        EXPECT_EQ(settings.GetFont().GetWeight(), 3);
        EXPECT_EQ(settings.GetClassFont(SyntaxScanner::Comment).GetName(), String("Courier New"));
        config.SetGroup("Editor_Font");
        // With the key gone, the "100" found after WriteFont can only come from the font held in
        // the settings, not from the earlier write.
        config.DeleteKey("Size");
        settings.WriteFont();
        EXPECT_EQ(config.ReadKey("Size"), String("100"));
    }
    // One bad value discards the whole font: the name comes out empty although "Courier New" still
    // stands in the file.
    const char* broken[][2] = {{"Size", ""}, {"Size", "105"}, {"Weight", "bold"}, {"Family", ""}};
    for (const auto& b : broken) {
        Config config(path);
        config.SetGroup("Editor_Font");
        // The good value is put back at the end of the pass, so each pass has exactly one broken
        // key.
        const String old = config.ReadKey(b[0]);
        config.WriteKey(b[0], b[1]);
        {
            EditorStyleSettings settings(config);
            EXPECT_TRUE(settings.GetFont().GetName().IsEmpty()) << b[0] << "=" << b[1];
            EXPECT_EQ(settings.GetFont().GetPitch(), PITCH_FIXED);
        }
        // Selected again because the settings use the same Config, so the write does not depend on
        // the group they left current.
        config.SetGroup("Editor_Font");
        config.WriteKey(b[0], old);
    }
}

TEST_F(StyleSettingsTest, BackgroundColour) {
    // Here the number is the colour itself, without the shift by 1 of the token styles, and a
    // value out of range goes to the nearest end: 99 to 15 and -2 to 0.
    const char* values[][2] = {{"4", "4"}, {"15", "15"}, {"99", "15"}, {"-2", "0"}};
    for (const auto& v : values) {
        Config config(path);
        config.SetGroup("Window Background");
        config.WriteKey("Brushcolor", v[0]);
        EditorStyleSettings settings(config);
        EXPECT_EQ(String(static_cast<long>(settings.GetBackground().GetColor().GetColorName())), String(v[1]));
    }
    Config config(path);
    EditorStyleSettings settings(config);
    settings.SetBackground(Brush(Color(COL_LIGHTGRAY)));
    settings.WriteBackground();
    config.SetGroup("Window Background");
    EXPECT_EQ(config.ReadKey("Brushcolor"), String("8"));
}

TEST_F(StyleSettingsTest, ReloadRereadsFontAndStylesOnly) {
    Config config(path);
    EditorStyleSettings settings(config);
    config.SetGroup("Editor_TokenDisplayStyle");
    // Colour 7 counts from 1, so the font must come out with colour 6.
    config.WriteKey("Name", "0 0 0 0 0 7 0 0");
    config.SetGroup("Window Background");
    config.WriteKey("Brushcolor", "3");
    // The new background value 3 is in the file by now, yet the brush stays white as loaded at
    // construction.
    settings.Reload();
    EXPECT_EQ(settings.GetClassFont(SyntaxScanner::Name).GetColor().GetColorName(), 6);
    EXPECT_EQ(settings.GetBackground().GetColor().GetColorName(), COL_WHITE);
}

}  // namespace
