/*
 * Removes the installed product as told by a command tail. Run parses the switches, takes the
 * values from the registry if one is missing, opens the Program Manager conversation and hands
 * over to RemoveProduct. That method works through files, directory, the uninstaller's own file,
 * registry keys and program items, in this order, and then reports. A failing step lets the later
 * ones go on and may add a bit to status_, from which ReportText builds the message; a program
 * that is still running cuts the work short. The public strings carry the values between the
 * steps, so they must be filled before RemoveProduct.
 */
#include "installer/uninstaller.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "installer/setup_texts.h"
#include "platform/win/delayed_ops.h"
#include "platform/win/file_replace.h"
#include "platform/win/progman.h"
#include "platform/win/win_root.h"
#include "platform/win/window_class.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxValue = 515;

// Sets ok to false for a missing value and for one larger than the buffer, and then returns an
// empty String. The buffer starts out zeroed, so a shorter value ends in a zero even if it was
// stored without one.
String ReadString(HKEY key, const char* name, size_t bufferSize, bool& ok) {
    std::vector<char> buffer(bufferSize, 0);
    DWORD size = static_cast<DWORD>(bufferSize);
    ok = RegQueryValueEx(key, name, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS;
    return ok ? String(buffer.data()) : String();
}

}  // namespace

String MakeCommandTail(const std::vector<String>& args) {
    String tail;
    for (const String& arg : args) {
        String piece = arg;
        if (arg.Len() > 2 && (arg.GetChar(0) == '/' || arg.GetChar(0) == '-')) {
            char letter = String::UpperChar(arg.GetChar(1));
            // ParseUninstallSwitches ends an unquoted value at a blank, '/' or '-'. So the
            // argument /EC:\My Apps\morvik32.exe becomes /E"C:\My Apps\morvik32.exe", while /UN
            // and arguments that already hold a quote pass unchanged.
            if ((letter == 'E' || letter == 'P' || letter == 'G') && arg.Search('"') == String::NotFound)
                piece = arg.Copy(0, 2) + "\"" + arg.Copy(2) + "\"";
        }
        if (!tail.IsEmpty())
            tail += ' ';
        tail += piece;
    }
    return tail;
}

Uninstaller::Uninstaller(UninstallerUi& ui, const String& selfPath) : ui_(ui), self_(selfPath) {}
Uninstaller::~Uninstaller() = default;

// Walks the tail once, with slot pointing at the field that takes the current value, or null while
// text is ignored. The result starts at 15 and loses a bit for a switch that is found: /UN, /E, /P
// and /G with values take it to 14, 12, 8 and 0. An early return of 15 can leave fields partly
// filled, but Run stops then because bit 1 is set.
int Uninstaller::ParseUninstallSwitches(const String& tail) {
    const std::string& s = tail.Std();
    if (s.empty())
        return 15;
    int missing = 15;
    String* slot = nullptr;
    bool inQuotes = false;
    String* slots[] = {&programPath, &itemName, &groupName};
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (!inQuotes && (c == '/' || c == '-')) {
            slot = nullptr;
            char letter = i + 1 < s.size() ? String::UpperChar(s[i + 1]) : '\0';
            int index = letter == 'E' ? 0 : letter == 'P' ? 1 : letter == 'G' ? 2 : -1;
            if (index >= 0) {
                char first = i + 2 < s.size() ? s[i + 2] : '\0';
                ++i;   // the letter
                // A switch without a value keeps its missing bit. The index stays on the letter,
                // so in /E/UN the second '/' is read next as a new switch.
                if (first == ' ' || first == '/' || first == '-')
                    continue;
                slot = slots[index];
                *slot = String();
                missing ^= 2 << index;
            } else if (letter == 'U') {
                char mode = i + 2 < s.size() ? String::UpperChar(s[i + 2]) : '\0';
                ++i;
                if (mode == 'N' || mode == 'S') {
                    silent = mode == 'S';
                    missing ^= 1;
                    ++i;
                }
            } else if (letter) {
                ++i;
            }
            continue;
        }
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (!slot)
            continue;
        if (c == ' ' && !inQuotes) {
            slot = nullptr;
            continue;
        }
        if (slot->Len() >= kMaxValue)
            return 15;
        *slot += c;
    }
    // An unclosed quote would have swallowed the switches after it, so the whole tail counts as
    // invalid.
    return inQuotes ? 15 : missing;
}

int Uninstaller::ReadInstallSettings(int mode) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings", KEY_READ, &key) != ERROR_SUCCESS)
        return 14;
    int missing = 0;
    bool ok = false;
    if (mode == 0) {
        programPath = ReadString(key, "InstallExe", kMaxValue + 1, ok);
        missing |= ok ? 0 : 2;
        itemName = ReadString(key, "InstallName", kMaxValue + 1, ok);
        missing |= ok ? 0 : 4;
        groupName = ReadString(key, "InstallGrp", kMaxValue + 1, ok);
        missing |= ok ? 0 : 8;
    }
    // The version adds no missing bit in either mode. It is looked up as InstallVer first and as
    // Version if that fails.
    String version = ReadString(key, "InstallVer", 16, ok);
    if (!ok)
        version = ReadString(key, "Version", 16, ok);
    versionKey = "SOFTWARE\\Quillmark\\Morvik\\" + version;
    RegCloseKey(key);
    return missing;
}

// RegDeleteKey on Windows 95 takes the subkeys along, so they are counted first and a key that has
// some stays. A key that cannot be opened counts as gone and gives 0.
LONG Uninstaller::DeleteKeyIfLeaf(HKEY root, const String& path) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, path.GetStr(), KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD subKeys = 0;
    LONG rc = RegQueryInfoKey(key, &subKeys, nullptr);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (subKeys > 0)
        return ERROR_KEY_HAS_CHILDREN;
    return RegDeleteKey(root, path.GetStr());
}

// A status bit set here is wiped when RemoveProduct clears the status; RemoveProgramItems sets it
// again if there is no conversation.
void Uninstaller::Connect() {
    conversation_ = ProgmanConversation::Connect("PROGMAN", "PROGMAN");
    if (!conversation_)
        SetUninstallStatus(UNINST_NO_PROGMAN);
}

int Uninstaller::Run(const String& tail) {
    int missing = ParseUninstallSwitches(tail);
    if (missing & 1)
        return 0;
    if (missing == 0) {
        ReadInstallSettings(1);
    } else {
        // Values are not mixed: one missing switch discards those from the command line, and then
        // all three must be in the registry, or the run ends with nothing removed.
        programPath = itemName = groupName = String();
        if (ReadInstallSettings(0) != 0)
            return 0;
    }
    Connect();
    RemoveProduct(silent);
    conversation_.reset();
    return 0;
}

// Deletes the entries of `dir` whose names equal `name` without regard to case.
bool Uninstaller::DeleteInDirectory(const String& dir, const String& name, bool& existed) {
    existed = false;
    bool ok = true;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir.Std(), ec)) {
        if (!String(entry.path().filename().string()).EqualsIgnoreCase(name))
            continue;
        if (entry.is_directory(ec) && !entry.is_symlink(ec))
            continue;
        // Set before the removal is tried, so that the caller can tell a file that would not go
        // from one that was not there.
        existed = true;
        std::error_code rm;
        if (!fs::remove(entry.path(), rm) || rm)
            ok = false;
    }
    return ok;
}

void Uninstaller::RemoveProduct(bool silentMode) {
    if (!silentMode &&
        ui_.ShowMessage("You have selected to uninstall\n\nMorvik/32\n\nWould you like to continue?",
                        UNINSTALL_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    SetUninstallStatus(0);
    const WindowsVersion version = GetWindowsVersion();

    fs::path program(programPath.Std());
    const String dir(program.parent_path().string());
    const String fileName(program.filename().string());
    // Only the program this installer puts there, and its own help files, are removed.
    const bool known = fileName.EqualsIgnoreCase("morvik32.exe") && program.is_absolute();
    bool running = false;
    if (!known) {
        // Nothing in that directory is touched for an unknown program path, but the registry keys
        // and the program items are still worked on.
        SetUninstallStatus(UNINST_EXECUTABLE);
    } else {
        // For MORVIK32.EXE the base is MORVIK32, so the loop removes MORVIK32.HLP and its
        // companions in whatever case they are written. A .DAT file that stays behind is not
        // reported.
        const String base(program.stem().string());
        bool existed = false;
        for (const char* ext : {".HLP", ".GID", ".FTS", ".CNT"})
            if (!DeleteInDirectory(dir, base + ext, existed) && existed)
                SetUninstallStatus(UNINST_HELPFILE);
        DeleteInDirectory(dir, base + ".DAT", existed);

        std::error_code ec;
        bool exists = false;
        for (const auto& entry : fs::directory_iterator(dir.Std(), ec))
            exists |= String(entry.path().filename().string()).EqualsIgnoreCase(fileName);
        if (exists) {
            // A running program's file is never taken away from under it.
            if (FindWindowClass("MorvikClass")) {
                // With running set, the directory, the uninstaller's own file, the registry and
                // the program items are left alone, so the uninstall can be run again later.
                SetUninstallStatus(UNINST_RUNNING);
                running = true;
            } else if (!DeleteInDirectory(dir, fileName, existed)) {
                SetUninstallStatus(UNINST_EXECUTABLE);
            }
        }
        if (!running) {
            // Stays true for an empty directory and for one with nothing but directories whose
            // names begin with a dot. Other content clears it, and the directory is then kept
            // without a status bit. fs::remove takes an empty directory only, so a remaining dot
            // directory leads to UNINST_DIRECTORY.
            bool onlyDotDirs = fs::is_directory(dir.Std(), ec);
            for (const auto& entry : fs::directory_iterator(dir.Std(), ec)) {
                std::string name = entry.path().filename().string();
                if (!(entry.is_directory(ec) && !name.empty() && name[0] == '.'))
                    onlyDotDirs = false;
            }
            if (onlyDotDirs) {
                std::error_code rm;
                if (!fs::remove(dir.Std(), rm) || rm)
                    SetUninstallStatus(UNINST_DIRECTORY);
            }
        }
    }

    if (!running) {
        // A running program cannot delete its own file, so the deletion waits for the next
        // restart: NT keeps it as a pending move without a target, Windows 95 reads it from
        // WININIT.INI.
        if (version == WindowsVersion::NT)
            MoveFileEx(self_.GetStr(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        else if (version == WindowsVersion::Win95)
            ScheduleRenameDelete(self_);

        if (DeleteKeyIfLeaf(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvik") != 0)
            SetUninstallStatus(UNINST_REGISTRY);
        // Deepest key first, because DeleteKeyIfLeaf refuses a key that still has subkeys. These
        // keys stay without a status bit if something else has a subkey in them.
        DeleteKeyIfLeaf(HKEY_LOCAL_MACHINE, versionKey);
        DeleteKeyIfLeaf(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quillmark\\Morvik");
        DeleteKeyIfLeaf(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quillmark");
        if (DeleteKeyIfLeaf(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings") != 0) {
            SetUninstallStatus(UNINST_REGISTRY);
        } else {
            RegDeleteKey(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Recent File List");
            RegDeleteKey(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik");
            DeleteKeyIfLeaf(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark");
        }
        RemoveProgramItems();
    }
    if (!silentMode)
        ReportUninstall();
}

// Finds the program's items through the text replies of Program Manager. GROUPS gives the group
// names, one to a line, and a request with a group's name gives one line for the group followed by
// one for each item, with the item's title first and in quotes.
void Uninstaller::RemoveProgramItems() {
    if (!conversation_) {
        SetUninstallStatus(UNINST_NO_PROGMAN);
        return;
    }
    auto groups = conversation_->Request("GROUPS");
    if (!groups) {
        SetUninstallStatus(UNINST_NO_GROUPS);
        return;
    }
    const std::string& list = groups->Std();
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find("\r\n", start);
        String group(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? list.size() : end + 2;
        // Only the installed group and the Startup group, named exactly.
        const bool installed = !groupName.IsEmpty() && group.EqualsIgnoreCase(groupName);
        if (group.IsEmpty() || !(installed || group.EqualsIgnoreCase("Startup")))
            continue;
        auto data = conversation_->Request(group);
        if (!data)
            continue;
        const std::string& d = data->Std();
        // Leaves out the final line break, so that lines counts the item lines. A group line and
        // two item lines give 2; deleting the matching item leaves 1, and the installed group is
        // then deleted.
        const size_t limit = d.size() >= 2 ? d.size() - 2 : 0;
        int lines = 0;
        for (size_t i = 0; i < limit; ++i) {
            if (d[i] != '\n')
                continue;
            ++lines;
            String title;
            size_t open = i + 1;
            if (open < d.size() && d[open] == '"') {
                size_t close = d.find('"', open + 1);
                if (close != std::string::npos && close - open - 1 <= 259)
                    title = String(d.substr(open + 1, close - open - 1));
            }
            if (!title.IsEmpty() && !itemName.IsEmpty() && title.EqualsIgnoreCase(itemName)) {
                // DeleteItem works on the active group, so the group is activated first. The loop
                // walks the reply fetched earlier, which the deletion does not change.
                conversation_->Execute("[ShowGroup(\"" + group + "\",1)]");
                conversation_->Execute("[DeleteItem(\"" + title + "\")]");
                --lines;
            }
        }
        if (installed && lines == 1) {
            ui_.Sleep(1000);
            conversation_->Execute("[DeleteGroup(\"" + group + "\")]");
        }
    }
}

void Uninstaller::ScheduleRenameDelete(const String& path) {
    const fs::path wininit = fs::path(GetWindowsDirectory().Std()) / "WININIT.INI";
    // Windows 95 works off the [rename] section at startup, and NUL as the target of a line
    // deletes the file named after the equals sign.
    const std::string line = "NUL=" + path.Std() + "\r\n";
    std::error_code ec;
    if (!fs::exists(wininit, ec)) {
        std::ofstream out(wininit, std::ios::binary);
        out << "[RENAME]\r\n" << line;
        if (!out)
            SetUninstallStatus(UNINST_WININIT);
        return;
    }
    std::ifstream in(wininit, std::ios::binary);
    if (!in) {
        SetUninstallStatus(UNINST_WININIT);
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    in.close();
    const std::string section = "[RENAME]";
    auto it = std::search(text.begin(), text.end(), section.begin(), section.end(),
                          [](char a, char b) { return std::toupper((unsigned char)a) == b; });
    if (it == text.end()) {
        text += "\r\n[RENAME]\r\n" + line;
    } else {
        size_t after = static_cast<size_t>(it - text.begin()) + section.size();
        // Goes in right behind the bracket and without its own closing line break, as the one that
        // followed the section name now ends it. A section that held NUL=old then holds NUL=new
        // and NUL=old, on separate lines.
        text.insert(after, "\r\n" + line.substr(0, line.size() - 2));
    }
    if (!WriteFileReplacing(String(wininit.string()), text))
        SetUninstallStatus(UNINST_GENERAL);
}

String Uninstaller::ReportText(uint32_t status, unsigned& style) {
    if (status == 0) {
        style = MB_OK | MB_ICONINFORMATION;
        return "The Morvik uninstall is complete.";
    }
    if (status & UNINST_RUNNING) {
        style = MB_OK | MB_ICONINFORMATION;
        return "Morvik/32 is currently running on your computer.\n\nPlease close Morvik/32 and uninstall again.";
    }
    style = MB_OK | MB_ICONEXCLAMATION;
    String text = "Problems were encountered during the uninstall.\n\n";
    if (status & UNINST_GENERAL)
        text += "*  General Windows Errors have occurred.\n";
    if (status & UNINST_REGISTRY)
        text += "*  Keys could not be removed from the registry.\n";
    // 0x03C is 0x04 + 0x08 + 0x10 + 0x20, so it takes in UNINST_NO_PROGMAN and UNINST_NO_GROUPS.
    if (status & 0x03C)
        text += "*  The Morvik program group or icon could not deleted.\n";
    if (status & UNINST_HELPFILE)
        text += "*  The Morvik help file could not deleted.\n";
    if (status & UNINST_EXECUTABLE)
        text += "*  The Morvik executable file could not deleted.\n";
    if (status & UNINST_DIRECTORY)
        text += "*  The directory could not removed.\n";
    text += "\nYou may need to complete the uninstall manually.  Please refer the Morvik/32 README.TXT file for "
            "uninstall instructions.";
    return text;
}

void Uninstaller::ReportUninstall() {
    unsigned style = 0;
    String text = ReportText(status_, style);
    ui_.ShowMessage(text, REPORT_CAPTION, style);
}
