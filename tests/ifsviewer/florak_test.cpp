/*
 * Drives the Florak form as a user would and checks what appears on the screen, in the menus, in
 * saved files and on paper. A modal dialog would block the test, so its answer is pushed to
 * ScriptedResponder before the command that opens it; the answer can inspect and operate the
 * dialog and then end it. The responder's log tells which dialogs were opened, and the fixture
 * fails a test that leaves an answer unused. Drawings are judged by counting changed pixels,
 * printing by the calls a RecordingPrinter collects or by a real PDF file. The tests share one
 * Application, but each gets a new form of fixed size.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <cstring>
#include <map>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "gui/gui_services.h"
#include "ifsviewer/app/florak.h"
#include "platform/gui/application.h"
#include "platform/gui/printer.h"
#include "platform/tools/recording_printer.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// One application for the whole run, made at the first call and not destroyed, so it outlives the
// form of each test.
Application& App() {
    static Application* app = [] {
        auto* a = new Application;
        Application::InitToolkit();
        InstallGuiServices();
        return a;
    }();
    return *app;
}

// The scripted answer of the next modal dialog: `act` runs on it, then `code` presses
// OK (1) or Cancel (0).
template <class Dialog>
void NextDialog(int code, std::function<void(Dialog&)> act = nullptr, std::string* title = nullptr) {
    // Only queues the answer; nothing runs until a dialog opens. `title` and whatever `act` refers
    // to must therefore still exist at that time.
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = code;
    answer.action = [act, title](void* d) {
        // The responder passes an untyped pointer, which has to be read as ModalDialog first; only
        // then can dynamic_cast check for the expected class. A failed check ends just this
        // action, not the test.
        auto* dialog = dynamic_cast<Dialog*>(static_cast<ModalDialog*>(d));
        ASSERT_NE(dialog, nullptr) << "another dialog than expected";
        if (title)
            *title = dialog->GetText().Std();
        if (act)
            act(*dialog);
    };
    ScriptedResponder::Push(answer);
}

class FlorakTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        ScriptedResponder::Install();
        // Trouble noticed by the responder itself becomes an ordinary test failure with its
        // message.
        ScriptedResponder::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        form = std::make_unique<FlorakForm>();
        form->Show();
        // The checks below depend on this size: the kept picture and the saved bitmap are 640 by
        // 480 pixels, and the print sizes are worked out from that.
        form->SetOutputSizePixel(Size(640, 480));
        App().Reschedule();
        form->Resize();
        // Each test begins with an empty drawing area, so DrawnPixels counts only what the test
        // draws.
        form->Cls();
    }
    void TearDown() override {
        // The form goes first, while the responder is still installed to answer anything it might
        // ask.
        form.reset();
        // A leftover answer means that an expected dialog did not open.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        ScriptedResponder::Uninstall();
    }
    // Pixels of the drawing area above the progress bar that differ from the background.
    long DrawnPixels() {
        Size size = form->GetOutputSizePixel();
        // The 20 rows at the bottom are left out because the progress bar lies there.
        Bitmap b = form->GetBitmap(Point(0, 0), Size(size.Width(), size.Height() - 20));
        // The top byte is forced to the same value on both sides, so only red, green and blue are
        // compared.
        uint32_t back = form->GetBackColor().GetRGB() | 0xFF000000u;
        long n = 0;
        for (long y = 0; y < b.GetHeight(); ++y)
            for (long x = 100; x < b.GetWidth(); ++x)   // right of the shortcuts
                n += (b.GetPixel(x, y) | 0xFF000000u) != back;
        return n;
    }
    void Shot(Window& w, const std::string& name) {
        // With the environment variable set, the pictures go to that directory to be looked at;
        // otherwise they go to the test's temporary one.
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : dir.Path()) / (name + ".png");
        ASSERT_TRUE(w.SaveScreenshot(String(path.string())));
    }
    std::unique_ptr<FlorakForm> form;
    testsupport::TempDir dir;
};

}  // namespace

// The state of a new form before Load and before any command. The menu arrays are indexed from 0
// in menu order, so display item 0 is Show Progress and colour item 1 is White on Black.
TEST_F(FlorakTest, StartsWhiteOnBlackWithShowProgressAndSaveAndPrintDisabled) {
    EXPECT_EQ(form->GetText(), "Florak32: Iterated Function Systems");
    EXPECT_TRUE(form->mnuDisplayItem.IsChecked(0));
    EXPECT_FALSE(form->mnuDisplayItem.IsChecked(1));
    EXPECT_TRUE(form->mnuColorItem.IsChecked(1));
    EXPECT_FALSE(form->mnuColorItem.IsChecked(0));
    EXPECT_FALSE(form->mnuFileItem.IsEnabled(0));
    EXPECT_FALSE(form->mnuFileItem.IsEnabled(1));
    // Click on a disabled item does nothing and says so by returning false.
    EXPECT_FALSE(form->mnuFileItem.Click(0));
    EXPECT_EQ(form->GetBackColor(), Color(COL_BLACK));
    EXPECT_EQ(form->GetForeColor(), Color(COL_WHITE));
    EXPECT_EQ(form->mnuViewItem.GetCaption(1), "~Chaos Algorithm Method");
}

TEST_F(FlorakTest, LoadShowsTheAboutBoxFirstThenTheMaximisedForm) {
    // A second form is needed because the fixture shows its own one without calling Load.
    FlorakForm fresh;
    std::string title;
    // Starts as true, so the check below also fails if the action never ran.
    bool visibleDuringAbout = true;
    // Asks the form from inside the dialog, the only moment at which its hidden state can be seen.
    NextDialog<AboutDialog>(1, [&](AboutDialog&) { visibleDuringAbout = fresh.IsVisible(); }, &title);
    fresh.Load();
    EXPECT_EQ(title, "About Florak32: Iterated Function Systems");
    EXPECT_FALSE(visibleDuringAbout);
    EXPECT_TRUE(fresh.IsVisible());
    EXPECT_TRUE(fresh.IsMaximized());
}

TEST_F(FlorakTest, ChaosDialogReportsItsChoiceAndDraws) {
    NextDialog<ChaosDialog>(1, [](ChaosDialog& d) {
        EXPECT_EQ(d.GetText(), "Chaos Algorithm Options");
        EXPECT_EQ(d.options.GetSelected(), 0);
        // One step of the scroll bar stands for 1,000 in the text: 25 shows 25,000, a page down
        // adds 5 and shows 30,000, and dragging to 2 shows 2,000.
        EXPECT_EQ(d.hsbChaos.GetThumbPos(), 25);
        EXPECT_EQ(d.txtChaos.GetText(), "25,000");
        d.options.Select(1);
        d.hsbChaos.DoScroll(SCROLL_PAGEDOWN);
        EXPECT_EQ(d.txtChaos.GetText(), "30,000");
        d.hsbChaos.DoScroll(SCROLL_DRAG, 2);
        EXPECT_EQ(d.txtChaos.GetText(), "2,000");
    });
    form->RunChaosMethod();
    // The second option was selected in the dialog, and the form reports it by its index.
    EXPECT_EQ(form->GetLastIndex(), 1);
    App().Reschedule();   // the drawing stays on the screen after the command
    EXPECT_GT(DrawnPixels(), 300);
    // The bar is back at zero after the drawing, but its maximum still shows the 2 chosen in the
    // dialog.
    EXPECT_EQ(form->progressBar.GetValue(), 0);
    EXPECT_EQ(form->progressBar.GetMax(), 2);
}

TEST_F(FlorakTest, CancelFrameCloseAndZeroIterationsLeaveTheWindowCleared) {
    form->Line(Point(200, 100), Point(400, 300));
    // Makes sure the line is visible to DrawnPixels; otherwise a count of zero afterwards would
    // prove nothing.
    ASSERT_GT(DrawnPixels(), 0);
    NextDialog<ChaosDialog>(0);
    form->RunChaosMethod();
    // -1 means that no system has been drawn. The window is cleared all the same, so the command
    // wipes the old picture even when its dialog is cancelled.
    EXPECT_EQ(form->GetLastIndex(), -1);
    EXPECT_EQ(DrawnPixels(), 0);

    form->Line(Point(200, 100), Point(400, 300));
    // The action closes the dialog itself, which has to count as a cancel just like the button.
    NextDialog<MrcmDialog>(2, [](MrcmDialog& d) { d.Close(); });   // the window frame's close
    form->RunMrcmMethod();
    EXPECT_EQ(form->GetLastIndex(), -1);
    EXPECT_EQ(DrawnPixels(), 0);

    NextDialog<ChaosDialog>(1, [](ChaosDialog& d) {
        d.hsbChaos.DoScroll(SCROLL_DRAG, 0);
        // The text is the position followed by ",000", so zero shows as 0,000.
        EXPECT_EQ(d.txtChaos.GetText(), "0,000");
    });
    form->RunChaosMethod();
    // The dialog was accepted, so the index is 0 and not -1 although nothing was drawn.
    EXPECT_EQ(form->GetLastIndex(), 0);
    EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(FlorakTest, OptionDialogsReopenWithTheirInitialValues) {
    // All three kinds of control are changed before the cancel, so a value carried over into the
    // next dialog would be noticed whichever it is.
    NextDialog<MrcmDialog>(0, [](MrcmDialog& d) {
        d.options.Select(6);
        d.hsbMRCM.DoScroll(SCROLL_DRAG, 7);
        d.optSegInit.Check();
    });
    form->RunMrcmMethod();
    NextDialog<MrcmDialog>(0, [](MrcmDialog& d) {
        EXPECT_EQ(d.GetText(), "MRCM Options");
        EXPECT_EQ(d.options.GetSelected(), 0);
        EXPECT_EQ(d.hsbMRCM.GetThumbPos(), 0);
        EXPECT_EQ(d.txtMRCM.GetText(), "0");
        EXPECT_TRUE(d.optTriInit.IsChecked());
        EXPECT_FALSE(d.optSegInit.IsChecked());
    });
    form->RunMrcmMethod();
}

TEST_F(FlorakTest, ResultOnlyKeepsThePictureAndSavesItAsBmp) {
    // Item 1 is Result Only. It turns on the kept picture, and with that Save Image and Print,
    // which need one.
    form->mnuDisplayItem.Click(1);
    EXPECT_TRUE(form->mnuDisplayItem.IsChecked(1));
    EXPECT_TRUE(form->mnuFileItem.IsEnabled(0));
    EXPECT_TRUE(form->mnuFileItem.IsEnabled(1));
    EXPECT_TRUE(form->IsAutoRedraw());
    NextDialog<MrcmDialog>(1, [](MrcmDialog& d) {
        d.hsbMRCM.DoScroll(SCROLL_DRAG, 4);
        d.optSegInit.Check();
    });
    form->RunMrcmMethod();
    // The segment was chosen as the starting shape instead of the triangle.
    EXPECT_FALSE(form->GetLastTriangle());
    ASSERT_FALSE(form->GetImage().IsEmpty());
    const long drawn = DrawnPixels();
    EXPECT_GT(drawn, 100);
    // Forces a repaint without drawing again, so the pixels can only come from the kept picture.
    form->Invalidate();
    form->Update();
    EXPECT_EQ(DrawnPixels(), drawn);   // a repaint shows the kept picture

    const fs::path bmp = dir / "sierpinski.bmp";
    ScriptedResponder::PushFile(String(bmp.string()));
    form->mnuFileItem.Click(0);
    const std::string bytes = testsupport::ReadFileBytes(bmp);
    // 54 bytes are the two headers of a BMP file, 14 and 40; the pixels follow.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes[28], 24);                              // bits a pixel
    int32_t width = 0;
    // The width is a four-byte number at offset 18. Copying it avoids reading through a pointer
    // that may not be aligned.
    std::memcpy(&width, &bytes[18], sizeof width);
    EXPECT_EQ(width, 640);
    // A BMP row is padded to a multiple of four bytes. 640 * 3 = 1920 is one already, so the file
    // has exactly 54 + 921600 bytes.
    EXPECT_EQ(bytes.size(), 54u + 640 * 3 * 480);
    // The file did not exist, so the file dialog is the last entry and no question about
    // overwriting follows it.
    EXPECT_TRUE(ScriptedResponder::Log().back().kind == DialogKind::File);
}

TEST_F(FlorakTest, SaveImageAsksBeforeOverwritingAndReportsFailures) {
    // Does directly what the Result Only menu item does, so that there is a picture to save.
    form->ShowProgressMode(false);
    const fs::path existing = dir / "old.bmp";
    testsupport::WriteFileBytes(existing, "keep me");

    ScriptedResponder::PushFile(String(existing.string()));
    // The answers are used in the order they are pushed: first the file name, then the button of
    // the overwrite question.
    ScriptedResponder::PushButton(MessageResultNo);
    form->SaveImage();
    EXPECT_EQ(testsupport::ReadFileBytes(existing), "keep me");
    EXPECT_NE(ScriptedResponder::Log().back().text.Search("already exists"), String::NotFound);

    ScriptedResponder::PushFile(String(existing.string()));
    ScriptedResponder::PushButton(MessageResultYes);
    form->SaveImage();
    EXPECT_EQ(testsupport::ReadFileBytes(existing).substr(0, 2), "BM");

    ScriptedResponder::ClearLog();
    // The directory does not exist, so opening the file fails after the dialog has been accepted.
    ScriptedResponder::PushFile(String((dir / "missing" / "x.bmp").string()));
    ScriptedResponder::PushButton(MessageResultOk);
    form->SaveImage();
    // The file dialog and the error message, with no overwrite question between them.
    ASSERT_EQ(ScriptedResponder::Log().size(), 2u);
    EXPECT_EQ(ScriptedResponder::Log()[1].kind, DialogKind::MessageBox);
    EXPECT_NE(ScriptedResponder::Log()[1].text.Search("could not be saved"), String::NotFound);

    ScriptedResponder::ClearLog();
    ScriptedResponder::PushFile(String(), 0);   // Cancel: nothing else is asked
    form->SaveImage();
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
}

TEST_F(FlorakTest, ColoursPresetsAndCustom) {
    form->mnuColorItem.Click(0);
    EXPECT_EQ(form->GetBackColor(), Color(COL_WHITE));
    EXPECT_EQ(form->GetForeColor(), Color(COL_BLACK));
    EXPECT_TRUE(form->mnuColorItem.IsChecked(0));
    EXPECT_FALSE(form->mnuColorItem.IsChecked(1));

    // A cancelled colour dialog must change neither the colour nor the check mark of the preset.
    ScriptedAnswer cancel;
    cancel.kind = DialogKind::Color;
    cancel.code = 0;
    ScriptedResponder::Push(cancel);
    form->mnuCustomItem.Click(0);
    EXPECT_EQ(form->GetForeColor(), Color(COL_BLACK));
    EXPECT_TRUE(form->mnuColorItem.IsChecked(0));

    ScriptedAnswer pick;
    pick.kind = DialogKind::Color;
    pick.code = 1;
    // #FF8000 is red 255, green 128 and blue 0, as checked below.
    pick.values["color"] = "#FF8000";
    ScriptedResponder::Push(pick);
    form->mnuCustomItem.Click(0);
    EXPECT_EQ(form->GetForeColor(), Color(255, 128, 0));
    // Once a colour has been picked by hand neither preset describes the form, so both lose their
    // check mark. The background stays as the preset left it.
    EXPECT_FALSE(form->mnuColorItem.IsChecked(0));
    EXPECT_FALSE(form->mnuColorItem.IsChecked(1));
    EXPECT_EQ(form->GetBackColor(), Color(COL_WHITE));
}

TEST_F(FlorakTest, CoefficientGridShowsTheChosenSystem) {
    // The dialog opens with the first system, which has three maps: rows 0 to 2 are filled and row
    // 3 is empty. GetCell counts from 0, so row3 is compared with row 2.
    NextDialog<IfsViewDialog>(1, [this](IfsViewDialog& d) {
        EXPECT_EQ(d.GetText(), "View IFS Codes");
        const char* row3[] = {"0.5", "0", "0", "0.5", "0.25", "0.5"};
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(d.GetCell(2, c).GetText(), row3[c]) << c;
        EXPECT_EQ(d.GetCell(1, 4).GetText(), "0.5");
        EXPECT_EQ(d.GetCell(1, 5).GetText(), "0");
        EXPECT_EQ(d.GetCell(3, 0).GetText(), "");
        Shot(d, "florak_ifs_codes");
        d.options.GetOption(5).Click();   // Swirl: two maps
        EXPECT_EQ(d.GetCell(0, 0).GetText(), "0.745");
        EXPECT_EQ(d.GetCell(1, 0).GetText(), "-0.424");
        // Row 2 was filled by the first system, so finding it empty proves that a smaller system
        // clears what a larger one left behind.
        for (int r = 2; r < 5; ++r)
            for (int c = 0; c < 6; ++c)
                EXPECT_EQ(d.GetCell(r, c).GetText(), "") << r << "," << c;
        // Five maps use the whole grid, down to its last cell at row 4, column 5.
        d.options.GetOption(4).Click();   // Pentagon: five maps
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(d.GetCell(r, 0).GetText(), "0.382") << r;
        EXPECT_EQ(d.GetCell(4, 5).GetText(), "0.06");
    });
    form->mnuViewItem.Click(2);
}

TEST_F(FlorakTest, ShortcutsRunTheirCommands) {
    // Each answer names its dialog class, so a picture wired to the wrong command fails inside
    // NextDialog. Cancelling is enough, as only the opening matters here.
    NextDialog<MrcmDialog>(0);
    form->imgMRCM.Click();
    NextDialog<ChaosDialog>(0);
    form->imgChaos.Click();
    NextDialog<IfsViewDialog>(1);
    form->imgCode.Click();
    EXPECT_EQ(ScriptedResponder::Log().size(), 3u);
}

TEST_F(FlorakTest, DialogAndWindowPictures) {
    NextDialog<ChaosDialog>(0, [this](ChaosDialog& d) { Shot(d, "florak_chaos_dialog"); });
    form->RunChaosMethod();
    NextDialog<MrcmDialog>(0, [this](MrcmDialog& d) { Shot(d, "florak_mrcm_dialog"); });
    form->RunMrcmMethod();
    NextDialog<AboutDialog>(1, [this](AboutDialog& d) { Shot(d, "florak_about"); });
    form->mnuHelpItem.Click(0);
    // The menu bar is shown only in the window picture and has to be attached for it.
    App().SetAppWindow(form.get());
    App().ChangeAppMenu(&form->GetMenuBar());
    NextDialog<MrcmDialog>(1, [](MrcmDialog& d) { d.hsbMRCM.DoScroll(SCROLL_DRAG, 6); });
    form->RunMrcmMethod();
    App().Reschedule();
    Shot(*form, "florak_window");
    // Taken off again, because the application lives on while the form is destroyed at the end of
    // the test.
    App().ChangeAppMenu(nullptr);
    App().SetAppWindow(nullptr);
}

// Every system drawn both ways, for review by eye; each leaves a picture in its frame.
TEST_F(FlorakTest, EverySystemRendersIntoItsFrame) {
    form->ShowProgressMode(false);
    for (int index = 0; index < ATTRACTOR_COUNT; ++index) {
        const int n = static_cast<int>(GetAttractorTable(index).maps.size());
        // Each level of the copy machine multiplies the shapes by the number of maps, so the depth
        // falls as that number grows: 2^9 = 512, 3^7 = 2187, 4^5 = 1024 and 5^4 = 625 shapes.
        const int depth = n == 2 ? 9 : n == 3 ? 7 : n == 4 ? 5 : 4;
        for (int method = 0; method < 2; ++method) {
            // Both methods draw into the same window, so it is cleared first and the count belongs
            // to one picture only.
            form->Cls();
            if (method == 0)
                form->GetRenderer().DrawMrcmTriangle(index, depth);
            else
                form->GetRenderer().DrawChaos(index, 20);
            const long drawn = DrawnPixels();
            EXPECT_GT(drawn, 200) << index << " " << method;
            std::string name = GetAttractorTable(index).name;
            // Makes the system's name fit for a file name. tolower needs the cast, since a
            // negative char is not a valid argument for it.
            for (char& c : name)
                c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            Shot(*form, "ifs_" + std::to_string(index) + "_" + name + (method == 0 ? "_mrcm" : "_chaos"));
        }
    }
}

// Works through the real menu bar instead of the arrays of the other tests. An item's id is the
// base number of its menu plus its index in the array, and state set on one side must show on the
// other.
TEST_F(FlorakTest, MenusFollowTheArraysAndRunTheirCommands) {
    MenuBar& bar = form->GetMenuBar();
    EXPECT_EQ(bar.GetItemCount(), 5);
    EXPECT_EQ(bar.GetItemText(1), "~File");
    EXPECT_FALSE(bar.IsItemEnabled(MNU_FILE + 0));
    EXPECT_FALSE(bar.IsItemEnabled(MNU_FILE + 1));
    EXPECT_TRUE(bar.IsItemChecked(MNU_DISPLAY + 0));
    EXPECT_TRUE(bar.IsItemChecked(MNU_COLOR + 1));
    EXPECT_FALSE(bar.SelectItem(MNU_FILE + 0));   // Save Image is disabled

    ASSERT_TRUE(bar.SelectItem(MNU_DISPLAY + 1));   // Result Only
    EXPECT_TRUE(bar.IsItemChecked(MNU_DISPLAY + 1));
    EXPECT_FALSE(bar.IsItemChecked(MNU_DISPLAY + 0));
    EXPECT_TRUE(bar.IsItemEnabled(MNU_FILE + 0));
    EXPECT_TRUE(bar.IsItemEnabled(MNU_FILE + 1));
    // Going back to Show Progress takes Save Image and Print away again.
    ASSERT_TRUE(bar.SelectItem(MNU_DISPLAY + 0));   // Show Progress again
    EXPECT_FALSE(bar.IsItemEnabled(MNU_FILE + 0));
    EXPECT_FALSE(bar.IsItemEnabled(MNU_FILE + 1));

    ASSERT_TRUE(bar.SelectItem(MNU_COLOR + 0));   // Black on White
    EXPECT_TRUE(bar.IsItemChecked(MNU_COLOR + 0));
    EXPECT_FALSE(bar.IsItemChecked(MNU_COLOR + 1));
    EXPECT_EQ(form->GetBackColor(), Color(COL_WHITE));

    ScriptedAnswer pick;
    pick.kind = DialogKind::Color;
    pick.code = 1;
    pick.values["color"] = "#204060";
    ScriptedResponder::Push(pick);
    ASSERT_TRUE(bar.SelectItem(MNU_CUSTOM + 1));   // the submenu's Background Color
    EXPECT_EQ(form->GetBackColor(), Color(0x20, 0x40, 0x60));
    // Picking only the background also ends the preset.
    EXPECT_FALSE(bar.IsItemChecked(MNU_COLOR + 0));

    NextDialog<ChaosDialog>(0);
    ASSERT_TRUE(bar.SelectItem(MNU_VIEW + 1));
    NextDialog<AboutDialog>(1);
    ASSERT_TRUE(bar.SelectItem(MNU_HELP));
    // One colour dialog, the chaos options and the about box.
    EXPECT_EQ(ScriptedResponder::Log().size(), 3u);
}

// The about box is wide enough for its title bar to show the whole title: the title in
// the bold application font, beside the icon and three buttons.
TEST_F(FlorakTest, AboutBoxTitleFitsItsTitleBar) {
    long width = 0, titleWidth = 0;
    // All measuring happens in the action, while the dialog exists; the results are kept in the
    // outer variables for the checks after it.
    NextDialog<AboutDialog>(1, [&](AboutDialog& d) {
        width = d.GetOutputSizePixel().Width();
        Font bold;
        bold.ChangeWeight(WEIGHT_BOLD);
        // The bold font is set only to measure the title, and the old one is put back before
        // anything else is measured.
        const Font old = d.ChangeFont(bold);
        titleWidth = d.GetTextSize(d.GetText()).Width();
        d.ChangeFont(old);
        // The OK button stays centred and the right icon at the right edge.
        EXPECT_NEAR(d.cmdAboutOK.GetPosPixel().X() * 2 + d.cmdAboutOK.GetSizePixel().Width(), width, 1);
    });
    form->mnuHelpItem.Click(0);
    // Without this, a measurement that never ran would leave both at 0 and hide the cause.
    EXPECT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 96);
    // Works out as 349 - 8 = 341 pixels.
    EXPECT_GE(width, 5235 / 15 - 8);   // never narrower than the form
}

// Only items that get checked show a check box: the display modes and the two colour
// presets; the commands of File, View and Help and the submenu show none.
TEST_F(FlorakTest, PlainCommandsShowNoCheckBox) {
    // Collects the items from the Qt menus themselves, since the check box is a property of the
    // QAction. There the key letter is marked with &, not with the ~ used in the form's captions.
    std::map<std::string, bool> checkable;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget))
            for (QAction* action : menu->actions())
                checkable[action->text().toStdString()] = action->isCheckable();
    const std::pair<const char*, bool> expected[] = {
        {"&Save Image", false},    {"&Print", false},          {"E&xit", false},
        {"&MRCM Method", false},   {"&Chaos Algorithm Method", false}, {"View &IFS Codes", false},
        {"&Show Progress", true},  {"&Result Only", true},
        {"&Black on White", true}, {"&White on Black", true},  {"&Custom Colors", false},
        {"&Foreground Color", false}, {"&Background Color", false},
        {"&About", false},
    };
    for (const auto& [text, box] : expected) {
        // Has to come before the lookup: operator[] would add a missing text as false, and a lost
        // command would pass as one without a check box.
        ASSERT_EQ(checkable.count(text), 1u) << text;
        EXPECT_EQ(checkable[text], box) << text;
    }
    // Checking and unchecking keeps it so.
    ASSERT_TRUE(form->GetMenuBar().SelectItem(MNU_DISPLAY + 1));
    ASSERT_TRUE(form->GetMenuBar().SelectItem(MNU_DISPLAY + 0));
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget))
            for (QAction* action : menu->actions())
                if (action->text() == "E&xit" || action->text() == "&Result Only") {
                    EXPECT_EQ(action->isCheckable(), action->text() == "&Result Only");
                }
}

// "Print" prints the picture alone: the shortcuts and the progress bar are hidden while
// the page is printed and shown again afterwards. The picture keeps its screen size
// (96 pixels an inch) at the top left of the printable area, or is scaled down, with
// its proportions, to fit.
TEST_F(FlorakTest, PrintPutsThePictureAloneOnOnePage) {
    form->ShowProgressMode(false);
    form->Cls();
    form->Line(Point(10, 10), Point(600, 400));
    // The kept picture has to hold the line before printing, and its size is the basis of all the
    // expected print sizes.
    form->Refresh();
    ASSERT_EQ(form->GetImage().GetWidth(), 640);
    ASSERT_EQ(form->GetImage().GetHeight(), 480);
    struct Case {
        long dpi;
        Size paper;
        Point offset;
        Size printed;
    };
    // The printed size is pixels * dpi / 96: at 192 dpi 640 x 480 becomes 1280 x 960, and at 72
    // dpi 480 x 360. On the last paper the offset is taken off on both sides, leaving 300 x 200;
    // the height is the tighter limit, so the width becomes 480 * 200 / 360 = 266, cut down.
    const Case cases[] = {
        {192, Size(1588, 2245), Point(0, 0), Size(1280, 960)},   // twice the screen's pixels
        {72, Size(595, 842), Point(20, 20), Size(480, 360)},
        {72, Size(340, 300), Point(20, 50), Size(266, 200)},     // 300 x 200 printable: scaled to its height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        RecordingPrinter printer(c.paper, c.offset, c.dpi);
        std::vector<bool> shownWhilePrinting;
        // Runs while the page is being printed, the only time at which the four child windows
        // should be hidden.
        printer.SetPageAction([&](RecordingPrinter&) {
            for (Window* w : std::initializer_list<Window*>{&form->imgMRCM, &form->imgChaos, &form->imgCode,
                                                            &form->progressBar})
                shownWhilePrinting.push_back(w->IsVisible());
        });
        form->SetPrinter(&printer);
        ASSERT_TRUE(form->mnuFileItem.Click(1));
        // The job carries the form's title and has exactly one page.
        EXPECT_EQ(printer.GetEvents(), (std::vector<std::string>{"StartJob Florak32: Iterated Function Systems",
                                                                 "StartPage", "EndPage", "EndJob"}));
        // Four entries also show that the page action ran just once.
        EXPECT_EQ(shownWhilePrinting, std::vector<bool>(4, false));
        std::vector<Rectangle> placed;
        for (const PixelCall& call : printer.GetPixelCalls())
            if (call.kind == MetaActionKind::Bitmap)
                placed.push_back(call.rect);
        ASSERT_EQ(placed.size(), 1u);
        // The position counts from the corner of the printable area, not of the paper, so it is
        // 0,0 for every offset.
        EXPECT_EQ(placed[0].TopLeft(), Point(0, 0));
        EXPECT_EQ(placed[0].GetSize(), c.printed);
        for (const MetaAction& call : printer.GetCalls())
            if (call.kind == MetaActionKind::Bitmap) {
                EXPECT_TRUE(call.bitmap == form->GetImage()) << "the kept picture is printed";
            }
        for (Window* w : std::initializer_list<Window*>{&form->imgMRCM, &form->imgChaos, &form->imgCode,
                                                        &form->progressBar})
            EXPECT_TRUE(w->IsVisible());
        // The printer lasts only for this pass of the loop, so the form has to let go of it.
        form->SetPrinter(nullptr);
    }
}

// A job the printer refuses or cannot complete is reported with its reason; a
// cancelled file question is not.
TEST_F(FlorakTest, PrintReportsAFailedJobAndStaysSilentOnCancel) {
    // Prepares a kept picture, because Print is disabled without one.
    form->ShowProgressMode(false);
    form->Cls();
    form->Line(Point(10, 10), Point(60, 40));
    form->Refresh();
    struct Case {
        const char* name;
        std::function<void(RecordingPrinter&)> arrange;
        const char* reason;   // none: no message
    };
    const Case cases[] = {
        {"cancelled", [](RecordingPrinter& p) { p.SetCancelJob(true); }, nullptr},
        {"refused", [](RecordingPrinter& p) { p.SetRefuseJob(true, "/x/pic.pdf: Permission denied"); },
         "/x/pic.pdf: Permission denied"},
        {"not completed", [](RecordingPrinter& p) { p.SetFailEndJob("/x/pic.pdf: No space left on device"); },
         "/x/pic.pdf: No space left on device"},
    };
    for (const Case& c : cases) {
        RecordingPrinter printer;
        // Puts the printer into the one state this case is about: cancelled, refused at the start,
        // or failing at the end of the job.
        c.arrange(printer);
        form->SetPrinter(&printer);
        ScriptedResponder::ClearLog();
        // An answer is pushed only where a message is expected; for the cancelled job it would be
        // left over and fail the fixture's check.
        if (c.reason) ScriptedResponder::PushButton(MessageResultOk);
        ASSERT_TRUE(form->mnuFileItem.Click(1)) << c.name;
        if (c.reason) {
            ASSERT_EQ(ScriptedResponder::Log().size(), 1u) << c.name;
            EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::MessageBox);
            EXPECT_EQ(ScriptedResponder::Log()[0].text, String("The picture could not be printed.\n") + c.reason);
        } else {
            EXPECT_TRUE(ScriptedResponder::Log().empty()) << c.name;
        }
        // The shortcuts must come back after a failed or cancelled job too, not only after a
        // complete one.
        EXPECT_TRUE(form->imgMRCM.IsVisible()) << c.name;
        form->SetPrinter(nullptr);
    }
}

using testsupport::CommandOutput;
using testsupport::HaveTool;

// Without an installed printer the picture goes to a PDF file the user names; a
// cancelled file dialog prints nothing and asks nothing more.
TEST_F(FlorakTest, PrintWithoutPrintersWritesThePictureToTheNamedPdfFile) {
    if (!HaveTool("pdfinfo") || !HaveTool("pdftoppm"))
        GTEST_SKIP() << "the PDF tools (poppler-utils) are missing";
    Printer printer;
    // With a real printer the job would go to paper and no file name would be asked for.
    if (printer.GetName() != "Default")
        GTEST_SKIP() << "a real printer is installed";
    form->SetPrinter(&printer);
    form->mnuDisplayItem.Click(1);
    NextDialog<MrcmDialog>(1, [](MrcmDialog& d) { d.hsbMRCM.DoScroll(SCROLL_DRAG, 4); });
    form->RunMrcmMethod();

    ScriptedResponder::ClearLog();
    ScriptedResponder::PushFile(String(), 0);
    ASSERT_TRUE(form->mnuFileItem.Click(1));
    // The cancelled file dialog is the only entry: no message follows it.
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_TRUE(form->imgMRCM.IsVisible());

    const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
    const fs::path out = shots ? fs::path(shots) : dir.Path();
    const fs::path pdf = out / "florak_print.pdf";
    // The directory for the pictures may still hold the file of an earlier run. Without it, the
    // existence check below proves that this run wrote the file.
    fs::remove(pdf);
    ScriptedResponder::PushFile(String(pdf.string()));
    ASSERT_TRUE(form->mnuFileItem.Click(1));
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
    ASSERT_NE(info.find("Pages:"), std::string::npos);
    // Skips the six characters of "Pages:"; atoi passes over the blanks before the number.
    EXPECT_EQ(std::atoi(info.c_str() + info.find("Pages:") + 6), 1);
    // This picture is only for looking at; the checks use the rendering below.
    CommandOutput("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + (out / "florak_print_page1").string() + "'");

    // Page 1 at 24 dots an inch: the black picture with its white drawing at the top
    // left of the printable area, white paper below it.
    std::istringstream ppm(CommandOutput("pdftoppm -r 24 -f 1 -l 1 '" + pdf.string() + "'"));
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    ppm >> magic >> width >> height >> maxValue;
    // A single white space character separates the header from the pixels. It is removed by hand,
    // since skipping more could swallow pixel bytes.
    ppm.get();
    ASSERT_EQ(magic, "P6");
    std::string pixels(size_t(width) * size_t(height) * 3, '\0');
    ppm.read(pixels.data(), std::streamsize(pixels.size()));
    ASSERT_EQ(ppm.gcount(), std::streamsize(pixels.size()));
    const auto brightness = [&](int x, int y) {
        // Three bytes a pixel, row after row from the top. The casts below keep bytes above 127
        // from counting as negative.
        const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return (uint8_t(pixels[at]) + uint8_t(pixels[at + 1]) + uint8_t(pixels[at + 2])) / 3;
    };
    const Point offset = printer.GetPageOffsetPixel();
    const long dpi = printer.GetPixelsPerInch().Width();
    // Turns the offset from printer pixels into pixels at 24 dots an inch.
    const int left = int(offset.X() * 24 / dpi), top = int(offset.Y() * 24 / dpi);
    // On paper the picture keeps 96 pixels an inch, so it covers 160 x 120 pixels here.
    const int pictureWidth = 640 * 24 / 96, pictureHeight = 480 * 24 / 96;
    // The thin lines of the drawing are grey at this resolution.
    long dark = 0, light = 0, all = 0;
    // Two pixels at each edge are left out, where rounding can mix picture and paper. That leaves
    // 156 * 116 = 18096 pixels.
    for (int y = top + 2; y < top + pictureHeight - 2; ++y)
        for (int x = left + 2; x < left + pictureWidth - 2; ++x) {
            const int b = brightness(x, y);
            dark += b < 20;
            light += b > 60;
            ++all;
        }
    // More than three quarters must be dark, written without a division: over 13572 of the 18096
    // pixels.
    EXPECT_GT(dark * 4, all * 3) << "the picture's black background";
    EXPECT_GT(light, 50) << "the attractor drawn in white";
    // Looks at every fifth pixel in both directions, which is enough to find a shortcut, a
    // progress bar or a second picture below the first.
    for (int y = top + pictureHeight + 3; y < height - 3; y += 5)
        for (int x = 3; x < width - 3; x += 5)
            ASSERT_GT(brightness(x, y), 240) << "paper below the picture at " << x << "," << y;
}
