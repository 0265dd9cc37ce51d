// The font and colour dialogs: answered by the scripted responder, run modally for a
// "user" who presses their buttons, and rendered to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/colordialog.h"
#include "platform/gui/fontdialog.h"
#include "platform/tools/scripted_responder.h"

namespace {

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
        QTimer::singleShot(0, [user] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QtDialog*>(w); d && d->isVisible()) return user(d);
            ADD_FAILURE() << "the dialog is not shown";
        });
    }
};

TEST_F(FontColorDialogTest, FontDialogTakesTheScriptedValuesAndKeepsWhatWasLeft) {
    const struct {
        const char* what;
        int code;
        std::map<std::string, String> values;
        std::function<void(Font&)> change;   // what the answer changes in StartFont()
        RgbColor color;
    } cases[] = {
        {"OK without changes keeps every number", 1, {}, [](Font&) {}, RgbColor{}},
        {"Cancel keeps the font", 0, {{"size", "140"}, {"weight", "3"}}, [](Font&) {}, RgbColor{}},
        {"size alone", 1, {{"size", "140"}}, [](Font& f) { f.ChangeSize(Size(0, 140)); }, RgbColor{}},
        {"everything",
         1,
         {{"name", "DejaVu Serif"}, {"size", "120"}, {"weight", "3"}, {"italic", "1"}, {"underline", "1"},
          {"strikeout", "1"}, {"color", "12"}},
         [](Font& f) {
             f.ChangeName("DejaVu Serif");
             f.ChangePitch(PITCH_VARIABLE);
             f.ChangeSize(Size(0, 120));
             f.ChangeWeight(WEIGHT_BOLD);
             f.ChangeItalic(true);
             f.ChangeUnderline(UNDERLINE_SINGLE);
             f.ChangeStrikeout(true);
         },
         RgbColor{0xFF, 0, 0}},
        {"a custom colour", 1, {{"color", "#336699"}}, [](Font&) {}, RgbColor{0x33, 0x66, 0x99}},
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
        EXPECT_EQ(dialog.GetColor(), c.color) << c.what;
    }
    ASSERT_EQ(ScriptedResponder::Log().size(), std::size(cases));
    EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::Font);
    EXPECT_EQ(ScriptedResponder::Log()[0].title, "Font");
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "Arial");
}

TEST_F(FontColorDialogTest, WrongOrUnexpectedAnswersFailTheTest) {
    std::vector<std::string> failures;
    ScriptedResponder::SetFailureHandler([&](const std::string& m) { failures.push_back(m); });
    {
        ScopedResponder responder;
        FontDialog font(nullptr);
        font.ChangeFont(StartFont());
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
        EXPECT_EQ(failures.size(), 1u);
        ScriptedResponder::Push(Answer(DialogKind::Font, 1, {{"name", "DejaVu Sans Mono"}}));
        EXPECT_EQ(font.Execute(), 1);
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_EQ(font.GetFont().GetName(), "DejaVu Sans Mono");
        EXPECT_EQ(font.GetFont().GetPitch(), PITCH_FIXED);

        ColorDialog color(nullptr);
        failures.clear();
        ScriptedResponder::Push(Answer(DialogKind::Font, 1, {}));
        EXPECT_EQ(color.Execute(), 0) << "a font answer is no colour answer";
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("unexpected colour dialog"), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find("next queued answer is for a font dialog"), std::string::npos) << failures[0];
        ScriptedResponder::Install();   // drops the unused answer
    }
    ScriptedResponder::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
}

TEST_F(FontColorDialogTest, FontDialogWorksWhileTheApplicationFontHasNoName) {
    const Font saved = App().GetAppFont();
    App().ChangeAppFont(Font());   // Qt's own dialog fails on a font without a family
    {
        ScopedResponder responder;
        FontDialog dialog(nullptr);
        dialog.ChangeFont(StartFont());
        ScriptedResponder::Push(Answer(DialogKind::Font, 1, {{"weight", "3"}}));
        EXPECT_EQ(dialog.Execute(), 1);
        EXPECT_EQ(dialog.GetFont().GetWeight(), WEIGHT_BOLD);
    }
    App().ChangeAppFont(saved);
}

TEST_F(FontColorDialogTest, ColorDialogTakesTheScriptedColour) {
    const struct {
        int code;
        const char* value;
        RgbColor expected;
        int name;
    } cases[] = {
        {1, "#336699", {0x33, 0x66, 0x99}, -1},
        {1, "12", {0xFF, 0x00, 0x00}, 12},
        {1, "#C0C0C0", {0xC0, 0xC0, 0xC0}, 8},
        {0, "#FFFFFF", {0x00, 0x80, 0x00}, 2},   // Cancel: the starting colour
    };
    ScopedResponder responder;
    for (const auto& c : cases) {
        ColorDialog dialog(nullptr);
        dialog.ChangeColorName(2);
        ScriptedResponder::Push(Answer(DialogKind::Color, c.code, {{"color", c.value}}));
        EXPECT_EQ(dialog.Execute(), c.code) << c.value;
        EXPECT_EQ(dialog.GetColor(), c.expected) << c.value;
        EXPECT_EQ(dialog.GetColorName(), c.name) << c.value;
    }
    EXPECT_EQ(ScriptedResponder::Log().front().kind, DialogKind::Color);
    EXPECT_EQ(ScriptedResponder::Log().front().text, "#008000") << "the colour it started with";
}

TEST_F(FontColorDialogTest, ShownModallyTheButtonsDecide) {
    FontDialog font(nullptr);
    font.ChangeFont(StartFont());
    WhenShown<QFontDialog>([](QFontDialog* d) {
        QFont f = d->currentFont();
        f.setBold(true);
        f.setStyleName(QString());   // as choosing "Bold" in the style list does
        d->setCurrentFont(f);
        if (auto* box = d->findChild<QComboBox*>("colorBox")) box->setCurrentIndex(9);
        d->accept();
    });
    EXPECT_EQ(font.Execute(), 1);
    Font bold = StartFont();
    bold.ChangeWeight(WEIGHT_BOLD);
    EXPECT_EQ(font.GetFont(), bold);
    EXPECT_EQ(font.GetColor(), (RgbColor{0, 0, 0xFF}));
    EXPECT_FALSE(font.IsVisible());

    WhenShown<QFontDialog>([](QFontDialog* d) { d->reject(); });
    EXPECT_EQ(font.Execute(), 0);
    EXPECT_EQ(font.GetFont(), bold);

    ColorDialog color(nullptr);
    color.ChangeColor(RgbColor{1, 2, 3});
    WhenShown<QColorDialog>([](QColorDialog* d) {
        EXPECT_EQ(d->currentColor(), QColor(1, 2, 3));
        d->setCurrentColor(QColor(0xFF, 0xFF, 0));
        d->accept();
    });
    EXPECT_EQ(color.Execute(), 1);
    EXPECT_EQ(color.GetColorName(), 14);
    WhenShown<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(9, 9, 9));
        d->reject();
    });
    EXPECT_EQ(color.Execute(), 0);
    EXPECT_EQ(color.GetColor(), (RgbColor{0xFF, 0xFF, 0}));
}

// Renders both dialogs as a scripted answer left them: into $ZUB_SCREENSHOT_DIR when
// it is set (to look at them), else into a temporary directory.
TEST_F(FontColorDialogTest, Screenshots) {
    QTemporaryDir temp;
    const QString dir = qEnvironmentVariableIsSet("ZUB_SCREENSHOT_DIR") ? qEnvironmentVariable("ZUB_SCREENSHOT_DIR")
                                                                          : temp.path();
    QDir().mkpath(dir);
    ScopedResponder responder;
    const auto shoot = [&](const char* file) {
        return [path = dir + "/" + file](void* d) {
            auto* dialog = static_cast<ModalDialog*>(d);
            ASSERT_TRUE(dialog->SaveScreenshot(String(path.toStdString())));
            const QImage image(path);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), ToQSize(dialog->GetSizePixel()));
        };
    };

    FontDialog font(nullptr);
    font.SetText("Font");
    font.ChangeFont(StartFont());
    ScriptedAnswer a = Answer(DialogKind::Font, 1, {{"name", "Liberation Serif"}, {"size", "140"}, {"italic", "1"},
                                                    {"underline", "1"}, {"color", "4"}});
    a.action = shoot("font-dialog.png");
    ScriptedResponder::Push(a);
    EXPECT_EQ(font.Execute(), 1);
    // The sample shows the chosen font in the chosen colour.
    auto* sample = GetFrameWidget(&font)->findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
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
