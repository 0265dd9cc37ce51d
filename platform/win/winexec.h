// Starting programs. A program is always started from an argument vector, without a
// shell and without waiting for it: every argument reaches the program as it is given,
// blanks, quotes and shell characters included. The process gets its own session, so
// it outlives the starter, and it is reaped in the background when it ends.
#pragma once

#include <vector>

#include "platform/tools/string.h"
#include "platform/win/wintypes.h"

// Results below 32 are failures: 0 out of resources, 2 the program file was not found,
// 3 a directory on its path was not found, 5 access denied, 11 not an executable.
inline constexpr UINT WINEXEC_STARTED = 33;
inline constexpr UINT WINEXEC_OUTOFRESOURCES = 0;
inline constexpr UINT WINEXEC_FILENOTFOUND = 2;
inline constexpr UINT WINEXEC_PATHNOTFOUND = 3;
inline constexpr UINT WINEXEC_ACCESSDENIED = 5;
inline constexpr UINT WINEXEC_BADFORMAT = 11;

// Starts argv[0] (looked up in PATH when it holds no '/') with the arguments argv[1..].
// Texts are Windows-1252 and reach the program as UTF-8. Returns WINEXEC_STARTED (> 31)
// when the program was started, else one of the failure codes above.
UINT WinExecArgs(const std::vector<String>& argv, UINT showCmd = SW_SHOWNORMAL);

// A command line split into arguments as a Windows program splits its own: blanks and
// tabs separate arguments; a double quote starts or ends a quoted part (blanks inside
// it belong to the argument); inside quotes "" is one literal quote; backslashes are
// literal except before a quote, where 2n backslashes give n and a quoting quote, and
// 2n+1 backslashes give n and a literal quote. No other character is special.
std::vector<String> SplitCommandLine(const String& commandLine);

// The command-line form: SplitCommandLine, then WinExecArgs. Never runs a shell.
UINT WinExec(LPCSTR commandLine, UINT showCmd);
