// The one directory under which the file-backed Windows stand-ins keep everything: the
// registry stores, the program groups, the pending renames, the window-class locks and
// the "Windows directory". Chosen by SetWinRoot, else $ZUB_WIN_ROOT, else
// $XDG_DATA_HOME/zub/win, else ~/.local/share/zub/win. Nothing outside it is touched.
// A relative root is taken against the working directory once (when it is set, or
// when the environment's value is first used): a later change of directory does not
// move it.
#pragma once

#include "platform/tools/string.h"

// An empty path goes back to the environment's choice.
void SetWinRoot(const String& path);
// The root: absolute, without a trailing '/'.
String GetWinRoot();

// A path below the root ("registry/HKLM.reg"); the directories on the way are created.
// A path that is absolute or climbs with ".." gives "" and creates nothing.
String GetWinRootPath(const String& relative);

// The Windows directory: <root>/windows, created when missing. No trailing '/'.
String GetWindowsDirectory();

// The system the stand-ins pretend to be: chosen by SetWindowsVersion, else
// $ZUB_WIN_VERSION ("nt", "95" or "win32s"), else Windows NT.
enum class WindowsVersion { NT, Win95, Win32s };
void SetWindowsVersion(WindowsVersion version);
void ResetWindowsVersion();
WindowsVersion GetWindowsVersion();
