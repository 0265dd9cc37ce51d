/*
 * Lets the user pick one view and leaves it in view_ for the caller to read after the modal run.
 * OnSelect alone derives view_ and pos_ from the list, so filling or selecting by code is followed
 * by a call to it. Views can change while the dialog is up, so Activate and OnOk bring the list up
 * to date through TakeInViews.
 */
#include "dialogs/views/select_view_dialog.h"

#include <vector>

#include "diagrams/window/graph_window.h"
#include "dialogs/views/view_dialogs.h"
#include "gui/center_window.h"
#include "model/object_base.h"
#include "model/view.h"

SelectViewDialog::SelectViewDialog(GraphWindow* window, ObjectBase* base, Window* parent)
    : SelectViewDialogLayout(parent ? parent : window), base_(base), window_(window) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &SelectViewDialog::OnOk));
    pushButton525.ChangeClickHdl(Link(this, &SelectViewDialog::OnEdit));
    objectListBox601.ChangeSelectHdl(Link(this, &SelectViewDialog::OnSelect));
    objectListBox601.ChangeDoubleClickHdl(Link(this, &SelectViewDialog::OnOk));
    okButton1.Disable();
    checkBox602.Disable();
    FillList();
    checkBox602.Hide();
    if (View* shown = window_ ? window_->GetView() : nullptr) {
        const int16_t pos = objectListBox601.GetObjectPos(shown);
        // A negative position means that the window's view is not in the list; nothing is
        // preselected then.
        if (pos >= 0) objectListBox601.SelectEntryPos(static_cast<uint16_t>(pos));
    }
    OnSelect(nullptr);
}

void SelectViewDialog::FillList() {
    objectListBox601.Clear();
    if (base_) base_->FillViewList(objectListBox601);
}

long SelectViewDialog::OnSelect(void*) {
    if (objectListBox601.GetSelectEntryCount() == 0) {
        view_ = nullptr;
        // 0xFFFF marks that no entry is chosen.
        pos_ = 0xFFFF;
        okButton1.Disable();
        return 0;
    }
    pos_ = objectListBox601.GetSelectEntryPos();
    view_ = static_cast<View*>(objectListBox601.GetObject(pos_));
    okButton1.Enable();
    return 0;
}

long SelectViewDialog::OnOk(void*) {
    // "Edit Views" beside the dialog may have deleted the chosen view since
    // the dialog's last activation: the list shows what is left.
    if (view_ && base_ && !base_->GetViewList().Contains(view_)) TakeInViews();
    // TakeInViews may just have cleared the choice through OnSelect. The dialog then stays open
    // for another one.
    if (!view_) return 0;
    // Set before the dialog ends, so the flag is already in place when SelectViewForWindow gives
    // the window its view.
    if (window_) window_->SetViewExclusive(true);
    EndDialog(1);
    return 1;
}

long SelectViewDialog::OnEdit(void*) {
    if (base_) ShowViewsDialog(*base_, this);
    return 0;
}

void SelectViewDialog::Activate() {
    TakeInViews();
    SelectViewDialogLayout::Activate();
}

void SelectViewDialog::TakeInViews() {
    // Views may have come, gone or been renamed in "Edit Views": the choice is
    // found again by the view itself. Remembered addresses are only compared.
    std::vector<const void*> chosen;
    // Collected before FillList clears the entries and their selection.
    for (uint16_t n = 0; n < objectListBox601.GetSelectEntryCount(); ++n)
        chosen.push_back(objectListBox601.GetObject(objectListBox601.GetSelectEntryPos(n)));
    objectListBox601.ChangeUpdateMode(false);
    FillList();
    for (const void* view : chosen) {
        const int16_t pos = objectListBox601.GetObjectPos(view);
        if (pos >= 0) objectListBox601.SelectEntryPos(static_cast<uint16_t>(pos));
    }
    objectListBox601.ChangeUpdateMode(true);
    objectListBox601.Invalidate();
    objectListBox601.Update();
    // Positions may have shifted: a view added ahead of the chosen one moves it from 2 to 3. If
    // the chosen view is gone, view_ becomes null and OK is disabled.
    OnSelect(nullptr);
}
