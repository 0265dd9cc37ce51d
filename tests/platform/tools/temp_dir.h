// A private temporary directory per test, removed with everything in it; the
// current directory is restored as well.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

// The constructor creates the directory and the destructor removes it, so paths taken from the
// object are valid only during its lifetime.
class TempDir {
public:
    TempDir() : oldCwd_(std::filesystem::current_path())
    {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zubtest-XXXXXX";
        // mkdtemp overwrites the X characters in place, so tmpl holds the real name afterwards.
        if (::mkdtemp(tmpl.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = std::filesystem::canonical(tmpl).string();
    }
    ~TempDir()
    {
        // The error_code overloads report failure without throwing, which a destructor must not
        // do. The current directory is left before the tree is removed, as a test may have changed
        // into it.
        std::error_code ec;
        std::filesystem::current_path(oldCwd_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes a file (creating its directories) with the given bytes.
    void Write(const std::string& rel, const std::string& bytes) const
    {
        std::filesystem::path p(path_ + "/" + rel);
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream is closed at the end of the statement, so the bytes can be read
        // back at once.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void MakeDirs(const std::string& rel) const { std::filesystem::create_directories(path_ + "/" + rel); }
    bool Has(const std::string& rel) const { return std::filesystem::exists(path_ + "/" + rel); }

    static std::string Read(const std::string& absPath)
    {
        // A file that cannot be opened reads as empty text; use Has to tell the two apart.
        std::ifstream in(absPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string ReadRel(const std::string& rel) const { return Read(path_ + "/" + rel); }

private:
    std::filesystem::path oldCwd_;
    std::string path_;
};
