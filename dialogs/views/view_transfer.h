// The drag payloads of the view dialogs, as plain functions so that the drop
// decisions and readers can be tested without a real drag:
//   "ZubViewInfo": a count, then the qualified name of each class (a 32-bit
//                  length, then the characters);
//   "ZubView":     the name of one view (a 32-bit length, then the characters).
// Both sit behind the archive's 32-bit length word. Classes and views are
// named, never addressed: the reader looks the names up again.
#pragma once

#include <vector>

#include "foundation/stringi.h"
#include "platform/tools/string.h"

class TransferArchive;

// Writes the class names; false when there is nothing to write.
bool WriteViewInfoPayload(const std::vector<String>& names, TransferArchive& archive);
// The names of a "ZubViewInfo" payload; false (no names) when the payload is
// damaged: a count larger than the data can hold or a name cut short.
bool ReadViewInfoPayload(TransferArchive& archive, std::vector<String>& names);
// The drag server gets a new item holding the payload; false (the drag server
// cleared) when nothing was put there.
bool PutViewInfoOnDragServer(const std::vector<String>& names);
// Whether the dragged data holds class names of the view dialogs.
bool IsViewInfoDragged();
// The class names dragged; false when the format is absent or the payload damaged.
bool TakeViewInfoFromDragServer(std::vector<String>& names);

bool WriteViewPayload(const StringI& name, TransferArchive& archive);
bool PutViewOnDragServer(const StringI& name);
