/*
 * Gives the test programs temporary directories, byte-exact file access, ways to run other
 * programs, and a virtual X server. VirtualDisplay is built on Spawn and WaitExit: it starts the
 * server, learns its display name through a pipe and ends it in the destructor. Two static objects
 * at the end do their work before main: one sets the environment variables the tests depend on,
 * the other turns an unexpected dialog into a test failure. A program gets both just by linking
 * this code.
 */
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/tools/scripted_responder.h"

extern char** environ;

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("zubtest-" + std::to_string(rd()));
        // create_directory returns false when the name is already taken, and the loop then tries
        // another number. Other errors throw.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    // With an error code remove_all does not throw, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        // Dropped before extraEnv is added, because otherwise the child could get two entries of
        // the same name and read the old one.
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A process ended by a signal has no exit status and gives -1, like a failed wait.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"}, {});
    // Our copy of the write end must be closed, or a server that dies early would not end the read
    // below. The server writes its number and a newline: "99\n" gives the name ":99".
    close(fds[1]);
    if (pid_ > 0) {
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        if (!number.empty()) name_ = ":" + number;
    }
    close(fds[0]);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waiting after the signal keeps the ended server from staying behind as a zombie.
        WaitExit(pid_);
    }
}

namespace {
// The same environment for every test program, however it is started:
// UTC, the C locale, offscreen Qt at 96 DPI and a settings directory of its own.
struct TestEnvironment {
    // The last argument 0 keeps a value that is already set. A child started with
    // QT_QPA_PLATFORM=xcb therefore stays on the X server.
    TestEnvironment() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        ::setenv("LC_ALL", "C", 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("QT_FONT_DPI", "96", 0);
        // A death test's child process is this program started again: it takes
        // over its parent's directory, which the parent removes.
        if (const char* inherited = std::getenv("ZUB_TEST_SETTINGS_OWNED")) {
            ::setenv("ZUB_SETTINGS_DIR", inherited, 1);
            return;
        }
        settings_ = std::make_unique<TempDir>();
        ::setenv("ZUB_SETTINGS_DIR", settings_->Str().c_str(), 1);
        ::setenv("ZUB_TEST_SETTINGS_OWNED", settings_->Str().c_str(), 1);
    }
    std::unique_ptr<TempDir> settings_;
} environment;

// Makes an unexpected dialog a test failure instead of an abort.
struct ResponderHook {
    ResponderHook() {
        ScriptedResponder::SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    }
} hook;
}  // namespace

}  // namespace testsupport
