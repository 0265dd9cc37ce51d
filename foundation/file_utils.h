// File and path utilities: opening streams, text output, line and whole-file
// input, path helpers, copying, numbered backups and file-dialog filters.
//
// Paths keep their case; where a caller compares paths it compares them
// without regard to case. Files are found case-insensitively by the platform's
// file primitives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/stringi.h"
#include "platform/tools/string.h"

// Open modes of OpenReadFile: any of the bits 0x0001, 0x0002, 0x0008 opens
// for reading and writing ("r+b"); object bases use 0x8000 and 0x8002.
inline constexpr int OpenModeRead = 0x8000;
inline constexpr int OpenModeReadWrite = 0x8002;
// Sharing values (others may read but not write; others may do anything).
inline constexpr int ShareReadOnly = 0x20;
inline constexpr int ShareAll = 0x40;

// Streams; null when the open fails.
FILE* OpenWriteFile(const String& path);                          // "w+b", others may only read
FILE* OpenReadFile(const String& path, int openMode, int sharing);
int CloseFile(FILE* stream);                                      // -1 for null
bool FileExists(const String& path);

// The path style text output follows (5 and 6 write LF line ends); the
// application supplies it. Without a source the style is 3; 0 is taken as 3.
void SetPathStyleSource(std::function<int()> source);
int CurrentPathStyle();

// Writes the text (CR LF and lone CR become LF under path styles 5 and 6).
// Returns the text's length when every byte was written, else 0.
long WriteText(FILE* stream, const String& text);
// The same for texts of any length (generated texts built as std::string), which
// must not pass through String's 65535-character limit.
long WriteText(FILE* stream, std::string_view text);
long WriteText(FILE* stream, const std::string& text);
long WriteText(FILE* stream, const char* text);
// Appends the text as WriteText writes it (one call of WriteText, one call of
// this: a CR at the end of one text and an LF at the start of the next stay two
// line ends).
void AppendTextAsWritten(std::string& out, std::string_view text);
// printf into the stream through WriteText's conversion, of any length.
// Returns the formatted length when every byte was written, else 0.
long FilePrintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reads at most n characters into buffer (n + 1 bytes): LF is stored and ends
// the line, CR is stored, Ctrl-Z is read and dropped, NUL or the end of the
// stream end the line unstored. Null when nothing was stored.
char* ReadLine(char* buffer, int n, FILE* stream);
// Up to n bytes and a NUL after them; the number of bytes read.
size_t ReadBytesNul(FILE* stream, char* buffer, size_t n);
// The whole file and a NUL on the heap (free with delete[]); null when it cannot
// be opened or holds 65535 bytes or more.
char* ReadWholeFile(const String& path);
// Seeks to the end and back.
long GetFileLength(FILE* stream);
// Modification time in seconds, 0 when the file does not exist.
uint32_t GetFileModTime(const String& path);

// Paths (full paths as DirEntry::GetFull gives them; case kept).
void SplitPath(const String& path, StringI& directory, StringI& name);
char* JoinPath(const String& directory, const String& name);      // delete[] the result
StringI JoinPathI(const StringI& directory, const StringI& name);
char* ChangeFileExtension(const String& path, const String& extension);   // delete[] the result
char* FindFileInPath(const String& searchPath, const String& name);       // null when absent
void ChangeDirectory(const String& path);

// Copying.
inline constexpr int CopyStreamError = 14;
// Copies over the target; 0 on success, else the platform's error. A failed
// copy leaves an existing target as it was; a target that is the source itself
// is refused.
int CopyFileTo(const String& source, const String& target);
// The whole stream from its start into a new target file, in pieces of at most
// CopyPieceSize bytes; 0 on success, CopyStreamError on any failure (also a
// failed write, after which the incomplete target is removed; an existing
// target is replaced only by a complete copy). The stream is left where the copy
// ended.
inline constexpr size_t CopyPieceSize = 30000;
int CopyStreamToFile(FILE* stream, const String& target);

// Backup number k of a file: its extension replaced by k as three digits.
String GetBackupName(const String& path, int k);
// Copies the file (or the given stream of it) into the next free backup number
// of the ring 0 .. count (count outside 0 .. 999 is 999), then deletes the
// number after it so that one number stays free. A number that names the file
// itself ("rules.001") is left out of the ring. A failed copy (or a ring with no
// number left) deletes nothing and gives false; a missing file gives true.
// (MakeNumberedBackup in services/ reports the failure to the user.)
bool CopyToNumberedBackup(const String& path, FILE* stream, int count);

// A small binary stream that counts the bytes its own operations moved.
class ByteFile {
public:
    ByteFile() = default;
    ~ByteFile() { Close(); }
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    FILE* Open(const String& path, const char* mode);
    void Close();
    int Read(void* buffer, size_t n);          // 1 when fewer than n bytes were read, else 0
    int Write(const void* buffer, size_t n);   // 1 when fewer than n bytes were written, else 0
    void Rewind();
    void Seek(uint32_t position);
    void Skip(uint32_t n);

    FILE* GetStream() const { return stream_; }
    uint32_t GetCounter() const { return counter_; }

private:
    FILE* stream_ = nullptr;
    uint32_t counter_ = 0;
};

// File-dialog filters from a text of pairs "name|pattern|": each complete pair
// in order; a part without its closing '|' ends the text.
std::vector<std::pair<String, String>> ParseFileFilters(const StringI& filters);

// Adds the filters to a file dialog (FileDialog::AddFilter) and makes the first
// non-empty name the current filter (FileDialog::SetCurFilter).
template <class Dialog> void AddFileFilters(Dialog& dialog, const StringI& filters) {
    const String* first = nullptr;
    auto pairs = ParseFileFilters(filters);
    for (const auto& [name, pattern] : pairs) {
        dialog.AddFilter(name, pattern);
        if (!first && !name.IsEmpty()) first = &name;
    }
    if (first) dialog.SetCurFilter(*first);
}
template <class Dialog> void AddFileFilters(Dialog* dialog, const StringI& filters) {
    if (dialog) AddFileFilters(*dialog, filters);
}
