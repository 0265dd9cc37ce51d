// The relationship level of the object base: relationships kept in step with
// slots, inheritance links and classes; relationship types; the diagram's
// commands to delete, create and reconnect relationships.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/relationship_type.h"
#include "services/message_box.h"
#include "tests/model/relations_fixture.h"

namespace {

using testrelations::FakeWindow;
using testrelations::RelationsFixture;

// Takes the place of a combo box and keeps the inserted texts in order. It has no base class, so
// the Fill methods can accept it only through the shape of InsertObject; the other two arguments
// are ignored.
struct FakeCombo {
    std::vector<std::string> names;
    void InsertObject(const String& text, void*, uint16_t) { names.push_back(text.GetStr()); }
};

// Helpers for looking at the state a change leaves behind. Relationships() gives the listed
// relationships; an inverse half is reached through its primary and is not listed itself, so a
// reference pair counts as one.
class RelationsTest : public RelationsFixture {
protected:
    // The direction matters: the superclass is the source and the subclass the target, so swapped
    // arguments do not find the same relationship.
    Relationship* InheritanceOf(ModelClass* super, ModelClass* sub) {
        for (Relationship* r : Relationships())
            if (r->GetKind() == RelationshipInheritance && r->GetSourceClass() == super && r->GetTargetClass() == sub)
                return r;
        return nullptr;
    }
    // Every listed relationship and inverse half that names the class.
    int Touching(ModelClass* cls) {
        int n = 0;
        for (Relationship* r : Relationships()) {
            // Adds at most one per relationship, even when both ends are the class. A reference
            // pair touching it adds two, one for the primary and one for its half.
            n += r->GetSourceClass() == cls || r->GetTargetClass() == cls;
            if (Relationship* half = r->GetInverse()) n += half->GetSourceClass() == cls || half->GetTargetClass() == cls;
        }
        return n;
    }
    // Gives the first slot of that name or null; the tests use the null result to see that a slot
    // was deleted or has moved away.
    Slot* SlotNamed(ModelClass* cls, const char* name) {
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            if (slot->GetName() == name) return slot;
        }
        return nullptr;
    }
};

TEST_F(RelationsTest, DefaultTypesComeFirstInLookupsAndCombos) {
    auto names = [](IndexedList& list) {
        std::vector<std::string> out;
        for (RelationshipType* type : list.Items<RelationshipType>())
            out.push_back(type->GetName().GetStr());
        return out;
    };
    EXPECT_EQ(names(base.GetDefaultForwardRelationshipTypes()),
              (std::vector<std::string>{"references", "contains", "is a"}));
    EXPECT_EQ(names(base.GetDefaultBackwardRelationshipTypes()),
              (std::vector<std::string>{"referencedBy", "usedBy"}));

    base.GetForwardRelationshipTypes().Append(new RelationshipType(StringI("owns"), RelationshipMemberClass));
    base.GetForwardRelationshipTypes().Append(new RelationshipType(StringI("uses"), RelationshipReference));
    // Same name as a default type but another kind, so the lookup below shows which of the two
    // wins.
    base.GetForwardRelationshipTypes().Append(new RelationshipType(StringI("contains"), RelationshipReference));
    base.GetBackwardRelationshipTypes().Append(new RelationshipType(StringI("ownedBy"), RelationshipReference));

    ASSERT_NE(base.FindForwardRelationshipType("contains"), nullptr);
    // The default "contains" is searched before the appended one, hence the member class kind and
    // not the reference kind.
    EXPECT_EQ(base.FindForwardRelationshipType("contains")->GetKind(), RelationshipMemberClass);
    EXPECT_EQ(base.FindRelationshipType("owns")->GetKind(), RelationshipMemberClass);
    // Type names are compared with case, and the forward lookup does not look among the backward
    // types.
    EXPECT_EQ(base.FindForwardRelationshipType("Owns"), nullptr);
    EXPECT_EQ(base.FindForwardRelationshipType("ownedBy"), nullptr);
    EXPECT_NE(base.FindInverseRelationshipType("ownedBy"), nullptr);

    FakeCombo all, references, backward;
    base.FillForwardTypeCombo(all);
    base.FillForwardReferenceTypeCombo(references);
    base.FillBackwardTypeCombo(backward);
    EXPECT_EQ(all.names, (std::vector<std::string>{"references", "contains", "is a", "owns", "uses", "contains"}));
    // Chosen by kind, not by name: the default "contains" is a member class type and is missing
    // here, while the appended "contains" is a reference type and appears.
    EXPECT_EQ(references.names, (std::vector<std::string>{"references", "uses", "contains"}));
    EXPECT_EQ(backward.names, (std::vector<std::string>{"referencedBy", "usedBy", "ownedBy"}));
}

TEST_F(RelationsTest, InheritanceLinksCarryTheirRelationship) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    EXPECT_TRUE(base.AddInheritance(a, b, true, 2, "T", 0));
    // The pair of classes alone decides whether a link exists; other values for the remaining
    // arguments do not make a second one, and the count below stays at 1.
    EXPECT_FALSE(base.AddInheritance(a, b, false, 1, "", 0));
    EXPECT_TRUE(HasSuperclass(b, a));
    EXPECT_NE(a->FindSubclassLink(b), nullptr);
    ASSERT_EQ(CountRelationships(), 1);
    EXPECT_TRUE(base.HasInheritanceRelationship(a, b));
    EXPECT_FALSE(base.HasInheritanceRelationship(b, a));

    // One call has to undo all three parts: the link in the subclass, the link in the superclass
    // and the relationship.
    base.RemoveInheritance(a, b, 1);
    EXPECT_FALSE(HasSuperclass(b, a));
    EXPECT_EQ(a->FindSubclassLink(b), nullptr);
    EXPECT_EQ(CountRelationships(), 0);
}

TEST_F(RelationsTest, SlotChangesKeepTheirRelationshipInStep) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    // A slot with a class value gets its relationship on being added; the rest of the test follows
    // this one slot through its changes.
    Slot* part = AddSlot(a, "part", SlotMemberClass, b);
    Relationship* relationship = part->GetRelationship();
    ASSERT_NE(relationship, nullptr);
    EXPECT_EQ(relationship->GetKind(), RelationshipMemberClass);
    EXPECT_EQ(relationship->GetTargetClass(), b);
    EXPECT_TRUE(base.ContainsRelationship(relationship));

    // A new value class re-targets the same relationship.
    part->SetValueClass(c);
    // The setters alone do not touch the relationship. Changed is the notice that brings it in
    // step with the slot's new kind and value class.
    part->Changed(true);
    // The same object has to survive, so pointers to the relationship stay valid across a change
    // of target or kind.
    EXPECT_EQ(part->GetRelationship(), relationship);
    EXPECT_EQ(CountRelationships(), 1);
    EXPECT_EQ(relationship->GetTargetClass(), c);

    // So does a change into a reference.
    part->SetKind(SlotReference);
    part->Changed(true);
    EXPECT_EQ(CountRelationships(), 1);
    EXPECT_EQ(relationship->GetKind(), RelationshipReference);

    // An integer slot implements nothing.
    part->SetKind(SlotInteger);
    part->Changed(true);
    // From here on the old relationship pointer must not be used: the relationship is gone, and
    // the later one is a different object.
    EXPECT_EQ(part->GetRelationship(), nullptr);
    EXPECT_EQ(CountRelationships(), 0);

    // Back to a member class: made afresh; without value class: gone again.
    part->SetKind(SlotMemberClass);
    part->Changed(true);
    EXPECT_EQ(CountRelationships(), 1);
    // A member class slot needs a value class to have a target; with null there is nothing to
    // connect.
    part->SetValueClass(nullptr);
    part->Changed(true);
    EXPECT_EQ(part->GetRelationship(), nullptr);
    EXPECT_EQ(CountRelationships(), 0);

    // Deleting a slot deletes its relationship.
    Slot* ref = AddSlot(a, "ref", SlotReference, b);
    EXPECT_EQ(CountRelationships(), 1);
    a->DeleteSlot(ref);
    EXPECT_EQ(CountRelationships(), 0);

    // Also when its kind was changed without a notice: no relationship keeps the
    // deleted slot (the sanitizer build checks the pointer).
    Slot* silent = AddSlot(a, "silent", SlotMemberClass, b);
    ASSERT_EQ(CountRelationships(), 1);
    // The slot now says integer while its relationship still exists. DeleteSlot therefore cannot
    // go by the kind to decide whether there is a relationship to remove.
    silent->SetKind(SlotInteger);
    a->DeleteSlot(silent);
    EXPECT_EQ(CountRelationships(), 0);
}

TEST_F(RelationsTest, InverseSlotChangesDropTheHalf) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    Slot* slot = nullptr;
    Slot* inverseSlot = nullptr;
    // The pair starts as one listed relationship from A to B, with the half for "owner" hanging on
    // it.
    Relationship* primary = AddReferencePair(a, "items", b, "owner", &slot, &inverseSlot);

    // The inverse slot points elsewhere: it stands for itself.
    inverseSlot->SetValueClass(c);
    inverseSlot->Changed(true);
    EXPECT_EQ(primary->GetInverse(), nullptr);
    EXPECT_EQ(slot->GetInverseSlot(), nullptr);
    Relationship* own = inverseSlot->GetRelationship();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(base.ContainsRelationship(own));
    EXPECT_EQ(own->GetTargetClass(), c);
    // The count goes from 1 to 2: "items" keeps A to B, and "owner" now has a listed relationship
    // from B to C.
    EXPECT_EQ(CountRelationships(), 2);

    // Deleting the other slot afterwards leaves nothing behind.
    a->DeleteSlot(slot);
    EXPECT_EQ(CountRelationships(), 1);

    // A pair whose inverse slot stops being a reference loses its half.
    primary = AddReferencePair(a, "more", b, "back", &slot, &inverseSlot);
    // Unlike the change of value class above, this leaves the inverse slot with no relationship at
    // all, since an integer connects no classes.
    inverseSlot->SetKind(SlotInteger);
    inverseSlot->Changed(true);
    EXPECT_EQ(primary->GetInverse(), nullptr);
    EXPECT_EQ(inverseSlot->GetRelationship(), nullptr);
    b->DeleteSlot(inverseSlot);
    // The remaining slot must not keep a pointer to the deleted one.
    EXPECT_EQ(slot->GetInverseSlot(), nullptr);
}

TEST_F(RelationsTest, ASlotPairedWithAnImplementedInverseMakesNoSecondRelationship) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Slot* back = AddSlot(b, "back", SlotReference, a);   // implements B -> A
    Slot* slot = AddSlot(a, "plain", SlotInteger);
    // The slots are paired by hand in both directions, while only "back" has a relationship so
    // far.
    slot->SetInverseSlot(back);
    back->SetInverseSlot(slot);
    ASSERT_EQ(CountRelationships(), 1);

    // Becoming a reference to B: the pair is already drawn by B's relationship.
    slot->SetKind(SlotReference);
    slot->SetValueClass(b);
    slot->Changed(true);
    EXPECT_EQ(CountRelationships(), 1);
    // The slot is now a reference to B but stays without a relationship of its own. A reference
    // slot with a null relationship is thus a valid state when its inverse slot has one.
    EXPECT_EQ(slot->GetRelationship(), nullptr);
    EXPECT_EQ(slot->GetInverseSlot(), back);
}

TEST_F(RelationsTest, DeletingASlotGivesItsInverseSlotARelationshipOfItsOwn) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Slot* slot = nullptr;
    Slot* inverseSlot = nullptr;
    AddReferencePair(a, "items", b, "owner", &slot, &inverseSlot);
    // Here the primary's slot goes, and the half cannot stay without its primary. The inverse slot
    // gets a listed relationship instead, with B as source and A as target.
    a->DeleteSlot(slot);
    ASSERT_EQ(CountRelationships(), 1);
    Relationship* own = inverseSlot->GetRelationship();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetSourceClass(), b);
    EXPECT_EQ(own->GetTargetClass(), a);
    EXPECT_EQ(inverseSlot->GetInverseSlot(), nullptr);
    // And the half's slot going alone leaves the primary without half.
    Slot* other = nullptr;
    Slot* otherInverse = nullptr;
    Relationship* primary = AddReferencePair(a, "x", b, "y", &other, &otherInverse);
    // The opposite case: the slot of the half goes, so the primary remains the same object and
    // only loses its inverse.
    b->DeleteSlot(otherInverse);
    EXPECT_EQ(primary->GetInverse(), nullptr);
    EXPECT_EQ(other->GetInverseSlot(), nullptr);
    EXPECT_EQ(other->GetRelationship(), primary);
}

TEST_F(RelationsTest, DeletingAClassRemovesBothSidesOfEveryRelationshipTouchingIt) {
    ModelClass* top = AddClass("Top");
    ModelClass* c = AddClass("C");
    ModelClass* d = AddClass("D");
    ModelClass* e = AddClass("E");
    // The setup reaches C in each way a class can be touched here: as superclass and subclass, as
    // owner and value class of slots, through both ends of a reference pair, and through
    // relationships without a slot.
    ASSERT_TRUE(base.AddInheritance(top, c, false, 1, "", 0));
    ASSERT_TRUE(base.AddInheritance(c, d, false, 1, "", 0));
    Slot* part = AddSlot(c, "part", SlotMemberClass, e);
    Slot* toC = AddSlot(d, "toC", SlotReference, c);
    Slot* items = nullptr;
    Slot* owner = nullptr;
    AddReferencePair(e, "items", c, "owner", &items, &owner);   // owner lives in C
    Slot* backs = nullptr;
    Slot* back = nullptr;
    AddReferencePair(c, "backs", e, "back", &backs, &back);      // back lives in E
    base.AddRelationship(new Relationship(e, c, RelationshipReference, nullptr));
    base.AddRelationship(new Relationship(c, d, RelationshipReference, nullptr));
    // The one relationship that runs between two other classes; it shows that the cleanup does not
    // take too much.
    Slot* unrelated = AddSlot(d, "toE", SlotReference, e);
    (void)part;
    // Without this check the zero expected after the deletion would prove nothing. Of nine listed
    // relationships eight touch C, and the two inverse halves touch it as well.
    ASSERT_GT(Touching(c), 0);

    // Deleting the object directly must be enough; no call to the object base comes before it.
    delete c;

    // The pointer is stale now. Touching only compares it with the ends of the remaining
    // relationships and does not look into the class.
    EXPECT_EQ(Touching(c), 0);
    EXPECT_FALSE(HasSuperclass(d, c));
    EXPECT_EQ(top->GetSubclassLinks().Count(), 0);
    EXPECT_EQ(d->GetSuperclassLinks().Count(), 0);
    // Slots of other classes that had C as their value class are deleted, not merely emptied.
    EXPECT_EQ(SlotNamed(d, "toC"), nullptr);
    EXPECT_EQ(SlotNamed(e, "back"), nullptr);    // pointed here through an inverse half
    EXPECT_EQ(SlotNamed(e, "items"), nullptr);   // pointed here through its own relationship
    (void)toC;
    (void)back;
    (void)items;
    // What does not touch the removed class stays.
    std::vector<Relationship*> left = Relationships();
    // Eight of the nine are gone, and the survivor must be the one of the unrelated slot.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(unrelated->GetRelationship(), left[0]);
}

TEST_F(RelationsTest, DeletingARelationshipAsksAboutItsInverse) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    // Both rounds use the same classes and slot names, so each round has to end with no slots and
    // no relationships left.
    for (int answer : {MessageResultNo, MessageResultYes}) {
        Slot* slot = nullptr;
        Slot* inverseSlot = nullptr;
        Relationship* primary = AddReferencePair(a, "items", b, "owner", &slot, &inverseSlot);
        ScriptedResponder::ClearLog();
        // The answer must be queued before the call, because the question is asked inside
        // DeleteRelationship.
        ScriptedResponder::PushButton(answer);
        base.DeleteRelationship(primary);
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_STREQ(ScriptedResponder::Log()[0].title.GetStr(), "Delete relationship");
        EXPECT_STREQ(ScriptedResponder::Log()[0].text.GetStr(), "Do you want to delete the inverse relationship too?");
        EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3092u);
        EXPECT_EQ(SlotNamed(a, "items"), nullptr);
        if (answer == MessageResultNo) {
            // The inverse slot stays and stands for itself.
            ASSERT_EQ(SlotNamed(b, "owner"), inverseSlot);
            ASSERT_EQ(CountRelationships(), 1);
            // A listed relationship has taken the place of the half, as when the primary's slot is
            // deleted directly.
            EXPECT_EQ(inverseSlot->GetRelationship(), Relationships()[0]);
            EXPECT_EQ(inverseSlot->GetInverseSlot(), nullptr);
            // Clears the slot that "No" has kept, so that the next round can add "owner" again.
            b->DeleteSlot(inverseSlot);
        } else {
            EXPECT_EQ(SlotNamed(b, "owner"), nullptr);
        }
        EXPECT_EQ(CountRelationships(), 0);
    }

    // Inheritance: the links go with it, without a question.
    ASSERT_TRUE(base.AddInheritance(a, b, false, 1, "", 0));
    ScriptedResponder::ClearLog();
    // No answer is queued here; the empty log shows that none was needed.
    base.DeleteRelationship(InheritanceOf(a, b));
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    EXPECT_FALSE(HasSuperclass(b, a));
    EXPECT_EQ(CountRelationships(), 0);

    // A drawn reference without slot simply goes.
    base.AddRelationship(new Relationship(a, b, RelationshipReference, nullptr));
    base.DeleteRelationship(Relationships()[0]);
    EXPECT_EQ(CountRelationships(), 0);
}

TEST_F(RelationsTest, MovingAnInheritanceEndIsRefusedWhereTheHierarchyForbidsIt) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* below = AddClass("Below");
    ModelClass* x = AddClass("X");
    ModelClass* root = AddClass("Root");
    ModelClass* y = AddClass("Y");
    // The hierarchy is Root above A, A above B and Y, X also above B, and B above Below. Each
    // class dropped on below breaks exactly one rule for the link from A to B.
    ASSERT_TRUE(base.AddInheritance(a, b, false, 1, "", 0));
    ASSERT_TRUE(base.AddInheritance(b, below, false, 1, "", 0));
    ASSERT_TRUE(base.AddInheritance(x, b, false, 1, "", 0));
    ASSERT_TRUE(base.AddInheritance(root, a, false, 1, "", 0));
    ASSERT_TRUE(base.AddInheritance(a, y, false, 1, "", 0));
    Relationship* ab = InheritanceOf(a, b);

    // With sourceEnd true the drop class would become B's superclass: Below already lies under B,
    // and X is its superclass already. With false it would become A's subclass: Root lies above A,
    // and Y is under it already.
    struct Case {
        ModelClass* drop;
        bool sourceEnd;
        const char* text;
        uint32_t helpId;
    } cases[] = {
        {b, true, "A class cannot inherit from itself.", 3097},
        {below, true, "This inheritance would make the class hierarchy cyclic.", 3098},
        {x, true, "This inheritance exists already.", 3099},
        {a, false, "A class cannot inherit from itself.", 3102},
        {root, false, "This inheritance would make the class hierarchy cyclic.", 3103},
        {y, false, "This inheritance exists already.", 3104},
    };
    for (const Case& c : cases) {
        ScriptedResponder::ClearLog();
        // Two answers per case: the first confirms the move, the second closes the refusal. The
        // rules are thus checked only after the user has agreed.
        ScriptedResponder::PushButton(MessageResultYes);
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(base.MoveRelationshipEnd(ab, c.drop, c.sourceEnd, nullptr));
        ASSERT_EQ(ScriptedResponder::Log().size(), 2u);
        EXPECT_STREQ(ScriptedResponder::Log()[0].title.GetStr(), "Change relationship");
        EXPECT_STREQ(ScriptedResponder::Log()[0].text.GetStr(),
                     "Do you want to move the end of the relationship to this class?");
        EXPECT_EQ(ScriptedResponder::Log()[0].helpId, c.sourceEnd ? 3095u : 3100u);
        EXPECT_STREQ(ScriptedResponder::Log()[1].text.GetStr(), c.text);
        EXPECT_EQ(ScriptedResponder::Log()[1].helpId, c.helpId);
        // A refused move must leave the relationship and the links exactly as they were, which
        // also lets the next case start from the same hierarchy.
        EXPECT_EQ(ab->GetSourceClass(), a);
        EXPECT_EQ(ab->GetTargetClass(), b);
        EXPECT_TRUE(HasSuperclass(b, a));
    }

    // "No" changes nothing and asks nothing more.
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultNo);
    // X under A would break none of the rules above, so false comes from the answer alone.
    EXPECT_FALSE(base.MoveRelationshipEnd(ab, x, false, nullptr));
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_FALSE(HasSuperclass(x, a));
    EXPECT_TRUE(HasSuperclass(b, a));
}

TEST_F(RelationsTest, MovingTheSuperclassEndMakesTheDropClassTheSuperclass) {
    ModelClass* s = AddClass("S");
    ModelClass* t = AddClass("T");
    ModelClass* n = AddClass("N");
    ASSERT_TRUE(base.AddInheritance(s, t, false, 1, "", 0));
    Relationship* relationship = InheritanceOf(s, t);
    ScriptedResponder::PushButton(MessageResultYes);
    // S above T becomes N above T. The links are replaced in all three classes, while the
    // relationship object itself is kept and only gets a new source.
    EXPECT_TRUE(base.MoveRelationshipEnd(relationship, n, true, nullptr));
    EXPECT_TRUE(HasSuperclass(t, n));
    EXPECT_FALSE(HasSuperclass(t, s));
    EXPECT_EQ(s->GetSubclassLinks().Count(), 0);
    EXPECT_EQ(relationship->GetSourceClass(), n);
    EXPECT_EQ(CountRelationships(), 1);

    // The subclass end: S becomes the subclass of N.
    ScriptedResponder::PushButton(MessageResultYes);
    // Now the other end of the same relationship moves: N above T becomes N above S, and T is left
    // without this superclass.
    EXPECT_TRUE(base.MoveRelationshipEnd(relationship, s, false, nullptr));
    EXPECT_TRUE(HasSuperclass(s, n));
    EXPECT_FALSE(HasSuperclass(t, n));
    EXPECT_EQ(relationship->GetTargetClass(), s);
}

TEST_F(RelationsTest, MovingTheEndsOfASlotRelationshipMovesItsSlots) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* n = AddClass("N");
    Slot* slot = nullptr;
    Slot* inverseSlot = nullptr;
    Relationship* primary = AddReferencePair(a, "items", b, "owner", &slot, &inverseSlot);
    // Takes the name "items" in N beforehand, so the slot moving there must be renamed to
    // "items_1".
    AddSlot(n, "items", SlotInteger);

    // Source end: the slot moves into N under a free name; the inverse slot follows.
    ScriptedResponder::PushButton(MessageResultYes);
    EXPECT_TRUE(base.MoveRelationshipEnd(primary, n, true, nullptr));
    EXPECT_EQ(slot->GetOwnerClass(), n);
    EXPECT_STREQ(slot->GetName().GetStr(), "items_1");
    EXPECT_EQ(SlotNamed(a, "items_1"), nullptr);
    // Moving one slot affects both sides: "owner" stays in B, but its value class must change from
    // A to N to keep the pair consistent.
    EXPECT_EQ(inverseSlot->GetValueClass(), n);
    EXPECT_EQ(primary->GetSourceClass(), n);
    EXPECT_EQ(primary->GetInverse()->GetTargetClass(), n);

    // Target end: the inverse slot moves into A, the slot now points there.
    ScriptedResponder::PushButton(MessageResultYes);
    // The target end belongs to the inverse slot, so here "owner" changes its owner class and
    // "items" only its value class.
    EXPECT_TRUE(base.MoveRelationshipEnd(primary, a, false, nullptr));
    EXPECT_EQ(inverseSlot->GetOwnerClass(), a);
    EXPECT_EQ(slot->GetValueClass(), a);
    EXPECT_EQ(primary->GetTargetClass(), a);
    EXPECT_EQ(primary->GetInverse()->GetSourceClass(), a);
    EXPECT_EQ(slot->GetRelationship(), primary);
    // Both moves have changed the existing pair; no relationship was added or left over.
    EXPECT_EQ(CountRelationships(), 1);

    // A class cannot contain itself.
    Slot* part = AddSlot(a, "part", SlotMemberClass, b);
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultYes);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(base.MoveRelationshipEnd(part->GetRelationship(), a, false, nullptr));
    ASSERT_EQ(ScriptedResponder::Log().size(), 2u);
    EXPECT_STREQ(ScriptedResponder::Log()[1].text.GetStr(), "A class cannot contain itself.");
    EXPECT_EQ(ScriptedResponder::Log()[1].helpId, 3101u);
    EXPECT_EQ(part->GetValueClass(), b);
}

TEST_F(RelationsTest, AQuestionOrDialogWhileWhichTheRelationshipOrAClassWentGoesNoFurther) {
    // The questions leave other windows usable: a class goes there (and its
    // relationships with it) before the answer comes.
    auto answerAfter = [](int code, std::function<void()> meanwhile) {
        // Queues an answer whose action runs while the question is open. The work is captured by
        // value, since the queued answer outlives this call.
        ScriptedAnswer answer;
        answer.code = code;
        answer.action = [meanwhile](void*) { meanwhile(); };
        ScriptedResponder::Push(answer);
    };
    {
        SCOPED_TRACE("delete with the inverse question");
        ModelClass* a = AddClass("A1");
        ModelClass* b = AddClass("B1");
        Relationship* primary = AddReferencePair(a, "items", b, "owner");
        // Deleting A also takes the primary that DeleteRelationship was called with. After the
        // answer it must find out that the relationship is gone before using it.
        answerAfter(MessageResultYes, [a] { delete a; });
        base.DeleteRelationship(primary);
        EXPECT_EQ(CountRelationships(), 0);
        // "owner" referred to A, so it has gone with that class.
        EXPECT_EQ(SlotNamed(b, "owner"), nullptr);
        // Each block removes its remaining classes or leaves them without relationships, so the
        // zero counts of the other blocks are not disturbed.
        delete b;
    }
    {
        SCOPED_TRACE("move an end, the new class goes");
        ModelClass* a = AddClass("A2");
        ModelClass* b = AddClass("B2");
        ModelClass* n = AddClass("N2");
        Slot* slot = nullptr;
        Relationship* primary = AddReferencePair(a, "items", b, "owner", &slot);
        // The user agrees, but N no longer exists by then. The move must be given up with false,
        // and the slot stays in A.
        answerAfter(MessageResultYes, [n] { delete n; });
        EXPECT_FALSE(base.MoveRelationshipEnd(primary, n, true, nullptr));
        EXPECT_EQ(slot->GetOwnerClass(), a);
        EXPECT_EQ(primary->GetSourceClass(), a);
        delete a;
        delete b;
    }
    {
        SCOPED_TRACE("create, the chosen class goes");
        ModelClass* a = AddClass("A3");
        ModelClass* b = AddClass("B3");
        // The dialog returns a pointer to a class it has just deleted. The caller has to check
        // that the class still belongs to the object base before making a relationship with it.
        GetRelationsServices().runCreateRelationship = [b](Window*, ModelClass*) {
            delete b;
            return b;
        };
        base.CreateRelationshipInteractive(nullptr, a);
        EXPECT_EQ(CountRelationships(), 0);
    }
    // No answer may be left over: this shows that the questions were really asked and their
    // actions have run.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
}

TEST_F(RelationsTest, DiagramCommandsReachTheirDialogsAndWindows) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    // The hooks below capture this and other locals by reference, so they may be called only while
    // this test body runs.
    std::vector<std::string> log;
    std::vector<bool> newFlags;
    RelationsServices& services = GetRelationsServices();
    // Choosing B for source A and null for any other source lets the same hook serve the accepted
    // and the cancelled case.
    services.runCreateRelationship = [&](Window*, ModelClass* source) { return source == a ? b : nullptr; };
    services.editRelationship = [&](Window*, Relationship*, bool isNew) {
        newFlags.push_back(isNew);
        return new FakeWindow(log, "edit");
    };
    // False although a relationship is made: the result does not tell whether it succeeded, so the
    // test looks at the list instead.
    EXPECT_FALSE(base.CreateRelationshipInteractive(nullptr, a));
    ASSERT_EQ(CountRelationships(), 1);
    Relationship* created = Relationships()[0];
    EXPECT_EQ(created->GetKind(), RelationshipReference);
    // A relationship made from the diagram starts as a plain reference without a slot; the edit
    // window is then opened with the flag for a new one.
    EXPECT_EQ(created->GetSlot(), nullptr);
    EXPECT_EQ(created->GetTargetClass(), b);
    EXPECT_EQ(newFlags, std::vector<bool>{true});
    // The hook gives null for B, which stands for a cancelled dialog: nothing is added and no edit
    // window opens.
    EXPECT_FALSE(base.CreateRelationshipInteractive(nullptr, b));   // cancelled
    EXPECT_EQ(CountRelationships(), 1);

    // Reconnecting through the window's dragged line and the node's class.
    FakeWindow window(log, "diagram");
    // Used only as an address for the nodeClass hook to compare; the pointer must not be
    // dereferenced, as there is no node behind it.
    auto* node = reinterpret_cast<NodeFigure*>(&window);
    ModelClass* n = AddClass("N");
    // The window supplies the relationship being dragged and the node supplies the drop class;
    // together they give the arguments that the other tests pass to MoveRelationshipEnd directly.
    services.reconnectRelationship = [&](ObjectBaseWindow* w) { return w == &window ? created : nullptr; };
    services.nodeClass = [&](NodeFigure* f) { return f == node ? n : nullptr; };
    ScriptedResponder::PushButton(MessageResultYes);
    // Moves the target end, so A to B becomes A to N.
    EXPECT_TRUE(base.MoveRelationshipTarget(node, &window));
    EXPECT_EQ(created->GetTargetClass(), n);
    ScriptedResponder::PushButton(MessageResultYes);
    // Moves the source end as well, so both ends are N now. A reference may point to its own
    // class, unlike inheritance and containment.
    EXPECT_TRUE(base.ChangeSourceClass(node, &window));
    EXPECT_EQ(created->GetSourceClass(), n);

    std::vector<std::string> printed;
    services.printRelationshipGraph = [&](ObjectBase* b2, ObjectBaseWindow* w, const String& title) {
        EXPECT_EQ(b2, &base);
        EXPECT_EQ(w, &window);
        printed.push_back(title.GetStr());
    };
    base.PrintRelationshipGraph(&window);
    EXPECT_EQ(printed, std::vector<std::string>{"Relationship graph"});
    base.DiscardRelationship(created);
    // The edit window opened for this relationship must go with it, and its deletion is the last
    // entry in the log.
    EXPECT_EQ(log.back(), "edit:deleted");
}

}  // namespace
