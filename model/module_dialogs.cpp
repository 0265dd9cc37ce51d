/*
 * Keeps one process-wide factory pointer, not owned here, null until set.
 */
#include "model/module_dialogs.h"

namespace {
ModuleDialogFactory* factory = nullptr;
}  // namespace

void SetModuleDialogFactory(ModuleDialogFactory* f) { factory = f; }
ModuleDialogFactory* GetModuleDialogFactory() { return factory; }
