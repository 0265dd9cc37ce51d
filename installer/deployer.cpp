/*
 * Installs the program as a chain of steps, where each handled step returns the next one or the
 * command to close. The source check must run before the installation, because it adds up the
 * total for the progress bar and reads the version for the registry. The Setup Information dialog
 * turns typed text into the choices that the copying, Program Manager and registry stages read.
 * Files are copied through a temporary file beside the target, and group items and registry
 * entries are written only after the program and the uninstaller are in place.
 */
#include "installer/deployer.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "installer/setup_texts.h"
#include "platform/win/progman.h"
#include "platform/win/registry.h"
#include "platform/win/version_info.h"
#include "platform/win/win_root.h"
#include "platform/win/window_class.h"

namespace fs = std::filesystem;

namespace {

// An empty directory becomes "/"; testing for it first keeps GetChar off index -1.
String WithSlash(const String& dir) {
    if (dir.IsEmpty() || dir.GetChar(dir.Len() - 1) != '/')
        return dir + "/";
    return dir;
}

String Format(const char* pattern, const String& arg) {
    String s(pattern);
    s.SearchAndReplace("%s", arg);
    return s;
}

// Another spelling of the source (case, "./", a linked directory) is the source too:
// replacing it as the target would destroy it. A link planted at the target's own
// name is no spelling of the source; it is replaced like any other file.
bool SameFile(const String& target, const String& source) {
    if (target == source)
        return true;
    // A file that does not exist yet makes the comparison fail with an error, which counts as a
    // different file.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target.Std(), ec)))
        return false;
    return fs::equivalent(target.Std(), source.Std(), ec);
}

void SetRegString(HKEY key, const char* name, const String& value) {
    RegSetValueEx(key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.GetStr()), value.Len());
}

// Sole owner of a descriptor; copying is barred because two owners would close the same number
// twice.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    bool Close() {
        if (fd_ < 0)
            return true;
        int rc = ::close(fd_);
        // The number is forgotten even when close fails, so the destructor cannot close a
        // descriptor that has since been reused. The result still tells Commit of a late write
        // error.
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

// A new file beside a target that takes the target's place when it is complete; removed
// when it is not.
class TempFile {
public:
    TempFile() = default;
    ~TempFile() {
        fd_.Close();
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Created exclusively (a name that exists, a link included, is never opened).
    bool Create(const fs::path& target) {
        std::string name = target.filename().string();
        // The dot, 200 bytes and the seven of the suffix make 208, within the usual limit of 255
        // bytes for a name.
        if (name.size() > 200)
            name.resize(200);
        // The temporary file lies in the target's own directory because rename works only within
        // one file system.
        std::string pattern = (target.parent_path() / ("." + name + ".XXXXXX")).string();
        int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return false;
        fd_.Reset(fd);
        path_ = pattern;
        // The mask can be read only by setting it, so it is put back at once. The temporary file
        // starts out private to its owner; with a mask of 022 it becomes 0755, with 077 it becomes
        // 0700.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0755 & ~mask);   // the program files are run
        return true;
    }
    int Handle() const { return fd_.Get(); }

    // Flushes the file to the disk and renames it over the target.
    bool Commit(const fs::path& target) {
        // EINVAL means that the file system cannot sync this kind of file, which is no reason to
        // give up. Sync and close come before the rename, so a write error shows while the old
        // target still stands.
        if (fsync(fd_.Get()) != 0 && errno != EINVAL)
            return false;
        if (!fd_.Close())
            return false;
        if (::rename(path_.c_str(), target.c_str()) != 0)
            return false;
        // The temporary name is gone now; an empty path keeps the destructor from unlinking it.
        path_.clear();
        Fd dir(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.Get() >= 0)
            fsync(dir.Get());   // the rename itself reaches the disk
        return true;
    }

private:
    Fd fd_;
    std::string path_;
};

// A program file that runs cannot be replaced on the system the installer stands in
// for; opening it for writing (without emptying it) tells. Only a plain file is
// tried: no link is followed and nothing else is opened.
bool TargetInUse(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    // Other refusals, such as a write-protected file, do not count as in use: the rename needs
    // rights on the directory, not on the old file.
    return errno == ETXTBSY;
}

}  // namespace

// "C:\Apps\New" becomes "/Apps/New"; a path without a drive letter only has its slashes turned.
String NormalizeTypedPath(const String& path) {
    String s(path);
    s.SearchAndReplaceAll("\\", "/");
    if (s.Len() >= 2 && s.GetChar(1) == ':' && std::isalpha(static_cast<unsigned char>(s.GetChar(0))))
        s.Erase(0, 2);
    return s;
}

// -- Setup Information dialog ---------------------------------------------------------

void SetupInfoDialog::Open() {
    proposed_ = Deployer::GetProposedDirectory();
    directory = proposed_;
    group = "Accessories";
    startWithWindows = false;
    minimized = false;
    groups_.clear();
    if (ProgmanConversation* conv = deployer_.GetConversation()) {
        // The reply holds one group name a line. "Main\r\n\r\nGames" gives Main and Games: empty
        // lines are dropped and a last line without a line end still counts. Without a
        // conversation or a reply the list stays empty.
        if (auto reply = conv->Request("GROUPS")) {
            std::string text = reply->Std();
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find("\r\n", start);
                std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
                if (!line.empty())
                    groups_.push_back(String(line));
                if (end == std::string::npos)
                    break;
                start = end + 2;
            }
        }
    }
}

bool SetupInfoDialog::Install() {
    // The name is pasted into Program Manager commands, where these characters are delimiters. A
    // refusal leaves the deployer's earlier choices as they were.
    if (!Deployer::IsValidGroupName(group)) {
        deployer_.GetUi().ShowMessage(
            "The program group name may not contain any of the characters [ ] ( ) \" , or line breaks.",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    Deployer::Choices c;
    String dir = NormalizeTypedPath(directory);
    auto bare = [](String path) { return path.EraseTrailingChars('/'); };
    // Case and trailing slashes make no difference, so "/win/morvik32/" still matches a proposed
    // "/win/MORVIK32". The outcome decides whether CopySetupFile asks before it creates the
    // directory.
    c.typedByHand = !bare(dir).EqualsIgnoreCase(bare(NormalizeTypedPath(proposed_)));
    if (!dir.IsEmpty() && dir.GetChar(0) != '/')
        dir = "/" + dir;   // a directory without a root lies on the source's root
    c.directory = WithSlash(dir);
    c.group = group;
    c.startWithWindows = startWithWindows;
    c.minimized = minimized;
    deployer_.SetChoices(c);
    return true;
}

bool SetupInfoDialog::Exit() {
    return deployer_.GetUi().ShowMessage(GetSetupText(1000), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void SetupInfoDialog::Browse() {
    String start = directory.IsEmpty() ? proposed_ : directory;
    String chosen = deployer_.GetUi().BrowseForDirectory(start);
    if (chosen.IsEmpty())
        return;
    // The chosen directory also becomes the proposal, so it does not count as typed by hand unless
    // the user edits it afterwards.
    proposed_ = WithSlash(chosen);
    directory = proposed_;
}

// -- Deployer -------------------------------------------------------------------------

Deployer::Deployer(DeployerUi& ui, const String& sourceDirectory)
    : ui_(ui), sourceDir_(WithSlash(sourceDirectory)), setupInfo_(*this) {}

Deployer::~Deployer() = default;

bool Deployer::IsValidGroupName(const String& name) {
    // The bytes are taken as unsigned; as signed values, accented letters would be negative and
    // fail the test for control characters. An empty name passes.
    for (unsigned char c : name.Std())
        if (c < 0x20 || c == '[' || c == ']' || c == '(' || c == ')' || c == '"' || c == ',')
            return false;
    return true;
}

bool Deployer::HandOverToRunningInstance() { return RequestActivation(SETUP_CLASS); }

String Deployer::GetProposedDirectory() { return WithSlash(GetWinRoot()) + "MORVIK32"; }

// Rounded down and held at 100: 1 of 3 gives 33, and a source that has grown since it was measured
// cannot push the bar past its end. An empty total counts as done.
int Deployer::Percentage(uint64_t copied, uint64_t total) {
    if (total == 0)
        return 100;
    uint64_t percent = copied * 100 / total;   // 64 bits: no overflow below 180 PB
    return percent > 100 ? 100 : static_cast<int>(percent);
}

void Deployer::Advance(uint64_t bytes) {
    copied_ += bytes;
    lastPercent_ = Percentage(copied_, total_);
    ui_.SetProgressPercent(lastPercent_);
}

int Deployer::Start() {
    if (GetWindowsVersion() == WindowsVersion::Win32s) {
        ui_.ShowMessage(GetSetupText(1002), MB_OK | MB_ICONWARNING);
        return CMD_CLOSE;
    }
    return STEP_CONNECT;
}

// A step that is not known closes Setup.
int Deployer::HandleStep(int step) {
    switch (step) {
    case STEP_CONNECT:
        conversation_ = ProgmanConversation::Connect("PROGMAN", "PROGMAN");
        // A missing Program Manager does not stop Setup; RunProgramManager only warns about it
        // after the files are copied.
        connected_ = conversation_ != nullptr;
        return STEP_CHECK_FILES;
    case STEP_CHECK_FILES:
        return CheckSourceFiles() ? STEP_LICENSE : CMD_CLOSE;
    case STEP_LICENSE:
        return ui_.RunLicenseDialog() == 1 ? STEP_SETUP_INFO : CMD_CLOSE;
    case STEP_SETUP_INFO:
        if (ui_.RunSetupInfoDialog() != 1)
            return CMD_CLOSE;
        ui_.PumpMessages();
        return STEP_INSTALL;
    case STEP_INSTALL: {
        ui_.OpenProgress();
        int result = RunInstallation();
        ui_.CloseProgress();
        ui_.PumpMessages();
        if (result == INSTALL_COMPLETE) {
            if (ui_.ShowMessage(GetSetupText(1003), MB_YESNO | MB_ICONINFORMATION) == IDYES)
                ui_.StartProgram(choices_.directory + PROGRAM_FILE);
            return CMD_CLOSE;
        }
        // The result code is also the number of its message. Setup then goes back to the dialog,
        // so the user can change the directory and try again.
        ui_.ShowMessage(GetSetupText(result), MB_OK | MB_ICONERROR);
        return STEP_SETUP_INFO;
    }
    default:
        return CMD_CLOSE;
    }
}

bool Deployer::GetSetupFileSize(const String& path, uint64_t& size) {
    // The file is opened, not just looked up, so that one without read permission is found before
    // anything is copied. A directory can be opened too, hence the test for a regular file.
    Fd fd(::open(path.GetStr(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        ui_.ShowMessage(Format("Please check setup files. Unable to access the file, %s.\nThe file may be open. "
                               "Close the file and run Setup again.\n\nSetup is not complete.",
                               path),
                        MB_OK | MB_ICONWARNING);
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool Deployer::CheckSourceFiles() {
    total_ = 0;
    uint64_t size = 0;
    if (!GetSetupFileSize(sourceDir_ + PROGRAM_FILE, size))
        return false;
    total_ += size;
    // The version becomes part of a registry key and of the display name, so an empty one ends
    // Setup here.
    if (!VerQueryFileValue(sourceDir_ + PROGRAM_FILE, VERSION_BLOCK, version_) || version_.IsEmpty())
        return false;
    for (const char* name : {UNINSTALLER_FILE, HELP_FILE, CONTENTS_FILE}) {
        if (!GetSetupFileSize(sourceDir_ + name, size))
            return false;
        total_ += size;
    }
    return true;
}

void Deployer::ViewLicense() { ui_.ShowHelp(sourceDir_ + HELP_FILE, "Software License Agreement"); }

// Returns COPY_DONE or the code of the stage that failed. Whatever fails before Commit renames the
// file, the installed target is untouched and TempFile removes the partial copy.
int Deployer::CopySetupFile(const String& source, const String& target) {
    // Two dots in a row are refused wherever they stand, even inside a name such as "a..b".
    if (target.Search("..") != String::NotFound)
        return COPY_BADTARGET;
    String full = target;
    if (full.IsEmpty() || full.GetChar(0) != '/')
        full = "/" + full;
    if (SameFile(full, source)) {
        std::error_code ec;
        auto size = fs::file_size(source.Std(), ec);
        // Nothing is copied, but the size still counts, since the total includes this file and the
        // bar would otherwise stop short.
        Advance(ec ? 0 : static_cast<uint64_t>(size));
        return COPY_DONE;
    }

    // The source and the buffer first: a reinstall that cannot read the source keeps the
    // installed file as it is.
    Fd in(::open(source.GetStr(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return COPY_READ;
    std::vector<char> buffer;
    // When memory is short the buffer shrinks by 256 bytes a try, from 32640 down to 4224, before
    // the copy is given up.
    for (size_t size = 32640; size > 4096; size -= 256) {
        try {
            buffer.assign(size, 0);
            break;
        } catch (const std::bad_alloc&) {
        }
    }
    if (buffer.empty())
        return COPY_WRITE;

    // The copy goes to a new file beside the target, which replaces the target only
    // when it is complete: a failed copy leaves the installed file as it was, and a
    // link at the target's name is replaced, never followed.
    const fs::path targetPath(full.Std());
    const fs::path dir = targetPath.parent_path();
    std::error_code ec;
    // The status is that of the name itself, so a link to a directory is not taken for a directory
    // and gets replaced. A real directory cannot be replaced by a file.
    const fs::file_status existing = fs::symlink_status(targetPath, ec);
    if (fs::is_directory(existing))
        return COPY_DIRACCESS;
    if (TargetInUse(targetPath))
        return COPY_INUSE;
    TempFile temp;
    // The first attempt also shows whether the directory is there. If it exists, the failure lies
    // in access to it; if not, it is created and the attempt repeated.
    if (!temp.Create(targetPath)) {
        if (fs::is_directory(dir, ec))
            return COPY_DIRACCESS;
        // A proposed or browsed directory is created without a question; a typed one might be a
        // slip, so the user confirms it.
        if (choices_.typedByHand) {
            String question = Format("The directory, %s does not exist.\n\nDo you wish to create it?",
                                     String(dir.string()));
            if (ui_.ShowMessage(question, MB_OKCANCEL | MB_ICONERROR) != IDOK)
                return COPY_ABORTED;
        }
        fs::create_directories(dir, ec);
        // create_directories also returns false when the directory was already there, so the error
        // code and a fresh look decide instead.
        if (ec || !fs::is_directory(dir))
            return COPY_MKDIR;
        if (!temp.Create(targetPath))
            return COPY_WRITE;
    }

    while (true) {
        ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return COPY_READ;
        }
        if (got == 0)
            break;
        ssize_t done = 0;
        // A write may take only part of the data: if 20000 of 32640 bytes go out, the next turn
        // sends the remaining 12640. A result of 0 counts as failure, as it could otherwise repeat
        // without end.
        while (done < got) {
            ssize_t put = ::write(temp.Handle(), buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return COPY_WRITE;
            done += put;
        }
        Advance(static_cast<uint64_t>(got));
    }
    return temp.Commit(targetPath) ? COPY_DONE : COPY_WRITE;
}

int Deployer::RunInstallation() {
    ui_.SetWaitCursor(true);
    // After a failed run the user may install again from the dialog; bytes left over from that run
    // would put the bar too far ahead.
    copied_ = 0;   // each run counts from nothing
    lastPercent_ = -1;
    const String windowsDir = WithSlash(GetWindowsDirectory());
    const String programPath = choices_.directory + PROGRAM_FILE;
    std::error_code ec;
    // This must be asked before the copy, after which the program file is there in any case. It
    // tells RunProgramManager that an earlier installation may have left a Startup item.
    const bool presentBefore = fs::exists(programPath.Std(), ec);

    int result = CopySetupFile(sourceDir_ + PROGRAM_FILE, programPath);
    if (result == COPY_DONE) {
        // The results for the help and contents files are not looked at; only the program and the
        // uninstaller decide the outcome.
        CopySetupFile(sourceDir_ + HELP_FILE, choices_.directory + HELP_FILE);
        CopySetupFile(sourceDir_ + CONTENTS_FILE, choices_.directory + CONTENTS_FILE);
        // The uninstaller goes to the Windows directory, apart from the program, and WriteRegistry
        // records that path.
        result = CopySetupFile(sourceDir_ + UNINSTALLER_FILE, windowsDir + UNINSTALLER_FILE);
    }
    if (result == COPY_DONE) {
        RunProgramManager(programPath, presentBefore);
        WriteRegistry(programPath, windowsDir + UNINSTALLER_FILE);
        result = INSTALL_COMPLETE;
    }
    ui_.SetWaitCursor(false);
    return result;
}

// Puts the program into the chosen group and brings the Startup group in line with the user's
// choice. Failures here do not undo the installation: several of them still give a single warning
// at the end.
void Deployer::RunProgramManager(const String& programPath, bool presentBefore) {
    bool warn = !connected_;
    if (connected_) {
        ProgmanConversation& c = *conversation_;
        // The arguments go by position: the empty ones between the commas keep their defaults, and
        // the 1 in ninth place starts the program minimized.
        String add = choices_.minimized ? "[AddItem(\"" + programPath + "\",\"" + ITEM_NAME + "\",,,,,,,1)]"
                                        : "[AddItem(\"" + programPath + "\",\"" + ITEM_NAME + "\")]";
        if (c.Execute("[CreateGroup(" + choices_.group + ")]")) {
            c.Execute("[ShowGroup(" + choices_.group + ")]");
            // ReplaceItem removes an item of this name and keeps its place for the next AddItem,
            // so a reinstall gives no duplicate. On a first installation there is nothing to
            // remove, so its result is ignored.
            c.Execute(String("[ReplaceItem(") + ITEM_NAME + ")]");
            c.Execute(add);
        } else {
            warn = true;
        }
        if (choices_.startWithWindows) {
            if (c.Execute("[CreateGroup(Startup)]")) {
                c.Execute("[ShowGroup(Startup,1)]");
                c.Execute(String("[ReplaceItem(") + ITEM_NAME + ")]");
                c.Execute(add);
            } else {
                warn = true;
            }
        } else if (presentBefore) {
            // Startup was not chosen this time, so an item from an earlier installation is
            // removed. The group is shown first because DeleteItem works on the active group.
            if (c.Execute("[ShowGroup(Startup,1)]"))
                c.Execute(String("[DeleteItem(") + ITEM_NAME + ")]");
            else
                warn = true;
        }
    }
    if (warn)
        ui_.ShowMessage(GetSetupText(1203), MB_OK | MB_ICONWARNING);
}

// Each key is written on its own: one that cannot be created is skipped, and the others are still
// tried. The handle is closed only where creation succeeded.
void Deployer::WriteRegistry(const String& programPath, const String& uninstallerPath) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // RegisterAppInfo: an empty key per installed version.
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, ("SOFTWARE\\Quillmark\\Morvik\\" + version_).GetStr(), KEY_ALL_ACCESS,
                       &key, &disposition) == ERROR_SUCCESS)
        RegCloseKey(key);
    // WriteUninstallEntry
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvik",
                       KEY_ALL_ACCESS, &key, &disposition) == ERROR_SUCCESS) {
        SetRegString(key, "DisplayName", String(ITEM_NAME) + " v" + version_);
        SetRegString(key, "UninstallString", uninstallerPath + " /UN");
        RegCloseKey(key);
    }
    // WriteInstallSettings
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings", KEY_ALL_ACCESS, &key,
                       &disposition) == ERROR_SUCCESS) {
        // These values are kept for the current user, while the version and uninstall keys above
        // apply to the whole machine.
        SetRegString(key, "InstallExe", programPath);
        SetRegString(key, "InstallGrp", choices_.group);
        SetRegString(key, "InstallName", ITEM_NAME);
        SetRegString(key, "InstallVer", version_);
        RegCloseKey(key);
    }
}
