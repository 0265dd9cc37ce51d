// The uninstaller's logic: the command line, the settings the installer wrote, and the
// removal of files, registry keys and program items, with the status word and its
// report. Message boxes and the one-second wait are the UninstallerUi's.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/string.h"
#include "platform/win/registry.h"

class ProgmanConversation;

inline constexpr uint32_t UNINST_REGISTRY = 0x001;
inline constexpr uint32_t UNINST_GENERAL = 0x002;
inline constexpr uint32_t UNINST_NO_PROGMAN = 0x004;
inline constexpr uint32_t UNINST_NO_GROUPS = 0x020;
inline constexpr uint32_t UNINST_HELPFILE = 0x040;
inline constexpr uint32_t UNINST_WININIT = 0x080;
inline constexpr uint32_t UNINST_EXECUTABLE = 0x100;
inline constexpr uint32_t UNINST_DIRECTORY = 0x200;
inline constexpr uint32_t UNINST_RUNNING = 0x400;

inline constexpr const char* UNINSTALL_CAPTION = "Morvik/32 Uninstall";
inline constexpr const char* REPORT_CAPTION = "Morvik Uninstall";

class UninstallerUi {
public:
    virtual ~UninstallerUi() = default;
    virtual int ShowMessage(const String& text, const String& caption, unsigned style) = 0;
    virtual void Sleep(int milliseconds) = 0;
};

class Uninstaller {
public:
    // `selfPath` is the uninstaller's own file, deleted at the next restart.
    Uninstaller(UninstallerUi& ui, const String& selfPath);
    ~Uninstaller();

    // The whole run for a command tail; returns 0.
    int Run(const String& tail);

    // Missing bits: 1 no /UN or /US, 2 no E, 4 no P, 8 no G; 15 for an empty or invalid tail.
    int ParseUninstallSwitches(const String& tail);
    // Mode 0: the three values and the version; mode 1: the version only. Returns the
    // missing bits 2, 4, 8 (14 without the settings key).
    int ReadInstallSettings(int mode);
    // 0 deleted or not there, 1020 with subkeys, else the deletion's error.
    static LONG DeleteKeyIfLeaf(HKEY root, const String& path);
    void SetUninstallStatus(uint32_t bits) { status_ = bits ? status_ | bits : 0; }
    uint32_t GetStatus() const { return status_; }

    void Connect();
    void RemoveProduct(bool silent);
    void RemoveProgramItems();
    void ScheduleRenameDelete(const String& path);
    void ReportUninstall();
    // The report's text and icon for the status word.
    static String ReportText(uint32_t status, unsigned& style);

    // Values from the command line or the settings.
    String programPath;
    String itemName;
    String groupName;
    String versionKey;   // "SOFTWARE\Quillmark\Morvik\" + version
    bool silent = false;

private:
    bool DeleteInDirectory(const String& dir, const String& name, bool& existed);

    UninstallerUi& ui_;
    String self_;
    uint32_t status_ = 0;
    std::unique_ptr<ProgmanConversation> conversation_;
};

// The command tail made from arguments the shell has split: a value switch (/E, /P, /G)
// gets its value in quotes, so that blanks and '/' in it survive the switch parser.
String MakeCommandTail(const std::vector<String>& args);
