// Helpers shared by the test programs.
#pragma once

#include <filesystem>
#include <string>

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

}  // namespace testsupport
