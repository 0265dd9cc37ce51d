/*
 * Registers and removes the model's maker for the instance editor, and runs the container class
 * list modally as a local object. The maker hands its new dialog to the caller and keeps no
 * pointer.
 */
#include "dialogs/instances/instance_dialogs.h"

#include "dialogs/instances/container_class_dialogs.h"
#include "dialogs/instances/edit_instance_dialog.h"
#include "gui/dialog_base.h"
#include "model/edit_dialogs.h"

void InstallInstanceDialogs() {
    GetModelDialogMakers().editInstance = [](Window* parent, Instance* instance) -> ObjectBaseWindow* {
        return new EditInstanceDialog(parent, instance);
    };
}

void UninstallInstanceDialogs() { GetModelDialogMakers().editInstance = nullptr; }

void RunContainerClasses(ObjectBase& base, Window* parent) {
    ContainerClassesDialog dialog(parent, &base);
    RunModal(&dialog);
}
