// The installer's logic: the steps of the backdrop window, the setup files, the copy
// with its progress, the program groups and the registry values the uninstaller reads.
// The windows (backdrop, licence, Setup Information, progress) and message boxes are
// the DeployerUi's; paths use '/' and the stand-in root takes the place of drives.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/string.h"

class ProgmanConversation;

// Step messages of the backdrop window and the progress dialog.
inline constexpr int STEP_CHECK_FILES = 1124;
inline constexpr int STEP_CONNECT = 1125;
inline constexpr int STEP_LICENSE = 1126;
inline constexpr int STEP_SETUP_INFO = 1127;
inline constexpr int STEP_INSTALL = 1128;
inline constexpr int MSG_PERCENT = 1129;
inline constexpr int CMD_CLOSE = 106;

// Results of a copy and of the installation.
inline constexpr int COPY_DONE = 1110;
inline constexpr int COPY_BADTARGET = 1111;
inline constexpr int COPY_DIRACCESS = 1112;
inline constexpr int COPY_ABORTED = 1113;
inline constexpr int COPY_MKDIR = 1114;
inline constexpr int COPY_WRITE = 1115;
inline constexpr int COPY_READ = 1116;
inline constexpr int COPY_INUSE = 1117;
inline constexpr int INSTALL_COMPLETE = 1200;

inline constexpr const char* PROGRAM_FILE = "morvik32.exe";
inline constexpr const char* HELP_FILE = "morvik32.hlp";
inline constexpr const char* CONTENTS_FILE = "morvik32.cnt";
inline constexpr const char* UNINSTALLER_FILE = "rmvtool.exe";
inline constexpr const char* ITEM_NAME = "Morvik32";
inline constexpr const char* VERSION_BLOCK = "\\StringFileInfo\\040904b0\\ProductVersion";
inline constexpr const char* SETUP_CLASS = "Morvik/32 Setup";
inline constexpr const char* PROGRAM_CLASS = "MorvikClass";

class DeployerUi {
public:
    virtual ~DeployerUi() = default;
    // A message box with the caption "Morvik/32 Setup"; returns IDOK, IDYES ...
    virtual int ShowMessage(const String& text, unsigned style) = 0;
    // The licence dialog: 1 for Yes, 2 for No (View opens the help and keeps it open).
    virtual int RunLicenseDialog() = 0;
    // The Setup Information dialog over the deployer's SetupInfoDialog: 1 Install, 0 Exit.
    virtual int RunSetupInfoDialog() = 0;
    virtual void OpenProgress() = 0;
    virtual void SetProgressPercent(int percent) = 0;
    virtual void CloseProgress() = 0;
    virtual void PumpMessages() = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // Starts a program without waiting for it.
    virtual bool StartProgram(const String& path) = 0;
    // The help file at a keyword.
    virtual void ShowHelp(const String& helpFile, const String& keyword) = 0;
    // A directory chosen in the browser, starting at `start`; "" when cancelled.
    virtual String BrowseForDirectory(const String& start) = 0;
};

class Deployer;

// What the Setup Information dialog shows and does; every opening starts afresh.
class SetupInfoDialog {
public:
    explicit SetupInfoDialog(Deployer& deployer) : deployer_(deployer) {}

    void Open();
    const String& GetProposedDirectory() const { return proposed_; }
    const std::vector<String>& GetGroupList() const { return groups_; }

    // Fields as the dialog shows them.
    String directory;
    String group;
    bool startWithWindows = false;
    bool minimized = false;

    // Install: checks the group name, takes the fields; false (with a message) keeps the
    // dialog open.
    bool Install();
    // Exit: asks text 1000; true ends the dialog.
    bool Exit();
    void Browse();

private:
    Deployer& deployer_;
    String proposed_;
    std::vector<String> groups_;
};

class Deployer {
public:
    Deployer(DeployerUi& ui, const String& sourceDirectory);
    ~Deployer();

    // The step to start with: connect, or close on Win32s (after text 1002).
    int Start();
    // Runs one step; returns the next step message, or CMD_CLOSE.
    int HandleStep(int step);

    bool CheckSourceFiles();
    int RunInstallation();
    int CopySetupFile(const String& source, const String& target);
    void ViewLicense();

    // The confirmed choices of the Setup Information dialog.
    struct Choices {
        String directory;   // ends in '/'
        String group;
        bool startWithWindows = false;
        bool minimized = false;
        bool typedByHand = false;
    };
    void SetChoices(const Choices& choices) { choices_ = choices; }
    const Choices& GetChoices() const { return choices_; }

    // When a setup window is up already: asks it to come to the front and returns true
    // (the second installer then ends).
    static bool HandOverToRunningInstance();
    // A group name typed by the user that holds none of [ ] ( ) " , and no control character.
    static bool IsValidGroupName(const String& name);
    // The drive root of the stand-ins with "MORVIK32".
    static String GetProposedDirectory();

    DeployerUi& GetUi() { return ui_; }
    ProgmanConversation* GetConversation() { return conversation_.get(); }
    const String& GetSourceDirectory() const { return sourceDir_; }
    const String& GetProductVersion() const { return version_; }
    uint64_t GetTotalSize() const { return total_; }
    uint64_t GetCopiedSize() const { return copied_; }
    int GetLastPercent() const { return lastPercent_; }
    SetupInfoDialog& GetSetupInfoDialog() { return setupInfo_; }

    // The percentage of `copied` in `total` (a total of 0 is complete), at most 100.
    static int Percentage(uint64_t copied, uint64_t total);

private:
    bool GetSetupFileSize(const String& path, uint64_t& size);
    void Advance(uint64_t bytes);
    void RunProgramManager(const String& programPath, bool presentBefore);
    void WriteRegistry(const String& programPath, const String& uninstallerPath);

    DeployerUi& ui_;
    String sourceDir_;
    std::unique_ptr<ProgmanConversation> conversation_;
    bool connected_ = false;
    String version_;
    uint64_t total_ = 0;
    uint64_t copied_ = 0;
    int lastPercent_ = -1;
    Choices choices_;
    SetupInfoDialog setupInfo_;
};

// A path as typed: '\' becomes '/', a leading drive ("c:") goes.
String NormalizeTypedPath(const String& path);
