/*
 * Makes and fills the objects that the import dialog tests run on, behind plain functions that
 * take and return pointers, references and simple values.
 */
#include "tests/dialogs/import/model_side.h"

#include "model/module.h"
#include "model/object_base.h"

namespace importtest {

ObjectBase* NewObjectBase(const std::string& directory) {
    auto* base = new ObjectBase();
    base->SetDirectory(directory.c_str());
    base->SetFileName("test.zub");
    return base;
}

// Ends the life of what NewObjectBase returned; the caller has to keep it until then.
void DeleteObjectBase(ObjectBase* base) { delete base; }

void AddModule(ObjectBase& base, const char* name, const char* file, bool library) {
    auto* module = new Module(*base.GetDefaultModule(), StringI(name));
    module->SetFileName(file);
    module->SetLibrary(library);
}

bool IsStopRequested(ObjectBase& base) { return base.stopRequest != 0; }

}  // namespace importtest
