// File output of the help writers. Texts are composed with LF line ends and
// reach the file with CR LF (a CR LF already there stays as it is); a file is
// written whole into a temporary file beside it and renamed over it, so a
// failed write leaves the old file (a file that replaces another is synced
// first; a new one is not).
#pragma once

#include <string_view>

#include "platform/tools/file_stream.h"
#include "platform/tools/string.h"

enum class HelpFileResult { Ok, OpenFailed, WriteFailed };

HelpFileResult WriteHelpFile(const String& path, std::string_view text);
// The text with CR LF line ends staged in the set (false when it cannot be
// written); a file that already holds these bytes is left as it is.
bool StageHelpFile(FileReplaceSet& files, const String& path, std::string_view text);
// Appends the bytes unchanged; false on failure.
bool AppendHelpFile(const String& path, std::string_view bytes);
// Whether a name can be a file of the output folder itself: not empty, not "."
// or "..", no path separator, drive colon or control character.
bool IsPlainFileName(const String& name);
