/*
 * Plain functions that build, change, query and delete an object base, so that callers can work
 * with it through a forward-declared type. The flag and frequency functions simply forward to the
 * model.
 */
#include "tests/dialogs/objectbase/model_side.h"

#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"

namespace obdialogtest {

ObjectBase* NewObjectBase() { return new ObjectBase; }
void DeleteObjectBase(ObjectBase* base) { delete base; }

// The prefix becomes the whole class name, so OwnerOfClass finds the class under the same text.
void AddOwnedElements(ObjectBase& base, const char* prefix, const char* group) {
    auto* cls = new ModelClass(&base);
    cls->SetName(prefix);
    cls->SetOwnerGroupName(group);
    base.GetClassList().Append(cls);
}

// An unknown name gives an empty string instead of dereferencing null.
std::string OwnerOfClass(ObjectBase& base, const char* name) {
    ModelClass* cls = base.FindClass(name);
    return cls ? cls->GetOwnerGroup().GetStr() : "";
}

bool IsModified(ObjectBase& base) { return base.IsModified(); }
void SetModified(ObjectBase& base, bool on) { base.SetModified(on); }
void SetWarnings(ObjectBase& base, bool on) { base.SetWarningsEnabled(on); }
int AutoSaveFrequency(ObjectBase& base) { return base.GetAutoSaveFrequency(); }
int AutoSaveRepeat(ObjectBase& base) { return base.GetAutoSaveRepeatFrequency(); }
bool AutoSaveOn(ObjectBase& base) { return base.IsAutoSaveOn(); }
bool QueryAutoSave(ObjectBase& base) { return base.IsQueryAutoSave(); }

}  // namespace obdialogtest
