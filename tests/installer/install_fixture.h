// A stand-in root with a source directory of setup files, and scripted user answers.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "installer/deployer.h"
#include "installer/setup_texts.h"
#include "installer/uninstaller.h"
#include "platform/win/progman.h"
#include "platform/win/registry.h"
#include "platform/win/version_info.h"
#include "platform/win/win_root.h"
#include "tests/support/test_support.h"

struct ShownMessage {
    std::string text;
    std::string caption;
    unsigned style = 0;
};

// Takes the place of the windows of both the installer and the uninstaller. Calls return at once
// with a scripted or default answer, and what would have been shown is recorded for the test to
// examine.
class ScriptedUi : public DeployerUi, public UninstallerUi {
public:
    std::deque<int> answers;   // message-box answers; without one: IDOK / IDYES
    std::vector<ShownMessage> messages;
    // Taken from the front, one for each licence dialog; when empty the dialog returns 1, which
    // accepts.
    std::deque<int> licenseAnswers;
    // Acts as the user inside the setup dialog and returns its result. When unset, Install is
    // pressed with the proposals unchanged.
    std::function<int(SetupInfoDialog&)> setupInfo;
    std::vector<int> percents;
    std::vector<std::string> started;
    std::vector<std::string> help;
    std::string browseAnswer;
    int sleeps = 0;
    // Number of opened progress windows not yet closed.
    int progressOpen = 0;
    // Not owned. It must be set before the setup dialog step runs, because RunSetupInfoDialog uses
    // it unchecked.
    Deployer* deployer = nullptr;

    // A queued answer is returned whatever buttons the box has, so a script that is out of step
    // gives its answer to the wrong question.
    int Answer(unsigned style) {
        if (!answers.empty()) {
            int a = answers.front();
            answers.pop_front();
            return a;
        }
        // The mask removes the icon bits, so MB_YESNO | MB_ICONEXCLAMATION still counts as a
        // Yes/No box. Other button sets get IDOK.
        return (style & MB_BUTTONMASK) == MB_YESNO ? IDYES : IDOK;
    }
    int ShowMessage(const String& text, unsigned style) override {
        // This overload receives no caption and records the setup caption in its place.
        messages.push_back({text.Std(), SETUP_CAPTION, style});
        return Answer(style);
    }
    int ShowMessage(const String& text, const String& caption, unsigned style) override {
        messages.push_back({text.Std(), caption.Std(), style});
        return Answer(style);
    }
    void Sleep(int) override { ++sleeps; }
    int RunLicenseDialog() override {
        int a = licenseAnswers.empty() ? 1 : licenseAnswers.front();
        if (!licenseAnswers.empty())
            licenseAnswers.pop_front();
        return a;
    }
    int RunSetupInfoDialog() override {
        SetupInfoDialog& dialog = deployer->GetSetupInfoDialog();
        // Opened before the script runs, so the callback finds the proposals already filled in and
        // can change them.
        dialog.Open();
        if (setupInfo)
            return setupInfo(dialog);
        return dialog.Install() ? 1 : 0;
    }
    void OpenProgress() override { ++progressOpen; }
    void SetProgressPercent(int percent) override { percents.push_back(percent); }
    void CloseProgress() override { --progressOpen; }
    void PumpMessages() override {}
    void SetWaitCursor(bool) override {}
    bool StartProgram(const String& path) override {
        started.push_back(path.Std());
        return true;
    }
    void ShowHelp(const String& file, const String& keyword) override { help.push_back(file.Std() + "#" + keyword.Std()); }
    String BrowseForDirectory(const String&) override { return String(browseAnswer); }
};

class InstallTest : public ::testing::Test {
protected:
    // The root is redirected before anything else, and the source files are made anew for each
    // test, so a test may delete or change them.
    void SetUp() override {
        SetWinRoot(String(root.Str()));
        ProgmanConversation::SetAvailable(true);
        ProgmanConversation::ClearExecuteLog();
        std::filesystem::create_directories(source);
        // A size that the copy tests can count: three copies must add up to 210000.
        Write(source / "morvik32.exe", std::string(70000, 'P'));
        WriteFileVersionValue(String((source / "morvik32.exe").string()), VERSION_BLOCK, "3.2");
        Write(source / "morvik32.hlp", "help bytes");
        Write(source / "morvik32.cnt", "contents");
        Write(source / "rmvtool.exe", "uninstaller bytes");
    }
    void TearDown() override {
        // Root, Windows version and Program Manager switch are shared by the whole process, so
        // changes made by one test are taken back here.
        SetWinRoot(String());
        ResetWindowsVersion();
        ProgmanConversation::SetAvailable(true);
    }

    static void Write(const std::filesystem::path& p, const std::string& bytes) { testsupport::WriteFileBytes(p, bytes); }
    static std::string Read(const std::filesystem::path& p) { return testsupport::ReadFileBytes(p); }

    // Runs the installer's steps from the start to the end; returns the steps taken.
    std::vector<int> RunDeployer(Deployer& d) {
        std::vector<int> steps;
        int step = d.Start();
        // A failed installation leads back to the setup dialog, so the steps can go round in
        // circles. After 50 of them the loop gives up instead of hanging.
        for (int guard = 0; step != CMD_CLOSE && guard < 50; ++guard) {
            steps.push_back(step);
            step = d.HandleStep(step);
        }
        return steps;
    }
    // A complete installation with the dialog's proposals (and the options given).
    void Install(bool startWithWindows = false, const std::string& group = "Accessories") {
        ScriptedUi ui;
        Deployer d(ui, String(source.string()));
        ui.deployer = &d;
        // Captures by reference, which is fine because the callback is used only while this
        // function runs.
        ui.setupInfo = [&](SetupInfoDialog& dlg) {
            dlg.startWithWindows = startWithWindows;
            dlg.group = String(group);
            return dlg.Install() ? 1 : 0;
        };
        ui.answers = {IDOK, IDNO};   // a possible 1203 box, then "run now?" No
        RunDeployer(d);
    }
    std::string Target() const { return (root.Path() / "MORVIK32").string(); }
    std::string RegValue(HKEY rootKey, const char* path, const char* name) {
        HKEY key = nullptr;
        // The bracketed texts let a failed comparison show whether the key or the value was
        // missing.
        if (RegOpenKeyEx(rootKey, path, KEY_READ, &key) != ERROR_SUCCESS)
            return "<no key>";
        char buffer[1024];
        // Holds the capacity of the buffer going in; the query may change it, so it is set anew on
        // each call.
        DWORD size = sizeof buffer;
        LONG rc = RegQueryValueEx(key, name, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        // Closed before the result is looked at, so both outcomes release the key.
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? std::string(buffer) : "<no value>";
    }

    testsupport::TempDir root;
    // Must stay below root, since members are initialized in the order of declaration and this
    // path is built from it.
    std::filesystem::path source = root / "setup";
};
