/*
 * Moves the three archives of a slot transfer to and from the clipboard or the drag server. Both
 * copy methods run through HandOver, which differs only in the call it is given, while each paste
 * method fills just those archives whose format is on offer.
 */
#include "diagrams/window/slot_transfer_io.h"

#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_transfer.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/clipboard_data.h"

namespace {

// Stops at the first failure, and parts already copied are not taken back here. With slots filled,
// classes empty and datatypes filled, copy runs twice; with three empty archives it never runs and
// the result is still true.
template <class Copy> bool HandOver(const SlotTransferArchives& a, Copy copy) {
    const std::pair<const TransferArchive*, uint32_t> parts[] = {
        {&a.slots, GetSlotFormat()}, {&a.classes, GetClassFormat()}, {&a.datatypes, GetDatatypeFormat()}};
    for (const auto& [archive, format] : parts) {
        if (!archive->IsOk()) return false;
        if (archive->GetLength() == 0) continue;
        if (!copy(*archive, format)) return false;
    }
    return true;
}

}  // namespace

bool SlotTransferArchives::CopyToClipboard() const {
    return HandOver(*this, [](const TransferArchive& a, uint32_t format) { return a.CopyToClipboard(format); });
}

bool SlotTransferArchives::CopyToDragServer() const {
    return HandOver(*this, [](const TransferArchive& a, uint32_t format) { return a.CopyToDragServer(format); });
}

void SlotTransferArchives::PasteFromClipboard() {
    if (Clipboard::HasFormat(GetClassFormat())) classes.PasteFromClipboard(GetClassFormat());
    if (Clipboard::HasFormat(GetSlotFormat())) slots.PasteFromClipboard(GetSlotFormat());
    if (Clipboard::HasFormat(GetDatatypeFormat())) datatypes.PasteFromClipboard(GetDatatypeFormat());
}

void SlotTransferArchives::PasteFromDragServer() {
    if (DragServer::HasFormat(0, GetClassFormat())) classes.PasteFromDragServer(GetClassFormat());
    if (DragServer::HasFormat(0, GetSlotFormat())) slots.PasteFromDragServer(GetSlotFormat());
    if (DragServer::HasFormat(0, GetDatatypeFormat())) datatypes.PasteFromDragServer(GetDatatypeFormat());
}
