#include "codegen/generated_file.h"

#include "foundation/file_utils.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"

GeneratedFile::GeneratedFile(const String& target) : target_(target) {}

GeneratedFile::~GeneratedFile() { Discard(); }

bool GeneratedFile::Open() {
    Discard();
    failed_ = false;
    temp_ = MakeTempNameBeside(target_);
    if (temp_.IsEmpty()) {
        failed_ = true;
        return false;
    }
    stream_ = OpenFile(temp_, "w+b", ShareCompat);
    if (!stream_) {
        DirEntry(temp_).Kill();
        temp_ = String();
        failed_ = true;
        return false;
    }
    return true;
}

bool GeneratedFile::Write(std::string_view text) {
    if (!stream_ || failed_) return false;
    if (text.empty()) return true;
    if (WriteText(stream_, text) != static_cast<long>(text.size())) failed_ = true;
    return !failed_;
}

bool GeneratedFile::Commit() {
    if (!stream_) return false;
    const bool synced = SyncAndClose(stream_);
    stream_ = nullptr;
    if (failed_ || !synced || !ReplaceFile(temp_, target_)) {
        failed_ = true;
        DirEntry(temp_).Kill();
        temp_ = String();
        return false;
    }
    temp_ = String();
    return true;
}

void GeneratedFile::Discard() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temp_.IsEmpty()) {
        DirEntry(temp_).Kill();
        temp_ = String();
    }
}
