/*
 * Call order is Open, Write as often as needed, then Commit or Discard. Open drops text left from
 * before and judges failure afresh; Commit closes the file even when writing fails, so a retry
 * starts with Open.
 */
#include "codegen/generated_file.h"

#include "foundation/file_utils.h"
#include "platform/tools/file_stream.h"

GeneratedFile::GeneratedFile(const String& target) : target_(target) {}

bool GeneratedFile::Open() {
    Discard();
    failed_ = !CanCreateBeside(target_);
    open_ = !failed_;
    return open_;
}

bool GeneratedFile::Write(std::string_view text) {
    if (!open_ || failed_) return false;
    AppendTextAsWritten(text_, text);
    return true;
}

bool GeneratedFile::Commit() {
    if (!open_) return false;
    open_ = false;
    modTime_ = 0;
    if (!failed_ && WriteWholeFile(target_, text_, &modTime_) == WholeFileResult::Failed) failed_ = true;
    text_.clear();
    return !failed_;
}

void GeneratedFile::Discard() {
    open_ = false;
    text_.clear();
}
