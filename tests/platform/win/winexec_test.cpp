/*
 * Starts real child processes and checks what arrives at them. The tests run a helper program that
 * writes its arguments to a file, wait for that file and compare the lines. A wait file holds the
 * helper back, which proves that the starter returns early. Results above 31 mean success, as with
 * the Win32 call, and the failure cases expect particular lower codes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/win/winexec.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The helper is looked up beside the running test program, so the working directory does not
// matter.
fs::path Helper() { return fs::read_symlink("/proc/self/exe").parent_path() / "zub_argv_dump"; }

// The lines the helper wrote, once it has written them (it renames the file when done).
std::vector<std::string> WaitForLines(const fs::path& file) {
    // Waits up to 1000 times 10 ms, about ten seconds. If the file never comes, the result is
    // empty and the caller's comparison fails.
    for (int i = 0; i < 1000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(WinExecTest, ArgumentsReachTheProgramUnchangedAndTheStarterDoesNotWait) {
    testsupport::TempDir dir;
    const fs::path out = dir / "out.txt";
    const fs::path go = dir / "go";
    const fs::path withBlanks = dir / "my model" / "class list.zub";
    // Blanks, a variable, a semicolon, a wildcard, quotes, an empty argument and a redirection: a
    // shell or a careless join would change or drop these.
    const std::vector<std::string> args = {withBlanks.string(), "$HOME", "a;b", "*", "\"quoted\"", "back\\slash",
                                           "", "x > y"};
    std::vector<String> argv = {String(Helper().string()), String(out.string()), String(go.string())};
    for (const std::string& a : args) argv.emplace_back(a);

    EXPECT_GT(WinExecArgs(argv, SW_SHOWNORMAL), 31u);
    // The helper waits for the go file: the start returned while it was still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The helper polls for the go file for about 30 seconds, so the output cannot be there yet
    // unless the wait was skipped.
    EXPECT_FALSE(fs::exists(out));
    testsupport::WriteFileBytes(go, "");
    EXPECT_EQ(WaitForLines(out), args);
}

TEST(WinExecTest, CommandLineFormSplitsWithoutAShell) {
    testsupport::TempDir dir;
    const fs::path out = dir / "out.txt";
    // The "-" tells the helper not to wait. The dollar sign, backquotes and single quotes after it
    // must arrive as plain characters.
    const std::string line = "\"" + Helper().string() + "\" \"" + out.string() + "\" - \"C:\\my dir\\a b.zub\" $PATH `id` 'x'";
    EXPECT_GT(WinExec(line.c_str(), SW_SHOWNORMAL), 31u);
    EXPECT_EQ(WaitForLines(out), (std::vector<std::string>{"C:\\my dir\\a b.zub", "$PATH", "`id`", "'x'"}));
}

TEST(WinExecTest, FailuresGiveCodesBelow32) {
    testsupport::TempDir dir;
    const fs::path plain = dir / "plain.txt";
    testsupport::WriteFileBytes(plain, "echo started > started\n");
    const fs::path script = dir / "noshebang";
    testsupport::WriteFileBytes(script, "touch " + (dir / "ran").string() + "\n");
    // Made executable so that the start gets past the permission check and fails on the content,
    // which has no interpreter line. The plain file above stays without that right and gives
    // WINEXEC_ACCESSDENIED.
    fs::permissions(script, fs::perms::owner_all);

    struct Case {
        std::vector<String> argv;
        UINT expected;
    };
    const Case cases[] = {
        {{}, WINEXEC_FILENOTFOUND},
        {{String("zub-no-such-program-here")}, WINEXEC_FILENOTFOUND},
        {{String((dir / "missing").string())}, WINEXEC_FILENOTFOUND},
        {{String((plain / "below").string())}, WINEXEC_PATHNOTFOUND},
        {{String(plain.string())}, WINEXEC_ACCESSDENIED},
        // A file the system cannot execute is never handed to a shell.
        {{String(script.string())}, WINEXEC_BADFORMAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.empty() ? std::string("(empty)") : c.argv[0].ToUtf8());
        EXPECT_EQ(WinExecArgs(c.argv), c.expected);
    }
    // Gives a shell that was started by mistake time to create the file "ran" before its absence
    // is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "ran"));
}

TEST(WinExecTest, SplitCommandLineFollowsTheWindowsRules) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    // Backslashes are literal unless a quote follows. Then each pair gives one backslash, and an
    // odd one left over makes the quote literal: three and a quote give \", two and a quote give
    // one backslash and end the quoted part. Inside quotes a doubled quote gives one quote
    // character. An empty pair of quotes is an argument, blanks alone are not.
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"make  -f  zub.mak", {"make", "-f", "zub.mak"}},
        {"edit \"C:\\My Files\\a b.cpp\"", {"edit", "C:\\My Files\\a b.cpp"}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {"\"\"", {""}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a\\\\b c\\", {"a\\\\b", "c\\"}},
        {"\"dir\\\\\" next", {"dir\\", "next"}},
        {"q\\\"uote", {"q\"uote"}},
        {"x\\\\\\\"y", {"x\\\"y"}},
        {"tab\there", {"tab", "here"}},
        {"\"open quote to the end", {"open quote to the end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> got;
        // Converted to standard strings so that the result can be compared with the expected
        // lists.
        for (const String& s : SplitCommandLine(String(c.line))) got.push_back(s.ToUtf8());
        EXPECT_EQ(got, c.args);
    }
}

}  // namespace
