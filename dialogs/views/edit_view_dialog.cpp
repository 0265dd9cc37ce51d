/*
 * Edits a view's name, comment and new-class flag, and sorts the object base's classes into two
 * lists: dragOutlineList603 for those outside the view, dragOutlineList8969 for those in it.
 * Buttons, double clicks and drags move entries between the lists without touching the view; Apply
 * writes the result back on OK. The entries carry plain class pointers that can outlive their
 * class, so SyncWithObjectBase on activation and ListedClasses on write-back check them against
 * the live classes first.
 */
#include "dialogs/views/edit_view_dialog.h"

#include <algorithm>
#include <unordered_set>

#include "dialogs/views/view_transfer.h"
#include "gui/drag_outline_list.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/tools/drop_event.h"
#include "platform/tools/pointer.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr int ViewCommentContext = 4;
constexpr long ViewTextNameTaken = 962;
constexpr uint32_t ViewHelpNameTaken = 3082;

// The addresses serve for comparison, so a stale list entry can be looked up here without being
// dereferenced. With no object base the set is empty and each entry counts as gone.
std::unordered_set<const void*> LiveClassesOf(View* view) {
    std::unordered_set<const void*> live;
    if (ObjectBase* base = view->GetObjectBase())
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) live.insert(cls);
    return live;
}

// Suspends painting of both lists for the length of a scope.
struct ViewListsFrozen {
    // Scopes must not nest: the destructor switches painting on unconditionally, so an inner scope
    // would end the outer one's suspension early.
    ViewListsFrozen(DragOutlineList& a, DragOutlineList& b) : first(a), second(b) {
        first.ChangeUpdateMode(false);
        second.ChangeUpdateMode(false);
    }
    ~ViewListsFrozen() {
        first.ChangeUpdateMode(true);
        second.ChangeUpdateMode(true);
        first.Invalidate();
        second.Invalidate();
    }
    // A copy's destructor would switch painting back on while the original scope still runs.
    ViewListsFrozen(const ViewListsFrozen&) = delete;
    ViewListsFrozen& operator=(const ViewListsFrozen&) = delete;
    DragOutlineList& first;
    DragOutlineList& second;
};

}  // namespace

EditViewDialog::EditViewDialog(Window* parent, View* view) : ElementDialog(parent), view_(view) {
    SetForget([view] { view->DialogClosed(); });
    okButton1.ChangeClickHdl(Link(this, &EditViewDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditViewDialog::OnCancel));
    Watch(edit508);
    Watch(editorControl481);
    Watch(checkBox608);
    if (const ZubAppServices* app = GetZubApp()) editorControl481.SetWordWrap(app->IsWordWrapEnabled());
    if (ObjectBase* base = view->GetObjectBase()) editorControl481.SetSymbolQueryHdl(base->QuerySymbolLink());
    editorControl481.SetVariableContext(ViewCommentContext);
    editorButton532.SetControl(&editorControl481);
    editorButton532.SetTitle(view->GetName().AsString());

    dragOutlineList603.ChangeSelectHdl(Link(this, &EditViewDialog::OnOutSelect));
    dragOutlineList603.ChangeDoubleClickHdl(Link(this, &EditViewDialog::OnAddSelected));
    dragOutlineList603.ChangeStartDragHdl(Link(this, &EditViewDialog::OnStartDragOut));
    dragOutlineList603.ChangeQueryDropHdl(Link(this, &EditViewDialog::OnQueryDrop));
    dragOutlineList603.ChangeDropHdl(Link(this, &EditViewDialog::OnDropOut));
    dragOutlineList8969.ChangeSelectHdl(Link(this, &EditViewDialog::OnInSelect));
    dragOutlineList8969.ChangeDoubleClickHdl(Link(this, &EditViewDialog::OnRemoveSelected));
    dragOutlineList8969.ChangeStartDragHdl(Link(this, &EditViewDialog::OnStartDragIn));
    dragOutlineList8969.ChangeQueryDropHdl(Link(this, &EditViewDialog::OnQueryDrop));
    dragOutlineList8969.ChangeDropHdl(Link(this, &EditViewDialog::OnDropIn));
    pushButton8970.ChangeClickHdl(Link(this, &EditViewDialog::OnAddAll));
    pushButton513.ChangeClickHdl(Link(this, &EditViewDialog::OnAddSelected));
    pushButton7891.ChangeClickHdl(Link(this, &EditViewDialog::OnRemoveSelected));
    pushButton8971.ChangeClickHdl(Link(this, &EditViewDialog::OnRemoveAll));

    // The handlers are connected by now; Refresh ends by disabling OK, so the dialog opens without
    // a pending change.
    Refresh();
    edit508.GrabFocus();
}

// ---------------------------------------------------------------------------
// Fill

int32_t EditViewDialog::GetModelStamp() { return StampOf(view_); }

void EditViewDialog::Refresh() {
    edit508.SetText(view_->GetName().AsString());
    editorControl481.SetWholeText(view_->GetComment().GetStr());
    // The text just loaded is the view's own and must not count as an edit by the user.
    editorControl481.SetModified(false);
    checkBox608.Check(view_->AddsNewClasses());
    view_->ShowInLabels(&fixedText606, &fixedText607);
    editorButton532.SetTitle(view_->GetName().AsString());
    FillClassLists();
    // The lists stay enabled for reading; without the right no class moves.
    LockControls(view_->MayModify(), {&edit508, &checkBox608, &pushButton8970, &pushButton8971},
                 {&editorControl481});
    // FillClassLists has done this already, but before the controls were locked or unlocked; the
    // buttons depend on IsLocked, so they are set again.
    UpdateMoveButtons();
    // Comes after the filling, so that a change reported by a control while it was being set
    // leaves OK disabled.
    okButton1.Disable();
    StoreModelStamp();
}

void EditViewDialog::InsertSorted(DragOutlineList& list, ModelClass* cls, const String& text) {
    // Expects a list already sorted without regard to case. Equal texts are passed over, so a new
    // entry lands behind them: "Beta" put into "alpha", "beta", "gamma" stops at position 2,
    // before "gamma".
    uint16_t pos = 0;
    while (pos < list.GetItemCount() && list.GetItemText(pos).CompareIgnoreCase(text) <= 0) ++pos;
    list.InsertItem(cls, text, pos);
}

// Rebuilds both lists from the view's stored membership, which drops moves not yet applied.
// SyncWithObjectBase is the variant that keeps them.
void EditViewDialog::FillClassLists() {
    // The selected classes stay selected where they are listed again; their
    // addresses are only compared.
    std::unordered_set<const void*> selected;
    // Both selections go into one set before the lists are cleared, so a class stays selected even
    // if it comes back in the other list.
    for (DragOutlineList* list : {&dragOutlineList603, &dragOutlineList8969})
        for (uint16_t n = 0; n < list->GetSelectCount(); ++n) selected.insert(list->GetSelectData(n));
    {
        ViewListsFrozen frozen(dragOutlineList603, dragOutlineList8969);
        dragOutlineList603.Clear();
        dragOutlineList8969.Clear();
        if (ObjectBase* base = view_->GetObjectBase()) {
            std::vector<ModelClass*> classes;
            for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) classes.push_back(cls);
            // Names that differ in case alone compare as equal; the stable sort leaves those
            // classes in the object base's order.
            std::stable_sort(classes.begin(), classes.end(), [](ModelClass* a, ModelClass* b) {
                return a->GetQualifiedName().AsString().CompareIgnoreCase(b->GetQualifiedName().AsString()) < 0;
            });
            for (ModelClass* cls : classes) {
                DragOutlineList& list = view_->ContainsClass(cls) ? dragOutlineList8969 : dragOutlineList603;
                list.InsertItem(cls, cls->GetQualifiedName().AsString());
                if (selected.count(cls)) list.SelectItem(cls);
            }
        }
    }
    UpdateMoveButtons();
}

// Brings the lists up to date while keeping the user's pending moves: a class already listed stays
// on its side, whatever the view says, and the view decides the side for newly found classes
// alone.
void EditViewDialog::SyncWithObjectBase() {
    ObjectBase* base = view_->GetObjectBase();
    if (!base) return;
    const std::unordered_set<const void*> live = LiveClassesOf(view_);
    std::unordered_set<const void*> listed;
    ViewListsFrozen frozen(dragOutlineList603, dragOutlineList8969);
    for (DragOutlineList* list : {&dragOutlineList603, &dragOutlineList8969}) {
        // Runs backwards because a removal shifts the entries behind it. Counting pos from the
        // item count down to 1 and using pos - 1 keeps the unsigned index from wrapping on an
        // empty list.
        for (uint16_t pos = list->GetItemCount(); pos > 0; --pos) {
            void* data = list->GetItemData(pos - 1);
            // Must precede the rename pass, which dereferences the entries that remain.
            if (!live.count(data)) {
                list->RemoveItemPos(pos - 1);
                continue;
            }
            listed.insert(data);
        }
        // Renamed classes move to the place of their new names.
        std::vector<ModelClass*> renamed;
        for (uint16_t pos = list->GetItemCount(); pos > 0; --pos) {
            auto* cls = static_cast<ModelClass*>(list->GetItemData(pos - 1));
            // The entry shows the name the class had when it was inserted, so a difference from
            // the current qualified name reveals a rename.
            if (list->GetItemText(pos - 1) != cls->GetQualifiedName().AsString()) {
                const bool selected = list->IsItemPosSelected(pos - 1);
                list->RemoveItemPos(pos - 1);
                if (!selected) renamed.push_back(cls);
                else {
                    InsertSorted(*list, cls, cls->GetQualifiedName().AsString());
                    list->SelectItem(cls);
                }
            }
        }
        for (ModelClass* cls : renamed) InsertSorted(*list, cls, cls->GetQualifiedName().AsString());
    }
    // Classes found in neither list are new since the last fill or sync.
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        if (listed.count(cls)) continue;
        InsertSorted(view_->ContainsClass(cls) ? dragOutlineList8969 : dragOutlineList603, cls,
                     cls->GetQualifiedName().AsString());
    }
}

// The buttons follow the sync because removing dead entries can also shrink a selection.
void EditViewDialog::Activate() {
    SyncWithObjectBase();
    UpdateMoveButtons();
    ElementDialog::Activate();
}

// Returns the live classes in list order. A class deleted while the dialog was open is skipped
// before its pointer is cast, so Apply never hands it to the view.
std::vector<ModelClass*> EditViewDialog::ListedClasses(const DragOutlineList& list) const {
    const std::unordered_set<const void*> live = LiveClassesOf(view_);
    std::vector<ModelClass*> classes;
    for (uint16_t pos = 0; pos < list.GetItemCount(); ++pos) {
        void* data = list.GetItemData(pos);
        if (live.count(data)) classes.push_back(static_cast<ModelClass*>(data));
    }
    return classes;
}

void EditViewDialog::UpdateMoveButtons() {
    const bool mayModify = !IsLocked();
    pushButton513.Enable(mayModify && dragOutlineList603.GetSelectCount() > 0);
    pushButton7891.Enable(mayModify && dragOutlineList8969.GetSelectCount() > 0);
}

// ---------------------------------------------------------------------------
// Moves between the lists

void EditViewDialog::MoveClasses(DragOutlineList& from, DragOutlineList& to, bool all) {
    // Needed besides the disabled buttons, since a double click in a list arrives here too and the
    // lists stay enabled when locked.
    if (IsLocked()) return;
    {
        ViewListsFrozen frozen(dragOutlineList603, dragOutlineList8969);
        // The entries are gathered first, because removing them while scanning would shift
        // positions and alter the selection being read.
        std::vector<std::pair<void*, String>> moving;
        for (uint16_t pos = 0; pos < from.GetItemCount(); ++pos)
            if (all || from.IsItemPosSelected(pos)) moving.emplace_back(from.GetItemData(pos), from.GetItemText(pos));
        for (auto& [data, text] : moving) {
            // The target may hold the class already; then it is just taken out of the source, so
            // no class is listed twice. InsertSorted gets the old text and does not dereference
            // the pointer.
            if (to.GetItemPos(data) == OutlineList::NoPos) InsertSorted(to, static_cast<ModelClass*>(data), text);
            from.RemoveItem(data);
        }
    }
    UpdateMoveButtons();
    OnChanged(nullptr);
}

void EditViewDialog::AddSelected() { MoveClasses(dragOutlineList603, dragOutlineList8969, false); }
void EditViewDialog::AddAll() { MoveClasses(dragOutlineList603, dragOutlineList8969, true); }
void EditViewDialog::RemoveSelected() { MoveClasses(dragOutlineList8969, dragOutlineList603, false); }
void EditViewDialog::RemoveAll() { MoveClasses(dragOutlineList8969, dragOutlineList603, true); }

long EditViewDialog::OnAddSelected(void*) {
    AddSelected();
    return 0;
}
long EditViewDialog::OnAddAll(void*) {
    AddAll();
    return 0;
}
long EditViewDialog::OnRemoveSelected(void*) {
    RemoveSelected();
    return 0;
}
long EditViewDialog::OnRemoveAll(void*) {
    RemoveAll();
    return 0;
}
long EditViewDialog::OnOutSelect(void*) {
    UpdateMoveButtons();
    return 0;
}
long EditViewDialog::OnInSelect(void*) {
    UpdateMoveButtons();
    return 0;
}

// ---------------------------------------------------------------------------
// Drag and drop

bool EditViewDialog::PutSelectionOnDragServer(DragOutlineList& list) {
    // Names travel, not pointers; DropIn turns them back into classes through the object base it
    // drops into.
    std::vector<String> names;
    for (uint16_t n = 0; n < list.GetSelectCount(); ++n) names.push_back(list.GetSelectText(n));
    return PutViewInfoOnDragServer(names);
}

long EditViewDialog::OnStartDragOut(DragOutlineList* list) {
    if (IsLocked() || !PutSelectionOnDragServer(*list)) return 0;
    const bool one = list->GetSelectCount() == 1;
    // The copy pointer is used for both actions, and nothing is removed here afterwards: a drop on
    // the other list takes the entries out of this one in DropIn.
    const Pointer copy(one ? POINTER_COPYDATA : POINTER_COPYFILES);
    list->ExecuteDrag(copy, copy, DRAG_ALL);
    return 1;
}

long EditViewDialog::OnStartDragIn(DragOutlineList* list) {
    if (IsLocked() || !PutSelectionOnDragServer(*list)) return 0;
    const bool one = list->GetSelectCount() == 1;
    // Set before ExecuteDrag, because OnDropIn may run inside that call and reads draggingIn_ to
    // recognise a drop onto the source list.
    draggingIn_ = true;
    droppedOnSource_ = false;
    const uint16_t result = list->ExecuteDrag(Pointer(one ? POINTER_MOVEDATA : POINTER_MOVEFILES),
                                              Pointer(one ? POINTER_COPYDATA : POINTER_COPYFILES), DRAG_ALL);
    // The dialog may have been closed during the drag; its address is merely looked up here, and
    // no member may be touched if it is gone.
    if (!IsModelessDialogOpen(this)) return 1;
    draggingIn_ = false;
    // A move out of the list takes the classes out of the view; a drop back
    // onto the list itself keeps them.
    if (result == DROP_MOVE && !droppedOnSource_) RemoveSelected();
    return 1;
}

long EditViewDialog::OnQueryDrop(DragOutlineList*) { return !IsLocked() && IsViewInfoDragged(); }

// Accepts the drop but moves nothing: for a drag out of dragOutlineList8969 the transfer follows
// in OnStartDragIn once ExecuteDrag returns.
long EditViewDialog::OnDropOut(DragOutlineList* list) { return OnQueryDrop(list); }

bool EditViewDialog::DropIn() {
    std::vector<String> names;
    if (IsLocked() || !TakeViewInfoFromDragServer(names)) return false;
    ObjectBase* base = view_->GetObjectBase();
    {
        ViewListsFrozen frozen(dragOutlineList603, dragOutlineList8969);
        for (const String& name : names) {
            ModelClass* cls = base ? base->FindClass(name.GetStr()) : nullptr;
            // Skips names unknown to this object base and classes already in the list, so a drop
            // back onto the source changes no entry.
            if (!cls || dragOutlineList8969.GetItemPos(cls) != OutlineList::NoPos) continue;
            InsertSorted(dragOutlineList8969, cls, cls->GetQualifiedName().AsString());
            dragOutlineList603.RemoveItem(cls);
        }
    }
    UpdateMoveButtons();
    OnChanged(nullptr);
    // True even if all names were skipped; OnDropIn relies on this to note a drop onto the source
    // list, which would otherwise end in a removal.
    return true;
}

long EditViewDialog::OnDropIn(DragOutlineList*) {
    if (!DropIn()) return 0;
    if (draggingIn_) droppedOnSource_ = true;
    return 1;
}

// ---------------------------------------------------------------------------
// Write-back

bool EditViewDialog::Apply() {
    ObjectBase* base = view_->GetObjectBase();
    const String name = edit508.GetText();
    // An unchanged name skips the lookup and the title updates.
    if (!(view_->GetNameText() == name.GetStr())) {
        View* other = base ? base->FindView(name.GetStr()) : nullptr;
        // Finding this same view is no conflict. A name taken by another view returns before
        // anything is written, so the view is left as it was and the dialog stays open.
        if (other && other != view_) {
            ErrorMessageBox box(this, MessageStyleOk, LoadResString(ViewTextNameTaken));
            box.ChangeHelpId(ViewHelpNameTaken);
            ShowMessageBox(&box);
            edit508.GrabFocus();
            return false;
        }
        view_->SetName(name.GetStr());
        editorButton532.SetTitle(name);
        if (base) base->UpdateTitles();
    }
    view_->SetComment(editorControl481.GetText().GetStr());
    view_->SetAddsNewClasses(checkBox608.IsChecked());

    // Starts as a copy of the present members and loses each class still listed; what is left must
    // go. With A and B in the view and B and C listed, AddClass is called for B and C, and A
    // remains to be removed. Copying also keeps RemoveClass from changing a list being iterated.
    std::vector<ModelClass*> former;
    for (ModelClass* cls : view_->GetClassList().Items<ModelClass>()) former.push_back(cls);
    for (ModelClass* cls : ListedClasses(dragOutlineList8969)) {
        view_->AddClass(cls, true);
        former.erase(std::remove(former.begin(), former.end(), cls), former.end());
    }
    for (ModelClass* cls : former) view_->RemoveClass(cls);

    if (base) base->UpdateWindowsForView(0, view_);
    view_->Touch();
    if (base) base->SetModified();
    // Taken last, so the stored stamp covers the dialog's own changes made above.
    StoreModelStamp();
    return true;
}

long EditViewDialog::OnOk(void*) {
    // Editing has to end before Apply reads the comment; if either step refuses, the dialog stays
    // open.
    if (!EndEditing({&editorButton532})) return 0;
    if (!Apply()) return 0;
    Close();
    return 1;
}

// Pending moves and texts vanish with the dialog, since nothing reaches the view before Apply.
long EditViewDialog::OnCancel(void*) {
    Close();
    return 0;
}
