// Helpers shared by the test programs.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// What a command line writes to its standard output (the paths in it are the
// test's own).
std::string CommandOutput(const std::string& command);
// Whether a program of the name can be started.
bool HaveTool(const char* tool);
// The page count pdfinfo reports for a PDF file; -1 without one.
int PdfPageCount(const std::filesystem::path& pdf);

// Starts a program (looked up in PATH) with this process's environment less its
// DISPLAY and QT_QPA_PLATFORM, plus `extraEnv` ("NAME=value"); its process id, or
// -1 when it could not be started.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv);
// Waits for the process to end: its exit status, -1 when it did not exit normally.
int WaitExit(pid_t pid);

// A virtual X server (Xvfb) on a free display; its display name, or "" when none
// could be started.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testsupport
