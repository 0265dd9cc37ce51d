// The class, slot and datatype payloads of the clipboard and of drags: writing
// them from model elements and reading them into an object base.
//
// Payloads may come from another process. A class payload is read first into
// a scratch object base; only a payload that reads there to its end with
// every count, number, name and record version in range is pasted.
#pragma once

#include <cstdint>
#include <vector>

class Datatype;
class ModelClass;
class ObjectBase;
class ObjectBaseWindow;
class Slot;
class TransferArchive;

// The end codes of the "Duplicate class names" dialog; any other code is a
// close without a button, which skips the entry.
enum DuplicateNameChoice : int {
    DuplicateRename = 2,        // Yes: rename this class to the new-name field
    DuplicateOverwrite = 3,     // No: overwrite the existing class, ask again later
    DuplicateRenameAll = 50,    // Replace All: rename every later duplicate unasked
    DuplicateOverwriteAll = 51, // Replace None: overwrite every later duplicate unasked
};

// False and nothing written for an empty list; else the archive's soundness.
// The list is emptied (its classes stay).
bool WriteClassTransfer(ObjectBase* base, std::vector<ModelClass*>& classes, TransferArchive& archive);
// Reads a class payload into the object base (the window gives the view new
// classes join and the parent of questions; it may be none). False, with
// nothing created, when the payload is damaged.
bool ReadClassTransfer(ObjectBase* base, ObjectBaseWindow* window, TransferArchive& archive);
// Whether the payload would paste: it reads to its end in a scratch object
// base. The archive's position is kept.
bool CheckClassTransfer(const TransferArchive& archive);

// Removes every class nested, at any depth, in another listed class.
void KeepOutermostClasses(std::vector<ModelClass*>& classes);

// The slots of one class into the slot archive; the nested classes of
// kind-25 slots into the class archive and the local datatypes of kind-17
// slots into the datatype archive (an archive not needed stays empty).
bool WriteSlotTransfer(ModelClass* owner, const std::vector<Slot*>& slots, TransferArchive& classArchive,
                       TransferArchive& datatypeArchive, TransferArchive& slotArchive);
// Pastes whatever archives hold data into the target class; false, with
// nothing created, when one of them is damaged. An archive without data is
// given as an empty (reset) archive.
bool ReadSlotTransfer(ModelClass* target, TransferArchive& classArchive, TransferArchive& datatypeArchive,
                      TransferArchive& slotArchive);

bool WriteDatatypeTransfer(const std::vector<Datatype*>& datatypes, TransferArchive& archive);
// New global datatypes (Color with Color and Color1 present becomes Color2);
// false, with nothing created, when the payload is damaged.
bool ReadDatatypeTransfer(ObjectBase* base, TransferArchive& archive);
