/*
 * Runs the window that lists the slots of one class and carries out the commands on them. Menu
 * picks, keys, buttons and list events lead to a small set of command methods, which take their
 * targets from SelectedSlots, where the list's raw pointers are checked against the slots the
 * class still has. The list follows the model through UpdateSlot for a single slot and
 * FillSlotList for a full rebuild, both under the filter in options_. Copy, paste and drag carry
 * slots in a ClassWinArchives. ForgetModel can set class_ to null while the window lives on, so
 * methods have to test it, also after a dialog.
 */
#include "classwin/class_win.h"

#include <algorithm>
#include <memory>

#include "classwin/slot_archives.h"
#include "gui/order/item_order_dialogs.h"
#include "model/class_types.h"
#include "model/element_ref.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/resmgr.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextSlotsOfClass = 1704;
constexpr long TextNoSlotSelected = 944;
constexpr long TextDeleteSlots = 946;
constexpr long TextNewSlotName = 1132;
constexpr long TextNoAccess = 2054;
constexpr long TextDeleteSlot = 2108;

// The popup menu's items: id, text, help text, key.
struct ClassWinMenuItem {
    uint16_t id;
    const char* text;
    const char* help;
};
// The order here has no effect: ShowSlotMenu finds an entry by its id, and SlotMenuItems decides
// which ids appear and in what order. An id returned there without an entry here gives no menu
// item, and a new id also needs a case in ExecuteCommand.
constexpr ClassWinMenuItem ClassWinMenuItems[] = {
    {8910, "Edit slot...", "Edit the selected slot"},
    {8911, "Edit slot implementation...", "Edit the implementation of the selected slot"},
    {8914, "Edit selected slots...", "Edit the selected slots together"},
    {8909, "New slot...", "Create a new slot"},
    {8913, "Delete selected slots", "Delete the selected slots"},
    {765, "Slot filter...", "Choose the slots shown"},
    {8921, "Sort slots...", "Define the order of the slots in the source code."},
};

// Gives only the key shown beside a popup item; 0 means that none is shown. The keys themselves
// work through accelerator_, which the constructor fills with the same three pairs, so a changed
// key has to be changed in both places.
uint16_t ClassWinKeyOf(uint16_t id) {
    switch (id) {
    case 8909: return KEY_F6;
    case 8910: return KEY_F7;
    case 8911: return KEY_F8;
    default: return 0;
    }
}

// Returns the button the user chose. A query has OK as its default button, so callers must compare
// the result with MessageResultOk before they do anything that can't be undone.
int ShowClassWinBox(Window* parent, bool query, long text, uint32_t helpId) {
    std::unique_ptr<MessageDialog> box;
    if (query)
        box = std::make_unique<QueryMessageBox>(parent, MessageStyleOkCancel | MessageStyleDefOk, LoadResString(text));
    else
        box = std::make_unique<ErrorMessageBox>(parent, MessageStyleOk, LoadResString(text));
    box->ChangeHelpId(helpId);
    return ShowMessageBox(box.get());
}

}  // namespace

// One value shared by all these windows for the run of the program, returned by reference so that
// the click handler can assign it. A new window starts with the state last clicked in any of them;
// windows already open keep their own check mark.
bool& ClassWin::ShowImplementationDefault() {
    static bool showImplementation = true;
    return showImplementation;
}

ClassWin::ClassWin(ModelClass* cls)
    : ListWindow(WindowClass, ResId(ResourceId, RSC_MDIWINDOW)),
      class_(cls),
      options_(true),
      declarationBox_(this, ResId(1)),
      templateText_(this, ResId(537)),
      nameText_(this, ResId(508)),
      libraryText_(this, ResId(8940)),
      persistentText_(this, ResId(8941)),
      ownSlotsBox_(this, ResId(482)),
      showImplementationBox_(this, ResId(8942)),
      closeButton_(this, ResId(2)),
      moreButton_(this, ResId(492)),
      infoButton_(this, ResId(8834)),
      helpButton_(this, ResId(324)),
      slotList_(this, ResId(485)),
      toolArea_(this, ResId(8944)) {
    toolArea_.Hide();
    // Without a class or an object base the options built by options_(true) stay. SetClassList has
    // to follow the assignment, which would otherwise overwrite it.
    if (ObjectBase* base = GetObjectBase()) options_ = base->GetSlotListOptions();
    options_.SetClassList(true);
    // Holds the same setting as options_, for the quick tests in UpdateSlot and ApplyOwnSlotsOnly.
    // Whoever changes one must change the other, as EditFilter and ApplyOwnSlotsOnly do.
    ownSlotsOnly_ = options_.ShowsOwnSlotsOnly();
    ChangeHelpId(HelpId);
    ownSlotsBox_.Check(ownSlotsOnly_);
    showImplementationBox_.Check(ShowImplementationDefault());
    // The class learns its window here; the destructor takes this back.
    if (class_) class_->SetClassWindow(GetFace());

    ownSlotsBox_.ChangeClickHdl(Link(this, &ClassWin::OwnSlotsClicked));
    showImplementationBox_.ChangeClickHdl(Link(this, &ClassWin::ShowImplementationClicked));
    closeButton_.ChangeClickHdl(Link(this, &ClassWin::CloseClicked));
    moreButton_.ChangeClickHdl(Link(this, &ClassWin::MoreClicked));
    infoButton_.ChangeClickHdl(Link(this, &ClassWin::InfoClicked));
    slotList_.ChangeDoubleClickHdl(Link(this, &ClassWin::ListDoubleClick));
    slotList_.ChangeReturnHdl(Link(this, &ClassWin::ListDoubleClick));
    slotList_.ChangeNewHdl(Link(this, &ClassWin::ListNew));
    slotList_.ChangeDeleteHdl(Link(this, &ClassWin::ListDelete));
    slotList_.ChangeCutHdl(Link(this, &ClassWin::ListCut));
    slotList_.ChangeCopyHdl(Link(this, &ClassWin::ListCopy));
    slotList_.ChangePasteHdl(Link(this, &ClassWin::ListPaste));
    slotList_.ChangeContextMenuHdl(Link(this, &ClassWin::ListContextMenu));
    slotList_.ChangeStartDragHdl(Link(this, &ClassWin::ListStartDrag));
    slotList_.ChangeQueryDropHdl(Link(this, &ClassWin::ListQueryDrop));
    slotList_.ChangeDropHdl(Link(this, &ClassWin::ListDrop));
    slotList_.EnableDrop(true);

    navigator_.AddCheckBox(&ownSlotsBox_);
    navigator_.AddCheckBox(&showImplementationBox_);
    navigator_.AddCancelButton(&closeButton_);
    navigator_.AddControl(&moreButton_);
    navigator_.AddControl(&infoButton_);
    navigator_.AddHelpButton(&helpButton_);
    navigator_.AddOutlineList(&slotList_);

    // Filled once here, but the keys work only between Activate, which hands the accelerator to
    // the application, and Deactivate.
    accelerator_.InsertItem(8909, KeyCode(KEY_F6));
    accelerator_.InsertItem(8910, KeyCode(KEY_F7));
    accelerator_.InsertItem(8911, KeyCode(KEY_F8));
    accelerator_.ChangeSelectHdl(Link(this, &ClassWin::AcceleratorSelect));

    UpdateDeclaration();
    InitSize("ClassWin");
    Show();
    FillSlotList();
}

ClassWin::~ClassWin() {
    // The window can go while it is still active, so what Activate installed is undone here too.
    // The flag keeps the pops equal to the pushes: one pop too many would take away a handler that
    // another window pushed.
    if (activateHdlPushed_) {
        if (Application* app = GetpApp(); app && app->GetAppMenu()) app->GetAppMenu()->PopActivateHdl();
        activateHdlPushed_ = false;
    }
    if (Application* app = GetpApp()) app->RemoveAccel(&accelerator_);
    navigator_.Remove();
    // Only a class that still names this window is told to forget it; an entry for another window
    // must stay.
    if (class_ && class_->GetClassWindow() == GetFace()) class_->ForgetClassWindow();
    TellClosed();
}

// The class pointer and the listed slot pointers go together, so that no row is left that leads to
// a slot of a model that is gone. The window stays open, and commands that need a class then do
// nothing.
void ClassWin::ForgetModel() {
    class_ = nullptr;
    slotList_.Clear();
}

ObjectBase* ClassWin::GetObjectBase() { return class_ ? class_->GetObjectBase() : nullptr; }

// ---- Layout and activation -------------------------------------------------------------

void ClassWin::Resize() {
    // The buttons stay in a column at the right edge; the slot list keeps its
    // position and takes the rest of the width and the height below its top.
    const Size out = GetOutputSizePixel();
    const Point listPos = slotList_.GetPosPixel();
    // The list's left edge serves as the margin on the other sides as well, but never less than 4.
    const long margin = std::max<long>(4, listPos.X());
    const long buttonWidth = closeButton_.GetSizePixel().Width();
    // The lower bound leaves room for a list 20 wide. With the list at x 6 and buttons 70 wide, a
    // window 400 wide puts the buttons at 324 and makes the list 312 wide; at a width of 50 the
    // buttons stop at 32 and the list at 20, and the buttons run past the edge.
    const long buttonX = std::max(listPos.X() + 20 + margin, out.Width() - margin - buttonWidth);
    for (Window* button : {static_cast<Window*>(&closeButton_), static_cast<Window*>(&moreButton_),
                           static_cast<Window*>(&infoButton_), static_cast<Window*>(&helpButton_)})
        button->SetPosPixel(Point(buttonX, button->GetPosPixel().Y()));
    const long width = std::max<long>(20, buttonX - margin - listPos.X());
    const long height = std::max<long>(20, out.Height() - listPos.Y() - margin);
    slotList_.SetPosSizePixel(listPos, Size(width, height));
    const Point boxPos = declarationBox_.GetPosPixel();
    declarationBox_.SetSizePixel(Size(std::max<long>(20, out.Width() - boxPos.X() - margin),
                                      declarationBox_.GetSizePixel().Height()));
    MdiWindowBase::Resize();
}

void ClassWin::Activate() {
    ChangeHelpId(HelpId);
    // A second activation without a Deactivate between must not install the accelerator, the
    // navigator and the menu handler again.
    if (!IsMenuActive()) {
        SetMenuActive(true);
        if (ZubAppServices* app = GetZubApp()) app->SetCurrentObjectBase(GetObjectBase());
        navigator_.Install();
        Application* gui = GetpApp();
        if (gui) gui->InsertAccel(&accelerator_);
        // The shell menu and the menu handler are set only for an MDI activation.
        // activateHdlPushed_ records that the push took place, because Deactivate and the
        // destructor can't tell it from the menu state alone.
        if (IsMDIActivate()) {
            SetShellMenu(4);
            if (gui && gui->GetAppMenu()) {
                gui->GetAppMenu()->PushActivateHdl(Link(this, &ClassWin::MenuActivated));
                activateHdlPushed_ = true;
            }
            MdiWindowBase::Activate();
        }
    }
    // Outside the test above, so the texts are brought up to date on each activation, also when
    // the menu was already active.
    UpdateDeclaration();
    slotList_.GrabFocus();
}

void ClassWin::Deactivate() {
    // Undoes the steps of Activate, once for each time they were taken.
    if (IsMenuActive()) {
        SetMenuActive(false);
        if (activateHdlPushed_) {
            if (Application* gui = GetpApp(); gui && gui->GetAppMenu()) gui->GetAppMenu()->PopActivateHdl();
            activateHdlPushed_ = false;
        }
        if (Application* gui = GetpApp()) gui->RemoveAccel(&accelerator_);
        navigator_.Remove();
    }
    MdiWindowBase::Deactivate();
}

bool ClassWin::Close() {
    Hide();
    return MdiWindowBase::Close();
}

long ClassWin::CloseClicked(void*) {
    Close();
    return 1;
}

long ClassWin::MoreClicked(void*) {
    if (class_) class_->ShowEditDialog(this);
    return 1;
}

long ClassWin::InfoClicked(void*) {
    if (class_) class_->ShowInfoDialog(this);
    return 1;
}

void ClassWin::UpdateDeclaration() {
    if (!class_) return;
    // The title has the qualified name, while the name line further down has the plain one.
    String title = LoadResString(TextSlotsOfClass);
    title += " ";
    title += class_->GetQualifiedName().AsString();
    SetText(title);

    // A class that is no template gets an empty text, which clears what an earlier call may have
    // left.
    if (class_->IsTemplate())
        templateText_.SetText(String("template < ") + class_->GetTemplateParameters().AsString() + " >");
    else
        templateText_.SetText(String());
    // Joins type, modifier and name with single spaces: type "class", modifier "EXPORT" and name
    // "Round" give "class EXPORT Round". An empty modifier is left out together with its space.
    String name;
    if (ClassTypeRecord* type = class_->GetClassType()) name = type->GetName().AsString();
    name += " ";
    if (!class_->GetModifier().IsEmpty()) {
        name += class_->GetModifier().AsString();
        name += " ";
    }
    name += class_->GetName().AsString();
    nameText_.SetText(name);
    libraryText_.SetText(String(class_->IsLibraryClass() ? "Library class" : ""));
    ObjectBase* base = GetObjectBase();
    // Persistence is shown only when the object base supports at least one of the two databases;
    // otherwise the field is emptied.
    if (!base || (!base->HasPoetSupport() && !base->HasObjectStoreSupport())) {
        persistentText_.SetText(String());
    } else {
        switch (class_->GetPersistence()) {
        case 0: persistentText_.SetText(String("transient")); break;
        case 1: persistentText_.SetText(String("persistent")); break;
        case 2: persistentText_.SetText(String("_persistent")); break;
        default: break;
        }
    }
}

// ---- The list --------------------------------------------------------------------------

bool ClassWin::IsKnownSlot(const Slot* slot) const {
    // Looks the pointer up among the slots the class has now and doesn't read the slot itself, so
    // the caller may ask about one that has been deleted since. Without a class the answer is
    // false.
    if (!slot || !class_) return false;
    // Own slots and those of every superclass the options could list.
    SlotListOptions all(true);
    all.SetDisplayFilter(0x7FFF);
    all.SetOwnSlotsOnly(false);
    IndexedRefList slots;
    class_->CollectSlots(slots, all, false);
    return slots.Contains(const_cast<Slot*>(slot));
}

std::vector<Slot*> ClassWin::SelectedSlots() const {
    std::vector<Slot*> selected;
    const uint16_t count = slotList_.GetSelectCount();
    if (count == 0) return selected;
    // The rows hold plain pointers, which may outlast their slots. They are compared with
    // everything the class can list, not with the current filter, and the list for this is
    // collected once for all rows. Without a class it stays empty, and so does the result.
    SlotListOptions all(true);
    all.SetDisplayFilter(0x7FFF);
    all.SetOwnSlotsOnly(false);
    IndexedRefList alive;
    if (class_) class_->CollectSlots(alive, all, false);
    for (uint16_t n = 0; n < count; ++n) {
        auto* slot = static_cast<Slot*>(slotList_.GetSelectData(n));
        if (slot && alive.Contains(slot)) selected.push_back(slot);
    }
    return selected;
}

void ClassWin::FillSlotList() {
    // The selection has to be read before Clear and is set again by slot, not by position, since
    // the rebuild may move the rows.
    const std::vector<Slot*> selected = SelectedSlots();
    slotList_.ChangeUpdateMode(false);
    slotList_.Clear();
    if (class_) class_->FillSlotOutline(slotList_, options_);
    for (Slot* slot : selected) slotList_.SelectItem(slot);
    slotList_.ChangeUpdateMode(true);
    slotList_.Invalidate();
}

void ClassWin::UpdateSlot(Slot* slot, bool removed) {
    if (!class_) return;
    // Reads the slot's owner, so a slot being removed must still be alive when this is called.
    // Slots of superclasses don't matter while only own slots are listed.
    if (ownSlotsOnly_ && slot && slot->GetOwnerClass() != class_) return;
    // No slot means that any of them may have changed: the whole list is built again.
    if (!slot) {
        FillSlotList();
        return;
    }
    // A slot that is already listed keeps its state; one that had no row stays at true and so is
    // selected when it comes in.
    bool selected = true;
    const uint16_t pos = slotList_.GetItemPos(slot);
    if (pos != OutlineList::NoPos) {
        selected = slotList_.IsItemPosSelected(pos);
        slotList_.RemoveItemPos(pos);
    }
    if (!removed) {
        // The slot's old row is gone by now, and it gets a new one only if the current options
        // list it. A changed slot that the filter no longer lets through therefore disappears.
        IndexedRefList listed;
        class_->CollectSlots(listed, options_, true);
        const int32_t p = listed.GetPos(slot);
        if (p > 0) {
            for (const SlotListEntry& entry : class_->CollectSlotEntries(options_)) {
                if (entry.slot != slot) continue;
                // The position counts from one and the rows from zero: position 3 goes to row 2.
                // If the list has only one row, the minimum makes it row 1, the end.
                slotList_.InsertItem(slot, entry.text, uint16_t(std::min<int32_t>(p - 1, slotList_.GetItemCount())));
                if (selected) slotList_.SelectItem(slot);
                break;
            }
        }
    }
    slotList_.Invalidate();
}

void ClassWin::SelectAll() {
    for (uint16_t pos = 0; pos < slotList_.GetItemCount(); ++pos) slotList_.SelectItemPos(pos);
    slotList_.Invalidate();
}

// ---- Commands --------------------------------------------------------------------------

bool ClassWin::ExecuteCommand(uint16_t id) {
    // True means that the id belongs to this window, not that something was done: a command whose
    // selection doesn't fit is quietly passed over. Only unknown ids give false.
    switch (id) {
    case 8909: NewSlot(); return true;
    case 8910: {
        const std::vector<Slot*> slots = SelectedSlots();
        if (slots.size() == 1) slots.front()->ShowEditDialog(this);
        return true;
    }
    case 8911: {
        const std::vector<Slot*> slots = SelectedSlots();
        if (slots.size() == 1) slots.front()->ShowPropertiesDialog(this);
        return true;
    }
    // Both ids delete after the same question.
    case 8913:
    case 652: DeleteSlots(true); return true;
    case 8914: {
        const std::vector<Slot*> slots = SelectedSlots();
        // Editing together needs two slots or more; the list is built again only if EditSlots
        // reports true.
        if (slots.size() >= 2 && class_) {
            IndexedRefList list;
            for (Slot* slot : slots) list.Append(slot);
            if (class_->EditSlots(this, list)) FillSlotList();
        }
        return true;
    }
    case 8921: SortSlots(); return true;
    case 765: EditFilter(); return true;
    case 657: CutSlots(); return true;
    case 658: CopySlots(); return true;
    case 659: PasteSlots(); return true;
    case 708: SelectAll(); return true;
    default: return false;
    }
}

void ClassWin::NewSlot() {
    if (!class_) return;
    // Cleared first, so that the new slot ends up as the only one selected and the next command
    // doesn't take in the old selection.
    slotList_.SetNoSelection();
    auto* slot = new Slot(class_);
    // The slot gets a usable name, access and kind and is announced as changed before its dialog
    // opens, so it belongs to the class already while it is being edited.
    slot->SetName(LoadResText(TextNewSlotName).GetStr());
    slot->SetAccess(2);
    slot->SetKind(0);
    slot->Changed(true);
    slot->ShowEditDialog(this);
    slotList_.SelectItem(slot);
    slotList_.Invalidate();
}

void ClassWin::EditSelection() {
    const std::vector<Slot*> slots = SelectedSlots();
    // Unlike the menu commands, a double click or Return with nothing selected is answered with a
    // box.
    if (slots.empty()) {
        ShowClassWinBox(this, false, TextNoSlotSelected, 3191);
        return;
    }
    if (slots.size() == 1) {
        Slot* slot = slots.front();
        const uint32_t kind = slot->GetKind();
        // With the box checked, a method opens the same dialog as command 8911. A slot of another
        // kind than these two opens the edit dialog whatever the box says.
        if ((kind == SlotMethod || kind == SlotOfSlotType) && showImplementationBox_.IsChecked())
            slot->ShowPropertiesDialog(this);
        else
            slot->ShowEditDialog(this);
        return;
    }
    IndexedRefList list;
    for (Slot* slot : slots) list.Append(slot);
    if (class_ && class_->EditSlots(this, list)) FillSlotList();
}

bool ClassWin::CheckModifyRights(bool quiet) {
    // Stops at the first slot that may not be modified, so several of them give one box. An empty
    // selection passes; callers that need a slot test for that themselves. StartDrag asks quietly,
    // to learn whether a move is possible.
    for (Slot* slot : SelectedSlots()) {
        if (slot->MayModify()) continue;
        if (!quiet) ShowClassWinBox(this, false, TextNoAccess, 3115);
        return false;
    }
    return true;
}

bool ClassWin::DeleteSlots(bool ask) {
    const std::vector<Slot*> slots = SelectedSlots();
    if (slots.empty()) {
        ShowClassWinBox(this, false, TextNoSlotSelected, 3189);
        return false;
    }
    if (!CheckModifyRights(false)) return false;
    // The question leaves the other windows usable: a slot, or the class with
    // this window, may go while it is up.
    const std::vector<ElementRef<Slot>> kept(slots.begin(), slots.end());
    // CutSlots passes false for ask, and then no question comes up. Any answer but OK leaves the
    // slots as they are.
    if (ask && ShowClassWinBox(this, true, slots.size() == 1 ? TextDeleteSlot : TextDeleteSlots, 3190) !=
                   MessageResultOk)
        return false;
    // ForgetModel may have run while the question was up.
    if (!class_) return false;
    slotList_.ChangeUpdateMode(false);
    // A slot's deletion may take another with it: each goes only while it lives.
    for (const ElementRef<Slot>& slot : kept) delete slot.Get();
    if (ObjectBase* base = GetObjectBase()) base->SetModified();
    slotList_.ChangeUpdateMode(true);
    slotList_.Invalidate();
    return true;
}

bool ClassWin::CutSlots() {
    // The rights are tested before the copy, so that a refused cut leaves the clipboard as it was.
    // DeleteSlots tests them again, but by then the old contents would be lost.
    for (Slot* slot : SelectedSlots()) {
        if (slot->MayModify()) continue;
        ShowClassWinBox(this, false, TextNoAccess, 3115);
        return false;
    }
    // Nothing is deleted unless the copy succeeded; otherwise the slots would be neither in the
    // class nor on the clipboard.
    if (!CopySlots()) return false;
    return DeleteSlots(false);
}

bool ClassWin::CopySlots() {
    const std::vector<Slot*> slots = SelectedSlots();
    if (slots.empty()) return false;
    BusyIndicator busy;
    busy.BeginWait();
    Clipboard::Clear();
    ClassWinArchives archives;
    bool ok = archives.Write(class_, slots) && archives.ToClipboard();
    // A failed write may have left part of the data, which a paste must not find. The names are
    // still put there as text below, but the result stays false, and that stops a cut.
    if (!ok) Clipboard::Clear();
    // One name to a line for pasting into text: slots Width and Height give "Width\nHeight\n".
    String names;
    for (Slot* slot : slots) {
        names += slot->GetName().AsString();
        names += "\n";
    }
    Clipboard::CopyString(names);
    busy.EndWait();
    return ok;
}

bool ClassWin::PasteSlots() {
    // Happens even if there turns out to be nothing to paste.
    slotList_.SetNoSelection();
    if (!class_ || !ClipboardHoldsSlots()) return false;
    ObjectBase* base = GetObjectBase();
    BusyIndicator busy;
    busy.BeginWait();
    // Window updates stay off while the slots are read in, and afterwards the former state is put
    // back rather than simply true, so a caller that had turned them off keeps them off.
    const bool updates = base ? base->EnableWindowUpdates(false) : true;
    ClassWinArchives archives;
    archives.FromClipboard();
    const bool pasted = archives.ReadInto(class_);
    if (base) base->EnableWindowUpdates(updates);
    busy.EndWait();
    return pasted;
}

void ClassWin::SortSlots() {
    if (!class_) return;
    // Any result but 1 leaves the class unmarked and the windows as they are.
    if (RunSlotOrderDialog(this, class_) != 1) return;
    class_->Changed(false);
    // The order belongs to the class and not to this list alone, so the graph windows are told as
    // well.
    if (ObjectBase* base = GetObjectBase()) base->UpdateGraphWindows(0, class_, nullptr);
    FillSlotList();
}

void ClassWin::EditFilter() {
    if (!options_.Edit(this)) return;
    // The filter dialog can change the own-slots setting too, so the member and the check box are
    // brought in line with options_ before the list is filled.
    ownSlotsOnly_ = options_.ShowsOwnSlotsOnly();
    ownSlotsBox_.Check(ownSlotsOnly_);
    FillSlotList();
}

void ClassWin::ApplyOwnSlotsOnly(bool ownOnly) {
    // The same value again causes no rebuild.
    if (ownOnly == ownSlotsOnly_) return;
    ownSlotsOnly_ = ownOnly;
    options_.SetOwnSlotsOnly(ownOnly);
    FillSlotList();
}

long ClassWin::OwnSlotsClicked(void*) {
    ApplyOwnSlotsOnly(ownSlotsBox_.IsChecked());
    return 1;
}

long ClassWin::ShowImplementationClicked(void*) {
    // Takes effect at the next EditSelection and in windows opened later; the rows don't depend on
    // it, so the list isn't filled again.
    ShowImplementationDefault() = showImplementationBox_.IsChecked();
    return 1;
}

// ---- Drag and drop ---------------------------------------------------------------------

void ClassWin::StartDrag() {
    const std::vector<Slot*> slots = SelectedSlots();
    if (slots.empty()) return;
    DragServer::Clear();
    DragServer::NewItem();
    ClassWinArchives archives;
    // An incomplete set of data is withdrawn and no drag begins.
    if (!archives.Write(class_, slots) || !archives.ToDragServer()) {
        DragServer::Clear();
        return;
    }
    // Has to be known before the drag, since it also decides the pointers. One slot without modify
    // rights is enough to rule out a move for all of them.
    const bool mayMove = CheckModifyRights(true);
    const bool several = slots.size() > 1;
    const PointerStyle move = several ? POINTER_MOVEFILES : POINTER_MOVEDATA;
    const PointerStyle copy = mayMove ? (several ? POINTER_COPYFILES : POINTER_COPYDATA) : move;
    const uint16_t action = slotList_.ExecuteDrag(Pointer(move), Pointer(copy), DRAG_ALL);
    // The originals go only if the target reports a move and all of them may be modified; after a
    // copy or a cancelled drag they stay.
    if (action != DROP_MOVE || !mayMove) return;
    // The drop may have changed this class: only slots still here go.
    for (Slot* slot : slots)
        if (IsKnownSlot(slot)) delete slot;
}

bool ClassWin::QueryDropSlots() const { return DragServerHoldsSlots(); }

bool ClassWin::DropSlots() {
    if (!class_) return false;
    ClassWinArchives archives;
    archives.FromDragServer();
    // Reads the slots in as a paste does, but from the drag server; false tells the list that
    // nothing was dropped.
    return archives.ReadInto(class_);
}

// ---- Popup and menu --------------------------------------------------------------------

std::vector<uint16_t> ClassWin::SlotMenuItems() const {
    // One selected slot gives 8910, 8911, 8909, 8913, a separator, 765, 8921. Three give 8914 in
    // place of the first two, and none leaves 8909, the separator, 765 and 8921. The 0 stands for
    // the separator.
    const uint16_t selected = uint16_t(SelectedSlots().size());
    std::vector<uint16_t> items;
    if (selected == 1) {
        items.push_back(8910);
        items.push_back(8911);
    } else if (selected > 1) {
        items.push_back(8914);
    }
    items.push_back(8909);
    if (selected > 0) items.push_back(8913);
    items.push_back(0);
    items.push_back(765);
    items.push_back(8921);
    return items;
}

void ClassWin::ShowSlotMenu() {
    PopupMenu menu;
    for (uint16_t id : SlotMenuItems()) {
        if (id == 0) {
            menu.InsertSeparator();
            continue;
        }
        for (const ClassWinMenuItem& item : ClassWinMenuItems) {
            if (item.id != id) continue;
            menu.InsertItem(id, String(item.text));
            menu.SetHelpText(id, String(item.help));
            if (const uint16_t key = ClassWinKeyOf(id)) menu.SetAccelKey(id, KeyCode(key));
        }
    }
    const uint16_t chosen = menu.Execute(slotList_.GetContextMenuPos());
    // A closed menu without a choice gives 0. A chosen id takes the same way through the shell as
    // an accelerator key.
    if (chosen) RunShellCommand(chosen);
}

long ClassWin::UpdateEditMenu(Menu* menu) {
    if (!menu) return 0;
    Application* gui = GetpApp();
    MenuBar* bar = gui ? gui->GetAppMenu() : nullptr;
    // The handler is called for whichever menu opens, so the menu is recognised by comparing it
    // with the popups of the application's bar. Cut, copy and delete need a selection, paste needs
    // slots on the clipboard.
    if (bar && menu == bar->GetPopupMenu(357)) {
        const bool any = !SelectedSlots().empty();
        menu->EnableItem(659, ClipboardHoldsSlots());
        menu->EnableItem(657, any);
        menu->EnableItem(658, any);
        menu->EnableItem(652, any);
    } else if (Menu* file = bar ? bar->GetPopupMenu(356) : nullptr; file && menu == file->GetPopupMenu(8960)) {
        // These two items of the submenu are disabled whenever it opens while this window's
        // handler is in place.
        menu->EnableItem(8962, false);
        menu->EnableItem(8963, false);
    }
    return 0;
}

long ClassWin::MenuActivated(Menu* menu) { return UpdateEditMenu(menu); }

long ClassWin::AcceleratorSelect(Accelerator* accelerator) {
    const uint16_t id = accelerator ? accelerator->GetCurItemId() : 0;
    // Only the three ids entered in the constructor are handled; 0 tells the caller that the key
    // was not used here.
    if (id != 8909 && id != 8910 && id != 8911) return 0;
    RunShellCommand(id);
    return 1;
}

// ---- List handlers ---------------------------------------------------------------------

long ClassWin::ListDoubleClick(void*) {
    // This handler and those after it report 1 whatever the command did; only the two drop
    // handlers at the end pass on a result.
    EditSelection();
    return 1;
}
long ClassWin::ListNew(void*) {
    NewSlot();
    return 1;
}
long ClassWin::ListDelete(void*) {
    DeleteSlots(true);
    return 1;
}
long ClassWin::ListCut(void*) {
    CutSlots();
    return 1;
}
long ClassWin::ListCopy(void*) {
    CopySlots();
    return 1;
}
long ClassWin::ListPaste(void*) {
    PasteSlots();
    return 1;
}
long ClassWin::ListContextMenu(void*) {
    ShowSlotMenu();
    return 1;
}
long ClassWin::ListStartDrag(void*) {
    StartDrag();
    return 1;
}
long ClassWin::ListQueryDrop(void*) { return QueryDropSlots() ? 1 : 0; }
long ClassWin::ListDrop(void*) { return DropSlots() ? 1 : 0; }
