// The object base dialogs as the commands open them, declared without any
// control header (the commands also include the model's object base).
// Each runs its dialog modally and deletes it.
#pragma once

#include "platform/tools/string.h"

class DocTable;
class ObjectBase;
class ObjectBaseWindow;
class Window;

// "Automatic save..." (8966) and "Backup files" (9108) on the object base.
void EditAutoSave(ObjectBase& base, Window* parent);
void EditBackupFiles(ObjectBase& base, Window* parent);
// "Edit access..." (303) from a graph window (none: no selected classes).
void EditAccess(ObjectBase& base, Window* parent, ObjectBaseWindow* graphWindow);
// The statistics table in its dialog.
void ShowStatisticsDialog(Window* parent, const DocTable& table);
// "About..." (287).
void ShowAboutDialog(Window* parent);
// The login (true: logged in or no users; false: Quit) and the lists of
// groups and users.
bool RunLogin(Window* parent);
void EditGroups(Window* parent);
void EditUsers(Window* parent);
// "New..." (8609): the new object base, entered in the application's list,
// written to its file; none when the dialog was cancelled. The windows to
// open are told through the two flags.
ObjectBase* RunNewObjectBaseDialog(Window* parent, bool& inheritanceWindow, bool& relationshipWindow);
// The file dialog for opening an object base file (help id 63); true with the
// chosen path. Answered by the scripted responder in tests.
bool AskObjectBaseFile(Window* parent, String& path);
// Makes the import from another object base run its selection dialog.
void InstallImportDialog();
