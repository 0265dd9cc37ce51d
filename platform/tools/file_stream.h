// C streams over program paths: case-insensitive resolution, share modes, text
// mode, temporary names and the safe-save steps (write a temporary file beside
// the target, SyncAndClose, ReplaceFile).
#pragma once

#include "platform/tools/string.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

// Share modes of OpenFile.
enum ShareMode : int {
    ShareCompat = 0x00,       // as ShareDenyNone
    ShareDenyReadWrite = 0x10, // kept as ShareDenyWrite (reading cannot be denied)
    ShareDenyWrite = 0x20,
    ShareDenyNone = 0x40,
};

// Opens a file with a C library mode ("rb", "r+b", "w+b", "ab", "wt", ...).
// - The path is resolved case-insensitively; a creating mode on a file that
//   exists in no case creates it under the given name in the resolved directory.
// - ShareDenyWrite: while the stream is open, opens for writing of the same file
//   (from this or another process, any share mode) fail, and a deny-write open
//   fails while the file is open for writing elsewhere. Advisory: only opens made
//   through OpenFile honour it. A refused open gives nullptr with errno EACCES.
// - 't' with 'w' or 'a': every LF written reaches the file as CR LF; reading is
//   always binary.
// - A truncating mode truncates only after the share check passed.
// - Directories are refused (EISDIR). A named pipe does not block the open (for
//   writing without a reader it fails). The descriptor is not inherited by
//   programs started from this one.
FILE* OpenFile(const String& path, const char* mode, int shareMode = ShareCompat);

// Test seam: every stream opened for writing after this call (and every CopyTo
// started after it) fails with ENOSPC once `bytes` bytes were written to it. A
// negative value switches it off again.
void SetWriteFailureAfter(long long bytes);
long long GetWriteFailureAfter();

// Switches the seam on for one scope.
class WriteFailureScope {
public:
    explicit WriteFailureScope(long long bytes) : old_(GetWriteFailureAfter()) { SetWriteFailureAfter(bytes); }
    ~WriteFailureScope() { SetWriteFailureAfter(old_); }
    WriteFailureScope(const WriteFailureScope&) = delete;
    WriteFailureScope& operator=(const WriteFailureScope&) = delete;
private:
    long long old_;
};

// A new, unique, absolute file name in $TMPDIR (else /tmp): prefix, process id and
// random letters. The file is created empty (mode 0600) so that no one else can
// take the name; the caller deletes it.
String MakeTempName(const String& prefix = "s");
// The same beside `target` (hidden name ".<name>.XXXXXX" in the target's resolved
// directory; for a link, beside the file the link names), for the safe-save
// pattern; created empty with the usual permissions. "" when the directory cannot
// be written.
String MakeTempNameBeside(const String& target);

// fflush + fsync + fclose; false when any of them failed or the stream had a
// write error before, with errno telling the first failure. The stream is closed
// in every case (nullptr gives false).
bool SyncAndClose(FILE* stream);

// Renames tempPath over targetPath (resolved case-insensitively, so an existing
// file keeps its name on disk), keeps the permissions of the replaced file and
// syncs the directory. False when the rename failed; the temporary file then
// stays.
bool ReplaceFile(const String& tempPath, const String& targetPath);

// How many file-system calls of each kind the platform layer made in this
// process since it started: path status calls (stat, lstat), directory
// listings, syncs of files and directories, renames. For tests and benchmarks
// that check how the work of an operation grows.
struct FileSystemCounts {
    unsigned long long statCalls = 0;
    unsigned long long directoryListings = 0;
    unsigned long long syncs = 0;
    unsigned long long renames = 0;
};
FileSystemCounts GetFileSystemCounts();

// Whether a file can be made beside the target: its directory exists and may be
// written (what MakeTempNameBeside needs).
bool CanCreateBeside(const String& target);

// The safe whole-file write: the bytes go into a temporary file beside the
// target (MakeTempNameBeside), which is synced and renamed over it (ReplaceFile);
// a failure leaves the target as it was (errno tells why). A regular file that
// already holds exactly these bytes is not written again: only its modification
// time is set to now, as a write would have set it. `modTime` gets the
// modification time the file has afterwards (0 on failure).
enum class WholeFileResult { Written, Unchanged, Failed };
WholeFileResult WriteWholeFile(const String& target, std::string_view bytes, time_t* modTime = nullptr);

// A batch of file writes, for a run that writes many files (code generation).
// While one is open, ReplaceFile syncs the directory of a rename once, when the
// outermost batch ends, instead of after every rename (each file itself is
// still synced before it is renamed), and the listings that case-insensitive
// resolution keeps follow the platform's own creations, renames and removals
// instead of being read again. A change another program makes to such a
// directory in the same clock tick as one of the batch's own may stay unseen
// until the batch ends.
class FileWriteBatch {
public:
    FileWriteBatch();
    ~FileWriteBatch();
    FileWriteBatch(const FileWriteBatch&) = delete;
    FileWriteBatch& operator=(const FileWriteBatch&) = delete;
};

// The files of one output folder replaced together (the pages of a
// documentation run). Stage writes a file's bytes into a temporary file beside
// it (MakeTempNameBeside), unless the file is a regular file that already holds
// exactly these bytes, which stays untouched. Commit then puts every staged file
// in place, in the order staged; the files are not synced one by one (a file
// system that flushes a file renamed over another keeps the replaced files
// safe), the directories once after the renames (at the end of the outermost
// FileWriteBatch when one is open). When a step of Commit
// fails, the set undoes the steps before it: the files it replaced are back,
// the files it added are gone. Temporary files left when the set ends (not
// staged to the end, or not committed) are removed. A target that exists but is
// no regular file cannot be staged (EISDIR).
class FileReplaceSet {
public:
    enum class StageResult { Staged, Unchanged, Failed };
    FileReplaceSet() = default;
    ~FileReplaceSet();
    FileReplaceSet(const FileReplaceSet&) = delete;
    FileReplaceSet& operator=(const FileReplaceSet&) = delete;

    StageResult Stage(const String& target, std::string_view bytes);
    // False with errno when a step failed; every target is then as before.
    // `step` is called after each file put in place and each replaced file
    // removed, so that a long commit can let the caller's user interface run.
    bool Commit(const std::function<void()>& step = {});
    // After Commit failed: the target whose step failed.
    String FailedTarget() const;

private:
    struct Entry {
        std::string temp;     // the staged bytes; after an exchange, the earlier file
        std::string disk;     // the target
        std::string earlier;  // where the replaced file waits while the set commits
        bool replaces = false;
    };
    bool PutInPlace(Entry& entry);
    void TakeBack(Entry& entry);
    void RemoveTemporaries(const std::function<void()>& step = {});
    std::vector<Entry> entries_;
    std::string failed_;
};

// Test seam: with false, FileReplaceSet replaces files as on a file system that
// cannot exchange two names in one step.
void SetRenameExchangeEnabled(bool enabled);

// The directory of the running program (from /proc/self/exe).
String GetProgramDir();
// $ZUB_SETTINGS_DIR, else $XDG_CONFIG_HOME/zub, else ~/.config/zub. Not created here.
String GetSettingsDir();
