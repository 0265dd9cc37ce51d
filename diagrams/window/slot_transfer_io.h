// The three archives of a slot transfer (clipboard, drag): the slot records,
// the classes nested in them and their local datatypes; the records are
// written and read by the model's class transfer.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/transfer_archive.h"
#include "model/class_transfer.h"

class ModelClass;
class Slot;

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
