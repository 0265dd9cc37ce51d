/*
 * Makes an object base for the dialog tests and answers questions about it, so that the tests can
 * hold it as a forward-declared type. NewObjectBase hands out a raw pointer that the caller must
 * give back to DeleteObjectBase; the other helpers take the base by reference and pass the work on
 * to the model. Names leave as std::string copies.
 */
#include "tests/dialogs/project/model_side.h"

#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"

namespace dialogtest {

ObjectBase* NewObjectBase(const std::string& directory) {
    auto* base = new ObjectBase;
    base->SetDirectory(directory.c_str());
    base->SetFileName("shapes.zub");
    base->SetWarningsEnabled(false);
    return base;
}

void DeleteObjectBase(ObjectBase* base) { delete base; }
bool IsModified(ObjectBase& base) { return base.IsModified(); }
void SetModified(ObjectBase& base, bool modified) { base.SetModified(modified); }
void SetProjectFileMode(ObjectBase& base, bool on) { base.SetBorlandProjectFile(on); }

std::vector<std::string> ModuleNames(ObjectBase& base) {
    std::vector<std::string> names;
    for (Module* module : base.GetModuleList().Items<Module>()) names.emplace_back(module->GetName().GetStr());
    return names;
}

// Asks HasGlobalTypesModule first, so a base without such a module gives an empty string and no
// name is read through a null pointer.
std::string TypesModuleName(ObjectBase& base) {
    Module* module = base.HasGlobalTypesModule() ? base.GetGlobalTypesModule() : nullptr;
    return module ? module->GetName().GetStr() : "";
}

void AddClassModule(ObjectBase& base, const char* module, const char* file, const char* cls) {
    auto* header = new Module(*base.GetDefaultModule(), StringI(module));
    header->SetFileName(file);
    header->SetHeader(true);
    auto* c = new ModelClass(&base);
    c->SetName(cls);
    base.GetClassList().Append(c);
    c->MoveDeclaration(header);
}

}  // namespace dialogtest
