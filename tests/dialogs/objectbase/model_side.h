// The model side of the object base dialog tests, in a translation unit of
// its own (the model's object base header and the dialog controls' headers
// cannot meet in one).
#pragma once

#include <string>

class ObjectBase;
class UserGroup;

namespace obdialogtest {

ObjectBase* NewObjectBase();
void DeleteObjectBase(ObjectBase* base);
// A class owned by the group.
void AddOwnedElements(ObjectBase& base, const char* prefix, const char* group);
std::string OwnerOfClass(ObjectBase& base, const char* name);
bool IsModified(ObjectBase& base);
void SetModified(ObjectBase& base, bool on);
void SetWarnings(ObjectBase& base, bool on);
int AutoSaveFrequency(ObjectBase& base);
int AutoSaveRepeat(ObjectBase& base);
bool AutoSaveOn(ObjectBase& base);
bool QueryAutoSave(ObjectBase& base);

}  // namespace obdialogtest
