// The object base of the import dialog tests, made and looked at in a
// translation unit of its own (the model's and the controls' headers do not mix).
#pragma once

#include <string>

class ObjectBase;

namespace importtest {

ObjectBase* NewObjectBase(const std::string& directory);
void DeleteObjectBase(ObjectBase* base);
// A module with its file.
void AddModule(ObjectBase& base, const char* name, const char* file, bool library);
bool IsStopRequested(ObjectBase& base);

}  // namespace importtest
