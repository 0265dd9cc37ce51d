/*
 * Lets the import windows work with an object base and two parser-wide switches while seeing only
 * plain values. The accessors forward at once, and the two file queries walk the module list on
 * each call and hand back paths by value, so no state is kept here.
 */
#include "dialogs/import/import_model_side.h"

#include "model/module.h"
#include "model/object_base.h"

namespace import_model {

uint32_t GetIncludeMode(const ObjectBase& base) { return base.importMode; }
void SetIncludeMode(ObjectBase& base, uint32_t mode) { base.importMode = mode; }
String GetIncludePath(const ObjectBase& base) { return base.GetIncludePath().AsString(); }
void SetIncludePath(ObjectBase& base, const String& path) { base.SetIncludePath(path.Std().c_str()); }
void RequestStop(ObjectBase& base) { base.stopRequest = 1; }

std::vector<String> ModuleFiles(ObjectBase& base) {
    std::vector<String> files;
    for (Module* module : base.GetModuleList().Items<Module>())
        if (!module->IsLibrary()) files.push_back(module->GetFullPath().AsString());
    return files;
}

std::vector<String> ChangedModuleFiles(ObjectBase& base) {
    std::vector<String> files;
    for (Module* module : base.GetModuleList().Items<Module>()) {
        if (module->IsDefault() || module->GetFileTimeStamp() == 0) continue;
        const uint32_t now = module->ReadFileTime();
        // A time of 0 counts as unknown on both sides, so such a module is not listed. With a
        // stored time of 100, a file time of 100 is unchanged and 101 is listed.
        if (now != 0 && now > module->GetFileTimeStamp()) files.push_back(module->GetFullPath().AsString());
    }
    return files;
}

}  // namespace import_model

bool IsImportAsLibrary() { return ObjectBaseParser::IsImportAsLibrary(); }
void SetImportAsLibrary(bool on) { ObjectBaseParser::SetImportAsLibrary(on); }
bool IsSourceInOemFont() { return ObjectBaseParser::IsSourceInOemFont(); }
void SetSourceInOemFont(bool on) { ObjectBaseParser::SetSourceInOemFont(on); }
