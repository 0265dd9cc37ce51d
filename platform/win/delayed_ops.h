// File moves and deletions delayed until the next restart of Windows, in both forms:
// MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT (a pending list under the stand-in root)
// and the [RENAME] section of WININIT.INI in the Windows directory ("NUL=path" deletes,
// "target=source" moves). RestartWindows carries both out.
#pragma once

#include <vector>

#include "platform/tools/string.h"
#include "platform/win/wintypes.h"

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_DELAY_UNTIL_REBOOT = 0x4;

// With MOVEFILE_DELAY_UNTIL_REBOOT the move (or, with a null or empty target, the
// deletion) is added to the pending list; otherwise the file is moved at once.
BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags);

struct PendingRename {
    String from;
    String to;   // empty: delete
};
std::vector<PendingRename> GetPendingRenames();

// The restart: the pending list first, then WININIT.INI's [RENAME] lines in order; the
// list is emptied and WININIT.INI removed. Returns how many operations succeeded.
int RestartWindows();
