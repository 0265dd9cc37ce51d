// Copying a slot from another object base (the import) and merging a class
// or slot from a freshly parsed version of it.
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"

namespace {

// The position of the element in its module (1-based), 0 when in none.
int32_t PositionOf(const ModuleElement& element) {
    // An element that stands in no module gives 0, while the first element of a module gives 1.
    // PlaceLike doesn't pass that 0 on, because ModuleHere returns null for a source without a
    // module and nothing is inserted.
    Module* module = element.GetModule();
    return module ? module->GetElements().GetPos(&element) : 0;
}

// This element goes where the source's stands, in the module of that name
// in this object base (a module of this object base's own is the same module).
// The module of this object base that stands for a module (of this or of
// another object base): itself, else the one of its name.
Module* ModuleHere(Module* module, ObjectBase* base) {
    // Null comes back for a missing module or object base. Callers take that as "leave things
    // where they are", so an element without a counterpart module keeps its present place.
    if (!module || !base) return nullptr;
    return base->GetModuleList().Contains(module) ? module : base->FindModule(module->GetName().GetStr());
}

void PlaceLike(ModuleElement& element, const ModuleElement& source, ObjectBase* base) {
    if (Module* here = ModuleHere(source.GetModule(), base)) element.InsertIntoModule(here, PositionOf(source));
}

// Constructors (kind 1) and destructors (kind 2) take their name from the class that receives
// them, not from the source. Copying the constructor Account into class Customer gives Customer,
// and the destructor gives ~Customer. Without an owner class, or for other kinds, the given name
// is kept.
StringI SpecialName(const Slot& source, const ModelClass* owner, const StringI& name) {
    if (!owner) return name;
    switch (source.GetSpecialMethodKind()) {
    case 1: return owner->GetName();
    case 2: {
        StringI text("~");
        text += owner->GetName();
        return text;
    }
    default: return name;
    }
}

}  // namespace

// Overwrites this slot with the source's values. Plain values are assigned directly, but classes,
// slot types and modules belong to the source's object base, so these are looked up again by name
// in this one. Returns this slot.
Slot* Slot::CopyFrom(const Slot& source) {
    ObjectBase* base = GetObjectBase();
    name_ = SpecialName(source, ownerClass_, source.name_);
    isStatic_ = source.isStatic_;
    access_ = source.access_;
    kind_ = source.kind_;
    comment_ = source.comment_;
    implementationComment_ = source.implementationComment_;
    isVirtual_ = source.isVirtual_;
    isInline_ = source.isInline_;
    isConst_ = source.isConst_;
    returnType_ = source.returnType_;
    parameters_ = source.parameters_;
    body_ = source.body_;
    minCardinality_ = source.minCardinality_;
    maxCardinality_ = source.maxCardinality_;
    initialValue_ = source.initialValue_;
    userTypeText_ = source.userTypeText_;
    // The type index depends on the user type text, so it is updated once that text is assigned.
    // MergeFrom and FindText keep the same order.
    UpdateTypeIndex();
    enumValue_ = source.enumValue_;
    // The creator, changer, times and owner group come from the source, so the copy carries the
    // source's history and not that of the moment of copying.
    SetCreator(source.GetCreator().GetStr());
    SetCreationTime(source.GetCreationTime());
    SetLastChanger(source.GetLastChanger().GetStr());
    SetChangeTime(source.GetChangeTime());
    SetOwnerGroupName(source.GetOwnerGroup().GetStr());
    isTemplateMethod_ = source.isTemplateMethod_;
    templateParameters_ = source.templateParameters_;
    ddvtIndex_ = source.ddvtIndex_;
    afxMsg_ = source.afxMsg_;
    indexable_ = source.indexable_;
    transient_ = source.transient_;
    onDemand_ = source.onDemand_;
    depend_ = source.depend_;
    cppReference_ = source.cppReference_;
    hasThrowList_ = source.hasThrowList_;
    throwList_ = source.throwList_;

    // Cleared first, so that a source without a value class leaves none here instead of the
    // previous one.
    valueClass_ = nullptr;
    if (ModelClass* value = source.GetValueClass(); value && base) {
        valueClass_ = base->FindClass(value->GetQualifiedNameText());
        if (!valueClass_) {
            // No class of that qualified name exists here, so a new one, flagged as a library
            // class, stands in for it. It gets only its name; the members of the source's class
            // are not copied.
            auto* cls = new ModelClass(base);
            cls->SetName(value->GetQualifiedName());
            cls->SetLibraryClass(true);
            base->AddClass(cls, nullptr);
            valueClass_ = cls;
        }
    }

    if (source.localDatatype_) {
        // The datatype is created at most once and then overwritten in place. Its name is set
        // after the copy, since it must follow this slot's qualified name and not the source's.
        if (!localDatatype_) localDatatype_ = new Datatype(this);
        localDatatype_->CopyFrom(*source.localDatatype_);
        localDatatype_->SetName(GetQualifiedName().GetStr());
    }

    if (kind_ == SlotOfSlotType) {
        // A slot type that has no namesake here can't be referred to, so the slot becomes an
        // ordinary method instead of keeping a kind with a null slot type.
        slotType_ = source.slotType_ && base ? base->FindSlotType(source.slotType_->GetName().GetStr()) : nullptr;
        if (!slotType_) kind_ = SlotMethod;
    }

    Module* definition = nullptr;
    // The module of the same name is preferred. If there is none, a slot that has a definition
    // falls back to its own class: the header module when inline, the source module otherwise. A
    // source that stands in no module leaves the definition without one.
    if (Module* sourceModule = source.definitionElement_.GetModule()) {
        definition = base ? base->FindModule(sourceModule->GetName().GetStr()) : nullptr;
        if (!definition && ownerClass_ && HasDefinition())
            definition = isInline_ ? ownerClass_->GetHeaderModule(false) : ownerClass_->GetSourceModule(true);
    }
    definitionElement_.SetModule(definition);

    switch (kind_) {
    case SlotInclude:
        includeModule_ = source.includeModule_ && base ? base->FindModule(source.includeModule_->GetName().GetStr())
                                                       : nullptr;
        libraryInclude_ = source.libraryInclude_;
        break;
    case SlotPreprocessor:
        preprocessorStatement_ = source.preprocessorStatement_;
        break;
    case SlotUserEntry:
        userEntryText_ = source.userEntryText_;
        break;
    case SlotNestedClass:
        // A nested class that is already attached is left alone. Otherwise a class of the source's
        // qualified name is adopted if no slot encloses it yet; one that is enclosed elsewhere is
        // not taken over, and nestedClass_ stays null. If no such class exists, an empty one with
        // this slot's name is added.
        if (base && !nestedClass_) {
            ModelClass* nested = base->FindClass(source.GetQualifiedName().GetStr());
            if (nested && !nested->GetEnclosingSlot()) {
                nested->SetEnclosingSlot(this);
                nestedClass_ = nested;
            } else if (!nested) {
                nested = new ModelClass(base, this);
                nestedClass_ = nested;
                nested->SetEnclosingSlot(this);
                nested->SetName(name_);
                base->AddClass(nested, nullptr);
            }
        }
        break;
    default:
        break;
    }
    return this;
}

// Without full, a method takes over just its body and implementation comment, and a data slot its
// initial value and implementation comment. With full, the name, types and other parts of the
// declaration follow too.
void Slot::MergeFrom(const Slot& source, bool full) {
    const uint32_t kind = GetKind();
    if (kind == SlotMethod) {
        body_ = source.body_;
        implementationComment_ = source.implementationComment_;
        if (full) {
            name_ = SpecialName(source, ownerClass_, source.name_);
            returnType_ = source.returnType_;
            isConst_ = source.isConst_;
            isInline_ = source.isInline_;
            parameters_ = source.parameters_;
            hasThrowList_ = source.hasThrowList_;
            throwList_ = source.throwList_;
            SetChangeTime(source.GetChangeTime());
            SetLastChanger(source.GetLastChanger().GetStr());
        }
    } else if (kind == SlotNestedClass) {
        // ModelClass::MergeFrom calls back into this method for each matched slot, so nested
        // classes are merged to any depth.
        if (nestedClass_ && source.nestedClass_) nestedClass_->MergeFrom(*source.nestedClass_);
    } else {
        initialValue_ = source.initialValue_;
        implementationComment_ = source.implementationComment_;
        if (full) {
            name_ = source.name_;
            maxCardinality_ = source.maxCardinality_;
            userTypeText_ = source.userTypeText_;
            UpdateTypeIndex();
            isConst_ = source.isConst_;
        }
    }
    PlaceLike(definitionElement_, source.definitionElement_, GetObjectBase());
}

// Walks the slots of this class and looks for the counterpart of each in the source. Slots without
// a counterpart keep their contents, and slots found only in the source are not added.
void ModelClass::MergeFrom(ModelClass& source) {
    for (Slot* slot : slots_.Items<Slot>()) {
        const uint32_t kind = slot->GetKind();
        Slot* match = nullptr;
        if (kind == SlotMethod) {
            StringI name = slot->GetName();
            const int special = slot->GetSpecialMethodKind();
            // The two classes may have different names, so constructors and destructors are looked
            // up under the source's name: ~Customer here is matched with ~Account there.
            if (special == 1) name = source.GetName();
            if (special == 2) {
                name = "~";
                name += source.GetName();
            }
            match = source.FindMethodBySignature(name.GetStr(), slot->GetParameterList(), slot->IsConst());
            // The signature lookup is not given the return type, so it is compared here. A method
            // returning int is not merged with one returning long.
            if (match && !(match->GetReturnType() == slot->GetReturnType())) match = nullptr;
        } else if (kind == SlotNestedClass) {
            for (Slot* candidate : source.GetSlotList().Items<Slot>()) {
                if (candidate->GetKind() == SlotNestedClass && candidate->GetName() == slot->GetName()) {
                    match = candidate;
                    break;
                }
            }
        } else if (kind <= SlotReference || kind == SlotLong || (kind >= SlotMemberClass && kind <= SlotLongDouble)) {
            // Data slots are matched by name alone. The kind test above relies on the order of the
            // enumerators, and a kind outside its ranges finds no match and is skipped.
            match = source.FindDataSlot(slot->GetName().GetStr());
        }
        // The slots were already paired by name or signature, so full is off and the declaration
        // here stays as it is.
        if (match) slot->MergeFrom(*match, false);
    }
    // The source module changes only if a counterpart exists in this object base; otherwise the
    // present one is kept.
    if (Module* module = ModuleHere(source.GetSourceModule(false), objectBase_)) SetSourceModule(module);
    PlaceLike(declarationElement_, source.declarationElement_, objectBase_);
}
