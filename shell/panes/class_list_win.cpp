/*
 * Keeps a sorted class list and a diagram's selection in step, and turns popup commands and drags
 * into changes of the owner's view. Refill rebuilds the list from the view or the whole object
 * base and takes the selection from the owner; SelectHdl carries it the other way. Popup choices
 * go through ExecuteCommand, which handles the view commands here and passes the others to the
 * owner. A drag carries class names, not pointers, and two file-level variables let drop targets
 * recognise the view it came from while it runs.
 */
#include "shell/panes/class_list_win.h"

#include <algorithm>

#include "foundation/transfer_archive.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/gui/event.h"
#include "platform/gui/menu.h"
#include "platform/gui/system.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/resmgr.h"
#include "services/shell_services.h"
#include "services/text_loader.h"

namespace {

// The view of the list a class drag started from, while the drag runs.
View* gDragSourceView = nullptr;
// Needed beside the pointer because a drag from a list without a view has a null source view, just
// as when no drag runs.
bool gDragRunning = false;

// Folds only the letters A to Z, so the order doesn't depend on the locale. The casts to unsigned
// char make bytes above 127 sort after ASCII instead of before it.
int CompareFolded(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        // The end of a string counts as 0, so a prefix sorts first: "ab" against "ABC" gives 0 -
        // 99, which is negative. Equal strings stop at their common end with 0.
        if (ca != cb || ca == 0) return int(ca) - int(cb);
    }
}

// Neither pointer may be null; Refill drops null classes before it sorts with this.
int CompareClasses(const void* newData, const void* itemData) {
    return CompareFolded(static_cast<const ModelClass*>(newData)->GetQualifiedNameText(),
                         static_cast<const ModelClass*>(itemData)->GetQualifiedNameText());
}

}  // namespace

// A null view matches during a drag that started without a view, so the drop handlers test their
// view for null before they ask.
bool IsClassDragFromView(const View* view) { return gDragRunning && gDragSourceView == view; }

// ---- ClassListWin ---------------------------------------------------------------------

ClassListWin::ClassListWin(ClassListOwner* owner, ObjectBase* base)
    : Window(owner->GetDiagramWindow(), 6), list_(this, 1), base_(base), owner_(owner) {
    list_.ChangeSelectHdl(Link(this, &ClassListWin::SelectHdl));
    list_.ChangeDoubleClickHdl(Link(this, &ClassListWin::DoubleClickHdl));
    list_.ChangeStartDragHdl(Link(this, &ClassListWin::StartDragHdl));
    list_.ChangeDropHdl(Link(this, &ClassListWin::DropHdl));
    list_.ChangeQueryDropHdl(Link(this, &ClassListWin::QueryDropHdl));
    list_.ChangeContextMenuHdl(Link(this, &ClassListWin::ContextMenuHdl));
    list_.Show();
    // Refill asks the owner for its view and its selected nodes, so the owner must be able to
    // answer while the pane is still being constructed.
    Refill();
    UpdateTitle();
    list_.ChangeHelpText(LoadResString(1638));
}

ClassListWin::~ClassListWin() = default;

// Leaves a strip of one scroll bar's width free at the right and bottom. With a width of 16, an
// output area of 200 by 10 gives a list of 184 by 0, as negative sizes are raised to 0.
void ClassListWin::Resize() {
    const Size out = GetOutputSizePixel();
    const long w = System::GetScrollBarWidthPixel();
    list_.SetPosSizePixel(Point(0, 0), Size(std::max<long>(0, out.Width() - w), std::max<long>(0, out.Height() - w)));
}

void ClassListWin::UpdateTitle() { SetText(LoadResString(1417) + " " + owner_->GetDiagramWindow()->GetText()); }

// Leaves the closing to the owner's command 679 and reports true whatever that command returns.
bool ClassListWin::Close() {
    owner_->ExecuteCommand(679);
    return true;
}

// Updates are off from the clearing until the selection is restored, so the list is repainted once
// at the end.
void ClassListWin::Refill() {
    list_.ChangeUpdateMode(false);
    list_.Clear();
    View* view = owner_->GetView();
    std::vector<ModelClass*> classes;
    auto take = [&](ModelClass* cls) {
        if (cls) classes.push_back(cls);
    };
    // Without a view the whole object base is listed, even when showAll_ is false.
    if (!showAll_ && view) {
        for (ModelClass* cls : view->GetClassList().Items<ModelClass>()) take(cls);
    } else {
        for (ModelClass* cls : base_->GetClassList().Items<ModelClass>()) take(cls);
    }
    // More than the list holds: those inserted first are kept.
    if (classes.size() > OutlineList::NoPos) classes.resize(OutlineList::NoPos);
    // Each inserted sorted would give this order: by name, equal names as listed.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const ModelClass* a, const ModelClass* b) { return CompareClasses(a, b) < 0; });
    // The class pointer is stored as the item's data; the handlers cast it back and SelectClass
    // finds the item by it.
    for (ModelClass* cls : classes) list_.InsertItem(cls, cls->GetQualifiedName().AsString());
    // Read back from the list so that index and list position agree when the owner's answers are
    // applied below.
    std::vector<ModelClass*> listed;
    listed.reserve(list_.GetItemCount());
    for (uint16_t pos = 0; pos < list_.GetItemCount(); ++pos) listed.push_back(static_cast<ModelClass*>(list_.GetItemData(pos)));
    const std::vector<bool> selected = owner_->AreClassNodesSelected(listed);
    for (uint16_t pos = 0; pos < list_.GetItemCount(); ++pos)
        if (selected[pos]) list_.SelectItemPos(pos, true);
    list_.ChangeUpdateMode(true);
    list_.Invalidate();
}

void ClassListWin::SelectClass(ModelClass* cls, bool select) { list_.SelectItem(cls, select); }

// Goes over all items, since one event can change several. Only the item at the event position is
// centred in the diagram.
long ClassListWin::SelectHdl(DragOutlineList* list) {
    for (uint16_t pos = 0; pos < list->GetItemCount(); ++pos) {
        auto* cls = static_cast<ModelClass*>(list->GetItemData(pos));
        if (!cls) continue;
        if (pos == list->GetEventPos()) owner_->CenterOnClass(cls);
        const bool selected = list->IsItemPosSelected(pos);
        // With show-all on, a listed class may have no node. Comparing first avoids repainting
        // nodes whose state is already right.
        if (owner_->HasClassNode(cls) && owner_->IsClassNodeSelected(cls) != selected)
            owner_->SetClassNodeSelected(cls, selected);
    }
    return 0;
}

ModelClass* ClassListWin::FirstSelectedClass() const { return static_cast<ModelClass*>(list_.GetSelectData(0)); }

long ClassListWin::DoubleClickHdl(DragOutlineList*) {
    if (ModelClass* cls = FirstSelectedClass()) cls->ShowClassWindow(owner_->GetDiagramWindow());
    return 0;
}

// With nothing selected and no view, only 744 and 746 appear. Two selected classes with a view
// give 8922, 8923, 8816, 744, 745 and 746; the single-class items need exactly one.
std::unique_ptr<PopupMenu> ClassListWin::MakePopup(uint16_t selected, bool viewShown, bool showAll) {
    auto menu = std::make_unique<PopupMenu>();
    auto item = [&](uint16_t id) { menu->InsertItem(ResId(id, RSC_MENUITEM)); };
    if (selected == 1) {
        item(8947);
        item(663);
        item(718);
        menu->InsertSeparator();
    }
    if (selected >= 1 && viewShown) {
        item(8922);
        item(8923);
        menu->InsertSeparator();
    }
    if (viewShown) {
        item(8816);
        menu->CheckItem(8816, showAll);
        menu->InsertSeparator();
    }
    item(744);
    if (viewShown) item(745);
    item(746);
    // The view dialogs may not be there yet: their items wait for them.
    for (uint16_t id : {uint16_t(744), uint16_t(746)})
        if (!IsCommandAnnounced(id)) menu->EnableItem(id, false);
    return menu;
}

long ClassListWin::ContextMenuHdl(DragOutlineList* list) {
    GrabFocus();
    std::unique_ptr<PopupMenu> menu = MakePopup(list->GetSelectCount(), owner_->GetView() != nullptr, showAll_);
    menu->ChangeSelectHdl(Link(this, &ClassListWin::PopupSelect));
    // The main window shows the items' help texts while the popup is open.
    ShellServices& services = GetShellServices();
    // The lambda holds its own copy of the handler, so the link doesn't refer back to the services
    // object.
    auto hook = [](const std::function<long(Menu*)>& handler) {
        return Link([handler](void* menu) -> long { return handler(static_cast<Menu*>(menu)); });
    };
    // An empty std::function throws when called, so only handlers that are set get linked.
    if (services.popupHighlight) menu->ChangeHighlightHdl(hook(services.popupHighlight));
    if (services.popupActivate) menu->ChangeActivateHdl(hook(services.popupActivate));
    if (services.popupDeactivate) menu->ChangeDeactivateHdl(hook(services.popupDeactivate));
    menu->Execute(list->GetContextMenuPos());
    return 0;
}

long ClassListWin::PopupSelect(PopupMenu* menu) { return ExecuteCommand(menu->GetCurItemId()); }

// DeleteCurrent takes no argument and relies on FindViewRecord having just made the record
// current, so nothing may move that position between the two calls.
void ClassListWin::RemoveFromView(ModelClass* cls, View* view) {
    if (cls->FindViewRecord(view)) cls->GetViewRecords().DeleteCurrent();
    view->RemoveClass(cls);
}

// Returns 1 for the commands completed here. The single-class commands open their window or dialog
// first and are then passed on to the owner as well, whose result counts.
long ClassListWin::ExecuteCommand(uint16_t id) {
    View* view = owner_->GetView();
    switch (id) {
    case 8922:
        if (view) {
            for (uint16_t n = 0; n < list_.GetSelectCount(); ++n)
                view->AddClass(static_cast<ModelClass*>(list_.GetSelectData(n)), true);
            base_->UpdateWindowsForView(0, view);
        }
        return 1;
    case 8923:
        if (view) {
            // The selection is copied first, so the removals don't depend on the list staying
            // unchanged. The windows are updated once, after the last class.
            std::vector<ModelClass*> selected;
            for (uint16_t n = 0; n < list_.GetSelectCount(); ++n)
                selected.push_back(static_cast<ModelClass*>(list_.GetSelectData(n)));
            for (ModelClass* cls : selected) RemoveFromView(cls, view);
            base_->UpdateWindowsForView(0, view);
        }
        return 1;
    case 8816:
        showAll_ = !showAll_;
        Refill();
        return 1;
    case 663:
        if (ModelClass* cls = FirstSelectedClass()) cls->ShowEditDialog(owner_->GetDiagramWindow());
        return owner_->ExecuteCommand(id);
    case 718:
        if (ModelClass* cls = FirstSelectedClass()) cls->ShowInfoDialog(owner_->GetDiagramWindow());
        return owner_->ExecuteCommand(id);
    case 8947:
        if (ModelClass* cls = FirstSelectedClass()) cls->ShowClassWindow(owner_->GetDiagramWindow());
        return owner_->ExecuteCommand(id);
    default:
        return owner_->ExecuteCommand(id);
    }
}

// Writes the count and then the names, for example 2, "A", "B"; DropHdl reads them in the same
// order.
long ClassListWin::StartDragHdl(DragOutlineList* list) {
    DragServer::Clear();
    DragServer::NewItem();
    const uint16_t count = list->GetSelectCount();
    if (count == 0) return 0;
    TransferArchive archive;
    archive.BeginWrite();
    archive.WriteULong(count);
    std::vector<String> names;
    for (uint16_t n = 0; n < count; ++n) {
        names.push_back(list->GetSelectText(n));
        archive.WriteString(names.back());
    }
    if (!archive.HasData() || !archive.CopyToDragServer(GetViewInfoFormat())) {
        DragServer::Clear();
        return 0;
    }
    View* view = owner_->GetView();
    const bool one = count == 1;
    // Without a view there is nothing to move out of, so the move pointer equals the copy pointer:
    // three classes give 9 for both, but 8 and 9 with a view.
    const Pointer move(PointerStyle(view ? (one ? 6 : 8) : (one ? 7 : 9)));
    const Pointer copy(PointerStyle(one ? 7 : 9));
    // Set only around ExecuteDrag, which returns when the drag has ended; the drop handlers called
    // meanwhile read both variables.
    gDragSourceView = view;
    gDragRunning = true;
    const uint16_t action = ExecuteDrag(move, copy, DRAG_ALL);
    gDragRunning = false;
    gDragSourceView = nullptr;
    if (action == DROP_MOVE && view) {
        // Looks the classes up again by name, because the drop may have changed the object base;
        // names no longer found are skipped.
        for (size_t i = names.size(); i-- > 0;) {
            if (ModelClass* cls = base_->FindClass(names[i].GetStr())) RemoveFromView(cls, view);
        }
        base_->UpdateWindowsForView(0, view);
    }
    return 0;
}

// Must accept the same cases as DropHdl, in the same order: a dragged view first, then classes if
// a view is shown.
long ClassListWin::QueryDropHdl(DragOutlineList*) {
    if (DragServer::HasFormat(0, GetViewFormat())) return 1;
    View* view = owner_->GetView();
    // Classes dragged from a list of this very view stay where they are.
    if (view && DragServer::HasFormat(0, GetViewInfoFormat()) && !IsClassDragFromView(view)) return 1;
    return 0;
}

long ClassListWin::DropHdl(DragOutlineList*) {
    if (DragServer::HasFormat(0, GetViewFormat())) {
        TransferArchive archive;
        if (archive.PasteFromDragServer(GetViewFormat())) {
            const String name = archive.GetString();
            if (View* view = base_->FindView(name.GetStr())) {
                // The new view is set before the refresh, so that the diagram is rebuilt from it.
                owner_->SetView(view);
                owner_->SetViewExclusive(true);
                owner_->Refresh(0);
            }
        }
        return 1;
    }
    View* view = owner_->GetView();
    if (view && DragServer::HasFormat(0, GetViewInfoFormat()) && !IsClassDragFromView(view)) {
        TransferArchive archive;
        if (archive.PasteFromDragServer(GetViewInfoFormat())) {
            const uint32_t count = archive.GetULong();
            // The count comes from the dragged data, so the loop also stops when the data runs
            // out: a count of 5 with three names ends after three.
            for (uint32_t i = 0; i < count && archive.IsOk() && archive.Remaining() > 0; ++i) {
                const String name = archive.GetString();
                if (!archive.IsOk()) break;
                ModelClass* cls = base_->FindClass(name.GetStr());
                // Unknown names and classes already in the view are passed over, so a partly
                // overlapping drop adds only what is new.
                if (cls && !view->ContainsClass(cls)) view->AddClass(cls, true);
            }
        }
        base_->UpdateWindowsForView(0, view);
        return 1;
    }
    return 0;
}
