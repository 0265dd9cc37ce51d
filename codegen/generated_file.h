// A file the generators write: the text goes into a temporary file beside the
// target, every write is checked, and only a complete file is renamed over the
// target. A failed or abandoned file leaves the old target as it was.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/tools/string.h"

class GeneratedFile {
public:
    explicit GeneratedFile(const String& target);
    // Discards the temporary file unless it was committed.
    ~GeneratedFile();
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;

    // Creates the temporary file; false when it cannot be created (the
    // target's directory is missing or cannot be written).
    bool Open();
    // Writes the text (line ends as the path style asks); false once any
    // write failed.
    bool Write(std::string_view text);
    // Syncs the temporary file and renames it over the target; false when
    // that or an earlier write failed (the target keeps its old contents).
    bool Commit();
    void Discard();

    const String& GetTarget() const { return target_; }
    bool IsOpen() const { return stream_ != nullptr; }
    bool HasFailed() const { return failed_; }

private:
    String target_;
    String temp_;
    FILE* stream_ = nullptr;
    bool failed_ = false;
};
