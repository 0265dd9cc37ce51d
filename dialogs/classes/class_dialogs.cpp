/*
 * Connects the class dialogs to the model through the shared table of makers, so that model code
 * can open them by calling a maker. Between UninstallClassDialogs and the next install the three
 * entries are null, so a caller has to test them first.
 */
#include "dialogs/classes/class_dialogs.h"

#include "dialogs/classes/edit_class_dialog.h"
#include "dialogs/classes/edit_class_info_dialog.h"
#include "dialogs/classes/sql_class_options_dialog.h"
#include "model/edit_dialogs.h"

void InstallClassDialogs() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.editClass = [](Window* parent, ModelClass* cls) -> ObjectBaseWindow* {
        return new EditClassDialog(parent, cls);
    };
    makers.editClassInfo = [](Window* parent, ModelClass* cls) -> ObjectBaseWindow* {
        return new EditClassInfoDialog(parent, cls);
    };
    makers.runSqlClassOptions = [](Window* parent, ModelClass* cls) { return RunSqlClassOptions(parent, cls); };
}

void UninstallClassDialogs() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.editClass = nullptr;
    makers.editClassInfo = nullptr;
    makers.runSqlClassOptions = nullptr;
}
