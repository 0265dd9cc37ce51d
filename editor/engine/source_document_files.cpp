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

// Reads a file line by line: CR, LF, CR LF and LF CR each end one line; a line
// longer than the buffer continues in the next read. The file is read in
// large blocks; a line is copied out of them up to its end.
class LineReader {
public:
    static constexpr size_t BufferSize = 32767;
    static constexpr size_t MaxCharacters = 32766;
    // Below the size whose release makes the allocator give memory back to
    // the system, which the lines allocated next would have to fault in again.
    static constexpr size_t BlockSize = 32768;

    explicit LineReader(FILE* stream) : stream_(stream) {}

    // False when the buffers cannot be had.
    bool Allocate() {
        buffer_.reset(new (std::nothrow) char[BufferSize]);
        block_.reset(new (std::nothrow) char[BlockSize]);
        return buffer_ != nullptr && block_ != nullptr;
    }

    // One line into the buffer (a stored line end reads as LF); false once the
    // end of the file was reached by an earlier read.
    bool Read() {
        if (endOfFile_) return false;
        count_ = 0;
        lineEnded_ = false;
        int ch = Get();
        if ((ch == '\r' && lfEnded_) || (ch == '\n' && crEnded_)) {
            crEnded_ = lfEnded_ = false;
            ch = Get();
        }
        line_ = buffer_.get();
        if (ch != EOF && ch != '\r' && ch != '\n' && ReadInBlock()) return true;
        for (;;) {
            if (ch == EOF) {
                endOfFile_ = true;
                break;
            }
            if (ch == '\r' || ch == '\n') {
                crEnded_ = ch == '\r';
                lfEnded_ = ch == '\n';
                lineEnded_ = true;
                buffer_[count_++] = '\n';
                break;
            }
            buffer_[count_++] = static_cast<char>(ch);
            // The rest of the line as far as the block holds it: eight
            // characters at a time while none of them ends the line.
            while (count_ + 8 <= MaxCharacters && next_ + 8 <= end_) {
                uint64_t eight;
                std::memcpy(&eight, block_.get() + next_, 8);
                if (HasLineEnd(eight)) break;
                std::memcpy(buffer_.get() + count_, &eight, 8);
                count_ += 8;
                next_ += 8;
            }
            while (count_ < MaxCharacters && next_ < end_) {
                const char c = block_[next_];
                if (c == '\r' || c == '\n') break;
                buffer_[count_++] = c;
                ++next_;
            }
            if (count_ == MaxCharacters) break;
            ch = Get();
        }
        if (!lineEnded_) crEnded_ = lfEnded_ = false;
        buffer_[count_] = '\0';
        return true;
    }

    // The line without its line end.
    std::string_view Line() const { return std::string_view(line_, lineEnded_ ? count_ - 1 : count_); }
    bool LineEnded() const { return lineEnded_; }
    bool EndOfFile() const { return endOfFile_; }
    // The read stopped at a full buffer: the line goes on in the next read.
    bool WasCut() const { return !lineEnded_ && !endOfFile_; }

private:
    // Whether one of the eight bytes is CR or LF.
    static bool HasLineEnd(uint64_t eight) {
        constexpr uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
        const uint64_t cr = eight ^ (ones * '\r'), lf = eight ^ (ones * '\n');
        return (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
    }

    // A line that ends within the block (its first character just taken) is
    // read where it lies, without a copy.
    bool ReadInBlock() {
        const size_t first = next_ - 1;
        const size_t limit = std::min(end_, first + MaxCharacters);
        size_t e = next_;
        while (e + 8 <= limit) {
            uint64_t eight;
            std::memcpy(&eight, block_.get() + e, 8);
            if (HasLineEnd(eight)) break;
            e += 8;
        }
        while (e < limit && block_[e] != '\r' && block_[e] != '\n') ++e;
        if (e == limit) return false;
        crEnded_ = block_[e] == '\r';
        lfEnded_ = !crEnded_;
        lineEnded_ = true;
        line_ = block_.get() + first;
        count_ = e - first + 1;   // the line end counts as one
        next_ = e + 1;
        return true;
    }

    int Get() {
        if (next_ == end_) {
            end_ = std::fread(block_.get(), 1, BlockSize, stream_);
            next_ = 0;
            if (end_ == 0) return EOF;
        }
        return static_cast<unsigned char>(block_[next_++]);
    }

    FILE* stream_;
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<char[]> block_;
    const char* line_ = nullptr;   // the line read last: in the buffer or the block
    size_t next_ = 0;
    size_t end_ = 0;
    size_t count_ = 0;
    bool lineEnded_ = false;
    bool endOfFile_ = false;
    bool crEnded_ = false;
    bool lfEnded_ = false;
};

namespace {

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

void SourceDocument::AppendLine(std::string_view text, uint16_t soft) {
    SourceLine* node = AllocateLine();
    node->text.Place(AllocateText(2 * text.size()), text);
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
    LineReader reader(stream);
    if (!reader.Allocate()) {
        RecordFile(stream, name);
        std::fclose(stream);
        Reset();
        return false;
    }
    // Each line is coloured as it comes, while its text is still in the cache.
    SyntaxScanner::LineCarry carry;
    SourceLine* paragraph = nullptr;   // the first line of a run of cut lines
    while (reader.Read()) {
        // A line cut at the buffer's size goes on in the next line of the
        // document without a line end between them.
        const bool cut = reader.WasCut();
        AppendLine(reader.Line(), cut ? SoftBreakCut : SoftBreakNone);
        if (!paragraph) paragraph = last_;
        if (!cut) {
            if (scanner_) scanner_->ScanParagraph(paragraph, carry);
            paragraph = nullptr;
        }
        if (reader.EndOfFile()) break;
    }
    if (std::ferror(stream)) {
        // A read error: what was read is not the file.
        std::fclose(stream);
        Reset();
        return false;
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
    LineReader reader(stream);
    if (!reader.Allocate()) {
        std::fclose(stream);
        return false;
    }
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
    LineReader reader(stream);
    if (!reader.Allocate()) {
        std::fclose(stream);
        return nullptr;
    }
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
