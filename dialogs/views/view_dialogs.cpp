/*
 * Connects the dialogs to the model through function hooks, so the model can open them without
 * knowing their classes. InstallViewDialogs and UninstallViewDialogs must cover the same hooks, or
 * one would stay set after the removal. The modal dialogs live on the stack for one run, while the
 * two modeless ones are made with new and outlast the call.
 */
#include "dialogs/views/view_dialogs.h"

#include "diagrams/window/graph_window.h"
#include "dialogs/views/edit_view_dialog.h"
#include "dialogs/views/edit_views_dialog.h"
#include "dialogs/views/option_dialogs.h"
#include "dialogs/views/select_view_dialog.h"
#include "gui/dialog_base.h"
#include "gui/modeless_dialog.h"
#include "model/edit_dialogs.h"
#include "model/object_base.h"
#include "model/object_base_relations.h"
#include "model/slot_list_options.h"
#include "model/view.h"
#include "services/message_box.h"

void InstallViewDialogs() {
    RelationsServices& services = GetRelationsServices();
    services.editView = [](Window* parent, View* view) -> ObjectBaseWindow* {
        return view ? new EditViewDialog(parent, view) : nullptr;
    };
    // A missing grid counts as not confirmed, and no dialog opens.
    services.runChangeGrid = [](Window* parent, SnapGrid* grid) { return grid && RunChangeGrid(*grid, parent); };
    SetSlotListOptionsEditor(
        [](Window* parent, SlotListOptions& options) { return RunSlotListOptions(options, parent); });
    // The list outlives the dialog that asks for it: the application window
    // is its parent.
    GetModelDialogMakers().showViewsDialog = [](ObjectBase& base, Window*) {
        ShowViewsDialog(base, GetApplicationWindow());
    };
    GetModelDialogMakers().selectView = [](ObjectBase& base, ObjectBaseWindow* face) {
        // A missing face and a window of another kind both end as null here, which gives false
        // without a dialog.
        auto* window = face ? dynamic_cast<GraphWindow*>(face->GetWindow()) : nullptr;
        return window && SelectViewForWindow(base, *window);
    };
}

void UninstallViewDialogs() {
    RelationsServices& services = GetRelationsServices();
    services.editView = nullptr;
    services.runChangeGrid = nullptr;
    SetSlotListOptionsEditor(nullptr);
    GetModelDialogMakers().showViewsDialog = nullptr;
    GetModelDialogMakers().selectView = nullptr;
}

void ShowViewsDialog(ObjectBase& base, Window* parent) {
    // An existing dialog is reused, even one that was closed but not yet deleted. Its pending
    // delete is cancelled first, or the window shown below would still be removed.
    ObjectBaseWindow* dialog = base.GetViewsDialog();
    if (!dialog) {
        dialog = new EditViewsDialog(parent, &base);
        // Recorded so that the next call finds it; the callback set in the EditViewsDialog
        // constructor reports its end to the object base.
        base.SetViewsDialog(dialog);
    } else if (Window* window = dialog->GetWindow(); window && IsDeferredDeletePending(window)) {
        // Closed a moment ago: it stays.
        CancelDeferredDelete(window);
    }
    ShowAndFocus(dialog);
}

bool SelectViewForWindow(ObjectBase& base, GraphWindow& window) {
    SelectViewDialog dialog(&window, &base);
    // The view is read while the dialog is still in scope, and the window stays unchanged unless
    // one was chosen.
    if (RunModal(&dialog) == 0 || !dialog.GetView()) return false;
    window.SetView(dialog.GetView());
    return true;
}

bool EditObjectStoreOptions(ObjectBase& base, Window* parent) {
    ObjectStoreOptionsDialog dialog(parent, &base);
    // 1 is the value OnOk ends with; any other result counts as not confirmed.
    return RunModal(&dialog) == 1;
}

bool RunSlotListOptions(SlotListOptions& options, Window* parent) {
    SlotListOptionsDialog dialog(parent, &options);
    return RunModal(&dialog) == 1;
}

bool RunChangeGrid(SnapGrid& grid, Window* parent) {
    ChangeGridDialog dialog(parent, &grid);
    return RunModal(&dialog) == 1;
}
