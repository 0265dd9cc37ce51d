// Slot editing: the dialog each slot opens, the find visits of slots and
// classes, and the replace requests a class hands on.
#include "model/slot_editing.h"

#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/find_session.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "services/text_loader.h"

namespace {

// Label texts of the find visits.
constexpr long TextSlot = 2068;
constexpr long TextClass = 2080;
constexpr long TextName = 2066;
constexpr long TextCardMax = 2069;
constexpr long TextDatatype = 2070;
constexpr long TextEnumValue = 2071;
constexpr long TextPreprocessor = 2063;
constexpr long TextUserEntry = 2064;
constexpr long TextDdvtIndex = 2072;
constexpr long TextComment = 2058;
constexpr long TextImplementationComment = 2073;
constexpr long TextInitializers = 2074;
constexpr long TextReturnType = 2083;
constexpr long TextBody = 2075;
constexpr long TextInitialValue = 2076;
constexpr long TextThrowList = 2077;
constexpr long TextTemplateParameters = 2079;
constexpr long TextTableConstraints = 2113;
constexpr long TextColumnConstraints = 2114;
constexpr long TextSqlDefault = 2115;
constexpr long TextSqlType = 2116;
constexpr long TextForeignKeys = 2117;

// Method names that open the map editors.
constexpr long TextMessageMap = 1550;
constexpr long TextDispatchMap = 2084;
constexpr long TextResponseTable = 1548;

// Dialog resources.
enum Flavour { FlavourPlain, FlavourPoet, FlavourObjectStore, FlavourSql };
// Indexed by Flavour, so the entries must keep the order plain, Poet, ObjectStore, SQL: FlavourSql
// is 3 and picks 9018 here. The two tables below follow the same order.
constexpr int DataSlotDialogs[] = {266, 272, 8604, 9018};
constexpr int ReferenceDialogs[] = {267, 274, 8606, 9019};
constexpr int EnumSlotDialogs[] = {268, 273, 8605, 9020};
constexpr int MessageMapDialog = 8902;
constexpr int ResponseTableDialog = 8903;
constexpr int ConstructorDialog = 269;
constexpr int DestructorDialog = 270;
constexpr int OwlMethodDialog = 8602;
constexpr int MfcMethodDialog = 8603;
constexpr int MethodDialog = 271;
constexpr int DatatypeDialog = 256;
constexpr int PreprocessorSlotDialog = 8614;
constexpr int IncludeSlotDialog = 8613;
constexpr int UserEntrySlotDialog = 8615;

// The first persistence switch that is on decides.
Flavour FlavourOf(const ObjectBase* base) {
    // A slot outside an object base gets the plain dialogs. With several switches on, Poet goes
    // before ObjectStore and ObjectStore before SQL.
    if (!base) return FlavourPlain;
    if (base->HasPoetSupport()) return FlavourPoet;
    if (base->HasObjectStoreSupport()) return FlavourObjectStore;
    if (base->HasSqlSupport()) return FlavourSql;
    return FlavourPlain;
}

// A text that can't be loaded comes back empty and must not match, or a slot with an empty name
// would be taken for a map method.
bool NameIsText(const StringI& name, long text) {
    const StringI wanted = LoadResText(text);
    return !wanted.IsEmpty() && name == wanted;
}

// Effects of a replaced slot text.
enum FindEffect : unsigned {
    // The effects are separate bits, so that replacements in several fields of one slot can be
    // gathered and acted on once after the search. This one reports the whole slot through
    // Changed.
    EffectChanged = 0x1,
    // Marks just the definition element, for texts such as the body that don't touch the
    // declaration.
    EffectDefinition = 0x2,
    // For values that are written where the slot is initialized: in the constructors of the class,
    // or in the slot's own definition if it is static.
    EffectInitializers = 0x4,
    EffectSchema = 0x8,
};

}  // namespace

// ---------------------------------------------------------------------------
// Dialogs

void Slot::ShowPropertiesDialog(Window* parent) {
    // A nested class has its own window, so no properties dialog is made or kept for it.
    if (kind_ == SlotNestedClass) {
        if (nestedClass_) nestedClass_->ShowClassWindow(parent);
        return;
    }
    // The dialog is made on the first call and kept in propertiesDialog_. While it exists, the
    // choice of resource below is not repeated, even if the kind or name has changed since.
    if (!propertiesDialog_) {
        ObjectBase* base = GetObjectBase();
        const Flavour flavour = FlavourOf(base);
        // 0 means that the kind has no dialog. It stays so for comments and the two message map
        // markers, and then nothing is made.
        int resource = 0;
        Datatype* datatype = nullptr;
        switch (kind_) {
        case SlotInteger:
        case SlotFloat:
        case SlotChar:
        case SlotCharPointer:
        case SlotLong:
        case SlotSignedChar:
        case SlotUnsignedChar:
        case SlotShort:
        case SlotUnsignedShort:
        case SlotUnsignedInt:
        case SlotUnsignedLong:
        case SlotDouble:
        case SlotLongDouble:
            resource = DataSlotDialogs[flavour];
            break;
        case SlotReference:
        case SlotMemberClass:
            resource = ReferenceDialogs[flavour];
            break;
        case SlotMethod:
            // The order of these tests decides. The map names come first, so such a method gets
            // its map editor whatever library is in use; constructors and destructors come before
            // the OWL and MFC dialogs, and OWL wins if both are on.
            if (NameIsText(name_, TextMessageMap) || NameIsText(name_, TextDispatchMap)) resource = MessageMapDialog;
            else if (NameIsText(name_, TextResponseTable)) resource = ResponseTableDialog;
            else if (IsConstructor()) resource = ConstructorDialog;
            else if (IsDestructor()) resource = DestructorDialog;
            else if (base && base->HasOwlSupport()) resource = OwlMethodDialog;
            else if (base && base->HasMfcSupport()) resource = MfcMethodDialog;
            else resource = MethodDialog;
            break;
        case SlotDatatype:
            localDatatype_->SetName(GetQualifiedName());
            resource = DatatypeDialog;
            datatype = localDatatype_;
            break;
        case SlotAfxMsgBegin:
        case SlotAfxMsgEnd:
        case SlotComment:
            break;
        case SlotPreprocessor:
            resource = PreprocessorSlotDialog;
            break;
        case SlotInclude:
            resource = IncludeSlotDialog;
            break;
        case SlotUserEntry:
            resource = UserEntrySlotDialog;
            break;
        default: {
            // The data slot dialog, or the enumeration slot dialog when the
            // user type names an enumeration.
            Datatype* named = base ? base->FindDatatype(userTypeText_.GetStr()) : nullptr;
            // The enumeration is handed to the dialog as its datatype. A user type that names
            // nothing known, or a datatype that is no enumeration, gets the plain data slot dialog
            // without one.
            if (named && named->IsEnumeration()) {
                resource = EnumSlotDialogs[flavour];
                datatype = named;
            } else {
                resource = DataSlotDialogs[flavour];
            }
            break;
        }
        }
        auto& make = GetModelDialogMakers().slotProperties;
        if (resource && make) propertiesDialog_ = make(parent, this, resource, datatype);
    }
    ShowAndFocus(propertiesDialog_);
}

void Slot::DeleteRelationshipDialog() {
    if (relationship_) relationship_->DeleteDialog();
}

bool ModelClass::EditSlots(Window* parent, IndexedRefList& slots) {
    // Without a registered dialog function the answer is false, the same as when the dialog
    // returns 0.
    auto& run = GetModelDialogMakers().runEditSlots;
    return run && run(parent, this, slots) != 0;
}

// ---------------------------------------------------------------------------
// Find

void Slot::NameChanged() {
    // The nested class holds its own copy of the name, so a replaced slot name has to be passed on
    // to it.
    if (nestedClass_) nestedClass_->SetName(name_);
}

// Searches the texts of the slot one by one, gathers the effects of the replacements and then
// marks what has to be written again. Returns false once the session is stopped, which ends the
// walk of the calling class as well.
bool Slot::FindText(FindSession& found) {
    // A slot that was visited before counts as done. True is returned so that the caller goes on
    // with the next one.
    if (found.MarkSearched(this)) return true;
    // The label names the place of a find. After the loaded text, slot Balance of class Account
    // gives "Account::Balance: ", followed by the label of the field.
    StringI prefix = LoadResText(TextSlot);
    if (ownerClass_) prefix += ownerClass_->GetName();
    prefix += "::";
    prefix += name_;
    prefix += ": ";
    const bool allowed = MayModify();
    // Settled before the search, because replacing the name in the loop could change the answer
    // while the field table is already built on it. For a constructor, returnType_ holds the
    // initializers and so concerns the definition.
    const bool constructor = IsConstructor();
    // The parameters are searched as text in this local copy. A replacement reaches the slot only
    // through SetParameters in the loop.
    StringI parameters = GetParameterText();
    struct Field {
        StringI* text;
        long label;   // 0: the prefix alone
        unsigned effect;
    };
    const Field fields[] = {
        {&name_, TextName, EffectChanged},
        {&maxCardinality_, TextCardMax, EffectChanged},
        {&userTypeText_, TextDatatype, EffectChanged},
        {&enumValue_, TextEnumValue, EffectInitializers},
        {&preprocessorStatement_, TextPreprocessor, EffectChanged},
        {&userEntryText_, TextUserEntry, EffectChanged},
        {&ddvtIndex_, TextDdvtIndex, EffectChanged},
        {&comment_, TextComment, EffectChanged},
        {&implementationComment_, TextImplementationComment, EffectDefinition},
        {&returnType_, constructor ? TextInitializers : TextReturnType, constructor ? EffectDefinition : EffectChanged},
        {&parameters, 0, EffectChanged},
        {&body_, TextBody, EffectDefinition},
        {&initialValue_, TextInitialValue, EffectInitializers},
        {&throwList_, TextThrowList, EffectChanged},
        {&sqlConstraints_, TextColumnConstraints, EffectSchema},
        {&sqlDefault_, TextSqlDefault, EffectSchema},
        {&sqlType_, TextSqlType, EffectSchema},
        {&sqlForeignKeyConstraints_, TextForeignKeys, EffectSchema},
    };
    unsigned effects = 0;
    for (const Field& field : fields) {
        StringI label(prefix);
        if (field.label) label += LoadResText(field.label);
        if (found.SearchText(*field.text, label.AsString(), allowed)) {
            effects |= field.effect;
            if (field.text == &name_) NameChanged();
            if (field.text == &parameters) SetParameters(parameters.GetStr());
        }
        // Tested after the effect is recorded, so a replacement made just before the user stops is
        // still reported below.
        if (found.IsStopped()) break;
    }
    // Runs after a stop too, since the user type text may have been replaced before it.
    UpdateTypeIndex();

    // Changed takes precedence over marking the definition alone, so a slot whose comment and body
    // were both replaced goes through Changed only.
    if (effects & EffectChanged) {
        Changed(true);
    } else if (effects & EffectDefinition) {
        definitionElement_.MarkChanged();
    }
    if (effects & EffectInitializers) {
        // A static slot is initialized in its own definition, which is marked here unless Changed
        // has already run. The value of any other slot stands in the constructors, so each
        // constructor of the owner class is marked. A new initial value together with a new
        // comment gives 1 + 4 = 5, and both Changed and the constructors are handled.
        if (IsStatic()) {
            if (!(effects & EffectChanged)) definitionElement_.MarkChanged();
        } else if (ownerClass_) {
            for (Slot* slot : ownerClass_->GetSlotList().Items<Slot>())
                if (slot->IsConstructor()) slot->GetDefinitionElement().MarkChanged();
        }
    }
    // The SQL texts don't mark the slot itself; they go to the schema of the object base, if there
    // is one.
    if (effects & EffectSchema) {
        if (ObjectBase* base = GetObjectBase()) base->TouchSchema();
    }

    if (!found.IsStopped() && localDatatype_) localDatatype_->FindText(found);
    if (!found.IsStopped() && relationship_) relationship_->FindText(found);
    if (found.IsStopped()) {
        // When only finding, the stop means a hit to be shown, so the editor of this slot is
        // opened. A replace run ends without it.
        if (found.IsFindOnly()) ShowEditDialog(found.GetParent());
        return false;
    }
    return true;
}

// Searches the texts of the class itself, then its slots, then its instances. The first one that
// returns false stops the rest, and the false is passed on to the caller.
bool ModelClass::FindText(FindSession& found) {
    if (found.MarkSearched(this)) return true;
    StringI prefix = LoadResText(TextClass);
    prefix += qualifiedName_;
    prefix += ": ";
    const bool allowed = MayModify();
    auto search = [&](StringI& text, long label) {
        // Makes the remaining searches do nothing after a stop. The calls below are joined with
        // |=, which evaluates each of them regardless of earlier results.
        if (found.IsStopped()) return false;
        StringI full(prefix);
        full += LoadResText(label);
        return found.SearchText(text, full.AsString(), allowed);
    };
    // The name is searched in a copy and goes back through SetName, so a refused candidate leaves
    // the class as it was.
    StringI name = GetName();
    // A replacement may not give the class an empty or a taken name.
    ObjectBase* base = GetObjectBase();
    const StringI oldName = GetName();
    // An empty result accepts the candidate; otherwise the pair of numbers names the message of
    // the refusal.
    FindSession::NameCheck nameFree = [this, base, &oldName](const StringI& candidate) -> FindSession::NameRefusal {
        // The class editor's messages.
        if (candidate.IsEmpty()) return {1106, 3016};
        if (FindSession::HoldsLineBreak(candidate)) return {FindSession::TextNameLineBreak, 3016};
        // The present name is allowed before the lookup, which would otherwise find this very
        // class and call the name taken.
        if (candidate == oldName || !base) return {};
        StringI qualified(candidate);
        // Other classes are looked up under the bare and the qualified name. For a class nested in
        // Tree, the candidate Node is refused if either Node or Tree::Node exists.
        if (ModelClass* outer = GetEnclosingClass()) {
            qualified = outer->GetQualifiedName();
            qualified += "::";
            qualified += candidate;
        }
        if (base->FindClass(candidate.GetStr()) || base->FindClass(qualified.GetStr())) return {942, 3017};
        return {};
    };
    bool nameChanged = false;
    if (!found.IsStopped()) {
        StringI full(prefix);
        full += LoadResText(TextName);
        nameChanged = found.SearchName(name, full.AsString(), allowed, nameFree);
    }
    if (nameChanged) SetName(name);
    bool changed = nameChanged;
    changed |= search(comment_, TextComment);
    changed |= search(implementationComment_, TextImplementationComment);
    changed |= search(templateParameters_, TextTemplateParameters);
    changed |= search(sqlTableConstraints_, TextTableConstraints);
    // The flag tells whether the name was among the replaced texts. SetName has already run by
    // then, so the new name is in place when the change is reported.
    if (changed) Changed(nameChanged);

    if (!found.IsStopped()) {
        for (Slot* slot : slots_.Items<Slot>())
            if (!slot->FindText(found)) break;
    }
    if (!found.IsStopped()) {
        // A renamed instance takes its place in the list at once: the walk
        // goes over the instances as they were.
        for (const ElementRef<Instance>& instance : InstanceRefs())
            if (instance && !instance->FindText(found)) break;
    }
    if (found.IsStopped()) {
        // A hit in a slot or an instance also ends here, so the class window is shown for it too,
        // after the slot has opened its own editor.
        if (found.IsFindOnly()) ShowClassWindow(found.GetParent());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Replace requests

void ReplaceTextInSlot(Slot* slot, const ReplaceRequest& request) {
    // A null slot is passed over. The request's option is not used for slots; only instances
    // receive it.
    if (slot) slot->ReplaceText(request.find, request.replacement, request.wholeWords);
}

void ReplaceTextInInstance(Instance* instance, const ReplaceRequest& request) {
    if (instance) instance->ReplaceText(request.find, request.replacement, request.wholeWords, request.option);
}
