// What the object base dialogs read and change in an object base. The model's
// object base header and the dialog controls' headers cannot share a
// translation unit (both declare a FixedText), so the dialogs reach the
// object base only through these.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/string.h"

class Module;
class ObjectBase;
class ObjectBaseWindow;
class UserGroup;
class Window;

struct AutoSaveSettings {
    bool on = true;
    bool query = true;
    int32_t frequency = 10;
    int32_t repeat = 3;
};
AutoSaveSettings ReadAutoSaveSettings(ObjectBase& base);
void WriteAutoSaveSettings(ObjectBase& base, const AutoSaveSettings& settings);
bool AreWarningsOn(ObjectBase& base);
bool AreBackupsOn(ObjectBase& base);
int32_t GetBackupCount(ObjectBase& base);
void SetBackups(ObjectBase& base, bool on, int32_t count);

// "Edit access": the elements of one kind (644 classes, 645 modules but the
// default module, 646 instances, 647 global datatypes) with their list texts.
struct AccessEntry {
    String text;
    void* element = nullptr;
};
std::vector<AccessEntry> ListAccessElements(ObjectBase& base, int mode);
// Makes the group the element's owner when the current user may change it.
bool AssignAccessGroup(int mode, void* element, const UserGroup& group);
bool IsOwnedByGroup(int mode, void* element, const UserGroup& group);
void MarkBaseModified(ObjectBase& base);
int32_t CountSelectedClasses(ObjectBase& base, ObjectBaseWindow* window);

// "New ObjectBase".
ObjectBase* CreateObjectBase();
// Closes an object base without its desktop and without a question.
void DiscardObjectBase(ObjectBase* base);
bool HasObjectStoreSupport(ObjectBase& base);
bool HasPoetSupport(ObjectBase& base);
bool HasSqlSupport(ObjectBase& base);
// database: 0 none, 1 SQL, 2 ObjectStore, 3 POET; gui: 0 other, 1 OWL, 2 MFC.
void ApplyNewObjectBaseOptions(ObjectBase& base, int database, int gui, bool warnings, bool backups);
// Opens the template into a new object base entered in the application's
// list; none (its message shown) when it cannot be read.
ObjectBase* LoadTemplate(const String& path, Window* parent);
void AddToOpenObjectBases(ObjectBase* base);
bool IsOpenObjectBase(ObjectBase* base);
// The path is the file of an object base open in the program (also through
// another spelling of it).
bool IsPathOfOpenObjectBase(const String& path);
// Writes the new object base to the path: its name becomes the file's name,
// the path goes to the top of the history. False (the box shown) when the
// file cannot be created.
bool WriteNewObjectBase(ObjectBase& base, const String& path, Window* parent);
void SetBackupsAndWarnings(ObjectBase& base, bool backups, bool warnings);
// The module editor of the default module (made when missing).
void ShowDefaultModuleEditor(ObjectBase& base, Window* parent);

class ObjectBaseImporter;
// The source object base's file name, lower case, as the import dialog shows it.
String SourceFileName(ObjectBaseImporter& importer);
