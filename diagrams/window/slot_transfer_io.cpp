#include "diagrams/window/slot_transfer_io.h"

#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_transfer.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/clipboard_data.h"

namespace {

// The smallest slot record: its version word.
constexpr uint64_t kMinSlotRecord = 4;
// Far more than a class holds; a larger count is a damaged payload.
constexpr int32_t kMaxSlots = 100000;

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

bool WriteSlotTransfer(ModelClass* owner, const std::vector<Slot*>& slots, TransferArchive& /*classes*/,
                       TransferArchive& datatypes, TransferArchive& slotArchive) {
    if (!owner) return false;
    bool hasDatatypes = false;
    for (Slot* slot : slots) hasDatatypes = hasDatatypes || (slot->GetKind() == SlotDatatype && slot->GetLocalDatatype());
    if (hasDatatypes) datatypes.BeginWrite();
    SlotTransferTables tables;
    tables.datatypeArchive = hasDatatypes ? &datatypes : nullptr;
    slotArchive.BeginWrite();
    slotArchive.WriteLong(int32_t(slots.size()));
    for (Slot* slot : slots) slot->WriteTransfer(slotArchive, &tables);
    return slotArchive.IsOk() && datatypes.IsOk();
}

bool ReadSlotTransfer(ModelClass* target, TransferArchive& /*classes*/, TransferArchive& datatypes,
                      TransferArchive& slotArchive) {
    if (!target || !slotArchive.HasData()) return false;
    const int32_t count = slotArchive.GetLong();
    if (!slotArchive.IsOk() || count <= 0 || count > kMaxSlots || !slotArchive.CanHold(uint64_t(count), kMinSlotRecord))
        return false;
    SlotTransferTables tables;
    tables.datatypeArchive = datatypes.HasData() ? &datatypes : nullptr;
    int32_t pasted = 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* slot = new Slot(target);
        slot->ReadTransfer(slotArchive, &tables);
        if (!slotArchive.IsOk()) {
            target->DeleteSlot(slot);
            break;
        }
        slot->Changed(true);
        ++pasted;
    }
    if (pasted > 0) target->Changed(false);
    return pasted > 0;
}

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
