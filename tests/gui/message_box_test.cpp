/*
 * Runs message boxes and checks their answers, buttons, keys and layout. To test a running box, a
 * test first hands WhenModal a callback and then calls ShowMessageBox, which blocks while the
 * callback clicks or types, so the callback has to end the box. The layout tests build a
 * MessageDialogWindow without running it, because its constructor already settles buttons, sizes
 * and positions. They derive the expected numbers from the bare dialog resource and fixed text
 * metrics, while the last two tests measure real fonts. Application, screen size, text libraries
 * and font are shared state that has to be put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include "gui/dialog_base.h"
#include "gui/message_dialog_window.h"
#include "gui/text_metrics.h"
#include "gui_test_app.h"
#include "platform/gui/application.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/system.h"
#include "platform/tools/resmgr.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "tests/foundation/text_table.h"

namespace {

// The reset on both sides keeps windows, help requests and accelerators of one test out of the
// next; Pump then handles the events that the reset left in the queue.
class MessageBoxWindowTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        App().Reset();
        Pump();
    }
};

// The top-level widget of the running dialog (keys sent to it reach no button).
QWidget* DialogWidget() {
    QWidget* w = QApplication::activeWindow();
    // With no active window, the window around the focused widget stands in. With neither, the
    // result is null.
    if (!w && QApplication::focusWidget()) w = QApplication::focusWidget()->window();
    return w;
}

MessageDialogWindow* RunningBox(ModalDialog* dialog) {
    auto* box = dynamic_cast<MessageDialogWindow*>(dialog);
    // This is an EXPECT because an ASSERT needs a function that returns void. After a mismatch the
    // failure is recorded and null goes back to the caller.
    EXPECT_NE(box, nullptr) << "the running dialog is no message box";
    return box;
}

}  // namespace

TEST_F(MessageBoxWindowTest, PressedButtonGivesItsCode) {
    // One row is one run: build the box from kind and style, press one button, compare the answer.
    // Style 0x80 appears three times because its Yes, No and Cancel must give three different
    // codes.
    const struct {
        int kind;
        uint16_t style;
        MessageBoxButton press;
        int result;
    } cases[] = {
        {MessageBoxQuery, 0x80, ButtonYes, MessageResultYes},
        {MessageBoxQuery, 0x80, ButtonNo, MessageResultNo},
        {MessageBoxQuery, 0x80, ButtonCancel, MessageResultCancel},
        {MessageBoxWarning, 0x20, ButtonOk, MessageResultOk},
        {MessageBoxWarning, 0x20, ButtonCancel, MessageResultCancel},
        {MessageBoxError, 0x10, ButtonOk, MessageResultOk},
        {MessageBoxPlain, 0x100, ButtonRetry, MessageResultRetry},
        {MessageBoxQuery, 0x40, ButtonNo, MessageResultNo},
    };
    for (const auto& c : cases) {
        MessageDialog box(nullptr, c.kind, c.style, "Title", "Question?");
        // Registered before ShowMessageBox, because that call does not return until the box has
        // ended. The lambda may capture by reference since it runs inside that call, while the
        // loop's locals still live.
        WhenModal([&](ModalDialog* dialog) {
            MessageDialogWindow* window = RunningBox(dialog);
            // GetButton gives null for a button the style does not provide, so this is checked
            // before the click.
            ASSERT_NE(window->GetButton(c.press), nullptr);
            window->GetButton(c.press)->Click();
        });
        EXPECT_EQ(ShowMessageBox(&box), c.result) << c.kind << " " << std::hex << c.style;
    }
}

TEST_F(MessageBoxWindowTest, ButtonsFollowTheStyleAndHelpNeverEndsTheBox) {
    const struct {
        int kind;
        uint16_t style;
        // Indexed by the MessageBoxButton value, so the order must match that enum and the length
        // must be ButtonCount. Zero means the button must not exist. The checks treat 1 and 2
        // alike; the 2 marks for the reader the button that defaultButton names.
        std::vector<int> states;   // Help, OK, Cancel, Yes, No, Retry
        // Checked apart from the button set: 0x40 and 0x2040 give a query box the same Help, Yes
        // and No, but the default moves from Yes to No.
        MessageBoxButton defaultButton;
    } cases[] = {
        {MessageBoxInfo, 0x40, {1, 2, 0, 0, 0, 0}, ButtonOk},
        {MessageBoxQuery, 0x40, {1, 0, 0, 2, 1, 0}, ButtonYes},
        {MessageBoxQuery, 0x2040, {1, 0, 0, 1, 2, 0}, ButtonNo},
        {MessageBoxQuery, 0x1080, {1, 0, 1, 2, 1, 0}, ButtonYes},
        {MessageBoxWarning, 0x220, {1, 2, 1, 0, 0, 0}, ButtonOk},
    };
    for (const auto& c : cases) {
        MessageDialog box(nullptr, c.kind, c.style, "Title", "Text");
        // Built but not run: the buttons, their visibility and the default must be right as soon
        // as the constructor returns.
        MessageDialogWindow window(box);
        for (int b = 0; b < ButtonCount; ++b) {
            auto button = static_cast<MessageBoxButton>(b);
            EXPECT_EQ(window.GetButton(button) != nullptr, c.states[b] != 0) << b;
            if (window.GetButton(button)) {
                EXPECT_TRUE(window.GetButton(button)->IsVisible());
                // Tested on every existing button, so a second default button would fail as well
                // as a wrong one.
                EXPECT_EQ(window.GetButton(button)->IsDefaultButton(), button == c.defaultButton) << b;
            }
        }
    }
    // Help asks for help with the box's help id and leaves the box running.
    MessageDialog box(nullptr, MessageBoxError, 0x10, "Title", "Text");
    box.ChangeHelpId(3187);
    // The count is taken beforehand and compared as a difference, so the check does not depend on
    // the counter starting at zero.
    const uint32_t requests = App().GetHelp()->GetRequestCount();
    WhenModal([&](ModalDialog* dialog) {
        MessageDialogWindow* window = RunningBox(dialog);
        window->GetButton(ButtonHelp)->Click();
        // Checked between the two clicks: after Help the box must still be executing, and OK is
        // then what ends it and gives the answer.
        EXPECT_TRUE(window->IsInExecute());
        window->GetButton(ButtonOk)->Click();
    });
    EXPECT_EQ(ShowMessageBox(&box), MessageResultOk);
    EXPECT_EQ(App().GetHelp()->GetRequestCount(), requests + 1);
    EXPECT_EQ(App().GetHelp()->GetLastHelpId(), 3187u);
}

// A letter key answers the box without a button being clicked. N is tried with 0x40 and with 0x80,
// so it must work whether or not the box also has a Cancel button.
TEST_F(MessageBoxWindowTest, KeysOfYesNoAndRetry) {
    const struct {
        uint16_t style;
        Qt::Key key;
        const char* text;
        int result;
    } cases[] = {
        {0x40, Qt::Key_Y, "y", MessageResultYes},
        {0x40, Qt::Key_N, "n", MessageResultNo},
        {0x80, Qt::Key_N, "n", MessageResultNo},
        {0x100, Qt::Key_R, "r", MessageResultRetry},
    };
    for (const auto& c : cases) {
        QueryMessageBox box(nullptr, c.style, "Continue?");
        WhenModal([&](ModalDialog*) { TypeKey(c.key, c.text); });
        EXPECT_EQ(ShowMessageBox(&box), c.result) << std::hex << c.style;
        // The QueryMessageBox object is still alive here, so the accelerators must be gone when
        // ShowMessageBox returns, not just when the box object is destroyed.
        EXPECT_TRUE(App().GetAccelerators().empty()) << "the box's keys are removed with it";
    }
}

TEST_F(MessageBoxWindowTest, ReturnPressesTheDefaultButtonButNeverADisabledOne) {
    {
        // Style 0x2040 makes No the default. The answer No therefore shows that Return follows the
        // default and does not simply take Yes.
        QueryMessageBox box(nullptr, 0x2040, "Delete?");
        WhenModal([&](ModalDialog*) { TypeKeyTo(DialogWidget(), Qt::Key_Return, "\r"); });
        EXPECT_EQ(ShowMessageBox(&box), MessageResultNo);
    }
    {
        WarningMessageBox box(nullptr, 0x220, "Overwrite?");
        WhenModal([&](ModalDialog* dialog) {
            MessageDialogWindow* window = RunningBox(dialog);
            // OK is the default under 0x220, so disabling it leaves Return with a default button
            // that cannot be pressed.
            window->GetButton(ButtonOk)->Disable();
            // Not on a button: Return goes to the default button, which is disabled.
            TypeKeyTo(DialogWidget(), Qt::Key_Return, "\r");
            EXPECT_TRUE(window->IsInExecute()) << "Return pressed the disabled default button";
            // The refused Return leaves the box running, so Cancel has to end it; its code also
            // shows that OK was not the answer.
            window->GetButton(ButtonCancel)->Click();
        });
        EXPECT_EQ(ShowMessageBox(&box), MessageResultCancel);
    }
}

TEST_F(MessageBoxWindowTest, EscapeCancelsClosesOrIsRefusedByAYesNoBox) {
    {
        // Three outcomes of Escape, depending on the buttons: here a Cancel button exists and
        // gives its code.
        WarningMessageBox box(nullptr, 0x20, "Go on?");
        WhenModal([&](ModalDialog*) { TypeKey(Qt::Key_Escape, "\x1b"); });
        EXPECT_EQ(ShowMessageBox(&box), MessageResultCancel);
    }
    {
        // An info box has no Cancel button. Escape closes it all the same, and the caller gets the
        // same code as for Cancel, so the two cannot be told apart by the result.
        InfoMessageBox box(nullptr, "Done.");
        WhenModal([&](ModalDialog*) { TypeKey(Qt::Key_Escape, "\x1b"); });
        EXPECT_EQ(ShowMessageBox(&box), MessageResultCancel) << "a closed box answers 0";
    }
    {
        QueryMessageBox box(nullptr, 0x40, "Save?");
        WhenModal([&](ModalDialog* dialog) {
            TypeKey(Qt::Key_Escape, "\x1b");
            // Close is tried as well as the key, since both routes must be refused: it returns
            // false and the box goes on executing until N answers it.
            EXPECT_FALSE(dialog->Close());
            EXPECT_TRUE(dialog->IsInExecute()) << "a Yes/No box needs an answer";
            TypeKey(Qt::Key_N, "n");
        });
        EXPECT_EQ(ShowMessageBox(&box), MessageResultNo);
    }
}

TEST_F(MessageBoxWindowTest, TitleTextHelpIdAndTheModalTracker) {
    WorkWindow main(nullptr);
    // The error box below is given no title of its own, so it must show this text of the
    // application window.
    main.SetText("ZUB/C++ - model.zub");
    App().SetAppWindow(&main);
    main.Show();
    // "~" and "&" in a message are shown as they are, never as a mnemonic.
    ErrorMessageBox box(nullptr, 0x10, "model~1 & co.zub: The file cannot be read.");
    box.ChangeHelpId(3002);
    WhenModal([&](ModalDialog* dialog) {
        MessageDialogWindow* window = RunningBox(dialog);
        EXPECT_EQ(window->GetText(), String("ZUB/C++ - model.zub"));
        EXPECT_EQ(window->GetTextField().GetText(), String("model~1 & co.zub: The file cannot be read."));
        // The label is looked up by object name because the stored text alone would not show
        // whether Qt received a changed string, for example with a doubled "&".
        QLabel* label = DialogWidget() ? DialogWidget()->findChild<QLabel*>("FixedText_1") : nullptr;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), "model~1 & co.zub: The file cannot be read.");
        EXPECT_EQ(window->GetHelpId(), 3002u);
        EXPECT_TRUE(GetModalDialogTracker().IsActive());
        EXPECT_FALSE(main.IsEnabled()) << "a box without parent disables the main window";
        window->GetButton(ButtonOk)->Click();
    });
    EXPECT_EQ(ShowMessageBox(&box), MessageResultOk);
    // The main window was disabled only for the run and must be usable again once ShowMessageBox
    // has returned.
    EXPECT_TRUE(main.IsEnabled());
}

TEST_F(MessageBoxWindowTest, MissingTextShowsTheRealInformationBox) {
    // The table holds text 1434 and nothing else, so a request for 2128 must fail and lead to the
    // information box, whose message names the library file and the missing id.
    TextTable second({{1434, "rtf1"}}, "ZUBRES1.DLL");
    ResMgr library(second.Directory());
    SetTextLibraries(nullptr, &library, nullptr);
    // A second manager over the same directory, distinct from the library, so that the check after
    // the load can tell whether the current manager was left as it was.
    ResMgr other(second.Directory());
    Resource::SetResManager(&other);
    // The checks on the box sit in the callback. Without this flag the test would also pass if no
    // box appeared and the callback did not run.
    bool shown = false;
    WhenModal([&](ModalDialog* dialog) {
        MessageDialogWindow* window = RunningBox(dialog);
        shown = true;
        EXPECT_EQ(window->GetTextField().GetText(), String("ZUBRES1.DLL: String not found, ID=2128"));
        EXPECT_EQ(window->GetHelpId(), 3187u);
        EXPECT_NE(window->GetPicture(), nullptr);
        EXPECT_EQ(window->GetButton(ButtonCancel), nullptr);
        window->GetButton(ButtonOk)->Click();
    });
    // The load blocks while the box is up and still returns an empty string afterwards, not null.
    EXPECT_STREQ(LoadResText(2128).GetStr(), "");
    EXPECT_TRUE(shown);
    EXPECT_EQ(Resource::GetResManager(), &other);
    // Both registrations point to local objects, so they are cleared before those objects go out
    // of scope.
    Resource::SetResManager(nullptr);
    SetTextLibraries(nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Size and layout, measured with fixed metrics: one pixel per character and
// lines as high as the resource's text field.

namespace {

// Sizes and positions in the unchanged resource, the base from which the layout tests compute what
// they expect.
struct Geometry {
    Size dialog;
    Point textPos;
    Size textSize;
};

// The dialog resource as it is, before the box lays itself out.
Geometry ResourceGeometry(uint16_t resource) {
    DialogBase dialog(nullptr, ResId(resource, RSC_MODALDIALOG));
    FixedText text(&dialog, ResId(1));
    return {dialog.GetOutputSizePixel(), text.GetPosPixel(), text.GetSizePixel()};
}

String Words(int count) {
    std::string text;
    // Words are joined by one blank, with none at the ends, so the text is 9 * count - 1
    // characters long: two words make 17. The width formulas below rely on this.
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string("abcdefgh");
    return String(text.c_str());
}

}  // namespace

TEST_F(MessageBoxWindowTest, OneLineTextKeepsTheResourceSizeButForTheButtonRow) {
    // Read before the metrics are set, because the fixed line height is taken from this resource's
    // text field.
    const Geometry g = ResourceGeometry(8986);
    FixedMetrics metrics(1, g.textSize.Height());
    // Must be in force before the window is built, since the constructor measures the text. At one
    // pixel per character "short" is 5 pixels wide.
    ScopedMetrics scoped(metrics);
    InfoMessageBox box(nullptr, "short");
    MessageDialogWindow window(box);
    EXPECT_EQ(window.GetTextField().GetSizePixel(), g.textSize);

    // The row: OK and Help, centred, at the bottom; the picture centred above it.
    PushButton* ok = window.GetButton(ButtonOk);
    PushButton* help = window.GetButton(ButtonHelp);
    const Size b = help->GetSizePixel();
    // The gap is the margin to the right of the text. A dialog 200 wide with a text 140 wide at x
    // 50 would give 10.
    const long spacingW = g.dialog.Width() - g.textSize.Width() - g.textPos.X();
    const long spacingH = g.textSize.Height();
    // Two buttons need three gaps: before, between and after. With gaps of 10 and buttons of 50
    // the row is 130 wide.
    const long rowW = spacingW * 3 + b.Width() * 2;
    const long rowH = spacingH / 2 + b.Height();
    // The expectations below hold for a row that fits the dialog; a wider row would widen the box,
    // which another test covers.
    ASSERT_LE(rowW, g.dialog.Width());
    const Size d = window.GetOutputSizePixel();
    EXPECT_EQ(d, Size(g.dialog.Width(), g.dialog.Height() + rowH));
    // The row is centred and its first button starts one gap inside it: in a dialog 200 wide, a
    // row of 130 puts OK at 35 + 10 = 45. The buttons sit at the top of the row, which leaves half
    // a text line free below them.
    EXPECT_EQ(ok->GetPosPixel(), Point((d.Width() - rowW) / 2 + spacingW, d.Height() - rowH));
    EXPECT_EQ(help->GetPosPixel().X() - ok->GetPosPixel().X(), b.Width() + spacingW);
    const long pictureHeight = window.GetPicture()->GetSizePixel().Height();
    EXPECT_EQ(window.GetPicture()->GetPosPixel().Y(), (d.Height() - pictureHeight - rowH) / 2);
}

TEST_F(MessageBoxWindowTest, LongTextWidensTheBoxUntilItFitsInTwoLines) {
    const Geometry g = ResourceGeometry(8988);
    const long w = g.textSize.Width();
    const long lineHeight = g.textSize.Height();
    FixedMetrics metrics(1, lineHeight);
    ScopedMetrics scoped(metrics);
    System::SetScreenSizeOverride(Size(100 * w, 600));   // no limit from the screen

    // Words of 8 pixels and a blank: a line of width x holds (x + 1) / 9 of them.
    auto perLine = [](long width) { return static_cast<int>((width + 1) / 9); };
    // Rounds the line count up: 23 words at 11 per line give (23 + 10) / 11 = 3 lines.
    auto height = [&](int words, long width) { return (words + perLine(width) - 1) / perLine(width) * lineHeight; };
    // One word more than two full lines. With w = 100 that is 23 words, three lines at w; at 2w -
    // 1 = 199 a line holds 22, so two lines are enough and widening stops there.
    const int twice = 2 * perLine(w) + 1;   // more than two lines at w
    ErrorMessageBox box(nullptr, 0x10, Words(twice));
    MessageDialogWindow window(box);
    EXPECT_EQ(window.GetTextField().GetSizePixel(), Size(2 * w - 1, height(twice, 2 * w - 1)));
    // The dialog grows by what the text field gained: 2w - 1 less w.
    EXPECT_EQ(window.GetOutputSizePixel().Width(), g.dialog.Width() + w - 1);

    // Four times as wide when twice is not enough.
    const int fourTimes = 2 * perLine(2 * w - 1) + 1;
    ErrorMessageBox longer(nullptr, 0x10, Words(fourTimes));
    MessageDialogWindow wider(longer);
    EXPECT_EQ(wider.GetTextField().GetSizePixel(), Size(4 * w - 3, height(fourTimes, 4 * w - 3)));
    EXPECT_LE(wider.GetTextField().GetSizePixel().Height(), 2 * lineHeight);

    // Never past two thirds of the screen: the text stays high instead.
    System::SetScreenSizeOverride(Size(3 * w, 600));
    ErrorMessageBox limited(nullptr, 0x10, Words(fourTimes));
    MessageDialogWindow narrow(limited);
    EXPECT_EQ(narrow.GetTextField().GetSizePixel().Width(), 2 * w - 1);
    EXPECT_GT(narrow.GetTextField().GetSizePixel().Height(), 2 * lineHeight);
    // The override is static state, so it is handed back empty for the tests that follow.
    System::SetScreenSizeOverride(Size());
}

TEST_F(MessageBoxWindowTest, LineBreaksAreMeasuredAndCarriageReturnsIgnored) {
    const Geometry g = ResourceGeometry(8987);
    const long w = g.textSize.Width();
    const long lineHeight = g.textSize.Height();
    FixedMetrics metrics(1, lineHeight);
    ScopedMetrics scoped(metrics);
    System::SetScreenSizeOverride(Size(100 * w, 600));
    // A carriage return counts for nothing, alone or doubled before a line feed. The second text
    // thus measures like the first, and the third is a single line that leaves the field at its
    // resource width.
    const struct {
        const char* text;
        // Expected width of the text field; the first doubling is kept even though it saves no
        // line.
        long width;
        long lines;
    } cases[] = {
        // Widening cannot reduce four lines: one doubling, then the count stands.
        {"a\nb\nc\nd", 2 * w - 1, 4},
        {"a\r\nb\r\nc\r\r\nd", 2 * w - 1, 4},
        {"a\rb\rc\rd", w, 1},
    };
    for (const auto& c : cases) {
        WarningMessageBox box(nullptr, 0x10, c.text);
        MessageDialogWindow window(box);
        EXPECT_EQ(window.GetTextField().GetSizePixel(), Size(c.width, c.lines * lineHeight)) << c.text;
    }
    System::SetScreenSizeOverride(Size());
}

TEST_F(MessageBoxWindowTest, WideButtonRowWidensTheBoxAndMovesTheText) {
    const Geometry g = ResourceGeometry(8984);
    FixedMetrics metrics(1, g.textSize.Height());
    ScopedMetrics scoped(metrics);
    PlainMessageBox box(nullptr, 0x80, "Title", "Save?");
    MessageDialogWindow window(box);
    // Help stands for the whole row: the positions below step by this one width, so the four
    // buttons must be equally wide.
    const Size b = window.GetButton(ButtonHelp)->GetSizePixel();
    const long spacingW = g.dialog.Width() - g.textSize.Width() - g.textPos.X();
    const long rowW = spacingW * 5 + b.Width() * 4;   // Yes, No, Cancel, Help
    // Makes sure the resource really is too narrow, as otherwise the box would keep its width and
    // the checks below would test nothing.
    ASSERT_GT(rowW, g.dialog.Width());
    EXPECT_EQ(window.GetOutputSizePixel().Width(), rowW);
    // Half of the extra width goes to the left of the text. A dialog of 200 widened to 250 moves
    // it by 25.
    EXPECT_EQ(window.GetTextField().GetPosPixel().X(), g.textPos.X() + (rowW - g.dialog.Width()) / 2);
    long x = spacingW;
    // The order of this list is the expected order from left to right. The row fills the box
    // exactly, so the first button starts one gap from the edge.
    for (MessageBoxButton button : {ButtonYes, ButtonNo, ButtonCancel, ButtonHelp}) {
        EXPECT_EQ(window.GetButton(button)->GetPosPixel().X(), x) << button;
        x += b.Width() + spacingW;
    }
}

// With the application font, as the program shows it: the question's second
// line is not cut off at the bottom of its field.
TEST_F(MessageBoxWindowTest, EveryLineOfTheTextFitsItsFieldInTheApplicationFont) {
    for (const char* text : {"Are you sure to delete the selected group?",
                             "The objectbase has been changed. Do you want to save the changes?",
                             "first line\nsecond line with descenders: gjpqy"}) {
        SCOPED_TRACE(text);
        QueryMessageBox box(nullptr, MessageStyleYesNo, text);
        MessageDialogWindow window(box);
        const Size field = window.GetTextField().GetSizePixel();
        // The field must be at least as high as its own text needs at the final width. No fixed
        // metrics are set here, so real font heights count.
        EXPECT_GE(field.Height(), window.GetTextField().GetTextHeightForWidth(field.Width()));
        EXPECT_LE(window.GetTextField().GetPosPixel().Y() + field.Height(),
                  window.GetOutputSizePixel().Height()) << "inside the box";
    }
}

// In the fonts the program may run with (its own application font first: "MS Sans
// Serif" 8 bold, whose lines take a few pixels more than their line spacing when
// wrapped): every line of the question lies inside its field, measured by the
// field's own font.
TEST_F(MessageBoxWindowTest, EveryLineOfTheQuestionFitsItsFieldInEachApplicationFont) {
    // The application font outlives a window, so it is kept here and set back after the loop.
    const Font saved = App().GetAppFont();
    struct FontCase {
        const char* name;
        long height;
        FontWeight weight;
    };
    const FontCase fonts[] = {
        {"MS Sans Serif", 8, WEIGHT_BOLD},
        {"Arial", 10, WEIGHT_NORMAL},
        {"Times New Roman", 12, WEIGHT_NORMAL},
    };
    for (const FontCase& f : fonts) {
        Font font(f.name, Size(0, f.height));
        font.ChangeFamily(FAMILY_SWISS);
        font.ChangePitch(PITCH_VARIABLE);
        font.ChangeWeight(f.weight);
        // Must come before the window is built, because the layout is computed in the constructor.
        App().ChangeAppFont(font);
        for (const char* text : {"The objectbase has been changed. Do you want to save the changes?",
                                 "first line\nsecond line with descenders: gjpqy"}) {
            SCOPED_TRACE(std::string(f.name) + ": " + text);
            QueryMessageBox box(nullptr, MessageStyleYesNo, text);
            MessageDialogWindow window(box);
            QLabel* field = nullptr;
            // The window may hold other labels, so the text field is recognised by its text.
            for (QLabel* label : GetQWidget(&window)->findChildren<QLabel*>())
                if (label->text() == QString::fromUtf8(text)) field = label;
            ASSERT_NE(field, nullptr);
            // Wraps at the field's real width, with a height of 10000 so that the rectangle does
            // not limit the result.
            const QRect lines = QFontMetrics(field->font()).boundingRect(QRect(0, 0, field->width(), 10000),
                                                                          Qt::TextWordWrap, field->text());
            // Guards the next check: a text on one line could not show that a second line is cut
            // off.
            EXPECT_GE(lines.height(), 2 * QFontMetrics(field->font()).height()) << "two lines";
            EXPECT_GE(field->height(), lines.height()) << "the last line is cut off";
            // Asks the label itself too, since its own height for a width can differ from the bare
            // font rectangle.
            EXPECT_GE(field->height(), field->heightForWidth(field->width()));
            EXPECT_LE(field->y() + field->height(), field->parentWidget()->height()) << "inside the box";
        }
    }
    App().ChangeAppFont(saved);
}
