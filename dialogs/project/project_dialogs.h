// The object base's settings dialogs and the list of files about to be
// generated, as the commands open them. Each runs its dialog modally and
// deletes it.
#pragma once

#include <functional>

#include "platform/tools/string.h"

class ObjectBase;
class Window;

// Registers the dialogs that lower layers open: the generated-files list of
// code generation and the object base's "SQL options".
void InstallProjectDialogs();
void UninstallProjectDialogs();

// "Global filenames..." (288).
void EditGlobalFilenames(ObjectBase& base, Window* parent);
// "Make options..." (292).
void EditMakefileOptions(ObjectBase& base, Window* parent);
// "Execute..." (289): the command line typed goes to start.
void ExecuteProgram(Window* parent, const std::function<bool(const String& commandLine)>& start);
// "Code generator..." (304).
void EditCodeGeneratorOptions(ObjectBase& base, Window* parent);
// "Edit default comments..." (305).
void EditDefaultComments(ObjectBase& base, Window* parent);
// "Edit objectbase comments" (290).
void EditInformation(ObjectBase& base, Window* parent);
// "Editor..." (264).
void EditEditorOptions(Window* parent);
// "SQL options..." (9029); the object base's EditSqlOptions comes here.
int RunSqlOptions(ObjectBase& base, Window* parent);
