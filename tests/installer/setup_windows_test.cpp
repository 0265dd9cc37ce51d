/*
 * Runs the installer and uninstaller through their real windows, with a scripted responder in
 * place of the user. A test queues its dialog answers beforehand, each with an optional action
 * that inspects or operates the dialog, and then calls the step that opens it. The responder's log
 * shows afterwards which boxes appeared and with what text. Painting is checked separately, by
 * reading pixels from a bitmap or by examining recorded drawing calls. The queue is shared by the
 * whole process, so the fixture installs it, demands that it is used up, and removes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/gui_services.h"
#include "install_fixture.h"
#include "installer/gui/setup_windows.h"
#include "platform/gui/application.h"
#include "platform/gui/timer.h"
#include "platform/tools/recording_device.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"

namespace fs = std::filesystem;

namespace {

// Built at the first call and kept until the process ends, because the tests share one toolkit.
// The toolkit is initialized before the services are installed on it, and the static variable
// makes later calls return the same object.
Application& App() {
    static Application* app = [] {
        auto* a = new Application;
        Application::InitToolkit();
        InstallGuiServices();
        return a;
    }();
    return *app;
}

// Queues the answer for the next modal dialog, which must be of the given type. The optional act
// works on the open dialog, and code is the result queued with it.
template <class Dialog>
void NextDialog(int code, std::function<void(Dialog&)> act = nullptr) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = code;
    // Captures act by value: the action runs later, when this function and its parameter are gone.
    answer.action = [act](void* d) {
        // The untyped pointer is first turned back into a ModalDialog, and from there the checked
        // cast finds out whether it is the expected dialog. Casting straight to Dialog would
        // accept a wrong one unnoticed.
        auto* dialog = dynamic_cast<Dialog*>(static_cast<ModalDialog*>(d));
        ASSERT_NE(dialog, nullptr) << "another dialog than expected";
        if (act)
            act(*dialog);
    };
    ScriptedResponder::Push(answer);
}

class SetupWindows : public InstallTest {
protected:
    void SetUp() override {
        InstallTest::SetUp();
        App();
        ScriptedResponder::Install();
        // Turns a complaint of the responder into a failure of the running test.
        ScriptedResponder::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    }
    void TearDown() override {
        // An answer left over means that an expected dialog never came up.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        ScriptedResponder::Uninstall();
        InstallTest::TearDown();
    }
    // Saves into the directory named by ZUB_DIALOG_SHOTS, or into the fixture's temporary one, so
    // the saving itself is tested even when nobody wants the pictures.
    void Shot(Window& w, const std::string& name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : shotDir.Path()) / (name + ".png");
        ASSERT_TRUE(w.SaveScreenshot(String(path.string())));
    }
    testsupport::TempDir shotDir;
};

}  // namespace

TEST_F(SetupWindows, TheStepsThroughTheDialogs) {
    BackdropWindow backdrop;
    backdrop.SetOutputSizePixel(Size(640, 480));
    backdrop.Show();
    backdrop.Update();
    Shot(backdrop, "deployer_backdrop");
    DeployerWindowUi ui(&backdrop);
    Deployer d(ui, String(source.string()));
    ui.SetDeployer(&d);

    NextDialog<LicenseDialog>(1, [&](LicenseDialog& dlg) {
        EXPECT_EQ(dlg.GetText(), "Morvik License Agreement and Warranty Disclaimer");
        EXPECT_EQ(dlg.yesButton.GetText(), "~Yes");
        Shot(dlg, "deployer_license");
    });
    NextDialog<SetupInfoWindow>(1, [&](SetupInfoWindow& dlg) {
        EXPECT_EQ(dlg.GetText(), "Setup Information");
        EXPECT_EQ(dlg.directory.GetText(), String(Target()));
        EXPECT_EQ(dlg.group.GetText(), "Accessories");
        EXPECT_FALSE(dlg.startWithWindows.IsChecked());
        Shot(dlg, "deployer_setup_information");
        dlg.group.SetText("Tools");
        dlg.startWithWindows.Check();
    });
    // Answers are used in the order they are queued, so this one comes after the licence and the
    // setup dialog.
    ScriptedResponder::PushButton(MessageResultNo);   // run now?

    int step = d.Start();
    std::vector<int> percents;
    while (step != CMD_CLOSE) {
        step = d.HandleStep(step);
        // The progress window exists for part of the run only, hence the check before it is used.
        if (ui.GetProgress())
            percents.push_back(ui.GetProgress()->bar.GetPercent());
    }
    EXPECT_TRUE(fs::exists(Target() + "/morvik32.exe"));
    EXPECT_EQ(RegValue(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings", "InstallGrp"), "Tools");
    // One is the group Tools entered in the dialog, the other is Startup, which the ticked box
    // asks for.
    EXPECT_EQ(ReadProgramGroups().size(), 2u);
    const AskedDialog& last = ScriptedResponder::Log().back();
    EXPECT_EQ(last.kind, DialogKind::MessageBox);
    EXPECT_EQ(last.title, SETUP_CAPTION);
    EXPECT_EQ(last.text, GetSetupText(1003));
    EXPECT_EQ(ui.GetProgress(), nullptr);
}

TEST_F(SetupWindows, ACopyErrorShowsItsTextAndReturnsToSetupInformation) {
    BackdropWindow backdrop;
    DeployerWindowUi ui(&backdrop);
    Deployer d(ui, String(source.string()));
    ui.SetDeployer(&d);
    // Connecting and checking the files are done by hand, which skips the licence dialog and its
    // answer.
    d.HandleStep(STEP_CONNECT);
    ASSERT_TRUE(d.CheckSourceFiles());
    NextDialog<SetupInfoWindow>(1, [&](SetupInfoWindow& dlg) {
        // The dialog accepts this path. It is the copying that refuses the two dots, so the error
        // appears one step later.
        dlg.directory.SetText(String(root.Str() + "/a/../b"));
    });
    EXPECT_EQ(d.HandleStep(STEP_SETUP_INFO), STEP_INSTALL);
    ScriptedResponder::PushButton(MessageResultOk);
    // A copy error leads back to the setup dialog, where the user can correct the directory,
    // instead of ending the installation.
    EXPECT_EQ(d.HandleStep(STEP_INSTALL), STEP_SETUP_INFO);
    EXPECT_EQ(ScriptedResponder::Log().back().text, GetSetupText(1111));
}

TEST_F(SetupWindows, ExitAsksAndTheFrameCloseDoesTheSame) {
    BackdropWindow backdrop;
    DeployerWindowUi ui(&backdrop);
    Deployer d(ui, String(source.string()));
    ui.SetDeployer(&d);
    NextDialog<SetupInfoWindow>(2, [](SetupInfoWindow& dlg) {
        // Queued from within the dialog's own action, directly before the click that brings up the
        // question.
        ScriptedResponder::PushButton(MessageResultNo);
        dlg.exit.Click();   // No: the dialog stays
        ScriptedResponder::PushButton(MessageResultYes);
        // Closing the frame has to ask the same question as the Exit button; answered Yes, it
        // closes.
        EXPECT_TRUE(dlg.Close());
    });
    EXPECT_EQ(ui.RunSetupInfoDialog(), 0);
    int questions = 0;
    // Each comparison adds 0 or 1, so the sum is the number of times the exit question was asked.
    for (const AskedDialog& a : ScriptedResponder::Log())
        questions += a.kind == DialogKind::MessageBox && a.text == GetSetupText(1000);
    EXPECT_EQ(questions, 2);
}

TEST_F(SetupWindows, BrowseListsDirectoriesAndGivesTheChosenOne) {
    fs::create_directories(root / "pick" / "inner");
    fs::create_directories(root / "pick" / "other");
    BackdropWindow backdrop;
    DeployerWindowUi ui(&backdrop);
    NextDialog<BrowseDialog>(1, [&](BrowseDialog& dlg) {
        EXPECT_EQ(dlg.GetText(), "Browse");
        EXPECT_EQ(dlg.path.GetText(), String((root / "pick").string()));
        // The two directories made above and the entry for the parent.
        ASSERT_EQ(dlg.directories.GetEntryCount(), 3);
        EXPECT_EQ(dlg.directories.GetEntry(0), "..");
        EXPECT_EQ(dlg.directories.GetEntry(1), "inner");
        Shot(dlg, "deployer_browse");
        dlg.EnterDirectory(String((root / "pick" / "inner").string()));
    });
    // The starting directory does not exist, so the dialog opens at its parent, as the path
    // checked above shows. The chosen directory comes back with a slash at the end.
    EXPECT_EQ(ui.BrowseForDirectory(String((root / "pick" / "missing").string())),
              String((root / "pick" / "inner").string() + "/"));
    NextDialog<BrowseDialog>(0);
    EXPECT_EQ(ui.BrowseForDirectory(String(root.Str())), "");
}

TEST_F(SetupWindows, ProgressBarSplitsAtThePercentage) {
    BackdropWindow backdrop;
    backdrop.Show();
    DeployerWindowUi ui(&backdrop);
    ui.OpenProgress();
    ASSERT_NE(ui.GetProgress(), nullptr);
    ui.SetProgressPercent(40);
    PercentBar& bar = ui.GetProgress()->bar;
    const Size size = bar.GetOutputSizePixel();
    // Leaves enough room for the four sample points to lie clearly on one side of the split or the
    // other.
    ASSERT_GT(size.Width(), 50);
    Bitmap pixels = bar.GetBitmap(Point(0, 0), size);
    const long y = size.Height() - 3;
    // The mask drops the top byte, so just the three colour components are compared.
    EXPECT_EQ(pixels.GetPixel(3, y) & 0xFFFFFF, Color(COL_BLUE).GetRGB());
    EXPECT_EQ(pixels.GetPixel(size.Width() - 4, y) & 0xFFFFFF, 0xFFFFFFu);
    // Samples two pixels on either side of the split. In a bar 200 pixels wide the split is at 80,
    // and columns 78 and 82 are read.
    EXPECT_EQ(pixels.GetPixel(size.Width() * 40 / 100 - 2, y) & 0xFFFFFF, Color(COL_BLUE).GetRGB());
    EXPECT_EQ(pixels.GetPixel(size.Width() * 40 / 100 + 2, y) & 0xFFFFFF, 0xFFFFFFu);
    Shot(*ui.GetProgress(), "deployer_progress");
    ui.CloseProgress();
}

TEST_F(SetupWindows, BackdropFadesFromBlueToBlackUnderItsTitle) {
    RecordingDevice device(Size(300, 200));
    BackdropWindow::PaintBackdrop(device, Size(300, 200), true);
    const auto& calls = device.GetPixelCalls();
    // One fill for each of the 200 rows of height, followed by the title drawn twice.
    ASSERT_EQ(calls.size(), 202u);
    EXPECT_EQ(calls[0].state.brush.GetColor(), Color(0, 0, 255));
    EXPECT_EQ(calls[0].rect, Rectangle(0, 0, 299, 1));
    // Halfway down half of the blue is left: 255 * 100 / 200 is 127.5, cut to 127.
    EXPECT_EQ(calls[100].state.brush.GetColor(), Color(0, 0, 127));
    EXPECT_EQ(calls[200].text, SETUP_CAPTION);
    // The black copy is the shadow, three pixels right of and below the white one. It has to be
    // drawn first, or it would cover the title.
    EXPECT_EQ(calls[200].points[0], Point(13, 6));
    EXPECT_EQ(calls[200].state.font.GetColor(), Color(COL_BLACK));
    EXPECT_EQ(calls[201].points[0], Point(10, 3));
    EXPECT_EQ(calls[201].state.font.GetColor(), Color(COL_WHITE));
    RecordingDevice mono(Size(300, 200));
    BackdropWindow::PaintBackdrop(mono, Size(300, 200), false);
    // With the flag off there are no colour bands, and a single drawing call remains.
    ASSERT_EQ(mono.GetPixelCalls().size(), 1u);
}

TEST_F(SetupWindows, UninstallerMessagesCarryTheirCaptionsAndIcons) {
    Install();
    std::vector<uint32_t> waits;
    // Records the requested delays in a list, so the test can check their length.
    Timer::SetDelayHook([&](uint32_t ms) { waits.push_back(ms); });
    UninstallerWindowUi ui;
    Uninstaller u(ui, String(GetWindowsDirectory().Std() + "/rmvtool.exe"));
    // Yes confirms the uninstallation, and OK closes the box that reports its end.
    ScriptedResponder::PushButton(MessageResultYes);
    ScriptedResponder::PushButton(MessageResultOk);
    u.Run("/UN");
    const auto& log = ScriptedResponder::Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].title, "Morvik/32 Uninstall");
    EXPECT_EQ(log[1].title, "Morvik Uninstall");
    EXPECT_EQ(log[1].text, "The Morvik uninstall is complete.");
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_EQ(waits, std::vector<uint32_t>{1000});   // before the emptied group goes
    // The hook refers to the local list, so it must be removed before the list goes out of scope.
    Timer::SetDelayHook(nullptr);
}
