// Whether g++ reads a header alone without an error, as the generated
// headers of an import are checked against their originals.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testparser {

// Compiles the header alone (C++17, syntax only, no warnings) with the
// include roots on the path, in their order; the first error line goes to
// *error.
inline bool CompilesAlone(const std::filesystem::path& header, const std::vector<std::filesystem::path>& includeRoots,
                          std::string* error = nullptr) {
    std::vector<std::string> args{"g++", "-std=c++17", "-fsyntax-only", "-w", "-x", "c++"};
    for (const std::filesystem::path& root : includeRoots) {
        args.push_back("-I");
        args.push_back(root.string());
    }
    args.push_back(header.string());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, "g++", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    const bool compiled = started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!compiled && error) {
        const size_t at = output.find("error");
        const size_t start = at == std::string::npos ? 0 : output.rfind('\n', at);
        const size_t from = start == std::string::npos || at == std::string::npos ? 0 : start + 1;
        *error = started ? output.substr(from, output.find('\n', from) - from) : "g++ could not be started";
    }
    return compiled;
}

}  // namespace testparser
