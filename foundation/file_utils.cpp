/*
 * Opens, reads, writes, names and copies files on top of the platform's OpenFile and DirEntry. The
 * WriteText overloads and FilePrintf end in WriteConverted, which asks CurrentPathStyle on each
 * call whether line ends need converting; the style source behind it is static state shared by the
 * text functions. Backups are built in layers: CopyToNumberedBackup picks the numbers, then
 * CopyStreamToFile or CopyFileTo moves the bytes. ByteFile stands apart and pairs a stream it owns
 * with a byte counter.
 */
#include "foundation/file_utils.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"

namespace {

// The static lives inside the function, so it is built on first use and a source can be set even
// while other static objects are still being constructed.
std::function<int()>& PathStyleSource() {
    static std::function<int()> source;
    return source;
}

// Writes the bytes, with LF line ends under path styles 5 and 6; true when
// every byte reached the stream.
bool WriteConverted(FILE* stream, const char* text, size_t len) {
    if (!stream) return false;
    int style = CurrentPathStyle();
    if (style != PathStyleLF && style != PathStyleLF2) return std::fwrite(text, 1, len, stream) == len;
    std::string out;
    AppendTextAsWritten(out, std::string_view(text, len));
    // Success is measured against the converted size, which may be below len: a, CR, LF, b are 4
    // bytes and go out as 3, yet WriteText reports 4.
    return std::fwrite(out.data(), 1, out.size(), stream) == out.size();
}

}  // namespace

// ---------------------------------------------------------------------------
// Streams

FILE* OpenWriteFile(const String& path) { return OpenFile(path, "w+b", ShareDenyWrite); }

FILE* OpenReadFile(const String& path, int openMode, int sharing) {
    // OpenModeReadWrite (0x8002) contains the bit 0x0002 and gives "r+b"; OpenModeRead (0x8000)
    // has none of the three bits and gives "rb". Neither mode creates a missing file.
    const char* mode = (openMode & (0x0001 | 0x0002 | 0x0008)) ? "r+b" : "rb";
    return OpenFile(path, mode, sharing);
}

int CloseFile(FILE* stream) { return stream ? std::fclose(stream) : -1; }

// Tests by opening, so a file that is there but cannot be opened for reading counts as missing.
bool FileExists(const String& path) {
    FILE* f = OpenFile(path, "rb", ShareDenyNone);
    if (!f) return false;
    std::fclose(f);
    return true;
}

// ---------------------------------------------------------------------------
// Text output

void SetPathStyleSource(std::function<int()> source) { PathStyleSource() = std::move(source); }

// The source is called anew each time, so a changed setting takes effect with the next text
// written.
int CurrentPathStyle() {
    int style = PathStyleSource() ? PathStyleSource()() : PathStyleDefault;
    return style == 0 ? PathStyleDefault : style;
}

void AppendTextAsWritten(std::string& out, std::string_view text) {
    int style = CurrentPathStyle();
    if (style != PathStyleLF && style != PathStyleLF2) {
        out.append(text);
        return;
    }
    // The converted text is never longer than the input, so this one reservation is enough.
    out.reserve(out.size() + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Steps over the LF of a CR LF pair, so the pair gives one line end; a, CR, LF, b, CR,
            // c becomes a, LF, b, LF, c.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
}

// An empty text also gives 0, so 0 means failure only for a text that has characters.
long WriteText(FILE* stream, const String& text) {
    return WriteConverted(stream, text.GetStr(), text.Len()) ? static_cast<long>(text.Len()) : 0;
}

long WriteText(FILE* stream, std::string_view text) {
    return WriteConverted(stream, text.data(), text.size()) ? static_cast<long>(text.size()) : 0;
}

long WriteText(FILE* stream, const std::string& text) { return WriteText(stream, std::string_view(text)); }

long WriteText(FILE* stream, const char* text) { return WriteText(stream, std::string_view(text ? text : "")); }

long FilePrintf(FILE* stream, const char* format, ...) {
    if (!format) return 0;
    va_list args;
    va_start(args, format);
    // The measuring call uses up args, so the formatting call needs its own copy. Both lists must
    // be ended on every way out.
    va_list again;
    va_copy(again, args);
    int len = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (len < 0) {
        va_end(again);
        return 0;
    }
    // One byte more than the text, because vsnprintf also stores a NUL; the resize below cuts it
    // off again so that it never reaches the stream. For "%d" with 42, len is 2, the buffer has 3
    // bytes and 2 are written.
    std::string text(static_cast<size_t>(len) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<size_t>(len));
    return WriteConverted(stream, text.data(), text.size()) ? len : 0;
}

// ---------------------------------------------------------------------------
// Input

char* ReadLine(char* buffer, int n, FILE* stream) {
    if (!buffer || !stream) return nullptr;
    int stored = 0;
    for (int read = 0; read < n; ++read) {   // a dropped Ctrl-Z counts as read
        int c = std::fgetc(stream);
        // The NUL has been taken from the stream, so the next call goes on behind it. A NUL at the
        // start of a line therefore gives null too, not just the end of the stream.
        if (c == EOF || c == '\0') break;
        if (c == 26) continue;
        buffer[stored++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    // stored is at most n, which is why the buffer needs n + 1 bytes. With n = 3 and the input a,
    // b, Ctrl-Z, LF the result is "ab", and the LF is left for the next call.
    buffer[stored] = '\0';
    return stored > 0 ? buffer : nullptr;
}

size_t ReadBytesNul(FILE* stream, char* buffer, size_t n) {
    if (!buffer) return 0;
    // A null stream or n = 0 reads nothing and leaves an empty string; after a short read the NUL
    // follows the last byte that arrived.
    size_t got = stream && n ? std::fread(buffer, 1, n, stream) : 0;
    buffer[got] = '\0';
    return got;
}

char* ReadWholeFile(const String& path) {
    FILE* f = OpenFile(path, "rb", ShareDenyWrite);
    if (!f) return nullptr;
    long len = GetFileLength(f);
    // Also catches the -1 of GetFileLength before it could become an allocation size. The largest
    // file accepted has 65534 bytes; an empty one gives an array holding just the NUL, which
    // callers can tell from the null of a failure.
    if (len < 0 || len >= 65535) {
        std::fclose(f);
        return nullptr;
    }
    char* data = new (std::nothrow) char[static_cast<size_t>(len) + 1];
    if (!data) {
        std::fclose(f);
        return nullptr;
    }
    size_t got = std::fread(data, 1, static_cast<size_t>(len), f);
    data[got] = '\0';
    std::fclose(f);
    return data;
}

long GetFileLength(FILE* stream) {
    if (!stream) return -1;
    // The position is saved first, so callers can ask for the length in the middle of reading.
    long pos = std::ftell(stream);
    if (pos < 0 || std::fseek(stream, 0, SEEK_END) != 0) return -1;
    long len = std::ftell(stream);
    std::fseek(stream, pos, SEEK_SET);
    return len;
}

uint32_t GetFileModTime(const String& path) {
    // The braces matter: with parentheses around path this line would declare a function instead
    // of an object.
    FileStat stat(DirEntry{path});
    return stat.Exists() ? static_cast<uint32_t>(stat.GetModTime()) : 0;
}

// ---------------------------------------------------------------------------
// Paths

void SplitPath(const String& path, StringI& directory, StringI& name) {
    DirEntry entry(path);
    directory = entry.GetPath().GetFull();
    name = entry.GetName();
}

char* JoinPath(const String& directory, const String& name) {
    DirEntry entry(directory);
    entry += DirEntry(name);
    // The entry and its text end with this function, so the caller gets a heap copy of its own.
    return DuplicateCString(entry.GetFull().GetStr());
}

StringI JoinPathI(const StringI& directory, const StringI& name) {
    DirEntry entry(directory.AsString());
    entry += DirEntry(name.AsString());
    return StringI(entry.GetFull());
}

char* ChangeFileExtension(const String& path, const String& extension) {
    DirEntry entry(path);
    entry.ChangeExtension(extension);
    return DuplicateCString(entry.GetFull().GetStr());
}

char* FindFileInPath(const String& searchPath, const String& name) {
    DirEntry entry(name);
    // Find works on entry itself; the path returned is read from it afterwards.
    if (!entry.Find(searchPath)) return nullptr;
    return DuplicateCString(entry.GetFull().GetStr());
}

void ChangeDirectory(const String& path) { DirEntry(path).SetCWD(); }

// ---------------------------------------------------------------------------
// Copying

int CopyFileTo(const String& source, const String& target) {
    DirEntry from(source);
    if (!from.IsFile()) return FileErrorNotFound;   // keep the target when there is nothing to copy
    // CopyTo replaces an existing file only by a complete copy and refuses the
    // source itself, so the old target is not deleted beforehand (a failed copy
    // would lose it, and a target that is the source under another spelling would
    // take the source with it). Only a directory in the way goes first.
    DirEntry to(target);
    if (to.IsDir()) to.Kill();
    return from.CopyTo(to);
}

int CopyStreamToFile(FILE* stream, const String& target) {
    if (!stream) return CopyStreamError;
    // An existing file is replaced only by a complete copy, written beside it; it
    // stays open meanwhile with the share check of OpenWriteFile, untruncated.
    FILE* guard = nullptr;
    // Stays empty for a new target, which is written directly. Otherwise it names the file that
    // receives the bytes and takes the target's place at the end.
    String temp;
    if (DirEntry(target).IsFile()) {
        guard = OpenFile(target, "ab", ShareDenyWrite);
        if (!guard) return CopyStreamError;
        temp = MakeTempNameBeside(target);
    }
    const String& written = temp.IsEmpty() ? target : temp;
    FILE* out = OpenWriteFile(written);
    if (!out) {
        if (!temp.IsEmpty()) DirEntry(temp).Kill();
        if (guard) std::fclose(guard);
        return CopyStreamError;
    }
    // A failed allocation is not handled here but turns ok false, so that it runs through the same
    // closing and deleting as the other failures.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[CopyPieceSize]);
    long length = GetFileLength(stream);
    bool ok = buffer && length >= 0 && std::fseek(stream, 0, SEEK_SET) == 0;
    size_t left = ok ? static_cast<size_t>(length) : 0;
    while (ok && left > 0) {
        size_t piece = left < CopyPieceSize ? left : CopyPieceSize;
        // The length was measured beforehand, so a short read is an error and not the normal end.
        // 70000 bytes go in pieces of 30000, 30000 and 10000.
        if (std::fread(buffer.get(), 1, piece, stream) != piece) ok = false;
        else if (std::fwrite(buffer.get(), 1, piece, out) != piece) ok = false;
        else left -= piece;
    }
    if (temp.IsEmpty()) {
        // Buffered bytes may fail to reach the file only at the flush or the close, so both
        // results count.
        if (std::fflush(out) != 0 || std::ferror(out)) ok = false;
        if (std::fclose(out) != 0) ok = false;
    } else {
        // SyncAndClose stands on the left of && so that the stream is closed even when the copy
        // has already failed.
        ok = SyncAndClose(out) && ok;
        ok = ok && ReplaceFile(temp, target);
    }
    if (!ok) DirEntry(written).Kill();   // an incomplete copy must not pass for a backup
    if (guard) std::fclose(guard);
    return ok ? 0 : CopyStreamError;
}

String GetBackupName(const String& path, int k) {
    char number[16];
    // Pads to three digits: "rules.txt" with k = 7 gives "rules.007".
    std::snprintf(number, sizeof number, "%03d", k);
    DirEntry entry(path);
    entry.ChangeExtension(String(number), '.');
    return entry.GetFull();
}

bool CopyToNumberedBackup(const String& path, FILE* stream, int count) {
    if (count < 0 || count > 999) count = 999;
    if (!FileExists(path)) return true;

    // The ring 0 .. count, without the number that names the file itself (a file
    // whose extension is three digits): that one is never written nor deleted.
    const String extension = DirEntry(path).GetExtension();
    // -1 matches no number of the ring. For "rules.001" and count 3, self is 1 and the ring is 0,
    // 2, 3.
    const int self = extension.Len() == 3 && extension.IsNumeric() ? extension.ToLong() : -1;
    std::vector<int> ring;
    for (int n = 0; n <= count; ++n)
        if (n != self) ring.push_back(n);

    // Starts as an error so that an empty ring, as for "rules.000" with count 0, is reported as a
    // failure.
    int result = CopyStreamError;
    int target = 0;
    int next = 0;
    if (!ring.empty()) {
        size_t at = ring.size() - 1;   // no free number: the last one, and the first is freed
        for (size_t i = 0; i < ring.size(); ++i) {
            if (!DirEntry(GetBackupName(path, ring[i])).Exists()) {
                at = i;
                break;
            }
        }
        target = ring[at];
        // Wraps round at the end. With count 3 and 000 to 002 present, the backup becomes 003 and
        // 000 is freed; the next call then fills 000 and frees 001. In a ring of one number next
        // equals target and nothing is deleted.
        next = ring[(at + 1) % ring.size()];
        String targetName = GetBackupName(path, target);
        // With a stream the bytes come from it; path then supplies just the names.
        result = stream ? CopyStreamToFile(stream, targetName) : CopyFileTo(path, targetName);
    }
    if (result != 0) return false;
    // Only now free the number after the new backup (never the new backup itself).
    if (next != target) {
        DirEntry following(GetBackupName(path, next));
        if (following.Exists()) following.Kill();
    }
    return true;
}

// ---------------------------------------------------------------------------
// ByteFile

FILE* ByteFile::Open(const String& path, const char* mode) {
    // An object can be reused for another file. The stream returned still belongs to it and must
    // be closed through Close.
    Close();
    stream_ = OpenFile(path, mode, ShareCompat);
    counter_ = 0;
    return stream_;
}

void ByteFile::Close() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    counter_ = 0;
}

int ByteFile::Read(void* buffer, size_t n) {
    if (!stream_ || std::fread(buffer, 1, n, stream_) < n) return 1;
    // Counted only after a full read. After a short one the stream may have moved while counter_
    // has not; Rewind or Seek brings them together again.
    counter_ += static_cast<uint32_t>(n);
    return 0;
}

int ByteFile::Write(const void* buffer, size_t n) {
    // On a stream opened for both directions, C requires a repositioning between a read and a
    // following write, which Seek, Rewind or Skip(0) provides.
    if (!stream_ || std::fwrite(buffer, 1, n, stream_) < n) return 1;
    counter_ += static_cast<uint32_t>(n);
    return 0;
}

void ByteFile::Rewind() {
    if (stream_) std::rewind(stream_);
    counter_ = 0;
}

void ByteFile::Seek(uint32_t position) {
    if (stream_) std::fseek(stream_, static_cast<long>(position), SEEK_SET);
    // The counter takes on the absolute position, so later reads and writes count on from there.
    counter_ = position;
}

void ByteFile::Skip(uint32_t n) {
    if (stream_) std::fseek(stream_, static_cast<long>(n), SEEK_CUR);
    counter_ += n;
}

// ---------------------------------------------------------------------------
// File-dialog filters

std::vector<std::pair<String, String>> ParseFileFilters(const StringI& filters) {
    std::vector<std::pair<String, String>> pairs;
    std::vector<String> parts;
    const char* p = filters.GetStr();
    for (;;) {
        const char* bar = std::strchr(p, '|');
        if (!bar) break;   // a part without its closing '|' ends the text
        // Empty parts are kept, since dropping one would shift names and patterns against each
        // other.
        parts.emplace_back(p, static_cast<size_t>(bar - p));
        p = bar + 1;
    }
    // A name left without a pattern is dropped: "Text|*.txt|All|*" has three closed parts and
    // gives one pair.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}
