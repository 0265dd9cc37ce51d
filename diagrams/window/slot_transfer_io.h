// The framing of a slot transfer (clipboard, drag) over its three archives:
// the slot records, the classes nested in them and their local datatypes.
// This holds plain slots and their local datatypes; the nested classes
// travel with the full framing of the object base's class transfer.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/transfer_archive.h"

class ModelClass;
class Slot;

// Writes the slots of the owner class; false when an archive failed.
bool WriteSlotTransfer(ModelClass* owner, const std::vector<Slot*>& slots, TransferArchive& classes,
                       TransferArchive& datatypes, TransferArchive& slotArchive);
// Reads the slots into the target class. The payload may come from another
// process: the count is checked against what the archive holds before any
// slot is made, and reading stops at the first damaged record. True when
// at least one slot was pasted.
bool ReadSlotTransfer(ModelClass* target, TransferArchive& classes, TransferArchive& datatypes,
                      TransferArchive& slotArchive);

// The three archives of one transfer, handed over in the order slots,
// classes, datatypes: an archive in error fails, an empty one is skipped.
struct SlotTransferArchives {
    TransferArchive slots, classes, datatypes;

    bool CopyToClipboard() const;
    bool CopyToDragServer() const;
    // Takes each of the formats the clipboard (the drag) holds.
    void PasteFromClipboard();
    void PasteFromDragServer();
};
