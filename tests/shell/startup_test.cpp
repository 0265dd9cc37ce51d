// Start-up and shutdown of the application object.
#include <filesystem>
#include <fstream>
#include <memory>

#include "cpptext/cpp_scanner.h"
#include "gui/modeless_dialog.h"
#include "model/object_base.h"
#include "platform/gui/accel.h"
#include "platform/gui/menu.h"
#include "platform/tools/config.h"
#include "shell/main_window.h"
#include "shell/tips_window.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

// The clock and the delays are replaced here, so the test takes no real seconds. The locals now
// and steps are captured by reference, which is why the test calls ShutDown itself while they
// still exist.
TEST_F(ShellTest, StartUpRunsItsStepsInOrderAndWaitsForTheSplashOnItsClock) {
    uint64_t now = 1000000;
    Timer::SetClock([&] { return now; });
    // The start takes 2.5 s of the clock; the splash wait makes up the rest.
    Timer::SetDelayHook([&](uint32_t ms) {
        // The hook moves the fake clock on by the requested time, so code that reads the clock
        // after a delay sees that time as passed.
        delays.push_back(ms);
        now += ms;
    });
    std::vector<int> steps;
    Make().SetStepObserver([&](int step) {
        steps.push_back(step);
        // These 2500 ms are the time the start itself uses up. A splash time of 7000 ms leaves
        // 7000 - 2500 = 4500 ms to wait, the one delay expected below.
        if (step == 10) now += 2500;
    });
    Start();
    // The start reports steps 1 to 32 and the shutdown 34 to 37. Number 33 is in neither sequence.
    std::vector<int> expected;
    for (int i = 1; i <= 32; ++i) expected.push_back(i);
    EXPECT_EQ(steps, expected);
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_EQ(delays[0], 4500u);
    ASSERT_NE(app->GetMainWin(), nullptr);
    EXPECT_EQ(app->GetMainWin()->GetTitle(), "ZUB/C++ v2.1");
    EXPECT_EQ(app->GetMenuMode(), 1);
    EXPECT_TRUE(app->GetTimer().IsActive());
    EXPECT_EQ(app->GetTimer().GetTimeout(), 60000u);

    // The observer stays installed, so the list is emptied to compare the shutdown's steps alone.
    steps.clear();
    app->ShutDown();
    started = false;
    EXPECT_EQ(steps, (std::vector<int>{34, 35, 36, 37}));
    EXPECT_EQ(delays.size(), 2u);
    // Steps 34 to 37 add nothing to the clock, and the delay asked for during the shutdown is the
    // full 7000 ms.
    EXPECT_EQ(delays[1], 7000u);
    EXPECT_EQ(app->GetMainWin(), nullptr);
    EXPECT_FALSE(app->GetTimer().IsActive());
}

TEST_F(ShellTest, ASlowStartDoesNotWaitForTheSplash) {
    // The clock outlives the test body: the shutdown in TearDown reads it.
    auto now = std::make_shared<uint64_t>(0);
    Timer::SetClock([now] { return *now; });
    Make().SetStepObserver([now](int step) {
        // 9000 ms is more than the 7000 ms of the splash, so nothing is left to wait for.
        if (step == 19) *now += 9000;
    });
    Start();
    // This has to be checked inside the body, because the shutdown that follows in TearDown asks
    // for a delay of its own.
    EXPECT_TRUE(delays.empty());
}

TEST_F(ShellTest, ApplicationAcceleratorHasThirteenKeys) {
    Start();
    Accelerator* accel = app->GetAccelerator();
    ASSERT_NE(accel, nullptr);
    ASSERT_EQ(accel->GetItemCount(), 13);
    struct Case {
        uint16_t id;
        uint16_t code;
    };
    // Seven of the thirteen keys are checked, by their full code including the flag bits. Ids 8843
    // and 750 share 0x304 and differ just in the flag: 750 must give 0x304 | 0x2000 = 0x2304.
    const Case cases[] = {{8843, 0x304},          {750, 0x304 | 0x2000},  {669, 0x30B | 0x1000},
                          {9171, 0x101 | 0x2000}, {9175, 0x105 | 0x2000}, {9179, 0x109 | 0x2000},
                          {9180, 0x100 | 0x2000}};
    for (const Case& c : cases) EXPECT_EQ(accel->GetKeyCode(c.id).GetFullCode(), c.code) << c.id;
    // The list is searched by pointer, so an equal copy of the accelerator would not be found.
    const auto& installed = app->GetAccelerators();
    EXPECT_NE(std::find(installed.begin(), installed.end(), accel), installed.end());
}

TEST_F(ShellTest, ExceptionEndsTheProgramWithTheTextOfItsKind) {
    Make();
    std::vector<std::string> texts;
    // The handler is static and refers to the local texts, so it is reset right after the loop.
    // With it in place Exception returns, which lets one test go through several kinds.
    Application::SetAbortHandler([&](const String& text) { texts.push_back(text.Std()); });
    // Kind 7 has no text of its own and must give the same one as 0x400.
    for (short kind : {short(0x100), short(0x200), short(0x300), short(0x400), short(7)}) app->Exception(kind);
    Application::SetAbortHandler(nullptr);
    EXPECT_EQ(texts, (std::vector<std::string>{"Resource not loaded. Check if ZUB is installed properly.",
                                               "System object not created. Check your system resources.",
                                               "System error. Unexpected error condition.",
                                               "User exception. ZUB has been terminated externally.",
                                               "User exception. ZUB has been terminated externally."}));
}

TEST_F(ShellTest, StartSettingsAreReadAndTheFontAndWordWrapWrittenBack) {
    // The empty font name is replaced by a default that is also written back. PathStyle=0 is read
    // as 3, but the file keeps its 0, as the last check shows.
    Start("[App]\r\nAppFontName=\r\n[CodeGen]\r\nPathStyle=0\r\n");
    EXPECT_EQ(app->GetPathStyle(), 3);
    EXPECT_TRUE(app->IsWordWrapEnabled());
    EXPECT_EQ(app->GetApplicationFont().GetName(), "MS Sans Serif");
    Config& config = app->GetUserSettings();
    // ReadKey looks in the group chosen last, so each block selects its group first.
    config.SetGroup("App");
    EXPECT_EQ(config.ReadKey("AppFontName"), "MS Sans Serif");
    EXPECT_EQ(config.ReadKey("AppFontFamily"), "5");
    EXPECT_EQ(config.ReadKey("AppFontSizeHeight"), "8");
    EXPECT_EQ(config.ReadKey("AppFontItalic"), "0");
    config.SetGroup("Editor");
    EXPECT_EQ(config.ReadKey("EnableWordWrap"), "1");
    config.SetGroup("CodeGen");
    EXPECT_EQ(config.ReadKey("PathStyle"), "0");
}

TEST_F(ShellTest, TimerTickRunsTheAutosaveOfTheCurrentObjectBaseAndStartsAgain) {
    Start();
    int ticks = 0;
    GetShellServices().autoSaveTick = [&](ObjectBase*) { ++ticks; };
    // The timer is stopped first, so that finding it active afterwards proves that the tick itself
    // started it again.
    app->GetTimer().Stop();
    app->GetTimer().FireNow();
    EXPECT_EQ(ticks, 0);   // no current object base
    EXPECT_TRUE(app->GetTimer().IsActive());
    ObjectBase* base = new ObjectBase;
    // The test never deletes the base; from here on it is left to the application.
    app->AppendObjectBase(base);
    app->SetCurrentObjectBase(base);
    app->GetTimer().FireNow();
    EXPECT_EQ(ticks, 1);
}

// ---- zubinst.tmp ---------------------------------------------------------------

namespace {
// The temporary stream is closed at the end of the statement, so the file is complete on disk when
// the next line runs. The directory must exist already.
void Touch(const fs::path& path) { std::ofstream(path) << "x"; }
}  // namespace

TEST(InstallList, TwoLinesDeleteNothingButTheList) {
    testsupport::TempDir dir;
    Touch(dir / "keep.txt");
    // The first line is the directory prefix and the second is not taken as a file to delete.
    // Names count from the third line on, so keep.txt survives here.
    testsupport::WriteFileBytes(dir / "zubinst.tmp", dir.Str() + "/\nkeep.txt\n");
    ZubApp::CleanUpInstallList(String(dir.Str()));
    EXPECT_TRUE(fs::exists(dir / "keep.txt"));
    EXPECT_FALSE(fs::exists(dir / "zubinst.tmp"));
}

TEST(InstallList, OnlyPlainNamesBesideTheProgramAreDeleted) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "prog");
    fs::create_directories(dir / "prog" / "sub");
    const fs::path prog = dir / "prog";
    Touch(prog / "old.dll");
    Touch(prog / "old2.dll");
    Touch(prog / "sub" / "inner.txt");
    Touch(dir / "outside.txt");
    // Read in pieces of 299, this line would name "tail.dll" on its own.
    const std::string longName = std::string(299, 'a') + "tail.dll";
    Touch(prog / "tail.dll");
    // After the prefix and the ignored second line come two plain names with entries between them
    // that must be passed over: a blank line, a parent path, an absolute path, a subdirectory path
    // and a name of 307 characters. Since old2.dll stands last, its deletion proves that none of
    // these ends the reading.
    testsupport::WriteFileBytes(prog / "zubinst.tmp", prog.string() + "/\nignored\nold.dll\n\n../outside.txt\n" +
                                                          (dir / "outside.txt").string() + "\nsub/inner.txt\n" +
                                                          longName + "\nold2.dll\n");
    ZubApp::CleanUpInstallList(String(prog.string()));
    EXPECT_FALSE(fs::exists(prog / "old.dll"));
    EXPECT_FALSE(fs::exists(prog / "old2.dll"));
    EXPECT_TRUE(fs::exists(dir / "outside.txt"));
    EXPECT_TRUE(fs::exists(prog / "sub" / "inner.txt"));
    EXPECT_TRUE(fs::exists(prog / "tail.dll"));   // no piece of the over-long line is a name
    EXPECT_FALSE(fs::exists(prog / "zubinst.tmp"));
}

TEST(InstallList, APrefixElsewhereDeletesNothing) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "prog");
    Touch(dir / "victim.txt");
    Touch(dir / "prog" / "victim.txt");
    // The prefix names the parent directory while the list lies in prog. victim.txt exists in both
    // places, so a deletion through either path would be noticed.
    testsupport::WriteFileBytes(dir / "prog" / "zubinst.tmp", dir.Str() + "/\nx\nvictim.txt\n");
    ZubApp::CleanUpInstallList(String((dir / "prog").string()));
    EXPECT_TRUE(fs::exists(dir / "victim.txt"));
    EXPECT_TRUE(fs::exists(dir / "prog" / "victim.txt"));
    EXPECT_FALSE(fs::exists(dir / "prog" / "zubinst.tmp"));
}

TEST(Arguments, ACommandTailOf45WordsGivesFortyEntries) {
    class Recorder : public ZubApp {
    public:
        std::vector<std::string> args;
        // The arguments are copied into strings, so they can be checked after Start has returned.
        void Main(int argc, char* argv[]) override {
            for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        }
    };
    Recorder app;
    std::vector<std::string> words = {"modeler"};
    for (int i = 1; i <= 45; ++i) words.push_back("w" + std::to_string(i));
    // The pointers refer to the strings inside words, so words must not change from here on.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Start is given 46 entries, the program name and 45 words; the closing null pointer is not
    // counted. Entries 0 to 38 stay as they are, and the fortieth takes the remaining seven words
    // joined by blanks.
    Application::Start(int(words.size()), argv.data());
    ASSERT_EQ(app.args.size(), 40u);
    EXPECT_EQ(app.args[38], "w38");
    EXPECT_EQ(app.args[39], "w39 w40 w41 w42 w43 w44 w45");
}

TEST_F(ShellTest, AStartEventStillPendingAtShutdownOpensNothing) {
    Start();   // the start event stays queued
    // No events are processed between Start and ShutDown, so the shutdown meets the start event
    // still in the queue.
    app->ShutDown();
    started = false;
    EXPECT_EQ(GetTipsWindow(), nullptr);
    EXPECT_TRUE(GetModelessDialogs().empty());
}

TEST_F(ShellTest, TheCppMacrosAreReadAtStartAndWrittenBackAtShutdown) {
    // The file must exist before Start, which reads it. Macro2 has no number after its name; it is
    // read as 0 and written back as "OTHER,0".
    testsupport::WriteFileBytes(dir / "zubsys.ini", "[C++ Macros]\r\nCount=2\r\nMacro1=MY_MACRO,1\r\nMacro2=OTHER\r\n");
    Start();
    ASSERT_NE(CppScanner::FindMacro("MY_MACRO"), nullptr);
    EXPECT_EQ(CppScanner::FindMacro("MY_MACRO")->endsWithSemicolon, 1);
    EXPECT_EQ(CppScanner::FindMacro("OTHER")->endsWithSemicolon, 0);
    ASSERT_NE(CppScanner::FindMacro("DECLARE_DYNAMIC"), nullptr);   // built in
    app->ShutDown();
    started = false;
    // The stored macros first, then the built-in ones the file lacked.
    Config system(String((dir / "zubsys.ini").string()));
    system.SetGroup("C++ Macros");
    // 19 is the two stored macros plus 17 built-in ones, which take the numbers from Macro3 on.
    EXPECT_EQ(system.ReadKey("Count"), "19");
    EXPECT_EQ(system.ReadKey("Macro1"), "MY_MACRO,1");
    EXPECT_EQ(system.ReadKey("Macro2"), "OTHER,0");
    EXPECT_EQ(system.ReadKey("Macro3"), "DECLARE_DYNAMIC,0");
    EXPECT_EQ(system.ReadKey("Macro19"), "DECLARE_ABSTRACT_STREAMABLE,1");
    // The list is read anew by the next start.
    EXPECT_EQ(CppScanner::FindMacro("MY_MACRO"), nullptr);
}
