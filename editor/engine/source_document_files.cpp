// File input and output of the source document.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "editor/engine/busy_scope.h"
#include "editor/engine/source_document.h"
#include "editor/engine/syntax_scanner.h"
#include "foundation/file_utils.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// A whole file read into memory, with room after it: `room` times its size
// in all (the room is the caller's, e.g. for one style byte a character).
struct FileBytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
};

// Null data when memory is short; a read error shows in the stream.
FileBytes ReadWholeFile(FILE* stream, size_t room) {
    struct stat st {};
    const size_t expected =
        fstat(fileno(stream), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? size_t(st.st_size) : 0;
    // One byte more than expected tells whether the file grew meanwhile.
    size_t capacity = expected + 1;
    FileBytes bytes;
    bytes.data.reset(new (std::nothrow) char[capacity * room]);
    while (bytes.data) {
        bytes.size += std::fread(bytes.data.get() + bytes.size, 1, capacity - bytes.size, stream);
        if (bytes.size < capacity) break;   // the end, or a read error
        capacity *= 2;
        std::unique_ptr<char[]> larger(new (std::nothrow) char[capacity * room]);
        if (larger) std::memcpy(larger.get(), bytes.data.get(), bytes.size);
        bytes.data = std::move(larger);
    }
    if (!bytes.data) bytes.size = 0;
    return bytes;
}

// Splits a file's bytes into lines: CR, LF, CR LF and LF CR each end one
// line; a line longer than MaxCharacters continues in the next read. Each
// line is handed out where it lies.
class LineReader {
public:
    static constexpr size_t MaxCharacters = 32766;

    LineReader(const char* data, size_t size) : data_(data), size_(size) {}

    // The next line; false once the end of the bytes was reached by an
    // earlier read (the last line read may be empty).
    bool Read() {
        if (endOfFile_) return false;
        // The second half of a two-character line end.
        if (next_ < size_ && ((data_[next_] == '\r' && lfEnded_) || (data_[next_] == '\n' && crEnded_))) ++next_;
        crEnded_ = lfEnded_ = lineEnded_ = false;
        start_ = next_;
        const size_t limit = std::min(size_, start_ + MaxCharacters);
        size_t e = start_;
        // Eight characters at a time while none of them ends the line.
        while (e + 8 <= limit) {
            uint64_t eight;
            std::memcpy(&eight, data_ + e, 8);
            if (HasLineEnd(eight)) break;
            e += 8;
        }
        while (e < limit && data_[e] != '\r' && data_[e] != '\n') ++e;
        length_ = e - start_;
        next_ = e;
        if (length_ == MaxCharacters) return true;   // cut: the line goes on
        if (e == size_) {
            endOfFile_ = true;
            return true;
        }
        crEnded_ = data_[e] == '\r';
        lfEnded_ = !crEnded_;
        lineEnded_ = true;
        ++next_;
        return true;
    }

    // The line without its line end.
    std::string_view Line() const { return std::string_view(data_ + start_, length_); }
    size_t Offset() const { return start_; }
    bool EndOfFile() const { return endOfFile_; }
    // The line stopped at MaxCharacters: it goes on in the next read.
    bool WasCut() const { return !lineEnded_ && !endOfFile_; }

private:
    // Whether one of the eight bytes is CR or LF.
    static bool HasLineEnd(uint64_t eight) {
        constexpr uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
        const uint64_t cr = eight ^ (ones * '\r'), lf = eight ^ (ones * '\n');
        return (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
    }

    const char* data_;
    size_t size_;
    size_t next_ = 0;
    size_t start_ = 0;
    size_t length_ = 0;
    bool lineEnded_ = false;
    bool endOfFile_ = false;
    bool crEnded_ = false;
    bool lfEnded_ = false;
};

// The modification time of an open file in nanoseconds (0 when unknown).
int64_t StreamTime(FILE* stream) {
    struct stat st {};
    if (!stream || fstat(fileno(stream), &st) != 0) return 0;
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

int64_t FileTimeOf(const String& name) {
    FILE* stream = OpenFile(name, "rb");
    if (!stream) return 0;
    const int64_t time = StreamTime(stream);
    std::fclose(stream);
    return time;
}

bool WriteBytes(FILE* out, std::string_view bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

// Writes a whole file through a temporary file beside it that replaces the
// target only when complete, so a failed save keeps the old file. A file that
// exists but may not be written is refused.
bool WriteFileSafely(const String& target, const std::function<bool(FILE*)>& write) {
    if (FileExists(target)) {
        FILE* probe = OpenFile(target, "r+b");
        if (!probe) return false;
        std::fclose(probe);
    }
    const String temp = MakeTempNameBeside(target);
    if (temp.IsEmpty()) return false;
    FILE* out = OpenFile(temp, "wb");
    bool ok = out != nullptr;
    if (out) {
        ok = write(out) && !std::ferror(out);
        ok = SyncAndClose(out) && ok;
    }
    ok = ok && ReplaceFile(temp, target);
    // (The name is a program path: removed through the platform, which maps
    // it onto the disk's name also where the folder's name is not ASCII.)
    if (!ok) DirEntry(temp).Kill();
    return ok;
}

void ShowSaveError(Window* parent) {
    ErrorMessageBox box(parent, MessageStyleOk, LoadResString(12069));
    box.ChangeHelpId(3184);
    ShowMessageBox(&box);
}

}  // namespace

void SourceDocument::AppendLine(char* text, char* styles, size_t len, uint16_t soft) {
    SourceLine* node = AllocateLine();
    node->text.Place(text, styles, static_cast<uint16_t>(len));
    // With a scanner the styles are written as soon as the line is in.
    if (!scanner_) node->text.ClearStyles(0);
    node->softWrapped = soft;
    node->prev = last_;
    // Lines come in order: each one's offset follows from the one before.
    node->start = last_ ? last_->start + SpanOf(last_) : 0;
    if (last_)
        last_->next = node;
    else
        first_ = node;
    last_ = node;
    ++lineCount_;
}

void SourceDocument::RecordFile(FILE* stream, const String& name) {
    fileName_ = name;
    fileTime_ = StreamTime(stream);
}

bool SourceDocument::Load(const String& name) {
    BusyPointerScope busy;
    Clear();
    FILE* stream = OpenFile(name, "rb");
    if (!stream) {
        Reset();
        return false;
    }
    // The lines lie in the file's bytes, their styles in the room after them.
    FileBytes bytes = ReadWholeFile(stream, 2);
    if (!bytes.data) {
        RecordFile(stream, name);
        std::fclose(stream);
        Reset();
        return false;
    }
    if (std::ferror(stream)) {
        // A read error: what was read is not the file.
        std::fclose(stream);
        Reset();
        return false;
    }
    loaded_ = std::move(bytes.data);
    char* const text = loaded_.get();
    char* const styles = text + bytes.size;
    LineReader reader(text, bytes.size);
    // Each line is coloured as it comes, while its text is still in the cache.
    SyntaxScanner::LineCarry carry;
    SourceLine* paragraph = nullptr;   // the first line of a run of cut lines
    while (reader.Read()) {
        // A line cut at MaxCharacters goes on in the next line of the
        // document without a line end between them.
        const bool cut = reader.WasCut();
        const size_t at = reader.Offset();
        AppendLine(text + at, styles + at, reader.Line().size(), cut ? SoftBreakCut : SoftBreakNone);
        if (!paragraph) paragraph = last_;
        if (!cut) {
            if (scanner_) scanner_->ScanParagraph(paragraph, carry);
            paragraph = nullptr;
        }
        if (reader.EndOfFile()) break;
    }
    if (lineCount_ == 0) Reset();
    last_->softWrapped = SoftBreakNone;
    if (paragraph && scanner_) scanner_->ScanParagraph(paragraph, carry);
    cached_ = first_;
    cachedIndex_ = 0;
    validLine_ = lineCount_ - 1;
    validNode_ = last_;
    // A document that wraps wraps what it loaded at once.
    WrapAll();
    RecordFile(stream, name);
    std::fclose(stream);
    return true;
}

bool SourceDocument::WriteLines(FILE* out, const SourceLine* from, uint16_t fromColumn, const SourceLine* to,
                                int toColumn) {
    if (from == to) {
        const std::string_view t = from->text.Text();
        const size_t a = std::min<size_t>(fromColumn, t.size());
        const size_t b = std::min<size_t>(static_cast<size_t>(std::max(toColumn, 0)), t.size());
        return b <= a || WriteBytes(out, t.substr(a, b - a));
    }
    const std::string_view head = from->text.Text();
    if (!WriteBytes(out, head.substr(std::min<size_t>(fromColumn, head.size())))) return false;
    for (const SourceLine* node = from; node != to; node = node->next) {
        if (node != from && !WriteBytes(out, node->text.Text())) return false;
        if (!node->softWrapped && !WriteBytes(out, "\r\n")) return false;
    }
    const std::string_view tail = to->text.Text();
    return WriteBytes(out, tail.substr(0, std::min<size_t>(static_cast<size_t>(std::max(toColumn, 0)), tail.size())));
}

bool SourceDocument::Save(Window* parent, const String& name) {
    if (FileExists(name) && name == fileName_ && FileTimeOf(name) != fileTime_) {
        WarningMessageBox box(parent, MessageStyleOkCancel, LoadResString(12065));
        box.ChangeHelpId(3183);
        if (ShowMessageBox(&box) != MessageResultOk) return false;
    }
    BusyPointerScope busy;
    const bool ok = WriteFileSafely(name, [this](FILE* out) {
        return WriteLines(out, first_, 0, last_, last_->text.Len());
    });
    if (!ok) {
        ShowSaveError(parent);
        return false;
    }
    fileName_ = name;
    fileTime_ = FileTimeOf(name);
    return true;
}

bool SourceDocument::SaveRange(Window* parent, const String& name, int16_t fromColumn, int32_t fromLine,
                               int16_t toColumn, int32_t toLine) {
    if (fromLine < 0 || fromLine >= lineCount_) return false;
    BusyPointerScope busy;
    if (toLine >= lineCount_) {
        toLine = lineCount_ - 1;
        toColumn = static_cast<int16_t>(last_->text.Len());
    }
    SourceLine* from = GetLine(fromLine);
    SourceLine* to = GetLine(std::max(toLine, fromLine));
    const uint16_t start = static_cast<uint16_t>(std::max<int16_t>(fromColumn, 0));
    const bool ok = WriteFileSafely(name, [&](FILE* out) { return WriteLines(out, from, start, to, toColumn); });
    if (!ok) ShowSaveError(parent);
    return ok;
}

bool SourceDocument::InsertFile(const String& name, int16_t column, int32_t line) {
    BusyPointerScope busy;
    FILE* stream = OpenFile(name, "rb");
    if (!stream) return false;
    const FileBytes bytes = ReadWholeFile(stream, 1);
    if (!bytes.data) {
        std::fclose(stream);
        return false;
    }
    LineReader reader(bytes.data.get(), bytes.size);
    const TextPosition start(column, line);
    TextPosition at = start;
    std::string piece;
    while (reader.Read()) {
        piece.assign(reader.Line());
        // A line end follows every line but the last; a cut line goes on.
        if (!reader.EndOfFile() && !reader.WasCut()) piece.push_back('\r');
        at = InsertText(at.column, at.line, std::string_view(piece));
        if (reader.EndOfFile()) break;
    }
    std::fclose(stream);
    WrapAll();
    if (scanner_) {
        TextPosition first = start, last = GetEndPosition();
        scanner_->Rescan(start, first, last);
    }
    return true;
}

String* SourceDocument::ReadFileText(const String& name) {
    BusyPointerScope busy;
    FILE* stream = OpenFile(name, "rb");
    if (!stream) return nullptr;
    const FileBytes bytes = ReadWholeFile(stream, 1);
    if (!bytes.data) {
        std::fclose(stream);
        return nullptr;
    }
    LineReader reader(bytes.data.get(), bytes.size);
    std::string text;
    bool first = true;
    bool cut = false;
    while (reader.Read()) {
        if (!first && !cut) text.push_back('\r');
        first = false;
        text.append(reader.Line());
        cut = reader.WasCut();
        if (reader.EndOfFile()) break;
    }
    const bool failed = std::ferror(stream);
    std::fclose(stream);
    // A text that does not fit into one String is refused rather than cut.
    if (failed || text.size() > String::MaxLen) return nullptr;
    return new String(text);
}
