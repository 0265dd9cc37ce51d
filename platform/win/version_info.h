// Version information of a file. A program file's version resource stands in a text
// file beside it, "<file>.version", one value a line: the block path, '=' and the
// value, such as "\StringFileInfo\040904b0\ProductVersion=3.2".
#pragma once

#include "platform/tools/string.h"

// The value of a block path (compared without regard to case); false when the file has
// no version resource or the resource has no such value.
bool VerQueryFileValue(const String& file, const String& blockPath, String& value);
// Writes a version resource for a file (tools and tests).
bool WriteFileVersionValue(const String& file, const String& blockPath, const String& value);
