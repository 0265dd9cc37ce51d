// The font and colour dialogs: answered by the scripted responder, run modally for a
// "user" who presses their buttons, and rendered to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/button.h"
#include "platform/gui/colordialog.h"
#include "platform/gui/fontdialog.h"
#include "platform/tools/font_config.h"
#include "platform/tools/scripted_responder.h"

namespace {

// Two ways to answer a dialog are used here. Most tests push a ScriptedAnswer before Execute(),
// under a ScopedResponder, and read the result back from the dialog afterwards.
// ShownModallyTheButtonsDecide installs no responder: it hands WhenShown() a function that works
// on the real Qt dialog while Execute() blocks in its modal loop. In both cases the answer has to
// be arranged before Execute() is called. Expected fonts are built from StartFont() again, so a
// number lost on the way through the dialog shows up as a difference.
class FontColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override { App().Reset(); }

    // A font as a caller passes it: 10.5 pt in tenths, numbers that Qt would not give back.
    static Font StartFont() {
        Font f("Arial", Size(0, 105));
        f.ChangeFamily(FAMILY_SWISS);
        f.ChangeCharSet(7);
        f.ChangeShadow(true);
        return f;
    }

    // The keys of values name the dialog's controls, and a control without a key is left as the
    // dialog set it up. The action stays empty; a test that needs one assigns it to the returned
    // answer before pushing it.
    static ScriptedAnswer Answer(DialogKind kind, int code, std::map<std::string, String> values) {
        ScriptedAnswer a;
        a.kind = kind;
        a.code = code;
        a.values = std::move(values);
        return a;
    }

    // Runs `user` on the shown dialog once the modal loop runs.
    template <class QtDialog>
    static void WhenShown(std::function<void(QtDialog*)> user) {
        // A zero timer fires only once an event loop runs, here the one inside Execute(), so this
        // must be called first. The function is captured by copy because the parameter is gone by
        // then.
        QTimer::singleShot(0, [user] {
            // Stops at the first visible dialog of the wanted type. The visibility check passes
            // over dialogs that have been closed but still exist, such as one left from an earlier
            // Execute().
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QtDialog*>(w); d && d->isVisible()) return user(d);
            ADD_FAILURE() << "the dialog is not shown";
        });
    }
};

// Each case applies its change to a fresh StartFont() and compares whole fonts. For "size alone"
// the height must go from 105 to 140 while character set 7, the shadow and the family stay.
TEST_F(FontColorDialogTest, FontDialogTakesTheScriptedValuesAndKeepsWhatWasLeft) {
    const struct {
        const char* what;
        int code;
        std::map<std::string, String> values;
        std::function<void(Font&)> change;   // what the answer changes in StartFont()
    } cases[] = {
        {"OK without changes keeps every number", 1, {}, [](Font&) {}},
        {"Cancel keeps the font", 0, {{"size", "140"}, {"weight", "3"}, {"color", "4"}}, [](Font&) {}},
        {"size alone", 1, {{"size", "140"}}, [](Font& f) { f.ChangeSize(Size(0, 140)); }},
        {"everything",
         1,
         {{"name", "DejaVu Serif"}, {"size", "120"}, {"weight", "3"}, {"italic", "1"}, {"underline", "1"},
          {"strikeout", "1"}, {"color", "12"}},
         [](Font& f) {
             f.ChangeName("DejaVu Serif");
             // The answer names no pitch: choosing another font brings that font's pitch along
             // with its name.
             f.ChangePitch(PITCH_VARIABLE);
             f.ChangeSize(Size(0, 120));
             f.ChangeWeight(WEIGHT_BOLD);
             f.ChangeItalic(true);
             f.ChangeUnderline(UNDERLINE_SINGLE);
             f.ChangeStrikeout(true);
             // Colour "12" in the answer is a colour name by number, so it has to come back as
             // COL_LIGHTRED and not merely as the same RGB value.
             f.ChangeColor(Color(COL_LIGHTRED));
         }},
        {"a custom colour", 1, {{"color", "#336699"}}, [](Font& f) { f.ChangeColor(Color(0x33, 0x66, 0x99)); }},
    };
    ScopedResponder responder;
    for (const auto& c : cases) {
        FontDialog dialog(nullptr);
        dialog.SetText("Font");
        dialog.ChangeFont(StartFont());
        ScriptedResponder::Push(Answer(DialogKind::Font, c.code, c.values));
        EXPECT_EQ(dialog.Execute(), c.code) << c.what;
        Font expected = StartFont();
        c.change(expected);
        EXPECT_EQ(dialog.GetFont(), expected) << c.what << ": got " << dialog.GetFont().GetName().ToUtf8() << " "
                                              << dialog.GetFont().GetSize().Height();
    }
    // The responder lives across the loop, so the log holds one entry for each case. This has to
    // be an ASSERT because the lines below index the log.
    ASSERT_EQ(ScriptedResponder::Log().size(), std::size(cases));
    EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::Font);
    EXPECT_EQ(ScriptedResponder::Log()[0].title, "Font");
    // The logged text is the name of the font the dialog was opened with; the first case changes
    // nothing in any event.
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "Arial");
}

// Failures are collected here instead of failing the test, and every wrong answer must produce
// exactly one, with a message that says what was wrong.
TEST_F(FontColorDialogTest, WrongOrUnexpectedAnswersFailTheTest) {
    std::vector<std::string> failures;
    ScriptedResponder::SetFailureHandler([&](const std::string& m) { failures.push_back(m); });
    {
        ScopedResponder responder;
        FontDialog font(nullptr);
        font.ChangeFont(StartFont());
        // With an empty queue the dialog reports a failure and returns 0, the same code as Cancel,
        // instead of waiting for a user.
        EXPECT_EQ(font.Execute(), 0) << "no answer queued";
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("unexpected font dialog"), std::string::npos) << failures[0];

        const struct {
            std::map<std::string, String> values;
            const char* message;
        } wrong[] = {
            {{{"name", "No Such Font"}}, "no font"},
            {{{"size", "105"}}, "no size"},   // the dialog offers whole points
            {{{"weight", "7"}}, "no weight"},
            {{{"italic", "yes"}}, "no italic"},
            {{{"color", "#12"}}, "no colour"},
            {{{"family", "5"}}, "no control"},
        };
        // The same dialog is used for all wrong answers. Clearing the list first makes the count
        // of one belong to the current answer alone.
        for (const auto& w : wrong) {
            failures.clear();
            ScriptedResponder::Push(Answer(DialogKind::Font, 1, w.values));
            font.Execute();
            ASSERT_EQ(failures.size(), 1u) << w.message;
            EXPECT_NE(failures[0].find(w.message), std::string::npos) << failures[0];
        }

        // Fixed-pitch fonts only: a proportional font is not offered.
        font.ChangeFixedFontsOnly(true);
        failures.clear();
        ScriptedResponder::Push(Answer(DialogKind::Font, 1, {{"name", "Liberation Sans"}}));
        font.Execute();
        // The list is not cleared after this, so the same count further down shows that the
        // monospaced font was accepted without a new failure.
        EXPECT_EQ(failures.size(), 1u);
        ScriptedResponder::Push(Answer(DialogKind::Font, 1, {{"name", "DejaVu Sans Mono"}}));
        EXPECT_EQ(font.Execute(), 1);
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_EQ(font.GetFont().GetName(), "DejaVu Sans Mono");
        EXPECT_EQ(font.GetFont().GetPitch(), PITCH_FIXED);

        ColorDialog color(nullptr);
        failures.clear();
        // The queue is not empty this time, but its head is for another kind of dialog. The colour
        // dialog must refuse it, return 0 and name the kind it found.
        ScriptedResponder::Push(Answer(DialogKind::Font, 1, {}));
        EXPECT_EQ(color.Execute(), 0) << "a font answer is no colour answer";
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("unexpected colour dialog"), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find("next queued answer is for a font dialog"), std::string::npos) << failures[0];
        ScriptedResponder::Install();   // drops the unused answer
    }
    // From here a responder failure fails the running test again. The handler replaced here refers
    // to the local list, which ends with this function.
    ScriptedResponder::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
}

TEST_F(FontColorDialogTest, FontDialogWorksWhileTheApplicationFontHasNoName) {
    // Reset() does not touch the application font, and the application object is shared by the
    // whole test program, so the font is put back by hand at the end.
    const Font saved = App().GetAppFont();
    App().ChangeAppFont(Font());   // Qt's own dialog fails on a font without a family
    {
        // The inner block destroys the dialog before the application font is changed back.
        ScopedResponder responder;
        FontDialog dialog(nullptr);
        dialog.ChangeFont(StartFont());
        ScriptedResponder::Push(Answer(DialogKind::Font, 1, {{"weight", "3"}}));
        EXPECT_EQ(dialog.Execute(), 1);
        EXPECT_EQ(dialog.GetFont().GetWeight(), WEIGHT_BOLD);
    }
    App().ChangeAppFont(saved);
}

// A colour chosen in either dialog: one of the 16 classic colours comes back as its
// colour name, another as RGB; a colour left as it was keeps its name or value.
TEST_F(FontColorDialogTest, ChosenColoursAreNamedOrRgbAndUnchangedOnesKeepTheirNumber) {
    // Every row runs through both dialogs. Start and expected colour differ in form as well as
    // value: Color(1, 2, 3) answered with "#FF0000" becomes the named COL_LIGHTRED, while
    // Color(0x80, 0, 0) left alone must not turn into a name.
    const struct {
        Color start;
        int code;
        const char* value;   // null: the colour is left alone
        Color expected;
    } cases[] = {
        {Color(COL_GREEN), 1, "#336699", Color(0x33, 0x66, 0x99)},
        {Color(COL_GREEN), 1, "12", Color(COL_LIGHTRED)},
        {Color(COL_GREEN), 1, "#C0C0C0", Color(COL_LIGHTGRAY)},
        {Color(1, 2, 3), 1, "#FF0000", Color(COL_LIGHTRED)},
        {Color(COL_GREEN), 0, "#FFFFFF", Color(COL_GREEN)},   // Cancel: the starting colour
        {Color(0x80, 0, 0), 0, "1", Color(0x80, 0, 0)},
        {Color(COL_HIGHLIGHT), 1, nullptr, Color(COL_HIGHLIGHT)},
        {Color(0x80, 0, 0), 1, nullptr, Color(0x80, 0, 0)},   // the value of classic red, kept as RGB
        {Color(0x12, 0x34, 0x56), 1, nullptr, Color(0x12, 0x34, 0x56)},
        {Color(0x12, 0x34, 0x56), 1, "#123456", Color(0x12, 0x34, 0x56)},
    };
    ScopedResponder responder;
    for (const auto& c : cases) {
        const std::string what = ColorToSettingText(c.start).ToUtf8() + " -> " + (c.value ? c.value : "(left)");
        std::map<std::string, String> values;
        // No entry at all means that the control is not touched, which differs from choosing the
        // starting colour again, as the last row does.
        if (c.value) values["color"] = c.value;

        ColorDialog dialog(nullptr);
        dialog.ChangeColor(c.start);
        ScriptedResponder::Push(Answer(DialogKind::Color, c.code, values));
        EXPECT_EQ(dialog.Execute(), c.code) << what;
        EXPECT_EQ(dialog.GetColor(), c.expected) << what << ": got " << ColorToSettingText(dialog.GetColor()).ToUtf8();
        // Checks the name separately, because whether a colour comes back as a name or as RGB is
        // what this test is about.
        EXPECT_EQ(dialog.GetColorName(), c.expected.GetColorName()) << what;

        // The same answer goes to the font dialog, so both dialogs have to translate colours
        // alike.
        FontDialog font(nullptr);
        Font f = StartFont();
        f.ChangeColor(c.start);
        font.ChangeFont(f);
        ScriptedResponder::Push(Answer(DialogKind::Font, c.code, values));
        EXPECT_EQ(font.Execute(), c.code) << what;
        EXPECT_EQ(font.GetFont().GetColor(), c.expected)
            << what << " (font dialog): got " << ColorToSettingText(font.GetFont().GetColor()).ToUtf8();
    }
    // Entries alternate between colour and font dialog, so the front one is the colour dialog of
    // the first row, which started with COL_GREEN.
    EXPECT_EQ(ScriptedResponder::Log().front().kind, DialogKind::Color);
    EXPECT_EQ(ScriptedResponder::Log().front().text, "#008000") << "the colour it started with";

    // A colour set by its name is readable both ways without running the dialog.
    ColorDialog named(nullptr);
    named.ChangeColorName(COL_LIGHTMAGENTA);
    EXPECT_EQ(named.GetColor(), Color(COL_LIGHTMAGENTA));
    EXPECT_EQ(named.GetColorName(), 13);
}

TEST_F(FontColorDialogTest, AHelpButtonJoinsTheFontDialogsButtonsAndStartsItsHelp) {
    FontDialog font(nullptr);
    font.ChangeHelpId(51);
    HelpButton help(&font);
    font.ChangeFont(StartFont());
    Help* h = App().GetHelp();
    // The help object counts requests for the whole program, so only the increase is compared.
    const uint32_t before = h->GetRequestCount();
    ScopedResponder responder;
    ScriptedAnswer a = Answer(DialogKind::Font, 0, {});
    // Runs inside Execute(), while the button has its place in the dialog. A failing ASSERT leaves
    // only this function, and Execute() still returns to the test.
    a.action = [&](void*) {
        auto* button = qobject_cast<QPushButton*>(GetFrameWidget(&help));
        ASSERT_NE(button, nullptr);
        auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget());
        ASSERT_NE(box, nullptr) << "beside OK and Cancel, not over the font list";
        EXPECT_EQ(box->buttonRole(button), QDialogButtonBox::HelpRole);
        button->click();
    };
    ScriptedResponder::Push(a);
    EXPECT_EQ(font.Execute(), 0);
    EXPECT_EQ(h->GetRequestCount(), before + 1);
    EXPECT_EQ(h->GetLastHelpId(), 51u);
}

TEST_F(FontColorDialogTest, ShownModallyTheButtonsDecide) {
    FontDialog font(nullptr);
    font.ChangeFont(StartFont());
    WhenShown<QFontDialog>([](QFontDialog* d) {
        QFont f = d->currentFont();
        f.setBold(true);
        // A style name left in a QFont takes precedence over its weight in font matching, so
        // setBold() alone might not select the bold face.
        f.setStyleName(QString());   // as choosing "Bold" in the style list does
        d->setCurrentFont(f);
        // Entry 9 has to arrive as COL_LIGHTBLUE. If the box is missing, the comparison with the
        // expected font fails.
        if (auto* box = d->findChild<QComboBox*>("colorBox")) box->setCurrentIndex(9);
        d->accept();
    });
    EXPECT_EQ(font.Execute(), 1);
    Font bold = StartFont();
    bold.ChangeWeight(WEIGHT_BOLD);
    bold.ChangeColor(Color(COL_LIGHTBLUE));
    EXPECT_EQ(font.GetFont(), bold);
    EXPECT_FALSE(font.IsVisible());

    WhenShown<QFontDialog>([](QFontDialog* d) { d->reject(); });
    EXPECT_EQ(font.Execute(), 0);
    EXPECT_EQ(font.GetFont(), bold);

    ColorDialog color(nullptr);
    color.ChangeColor(Color(1, 2, 3));
    WhenShown<QColorDialog>([](QColorDialog* d) {
        EXPECT_EQ(d->currentColor(), QColor(1, 2, 3));
        d->setCurrentColor(QColor(0xFF, 0xFF, 0));
        d->accept();
    });
    EXPECT_EQ(color.Execute(), 1);
    // The RGB value FF FF 00 picked in Qt's dialog is one of the classic colours, so it comes back
    // under its name, 14.
    EXPECT_EQ(color.GetColorName(), 14);
    WhenShown<QColorDialog>([](QColorDialog* d) {
        // Picks another colour before rejecting; that yellow is still there afterwards shows that
        // a rejected choice is dropped.
        d->setCurrentColor(QColor(9, 9, 9));
        d->reject();
    });
    EXPECT_EQ(color.Execute(), 0);
    EXPECT_EQ(color.GetColor(), Color(COL_YELLOW));
}

// Renders both dialogs as a scripted answer left them: into $ZUB_SCREENSHOT_DIR when
// it is set (to look at them), else into a temporary directory.
TEST_F(FontColorDialogTest, Screenshots) {
    QTemporaryDir temp;
    const QString dir = qEnvironmentVariableIsSet("ZUB_SCREENSHOT_DIR") ? qEnvironmentVariable("ZUB_SCREENSHOT_DIR")
                                                                          : temp.path();
    // The directory from the environment may not exist yet.
    QDir().mkpath(dir);
    ScopedResponder responder;
    const auto shoot = [&](const char* file) {
        // The path is captured by value, since the action runs later, during Execute(), when the
        // temporary string is long gone.
        return [path = dir + "/" + file](void* d) {
            auto* dialog = static_cast<ModalDialog*>(d);
            ASSERT_TRUE(dialog->SaveScreenshot(String(path.toStdString())));
            // Reads the file back, so the test covers that it was written as a valid image in the
            // dialog's own pixel size.
            const QImage image(path);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), ToQSize(dialog->GetSizePixel()));
        };
    };

    FontDialog font(nullptr);
    font.SetText("Font");
    HelpButton help(&font);
    font.ChangeFont(StartFont());
    ScriptedAnswer a = Answer(DialogKind::Font, 1, {{"name", "Liberation Serif"}, {"size", "140"}, {"italic", "1"},
                                                    {"underline", "1"}, {"color", "4"}});
    a.action = shoot("font-dialog.png");
    ScriptedResponder::Push(a);
    EXPECT_EQ(font.Execute(), 1);
    // The sample shows the chosen font in the chosen colour.
    auto* sample = GetFrameWidget(&font)->findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
    // The Qt widget outlives Execute() and still shows the answered state; colour "4" appears
    // there as 80 00 00.
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->palette().color(QPalette::Text), QColor(0x80, 0, 0));
    EXPECT_EQ(sample->font().family(), "Liberation Serif");
    EXPECT_TRUE(sample->font().italic());

    ColorDialog color(nullptr);
    color.SetText("Color");
    a = Answer(DialogKind::Color, 1, {{"color", "#336699"}});
    a.action = shoot("color-dialog.png");
    ScriptedResponder::Push(a);
    EXPECT_EQ(color.Execute(), 1);
}

}  // namespace
