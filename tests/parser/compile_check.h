// Whether g++ reads a header alone without an error, as the generated
// headers of an import are checked against their originals; and clang's
// dump of the declarations a header makes.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testparser {

// Runs the program (found on the path) in the folder; its standard output
// goes to *out, its error output too unless errors is given (then it goes to
// that file). True when it exits with 0.
inline bool RunProgram(const std::vector<std::string>& args, const std::filesystem::path& folder, std::string* out,
                       bool* started = nullptr, const std::filesystem::path& errors = {}) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    if (errors.empty())
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    const bool ran = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (started) *started = ran;
    char buffer[65536];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out->append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    return ran && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Compiles the header alone (C++17, syntax only, no warnings) with the
// include roots on the path, in their order, then the further options
// (include folders, macros); the first error line goes to *error.
inline bool CompilesAlone(const std::filesystem::path& header, const std::vector<std::filesystem::path>& includeRoots,
                          std::string* error = nullptr, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args{"g++", "-std=c++17", "-fsyntax-only", "-w", "-x", "c++"};
    for (const std::filesystem::path& root : includeRoots) {
        args.push_back("-I");
        args.push_back(root.string());
    }
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(header.string());
    std::string output;
    bool started = false;
    const bool compiled = RunProgram(args, "/", &output, &started);
    if (!compiled && error) {
        const size_t at = output.find("error");
        const size_t start = at == std::string::npos ? 0 : output.rfind('\n', at);
        const size_t from = start == std::string::npos || at == std::string::npos ? 0 : start + 1;
        *error = started ? output.substr(from, output.find('\n', from) - from) : "g++ could not be started";
    }
    return compiled;
}

// clang's program name: clang++-14, else clang++ (empty when neither runs).
inline const std::string& ClangProgram() {
    static const std::string program = [] {
        for (const char* name : {"clang++-14", "clang++"}) {
            std::string out;
            if (RunProgram({name, "--version"}, "/", &out)) return std::string(name);
        }
        return std::string();
    }();
    return program;
}

// clang's dump of the declarations of each file (C++17, syntax only), all
// read in one run in the folder with the include roots given relative to it,
// so that every file under the folder is named by a relative path in the
// dump, then the further options. False when one does not compile; the
// first error line then goes to *error. Runs may share the folder.
inline bool DumpDeclarations(const std::filesystem::path& folder, const std::vector<std::string>& files,
                             const std::vector<std::string>& includeRoots, std::vector<std::string>* dumps,
                             std::string* error, const std::vector<std::string>& options = {}) {
    dumps->assign(files.size(), std::string());
    if (ClangProgram().empty()) {
        *error = "neither clang++-14 nor clang++ could be started (scripts/setup installs clang)";
        return false;
    }
    std::vector<std::string> args{ClangProgram(), "-std=c++17", "-fsyntax-only", "-w", "-fno-color-diagnostics",
                                  "-x", "c++", "-Xclang", "-ast-dump"};
    for (const std::string& root : includeRoots) {
        args.push_back("-I");
        args.push_back(root);
    }
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), files.begin(), files.end());
    static std::atomic<int> runs{0};
    const std::filesystem::path errors =
        folder / ("clang-errors-" + std::to_string(getpid()) + "-" + std::to_string(runs++) + ".txt");
    std::string output;
    const bool compiled = RunProgram(args, folder, &output, nullptr, errors);
    // Each file's dump opens with its translation unit.
    size_t file = 0;
    if (files.size() == 1) (*dumps)[0] = std::move(output);
    for (size_t at = 0; files.size() > 1 && at < output.size();) {
        size_t end = output.find('\n', at);
        end = end == std::string::npos ? output.size() : end + 1;
        if (output.compare(at, 19, "TranslationUnitDecl") == 0 && at > 0 && file + 1 < files.size()) ++file;
        (*dumps)[file].append(output, at, end - at);
        at = end;
    }
    std::string text;
    if (!compiled) {
        std::ifstream in(errors);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ignored;
    std::filesystem::remove(errors, ignored);
    if (compiled) return true;
    const size_t at = text.find("error");
    const size_t start = at == std::string::npos ? 0 : text.rfind('\n', at);
    const size_t from = start == std::string::npos || at == std::string::npos ? 0 : start + 1;
    *error = text.substr(from, text.find('\n', from) - from);
    return false;
}

}  // namespace testparser
