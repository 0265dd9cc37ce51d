/*
 * Copies classes, slots and datatypes into archive payloads and pastes them from there. A writer
 * numbers the carried classes from 1, depth first; a reader makes an empty class for each number
 * and fills it when its record comes, so a number can stand for a class that follows later. A
 * paste reads twice: first a copy into a scratch object base, then, if that succeeded, the archive
 * itself into the real one. SlotTransferTables carries numbers and archives through the calls.
 * Prepared classes that did not get into the class list are deleted at the end.
 */
#include "model/class_transfer.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cpptext/text_utils.h"
#include "foundation/transfer_archive.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/element_ref.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/slot_transfer.h"

namespace {

// Bytes every carried class takes at least: its name's length word and the
// version word of its record.
constexpr uint64_t MinClassBytes = 8;
// Kind, five strings, flag, two strings, two numbers.
constexpr uint64_t MinRelationshipBytes = 44;
// A datatype record: name, kind, flag, two strings, count, stamp version, module.
constexpr uint64_t MinDatatypeBytes = 29;
// Times the duplicate-name dialog is asked about one entry at most.
constexpr int MaxQuestions = 100;
// Longest class name a payload may carry.
constexpr uint32_t MaxNameLength = 255;

// A name a payload may give a class: printable, no blank, no list separator.
bool IsAcceptableName(const StringI& name) {
    const uint32_t n = name.Length();
    if (n == 0 || n > MaxNameLength) return false;
    for (const char* p = name.GetStr(); *p; ++p) {
        // The cast keeps bytes above 0x7F from turning negative, which would make them fail the
        // test against the blank; such characters are accepted.
        const auto c = static_cast<unsigned char>(*p);
        if (c <= ' ' || c == ',' || c == 0x7F) return false;
    }
    return true;
}

// Numbers the class and its nested classes depth first, in record order.
void NumberClass(ModelClass* cls, SlotTransferTables& tables, std::vector<ModelClass*>& order) {
    // A class that already has a number keeps it, so one that is listed twice or reached again
    // through a slot is numbered once. For A with nested class N, followed by B, the numbers are A
    // 1, N 2 and B 3. Number 0 is left free for classes that are not carried.
    if (!cls || tables.classNumbers.count(cls)) return;
    tables.classNumbers[cls] = static_cast<int32_t>(order.size() + 1);
    order.push_back(cls);
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        if (slot->GetKind() == SlotNestedClass) NumberClass(slot->GetNestedClass(), tables, order);
    }
}

void WriteInheritances(const std::vector<ModelClass*>& listed, const SlotTransferTables& tables,
                       TransferArchive& archive) {
    // Takes the links from the superclass's side, so that a link is not written a second time from
    // the subclass. A link to a class outside the payload is left out.
    for (ModelClass* cls : listed) {
        for (InheritanceLink* link : cls->GetSubclassLinks().Items<InheritanceLink>()) {
            const int32_t sub = tables.NumberOf(link->GetClass());
            if (sub == 0) continue;
            archive.WriteLong(tables.NumberOf(cls));
            archive.WriteLong(sub);
            archive.WriteLong(link->IsVirtual() ? 1 : 0);
            archive.WriteLong(link->GetAccess());
            archive.WriteStringI(link->GetTemplateParameters());
            archive.WriteLong(link->GetSqlMode());
        }
    }
    // The closing record has the same six fields as a link, since the reader takes in a whole
    // record before it looks at the class numbers.
    for (int i = 0; i < 4; ++i) archive.WriteLong(0);
    archive.WriteStringI(StringI());
    archive.WriteLong(0);
}

void WriteRelationships(ObjectBase* base, const SlotTransferTables& tables, TransferArchive& archive) {
    // Collected first because the count stands ahead of the records. Both ends must be carried,
    // and inheritance is left to WriteInheritances.
    std::vector<Relationship*> carried;
    for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) {
        if (r->GetKind() != RelationshipInheritance && tables.NumberOf(r->GetSourceClass()) &&
            tables.NumberOf(r->GetTargetClass()))
            carried.push_back(r);
    }
    archive.WriteLong(static_cast<int32_t>(carried.size()));
    for (Relationship* r : carried) {
        archive.WriteLong(r->GetKind());
        // The qualified names of both classes are read back and ignored; the class numbers at the
        // end of the record identify them. The eleven fields take at least 4 bytes each, which
        // gives the 44 of MinRelationshipBytes.
        archive.WriteStringI(r->GetSourceClass()->GetQualifiedName());
        archive.WriteStringI(r->GetSlotName());
        archive.WriteStringI(r->GetStoredName());
        archive.WriteStringI(r->GetStoredComment());
        archive.WriteLong(r->IsInverse() ? 1 : 0);
        archive.WriteStringI(r->GetTargetClass()->GetQualifiedName());
        Relationship* inverse = r->GetInverse();
        archive.WriteStringI(inverse ? inverse->GetSlotName() : StringI());
        archive.WriteStringI(inverse ? inverse->GetStoredName() : StringI());
        archive.WriteLong(tables.NumberOf(r->GetSourceClass()));
        archive.WriteLong(tables.NumberOf(r->GetTargetClass()));
    }
}

void AddTransferRelationship(ObjectBase* base, int32_t kind, ModelClass* source, ModelClass* target,
                             const StringI& slotName, const StringI& name, const StringI& comment,
                             const StringI& inverseSlotName, const StringI& inverseName) {
    // The slot may be missing, in which case the relationship is made without one.
    Slot* slot = source->FindDataSlot(slotName.GetStr());
    auto* relationship = new Relationship(source, target, kind, slot);
    relationship->SetName(name);
    relationship->SetStoredComment(comment.GetStr());
    Relationship* half = nullptr;
    // Three cases: an inverse slot name that is found gives a half tied to that slot, with the two
    // slots linked both ways; a slot name that is not found gives no half; a stored name without a
    // slot name gives a half with no slot.
    if (!inverseSlotName.IsEmpty()) {
        if (Slot* inverseSlot = target->FindDataSlot(inverseSlotName.GetStr())) {
            half = new Relationship(target, source, kind, inverseSlot);
            inverseSlot->SetInverseSlot(slot);
            if (slot) slot->SetInverseSlot(inverseSlot);
        }
    } else if (!inverseName.IsEmpty()) {
        half = new Relationship(target, source, kind, nullptr);
    }
    if (half) {
        half->SetIsInverse(true);
        half->SetName(inverseName);
        half->SetInverse(relationship);
        relationship->SetInverse(half);
    }
    // The half does not go into the list; it is reached through the relationship it is the inverse
    // of.
    base->GetRelationshipList().Append(relationship);
}

// The inheritance records up to their terminator; a class number outside the
// carried classes is a damaged payload. Links of skipped classes are dropped.
template <class Skipped>
bool ReadTransferInheritances(ObjectBase* base, TransferArchive& archive, const SlotTransferTables& tables,
                              Skipped skipped) {
    const auto carried = static_cast<int32_t>(tables.preparedClasses.size());
    for (;;) {
        const int32_t super = archive.GetLong();
        const int32_t sub = archive.GetLong();
        const int32_t isVirtual = archive.GetLong();
        const int32_t access = archive.GetLong();
        StringI arguments;
        archive.ReadStringI(arguments);
        const int32_t sqlMode = archive.GetLong();
        // Checked before the class numbers, as a failed read must not pass for the closing record.
        if (!archive.IsOk()) return false;
        if (super == 0 || sub == 0) return true;
        // With 3 classes carried, numbers 1 to 3 are valid and 4 fails the read.
        if (super < 0 || sub < 0 || super > carried || sub > carried) return false;
        ModelClass* superclass = tables.PreparedClass(super);
        ModelClass* subclass = tables.PreparedClass(sub);
        // The record has been read in full by now, so leaving it out keeps the archive in step.
        if (skipped(superclass) || skipped(subclass)) continue;
        base->AddInheritance(superclass, subclass, isVirtual != 0, access, arguments.GetStr(), sqlMode);
    }
}

template <class Skipped>
bool ReadTransferRelationships(ObjectBase* base, TransferArchive& archive, const SlotTransferTables& tables,
                               Skipped skipped) {
    const int32_t count = archive.GetLong();
    // The count is checked against the bytes before anything is made from it: 3 relationships need
    // 3 * 44 = 132 bytes. Negative counts are turned away before the cast could make them huge.
    if (!archive.IsOk() || count < 0 || !archive.CanHold(static_cast<uint64_t>(count), MinRelationshipBytes))
        return false;
    const auto carried = static_cast<int32_t>(tables.preparedClasses.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = archive.GetLong();
        StringI ignored, slotName, name, comment, inverseSlotName, inverseName;
        archive.ReadStringI(ignored);
        archive.ReadStringI(slotName);
        archive.ReadStringI(name);
        archive.ReadStringI(comment);
        archive.GetLong();
        archive.ReadStringI(ignored);
        archive.ReadStringI(inverseSlotName);
        archive.ReadStringI(inverseName);
        const int32_t sourceNumber = archive.GetLong();
        const int32_t targetNumber = archive.GetLong();
        if (!archive.IsOk()) return false;
        // Inheritance has records of its own, so it is no valid kind here.
        if (kind != RelationshipMemberClass && kind != RelationshipReference) return false;
        if (sourceNumber < 1 || targetNumber < 1 || sourceNumber > carried || targetNumber > carried) return false;
        ModelClass* source = tables.PreparedClass(sourceNumber);
        ModelClass* target = tables.PreparedClass(targetNumber);
        if (skipped(source) || skipped(target)) continue;
        AddTransferRelationship(base, kind, source, target, slotName, name, comment, inverseSlotName, inverseName);
    }
    return true;
}

// Reads the listed and carried counts and makes the carried classes (not yet
// in the class list); false when the counts do not fit the bytes.
bool PrepareTransferClasses(ObjectBase* base, TransferArchive& archive, int32_t minListed, SlotTransferTables& tables,
                            std::vector<ModelClass*>& prepared, int32_t& listed) {
    listed = archive.GetLong();
    const int32_t carried = archive.GetLong();
    // Listed counts the entries, carried also counts the classes nested in them, so carried cannot
    // be the smaller. On failure nothing has been made yet, and prepared is still as it was.
    if (!archive.IsOk() || listed < minListed || carried < listed ||
        !archive.CanHold(static_cast<uint64_t>(carried), MinClassBytes))
        return false;
    for (int32_t i = 0; i < carried; ++i) {
        auto* cls = new ModelClass(base);
        // prepared keeps the classes made here for the clean-up, while tables.preparedClasses may
        // later be changed to hold an existing class or none.
        prepared.push_back(cls);
        tables.preparedClasses.push_back(cls);
    }
    tables.classArchive = &archive;
    return true;
}

// One read of a class payload. In a scratch object base nothing is asked and
// every inconsistency makes the read fail; the real read follows only a
// scratch read that succeeded.
class ClassPayloadReader {
public:
    ClassPayloadReader(ObjectBase* base, ObjectBaseWindow* window, TransferArchive& archive, bool scratch)
        : base_(base), window_(window), archive_(archive), scratch_(scratch) {}
    ~ClassPayloadReader() { DropUnused(); }

    // Counts, then the prepared classes.
    bool Prepare() {
        if (!PrepareTransferClasses(base_, archive_, 1, tables_, prepared_, listed_)) return false;
        for (ModelClass* cls : prepared_) Hold(cls);
        return true;
    }

    // Reading an entry can use up several numbers, one for the class and more for the classes
    // nested in it. With 2 listed and 3 carried classes the loop makes two rounds, and the scratch
    // read insists on that match.
    bool ReadEntries() {
        int32_t entries = 0;
        while (tables_.classCounter < static_cast<int32_t>(tables_.preparedClasses.size())) {
            if (scratch_ && entries == listed_) return false;   // carried count does not match
            if (!ReadEntry()) return false;
            ++entries;
        }
        return archive_.IsOk() && (!scratch_ || entries == listed_);
    }

    bool ReadInheritances() {
        return ReadTransferInheritances(base_, archive_, tables_, [this](ModelClass* c) { return IsSkipped(c); });
    }

    bool ReadRelationships() {
        return ReadTransferRelationships(base_, archive_, tables_, [this](ModelClass* c) { return IsSkipped(c); });
    }

    // The prepared classes that took no part are destroyed; slots still
    // pointing at one of them take the class that replaced it.
    void Finish() {
        // Runs at the end of the read and again from the destructor, before the replaced classes
        // are deleted. Slots moved by the first run no longer match a replaced class in the
        // second.
        if (replaced_.empty()) return;
        for (ModelClass* cls : pasted_) Remap(cls);
    }

private:
    void Remap(ModelClass* cls) {
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            // A class replaced by one that went since points at none.
            auto found = replaced_.find(slot->GetValueClassUnchecked());
            if (found != replaced_.end()) slot->SetValueClass(Went(found->second) ? nullptr : found->second);
            if (slot->GetKind() == SlotNestedClass && slot->GetNestedClass()) Remap(slot->GetNestedClass());
        }
    }

    // A null class stands for a number whose class went during a question, so links to it are
    // dropped like those of a skipped entry.
    bool IsSkipped(ModelClass* cls) const { return !cls || skipped_.count(cls) != 0; }

    // The classes the paste holds (prepared, and existing ones it overwrites)
    // are held with a reference that knows when one goes.
    void Hold(ModelClass* cls) { held_.emplace(cls, ElementRef<ModelClass>(cls)); }
    bool Went(const ModelClass* cls) const {
        // Looks up the pointer and asks the reference without touching the class, so it works for
        // one that is already destroyed. A class that is not held counts as present.
        auto found = held_.find(cls);
        return found != held_.end() && found->second.Went();
    }
    // A question leaves the other windows usable: a class the paste already
    // entered or overwrote (and the classes nested in it) may go while it is
    // up. It is the paste's no more: its number stands for no class.
    void DropGone() {
        for (ModelClass*& cls : tables_.preparedClasses)
            if (Went(cls)) cls = nullptr;
        std::erase_if(pasted_, [this](const ModelClass* cls) { return Went(cls); });
    }

    // Settles the name first, then takes the next class number, then reads the record. The number
    // and the record are used up for a skipped entry too, or the entries after it would be out of
    // step.
    bool ReadEntry() {
        StringI name;
        archive_.ReadStringI(name);
        if (!archive_.IsOk() || !IsAcceptableName(name)) return false;
        // The name as stored, needed at the end to replace it in a class that gets another one.
        const StringI asRead = name;
        ModelClass* existing = base_->FindClass(name.GetStr());
        bool skip = false;
        if (existing) {
            // The free name made from the pasted one: every rename but the
            // one to a free name the user typed takes it.
            StringI generated = name;
            for (int guard = 0; guard < 100000 && base_->FindClass(generated.GetStr()); ++guard)
                IncrementNameSuffix(generated);
            StringI renamed = generated;
            // Starts from the last answer, so a rename or overwrite meant for the remaining
            // entries skips the question loop.
            int choice = choice_;
            // The question leaves other windows usable: the class of the name may go meanwhile.
            const ElementRef<ModelClass> kept(existing);
            if (!scratch_ && base_->AreWarningsEnabled()) {
                auto& ask = GetModelDialogMakers().runDuplicateClassNames;
                // A new name that is taken or no class name asks again with it.
                StringI proposal = generated;
                // Asks while the answer covers one entry. The loop ends on an answer other than a
                // plain rename, on a typed name that is acceptable and free, or after 100
                // questions; a name that fails is offered again for correction.
                for (int tries = 0; ask && (choice == DuplicateRename || choice == DuplicateOverwrite); ++tries) {
                    if (tries == MaxQuestions) {
                        choice = 0;   // as if closed: the entry is skipped
                        break;
                    }
                    StringI field = proposal;
                    choice = ask(window_ ? window_->GetWindow() : nullptr, name, field);
                    if (choice != DuplicateRename) break;
                    if (IsAcceptableName(field) && !base_->FindClass(field.GetStr())) {
                        renamed = field;
                        break;
                    }
                    proposal = field;
                }
                if (!ask) choice = DuplicateRenameAll;   // no dialog: never overwrite unasked
                // A closed dialog gives none of the four answers. It skips this entry, but the
                // next one has to be asked about again, so DuplicateRename is remembered in its
                // place.
                choice_ = choice == DuplicateRename || choice == DuplicateOverwrite || choice == DuplicateRenameAll ||
                                  choice == DuplicateOverwriteAll
                              ? choice
                              : DuplicateRename;
                if (ask) DropGone();
            } else {
                // In a scratch read, or with warnings off, a taken name is settled by the
                // generated one without asking.
                choice = DuplicateRenameAll;
            }
            if (choice == DuplicateRename) {
                name = renamed;
                // A null existing means that the entry goes in as a new class.
                existing = nullptr;
            } else if (choice == DuplicateRenameAll) {
                name = generated;
                existing = nullptr;
            } else if (choice == DuplicateOverwrite || choice == DuplicateOverwriteAll) {
                // A class that went meanwhile is none to overwrite: its name
                // is free again, unless another class took it.
                if (!kept) {
                    if (base_->FindClass(name.GetStr())) name = generated;
                    existing = nullptr;
                } else if (!existing->MayModify()) {
                    // A class the user may not change is never overwritten.
                    name = generated;
                    existing = nullptr;
                }
            } else {
                skip = true;   // closed without a button
                existing = nullptr;
            }
        }

        const int32_t number = ++tables_.classCounter;
        ModelClass* cls = tables_.PreparedClass(number);
        if (existing) {
            Hold(existing);
            // The existing class takes over the number, so links read later go to it. Slots that
            // already point at the prepared class are put right by Remap.
            replaced_[cls] = existing;
            tables_.preparedClasses[static_cast<size_t>(number) - 1] = existing;
            cls = existing;
        } else if (skip) {
            skipped_.insert(cls);
        } else {
            cls->SetName(name);
            base_->AddClass(cls, window_ ? window_->GetView() : nullptr);
            // DropUnused deletes a prepared class that is not in the class list, so the class must
            // be there after this line.
            if (!base_->GetClassList().Contains(cls)) base_->GetClassList().Append(cls);
        }
        // Peeking leaves the version word in place for ReadTransfer, which reads the record from
        // its start.
        if (archive_.PeekLong() != 1) return false;   // only record version 1 is known
        cls->ReadTransfer(archive_, &tables_);
        if (!archive_.IsOk()) return false;
        // A skipped class stays out of pasted_ and does not mark the object base as modified here.
        if (skip) return true;
        pasted_.push_back(cls);
        base_->SetModified();
        if (!existing && !(asRead == name)) cls->ReplaceText(asRead.GetStr(), name.GetStr(), true, false);
        return true;
    }

    // Classes the paste did not enter into the object base (replaced or
    // skipped entries, numbers never reached) are destroyed; a skipped class
    // takes the nested classes read into it along.
    void DropUnused() {
        // Slots have to be moved off the replaced classes before those are deleted.
        Finish();
        std::vector<ModelClass*> unused;
        for (ModelClass* cls : prepared_)
            if (!Went(cls) && !base_->GetClassList().Contains(cls)) unused.push_back(cls);
        // Classes that never entered the object base leave it unmodified.
        const bool modified = base_->IsModified();
        for (ModelClass* cls : unused) delete cls;
        if (!modified) base_->SetModified(false);
    }

    ObjectBase* base_;
    ObjectBaseWindow* window_;
    TransferArchive& archive_;
    bool scratch_;
    int32_t listed_ = 0;
    int choice_ = DuplicateRename;
    SlotTransferTables tables_;
    std::vector<ModelClass*> prepared_;
    std::vector<ModelClass*> pasted_;
    std::unordered_set<ModelClass*> skipped_;
    // Leads from a prepared class to the existing one that is overwritten in its place.
    std::unordered_map<ModelClass*, ModelClass*> replaced_;
    std::unordered_map<const ModelClass*, ElementRef<ModelClass>> held_;
};

// A copy of the archive's data, positioned after the length word.
std::unique_ptr<TransferArchive> CopyOf(const TransferArchive& archive) {
    // The source is left as it is, so the real read can start from the same archive afterwards.
    // Null means that there were no bytes or that the copy did not take them.
    auto copy = std::make_unique<TransferArchive>();
    std::unique_ptr<uint8_t[]> bytes(archive.CopyToHeap());
    if (!bytes || !copy->PasteFromBytes(bytes.get(), archive.GetLength())) return nullptr;
    return copy;
}

}  // namespace

// Nested classes travel inside the class around them, so a class enclosed by another in the list
// is dropped, as are nulls and repeats. A, N nested in A, A again and B become A and B, in the
// order of first appearance.
void KeepOutermostClasses(std::vector<ModelClass*>& classes) {
    std::vector<ModelClass*> kept;
    for (ModelClass* cls : classes) {
        if (!cls) continue;
        bool nested = false;
        for (ModelClass* other : classes) {
            if (other && other != cls && other->EnclosesClass(cls)) nested = true;
        }
        bool seen = false;
        for (ModelClass* k : kept) seen = seen || k == cls;
        if (!nested && !seen) kept.push_back(cls);
    }
    classes = kept;
}

bool WriteClassTransfer(ObjectBase* base, std::vector<ModelClass*>& classes, TransferArchive& archive) {
    if (!base || classes.empty()) return false;
    SlotTransferTables tables;
    tables.classArchive = &archive;
    std::vector<ModelClass*> order;
    // All classes are numbered before the first record is written, as a record may refer to a
    // class further on. The list should hold outermost classes, as KeepOutermostClasses leaves it:
    // a class nested in another listed one would get an entry of its own but no number of its own.
    for (ModelClass* cls : classes) NumberClass(cls, tables, order);
    archive.BeginWrite();
    archive.WriteLong(static_cast<int32_t>(classes.size()));
    archive.WriteLong(static_cast<int32_t>(order.size()));
    for (ModelClass* cls : classes) {
        archive.WriteStringI(cls->GetName());
        cls->WriteTransfer(archive, &tables);
    }
    WriteInheritances(classes, tables, archive);
    WriteRelationships(base, tables, archive);
    // The caller's list is emptied even when the archive reports an error.
    classes.clear();
    return archive.IsOk();
}

bool CheckClassTransfer(const TransferArchive& archive) {
    std::unique_ptr<TransferArchive> copy = CopyOf(archive);
    if (!copy) return false;
    // Declared before the reader so that it outlives it, as the reader's destructor still uses the
    // object base. The calls below follow the order of the payload and stop at the first failure.
    ObjectBase scratch;
    ClassPayloadReader reader(&scratch, nullptr, *copy, true);
    return reader.Prepare() && reader.ReadEntries() && reader.ReadInheritances() && reader.ReadRelationships() &&
           copy->IsOk();
}

bool ReadClassTransfer(ObjectBase* base, ObjectBaseWindow* window, TransferArchive& archive) {
    if (!base || !archive.IsOk() || !CheckClassTransfer(archive)) return false;
    ClassPayloadReader reader(base, window, archive, false);
    if (!reader.Prepare()) return false;
    const bool read = reader.ReadEntries() && reader.ReadInheritances() && reader.ReadRelationships();
    reader.Finish();
    return read;
}

// ---------------------------------------------------------------------------
// Slots

bool WriteSlotTransfer(ModelClass* owner, const std::vector<Slot*>& slots, TransferArchive& classArchive,
                       TransferArchive& datatypeArchive, TransferArchive& slotArchive) {
    if (!owner) return false;
    SlotTransferTables tables;
    std::vector<ModelClass*> nested;
    int32_t datatypes = 0;
    for (Slot* slot : slots) {
        if (slot->GetKind() == SlotNestedClass && slot->GetNestedClass()) nested.push_back(slot->GetNestedClass());
        if (slot->GetDeclaredKind() == SlotDatatype && slot->GetLocalDatatype()) ++datatypes;
    }
    std::vector<ModelClass*> order;
    // The class and datatype archives are started only if a slot has such content, since the
    // reader decides by HasData what there is to read.
    if (!nested.empty()) {
        for (ModelClass* cls : nested) NumberClass(cls, tables, order);
        classArchive.BeginWrite();
        classArchive.WriteLong(static_cast<int32_t>(nested.size()));
        classArchive.WriteLong(static_cast<int32_t>(order.size()));
        tables.classArchive = &classArchive;
    }
    if (datatypes) {
        datatypeArchive.BeginWrite();
        datatypeArchive.WriteLong(datatypes);
        tables.datatypeArchive = &datatypeArchive;
    }
    slotArchive.BeginWrite();
    slotArchive.WriteLong(static_cast<int32_t>(slots.size()));
    // The slots write their nested classes and datatypes through the archives in tables, so the
    // class links can follow only after this loop.
    for (Slot* slot : slots) slot->WriteTransfer(slotArchive, &tables);
    if (!nested.empty()) {
        WriteInheritances(nested, tables, classArchive);
        // Without an object base a count of 0 stands in for the relationships, because the reader
        // expects one.
        if (ObjectBase* base = owner->GetObjectBase()) WriteRelationships(base, tables, classArchive);
        else classArchive.WriteLong(0);
    }
    return slotArchive.IsOk() && classArchive.IsOk() && datatypeArchive.IsOk();
}

namespace {

// Reads the slots (and the classes and datatypes they carry) into the class.
class SlotPayloadReader {
public:
    SlotPayloadReader(ModelClass* target, TransferArchive& classes, TransferArchive& datatypes,
                      TransferArchive& slots, bool scratch)
        : target_(target), classes_(classes), datatypes_(datatypes), slots_(slots), scratch_(scratch) {}

    // The slot archive leads when it has data, and the other two then supply what its slots carry.
    // A class or datatype payload by itself is turned into new nested-class or datatype slots.
    bool Read() {
        const bool hasClasses = classes_.HasData();
        const bool hasDatatypes = datatypes_.HasData();
        if (slots_.HasData()) return ReadSlots(hasClasses, hasDatatypes);
        if (hasClasses) return ReadClassesAlone();
        if (hasDatatypes) return ReadDatatypesAlone();
        return false;
    }

private:
    ObjectBase* Base() const { return target_->GetObjectBase(); }

    bool ReadSlots(bool hasClasses, bool hasDatatypes) {
        const int32_t count = slots_.GetLong();
        // The 4 bytes are the version word that a slot record begins with; the loop below tests it
        // before it makes a slot.
        if (!slots_.IsOk() || count < 0 || !slots_.CanHold(static_cast<uint64_t>(count), 4)) return false;
        SlotTransferTables tables;
        std::vector<ModelClass*> prepared;
        int32_t listed = 0;
        if (hasClasses && !PrepareTransferClasses(Base(), classes_, 0, tables, prepared, listed))
            return Drop(prepared, false);
        if (hasDatatypes) {
            const int32_t datatypes = datatypes_.GetLong();
            if (!datatypes_.IsOk() || datatypes < 0 ||
                !datatypes_.CanHold(static_cast<uint64_t>(datatypes), MinDatatypeBytes))
                return Drop(prepared, false);
            tables.datatypeArchive = &datatypes_;
        }
        for (int32_t i = 0; i < count && slots_.IsOk(); ++i) {
            if (slots_.PeekLong() != Slot::TransferVersion) return Drop(prepared, false);
            auto* slot = new Slot(target_);
            slot->ReadTransfer(slots_, &tables);
            slot->Changed(true);
        }
        bool ok = slots_.IsOk() && classes_.IsOk() && datatypes_.IsOk();
        // The links stand behind the class records, which the slots have read by now.
        if (ok && hasClasses) ok = ReadLinks(tables);
        target_->Changed(false);
        MarkHeaderChanged();
        return Drop(prepared, ok);
    }

    bool ReadClassesAlone() {
        SlotTransferTables tables;
        std::vector<ModelClass*> prepared;
        int32_t listed = 0;
        if (!PrepareTransferClasses(Base(), classes_, 1, tables, prepared, listed)) return Drop(prepared, false);
        for (int32_t i = 0; i < listed; ++i) {
            StringI name;
            classes_.ReadStringI(name);
            if (!classes_.IsOk() || !IsAcceptableName(name) || classes_.PeekLong() != 1) return Drop(prepared, false);
            auto* slot = new Slot(target_);
            slot->SetAccess(AccessPublic);
            slot->SetKind(SlotNestedClass);
            // Adds underscores until the qualified name is free: with Outer::Item and Outer::Item_
            // taken, the class becomes Item__. At most 100000 names are tried.
            for (int guard = 0; guard < 100000; ++guard) {
                StringI qualified = target_->GetQualifiedName();
                qualified += "::";
                qualified += name;
                if (!Base()->FindClass(qualified.GetStr())) break;
                name += "_";
            }
            slot->SetName(name);
            // Takes the number for the listed class; ReadTransfer takes those of the classes
            // nested in it, so at the end the counter must equal the number of prepared classes.
            ModelClass* cls = tables.PreparedClass(++tables.classCounter);
            if (!cls) return Drop(prepared, false);
            slot->SetNestedClass(cls);
            cls->SetEnclosingSlot(slot);
            cls->SetName(name);
            Base()->AddClass(cls, nullptr);
            // As in the class paste, a prepared class missing from the list would be deleted, here
            // by Drop.
            if (!Base()->GetClassList().Contains(cls)) Base()->GetClassList().Append(cls);
            cls->ReadTransfer(classes_, &tables);
            slot->Changed(true);
        }
        bool ok = classes_.IsOk() && tables.classCounter == static_cast<int32_t>(prepared.size());
        if (ok) ok = ReadLinks(tables);
        classes_.Reset();
        target_->Changed(false);
        MarkHeaderChanged();
        return Drop(prepared, ok);
    }

    bool ReadDatatypesAlone() {
        const int32_t count = datatypes_.GetLong();
        if (!datatypes_.IsOk() || count < 0 || !datatypes_.CanHold(static_cast<uint64_t>(count), MinDatatypeBytes))
            return false;
        for (int32_t i = 0; i < count && datatypes_.IsOk(); ++i) {
            auto* slot = new Slot(target_);
            slot->SetAccess(AccessProtected);
            slot->SetKind(SlotDatatype);
            Datatype* datatype = slot->GetLocalDatatype();
            if (!datatype) break;
            datatype->ReadFromArchive(datatypes_);
            StringI name = datatype->GetName();
            if (!IsAcceptableName(name)) {
                datatypes_.SetError();
                break;
            }
            for (int guard = 0; guard < 100000; ++guard) {
                StringI qualified = target_->GetQualifiedName();
                qualified += "::";
                qualified += name;
                Datatype* found = FindDatatypeInBase(Base(), qualified.GetStr());
                // The datatype just read may itself be found under the name, which is no clash.
                if (!found || found == datatype) break;
                name += "_";
            }
            slot->SetName(name);
            datatype->SetName(slot->GetQualifiedName().GetStr());
            slot->Changed(true);
        }
        datatypes_.Reset();
        MarkHeaderChanged();
        return true;
    }

    bool ReadLinks(SlotTransferTables& tables) {
        auto none = [](ModelClass* c) { return c == nullptr; };
        return ReadTransferInheritances(Base(), classes_, tables, none) &&
               ReadTransferRelationships(Base(), classes_, tables, none);
    }

    void MarkHeaderChanged() {
        if (scratch_) return;
        if (Module* module = target_->GetHeaderModule(true)) module->MarkChanged(true);
    }

    // Prepared classes that no slot took are destroyed.
    bool Drop(std::vector<ModelClass*>& prepared, bool ok) {
        // Classes in the class list belong to the object base and are kept. ok is handed through,
        // so that callers can clean up and return in one step.
        std::vector<ModelClass*> unused;
        for (ModelClass* cls : prepared)
            if (!Base()->GetClassList().Contains(cls)) unused.push_back(cls);
        for (ModelClass* cls : unused) delete cls;
        prepared.clear();
        return ok;
    }

    ModelClass* target_;
    TransferArchive& classes_;
    TransferArchive& datatypes_;
    TransferArchive& slots_;
    bool scratch_;
};

// A scratch class in a scratch object base named like the target.
bool CheckSlotTransfer(ModelClass* target, TransferArchive& classes, TransferArchive& datatypes,
                       TransferArchive& slots) {
    auto copyOrEmpty = [](TransferArchive& archive) {
        // An archive without data is replaced by an empty one, so a null copy always means that
        // copying failed.
        return archive.HasData() ? CopyOf(archive) : std::make_unique<TransferArchive>();
    };
    // An archive that holds no bytes may be not ok, as it is simply not in use; one with bytes
    // must be ok.
    if ((classes.GetLength() && !classes.IsOk()) || (datatypes.GetLength() && !datatypes.IsOk()) ||
        (slots.GetLength() && !slots.IsOk()))
        return false;
    auto c = copyOrEmpty(classes);
    auto d = copyOrEmpty(datatypes);
    auto s = copyOrEmpty(slots);
    if (!c || !d || !s) return false;
    ObjectBase scratch;
    auto* cls = new ModelClass(&scratch);
    cls->SetName(target->GetName());
    scratch.GetClassList().Append(cls);
    SlotPayloadReader reader(cls, *c, *d, *s, true);
    return reader.Read();
}

}  // namespace

bool ReadSlotTransfer(ModelClass* target, TransferArchive& classArchive, TransferArchive& datatypeArchive,
                      TransferArchive& slotArchive) {
    // A class the user may not change takes no pasted slots.
    if (!target || !target->GetObjectBase() || !target->MayModify()) return false;
    // The check works on copies, so the three archives are still unread afterwards.
    if (!CheckSlotTransfer(target, classArchive, datatypeArchive, slotArchive)) return false;
    SlotPayloadReader reader(target, classArchive, datatypeArchive, slotArchive, false);
    return reader.Read();
}

// ---------------------------------------------------------------------------
// Datatypes

bool WriteDatatypeTransfer(const std::vector<Datatype*>& datatypes, TransferArchive& archive) {
    archive.BeginWrite();
    archive.WriteLong(static_cast<int32_t>(datatypes.size()));
    for (Datatype* datatype : datatypes) datatype->WriteToArchive(archive);
    return archive.IsOk();
}

namespace {

bool ReadDatatypes(ObjectBase* base, TransferArchive& archive, bool scratch) {
    const int32_t count = archive.GetLong();
    if (!archive.IsOk() || count < 0 || !archive.CanHold(static_cast<uint64_t>(count), MinDatatypeBytes))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        auto* datatype = new Datatype(base);
        datatype->ReadFromArchive(archive);
        const StringI stored = datatype->GetName();
        if (!archive.IsOk() || !IsAcceptableName(stored)) {
            // Not in the datatype list yet, so it has to be freed here.
            delete datatype;
            return false;
        }
        StringI name = stored;
        for (unsigned long n = 1; base->FindDatatype(name.GetStr()) && n < 100000; ++n) {
            // The number goes on the stored name each time: with Money and Money1 taken the result
            // is Money2, not Money12.
            name = stored;
            name += String(n).GetStr();
        }
        datatype->SetName(name.GetStr());
        base->GetDatatypeList().Append(datatype);
        if (!scratch) base->NotifyDatatypeChanged(datatype, false);
    }
    if (count) base->SetModified();
    archive.Reset();
    return true;
}

}  // namespace

bool ReadDatatypeTransfer(ObjectBase* base, TransferArchive& archive) {
    if (!base || !archive.IsOk()) return false;
    std::unique_ptr<TransferArchive> copy = CopyOf(archive);
    if (!copy) return false;
    {
        // Lives in its own block, so the scratch object base is gone before the real read starts.
        ObjectBase scratch;
        if (!ReadDatatypes(&scratch, *copy, true)) return false;
    }
    return ReadDatatypes(base, archive, false);
}
