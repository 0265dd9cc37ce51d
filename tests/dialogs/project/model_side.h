// The object base of the dialog tests, made and looked at in a translation
// unit of its own (the model's object base header and the dialog controls'
// headers cannot meet in one).
#pragma once

#include <string>
#include <vector>

class ObjectBase;

namespace dialogtest {

ObjectBase* NewObjectBase(const std::string& directory);
void DeleteObjectBase(ObjectBase* base);
bool IsModified(ObjectBase& base);
void SetModified(ObjectBase& base, bool modified);
void SetProjectFileMode(ObjectBase& base, bool on);
std::vector<std::string> ModuleNames(ObjectBase& base);
std::string TypesModuleName(ObjectBase& base);
// A header module with one class in it, written to `file`.
void AddClassModule(ObjectBase& base, const char* module, const char* file, const char* cls);

}  // namespace dialogtest
