// The ObjectStore macros of imported sources: inverse relationship members
// and their bodies, and indexable members.
#include <cstring>
#include <vector>

#include "model/container_class.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "parser/parser_support.h"
#include "parser/source_parser.h"

namespace {

// The class of that name, made when missing.
ModelClass* FindOrMakeClass(ObjectBase& base, const std::string& name) {
    // An empty name gives null, and each caller here tests for that before it uses the class.
    if (name.empty()) return nullptr;
    if (ModelClass* cls = base.FindClass(name.c_str())) return cls;
    ModelClass* cls = new ModelClass(&base);
    cls->SetName(name.c_str());
    parser_support::RegisterClass(base, cls);
    return cls;
}

// The name is not checked here: callers must have ruled out an empty one, or a nameless slot would
// be made.
Slot* FindOrMakeDataSlot(ModelClass* cls, const std::string& name) {
    if (Slot* slot = cls->FindDataSlot(name.c_str())) return slot;
    Slot* slot = new Slot(cls);
    slot->SetName(name.c_str());
    return slot;
}

}  // namespace

// '(' arguments ')': the arguments split at the commas outside brackets and
// trimmed; false when no '(' follows (that token stays read).
static bool ReadMacroArguments(SourceParser& parser, CppScanner& scanner, std::vector<std::string>& arguments,
                               size_t count) {
    StringI token;
    // Sized before anything is read, so callers may index up to count - 1 even when the macro
    // gives fewer arguments; the missing ones stay empty.
    arguments.assign(count, std::string());
    if (parser.NextSignificantToken(scanner, token) != TokLParen) return false;
    std::string text;
    parser.ReadBalanced(scanner, text, TokRParen);
    // The split runs on a copy, so the outer scanner already stands behind the ')' however many
    // arguments are taken; those beyond count are dropped.
    CppScanner inner(text.c_str(), text.size());
    for (size_t i = 0; i < count; ++i) {
        std::string argument;
        const TokenClass c = parser.ReadUntilText(inner, argument, ",");
        arguments[i] = TrimText(argument);
        // Tested after the store, so the last argument is kept: 'A, b' with a count of 3 gives
        // 'A', 'b' and an empty third.
        if (c == TokEnd) break;
    }
    return true;
}

// The macro names both sides itself: class, member, inverse class, inverse member, value type. The
// class being read is therefore not needed.
void SourceParser::ParseRelationshipMember(CppScanner& scanner, uint32_t keywordCode, ModelClass* /*cls*/,
                                           uint32_t access, IndexedRefList* oldSlots) {
    std::vector<std::string> a;
    if (!ReadMacroArguments(*this, scanner, a, 5)) return;
    const char* firstLetter = (keywordCode == 34 || keywordCode == 35) ? "1" : "m";
    ModelClass* first = FindOrMakeClass(base_, a[0]);
    ModelClass* inverse = FindOrMakeClass(base_, a[2]);
    // When a side is unusable only the model change is skipped; the tokens behind the macro are
    // still read below, so the scanner ends at the same place.
    if (first && inverse && !a[1].empty() && !a[3].empty() && first->MayModify() && inverse->MayModify()) {
        Slot* member = FindOrMakeDataSlot(first, a[1]);
        Slot* inverseSlot = FindOrMakeDataSlot(inverse, a[3]);
        member->SetKind(SlotReference);
        member->SetValueClass(inverse);
        member->SetAccess(access);
        // Taken out of the old slots, the member counts as met in this class body.
        if (oldSlots) oldSlots->Remove(member);
        inverseSlot->SetValueClass(first);
        std::string valueType = a[4];
        // Containers are looked up by their bare name: 'List<Item*>' is cut to 'List'. If a
        // container class has that name its cardinality replaces the '1' or 'm' chosen from the
        // keyword.
        const size_t angle = valueType.find('<');
        if (angle != std::string::npos) valueType = TrimText(valueType.substr(0, angle));
        std::string cardinality = firstLetter;
        if (ContainerClass* container = base_.FindContainerClassByClassName(valueType.c_str()))
            cardinality = container->GetCardinalityName().GetStr();
        LinkRelationships(member, inverseSlot, first, inverse, cardinality.c_str());
    }
    // The member name written after the macro and the ';'.
    StringI token;
    NextSignificantToken(scanner, token);
    NextSignificantToken(scanner, token);
}

void SourceParser::ParseRelationshipBody(CppScanner& scanner, uint32_t keywordCode) {
    std::vector<std::string> a;
    if (!ReadMacroArguments(*this, scanner, a, 7)) return;
    // These forms get fixed options whatever the macro held, so the tests below yield a plain
    // reference with neither side indexable.
    if (keywordCode < 30) {
        a[4] = "os_rel_dont_propagate_delete";
        a[5] = a[6] = "os_no_index";
    }
    ModelClass* first = FindOrMakeClass(base_, a[0]);
    ModelClass* inverse = FindOrMakeClass(base_, a[2]);
    // Classes made just above remain in the model even when this returns.
    if (!first || !inverse || a[1].empty() || a[3].empty() || !first->MayModify() || !inverse->MayModify()) return;
    Slot* member = FindOrMakeDataSlot(first, a[1]);
    Slot* inverseSlot = FindOrMakeDataSlot(inverse, a[3]);
    // The kind must be set before LinkRelationships, which reads it when it makes a new
    // relationship half.
    member->SetKind(a[4] == "os_rel_dont_propagate_delete" ? SlotReference : SlotMemberClass);
    member->SetValueClass(inverse);
    member->SetIndexable(a[5] != "os_no_index");
    inverseSlot->SetValueClass(first);
    inverseSlot->SetIndexable(a[6] != "os_no_index");
    // Null leaves the maximum cardinality alone, as this macro carries no value type to derive it
    // from.
    LinkRelationships(member, inverseSlot, first, inverse, nullptr);
    if (base_.currentModule) member->MoveDefinition(base_.currentModule);
}

// Reuses the halves the slots already have and makes the missing ones, so the same pair may be
// linked again from either side. For two fresh slots the member's half enters the object base and
// the other is marked inverse.
void SourceParser::LinkRelationships(Slot* member, Slot* inverseSlot, ModelClass* first, ModelClass* inverse,
                                     const char* cardinality) {
    auto sideKind = [](Slot* slot) { return slot->GetKind() == SlotMemberClass ? 1 : 2; };
    Relationship* memberRelationship = member->GetRelationship();
    if (!memberRelationship) {
        memberRelationship = new Relationship(first, inverse, sideKind(member), member);
        if (!inverseSlot->GetRelationship()) base_.AddRelationship(memberRelationship);
        else memberRelationship->SetIsInverse(true);
    }
    Relationship* inverseRelationship = inverseSlot->GetRelationship();
    if (!inverseRelationship) {
        inverseRelationship = new Relationship(inverse, first, sideKind(inverseSlot), inverseSlot);
        // A member half kept from an earlier pairing may itself be the inverse one; then the new
        // half has to be the one in the object base.
        if (memberRelationship->IsInverse()) base_.AddRelationship(inverseRelationship);
        else inverseRelationship->SetIsInverse(true);
    }
    memberRelationship->SetTargetClass(inverse);
    if (cardinality) memberRelationship->SetMaxCardinality(cardinality);
    inverseRelationship->SetTargetClass(first);
    // A half that an earlier pairing owned, and that this one replaces,
    // goes: nothing would own it any more.
    auto dropOwnedPartner = [](Relationship* relationship, Relationship* keep) {
        if (!relationship->OwnsInverse() || relationship->GetInverse() == keep) return;
        Relationship* old = relationship->GetInverse();
        // Cleared before the delete, so the surviving half does not keep a pointer to a freed one.
        relationship->SetInverse(nullptr);
        delete old;
    };
    // Both can be the same object when a slot is named as its own inverse; there is no partner to
    // replace then.
    if (memberRelationship != inverseRelationship) {
        dropOwnedPartner(memberRelationship, inverseRelationship);
        dropOwnedPartner(inverseRelationship, memberRelationship);
    }
    // Only after the drops: these calls overwrite the pointers through which the old partners are
    // found.
    memberRelationship->SetInverse(inverseRelationship);
    inverseRelationship->SetInverse(memberRelationship);
    // Of the pair one is in the object base and owns the other; two halves
    // that are both inverse would belong to nobody.
    if (memberRelationship->IsInverse() && inverseRelationship->IsInverse()) {
        memberRelationship->SetIsInverse(false);
        base_.AddRelationship(memberRelationship);
    }
    member->SetInverseSlot(inverseSlot);
    inverseSlot->SetInverseSlot(member);
}

// Only the second and third arguments, name and type, are used; the slot goes into the class being
// read.
void SourceParser::ParseIndexableMember(CppScanner& scanner, StringI& token, ModelClass* cls, uint32_t access,
                                        bool isStatic, bool isConst, IndexedRefList* oldSlots) {
    std::vector<std::string> a;
    if (!ReadMacroArguments(*this, scanner, a, 3)) return;
    Slot* slot = AddDataSlot(cls, a[1].c_str(), access, isStatic, a[2].c_str(), "1", "1", "", isConst, oldSlots);
    if (slot) slot->SetIndexable(true);
    NextSignificantToken(scanner, token);
    // The caller's token ends as the second one read here; on the early return above it is
    // unchanged.
    NextSignificantToken(scanner, token);
}

void SourceParser::ParseIndexableBody(CppScanner& scanner, StringI& /*token*/) {
    std::vector<std::string> a;
    if (!ReadMacroArguments(*this, scanner, a, 3)) return;
    ModelClass* cls = FindOrMakeClass(base_, a[0]);
    if (!cls || a[1].empty()) return;
    Slot* slot = cls->FindDataSlot(a[1].c_str());
    // A slot already declared keeps its access and type; only a missing one is made from the
    // macro's name and type, at file level.
    if (!slot) slot = AddDataSlot(cls, a[1].c_str(), AccessFileLevel, false, a[2].c_str(), "1", "1", "", false, nullptr);
    if (!slot || !slot->MayModify()) return;
    slot->SetIndexable(true);
    if (base_.currentModule) slot->MoveDefinition(base_.currentModule);
}
