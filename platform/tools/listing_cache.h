// The directory listings that case-insensitive resolution reads, kept for use
// again (inside the platform tools: direntry.cpp and file_stream.cpp).
//
// A kept listing is used while its directory shows the same identity and the
// same modification and change times as when it was read. A listing read while
// the directory's last change lay in the current clock tick is used once and
// not kept: a further change in the same tick would leave the times as they
// are. While a FileWriteBatch is open, the platform's own creations, renames
// and removals update the kept listing of their directory instead of making it
// stale; those listings are dropped when the batch ends.
#pragma once

#include <string>

#include "platform/tools/string.h"

namespace listing_cache {

// The entry of the directory (a disk path, no trailing '/') whose program
// text equals the wanted name without regard to case, as ResolveDiskPath takes
// it: an entry whose program text equals the wanted one exactly, else the
// first in sorted order. False when the directory cannot be read (found is
// then untouched); true with an empty found when no entry matches.
bool FindEntry(const std::string& directory, const String& wanted, std::string& found);

// The platform itself added or removed an entry (disk paths).
void NoteAdded(const std::string& path);
void NoteRemoved(const std::string& path);
// The platform renamed an entry (disk paths).
void NoteRenamed(const std::string& from, const std::string& to);

// Batches (FileWriteBatch, file_stream.h).
void BeginBatch();
void EndBatch();

}  // namespace listing_cache
