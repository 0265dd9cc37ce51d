// What the import dialogs read and change of an object base, kept apart from
// the window code (the model's and the controls' headers do not mix).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/string.h"

class ObjectBase;

namespace import_model {

uint32_t GetIncludeMode(const ObjectBase& base);
void SetIncludeMode(ObjectBase& base, uint32_t mode);
String GetIncludePath(const ObjectBase& base);
void SetIncludePath(ObjectBase& base, const String& path);
void RequestStop(ObjectBase& base);
// The full paths of the modules that are no library modules.
std::vector<String> ModuleFiles(ObjectBase& base);
// The full paths of the modules whose files changed since their last import
// or generation (the default module left out).
std::vector<String> ChangedModuleFiles(ObjectBase& base);

}  // namespace import_model

// The application-wide options "Import as Library" and "source in OEM-font".
bool IsImportAsLibrary();
void SetImportAsLibrary(bool on);
bool IsSourceInOemFont();
void SetSourceInOemFont(bool on);
