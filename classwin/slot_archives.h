// The three archives of a slot transfer (slots, their nested classes, their
// local datatypes) and their hand-over to the clipboard or the drag server in
// the exchange formats of texts 1402, 1403 and 1404.
#pragma once

#include <vector>

#include "foundation/transfer_archive.h"

class ModelClass;
class Slot;

struct ClassWinArchives {
    TransferArchive classes, datatypes, slots;

    // Writes the slots of the class; false when an archive is in error.
    bool Write(ModelClass* owner, const std::vector<Slot*>& slots);
    // Each non-empty archive in its format; false (nothing handed over is
    // left behind by the caller's clear) when one fails.
    bool ToClipboard() const;
    bool ToDragServer() const;
    // Takes each format present.
    void FromClipboard();
    void FromDragServer();
    // Adds the slots to the class; false, nothing made, on a damaged payload.
    bool ReadInto(ModelClass* target);
};

// Whether the clipboard (the drag server) holds any of the three formats.
bool ClipboardHoldsSlots();
bool DragServerHoldsSlots();
