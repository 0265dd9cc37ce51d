// Whole-file writes for the file-backed stand-ins: the bytes go to a temporary file
// beside the target, which is then renamed over it, so a failed write keeps the old file.
#pragma once

#include <string_view>

#include "platform/tools/string.h"

bool WriteFileReplacing(const String& path, std::string_view bytes);
