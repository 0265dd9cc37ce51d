// Collecting the slots a list shows, the two slot orders and the description
// text of a slot.
#include "model/slot_lists.h"

#include <unordered_set>

#include "cpptext/text_utils.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/slot_list_options.h"
#include "services/text_loader.h"

namespace {

// Texts of the description.
constexpr long DescTextSlot = 1148;
constexpr long DescTextComment = 1041;
constexpr long DescTextMinCardinality = 1044;
constexpr long DescTextMaxCardinality = 1045;
constexpr long DescTextParameters = 1058;
constexpr long DescTextBody = 1083;
constexpr long DescTextReturnType = 1088;
constexpr long DescTextInitializers = 1089;
constexpr long DescTextProperties = 1157;
constexpr long DescTextStatic = 1081;
constexpr long DescTextConst = 1149;
constexpr long DescTextVirtual = 1150;
constexpr long DescTextInline = 1151;
constexpr long DescTextTransient = 1152;
constexpr long DescTextOnDemand = 1153;
constexpr long DescTextDepend = 1154;

// Characters of the type text that the type order compares.
constexpr size_t CompareTypeTextSize = 20;

int32_t CompareNoCase(const char* a, const char* b) { return CompareAsciiNoCase(a, b); }

int32_t CompareNames(const Slot* a, const Slot* b) { return CompareNoCase(a->GetName().GetStr(), b->GetName().GetStr()); }

// Compares through fixed buffers, so type texts that differ only beyond CompareTypeTextSize count
// as equal and the callers go on to the names.
int32_t CompareTypeTexts(const Slot* a, const Slot* b) {
    char ta[CompareTypeTextSize];
    char tb[CompareTypeTextSize];
    a->CopyTypeText(ta, sizeof ta);
    b->CopyTypeText(tb, sizeof tb);
    return CompareNoCase(ta, tb);
}

int32_t CompareOwners(const Slot* a, const Slot* b) {
    // A slot without an owner class is compared by an empty name. The named locals keep the
    // strings alive while the pointers from GetStr are in use.
    StringI na = a->GetOwnerClass() ? a->GetOwnerClass()->GetQualifiedName() : StringI();
    StringI nb = b->GetOwnerClass() ? b->GetOwnerClass()->GetQualifiedName() : StringI();
    return CompareNoCase(na.GetStr(), nb.GetStr());
}

// Constructors, then destructors, before every other slot; 0 when neither
// slot is one of them.
int32_t ConstructorsFirst(const Slot* a, const Slot* b) {
    if (a->IsConstructor()) return -1;
    if (b->IsConstructor()) return 1;
    if (a->IsDestructor()) return -1;
    if (b->IsDestructor()) return 1;
    return 0;
}

// The groups of the type order of lists.
int TypeGroup(const Slot* slot) {
    switch (slot->GetDeclaredKind()) {
    case SlotNestedClass:
        return 0;
    case SlotDatatype:
        return 1;
    case SlotMethod:
    case SlotOfSlotType:
        return 2;
    case SlotAfxMsgBegin:
    case SlotAfxMsgEnd:
    case SlotComment:
        return 3;
    case SlotPreprocessor:
    case SlotInclude:
        return 4;
    case SlotUserEntry:
        return 5;
    default:
        return 6;
    }
}

int AccessRank(uint32_t access) {
    switch (access) {
    case AccessPublic:
        return 0;
    case AccessProtected:
        return 1;
    default:
        return 2;
    }
}

// Walks depth first: the class's own slots are added before those of its superclasses, in the
// order of the links. If D derives from B and C, and both derive from A, the slots arrive in the
// order D, B, A, C.
void CollectInto(ModelClass* cls, IndexedRefList& target, const SlotListOptions& options,
                 std::unordered_set<const ModelClass*>& visited) {
    // A class that is reached twice contributes once. This also ends the recursion should the
    // superclass links form a cycle.
    if (!visited.insert(cls).second) return;
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        // The search covers slots the target held before the call, so a list that is not empty can
        // be extended without duplicates.
        if (options.IsSlotShown(slot) && !target.Seek(slot)) target.Append(slot);
    }
    // Superclasses are entered only for a class list with the inherited bit set; any other record
    // stops at the class itself.
    if (options.IsOwnSlotsOnly()) return;
    for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>()) {
        if (ModelClass* super = link->GetClass())
            CollectInto(super, target, options, visited);
    }
}

}  // namespace

int32_t CompareAccess(uint32_t a, uint32_t b) {
    int ra = AccessRank(a);
    int rb = AccessRank(b);
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

// Each sort mode tries its keys in turn: the first nonzero result decides, and the names settle
// what is left. A null slot compares as equal to anything.
int32_t CompareSlotsForList(const Slot* a, const Slot* b, int32_t sortMode) {
    if (!a || !b) return 0;
    int32_t result = 0;
    switch (sortMode) {
    case SortByName:
        if ((result = ConstructorsFirst(a, b))) return result;
        return CompareNames(a, b);
    case SortByType: {
        if ((result = ConstructorsFirst(a, b))) return result;
        int ga = TypeGroup(a);
        int gb = TypeGroup(b);
        if (ga != gb) return ga < gb ? -1 : 1;
        // The groups are equal at this point, so testing one of them is enough. Only attributes
        // are ordered by type text: a slot b with type text "int" comes before a slot a with type
        // text "long", while two methods go straight to their names.
        if (ga == 6 && (result = CompareTypeTexts(a, b))) return result;
        return CompareNames(a, b);
    }
    case SortByAccess:
        if ((result = ConstructorsFirst(a, b))) return result;
        if ((result = CompareAccess(a->GetAccess(), b->GetAccess()))) return result;
        return CompareNames(a, b);
    case SortByClass:
        if ((result = ConstructorsFirst(a, b))) return result;
        if ((result = CompareOwners(a, b))) return result;
        return CompareNames(a, b);
    default:
        return 0;
    }
}

// Uses the same keys as CompareSlotsForList but ranks them differently. For access and owner class
// the main key comes before the constructor test, so constructors lead only within their group.
// Sorted by access, a private constructor follows a public method here, whereas the slot list puts
// the constructor first.
int32_t CompareSlotsForOrderDialog(const Slot* a, const Slot* b, const SlotListOptions& options) {
    if (!a || !b) return 0;
    int32_t result = 0;
    switch (options.GetSortMode()) {
    case SortByName:
        if ((result = ConstructorsFirst(a, b))) return result;
        return CompareNames(a, b);
    case SortByType: {
        if ((result = ConstructorsFirst(a, b))) return result;
        const bool ma = a->GetDeclaredKind() == SlotMethod;
        const bool mb = b->GetDeclaredKind() == SlotMethod;
        // Only two groups exist here, methods and everything else, instead of the seven of
        // TypeGroup.
        if (ma != mb) return ma ? -1 : 1;
        // ma equals mb by now. Two methods skip the type text; nested classes, comments and
        // attributes are all compared by it.
        if (!ma && (result = CompareTypeTexts(a, b))) return result;
        return CompareNames(a, b);
    }
    case SortByAccess:
        if ((result = CompareAccess(a->GetAccess(), b->GetAccess()))) return result;
        if ((result = ConstructorsFirst(a, b))) return result;
        return CompareNames(a, b);
    case SortByClass:
        if ((result = CompareOwners(a, b))) return result;
        if ((result = ConstructorsFirst(a, b))) return result;
        return CompareNames(a, b);
    default:
        return 0;
    }
}

bool SlotHasContainerCardinality(const Slot* slot) { return slot && slot->HasContainerCardinality(); }

// Meant to be called for one slot after another with the same variables: widths of 40, 90 and 60
// leave maxWidth at 90, while height keeps the value of the last slot measured. Without a slot or
// an object base both stay untouched, so the caller has to initialise them.
void MeasureSlotText(const Slot* slot, ClassBoxMeasure& device, int32_t& maxWidth, int32_t& height) {
    ObjectBase* base = slot ? slot->GetObjectBase() : nullptr;
    if (!base) return;
    StringI text = slot->GetDisplayText(base->GetSlotListOptions());
    Size size = device.GetTextSize(text.AsString(), ModelClass::FontWeightNormal);
    if (size.Width() > maxWidth) maxWidth = static_cast<int32_t>(size.Width());
    height = static_cast<int32_t>(size.Height());
}

void ModelClass::CollectSlots(IndexedRefList& target, const SlotListOptions& options, bool sort) {
    // The set lives for one call only, so a later call with the same target visits the classes
    // again and relies on the target search to avoid duplicates.
    std::unordered_set<const ModelClass*> visited;
    CollectInto(this, target, options, visited);
    if (sort) {
        const int32_t mode = options.GetSortMode();
        // Sorts the whole target, including slots it held before this call. The mode is copied
        // once, so all comparisons of one sort use the same order.
        target.Sort([mode](Slot* a, Slot* b) { return CompareSlotsForList(a, b, mode); });
    }
}

// Builds the text from top to bottom: name and access, the comment, lines that depend on the kind,
// and the properties that are set. Lines end in "\r\n" throughout, also those made by the two
// lambdas.
StringI Slot::GetInfoText() const {
    StringI text = LoadResText(DescTextSlot);
    text += " ";
    text += name_;
    text += ", ";
    text += AccessName(access_);
    text += "\r\n";
    text += LoadResText(DescTextComment);
    text += ":\r\n";
    text += comment_;
    text += "\r\n\r\n";
    auto line = [&text](long label, const StringI& value) {
        text += LoadResText(label);
        text += ": ";
        text += value;
        text += "\r\n";
    };
    const uint32_t kind = GetKind();
    // Constructors and destructors have to be tested before the general method branch, which would
    // label returnType_ as a return type. For a constructor that same field is shown as its
    // initializers.
    if (IsConstructor()) {
        line(DescTextParameters, GetParameterText());
        line(DescTextInitializers, returnType_);
        line(DescTextBody, body_);
    } else if (IsDestructor()) {
        line(DescTextBody, body_);
    } else if (kind == SlotMethod) {
        line(DescTextReturnType, returnType_);
        line(DescTextParameters, GetParameterText());
        line(DescTextBody, body_);
    } else if (kind != SlotDatatype) {
        // Reached by each remaining kind except SlotDatatype. The minimum is a number and needs
        // converting; the maximum is already text, because it can name a container class.
        line(DescTextMinCardinality, StringI(String(static_cast<long>(minCardinality_)).GetStr()));
        line(DescTextMaxCardinality, maxCardinality_);
    }
    text += LoadResText(DescTextProperties);
    text += ":\r\n";
    auto flag = [&text](bool on, long label) {
        if (!on) return;
        text += LoadResText(label);
        text += "\r\n";
    };
    // Static is reported for every kind, while the flags below apply to methods only.
    flag(IsStatic(), DescTextStatic);
    if (kind == SlotMethod) {
        flag(isVirtual_, DescTextVirtual);
        flag(isConst_, DescTextConst);
        flag(isInline_, DescTextInline);
        ObjectBase* base = GetObjectBase();
        // These three flags are shown only under POET support, the same condition under which
        // Write stores them.
        if (base && base->HasPoetSupport()) {
            flag(transient_, DescTextTransient);
            flag(onDemand_, DescTextOnDemand);
            flag(depend_, DescTextDepend);
        }
    }
    return text;
}
