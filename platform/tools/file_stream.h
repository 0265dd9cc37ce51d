// C streams over program paths: case-insensitive resolution, share modes, text
// mode, temporary names and the safe-save steps (write a temporary file beside
// the target, SyncAndClose, ReplaceFile).
#pragma once

#include "platform/tools/string.h"

#include <cstdio>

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

// The directory of the running program (from /proc/self/exe).
String GetProgramDir();
// $ZUB_SETTINGS_DIR, else $XDG_CONFIG_HOME/zub, else ~/.config/zub. Not created here.
String GetSettingsDir();
