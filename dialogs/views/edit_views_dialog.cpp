/*
 * Keeps a sorted list of one object base's views in step with the object base. Each line carries
 * its View pointer as data, and those pointers are checked against the object base's view list
 * before they are dereferenced. New and Delete change the object base first and then call Refresh,
 * which rebuilds the lines and restores the selection. Code that selects lines itself ends with
 * OnSelect, so that the buttons match. Find runs a small modal dialog that only hands back a class
 * name.
 */
#include "dialogs/views/edit_views_dialog.h"

#include <algorithm>

#include "dialogs/views/view_transfer.h"
#include "gui/center_window.h"
#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "model/element_ref.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/tools/drop_event.h"
#include "platform/tools/pointer.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

constexpr long ViewsTextDefaultName = 1132;
constexpr long ViewsTextNoView = 1096;
constexpr long ViewsTextDeleteOne = 2098;
constexpr long ViewsTextDeleteSeveral = 2099;
constexpr uint32_t ViewsHelpDelete = 3081;
constexpr uint32_t ViewsHelpNoView = 3221;

}  // namespace

EditViewsDialog::EditViewsDialog(Window* parent, ObjectBase* base) : ElementDialog(parent), base_(base) {
    // The lambda captures the object base and not this, so it needs nothing of the dialog when it
    // runs.
    SetForget([base] { base->ViewsDialogClosed(); });
    okButton1.ChangeClickHdl(Link(this, &EditViewsDialog::OnClose));
    pushButton604.ChangeClickHdl(Link(this, &EditViewsDialog::OnNew));
    pushButton525.ChangeClickHdl(Link(this, &EditViewsDialog::OnEdit));
    pushButton514.ChangeClickHdl(Link(this, &EditViewsDialog::OnDelete));
    pushButton1.ChangeClickHdl(Link(this, &EditViewsDialog::OnFind));
    dragOutlineList601.ChangeSelectHdl(Link(this, &EditViewsDialog::OnSelect));
    dragOutlineList601.ChangeNewHdl(Link(this, &EditViewsDialog::OnNew));
    dragOutlineList601.ChangeDeleteHdl(Link(this, &EditViewsDialog::OnDelete));
    dragOutlineList601.ChangeDoubleClickHdl(Link(this, &EditViewsDialog::OnEdit));
    dragOutlineList601.ChangeReturnHdl(Link(this, &EditViewsDialog::OnEdit));
    dragOutlineList601.ChangeStartDragHdl(Link(this, &EditViewsDialog::OnStartDrag));
    Refresh();
    // OK only closes here, since changes take effect at once, so it is available from the start.
    okButton1.Enable();
}

int32_t EditViewsDialog::GetModelStamp() {
    int32_t latest = 0;
    // Stamps 3, 7 and 5 give 7; without views the result stays 0.
    for (View* view : base_->GetViewList().Items<View>()) latest = std::max(latest, StampOf(view));
    return latest;
}

// Compares addresses without dereferencing data, so it can be asked about a view that has already
// been deleted.
bool EditViewsDialog::IsListedView(const void* data) const {
    for (View* view : base_->GetViewList().Items<View>())
        if (view == data) return true;
    return false;
}

void EditViewsDialog::Refresh() {
    // The selection is kept by the views themselves, not by their names.
    std::vector<const void*> selected;
    // Read before Clear, which drops the lines together with their selection.
    for (uint16_t n = 0; n < dragOutlineList601.GetSelectCount(); ++n)
        selected.push_back(dragOutlineList601.GetSelectData(n));
    dragOutlineList601.ChangeUpdateMode(false);
    dragOutlineList601.Clear();
    for (View* view : base_->GetViewList().Items<View>()) {
        const String name = view->GetName().AsString();
        // Looks for the first line that sorts after the name, so names that differ only in case
        // stay in the object base's order. With "Base" and "Main" listed, "gui" passes "Base",
        // stops at "Main" and goes in at position 1.
        uint16_t pos = 0;
        const uint16_t count = dragOutlineList601.GetItemCount();
        while (pos < count && dragOutlineList601.GetItemText(pos).CompareIgnoreCase(name) <= 0) ++pos;
        dragOutlineList601.InsertItem(view, name, pos);
    }
    // A view that has gone since the last fill is still among the remembered pointers; the check
    // skips it.
    for (const void* data : selected)
        if (IsListedView(data)) dragOutlineList601.SelectItem(data);
    dragOutlineList601.ChangeUpdateMode(true);
    dragOutlineList601.Invalidate();
    // The restored selection may be smaller than the old one, so the buttons are set again.
    OnSelect(nullptr);
    StoreModelStamp();
}

// A line may outlast its view until the next Refresh, so the result can be shorter than the list's
// select count. Callers test the size of this vector and not that count.
std::vector<View*> EditViewsDialog::SelectedViews() const {
    std::vector<View*> views;
    for (uint16_t n = 0; n < dragOutlineList601.GetSelectCount(); ++n) {
        void* data = dragOutlineList601.GetSelectData(n);
        if (IsListedView(data)) views.push_back(static_cast<View*>(data));
    }
    return views;
}

long EditViewsDialog::OnSelect(void*) {
    const uint16_t count = dragOutlineList601.GetSelectCount();
    pushButton514.Enable(count > 0);
    pushButton525.Enable(count == 1);
    return 0;
}

long EditViewsDialog::OnClose(void*) {
    Close();
    return 0;
}

View* EditViewsDialog::NewView() {
    const String stem = LoadResString(ViewsTextDefaultName);
    String name = stem;
    // The plain text is tried first, then numbers, always built from the stem so that digits do
    // not pile up. If the text is "View" and "View" and "View1" are taken, the name becomes
    // "View2".
    for (long n = 1; base_->FindView(name.GetStr()); ++n) name = stem + String(n);
    auto* view = new View(base_);
    view->SetName(name.GetStr());
    // Must come before Refresh, which lists only what the object base's view list holds.
    base_->GetViewList().Append(view);
    base_->SetModified();
    // Listed at once, also when its editor is cancelled.
    dragOutlineList601.SetNoSelection();
    // Refresh would restore the old selection; as it was cleared just before, the new view ends up
    // as the only selected line.
    Refresh();
    dragOutlineList601.SelectItem(view);
    OnSelect(nullptr);
    view->ShowEditDialog(this);
    return view;
}

long EditViewsDialog::OnNew(void*) {
    NewView();
    return 0;
}

long EditViewsDialog::OnEdit(void*) {
    const std::vector<View*> views = SelectedViews();
    // Double click and Return also lead here, past the state of the Edit button, so the count is
    // tested again.
    if (views.size() == 1) views.front()->ShowEditDialog(this);
    return 0;
}

bool EditViewsDialog::DeleteSelection() {
    const std::vector<View*> views = SelectedViews();
    if (views.empty()) return false;
    QueryMessageBox question(this, MessageStyleYesNo | MessageStyleDefYes,
                             LoadResString(views.size() == 1 ? ViewsTextDeleteOne : ViewsTextDeleteSeveral));
    question.ChangeHelpId(ViewsHelpDelete);
    // The question leaves the other windows usable: a view (or the object
    // base) may go while it is up.
    std::vector<ElementRef<View>> kept(views.begin(), views.end());
    // The dialog itself may be going once the question returns, so IsDying is asked before the
    // list is touched again.
    if (ShowMessageBox(&question) != MessageResultYes || IsDying()) return false;
    // Each view leaves the object base's list and its windows as it goes.
    dragOutlineList601.SetNoSelection();
    // Goes through the references because the raw pointers in views may be stale after the
    // question. Deleting a null pointer does nothing.
    for (const ElementRef<View>& view : kept) delete view.Get();
    Refresh();
    base_->SetModified();
    return true;
}

long EditViewsDialog::OnDelete(void*) {
    DeleteSelection();
    return 0;
}

bool EditViewsDialog::SelectViewsOf(const String& className) {
    ModelClass* cls = base_->FindClass(className.GetStr());
    std::vector<View*> holding;
    if (cls) {
        // Collects the views first, so that the old selection is cleared only when there is
        // something to select instead.
        for (ClassViewRecord* record : cls->GetViewRecords().Items<ClassViewRecord>())
            if (record->GetView() && IsListedView(record->GetView())) holding.push_back(record->GetView());
    }
    if (holding.empty()) {
        InfoMessageBox box(this, LoadResString(ViewsTextNoView));
        box.ChangeHelpId(ViewsHelpNoView);
        ShowMessageBox(&box);
        return false;
    }
    dragOutlineList601.SetNoSelection();
    for (View* view : holding) dragOutlineList601.SelectItem(view);
    // One view found enables Edit and Delete; two or more enable Delete alone.
    OnSelect(nullptr);
    return true;
}

long EditViewsDialog::OnFind(void*) {
    FindClassDialog find(this);
    // Only the 1 from FindClassDialog::OnOk counts. This dialog may have started to go during the
    // modal run, hence the second test before the list is used.
    if (RunModal(&find) != 1 || IsDying()) return 0;
    SelectViewsOf(find.GetClassName());
    return 0;
}

bool EditViewsDialog::PutSelectionOnDragServer() {
    const std::vector<View*> views = SelectedViews();
    // Counted after the check for existing views, so a line whose view has gone starts no drag.
    if (views.size() != 1) return false;
    return PutViewOnDragServer(views.front()->GetName());
}

long EditViewsDialog::OnStartDrag(DragOutlineList* list) {
    if (!PutSelectionOnDragServer()) return 0;
    const Pointer copy(POINTER_COPYDATA);
    list->ExecuteDrag(copy, copy, DRAG_ALL);
    return 1;
}

// ---------------------------------------------------------------------------

FindClassDialog::FindClassDialog(Window* parent) : FindClassDialogLayout(parent) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &FindClassDialog::OnOk));
    edit484.GrabFocus();
}

long FindClassDialog::OnOk(void*) {
    const String text = edit484.GetText();
    // An empty name leaves the dialog open.
    if (text.IsEmpty()) return 0;
    // Stored before the dialog ends, because OnFind reads it after the modal run.
    className_ = text;
    EndDialog(1);
    return 1;
}
