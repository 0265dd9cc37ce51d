// A file the generators write: the text is collected and written at the end
// with the safe whole-file write (a temporary file beside the target, synced
// and renamed over it). A failed or abandoned file leaves the old target as it
// was; a target that already holds the same bytes is not written again (only
// its modification time is set, as a write would).
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/tools/string.h"

class GeneratedFile {
public:
    explicit GeneratedFile(const String& target);
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;

    // Starts the file; false when it cannot be created (the target's
    // directory is missing or cannot be written).
    bool Open();
    // Adds the text (line ends as the path style asks); false once the file
    // failed or when it is not open.
    bool Write(std::string_view text);
    // Writes the file over the target; false when that failed (the target
    // keeps its old contents).
    bool Commit();
    // After Commit: the modification time the target has (0 when unknown).
    time_t GetModTime() const { return modTime_; }
    // Abandons the file; the target stays as it was.
    void Discard();

    const String& GetTarget() const { return target_; }
    bool IsOpen() const { return open_; }
    bool HasFailed() const { return failed_; }

private:
    String target_;
    std::string text_;
    bool open_ = false;
    bool failed_ = false;
    time_t modTime_ = 0;
};
