// Texts of editor controls against the texts the model keeps.
#pragma once

#include "foundation/stringi.h"
#include "platform/tools/string.h"

// Whether an editor's text (lines ending in CR LF) says something else than a
// stored text; line ends alone (CR LF, LF or CR) do not count.
bool EditorTextDiffers(const String& editorText, const StringI& stored);
