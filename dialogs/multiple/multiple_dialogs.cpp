/*
 * Hooks the dialogs into the table of makers as lambdas that capture nothing: parent, class and
 * texts arrive with each call. Each dialog lives on the stack for one modal run, so its results
 * are read out before it goes.
 */
#include "dialogs/multiple/multiple_dialogs.h"

#include "dialogs/multiple/duplicate_class_names_dialog.h"
#include "dialogs/multiple/edit_multiple_classes_dialog.h"
#include "dialogs/multiple/edit_slots_dialog.h"
#include "model/edit_dialogs.h"
#include "services/busy_indicator.h"

void InstallMultipleDialogs() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.runEditSlots = [](Window* parent, ModelClass* cls, IndexedRefList& slots) -> int {
        EditSlotsDialog dialog(parent, slots, cls);
        return RunModal(&dialog);
    };
    makers.runDuplicateClassNames = [](Window* parent, const StringI& oldName, StringI& newName) -> int {
        // The paste may run under the wait pointer; the question does not.
        BusyIndicator& busy = GetBusyIndicator();
        busy.SuspendWait();
        int result = 0;
        {
            // The inner block destroys the dialog before the wait pointer comes back.
            DuplicateClassNamesDialog dialog(parent, oldName.AsString(), newName.AsString());
            result = RunModal(&dialog);
            // Copied back whatever the result, so a caller has to look at the returned code before
            // it trusts newName.
            newName = StringI(dialog.GetNewName().GetStr());
        }
        busy.ResumeWait();
        return result;
    };
}

void UninstallMultipleDialogs() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.runEditSlots = nullptr;
    makers.runDuplicateClassNames = nullptr;
}

void RunEditMultipleClasses(ObjectBase& base, Window* parent, ObjectBaseWindow* graphWindow) {
    EditMultipleClassesDialog dialog(parent, &base, graphWindow);
    RunModal(&dialog);
}
