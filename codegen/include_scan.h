// The include dependency scan of the makefile: the files an object file
// depends on, found by following the "#include" lines of a source file and of
// every file it includes. Plain text lines are read; every "#include" line
// counts, also inside comments and disabled conditional blocks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tools/string.h"

// The dependency line "name.obj : included files... name.cpp" (no line end).
// Quoted includes are looked for relative to the current directory, then in
// the search path (a ';'-separated list); angle-bracket includes are followed
// only when asked. A file that cannot be read is listed with nothing below
// it. A set abort flag ends the reading of further files. refused, when
// given and empty, receives the first listed name that make cannot express.
std::string ScanIncludeDependencies(const String& source, const String& searchPath, bool followAngleIncludes,
                                    const uint8_t* abortFlag = nullptr, std::string* refused = nullptr);

// The name with its extension replaced (or added); directories stay as written.
std::string ReplaceExtension(const std::string& name, const char* extension);
// Whether make can read the file name as one word of a rule: not with ';',
// '=', '|', a backslash, a line break or NUL (make has no escape for them).
bool IsMakeExpressible(const std::string& name);
// A file name as a target or prerequisite of a make rule: '$' doubled; blanks,
// TABs, '#', ':' and the wildcard characters escaped by a backslash, and in a
// target '%' too.
std::string EscapeForMake(const std::string& name, bool target = false);
