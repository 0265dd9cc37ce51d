// The model side of the command tests, in a translation unit of its own (the
// model's object base header and the dialog controls' headers cannot meet).
#pragma once

#include <string>
#include <vector>

class ObjectBase;

namespace commandtest {

// Diagram, explorer and quick reference windows that only record.
void InstallFakeWindows();
void UninstallFakeWindows();
int CountDiagramWindows(ObjectBase& base);

void AddModelClass(ObjectBase& base, const char* name);
bool HasClass(ObjectBase& base, const char* name);
std::vector<std::string> ClassNames(ObjectBase& base);
bool IsModified(ObjectBase& base);
std::string PathName(ObjectBase& base);
int Countdown(ObjectBase& base);
void SetAutoSave(ObjectBase& base, bool on, bool query, int frequency, int repeat);
bool BackupsOn(ObjectBase& base);
int BackupCount(ObjectBase& base);
bool WarningsOn(ObjectBase& base);
std::string MakefileName(ObjectBase& base);
void SetMakefileName(ObjectBase& base, const char* name);
// Classes read from the file at the path (a new object base, closed again).
std::vector<std::string> ClassesInFile(const std::string& path);
// Writes an object base with the classes to the path.
void WriteObjectBaseFile(const std::string& path, const std::vector<const char*>& classes);

// What the query and quick-reference windows were asked to do.
struct WindowCalls {
    int made = 0;
    int shown = 0;
    int focused = 0;
    int restored = 0;
};
void InstallFakeQueryWindows(WindowCalls& calls);
bool HasQueryWindow(ObjectBase& base);
bool HasQuickReference(ObjectBase& base);

// POET, ObjectStore, SQL, MFC, OWL, Borland project file.
std::vector<bool> Switches(ObjectBase& base);
void SetSwitches(ObjectBase& base, const std::vector<bool>& switches);
void AddViews(ObjectBase& base, const std::vector<std::string>& names);
// The view name the newest diagram window shows ("" for none) and its type.
std::string NewestWindowView(ObjectBase& base);
int NewestWindowType(ObjectBase& base);
std::vector<std::string> SortedViewNames(ObjectBase& base);
void SetMakefileScheme(ObjectBase& base, const char* name);
ObjectBase* MakeUnsavedBase(const std::string& directory);

}  // namespace commandtest
