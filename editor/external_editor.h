// The program-wide choice between the internal editor and an external editor
// program with its command line.
#pragma once

#include "platform/tools/string.h"

bool IsExternalEditor();
// The external editor's command line ("" while the internal editor is used).
String GetExternalEditorName();
// Chooses the internal editor and forgets the command line.
void UseInternalEditor();
// Chooses the external editor with this command line (also an empty one).
void SetExternalEditor(const String& commandLine);
