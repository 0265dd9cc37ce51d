// The slot record of the object base file: the fields in the order the
// current format writes them, and the version gates with which records of
// older files are read.
#include <cstdio>

#include "foundation/file_primitives.h"
#include "model/class_index_table.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/file_version.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"

namespace {

StringI ModuleName(const Module* module) { return module ? module->GetName() : StringI(); }

// The counterpart of ModuleName: a null module is written as an empty name, and an empty name
// gives null again without a search. A missing object base gives null as well.
Module* FindModuleByName(ObjectBase* base, const StringI& name) {
    return base && !name.IsEmpty() ? base->FindModule(name.GetStr()) : nullptr;
}

// The header module of a class, made as "<name> header" when a top-level
// class has none (older files kept inline definitions there).
Module* HeaderModuleOnDemand(ModelClass* cls) {
    // Tries the class's own header module first, then a module of the object base with the default
    // name, and creates one only when both fail. For a class Foo that name is "Foo header". The
    // result is attached to the class. A nested class, or one without an object base, gets null
    // here, and the slot then has no definition module.
    if (Module* module = cls->GetHeaderModule(true)) return module;
    ObjectBase* base = cls->GetObjectBase();
    if (!base || cls->IsNested()) return nullptr;
    StringI name = cls->GetName();
    name += " header";
    Module* module = base->FindModule(name.GetStr());
    if (!module) {
        module = new Module(*base->GetDefaultModule(), name);
        module->SetHeader(true);
        module->SetFileName(module->MakeDefaultFileName().GetStr());
    }
    cls->SetHeaderModule(module);
    return module;
}

// A new nested class of the slot, in the object base's class list.
ModelClass* MakeNestedClass(ObjectBase* base, Slot* slot) {
    auto* nested = new ModelClass(base, slot);
    base->AddClass(nested, nullptr);
    // The search before the append keeps the class from being listed twice if AddClass has already
    // entered it. The caller still has to link slot and class in both directions.
    if (!base->GetClassList().Seek(nested)) base->GetClassList().Append(nested);
    return nested;
}

// Whether `cls` is `owner` or encloses it through nested classes.
bool IsOwnerOrEncloses(const ModelClass* cls, const ModelClass* owner) {
    // The walk begins with the owner itself and moves outwards: for an owner A::B::C it tests C,
    // then B, then A. It ends only because the enclosing chain has no cycle, a rule ReadRecord
    // upholds by calling this before it links a class.
    for (const ModelClass* c = owner; c; c = c->GetEnclosingClass()) {
        if (c == cls) return true;
    }
    return false;
}

}  // namespace

// The order of these calls is the file format. ReadRecord finds a field by its position alone, so
// a field that is added, moved or dropped here needs the matching step there, behind a version
// gate that keeps older files readable.
void Slot::Write(FILE* file, const ClassIndexTable& classes) const {
    ObjectBase* base = GetObjectBase();
    StoreStringI(file, name_);
    StoreBool(file, isStatic_);
    StoreShort(file, access_);
    StoreShort(file, kind_);
    StoreStringI(file, comment_);
    StoreBool(file, isVirtual_);
    StoreStringI(file, returnType_);
    parameters_.Write(file);
    StoreStringI(file, body_);
    StoreBool(file, isInline_);
    StoreBool(file, isConst_);
    StoreShort(file, minCardinality_);
    StoreStringI(file, maxCardinality_);
    StoreStringI(file, initialValue_);
    ModelClass* valueClass = GetValueClass();
    // Classes and modules are stored by name, with an empty name for none, and are looked up again
    // in the object base when the record is read.
    StoreStringI(file, valueClass ? valueClass->GetQualifiedName() : StringI());
    StoreStringI(file, userTypeText_);
    StoreStringI(file, enumValue_);
    ElementStamp::Write(file);
    // The presence of these flags depends on the object base's settings, not on the slot, so the
    // reader has to know the same settings to stay in step.
    if (base && base->HasPoetSupport()) {
        StoreBool(file, transient_);
        StoreBool(file, onDemand_);
        StoreBool(file, depend_);
    }
    localDatatype_->Write(file);
    StoreBool(file, isTemplateMethod_);
    StoreStringI(file, templateParameters_);
    // The slot type name is in the record for this one kind only; ReadRecord makes the same test
    // on the kind it has read.
    if (kind_ == SlotOfSlotType) StoreStringI(file, slotType_ ? slotType_->GetName() : StringI());
    StoreStringI(file, implementationComment_);
    StoreStringI(file, ddvtIndex_);
    StoreBool(file, afxMsg_);
    // The file's kind is POET's when both supports were on.
    if (base && base->HasObjectStoreSupport() && !base->HasPoetSupport()) StoreBool(file, indexable_);
    StoreBool(file, cppReference_);
    StoreStringI(file, ModuleName(definitionElement_.GetModule()));
    switch (kind_) {
    case SlotNestedClass:
        // A nested class is stored as its position from the class table and not by name; 0 is
        // written when the slot has none.
        StoreLong(file, nestedClass_ ? classes.Lookup(nestedClass_) : 0);
        break;
    case SlotInclude:
        StoreStringI(file, ModuleName(includeModule_));
        StoreBool(file, libraryInclude_);
        break;
    case SlotPreprocessor:
        StoreStringI(file, preprocessorStatement_);
        break;
    case SlotUserEntry:
        StoreStringI(file, userEntryText_);
        StoreBool(file, userEntryMarked_);
        break;
    default:
        break;
    }
    StoreBool(file, hasThrowList_);
    StoreStringI(file, throwList_);
    StoreBool(file, sqlPrimaryKey_);
    StoreBool(file, sqlNotNull_);
    StoreStringI(file, sqlConstraints_);
    StoreStringI(file, sqlDefault_);
    StoreStringI(file, sqlType_);
    StoreStringI(file, sqlForeignKeyConstraints_);
    StoreBool(file, sqlSeparateTable_);
}

void Slot::Read(FILE* file, const FileFormat& format, FileClassTable& classes) {
    ObjectBase* base = GetObjectBase();
    ReadRecord(file, format, classes, base && base->HasPoetSupport(), base && base->HasObjectStoreSupport());
}

void Slot::Skip(FILE* file, const FileFormat& format, FileClassTable& classes, const ObjectBaseRoot& base) {
    // A slot of no class reads the record and links nothing.
    Slot scratch(nullptr);
    // The scratch slot has no object base to ask, so the support settings come from the caller's.
    // With other settings the optional fields would be missed or read in excess, and the next
    // record would start at the wrong place.
    scratch.ReadRecord(file, format, classes, base.HasPoetSupport(), base.HasObjectStoreSupport());
}

// Reads the fields in the order Write stores them. Each version gate either takes a field from the
// file or, for most fields, sets the value an older record implies. Without an object base the
// same fields are still consumed, but names are not resolved and no classes are linked.
void Slot::ReadRecord(FILE* file, const FileFormat& format, FileClassTable& classes, bool poet, bool objectStore) {
    const int32_t version = format.version;
    const int32_t fileKind = format.kind;
    ObjectBase* base = GetObjectBase();

    LoadStringI(file, name_);
    LoadBool(file, isStatic_);
    int32_t value = 0;
    LoadShort(file, value);
    access_ = static_cast<uint32_t>(value);
    // The stored value decides which fields follow; the kind itself is kept
    // within 0 to 25.
    int32_t storedKind = 0;
    LoadShort(file, storedKind);
    SetKind(static_cast<uint32_t>(storedKind));
    LoadStringI(file, comment_);
    LoadBool(file, isVirtual_);
    LoadStringI(file, returnType_);
    if (version >= 40) {
        parameters_.Read(file);
    } else {
        // Before version 40 the parameters were one text, which is parsed into the list here.
        StringI text;
        LoadStringI(file, text);
        parameters_.Parse(text.GetStr());
    }
    LoadStringI(file, body_);
    if (version >= 12) {
        LoadBool(file, isInline_);
        LoadBool(file, isConst_);
    } else {
        isInline_ = false;
        isConst_ = false;
    }
    LoadShort(file, value);
    minCardinality_ = static_cast<uint32_t>(value);
    if (version >= 13) {
        LoadStringI(file, maxCardinality_);
    } else {
        // An unsigned 16-bit count.
        LoadShort(file, value);
        // The mask undoes a sign extension: a stored 0xFFFF that arrives as -1 becomes "65535" and
        // not "-1". The count is turned into text because maxCardinality_ can also hold a
        // container name.
        maxCardinality_ = String(static_cast<long>(value & 0xFFFF)).GetStr();
    }
    LoadStringI(file, initialValue_);
    StringI valueClassName;
    LoadStringI(file, valueClassName);
    valueClass_ = base && !valueClassName.IsEmpty() ? base->FindClass(valueClassName.GetStr()) : nullptr;
    LoadStringI(file, userTypeText_);
    UpdateTypeIndex();
    LoadStringI(file, enumValue_);
    if (version >= 2) ElementStamp::Read(file);
    // Three conditions have to agree: the object base has POET support, the file was written as a
    // POET file, and its version has the flags. Otherwise nothing is consumed and the flags are
    // cleared.
    if (poet && IsPoetKind(fileKind) && version >= 17) {
        LoadBool(file, transient_);
        LoadBool(file, onDemand_);
        LoadBool(file, depend_);
    } else {
        transient_ = onDemand_ = depend_ = false;
    }
    // The local datatype starts at version 17, but at 18 in a POET file read with POET support. A
    // version 17 record of such a file therefore has the three flags above and no datatype.
    const bool withDatatype = poet ? (IsPoetKind(fileKind) ? version >= 18 : version >= 17) : version >= 17;
    if (withDatatype) localDatatype_->Read(file, format);
    if (version >= 19) {
        LoadBool(file, isTemplateMethod_);
        LoadStringI(file, templateParameters_);
    } else {
        isTemplateMethod_ = false;
        templateParameters_ = "";
    }
    slotType_ = nullptr;
    // storedKind is tested and not kind_, because the file's own value decides whether the name is
    // present, even if SetKind kept a different kind.
    if (storedKind == SlotOfSlotType) {
        StringI typeName;
        LoadStringI(file, typeName);
        if (base) {
            slotType_ = base->FindSlotType(typeName.GetStr());
        } else {
            // Without an object base the slot type cannot be looked up, so the slot falls back to
            // a plain kind and does not stay a slot type that refers to nothing.
            kind_ = SlotInteger;
        }
    }
    if (version >= 23) LoadStringI(file, implementationComment_);
    if (version >= 32) {
        LoadStringI(file, ddvtIndex_);
    } else {
        ddvtIndex_ = "";
    }
    if (version >= 33) {
        LoadBool(file, afxMsg_);
    } else {
        afxMsg_ = false;
    }
    // Write omits this field when both supports are on, since the file's kind is then POET's; the
    // file kind test gives the same answer here.
    if (objectStore && IsObjectStoreKind(fileKind) && version >= 34) {
        LoadBool(file, indexable_);
    } else {
        indexable_ = false;
    }
    if (version >= 34) {
        LoadBool(file, cppReference_);
    } else {
        cppReference_ = false;
    }
    if (version >= 36) {
        StringI moduleName;
        LoadStringI(file, moduleName);
        SetDefinitionModule(FindModuleByName(base, moduleName));
    } else if (ownerClass_ && HasDefinition()) {
        // Before version 36 the record named no module, so it is derived: an inline method belongs
        // to the header module, which is created if needed, and any other to the class's source
        // module. This relies on isInline_ having been read above.
        SetDefinitionModule(isInline_ ? HeaderModuleOnDemand(ownerClass_) : ownerClass_->GetSourceModule(true));
    } else {
        SetDefinitionModule(nullptr);
    }
    if (version >= 37) {
        switch (storedKind) {
        case SlotNestedClass: {
            uint32_t position = 0;
            // The position is read before any check, so that every way out of this case leaves the
            // file at the throw list fields.
            LoadLong(file, position);
            // A scratch slot of a record that names no class links nothing.
            if (!base || !ownerClass_ || !base->GetClassList().Seek(ownerClass_)) break;
            ModelClass* nested = classes.Get(position);
            // The first test prevents a cycle in the enclosing chain, as when a slot of class A
            // names A itself or a class around it. The second prevents a class from getting two
            // enclosing slots.
            if (nested && (IsOwnerOrEncloses(nested, ownerClass_) || nested->GetEnclosingSlot())) {
                // A class nested in itself or in two slots: not a file this
                // program writes.
                classes.MarkDamaged();
                break;
            }
            // A position that yields no class still gives the slot a nested class of its own, so
            // the slot is not left empty.
            if (!nested) nested = MakeNestedClass(base, this);
            nestedClass_ = nested;
            // This back link is what the test above finds when a later record names the same class
            // again.
            nested->SetEnclosingSlot(this);
            break;
        }
        case SlotInclude: {
            StringI moduleName;
            LoadStringI(file, moduleName);
            includeModule_ = FindModuleByName(base, moduleName);
            LoadBool(file, libraryInclude_);
            break;
        }
        case SlotPreprocessor:
            LoadStringI(file, preprocessorStatement_);
            break;
        case SlotUserEntry:
            LoadStringI(file, userEntryText_);
            if (version >= 42) {
                LoadBool(file, userEntryMarked_);
            } else {
                // Records before version 42 do not have the mark, and their entries count as
                // marked.
                userEntryMarked_ = true;
            }
            break;
        default:
            break;
        }
    }
    if (version < 37 && storedKind == SlotNestedClass && base && ownerClass_ && base->GetClassList().Seek(ownerClass_)) {
        // The record names no class: the slot gets a new one, as a later
        // record without its class does, so that it is written with it.
        nestedClass_ = MakeNestedClass(base, this);
        nestedClass_->SetEnclosingSlot(this);
    }
    if (version >= 38) {
        LoadBool(file, hasThrowList_);
        LoadStringI(file, throwList_);
    } else {
        hasThrowList_ = false;
        throwList_ = "";
    }
    // The seven SQL fields were added together. A version 45 record ends with the throw list, so
    // reading any of them there would take bytes that belong to whatever follows the slot.
    if (version >= 46) {
        LoadBool(file, sqlPrimaryKey_);
        LoadBool(file, sqlNotNull_);
        LoadStringI(file, sqlConstraints_);
        LoadStringI(file, sqlDefault_);
        LoadStringI(file, sqlType_);
        LoadStringI(file, sqlForeignKeyConstraints_);
        LoadBool(file, sqlSeparateTable_);
    } else {
        sqlPrimaryKey_ = sqlNotNull_ = sqlSeparateTable_ = false;
        sqlConstraints_ = sqlDefault_ = sqlType_ = sqlForeignKeyConstraints_ = "";
    }
}
