/*
 * Drives the installer through whole runs and single calls, against a temporary root and scripted
 * answers from the fixture. A typical test builds a ScriptedUi and a Deployer, links them through
 * ui.deployer, runs the steps with RunDeployer, and then looks at the files, registry values,
 * Program Manager commands and recorded messages left behind. Other tests call CopySetupFile or
 * the static helpers directly to pin down single results. Answers are taken from a queue in the
 * order the boxes appear, so each script has to match the order of the questions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "install_fixture.h"
#include "platform/win/window_class.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

class DeployerTest : public InstallTest {};

// Files of a directory, hidden ones included.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order; sorting lets two listings be
    // compared with ==.
    std::sort(names.begin(), names.end());
    return names;
}

// Writes beyond `bytes` fail while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write fails with an error that the code under test can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Lowers the soft limit and keeps the hard one, so the destructor may raise it again
        // without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The working directory for a while.
class WorkingDirectory {
public:
    // The old directory is stored by the initializer before the body changes it, so the destructor
    // can return to it.
    explicit WorkingDirectory(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~WorkingDirectory() { fs::current_path(old_); }

private:
    fs::path old_;
};

}  // namespace

// Follows one successful run from the first step to the last and checks what it leaves in each
// place: target directory, Windows directory, program groups, registry and the record of the user
// interface.
TEST_F(DeployerTest, InstallWritesEveryFileValueAndProgramGroupCommand) {
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    ui.deployer = &d;
    ui.setupInfo = [](SetupInfoDialog& dlg) {
        EXPECT_EQ(dlg.group, "Accessories");
        EXPECT_FALSE(dlg.startWithWindows);
        dlg.startWithWindows = true;
        dlg.minimized = true;
        return dlg.Install() ? 1 : 0;
    };
    std::vector<int> steps = RunDeployer(d);
    // RunDeployer lists the steps that were handled, so the closing command itself does not
    // appear.
    EXPECT_EQ(steps, (std::vector<int>{STEP_CONNECT, STEP_CHECK_FILES, STEP_LICENSE, STEP_SETUP_INFO, STEP_INSTALL}));

    const std::string target = Target();
    const std::string windows = GetWindowsDirectory().Std();
    EXPECT_EQ(Read(target + "/morvik32.exe"), Read(source / "morvik32.exe"));
    EXPECT_EQ(Read(target + "/morvik32.hlp"), "help bytes");
    EXPECT_EQ(Read(target + "/morvik32.cnt"), "contents");
    EXPECT_EQ(Read(windows + "/rmvtool.exe"), "uninstaller bytes");

    const std::string exe = target + "/morvik32.exe";
    // The exact order counts: a group is created and shown before its item is touched, and the old
    // item is replaced before the new one is added, so a repeated installation does not end up
    // with two. The Startup commands are there because startWithWindows was set in the dialog.
    EXPECT_EQ(ProgmanConversation::GetExecuteLog(),
              (std::vector<String>{"[CreateGroup(Accessories)]", "[ShowGroup(Accessories)]", "[ReplaceItem(Morvik32)]",
                                   String("[AddItem(\"" + exe + "\",\"Morvik32\",,,,,,,1)]"), "[CreateGroup(Startup)]",
                                   "[ShowGroup(Startup,1)]", "[ReplaceItem(Morvik32)]",
                                   String("[AddItem(\"" + exe + "\",\"Morvik32\",,,,,,,1)]")}));

    EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quillmark\\Morvik\\3.2"));
    const char* uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvik";
    EXPECT_EQ(RegValue(HKEY_LOCAL_MACHINE, uninstall, "DisplayName"), "Morvik32 v3.2");
    EXPECT_EQ(RegValue(HKEY_LOCAL_MACHINE, uninstall, "UninstallString"), windows + "/rmvtool.exe /UN");
    const char* settings = "SOFTWARE\\Quillmark\\Morvik\\Settings";
    EXPECT_EQ(RegValue(HKEY_CURRENT_USER, settings, "InstallExe"), exe);
    EXPECT_EQ(RegValue(HKEY_CURRENT_USER, settings, "InstallGrp"), "Accessories");
    EXPECT_EQ(RegValue(HKEY_CURRENT_USER, settings, "InstallName"), "Morvik32");
    EXPECT_EQ(RegValue(HKEY_CURRENT_USER, settings, "InstallVer"), "3.2");

    // Progress: rising, at most 100, ending at 100; the last question, answered Yes, starts the program.
    ASSERT_FALSE(ui.percents.empty());
    // Equal neighbours are allowed, so a percentage may be reported twice but may not fall.
    EXPECT_TRUE(std::is_sorted(ui.percents.begin(), ui.percents.end()));
    EXPECT_EQ(ui.percents.back(), 100);
    // Opening adds one and closing takes one away, so 0 means that the progress window was closed
    // as often as it was opened.
    EXPECT_EQ(ui.progressOpen, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, GetSetupText(1003).Std());
    // No answers were queued, so ScriptedUi replied Yes to the final question and recorded the
    // program that would have been started.
    EXPECT_EQ(ui.started, std::vector<std::string>{exe});
}

TEST_F(DeployerTest, ReinstallWithoutStartupRemovesTheStartupItem) {
    Install(true);
    ASSERT_EQ(ReadProgramGroups().size(), 2u);
    // Without this the commands of the first installation would still be in the log that is
    // examined below.
    ProgmanConversation::ClearExecuteLog();
    Install(false);
    const auto& log = ProgmanConversation::GetExecuteLog();
    ASSERT_GE(log.size(), 2u);
    // The Startup group has to be shown before the delete command, which names an item but no
    // group.
    EXPECT_EQ(log[log.size() - 2], "[ShowGroup(Startup,1)]");
    EXPECT_EQ(log.back(), "[DeleteItem(Morvik32)]");
    auto groups = ReadProgramGroups();
    // The Startup group itself stays, although it is now empty.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].items.size(), 1u);   // the replaced item, not a second one
    EXPECT_TRUE(groups[1].items.empty());
}

TEST_F(DeployerTest, DecliningOrExitingCopiesNothing) {
    {
        ScriptedUi ui;
        Deployer d(ui, String(source.string()));
        ui.deployer = &d;
        // An answer other than the default 1 declines the licence, and the run ends at that step.
        ui.licenseAnswers = {2};
        EXPECT_EQ(RunDeployer(d).back(), STEP_LICENSE);
    }
    {
        ScriptedUi ui;
        Deployer d(ui, String(source.string()));
        ui.deployer = &d;
        ui.answers = {IDNO, IDYES};   // Exit? No (the dialog stays), then Yes
        ui.setupInfo = [](SetupInfoDialog& dlg) {
            EXPECT_FALSE(dlg.Exit());
            EXPECT_TRUE(dlg.Exit());
            return 0;
        };
        EXPECT_EQ(RunDeployer(d).back(), STEP_SETUP_INFO);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].text, GetSetupText(1000).Std());
        EXPECT_EQ(ui.messages[0].style, MB_YESNO | MB_ICONEXCLAMATION);
    }
    // Checked after both runs: neither leaving at the licence nor leaving at the setup dialog may
    // have written a file or a key for the current user.
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_FALSE(fs::exists(GetWindowsDirectory().Std() + "/rmvtool.exe"));
    EXPECT_TRUE(RegListKeys(HKEY_CURRENT_USER).empty());
}

TEST_F(DeployerTest, ViewLicenseOpensTheSourceHelpFileAtItsKeyword) {
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    d.ViewLicense();
    // ScriptedUi joins the file and the keyword with '#', so one string checks both.
    EXPECT_EQ(ui.help, std::vector<std::string>{(source / "morvik32.hlp").string() + "#Software License Agreement"});
}

TEST_F(DeployerTest, MissingSetupFileOrVersionEndsSetup) {
    {
        fs::remove(source / "morvik32.cnt");
        ScriptedUi ui;
        Deployer d(ui, String(source.string()));
        ui.deployer = &d;
        EXPECT_EQ(RunDeployer(d).back(), STEP_CHECK_FILES);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("Unable to access the file, " + (source / "morvik32.cnt").string() + "."),
                  std::string::npos);
        EXPECT_EQ(ui.messages[0].style, MB_OK | MB_ICONWARNING);
        // Put back so that the second block fails because of the version and not because of this
        // file.
        Write(source / "morvik32.cnt", "contents");
    }
    {
        fs::remove(source / "morvik32.exe.version");
        ScriptedUi ui;
        Deployer d(ui, String(source.string()));
        ui.deployer = &d;
        EXPECT_EQ(RunDeployer(d).back(), STEP_CHECK_FILES);
        // A missing version ends the run at the same step as a missing file, but without a
        // message.
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(DeployerTest, Win32sIsRefused) {
    SetWindowsVersion(WindowsVersion::Win32s);
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    // Start refuses by itself, before any step is handled. The fixture's TearDown resets the
    // Windows version for the next test.
    EXPECT_EQ(d.Start(), CMD_CLOSE);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, GetSetupText(1002).Std());
}

TEST_F(DeployerTest, WithoutProgramManagerTheWarningComesAndTheRestIsInstalled) {
    ProgmanConversation::SetAvailable(false);
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    ui.deployer = &d;
    // The first answer belongs to the warning, the second to the closing question whether to run
    // the program.
    ui.answers = {IDOK, IDNO};
    RunDeployer(d);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, GetSetupText(1203).Std());
    EXPECT_EQ(ui.messages[0].style, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(fs::exists(Target() + "/morvik32.exe"));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings"));
    EXPECT_TRUE(ProgmanConversation::GetExecuteLog().empty());
}

// Group names are put into command strings such as [CreateGroup(name)]. With the name
// A)][DeleteGroup(B the result would be [CreateGroup(A)][DeleteGroup(B)], which is two commands.
// Brackets, parentheses, quotes, commas and line breaks are therefore refused, while blanks, dots,
// ampersands and an empty name pass.
TEST_F(DeployerTest, GroupNamesThatCouldCarryCommandsAreRefused) {
    for (const char* bad : {"A)][DeleteGroup(B", "x\"y", "a,b", "[x", "(y", "line\nbreak"})
        EXPECT_FALSE(Deployer::IsValidGroupName(bad)) << bad;
    for (const char* good : {"Accessories", "My Tools 2", "Zub & Co.", ""})
        EXPECT_TRUE(Deployer::IsValidGroupName(good)) << good;

    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    ui.deployer = &d;
    int attempts = 0;
    ui.setupInfo = [&](SetupInfoDialog& dlg) {
        // The first attempt has to fail and use up the IDOK for its message. The dialog then goes
        // on with a valid name, as it would for a user who corrects the entry.
        dlg.group = "A)][DeleteGroup(Games)";
        if (dlg.Install())
            return 1;
        ++attempts;
        dlg.group = "Tools";
        return dlg.Install() ? 1 : 0;
    };
    ui.answers = {IDOK, IDNO};
    RunDeployer(d);
    EXPECT_EQ(attempts, 1);
    // The first command in the log already carries the corrected name, so nothing was sent for the
    // refused one.
    EXPECT_EQ(ProgmanConversation::GetExecuteLog().front(), "[CreateGroup(Tools)]");
}

TEST_F(DeployerTest, BrowsedDirectoryBecomesTheProposalAndIsCreatedWithoutAsking) {
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    ui.deployer = &d;
    // Neither of the two levels exists yet. A typed path like this would bring up the question
    // whether to create it.
    ui.browseAnswer = (root / "deep" / "browsed").string();
    ui.setupInfo = [](SetupInfoDialog& dlg) {
        dlg.Browse();
        // Browsing replaces the proposal as well as the entry field, and a directory equal to the
        // proposal does not count as typed.
        EXPECT_EQ(dlg.directory, dlg.GetProposedDirectory());
        return dlg.Install() ? 1 : 0;
    };
    ui.answers = {IDNO};
    RunDeployer(d);
    EXPECT_FALSE(d.GetChoices().typedByHand);
    EXPECT_TRUE(fs::exists(root / "deep" / "browsed" / "morvik32.exe"));
    ASSERT_EQ(ui.messages.size(), 1u);   // only the last question
}

TEST_F(DeployerTest, SetupInfoOffersTheProgramManagersGroups) {
    // Leaves a group named Tools behind for the next Deployer to find.
    Install(false, "Tools");
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    ui.deployer = &d;
    // The connect step is enough here; the dialog is then opened directly, without the file check
    // or the licence.
    d.HandleStep(STEP_CONNECT);
    SetupInfoDialog& dlg = d.GetSetupInfoDialog();
    dlg.Open();
    EXPECT_EQ(dlg.GetGroupList(), std::vector<String>{"Tools"});
    EXPECT_EQ(dlg.directory, String(Target()));
    // The proposed group stays the default even though the list does not contain it.
    EXPECT_EQ(dlg.group, "Accessories");
}

// Goes through the result codes of CopySetupFile with one Deployer, so the copied size adds up
// from call to call and the message record grows.
TEST_F(DeployerTest, CopyResults) {
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    const String src((source / "morvik32.exe").string());

    EXPECT_EQ(d.CopySetupFile(src, String(root.Str() + "/a/../b/morvik32.exe")), COPY_BADTARGET);
    // Two dots are refused even inside a name, not just as a path component. A single dot, as in
    // /setup/./ below, is accepted.
    EXPECT_EQ(d.CopySetupFile(src, String(root.Str() + "/a..b/morvik32.exe")), COPY_BADTARGET);

    // A copy onto itself, however spelt: in place, counted, untouched.
    EXPECT_EQ(d.CopySetupFile(src, src), COPY_DONE);
    EXPECT_EQ(d.GetCopiedSize(), 70000u);
    EXPECT_EQ(d.CopySetupFile(src, String(root.Str() + "/setup/./morvik32.exe")), COPY_DONE);
    // Reaches the same file through a linked directory, where comparing the path strings would not
    // reveal that source and target are one.
    fs::create_directory_symlink(source, root / "link");
    EXPECT_EQ(d.CopySetupFile(src, String(root.Str() + "/link/morvik32.exe")), COPY_DONE);
    // Three copies onto itself count 70000 bytes each, which keeps the percentage right although
    // nothing was written.
    EXPECT_EQ(d.GetCopiedSize(), 3 * 70000u);
    EXPECT_EQ(Read(source / "morvik32.exe").size(), 70000u);

    // A missing directory typed by hand is asked about: Cancel aborts, OK creates it.
    Deployer::Choices typed;
    typed.typedByHand = true;
    d.SetChoices(typed);
    ui.answers = {IDCANCEL};
    EXPECT_EQ(d.CopySetupFile(src, String(root.Str() + "/typed/x/morvik32.exe")), COPY_ABORTED);
    // Cancel leaves no partial path: not even the upper of the two missing levels is created.
    EXPECT_FALSE(fs::exists(root / "typed"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The directory, " + root.Str() + "/typed/x does not exist.\n\nDo you wish to create it?");
    EXPECT_EQ(ui.messages[0].style, MB_OKCANCEL | MB_ICONERROR);
    ui.answers = {IDOK};
    // The same call with OK creates both missing levels and then copies.
    EXPECT_EQ(d.CopySetupFile(src, String(root.Str() + "/typed/x/morvik32.exe")), COPY_DONE);
    EXPECT_EQ(Read(root / "typed/x/morvik32.exe"), Read(source / "morvik32.exe"));

    // A directory level that is a file cannot be created.
    Write(root / "plain", "x");
    EXPECT_EQ(d.CopySetupFile(src, String(root.Str() + "/plain/sub/morvik32.exe")), COPY_MKDIR);
    // An unreadable source.
    EXPECT_EQ(d.CopySetupFile(String(root.Str() + "/setup/missing.exe"), String(root.Str() + "/t/m.exe")), COPY_READ);
    // The target is a directory: it cannot be written.
    fs::create_directories(root / "t" / "dir.exe");
    EXPECT_EQ(d.CopySetupFile(src, String(root.Str() + "/t/dir.exe")), COPY_DIRACCESS);
}

TEST_F(DeployerTest, ReinstallWithUnreadableSourceKeepsTheInstalledProgram) {
    Install();
    const std::string installed = Target() + "/morvik32.exe";
    const std::string before = Read(installed);
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    fs::remove(source / "morvik32.exe");
    Deployer::Choices c;
    c.directory = String(Target() + "/");
    d.SetChoices(c);
    // RunInstallation is called directly because the file check in the normal order of steps would
    // already stop at the missing source. The read error must come before the installed program is
    // touched.
    EXPECT_EQ(d.RunInstallation(), COPY_READ);
    EXPECT_EQ(Read(installed), before);
}

TEST_F(DeployerTest, ARunningProgramInTheTargetIsReported) {
    // A program file that runs cannot be written over: copy a sleeping program there.
    fs::create_directories(Target());
    const std::string running = Target() + "/morvik32.exe";
    fs::copy_file("/bin/sleep", running);
    fs::permissions(running, fs::perms::owner_all);
    pid_t pid = 0;
    // The argument list takes pointers to writable characters, so string literals cannot be passed
    // directly.
    char arg0[] = "morvik32.exe", arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    // posix_spawn returns an error number instead of setting errno. A temporary directory mounted
    // without execute permission leads here, and the test is skipped rather than failed.
    if (posix_spawn(&pid, running.c_str(), nullptr, nullptr, argv, environ) != 0)
        GTEST_SKIP() << "cannot run programs from the temporary directory";
    // Gives the child a tenth of a second to be running its program file before the copy is tried.
    usleep(100000);
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    // The result is kept until the child has been killed and reaped, so no process is left behind
    // whatever the comparison says.
    int result = d.CopySetupFile(String((source / "morvik32.exe").string()), String(running));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(result, COPY_INUSE);
}

TEST_F(DeployerTest, InstallIntoTheSourceDirectoryCopiesOnlyTheUninstaller) {
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    ui.deployer = &d;
    ui.setupInfo = [&](SetupInfoDialog& dlg) {
        // Source and target are now the same directory, so the program files are copies onto
        // themselves. The uninstaller goes to the Windows directory and is really written.
        dlg.directory = String(source.string());
        return dlg.Install() ? 1 : 0;
    };
    ui.answers = {IDNO};
    RunDeployer(d);
    EXPECT_EQ(Read(source / "morvik32.exe").size(), 70000u);
    EXPECT_EQ(Read(GetWindowsDirectory().Std() + "/rmvtool.exe"), "uninstaller bytes");
    EXPECT_EQ(ui.percents.back(), 100);
    // Files that stayed in place are counted too; otherwise the progress would end below 100.
    EXPECT_EQ(d.GetCopiedSize(), d.GetTotalSize());
}

// The result is a whole number from 0 to 100. An empty total counts as complete, which also avoids
// a division by zero, and 150 of 100 is held at 100. For 45,000,000 bytes the product with 100 is
// 4,500,000,000, more than the 4,294,967,295 that 32 bits can hold.
TEST_F(DeployerTest, PercentageIn64BitsAndAnEmptyTotalIsComplete) {
    struct Case {
        uint64_t copied, total;
        int percent;
    };
    const Case cases[] = {
        {0, 0, 100}, {0, 100, 0}, {50, 100, 50}, {100, 100, 100}, {150, 100, 100},
        {45'000'000, 90'000'000, 50},               // above 42 MB a 32-bit product overflows
        {5'000'000'000ull, 10'000'000'000ull, 50},  // above 4 GB
    };
    for (const Case& c : cases)
        EXPECT_EQ(Deployer::Percentage(c.copied, c.total), c.percent) << c.copied << "/" << c.total;
}

TEST_F(DeployerTest, ASecondSetupHandsOverToTheFirst) {
    // With no instance holding the class there is nobody to hand over to, so this setup would go
    // on itself.
    EXPECT_FALSE(Deployer::HandOverToRunningInstance());
    ClassInstance first(SETUP_CLASS);
    ASSERT_TRUE(first.IsHeld());
    EXPECT_TRUE(Deployer::HandOverToRunningInstance());
    // The hand-over leaves a request that the first instance can pick up.
    EXPECT_TRUE(first.TakeActivationRequest());
}

TEST_F(DeployerTest, OnlyADirectoryOtherThanTheProposedOneCountsAsTyped) {
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));
    SetupInfoDialog& dlg = d.GetSetupInfoDialog();
    struct Case {
        std::string typed;
        bool byHand;
    };
    // A trailing slash or a difference in letter case still means the proposed directory; only the
    // last entry names another one.
    const Case cases[] = {{Target(), false}, {Target() + "/", false}, {root.Str() + "/morvik32", false},
                          {root.Str() + "/elsewhere", true}};
    for (const Case& c : cases) {
        dlg.Open();
        dlg.directory = String(c.typed);
        // Stops on failure, since the choices read below are the ones that this call stores.
        ASSERT_TRUE(dlg.Install());
        EXPECT_EQ(d.GetChoices().typedByHand, c.byHand) << c.typed;
        // Whatever way it was typed, the stored directory ends in a slash, so a file name can be
        // appended directly.
        EXPECT_EQ(d.GetChoices().directory.GetChar(d.GetChoices().directory.Len() - 1), '/');
    }
}

TEST_F(DeployerTest, TypedPathsAcceptBackslashesAndDrives) {
    // The drive letter is dropped and backslashes become slashes, while upper and lower case are
    // kept.
    EXPECT_EQ(NormalizeTypedPath("C:\\MORVIK32\\bin"), "/MORVIK32/bin");
    EXPECT_EQ(NormalizeTypedPath("/opt/m"), "/opt/m");
}

// A copy that fails halfway, or cannot read its source, leaves the installed file as it
// was and no temporary file behind.
TEST_F(DeployerTest, AFailedCopyKeepsTheInstalledFile) {
    Install();
    const fs::path installed = fs::path(Target()) / "morvik32.exe";
    const std::string before = Read(installed);
    // Comparing the whole listing, hidden names included, reveals a temporary file under whatever
    // name it was made.
    const std::vector<std::string> namesBefore = Names(Target());
    ScriptedUi ui;
    Deployer d(ui, String(source.string()));

    Write(source / "bigger.exe", std::string(300000, 'N'));
    {
        // The limit applies to the whole process, so the block ends it before other files are
        // written. Of the 300000 bytes at most 100000 fit, and the copy fails after it has begun.
        FileSizeLimit full(100000);
        EXPECT_EQ(d.CopySetupFile(String((source / "bigger.exe").string()), String(installed.string())), COPY_WRITE);
    }
    EXPECT_EQ(Read(installed), before);
    EXPECT_EQ(Names(Target()), namesBefore);

    fs::create_directory(source / "unreadable.exe");   // opens, but every read fails
    EXPECT_EQ(d.CopySetupFile(String((source / "unreadable.exe").string()), String(installed.string())), COPY_READ);
    EXPECT_EQ(Read(installed), before);
    EXPECT_EQ(Names(Target()), namesBefore);

    // A complete copy replaces it.
    EXPECT_EQ(d.CopySetupFile(String((source / "bigger.exe").string()), String(installed.string())), COPY_DONE);
    EXPECT_EQ(Read(installed), std::string(300000, 'N'));
    // After success the temporary file must be gone as well, leaving the same names as before.
    EXPECT_EQ(Names(Target()), namesBefore);
}

// Links planted at the target names are replaced by the files; what they point to is
// left alone.
TEST_F(DeployerTest, ALinkAtATargetNameIsNotFollowed) {
    // Stands for a file outside the installation. Writing through one of the links would change
    // its contents.
    const fs::path victim = root / "victim.txt";
    Write(victim, "precious");
    const fs::path windows = GetWindowsDirectory().Std();
    fs::create_directories(Target());
    fs::create_symlink(victim, windows / "rmvtool.exe");
    fs::create_symlink(victim, fs::path(Target()) / "morvik32.hlp");
    fs::create_symlink(root / "nowhere" / "made.txt", fs::path(Target()) / "morvik32.cnt");   // dangling
    // Following this link would make the copy look like one onto itself and leave the link in
    // place. A real file is expected instead.
    fs::create_symlink(source / "morvik32.exe", fs::path(Target()) / "morvik32.exe");      // at the source

    Install();
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_FALSE(fs::exists(root / "nowhere"));
    EXPECT_EQ(Read(source / "morvik32.exe"), std::string(70000, 'P'));
    const std::pair<fs::path, std::string> expected[] = {
        {windows / "rmvtool.exe", "uninstaller bytes"},
        {fs::path(Target()) / "morvik32.hlp", "help bytes"},
        {fs::path(Target()) / "morvik32.cnt", "contents"},
        {fs::path(Target()) / "morvik32.exe", std::string(70000, 'P')},
    };
    for (const auto& [path, bytes] : expected) {
        // Reading goes through a link, so equal bytes alone would not prove that a file took its
        // place. is_symlink looks at the entry itself.
        EXPECT_FALSE(fs::is_symlink(path)) << path;
        EXPECT_EQ(Read(path), bytes) << path;
    }
}

// With a relative stand-in root the installation lands under it, as seen from the
// working directory it was set in; nothing is made elsewhere.
TEST_F(DeployerTest, ARelativeRootHoldsTheInstallation) {
    // The process number keeps the name apart from that of another test process, which matters
    // because a folder of this name at the top of the file system is looked for and removed below.
    const std::string name = "zub-relative-root-" + std::to_string(::getpid());
    fs::create_directories(root / "work" / "elsewhere");
    {
        // The root is set while work is the current directory. Leaving the block and entering
        // elsewhere means that a name resolved too late would end up in the wrong place.
        WorkingDirectory work(root / "work");
        SetWinRoot(String(name));
    }
    WorkingDirectory elsewhere(root / "work" / "elsewhere");
    Install();
    // Remembered first, so that the folder can be removed before the expectation is checked.
    const bool madeAtTheTop = fs::exists("/" + name);
    if (madeAtTheTop)
        fs::remove_all("/" + name);   // the fault's leftovers
    EXPECT_FALSE(madeAtTheTop);
    EXPECT_EQ(Read(root / "work" / name / "MORVIK32" / "morvik32.exe"), std::string(70000, 'P'));
    EXPECT_EQ(Read(root / "work" / name / "windows" / "rmvtool.exe"), "uninstaller bytes");
    EXPECT_FALSE(fs::exists(root / "work" / "elsewhere" / name));
}
