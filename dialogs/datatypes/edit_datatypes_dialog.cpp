/*
 * Lists the global datatypes of one object base and runs the commands on them. The list entries
 * carry Datatype pointers, and the selection is the input of Edit, Cut, Copy, Delete and drags.
 * Copies and drags write the selection into a TransferArchive, while pastes and drops read such an
 * archive into base_. Cut and a drag that ends as a move finish in DeleteSelection without a
 * question. A refill drops the selection, so code that still needs the selected datatypes has to
 * collect them first.
 */
#include "dialogs/datatypes/edit_datatypes_dialog.h"

#include "foundation/transfer_archive.h"
#include "gui/drag_outline_list.h"
#include "gui/modeless_dialog.h"
#include "model/class_transfer.h"
#include "model/datatype.h"
#include "model/object_base.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/drop_event.h"
#include "platform/tools/pointer.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

constexpr long DatatypesTextNoSelection = 984;
constexpr long DatatypesTextDeleteOne = 985;
constexpr long DatatypesTextDeleteSeveral = 2095;
// The name OnNew gives to a new datatype.
constexpr long DatatypesTextDefaultName = 1132;
constexpr uint32_t DatatypesHelpEditNoSelection = 3027;
constexpr uint32_t DatatypesHelpDeleteNoSelection = 3025;
constexpr uint32_t DatatypesHelpDeleteQuestion = 3026;

void DatatypesError(Window* parent, long textNumber, uint32_t helpId) {
    ErrorMessageBox box(parent, MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

// The wait pointer for the length of a scope.
struct DatatypesWait {
    DatatypesWait() { GetBusyIndicator().BeginWait(); }
    ~DatatypesWait() { GetBusyIndicator().EndWait(); }
    // A copy would end the same wait a second time.
    DatatypesWait(const DatatypesWait&) = delete;
    DatatypesWait& operator=(const DatatypesWait&) = delete;
};

}  // namespace

EditDatatypesDialog::EditDatatypesDialog(Window* parent, ObjectBase* base) : ElementDialog(parent), base_(base) {
    // Captures the object base instead of the dialog, so the callback reads no member of the
    // dialog when it runs.
    SetForget([base] { base->DatatypesDialogClosed(); });
    okButton1.ChangeClickHdl(Link(this, &EditDatatypesDialog::OnClose));
    pushButton513.ChangeClickHdl(Link(this, &EditDatatypesDialog::OnNew));
    pushButton525.ChangeClickHdl(Link(this, &EditDatatypesDialog::OnEdit));
    pushButton562.ChangeClickHdl(Link(this, &EditDatatypesDialog::OnCut));
    pushButton563.ChangeClickHdl(Link(this, &EditDatatypesDialog::OnCopy));
    pushButton564.ChangeClickHdl(Link(this, &EditDatatypesDialog::OnPaste));
    pushButton514.ChangeClickHdl(Link(this, &EditDatatypesDialog::OnDelete));
    dragOutlineList515.ChangeDoubleClickHdl(Link(this, &EditDatatypesDialog::OnEdit));
    dragOutlineList515.ChangeSelectHdl(Link(this, &EditDatatypesDialog::OnSelect));
    dragOutlineList515.ChangeStartDragHdl(Link(this, &EditDatatypesDialog::OnStartDrag));
    dragOutlineList515.ChangeQueryDropHdl(Link(this, &EditDatatypesDialog::OnQueryDrop));
    dragOutlineList515.ChangeDropHdl(Link(this, &EditDatatypesDialog::OnDrop));
    Refresh();
    // This button just closes the dialog, so it has to work without any edit.
    okButton1.Enable();
}

// ---------------------------------------------------------------------------
// Fill

int32_t EditDatatypesDialog::GetModelStamp() {
    // Stamps of 5, 9 and 7 give 9, and an empty list gives 0. Deleting the datatype stamped 7
    // still gives 9; such a change reaches the list through UpdateDatatype.
    int32_t latest = 0;
    for (Datatype* datatype : base_->GetDatatypeList().Items<Datatype>()) {
        const int32_t stamp = StampOf(datatype);
        if (stamp > latest) latest = stamp;
    }
    return latest;
}

void EditDatatypesDialog::Refresh() {
    dragOutlineList515.Clear();
    base_->FillDatatypeList(dragOutlineList515, false);
    UpdateButtons();
    // Stored after the fill, so that the stamp belongs to the entries now listed.
    StoreModelStamp();
}

// Unlike Refresh, this leaves the buttons and the model stamp alone; a caller that needs them
// brought up to date does so itself.
void EditDatatypesDialog::FillList() {
    dragOutlineList515.ChangeUpdateMode(true);
    dragOutlineList515.Clear();
    base_->FillDatatypeList(dragOutlineList515, false);
}

void EditDatatypesDialog::UpdateDatatype(Datatype*, bool) {
    // The refill drops the selection.
    FillList();
    UpdateButtons();
}

void EditDatatypesDialog::Activate() {
    UpdateButtons();
    ElementDialog::Activate();
}

// Returns a copy of the pointers, which stays usable while a refill changes the list. With three
// selected, the entries are read at 2, 1 and 0; counting n from the count down to 1 keeps the
// unsigned index from wrapping below zero.
std::vector<Datatype*> EditDatatypesDialog::CollectSelection() const {
    std::vector<Datatype*> selected;
    for (uint16_t n = dragOutlineList515.GetSelectCount(); n > 0; --n)
        selected.push_back(static_cast<Datatype*>(dragOutlineList515.GetSelectData(n - 1)));
    return selected;
}

// True for an empty selection, so callers that need something selected test the count as well.
bool EditDatatypesDialog::MayModifySelection() const {
    for (uint16_t n = 0; n < dragOutlineList515.GetSelectCount(); ++n) {
        if (!static_cast<Datatype*>(dragOutlineList515.GetSelectData(n))->MayModify()) return false;
    }
    return true;
}

void EditDatatypesDialog::UpdateButtons() {
    const bool selected = dragOutlineList515.GetSelectCount() > 0;
    // With one changeable and one read-only datatype selected, Delete and Cut are off while Copy
    // stays on: copying changes nothing in the object base.
    const bool allowed = selected && MayModifySelection();
    pushButton525.Enable(selected);
    pushButton563.Enable(selected);
    pushButton514.Enable(allowed);
    pushButton562.Enable(allowed);
    // A format of 0 counts as having no datatype format, so the clipboard is not asked.
    const uint32_t format = GetDatatypeFormat();
    pushButton564.Enable(format != 0 && Clipboard::HasFormat(format));
}

// ---------------------------------------------------------------------------
// Buttons

long EditDatatypesDialog::OnClose(void*) {
    Close();
    return 0;
}

long EditDatatypesDialog::OnSelect(void*) {
    UpdateButtons();
    // Several datatypes are edited only when the user may change all of them;
    // a single one opens also for reading.
    const uint16_t count = dragOutlineList515.GetSelectCount();
    // Has to follow UpdateButtons, which enables Edit for whatever is selected; this line narrows
    // that for several datatypes.
    if (count > 0) pushButton525.Enable(count == 1 || MayModifySelection());
    return 0;
}

long EditDatatypesDialog::OnNew(void*) {
    // A typedef in "Global types" with the default comment.
    auto* datatype = new Datatype(base_);
    // Named before it is appended and announced, so that a list filled by the announcement already
    // shows the name.
    datatype->SetName(LoadResText(DatatypesTextDefaultName));
    base_->GetDatatypeList().Append(datatype);
    base_->NotifyDatatypeChanged(datatype, false);
    base_->SetModified();
    FillList();
    datatype->OpenEditDialog(this, base_);
    return 0;
}

// Serves the button and the double click on the list. The button is normally off without a
// selection, but the handler checks for itself and reports it.
long EditDatatypesDialog::OnEdit(void*) {
    if (dragOutlineList515.GetSelectCount() == 0) {
        DatatypesError(this, DatatypesTextNoSelection, DatatypesHelpEditNoSelection);
        return 0;
    }
    static_cast<Datatype*>(dragOutlineList515.GetSelectData(0))->OpenEditDialog(this, base_);
    return 0;
}

bool EditDatatypesDialog::CopySelection() {
    if (dragOutlineList515.GetSelectCount() == 0) return false;
    const uint32_t format = GetDatatypeFormat();
    TransferArchive archive;
    bool copied = false;
    if (format != 0 && WriteDatatypeTransfer(CollectSelection(), archive) && archive.HasData()) {
        // Cleared only once the archive holds data, so a failed write leaves the earlier clipboard
        // content in place. If the copy itself fails, the second Clear removes whatever part of it
        // arrived.
        Clipboard::Clear();
        copied = archive.CopyToClipboard(format);
        if (!copied) Clipboard::Clear();
    }
    // Paste depends on the clipboard's content, which may just have changed, so the buttons are
    // set on success and failure alike.
    UpdateButtons();
    return copied;
}

long EditDatatypesDialog::OnCopy(void*) {
    DatatypesWait wait;
    CopySelection();
    return 0;
}

long EditDatatypesDialog::OnCut(void*) {
    bool copied = false;
    {
        // The inner scope ends the wait pointer before the deletion starts.
        DatatypesWait wait;
        copied = CopySelection();
    }
    // Deletes only what has reached the clipboard; after a failed copy the datatypes stay.
    if (copied) DeleteSelection(false);
    return 0;
}

void EditDatatypesDialog::Paste() {
    const uint32_t format = GetDatatypeFormat();
    if (format == 0 || !Clipboard::HasFormat(format)) return;
    {
        DatatypesWait wait;
        TransferArchive archive;
        if (archive.PasteFromClipboard(format) && ReadDatatypeTransfer(base_, archive)) {
            FillList();
            okButton1.Enable();
        }
    }
    // Also runs when the read failed, so the list shows what the object base holds in either case.
    FillList();
    UpdateButtons();
}

long EditDatatypesDialog::OnPaste(void*) {
    Paste();
    return 0;
}

void EditDatatypesDialog::DeleteSelection(bool confirm) {
    const uint16_t count = dragOutlineList515.GetSelectCount();
    if (count == 0) {
        // Silent without confirm: after a move onto this same list, the refill has left nothing
        // selected, and that is no error.
        if (confirm) DatatypesError(this, DatatypesTextNoSelection, DatatypesHelpDeleteNoSelection);
        return;
    }
    // Whatever road leads here, a datatype the user may not change stays.
    if (!MayModifySelection()) return;
    if (confirm) {
        QueryMessageBox question(this, MessageStyleOkCancel,
                                 LoadResString(count == 1 ? DatatypesTextDeleteOne : DatatypesTextDeleteSeveral));
        question.ChangeHelpId(DatatypesHelpDeleteQuestion);
        // The object base may close while the question is up: nothing more then.
        if (ShowMessageBox(&question) != MessageResultOk || IsDying()) return;
    }
    // The loop below runs over the copy from CollectSelection. Each deletion is announced, which
    // can refill the list and drop its selection, so reading the selection entry by entry while
    // deleting would miss datatypes.
    dragOutlineList515.ChangeUpdateMode(false);
    // Each datatype leaves the object base's list, closes its dialog and is
    // announced as it goes.
    for (Datatype* datatype : CollectSelection()) delete datatype;
    dragOutlineList515.ChangeUpdateMode(true);
    dragOutlineList515.Invalidate();
    FillList();
    UpdateButtons();
    // A deletion is a change to be saved.
    base_->SetModified();
}

long EditDatatypesDialog::OnDelete(void*) {
    DeleteSelection(true);
    return 0;
}

// ---------------------------------------------------------------------------
// Drag and drop

bool EditDatatypesDialog::PutSelectionOnDragServer() {
    // The old payload goes first, so a drag that fails to start cannot offer datatypes from an
    // earlier one.
    DragServer::Clear();
    DragServer::NewItem();
    const uint32_t format = GetDatatypeFormat();
    if (format == 0 || dragOutlineList515.GetSelectCount() == 0) return false;
    TransferArchive archive;
    const bool put = WriteDatatypeTransfer(CollectSelection(), archive) && archive.HasData() &&
                     archive.CopyToDragServer(format);
    if (!put) DragServer::Clear();
    return put;
}

long EditDatatypesDialog::OnStartDrag(DragOutlineList* list) {
    if (!PutSelectionOnDragServer()) return 0;
    const bool one = list->GetSelectCount() == 1;
    // What the user may not delete is only copied.
    const uint16_t options = MayModifySelection() ? DRAG_ALL : uint16_t(DRAG_ALL & ~DRAG_MOVEABLE);
    const uint16_t result = list->ExecuteDrag(Pointer(one ? POINTER_MOVEDATA : POINTER_MOVEFILES),
                                              Pointer(one ? POINTER_COPYDATA : POINTER_COPYFILES), options);
    // A move deletes what is still selected here (nothing after a drop on
    // this list, which refilled it).
    if (result == DROP_MOVE && IsModelessDialogOpen(this)) DeleteSelection(false);
    return 1;
}

long EditDatatypesDialog::OnQueryDrop(DragOutlineList*) {
    const uint32_t format = GetDatatypeFormat();
    // Asks for item 0, the one item PutSelectionOnDragServer creates.
    return format != 0 && DragServer::HasFormat(0, format);
}

long EditDatatypesDialog::OnDrop(DragOutlineList* list) {
    if (!OnQueryDrop(list)) return 0;
    TransferArchive archive;
    if (!archive.PasteFromDragServer(GetDatatypeFormat()) || !ReadDatatypeTransfer(base_, archive)) return 0;
    // Needed before returning to a drag that began in this list: with the selection gone, the
    // move's DeleteSelection finds a count of 0 and the originals stay.
    FillList();
    okButton1.Enable();
    return 1;
}
