// The "Change Colors" dialog: the sample and check boxes of the chosen class,
// the colour buttons' codes, the resets, OK writing the three groups, and
// Cancel leaving the records as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "editor/color_settings_dialog.h"
#include "editor/editor_service.h"
#include "platform/gui/button.h"
#include "platform/tools/config.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/gui/gui_test_app.h"

namespace {

namespace fs = std::filesystem;
using dialogtest::DialogDriver;

// Drives the colour dialog through its controls and checks two places after each step: the style
// records held by the editor service, which the dialog changes while it is open, and the sample's
// font. A fresh ini file stands behind the service, so the tests start from the built-in styles.
// Closing through OK or Cancel decides what remains in the records, and the last test reads the
// written groups back through a second Config.
class ColorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() /
               ("zub-colors-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
        // A leftover file with the same process number and test name would bring stored colours in
        // place of the defaults the tests expect.
        fs::remove(file);
        config = std::make_unique<Config>(String(file.string()));
        service = std::make_unique<EditorService>(config.get(), nullptr);
    }
    void TearDown() override {
        // The service was built on the raw pointer of the config, so it has to go first.
        service.reset();
        config.reset();
        fs::remove(file);
    }
    // Returns a reference to the live records, so a test can seed them before the dialog opens and
    // see the dialog's changes at once.
    std::array<StyleEntry, EditorStyleSettings::ClassCount>& Styles() {
        return service->GetStyleSettings().GetStyles();
    }

    fs::path file;
    std::unique_ptr<Config> config;
    std::unique_ptr<EditorService> service;
};

TEST_F(ColorSettingsTest, OpensOnCommentAndNameKeepsTheSampleColour) {
    ColorSettingsDialog dialog(nullptr, service.get());
    DialogDriver d(dialog);
    EXPECT_EQ(dialog.GetSelectedClass(), 1);
    EXPECT_EQ(d.Selected("ListBox", 1), "Comment");
    EXPECT_EQ(d.Selected("ListBox", 2), "White");
    EXPECT_EQ(dialog.GetSample().GetSampleFont().GetColor().GetColorName(), COL_GREEN);
    d.Choose("ListBox", 1, "Name");
    EXPECT_EQ(dialog.GetSelectedClass(), 4);
    EXPECT_EQ(dialog.GetSample().GetSampleFont().GetColor().GetColorName(), COL_GREEN)
        << "Name has no text colour of its own";
}

TEST_F(ColorSettingsTest, ColourButtonsSetTheirCodes) {
    // The button number is not always the code: 3 and 4 trade places, as do 9 and 16. The fill
    // buttons in the table lie 16 higher, so 22 gives 6 and 30 gives 14.
    const struct {
        int id;
        uint8_t code;
    } cases[] = {{1, 1}, {3, 4}, {4, 3}, {6, 6}, {9, 16}, {14, 14}, {16, 9}, {22, 6}, {30, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ColorSettingsDialog::ColorCodeOfButton(c.id), c.code);
    }
    ColorSettingsDialog dialog(nullptr, service.get());
    DialogDriver d(dialog);
    d.Choose("ListBox", 1, "Keyword");
    d.Press("PushButton", 6);    // magenta text
    d.Press("PushButton", 30);   // light magenta fill
    d.Check("CheckBox", 3);      // italics
    // No OK has been pressed yet: record 2 already carries the choices while the dialog is open.
    EXPECT_EQ(Styles()[2].textColor, 6);
    EXPECT_EQ(Styles()[2].fillColor, 14);
    EXPECT_EQ(Styles()[2].italic, 1);
    EXPECT_EQ(dialog.GetSample().GetSampleFont().GetColor().GetColorName(), COL_MAGENTA);
    EXPECT_TRUE(dialog.GetSample().GetSampleFont().IsItalic());
}

TEST_F(ColorSettingsTest, ResetsSkipRecordsZeroAndThirteen) {
    // Every record gets text colour 7, which none of the expected defaults below uses, so a 7
    // found later marks a record that the reset left alone.
    for (StyleEntry& entry : Styles()) entry = StyleEntry{1, 1, 1, 1, 1, 7, 7, 0};
    {
        ColorSettingsDialog dialog(nullptr, service.get());
        DialogDriver d(dialog);
        d.Choose("ListBox", 1, "Keyword");
        // Item 2 resets the chosen record alone; item 1, further down, resets the others too but
        // passes over 0 and 13.
        static_cast<MenuButton*>(d.Find("MenuButton", 1))->SelectItem(2);
        EXPECT_EQ(Styles()[2].textColor, 2);
        EXPECT_EQ(Styles()[2].fillColor, 16);
        EXPECT_EQ(Styles()[2].transparent, 1);
        EXPECT_EQ(Styles()[2].italic, 0);
        EXPECT_EQ(Styles()[1].textColor, 7) << "only the selected record";
        static_cast<MenuButton*>(d.Find("MenuButton", 1))->SelectItem(1);
        EXPECT_EQ(Styles()[1].textColor, 3);
        EXPECT_EQ(Styles()[3].textColor, 5);
        EXPECT_EQ(Styles()[14].textColor, 4);
        EXPECT_EQ(Styles()[0].textColor, 7);
        EXPECT_EQ(Styles()[13].textColor, 7);
        d.Press("OKButton", 1);
    }
}

TEST_F(ColorSettingsTest, OkWritesTheThreeGroupsAndCancelRestoresTheRecords) {
    // A copy, not a reference, because the dialog writes into the record itself and the old value
    // is needed after Cancel.
    const StyleEntry before = Styles()[2];
    {
        ColorSettingsDialog dialog(nullptr, service.get());
        DialogDriver d(dialog);
        d.Choose("ListBox", 1, "Keyword");
        d.Press("PushButton", 5);
        d.Choose("ListBox", 2, "Blue");
        d.Press("CancelButton", 1);
    }
    EXPECT_EQ(Styles()[2].textColor, before.textColor) << "Cancel keeps nothing";
    EXPECT_EQ(service->GetStyleSettings().GetBackground().GetColor().GetColorName(), COL_WHITE);
    {
        ColorSettingsDialog dialog(nullptr, service.get());
        DialogDriver d(dialog);
        d.Choose("ListBox", 2, "Blue");
        d.Choose("ListBox", 1, "Keyword");   // a record refresh keeps the chosen background
        d.Press("PushButton", 5);
        d.Press("OKButton", 1);
    }
    EXPECT_EQ(Styles()[2].textColor, 5);
    EXPECT_EQ(service->GetStyleSettings().GetBackground().GetColor().GetColorName(), COL_BLUE);
    // The second Config below reads the file from disk, so the pending keys must be written out
    // first.
    config->Flush();
    Config reread(String(file.string()));
    reread.SetGroup("Editor_TokenDisplayStyle");
    EXPECT_GT(reread.GetKeyCount(), 0);
    reread.SetGroup("Window Background");
    EXPECT_EQ(reread.ReadKey("Brushcolor").Std(), "1");
    reread.SetGroup("Editor_Font");
    EXPECT_GT(reread.GetKeyCount(), 0);
}

}  // namespace
