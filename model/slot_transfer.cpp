// The slot record of a transfer (clipboard, drag) and the tables shared by the
// records of one transfer.
#include "model/slot_transfer.h"

#include <cstring>
#include <new>

#include "cpptext/text_utils.h"
#include "foundation/transfer_archive.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"

// 0 can mean "not carried" because carried classes are numbered from 1. A null class gives 0 too.
// ReadTransfer answers a 0 by looking the class up by name.
int32_t SlotTransferTables::NumberOf(const ModelClass* cls) const {
    auto found = cls ? classNumbers.find(cls) : classNumbers.end();
    return found == classNumbers.end() ? 0 : found->second;
}

ModelClass* SlotTransferTables::PreparedClass(int32_t number) const {
    // The lower bound is tested before the cast, which would turn a negative number into a huge
    // one. With three prepared classes, 3 gives the last entry and 4 gives null.
    if (number < 1 || static_cast<size_t>(number) > preparedClasses.size()) return nullptr;
    return preparedClasses[static_cast<size_t>(number) - 1];
}

namespace {


// Starting from 0 makes the flag false if the read stores nothing. Any other value than 0 counts
// as true.
bool ReadFlag(TransferArchive& archive) {
    uint8_t flag = 0;
    archive.ReadByte(flag);
    return flag != 0;
}

// ObjectBase::AddClass registers the class with the object base and its
// windows; the class list must own it in any case.
void AddClassToBase(ObjectBase* base, ModelClass* cls) {
    base->AddClass(cls, nullptr);
    if (!base->GetClassList().Contains(cls)) base->GetClassList().Append(cls);
}

// Returns the text by value for fields that need a check or a lookup first, or that are read only
// to move past them.
StringI ReadText(TransferArchive& archive) {
    StringI text;
    archive.ReadStringI(text);
    return text;
}

}  // namespace

// The order of these calls is the record format. ReadTransfer takes the fields in the same order
// and under the same kind tests, so a field added, moved or made conditional here needs the
// matching change there.
void Slot::WriteTransfer(TransferArchive& archive, SlotTransferTables* tables) const {
    archive.WriteLong(TransferVersion);
    archive.WriteStringI(name_);
    archive.WriteLong(GetSpecialMethodKind());
    archive.WriteByte(isStatic_ ? 1 : 0);
    archive.WriteULong(access_);
    archive.WriteULong(kind_);
    archive.WriteStringI(comment_);
    archive.WriteStringI(implementationComment_);
    archive.WriteByte(isVirtual_ ? 1 : 0);
    archive.WriteByte(isInline_ ? 1 : 0);
    archive.WriteByte(isConst_ ? 1 : 0);
    archive.WriteStringI(returnType_);
    archive.WriteStringI(GetParameterText());
    archive.WriteStringI(body_);
    archive.WriteULong(minCardinality_);
    archive.WriteStringI(maxCardinality_);
    archive.WriteStringI(initialValue_);
    ModelClass* valueClass = GetValueClass();
    archive.WriteStringI(valueClass ? valueClass->GetName() : StringI());
    // Both name and number are written: a number other than 0 points to a class carried in this
    // transfer, while 0 tells the reader to use the name.
    archive.WriteLong(tables ? tables->NumberOf(valueClass) : 0);
    archive.WriteStringI(userTypeText_);
    archive.WriteStringI(enumValue_);
    ElementStamp::WriteToArchive(archive);
    // The datatype goes to its own archive and leaves no trace in this one. Reader and writer must
    // therefore agree on the condition, or the datatype records no longer match their slots.
    if (kind_ == SlotDatatype && tables && tables->datatypeArchive && localDatatype_)
        localDatatype_->WriteToArchive(*tables->datatypeArchive);
    archive.WriteByte(isTemplateMethod_ ? 1 : 0);
    archive.WriteStringI(templateParameters_);
    archive.WriteStringI(ddvtIndex_);
    archive.WriteByte(afxMsg_ ? 1 : 0);
    archive.WriteByte(indexable_ ? 1 : 0);
    archive.WriteByte(transient_ ? 1 : 0);
    archive.WriteByte(onDemand_ ? 1 : 0);
    archive.WriteByte(depend_ ? 1 : 0);
    archive.WriteByte(cppReference_ ? 1 : 0);
    // Present for this kind only. The reader can tell because kind_ comes much earlier in the
    // record.
    if (kind_ == SlotOfSlotType) archive.WriteStringI(slotType_ ? slotType_->GetName() : StringI());
    archive.WriteStringI(ModuleNameOf(definitionElement_.GetModule()));
    switch (kind_) {
    case SlotInclude:
        archive.WriteStringI(ModuleNameOf(includeModule_));
        archive.WriteByte(libraryInclude_ ? 1 : 0);
        break;
    case SlotPreprocessor:
        archive.WriteStringI(preprocessorStatement_);
        break;
    case SlotUserEntry:
        archive.WriteStringI(userEntryText_);
        break;
    case SlotNestedClass:
        if (tables && tables->classArchive && nestedClass_) {
            // The name stands ahead of the class record in the class archive, and the reader must
            // take it off first. Passing tables on lets the nested class write its own nested
            // classes into the same archive.
            tables->classArchive->WriteStringI(nestedClass_->GetName());
            nestedClass_->WriteTransfer(*tables->classArchive, tables);
        }
        break;
    default:
        break;
    }
    archive.WriteByte(hasThrowList_ ? 1 : 0);
    archive.WriteStringI(throwList_);
    archive.WriteByte(sqlPrimaryKey_ ? 1 : 0);
    archive.WriteByte(sqlNotNull_ ? 1 : 0);
    archive.WriteStringI(sqlConstraints_);
    archive.WriteStringI(sqlDefault_);
    archive.WriteStringI(sqlType_);
    archive.WriteStringI(sqlForeignKeyConstraints_);
    archive.WriteByte(sqlSeparateTable_ ? 1 : 0);
}

void Slot::ReadTransfer(TransferArchive& archive, SlotTransferTables* tables) {
    // Peeks before it consumes, so a record of another version leaves the slot as it was and sends
    // no notifications.
    if (archive.PeekLong() != TransferVersion) return;
    archive.GetLong();
    ModelClass* target = ownerClass_;
    ObjectBase* base = GetObjectBase();

    StringI name = ReadText(archive);
    const int32_t special = archive.GetLong();
    // These two kinds of method take their name from the receiving class: pasted into "Box" they
    // become "Box" or "~Box", whatever name was carried.
    if (target && special == 1) {
        name = target->GetName();
    } else if (target && special == 2) {
        name = "~";
        name += target->GetName();
    }
    isStatic_ = ReadFlag(archive);
    access_ = archive.GetULong();
    // The kind must be set before the fields that depend on it, since kind_ decides below which of
    // them are read.
    SetKind(archive.GetULong());
    if (target && (kind_ == SlotReference || kind_ == SlotMemberClass)) {
        // Changes the suffix until the target has no data slot of that name. The work is done on
        // the local name, and name_ is assigned afterwards, so the search cannot hit this slot
        // under its new name.
        for (int guard = 0; guard < 100000 && target->FindDataSlot(name.GetStr()); ++guard) IncrementNameSuffix(name);
    }
    name_ = name;

    archive.ReadStringI(comment_);
    archive.ReadStringI(implementationComment_);
    isVirtual_ = ReadFlag(archive);
    isInline_ = ReadFlag(archive);
    isConst_ = ReadFlag(archive);
    archive.ReadStringI(returnType_);
    SetParameters(ReadText(archive).GetStr());
    archive.ReadStringI(body_);
    minCardinality_ = archive.GetULong();
    archive.ReadStringI(maxCardinality_);
    archive.ReadStringI(initialValue_);

    StringI valueClassName = ReadText(archive);
    const int32_t valueClassNumber = archive.GetLong();
    valueClass_ = nullptr;
    // A number other than 0 selects the prepared class, even if the base has another class of the
    // same name: number 2 gives preparedClasses[1]. There is no second try by name if that gives
    // null.
    if (valueClassNumber != 0) {
        valueClass_ = tables ? tables->PreparedClass(valueClassNumber) : nullptr;
    } else if (base && !valueClassName.IsEmpty()) {
        valueClass_ = base->FindClass(valueClassName.GetStr());
        if (!valueClass_) {
            // A class the base does not know is created by name and marked as a library class, so
            // that the slot keeps its value class. The name is set before the base receives the
            // class.
            auto* cls = new ModelClass(base);
            cls->SetName(valueClassName);
            cls->SetLibraryClass(true);
            AddClassToBase(base, cls);
            valueClass_ = cls;
        }
    }

    archive.ReadStringI(userTypeText_);
    UpdateTypeIndex();
    archive.ReadStringI(enumValue_);
    ElementStamp::ReadFromArchive(archive);

    if (kind_ == SlotDatatype && tables && tables->datatypeArchive && localDatatype_) {
        localDatatype_->ReadFromArchive(*tables->datatypeArchive);
        // Uses the name_ assigned above, so this has to follow the renaming step.
        StringI baseName = GetQualifiedName();
        StringI candidate = baseName;
        // The slot itself already carries the name: it is no clash.
        auto taken = [&](const StringI& name) {
            Datatype* found = FindDatatypeInBase(base, name.GetStr());
            return found && found != localDatatype_;
        };
        // Tries the plain name, then appends 1, 2 and so on to baseName rather than to the last
        // candidate. If "Car::Color" belongs to another datatype, the next try is "Car::Color1",
        // not a growing chain of digits.
        for (unsigned long n = 1; taken(candidate) && n < 100000; ++n) {
            candidate = baseName;
            candidate += String(n).GetStr();
        }
        localDatatype_->SetName(candidate);
        StringI prefix = target ? target->GetQualifiedName() : StringI();
        prefix += "::";
        const char* full = candidate.GetStr();
        // Keeps name_ in step with the datatype's name by cutting off the class prefix:
        // "Car::Color1" minus the five characters of "Car::" gives "Color1". Without that prefix
        // the full name is taken.
        name_ = std::strncmp(full, prefix.GetStr(), prefix.Length()) == 0 ? full + prefix.Length() : full;
    }

    isTemplateMethod_ = ReadFlag(archive);
    archive.ReadStringI(templateParameters_);
    archive.ReadStringI(ddvtIndex_);
    afxMsg_ = ReadFlag(archive);
    indexable_ = ReadFlag(archive);
    transient_ = ReadFlag(archive);
    onDemand_ = ReadFlag(archive);
    depend_ = ReadFlag(archive);
    cppReference_ = ReadFlag(archive);
    if (kind_ == SlotOfSlotType) {
        StringI typeName = ReadText(archive);
        // Slot types are matched by name in the receiving base, and an unknown name leaves the
        // slot without one.
        slotType_ = base ? base->FindSlotType(typeName.GetStr()) : nullptr;
    }
    ReadText(archive);   // the definition module: placed anew below

    switch (kind_) {
    case SlotInclude: {
        StringI moduleName = ReadText(archive);
        includeModule_ = base && !moduleName.IsEmpty() ? base->FindModule(moduleName.GetStr()) : nullptr;
        libraryInclude_ = ReadFlag(archive);
        break;
    }
    case SlotPreprocessor:
        archive.ReadStringI(preprocessorStatement_);
        break;
    case SlotUserEntry:
        archive.ReadStringI(userEntryText_);
        break;
    case SlotNestedClass:
        if (tables && tables->classArchive && target && base) {
            TransferArchive& classes = *tables->classArchive;
            // Takes the carried name off the archive; the nested class is named after name_
            // instead.
            ReadText(classes);
            if (classes.PeekLong() == 1) {
                // Raised before use because the numbers start at 1. The counter lives in the
                // shared tables, so classes nested deeper continue the count during the recursive
                // read.
                ModelClass* nested = tables->PreparedClass(++tables->classCounter);
                if (nested) {
                    StringI qualified;
                    // Appends "_" until the qualified name is free: if "Car::Wheel" exists, the
                    // slot and its class both become "Wheel_".
                    for (int guard = 0; guard < 100000; ++guard) {
                        qualified = target->GetQualifiedName();
                        qualified += "::";
                        qualified += name_;
                        if (!base->FindClass(qualified.GetStr())) break;
                        name_ += "_";
                    }
                    nested->SetEnclosingSlot(this);
                    nestedClass_ = nested;
                    nested->SetName(name_);
                    nested->ReadTransfer(classes, tables);
                    // Comes after the class has its name, its enclosing slot and its contents, so
                    // the base and its windows receive it filled.
                    AddClassToBase(base, nested);
                }
            }
        }
        break;
    default:
        break;
    }

    // These fields follow for every kind, so each case above must take exactly what WriteTransfer
    // wrote to this archive.
    hasThrowList_ = ReadFlag(archive);
    archive.ReadStringI(throwList_);
    sqlPrimaryKey_ = ReadFlag(archive);
    sqlNotNull_ = ReadFlag(archive);
    archive.ReadStringI(sqlConstraints_);
    archive.ReadStringI(sqlDefault_);
    archive.ReadStringI(sqlType_);
    archive.ReadStringI(sqlForeignKeyConstraints_);
    sqlSeparateTable_ = ReadFlag(archive);

    Module* module = nullptr;
    // The definition belongs to the receiving class: an inline method goes to its header module,
    // others to its source module. With no target or no definition, null is set and replaces any
    // earlier module.
    if (target && HasDefinition()) module = isInline_ ? target->GetHeaderModule(false) : target->GetSourceModule(true);
    definitionElement_.SetModule(module);

    // The class and the windows are told last, when all fields and the final name are in place.
    if (target) target->SlotChanged(this, false);
    if (base) base->UpdateWindowsForSlot(0, this);
}
