// The program-wide choice between the internal editor and an external one
// with its command line. It stands in for the text editor's service until
// that is built; the editor takes these operations over.
#pragma once

#include "platform/tools/string.h"

bool IsExternalEditor();
// The external editor's command line ("" while the internal editor is used).
String GetExternalEditorName();
// Chooses the internal editor and forgets the command line.
void UseInternalEditor();
// Chooses the external editor with this command line (also an empty one).
void SetExternalEditor(const String& commandLine);
