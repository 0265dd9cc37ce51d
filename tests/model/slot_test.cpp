/*
 * Checks the slot class by itself: what a new slot starts with, how its kind, name, body and
 * cardinality decide what it counts as, and how changes spread to its class, modules and windows.
 * The fixture's helpers make classes, slots and methods on one object base, while a log records
 * browser notices and Tick moves the clock. A test that compares change times has to call Tick
 * before the change, or the new stamp could equal the old one. Type texts, text replacement and
 * the right to modify are covered towards the end.
 */
#include "model/slot.h"

#include "model/class_types.h"
#include "model/datatype.h"
#include "tests/model/model_elements_fixture.h"

namespace testmodel {
namespace {

using SlotTest = ModelElementsTest;

TEST_F(SlotTest, NewSlotHasTheDefaults) {
    base->SetDefaultSlotComment("about");
    base->SetDefaultSlotImplComment("impl");
    ModelClass* cls = NewClass("Shape");
    Slot* first = NewSlot(cls, SlotInteger, "a");
    // Made directly, without the helper, so the values are those of the constructor itself. It
    // also enters itself in the class's slot list, where positions count from 1: first is 1 and
    // this slot 2. The default comments are set beforehand because the constructor reads them.
    Slot* slot = new Slot(cls);
    EXPECT_EQ(slot->GetAccess(), AccessProtected);
    EXPECT_STREQ(slot->GetMaxCardinality().GetStr(), "1");
    EXPECT_EQ(slot->GetMinCardinality(), 1u);
    EXPECT_STREQ(slot->GetComment().GetStr(), "about");
    EXPECT_STREQ(slot->GetImplementationComment().GetStr(), "impl");
    ASSERT_NE(slot->GetLocalDatatype(), nullptr);
    EXPECT_TRUE(slot->GetLocalDatatype()->IsLocal());
    EXPECT_EQ(slot->GetLocalDatatype()->GetOwnerSlot(), slot);
    EXPECT_EQ(slot->GetLocalDatatype()->GetModule(), nullptr);
    EXPECT_EQ(slot->GetOwnerClass(), cls);
    EXPECT_EQ(cls->GetSlotList().GetPos(first), 1);
    EXPECT_EQ(cls->GetSlotList().GetPos(slot), 2);
    EXPECT_EQ(slot->GetDefinitionModule(false), nullptr);
}

TEST_F(SlotTest, ValueClassCountsOnlyWhileItIsListedAndLeavesTheCursorAlone) {
    ModelClass* a = NewClass("A");
    ModelClass* b = NewClass("B");
    ModelClass* c = NewClass("C");
    Slot* toC = NewSlot(a, SlotReference, "c");
    toC->SetValueClass(c);
    Slot* toA = NewSlot(b, SlotMemberClass, "a");
    toA->SetValueClass(a);
    // Asking while the class list is walked by its cursor keeps the walk.
    IndexedList& classes = base->GetClassList();
    std::vector<ModelClass*> seen;
    for (bool more = classes.First(); more; more = classes.Next()) {
        auto* cls = static_cast<ModelClass*>(classes.Current());
        seen.push_back(cls);
        // GetValueClass depends on the very list that is being walked. If it moved that list's
        // cursor, Next would go on from the wrong place and seen would skip or repeat a class.
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) (void)slot->GetValueClass();
    }
    EXPECT_EQ(seen, (std::vector<ModelClass*>{a, b, c}));
    EXPECT_EQ(toC->GetValueClass(), c);
    // A class taken out of the list is no value class any more.
    classes.Remove(c);
    EXPECT_EQ(toC->GetValueClass(), nullptr);
    EXPECT_EQ(toC->GetValueClassUnchecked(), nullptr);
    EXPECT_EQ(toA->GetValueClass(), a);
    classes.Append(c);
}

TEST_F(SlotTest, StaticFlagCountsOnlyForMembers) {
    ModelClass* cls = NewClass("C");
    for (uint32_t kind = 0; kind < SlotKindCount; ++kind) {
        Slot* slot = NewSlot(cls, kind, "s");
        slot->SetStatic(true);
        // Kinds are compared by number: those below SlotAfxMsgBegin keep the flag, while the later
        // ones report false even after SetStatic(true). A new kind must therefore be numbered on
        // the right side of this border.
        EXPECT_EQ(slot->IsStatic(), kind < SlotAfxMsgBegin) << "kind " << kind;
    }
}

TEST_F(SlotTest, ConstructorsAndDestructorsByNameAndKind) {
    ModelClass* shape = NewClass("Shape");
    EXPECT_TRUE(NewMethod(shape, "~Shape")->IsDestructor());
    EXPECT_EQ(NewMethod(shape, "~Shape")->GetSpecialMethodKind(), 2);
    EXPECT_FALSE(NewSlot(shape, SlotInteger, "~Shape")->IsDestructor());
    EXPECT_TRUE(NewMethod(shape, "Shape")->IsConstructor());
    EXPECT_FALSE(NewSlot(shape, SlotInteger, "Shape")->IsConstructor());
    EXPECT_FALSE(NewMethod(shape, "Draw")->IsConstructor());

    // A nested class is named by its enclosing slot.
    ModelClass* inner = NewNestedClass(shape, "Part");
    Slot* ctor = NewMethod(inner, "Part");
    EXPECT_TRUE(ctor->IsConstructor());
    EXPECT_TRUE(NewMethod(inner, "~Part")->IsDestructor());
    // Just the enclosing slot is renamed; the method is still called "Part" and no longer matches
    // "Piece". The answer is thus worked out when asked, not stored when the method was made.
    inner->GetEnclosingSlot()->SetName("Piece");
    EXPECT_FALSE(ctor->IsConstructor());
}

TEST_F(SlotTest, PureVirtualNeedsVirtualAndAPureBody) {
    ModelClass* cls = NewClass("C");
    struct Case {
        bool isVirtual;
        const char* body;
        bool pure;
    } cases[] = {{true, "=0", true}, {true, "= 0", true}, {false, "=0", false},
                 {true, "{ }", false}, {true, "", false}, {true, "PURE", true}};
    GetKeywordMacroTable().Append(new KeywordMacro("PURE", "", KeywordPure));
    for (const Case& c : cases) {
        Slot* slot = NewMethod(cls, "f");
        slot->SetVirtual(c.isVirtual);
        slot->SetBody(c.body);
        EXPECT_EQ(slot->IsPureVirtual(), c.pure) << c.body;
        EXPECT_EQ(slot->HasDefinition(), !c.pure) << c.body;
    }
    // The macro table is global, so the entry is taken out before other tests can see it. The last
    // row, with the body "PURE", relies on it.
    GetKeywordMacroTable().GetMacros().DeleteAll();
    Slot* data = NewSlot(cls, SlotInteger, "x");
    data->SetVirtual(true);
    data->SetBody("=0");
    EXPECT_FALSE(data->IsPureVirtual());
}

TEST_F(SlotTest, InitialValueMarksTheConstructorsOnlyWhenItChanges) {
    ModelClass* cls = NewClass("Point");
    Slot* ctor = NewMethod(cls, "Point", "");
    Slot* x = NewSlot(cls, SlotInteger, "x");
    EXPECT_TRUE(x->SetInitialValue("0"));
    Module* source = ctor->GetDefinitionModule(false);
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->GetName().GetStr(), "Point source");
    const int32_t modules = base->GetModuleList().GetCount();
    const uint32_t stamped = source->GetChangeTime();

    Tick();
    // The same value is accepted but causes no stamp, although the clock has moved; "1" then
    // raises it. The module count shows that the constructor's existing module is reused.
    EXPECT_TRUE(x->SetInitialValue("0"));
    EXPECT_EQ(source->GetChangeTime(), stamped);
    EXPECT_TRUE(x->SetInitialValue("1"));
    EXPECT_GT(source->GetChangeTime(), stamped);
    EXPECT_EQ(base->GetModuleList().GetCount(), modules);
    EXPECT_STREQ(x->GetInitialValue().GetStr(), "1");
}

class RefusingSlot : public Slot {
public:
    using Slot::Slot;
    // SetInitialValue consults this hook before it stores the value: for "bad" it returns false
    // and the earlier "good" stays.
    bool AcceptInitialValue(const char* value) override { return std::string(value) != "bad"; }
};

TEST_F(SlotTest, ARefusedInitialValueChangesNothing) {
    ModelClass* cls = NewClass("C");
    auto* slot = new RefusingSlot(cls);
    slot->SetKind(SlotInteger);
    EXPECT_TRUE(slot->SetInitialValue("good"));
    EXPECT_FALSE(slot->SetInitialValue("bad"));
    EXPECT_STREQ(slot->GetInitialValue().GetStr(), "good");
}

TEST_F(SlotTest, CardinalityKinds) {
    ModelClass* cls = NewClass("C");
    Slot* slot = NewSlot(cls, SlotInteger, "v");
    // "x" is neither 1 nor a container's cardinality name, so it is taken as the size of a fixed
    // array, just like "10". Exactly one of the three flags is true in each row.
    struct Case {
        const char* max;
        bool one, container, fixed;
    } cases[] = {{"1", true, false, false}, {"10", false, false, true}, {"m", false, true, false},
                 {"x", false, false, true}};
    for (const Case& c : cases) {
        slot->SetMaxCardinality(c.max);
        EXPECT_EQ(slot->IsMaxCardinalityOne(), c.one) << c.max;
        EXPECT_EQ(slot->HasContainerCardinality(), c.container) << c.max;
        EXPECT_EQ(slot->HasFixedArrayCardinality(), c.fixed) << c.max;
    }
}

TEST_F(SlotTest, ASlotTypeGivesTheEffectiveKind) {
    ModelClass* cls = NewClass("C");
    SlotTypeRecord type(false, "Handle", SlotReference);
    Slot* slot = NewSlot(cls, SlotOfSlotType, "h");
    slot->SetSlotType(&type);
    // The declared kind stays SlotOfSlotType while GetKind takes the kind from the record, here
    // SlotReference. The two calls are not interchangeable for such a slot.
    EXPECT_EQ(slot->GetDeclaredKind(), static_cast<uint32_t>(SlotOfSlotType));
    EXPECT_EQ(slot->GetKind(), static_cast<uint32_t>(SlotReference));
    // Without its slot type the slot stays usable as a userdefined slot.
    slot->SetSlotType(nullptr);
    EXPECT_EQ(slot->GetKind(), static_cast<uint32_t>(SlotUserDefined));
    slot->SetKind(77);
    EXPECT_EQ(slot->GetDeclaredKind(), static_cast<uint32_t>(SlotUserDefined));
}

TEST_F(SlotTest, DeletingANestedClassSlotDeletesTheClass) {
    ModelClass* outer = NewClass("Outer");
    ModelClass* inner = NewNestedClass(outer, "Inner");
    NewNestedClass(inner, "Deep");
    ASSERT_EQ(base->FindClass("Outer::Inner"), inner);
    const int32_t classes = base->GetClassList().GetCount();
    // Two classes go with this one slot: Inner, and Deep, which is nested in it. Hence the class
    // count falls by 2 and neither qualified name is found.
    outer->DeleteSlot(inner->GetEnclosingSlot());
    EXPECT_EQ(base->FindClass("Outer::Inner"), nullptr);
    EXPECT_EQ(base->FindClass("Outer::Inner::Deep"), nullptr);
    EXPECT_EQ(base->GetClassList().GetCount(), classes - 2);
    EXPECT_EQ(outer->GetSlotList().GetCount(), 0);
}

TEST_F(SlotTest, ChangedStampsAndTellsTheWindows) {
    ModelClass* cls = NewClass("C");
    Slot* slot = NewSlot(cls, SlotInteger, "x");
    // Making the class and slot may already have marked the base and filled the log. Both are
    // reset so that what is seen below comes from Changed.
    base->SetModified(false);
    log.calls.clear();
    Tick();
    slot->Changed(true);
    EXPECT_EQ(slot->GetChangeTime(), now);
    EXPECT_EQ(cls->GetChangeTime(), now);
    EXPECT_TRUE(base->IsModified());
    EXPECT_EQ(log.Count("browser:UpdateSlot"), 1u);

    log.calls.clear();
    base->SetModified(false);
    slot->Changed(false);
    EXPECT_EQ(log.Count("browser:UpdateSlot"), 0u);
    // The owner class counts as changed all the same.
    EXPECT_TRUE(base->IsModified());
}

TEST_F(SlotTest, ReplaceTouchesTheTextsOfTheKind) {
    ModelClass* cls = NewClass("C");
    Slot* number = NewSlot(cls, SlotInteger, "count");
    number->SetBody("count++");
    number->SetReturnType("count");
    number->SetInitialValue("count0");
    // An integer slot has its name and initial value searched, while its body and return type keep
    // "count". Whole words are not asked for, so "count0" becomes "total0".
    number->ReplaceText("count", "total", false);
    EXPECT_STREQ(number->GetName().GetStr(), "total");
    EXPECT_STREQ(number->GetInitialValue().GetStr(), "total0");
    EXPECT_STREQ(number->GetBody().GetStr(), "count++");
    EXPECT_STREQ(number->GetReturnType().GetStr(), "count");

    Slot* method = NewMethod(cls, "count", "count", "count c");
    method->ReplaceText("count", "total", true);
    EXPECT_STREQ(method->GetName().GetStr(), "total");
    EXPECT_STREQ(method->GetReturnType().GetStr(), "total");
    EXPECT_STREQ(method->GetParameterText().GetStr(), "total c");
}

TEST_F(SlotTest, TypeTexts) {
    ModelClass* node = NewClass("Node");
    ModelClass* inner = NewNestedClass(node, "Link");
    ModelClass* cls = NewClass("List");
    Slot* ref = NewSlot(cls, SlotReference, "next");
    ref->SetValueClass(inner);
    EXPECT_STREQ(ref->GetTypeDisplayText().GetStr(), "Link*");
    char buffer[200];
    // The display text names the class alone, "Link*", while the copied text is qualified,
    // "Node::Link*", the form that C++ code outside Node needs.
    ref->CopyTypeText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Node::Link*");
    Slot* number = NewSlot(cls, SlotUnsignedLong, "n");
    number->SetCppReference(true);
    EXPECT_STREQ(number->GetTypeDisplayText().GetStr(), "unsigned long&");
    EXPECT_STREQ(number->GetCppTypeText().GetStr(), "unsigned long&");
    Slot* text = NewSlot(cls, SlotCharPointer, "t");
    EXPECT_STREQ(text->GetCppTypeText().GetStr(), "char *");
    EXPECT_STREQ(text->GetTypeDisplayText().GetStr(), "pointer to char");
    Slot* local = NewSlot(cls, SlotDatatype, "T");
    EXPECT_STREQ(local->GetTypeDisplayText().GetStr(), "typedef");
    local->GetLocalDatatype()->SetKind(DatatypeEnumeration);
    EXPECT_STREQ(local->GetTypeDisplayText().GetStr(), "enum");
}

TEST_F(SlotTest, RightsComeFromTheOwnerAndTheDefinitionModule) {
    app.GetGroupList().Append(new UserGroup("Dev", 1));
    app.GetGroupList().Append(new UserGroup("Other", 1));
    User user("dev", "DV", false);
    user.SetGroupName("Dev");
    app.LogIn(user);

    ModelClass* cls = NewClass("C");
    cls->GetHeaderModule(false)->SetOwnerGroupName("Dev");
    Slot* method = NewMethod(cls, "f");
    method->SetOwnerGroupName("Other");
    // The slot's own stamp plays no part while it has an owner.
    EXPECT_TRUE(method->MayModify());
    Module* foreign = new Module(base.get(), StringI("foreign"));
    foreign->SetOwnerGroupName("Other");
    // The class itself may still be modified, so the refusal that follows comes from the
    // definition module. Later the class goes to "Other", and then even a new slot that was given
    // no module is refused.
    method->SetDefinitionModule(foreign);
    EXPECT_FALSE(method->MayModify());
    EXPECT_TRUE(cls->MayModify());
    cls->SetOwnerGroupName("Other");
    EXPECT_FALSE(cls->MayModify());
    EXPECT_FALSE(NewSlot(cls, SlotInteger, "x")->MayModify());
}

}  // namespace
}  // namespace testmodel
