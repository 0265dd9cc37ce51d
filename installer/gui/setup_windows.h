// The installer's windows: the backdrop, the licence and Setup Information dialogs,
// the progress dialog and the directory browser, and the user interface of the
// installer's steps over them. Message boxes of both programs go through the program's
// message boxes with the captions the steps give.
#pragma once

#include <memory>

#include "installer/deployer.h"
#include "installer/uninstaller.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/gui/listbox.h"

inline constexpr uint16_t RID_LICENSE = 1701;
inline constexpr uint16_t RID_SETUPINFO = 1702;
inline constexpr uint16_t RID_PROGRESS = 1703;
inline constexpr uint16_t RID_BROWSE = 1536;

// A message box with a caption, icon and buttons of the MB_ styles; returns IDOK ...
int ShowStyledMessage(Window* owner, const String& text, const String& caption, unsigned style);

// The maximised backdrop: blue fading to black, with the title and its shadow.
class BackdropWindow : public WorkWindow {
public:
    BackdropWindow();
    void Paint(const Rectangle& rect) override;
    bool Close() override;
    // The display's colour depth decides the gradient (more than two colours).
    static void PaintBackdrop(OutputDevice& device, const Size& size, bool colour);
};

class LicenseDialog : public ModalDialog {
public:
    LicenseDialog(Window* parent, Deployer& deployer);
    PushButton viewButton;
    OKButton yesButton;
    CancelButton noButton;
};

class SetupInfoWindow : public ModalDialog {
public:
    SetupInfoWindow(Window* parent, SetupInfoDialog& logic);
    bool Close() override;

    Edit directory;
    ComboBox group;
    PushButton browse;
    CheckBox startWithWindows;
    CheckBox minimized;
    OKButton install;
    CancelButton exit;

private:
    void TakeFields();
    void ShowFields();
    SetupInfoDialog& logic_;
};

// The bar of the progress dialog: "%3d%%" centred, blue left of the percentage with the
// text in white, white right of it with the text in blue.
class PercentBar : public Window {
public:
    PercentBar(Window* parent, const ResId& resId) : Window(parent, resId) {}
    void SetPercent(int percent);
    int GetPercent() const { return percent_; }
    void Paint(const Rectangle& rect) override;

private:
    int percent_ = 0;
};

class InstallProgressDialog : public ModelessDialog {
public:
    explicit InstallProgressDialog(Window* parent);
    FixedText label;
    PercentBar bar;
};

// The directory browser: the path, the directories below it and the drives.
class BrowseDialog : public ModalDialog {
public:
    BrowseDialog(Window* parent, const String& start);
    // The chosen directory, ending in '/'.
    String GetDirectory() const { return chosen_; }
    void EnterDirectory(const String& path);

    FixedText prompt;
    Edit path;
    ListBox directories;
    ComboBox drives;
    OKButton ok;
    CancelButton cancel;
    HelpButton help;

private:
    String chosen_;
};

class DeployerWindowUi : public DeployerUi {
public:
    explicit DeployerWindowUi(Window* backdrop) : backdrop_(backdrop) {}
    void SetDeployer(Deployer* deployer) { deployer_ = deployer; }

    int ShowMessage(const String& text, unsigned style) override;
    int RunLicenseDialog() override;
    int RunSetupInfoDialog() override;
    void OpenProgress() override;
    void SetProgressPercent(int percent) override;
    void CloseProgress() override;
    void PumpMessages() override;
    void SetWaitCursor(bool on) override;
    bool StartProgram(const String& path) override;
    void ShowHelp(const String& helpFile, const String& keyword) override;
    String BrowseForDirectory(const String& start) override;

    InstallProgressDialog* GetProgress() const { return progress_.get(); }

private:
    Window* backdrop_;
    Deployer* deployer_ = nullptr;
    std::unique_ptr<InstallProgressDialog> progress_;
};

class UninstallerWindowUi : public UninstallerUi {
public:
    int ShowMessage(const String& text, const String& caption, unsigned style) override;
    void Sleep(int milliseconds) override;
};
