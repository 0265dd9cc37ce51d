// Paths, directory listings and file status.
//
// Paths are Windows-1252 texts inside the program and UTF-8 names on disk; the
// functions here convert at that boundary. Both '\' and '/' are accepted on input,
// a leading drive ("c:") is ignored, and paths are written with '/'.
//
// Case-insensitive resolution: when a path does not exist as written, every
// operation that touches the disk resolves it level by level, taking at each level
// the first name (in sorted order) that equals the written one without regard to
// case. The text of a DirEntry keeps the caller's spelling; only the disk access
// uses the resolved name.
#pragma once

#include "platform/tools/string.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Path styles of GetFull. Every style writes '/' on this platform; 1 (short 8.3
// names) is the program's own truncation, 5 and 6 are the styles whose text files
// end lines with LF alone. 0 is taken as 3.
enum PathStyle : int {
    PathStyleShortNames = 1,
    PathStyleDefault = 3,
    PathStyleLF = 5,
    PathStyleLF2 = 6,
};

// Results of Kill, CopyTo and MoveTo; 0 is success.
enum FileError : int {
    FileErrorNone = 0,
    FileErrorNotFound = 1,
    FileErrorExists = 2,
    FileErrorAccess = 3,
    FileErrorNoSpace = 4,
    FileErrorInvalid = 5,
    FileErrorNotEmpty = 6,
    FileErrorIsDir = 7,
    FileErrorOther = 8,
};

enum class CopyAction { CopyFile };

// Disk boundary: Windows-1252 text <-> the bytes the file system holds. A disk name
// that is not UTF-8 or has characters outside Windows-1252 keeps its raw bytes.
std::string ToDiskName(const String& text);
String FromDiskName(std::string_view diskName);

// Absolute, lexically normalised path ("." and ".." removed, '/' separators, no
// trailing separator except for the root "/"), relative paths taken from the
// current directory. The text keeps the caller's case.
String MakeFullPath(const String& path);

// The disk bytes of a path: absolute, with every level that exists in some case
// replaced by its name on disk; the levels after the first one that exists in no
// case stay as written.
// The listings read for this are kept and used again while the directory shows
// no change (see listing_cache.h).
std::string ResolveDiskPath(const String& path);

// Test seam: the clock that tells whether a listing was read in the same clock
// tick as its directory's last change (such a listing is not kept). Without a
// source, the coarse real-time clock the file systems stamp changes with.
void SetDirectoryListingClock(std::function<timespec()> clock);
// The same as a program text.
String ResolvePath(const String& path);

class DirEntry {
public:
    DirEntry();                               // "." (the current directory)
    DirEntry(const String& path);
    DirEntry(const char* path) : DirEntry(String(path)) {}

    // The path as stored ('/' separators, drive removed, no trailing separator).
    const String& GetText() const { return path_; }

    String GetFull(int style = PathStyleDefault) const;   // absolute, no trailing '/'
    String GetName() const;                               // last level, "" for the root
    String GetBase(char sep = '.') const;                 // name without its extension
    String GetExtension(char sep = '.') const;            // after the last sep of the name
    DirEntry& ChangeExtension(const String& ext, char sep = '.');  // "" removes it
    DirEntry& CutExtension(char sep = '.');
    DirEntry GetPath() const;                 // the directory ("." for a bare name)

    bool ToAbs();                             // becomes its full path
    bool ToRel();                             // relative to the current directory
    DirEntry& operator+=(const DirEntry& rel);            // join; an absolute rel replaces
    friend DirEntry operator+(DirEntry a, const DirEntry& b) { a += b; return a; }

    // Looks a relative entry up in the ';'-separated directories of searchPath (an
    // absolute entry only in its own place); a found file makes the entry its full
    // path, written as the caller spelled it.
    bool Find(const String& searchPath, char sep = ';');

    bool Exists() const;
    bool IsDir() const;
    bool IsFile() const;
    int Kill() const;                         // file or empty directory
    // Into a directory under the source's name. An existing file is replaced only
    // by a complete copy (a failed copy leaves it as it was); onto itself refused.
    int CopyTo(const DirEntry& target, CopyAction action = CopyAction::CopyFile) const;
    int MoveTo(const DirEntry& target) const;
    bool MakeDir() const;                     // with every missing parent
    bool SetCWD() const;
    static DirEntry GetCWD();

    // Not empty, no control characters, none of * ? " < > |, no level longer than
    // 255 bytes.
    bool IsValid() const { return valid_; }

    friend bool operator==(const DirEntry& a, const DirEntry& b) { return a.GetFull() == b.GetFull(); }

private:
    String path_;
    bool valid_ = true;
};

// Files (not directories) of one directory whose names match a wildcard pattern
// ('*', '?'; case-insensitive; "*.*" matches every name), sorted by name without
// regard to case.
class Dir {
public:
    Dir() = default;
    // A directory and a pattern, or one path whose last level is the pattern
    // ("template/*.zub"); a path without wildcard lists the whole directory.
    explicit Dir(const DirEntry& pathAndPattern);
    Dir(const DirEntry& directory, const String& pattern);

    bool Update();                            // lists again; false when unreadable
    uint16_t Count() const { return static_cast<uint16_t>(entries_.size()); }
    const DirEntry& operator[](uint16_t i) const { return entries_[i]; }  // full paths
    String GetName(uint16_t i) const { return names_[i]; }

    const DirEntry& GetDirectory() const { return dir_; }
    const String& GetPattern() const { return pattern_; }

    static bool MatchesWildcard(const String& name, const String& pattern);

private:
    DirEntry dir_;
    String pattern_ = "*";
    std::vector<DirEntry> entries_;
    std::vector<String> names_;
};

enum FileKind : int { FileKindNone = 0, FileKindFile = 1, FileKindDir = 2, FileKindOther = 4 };

// File-system kinds of GetFileSystemKind: kinds 1, 4, 5 and 9 stand for file
// systems without long names; this platform reports 1 or 3.
enum FileSystemKind : int { FileSystemShortNames = 1, FileSystemLongNames = 3 };

class FileStat {
public:
    FileStat() = default;
    explicit FileStat(const DirEntry& entry) { Update(entry); }
    bool Update(const DirEntry& entry);       // false when it does not exist

    bool Exists() const { return kind_ != FileKindNone; }
    uint64_t GetSize() const { return size_; }
    time_t GetModTime() const { return modTime_; }     // seconds since 1970 (UTC)
    int GetKind() const { return kind_; }
    bool IsKind(int kind) const { return (kind_ & kind) != 0; }

    // The kind of the file system that holds the entry (or its nearest existing
    // parent); short names when the file system allows names of 12 bytes at most.
    static int GetFileSystemKind(const DirEntry& entry);

private:
    int kind_ = FileKindNone;
    uint64_t size_ = 0;
    time_t modTime_ = 0;
};
