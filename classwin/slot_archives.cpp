/*
 * Carries slots between the model and the clipboard or drag server by way of three archives.
 * Sending is Write followed by ToClipboard or ToDragServer; receiving is FromClipboard or
 * FromDragServer followed by ReadInto. The archives hold the state between the two steps, and
 * their error state is checked before anything is passed on.
 */
#include "classwin/slot_archives.h"

#include <utility>

#include "model/class_transfer.h"
#include "platform/tools/clipboard_data.h"

namespace {

// Stops at the first failure, when earlier formats may already be handed over. Empty archives are
// skipped, so slots without nested classes or local datatypes offer the slot format alone.
template <class HandOver> bool HandOverArchives(const ClassWinArchives& a, HandOver handOver) {
    const std::pair<const TransferArchive*, uint32_t> parts[] = {
        {&a.classes, GetClassFormat()}, {&a.datatypes, GetDatatypeFormat()}, {&a.slots, GetSlotFormat()}};
    for (const auto& [archive, format] : parts) {
        if (!archive->IsOk()) return false;
        if (archive->GetLength() == 0) continue;
        if (!handOver(*archive, format)) return false;
    }
    return true;
}

}  // namespace

bool ClassWinArchives::Write(ModelClass* owner, const std::vector<Slot*>& list) {
    if (!WriteSlotTransfer(owner, list, classes, datatypes, slots)) return false;
    return classes.IsOk() && datatypes.IsOk() && slots.IsOk();
}

bool ClassWinArchives::ToClipboard() const {
    return HandOverArchives(*this, [](const TransferArchive& a, uint32_t f) { return a.CopyToClipboard(f); });
}

bool ClassWinArchives::ToDragServer() const {
    return HandOverArchives(*this, [](const TransferArchive& a, uint32_t f) { return a.CopyToDragServer(f); });
}

void ClassWinArchives::FromClipboard() {
    // All three are emptied first, so a format that is absent now does not leave the content of an
    // earlier transfer behind.
    classes.Reset();
    datatypes.Reset();
    slots.Reset();
    if (Clipboard::HasFormat(GetClassFormat())) classes.PasteFromClipboard(GetClassFormat());
    if (Clipboard::HasFormat(GetDatatypeFormat())) datatypes.PasteFromClipboard(GetDatatypeFormat());
    if (Clipboard::HasFormat(GetSlotFormat())) slots.PasteFromClipboard(GetSlotFormat());
}

void ClassWinArchives::FromDragServer() {
    classes.Reset();
    datatypes.Reset();
    slots.Reset();
    if (DragServer::HasFormat(0, GetClassFormat())) classes.PasteFromDragServer(GetClassFormat());
    if (DragServer::HasFormat(0, GetDatatypeFormat())) datatypes.PasteFromDragServer(GetDatatypeFormat());
    if (DragServer::HasFormat(0, GetSlotFormat())) slots.PasteFromDragServer(GetSlotFormat());
}

bool ClassWinArchives::ReadInto(ModelClass* target) {
    // Tested before the target is touched: one damaged archive refuses the whole transfer.
    if (!classes.IsOk() || !datatypes.IsOk() || !slots.IsOk()) return false;
    return ReadSlotTransfer(target, classes, datatypes, slots);
}

bool ClipboardHoldsSlots() {
    return Clipboard::HasFormat(GetSlotFormat()) || Clipboard::HasFormat(GetClassFormat()) ||
           Clipboard::HasFormat(GetDatatypeFormat());
}

bool DragServerHoldsSlots() {
    return DragServer::HasFormat(0, GetSlotFormat()) || DragServer::HasFormat(0, GetClassFormat()) ||
           DragServer::HasFormat(0, GetDatatypeFormat());
}
