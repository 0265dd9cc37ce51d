/*
 * Starts programs from a command line or an argument vector and reports the outcome as a Windows
 * result code. WinExec only joins two steps: SplitCommandLine cuts the text into arguments, and
 * WinExecArgs converts them to UTF-8 and spawns the process. A spawn error goes through
 * FailureCode; a started process goes to ReapLater, whose detached thread waits for it while the
 * caller carries on.
 */
#include "platform/win/winexec.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Takes the error number posix_spawnp returns, not errno. A code without a case, such as ENOMEM or
// EAGAIN, counts as out of resources.
UINT FailureCode(int error) {
    switch (error) {
    case ENOENT: return WINEXEC_FILENOTFOUND;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return WINEXEC_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case ETXTBSY: return WINEXEC_ACCESSDENIED;
    case ENOEXEC:
    case EISDIR: return WINEXEC_BADFORMAT;
    default: return WINEXEC_OUTOFRESOURCES;
    }
}

// Waits for the started process in the background, so that it leaves no zombie.
void ReapLater(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // Without a thread the process stays a zombie until the program ends.
    }
}

}  // namespace

UINT WinExecArgs(const std::vector<String>& argv, UINT) {
    if (argv.empty() || argv[0].Len() == 0) return WINEXEC_FILENOTFOUND;
    std::vector<std::string> utf8;
    utf8.reserve(argv.size());
    for (const String& a : argv) utf8.push_back(a.ToUtf8());
    std::vector<char*> args;
    args.reserve(utf8.size() + 1);
    // args points into the strings of utf8, so utf8 must stay unchanged until the spawn call has
    // returned.
    for (std::string& a : utf8) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return WINEXEC_OUTOFRESOURCES;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals are inherited across exec; the child starts with none blocked
    // and all at their default action.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setflags(&attr, flags);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Descriptors the program holds stay its own.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return FailureCode(rc);
    ReapLater(pid);
    return WINEXEC_STARTED;
}

std::vector<String> SplitCommandLine(const String& commandLine) {
    std::vector<String> result;
    const std::string_view s = commandLine.View();
    size_t i = 0;
    while (true) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < s.size()) {
            const char c = s[i];
            if (!quoted && (c == ' ' || c == '\t')) break;
            if (c == '\\') {
                // Three backslashes and a quote give one backslash and a literal quote. Two and a
                // quote give one backslash, and the quote is left for the next pass, which toggles
                // quoted.
                size_t n = 0;
                while (i < s.size() && s[i] == '\\') {
                    ++n;
                    ++i;
                }
                if (i < s.size() && s[i] == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2 == 1) {
                        arg.push_back('"');
                        ++i;
                    }
                } else {
                    arg.append(n, '\\');
                }
                continue;
            }
            if (c == '"') {
                if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg.push_back(c);
            ++i;
        }
        // An argument may be empty: a bare pair of quotes yields one, while trailing blanks end
        // the loop above and yield none.
        result.emplace_back(arg);
    }
    return result;
}

UINT WinExec(LPCSTR commandLine, UINT showCmd) {
    // A null or blank command line gives no arguments, which WinExecArgs answers with
    // WINEXEC_FILENOTFOUND.
    return WinExecArgs(SplitCommandLine(String(commandLine ? commandLine : "")), showCmd);
}
