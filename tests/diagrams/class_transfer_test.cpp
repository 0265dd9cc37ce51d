// Class, slot and datatype payloads: what a paste makes of them, the
// duplicate-name rules, and damaged payloads from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/transfer_archive.h"
#include "model/class_transfer.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/module.h"
#include "platform/tools/clipboard_data.h"
#include "services/users.h"
#include "tests/diagrams/diagram_fixture.h"

namespace testdiagrams {
namespace {

// Classes are built in base, written to bytes, and read back into target, a second object base, so
// whatever a paste adds there has come through the payload. Tests of name clashes prepare target
// with classes of the same names first.
class ClassTransferTest : public DiagramTest {
protected:
    ClassTransferTest() {
        RegisterExchangeFormatNames("", "", "");
        target = new ObjectBase();
        app.AppendObjectBase(target);
    }
    // The dialog makers outlive a test, and the tests install lambdas that hold references to
    // their locals. Without the reset a later test could call one whose locals are gone.
    ~ClassTransferTest() override { ResetModelDialogMakers(); }

    static ModelClass* AddClassTo(ObjectBase* in, const char* name) {
        auto* cls = new ModelClass(in);
        cls->SetName(name);
        in->GetClassList().Append(cls);
        return cls;
    }
    static Slot* AddSlot(ModelClass* cls, const char* name, uint32_t kind, ModelClass* value = nullptr) {
        auto* slot = new Slot(cls);
        slot->SetName(name);
        slot->SetKind(kind);
        slot->SetValueClass(value);
        return slot;
    }
    // A nested class of `outer` through a new public kind-25 slot.
    ModelClass* AddNested(ModelClass* outer, const char* name) {
        auto* slot = AddSlot(outer, name, SlotNestedClass);
        auto* cls = new ModelClass(base, slot);
        // The nesting is recorded from both ends, in the slot and in the class, and the nested
        // class also stands in the base's class list.
        slot->SetNestedClass(cls);
        cls->SetEnclosingSlot(slot);
        cls->SetName(name);
        base->GetClassList().Append(cls);
        return cls;
    }
    // The bytes written into the archive, with the length of what follows
    // in the first word (the block itself holds whole chunks).
    static std::vector<uint8_t> Bytes(const TransferArchive& archive) {
        std::unique_ptr<uint8_t[]> bytes(archive.CopyToHeap());
        std::vector<uint8_t> data(bytes.get(), bytes.get() + archive.GetPosition());
        // The length word doesn't count itself and is stored low byte first: with 304 bytes
        // written, n is 300 and the word reads 44, 1, 0, 0.
        const uint32_t n = archive.GetPosition() - 4;
        for (int i = 0; i < 4; ++i) data[size_t(i)] = uint8_t(n >> (8 * i));
        return data;
    }
    // The payload of the classes.
    std::vector<uint8_t> Payload(std::vector<ModelClass*> classes) {
        TransferArchive archive;
        EXPECT_TRUE(WriteClassTransfer(base, classes, archive));
        return Bytes(archive);
    }
    // False means either that the archive refused the bytes or that the reader refused their
    // content; a caller of this helper can't tell the two apart.
    bool Paste(const std::vector<uint8_t>& data, ObjectBase* into = nullptr) {
        TransferArchive archive;
        if (!archive.PasteFromBytes(data.data(), uint32_t(data.size()))) return false;
        return ReadClassTransfer(into ? into : target, nullptr, archive);
    }
    size_t ClassCount(ObjectBase* in) { return size_t(in->GetClassList().Count()); }

    ObjectBase* target;
};

// Shape and Circle refer to each other through slots, an inheritance link and a relationship with
// its inverse, while Outside is only a superclass of a copied class. After the paste these
// references have to lead to the new classes in target, not to the originals.
TEST_F(ClassTransferTest, SlotsInheritanceAndRelationshipsArriveIntact) {
    ModelClass* shape = AddClassTo(base, "Shape");
    ModelClass* circle = AddClassTo(base, "Circle");
    ModelClass* outside = AddClassTo(base, "Outside");
    shape->SetComment("A Shape is drawn.");
    AddSlot(shape, "x", SlotInteger);
    Slot* parts = AddSlot(shape, "circles", SlotReference, circle);
    Slot* back = AddSlot(circle, "owner", SlotReference, shape);
    base->AddInheritance(shape, circle, true, AccessProtected, "", 0);
    base->AddInheritance(outside, circle, false, AccessPublic, "", 0);
    auto* r = new Relationship(shape, circle, RelationshipReference, parts);
    r->SetName("draws");
    auto* half = new Relationship(circle, shape, RelationshipReference, back);
    half->SetIsInverse(true);
    half->SetName("drawn by");
    half->SetInverse(r);
    r->SetInverse(half);
    parts->SetInverseSlot(back);
    back->SetInverseSlot(parts);
    // Only r goes into the list. The inverse half is reached through r, which is why the search
    // below can take the one reference relationship it meets.
    base->GetRelationshipList().Append(r);
    circle->AddInstance(new Instance("unit"));

    ASSERT_TRUE(Paste(Payload({shape, circle})));
    ModelClass* s = target->FindClass("Shape");
    ModelClass* c = target->FindClass("Circle");
    ASSERT_TRUE(s && c);
    EXPECT_EQ(target->FindClass("Outside"), nullptr) << "only the copied classes travel";
    EXPECT_STREQ(s->GetComment().GetStr(), "A Shape is drawn.");
    ASSERT_NE(s->FindDataSlot("x"), nullptr);
    EXPECT_EQ(s->FindDataSlot("circles")->GetValueClass(), c);
    EXPECT_NE(c->FindInstance("unit"), nullptr);
    InheritanceLink* link = c->FindSuperclassLink(s);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsVirtual());
    EXPECT_EQ(link->GetAccess(), int32_t(AccessProtected));
    EXPECT_EQ(c->GetSuperclassLinks().Count(), 1u) << "the link to a class not copied stays behind";

    Relationship* pasted = nullptr;
    int inheritance = 0;
    for (Relationship* each : target->GetRelationshipList().Items<Relationship>()) {
        if (each->GetKind() == RelationshipReference) pasted = each;
        if (each->GetKind() == RelationshipInheritance) ++inheritance;
    }
    EXPECT_EQ(inheritance, 1) << "the inheritance brings its kind-0 relationship";
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetSourceClass(), s);
    EXPECT_EQ(pasted->GetTargetClass(), c);
    EXPECT_EQ(pasted->GetSlot(), s->FindDataSlot("circles"));
    ASSERT_NE(pasted->GetInverse(), nullptr);
    EXPECT_EQ(pasted->GetInverse()->GetSlot(), c->FindDataSlot("owner"));
    EXPECT_STREQ(pasted->GetInverse()->GetStoredName().GetStr(), "drawn by");
    EXPECT_EQ(c->FindDataSlot("owner")->GetInverseSlot(), s->FindDataSlot("circles"));
}

TEST_F(ClassTransferTest, NestedClassesTravelInsideTheirClassDepthFirst) {
    // A holds B and C, B holds D: numbered A 1, B 2, D 3, C 4.
    ModelClass* a = AddClassTo(base, "A");
    ModelClass* b = AddNested(a, "B");
    ModelClass* c = AddNested(a, "C");
    ModelClass* d = AddNested(b, "D");
    // D is number 3 and refers to C, number 4, so the payload holds a reference to a class that
    // comes later in it.
    auto* slot = AddSlot(d, "peer", SlotReference, c);
    auto* r = new Relationship(d, c, RelationshipReference, slot);
    base->GetRelationshipList().Append(r);

    // The selection names D before the class that encloses it. B and D already travel inside A and
    // would otherwise be listed a second time on their own, so only A stays.
    std::vector<ModelClass*> selection{d, a, b};
    KeepOutermostClasses(selection);
    ASSERT_EQ(selection, std::vector<ModelClass*>{a});
    std::vector<uint8_t> data = Payload(selection);
    // The counts are 32-bit words stored low byte first, so for small numbers the first byte is
    // the whole value. One class is listed, and the three nested ones are carried with it.
    EXPECT_EQ(data[4], 1) << "listed count";
    EXPECT_EQ(data[8], 4) << "carried count";

    ASSERT_TRUE(Paste(data));
    ModelClass* pd = target->FindClass("A::B::D");
    ModelClass* pc = target->FindClass("A::C");
    ASSERT_TRUE(pd && pc);
    ASSERT_EQ(target->GetRelationshipList().Count(), 1u);
    target->GetRelationshipList().First();
    auto* pasted = static_cast<Relationship*>(target->GetRelationshipList().Current());
    EXPECT_EQ(pasted->GetSourceClass(), pd);
    EXPECT_EQ(pasted->GetTargetClass(), pc);
    EXPECT_EQ(pd->FindDataSlot("peer")->GetValueClass(), pc);
}

// The duplicate-name rules: each row pastes Shape into a base that has a
// Shape (with a slot "old" and an instance) with the dialog answering `answer`.
struct DuplicateCase {
    const char* name;
    bool warnings;
    int answer;             // the dialog's end code; -1: no dialog expected
    bool othersOwnClass;    // the existing Shape belongs to another group
    const char* newClass;   // the class made, or null when Shape is overwritten / skipped
    bool overwritten;
};

class DuplicateNameTest : public ClassTransferTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateNameTest, PasteOfAnExistingName) {
    const DuplicateCase& row = GetParam();
    ModelClass* shape = AddClassTo(base, "Shape");
    AddSlot(shape, "pasted", SlotInteger);
    // The type text and the comment name the class itself, so a rename during the paste has to
    // reach both.
    AddSlot(shape, "self", SlotUserDefined)->SetUserTypeText("Shape*");
    shape->SetComment("Shape is round");
    std::vector<uint8_t> data = Payload({shape});

    ModelClass* existing = AddClassTo(target, "Shape");
    AddSlot(existing, "old", SlotInteger);
    // An overwrite keeps the class object and replaces its slots, so existing can still be read
    // after the paste, and this instance has to survive.
    existing->AddInstance(new Instance("kept"));
    target->SetWarningsEnabled(row.warnings);
    if (row.othersOwnClass) {
        // The logged-in user belongs to Dev and the existing class to Other, which has to rule out
        // overwriting even when the dialog answers so.
        app.GetGroupList().Append(new UserGroup("Dev", 1));
        app.GetGroupList().Append(new UserGroup("Other", 1));
        User user("dev", "DV", false);
        user.SetGroupName("Dev");
        app.LogIn(user);
        existing->SetOwnerGroupName("Other");
    }
    int asked = 0;
    GetModelDialogMakers().runDuplicateClassNames = [&](Window*, const StringI& old, StringI& field) {
        ++asked;
        EXPECT_STREQ(old.GetStr(), "Shape");
        EXPECT_STREQ(field.GetStr(), "Shape_1");
        return row.answer;
    };
    ASSERT_TRUE(Paste(data));
    // Only -1 means that no question may come up; an answer of 0 is a dialog closed without a
    // choice and counts as asked.
    EXPECT_EQ(asked, row.answer < 0 ? 0 : 1);
    EXPECT_EQ(existing->FindDataSlot("pasted") != nullptr, row.overwritten);
    EXPECT_EQ(existing->FindDataSlot("old") == nullptr, row.overwritten);
    EXPECT_NE(existing->FindInstance("kept"), nullptr) << "instances stay";
    if (row.newClass) {
        ModelClass* made = target->FindClass(row.newClass);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetComment().GetStr(), (std::string(row.newClass) + " is round").c_str())
            << "the whole word is replaced in the new class's texts";
        EXPECT_STREQ(made->FindDataSlot("self")->GetUserTypeName().GetStr(), (std::string(row.newClass) + "*").c_str());
        EXPECT_EQ(ClassCount(target), 2u);
    } else {
        EXPECT_EQ(ClassCount(target), 1u);
    }
}

// Skipping a class is no failure: the row with answer 0 still expects Paste to return true and
// leaves one Shape. In the last row the answer asks to overwrite, but the foreign group turns that
// into a rename. The row names become parts of the test names, where gtest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, DuplicateNameTest,
    ::testing::Values(DuplicateCase{"WarningsOffRenames", false, -1, false, "Shape_1", false},
                      DuplicateCase{"YesRenames", true, DuplicateRename, false, "Shape_1", false},
                      DuplicateCase{"ReplaceAllRenames", true, DuplicateRenameAll, false, "Shape_1", false},
                      DuplicateCase{"NoOverwrites", true, DuplicateOverwrite, false, nullptr, true},
                      DuplicateCase{"ReplaceNoneOverwrites", true, DuplicateOverwriteAll, false, nullptr, true},
                      DuplicateCase{"ClosedWithoutButtonSkips", true, 0, false, nullptr, false},
                      DuplicateCase{"OthersClassIsRenamedNotOverwritten", true, DuplicateOverwriteAll, true,
                                    "Shape_1", false}),
    [](const ::testing::TestParamInfo<DuplicateCase>& info) { return std::string(info.param.name); });

TEST_F(ClassTransferTest, AClassThatWentWhileTheDuplicateQuestionWasUpIsNotOverwritten) {
    ModelClass* shape = AddClassTo(base, "Shape");
    AddSlot(shape, "pasted", SlotInteger);
    std::vector<uint8_t> data = Payload({shape});
    ModelClass* existing = AddClassTo(target, "Shape");
    target->SetWarningsEnabled(true);
    // The question leaves other windows usable: there the Shape goes before "No" (overwrite).
    GetModelDialogMakers().runDuplicateClassNames = [&existing](Window*, const StringI&, StringI&) {
        // Deleting the class also takes it out of target's list, as the final count of 1 shows. A
        // match found before the question is thus no longer valid after the answer.
        delete existing;
        existing = nullptr;
        return int(DuplicateOverwrite);
    };
    ASSERT_TRUE(Paste(data));
    ModelClass* made = target->FindClass("Shape");
    ASSERT_NE(made, nullptr) << "pasted under its own name, free again";
    EXPECT_NE(made->FindDataSlot("pasted"), nullptr);
    EXPECT_EQ(ClassCount(target), 1u);
}

TEST_F(ClassTransferTest, AClassThePasteOverwroteAndThatWentWhileALaterQuestionWasUpIsThePastesNoMore) {
    // Shape is overwritten at the first question; while the second (about
    // Line) is up, another window deletes that Shape. The link and the member
    // that pointed at it are not made.
    ModelClass* shape = AddClassTo(base, "Shape");
    ModelClass* line = AddClassTo(base, "Line");
    // Line depends on Shape twice, through a member's value class and through a superclass link,
    // and both would point to the deleted class.
    AddSlot(line, "origin", SlotMemberClass, shape);
    base->AddInheritance(shape, line, false, AccessPublic, "", 0);
    std::vector<uint8_t> data = Payload({shape, line});
    ModelClass* oldShape = AddClassTo(target, "Shape");
    AddClassTo(target, "Line");
    target->SetWarningsEnabled(true);
    int asked = 0;
    GetModelDialogMakers().runDuplicateClassNames = [&](Window*, const StringI&, StringI&) {
        // Questions come in payload order, Shape before Line. The first answer makes the old Shape
        // the paste's own result; it goes during the second.
        if (++asked == 2) delete oldShape;
        return int(asked == 1 ? DuplicateOverwrite : DuplicateRename);
    };
    ASSERT_TRUE(Paste(data));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(target->FindClass("Shape"), nullptr);
    ModelClass* pasted = target->FindClass("Line_1");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetSuperclassLinks().Count(), 0u) << "no link to the Shape that went";
    ASSERT_NE(pasted->FindDataSlot("origin"), nullptr);
    EXPECT_EQ(pasted->FindDataSlot("origin")->GetValueClassUnchecked(), nullptr);
    EXPECT_EQ(ClassCount(target), 2u);
}

// The second paste finds both Shape and Shape_1 taken, so the suffix counts up to the next free
// name. The same bytes serve twice because Paste builds a new archive from them each time.
TEST_F(ClassTransferTest, SecondPasteWithWarningsOffTakesTheNextSuffix) {
    ModelClass* shape = AddClassTo(base, "Shape");
    std::vector<uint8_t> data = Payload({shape});
    AddClassTo(target, "Shape");
    target->SetWarningsEnabled(false);
    ASSERT_TRUE(Paste(data));
    ASSERT_TRUE(Paste(data));
    EXPECT_NE(target->FindClass("Shape_1"), nullptr);
    EXPECT_NE(target->FindClass("Shape_2"), nullptr);
}

// The first answer covers the rest of the paste: A raises the question, B is overwritten without
// one. Both ta and tb can be read afterwards, since an overwrite keeps the class objects.
TEST_F(ClassTransferTest, ReplaceNoneIsKeptForLaterDuplicatesOfOnePaste) {
    ModelClass* a = AddClassTo(base, "A");
    ModelClass* b = AddClassTo(base, "B");
    AddSlot(a, "fromPaste", SlotInteger);
    AddSlot(b, "fromPaste", SlotInteger);
    std::vector<uint8_t> data = Payload({a, b});
    ModelClass* ta = AddClassTo(target, "A");
    ModelClass* tb = AddClassTo(target, "B");
    target->SetWarningsEnabled(true);
    int asked = 0;
    GetModelDialogMakers().runDuplicateClassNames = [&](Window*, const StringI&, StringI&) {
        ++asked;
        return int(DuplicateOverwriteAll);
    };
    ASSERT_TRUE(Paste(data));
    EXPECT_EQ(asked, 1);
    EXPECT_NE(ta->FindDataSlot("fromPaste"), nullptr);
    EXPECT_NE(tb->FindDataSlot("fromPaste"), nullptr);
}

// Damaged payloads: nothing is created and nothing crashes.
TEST_F(ClassTransferTest, EveryTruncationOfAPayloadIsRefused) {
    ModelClass* a = AddClassTo(base, "A");
    ModelClass* b = AddNested(a, "B");
    // A nested class, a reference and an inheritance put different kinds of records into the
    // payload, so the cuts fall inside each of them.
    AddSlot(a, "next", SlotReference, b);
    ModelClass* c = AddClassTo(base, "C");
    base->AddInheritance(a, c, false, AccessPublic, "", 0);
    std::vector<uint8_t> data = Payload({a, c});
    // The shortest cut is the bare length word with nothing behind it.
    for (size_t n = 4; n < data.size(); ++n) {
        std::vector<uint8_t> cut(data.begin(), data.begin() + long(n));
        // The length word is adjusted to each cut. Otherwise a mismatch between length and bytes
        // could explain the refusal, and the reader's handling of records that end early would not
        // be reached.
        const uint32_t rest = uint32_t(n - 4);
        for (int i = 0; i < 4; ++i) cut[size_t(i)] = uint8_t(rest >> (8 * i));
        EXPECT_FALSE(Paste(cut)) << "cut at " << n;
        ASSERT_EQ(ClassCount(target), 0u) << "cut at " << n;
        ASSERT_EQ(target->GetRelationshipList().Count(), 0u);
    }
    // The whole payload still goes in, so the refusals came from the cuts and left nothing behind
    // that gets in the way.
    EXPECT_TRUE(Paste(data));
}

// A 32-bit word that replaces one in a good payload. The offset size_t(-1) marks a place that the
// test has to search for.
struct Damage {
    const char* name;
    size_t offset;      // of a 32-bit word in the payload
    uint32_t value;
};

class DamagedPayloadTest : public ClassTransferTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPayloadTest, IsRefusedBeforeAnythingIsCreated) {
    ModelClass* a = AddClassTo(base, "A");
    ModelClass* c = AddClassTo(base, "C");
    base->AddInheritance(a, c, false, AccessPublic, "", 0);
    std::vector<uint8_t> data = Payload({a, c});
    // The payload: length, listed, carried, "A" (4 + 1), record version ...
    std::vector<uint8_t> damaged = data;
    size_t at = GetParam().offset;
    if (at == size_t(-1)) {
        // The first inheritance record: the superclass number after the two entries.
        std::vector<uint8_t> tail{1, 0, 0, 0, 2, 0, 0, 0};
        auto found = std::search(damaged.begin() + 12, damaged.end(), tail.begin(), tail.end());
        ASSERT_NE(found, damaged.end());
        at = size_t(found - damaged.begin());
    }
    for (int i = 0; i < 4; ++i) damaged[at + size_t(i)] = uint8_t(GetParam().value >> (8 * i));
    EXPECT_FALSE(Paste(damaged));
    EXPECT_EQ(ClassCount(target), 0u);
}

// The offsets follow from a first class with a one-letter name: 12 holds the length of that name,
// and 12 + 4 + 1 = 17 the record version. Two classes are listed, so a carried count of 1 is too
// low and 3 asks for an entry that isn't there; 9 is beyond the class numbers 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Payloads, DamagedPayloadTest,
    ::testing::Values(Damage{"HugeCarriedCount", 8, 0x7FFFFFFF}, Damage{"NegativeCarriedCount", 8, 0xFFFFFFFF},
                      Damage{"CarriedBelowListed", 8, 1}, Damage{"CarriedAboveEntries", 8, 3},
                      Damage{"ZeroListed", 4, 0}, Damage{"HugeNameLength", 12, 0xFFFFFFFF},
                      Damage{"NameWithNul", 12, 0x00000000}, Damage{"UnknownRecordVersion", 17, 7},
                      Damage{"InheritanceNumberOutOfRange", size_t(-1), 9}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(ClassTransferTest, NamesThatAreNoClassNamesAreRefused) {
    for (const char* bad : {"two words", "a,b", "tab\tname"}) {
        ModelClass* cls = AddClassTo(base, "Placeholder");
        std::vector<uint8_t> data = Payload({cls});
        delete cls;
        // Swap the 11-character name for the bad one.
        std::vector<uint8_t> damaged(data.begin(), data.begin() + 12);
        const auto n = uint32_t(std::strlen(bad));
        for (int i = 0; i < 4; ++i) damaged.push_back(uint8_t(n >> (8 * i)));
        damaged.insert(damaged.end(), bad, bad + n);
        // The rest begins after 12 bytes of header, the 4-byte name length and the 11 letters of
        // Placeholder, at offset 27.
        damaged.insert(damaged.end(), data.begin() + 12 + 4 + 11, data.end());
        // The bad names have 9, 3 and 8 characters instead of 11, so the length word no longer
        // fits and is written anew. Then only the name can cause the refusal.
        const uint32_t rest = uint32_t(damaged.size() - 4);
        for (int i = 0; i < 4; ++i) damaged[size_t(i)] = uint8_t(rest >> (8 * i));
        EXPECT_FALSE(Paste(damaged)) << bad;
        EXPECT_EQ(ClassCount(target), 0u);
    }
}

TEST_F(ClassTransferTest, ClipboardCopyAndPasteThroughTheObjectBase) {
    // Alpha is pasted back into base below, where its name is taken. With warnings off this
    // renames it without a question.
    base->SetWarningsEnabled(false);
    ModelClass* a = AddClassTo(base, "Alpha");
    AddClassTo(base, "Beta");
    TestWindow window(base, 0);
    auto* layout = new HierarchyLayout;
    window.SetGraph(layout);
    // Copying takes the classes whose nodes are selected in the window, so the hierarchy has to be
    // built before a node can be found and selected.
    base->BuildHierarchy(layout, &window);
    Clipboard::Clear();
    EXPECT_FALSE(base->CopyClasses(&window)) << "nothing selected: nothing written";
    EXPECT_FALSE(Clipboard::HasFormat(GetClassFormat()));
    layout->FindNode(a)->SetSelected(true);
    ASSERT_TRUE(base->CopyClasses(&window));
    ASSERT_TRUE(target->PasteClasses(nullptr));
    EXPECT_NE(target->FindClass("Alpha"), nullptr);
    EXPECT_EQ(target->FindClass("Beta"), nullptr);
    ASSERT_TRUE(base->PasteClasses(&window));
    EXPECT_NE(base->FindClass("Alpha_1"), nullptr);

    Clipboard::Clear();
    EXPECT_FALSE(target->PasteClasses(nullptr)) << "no class format on the clipboard";
}

TEST_F(ClassTransferTest, SlotPasteRenamesConstructorsAndClashingDataSlots) {
    ModelClass* a = AddClassTo(base, "A");
    Slot* ctor = AddSlot(a, "A", SlotMethod);
    Slot* dtor = AddSlot(a, "~A", SlotMethod);
    Slot* next = AddSlot(a, "next", SlotReference, a);
    Slot* count = AddSlot(a, "next", SlotInteger);
    (void)count;
    ModelClass* b = AddClassTo(target, "B");
    AddSlot(b, "next", SlotReference);
    AddSlot(b, "next_1", SlotReference);
    TransferArchive classes, datatypes, slots;
    // Constructor and destructor are known by their names, A and ~A, and have to arrive as B and
    // ~B. No class is carried along, although next refers to A.
    ASSERT_TRUE(WriteSlotTransfer(a, {ctor, dtor, next}, classes, datatypes, slots));
    EXPECT_FALSE(classes.HasData());
    TransferArchive cin, din, sin;
    std::vector<uint8_t> data = Bytes(slots);
    ASSERT_TRUE(sin.PasteFromBytes(data.data(), uint32_t(data.size())));
    // The class and datatype archives are passed on with length 0, that is without content; only
    // the slots have bytes here.
    cin.SetLength(0);
    din.SetLength(0);
    ASSERT_TRUE(ReadSlotTransfer(b, cin, din, sin));
    EXPECT_NE(b->FindMethod("B"), nullptr);
    EXPECT_NE(b->FindMethod("~B"), nullptr);
    EXPECT_NE(b->FindDataSlot("next_2"), nullptr);
    // The value class A is not carried and not in the target: a library class.
    ModelClass* library = target->FindClass("A");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->IsLibraryClass());
}

// The number is joined without an underscore, unlike in class names: Color and Color1 are taken,
// which gives Color2.
TEST_F(ClassTransferTest, DatatypePasteNumbersClashingNames) {
    auto* color = new Datatype(base);
    color->SetName("Color");
    base->GetDatatypeList().Append(color);
    TransferArchive out;
    ASSERT_TRUE(WriteDatatypeTransfer({color}, out));
    std::vector<uint8_t> data = Bytes(out);
    for (const char* name : {"Color", "Color1"}) {
        auto* existing = new Datatype(target);
        existing->SetName(name);
        target->GetDatatypeList().Append(existing);
    }
    TransferArchive in;
    ASSERT_TRUE(in.PasteFromBytes(data.data(), uint32_t(data.size())));
    ASSERT_TRUE(ReadDatatypeTransfer(target, in));
    EXPECT_NE(target->FindDatatype("Color2"), nullptr);

    // A count the bytes cannot hold makes nothing.
    std::vector<uint8_t> damaged = data;
    // The count is 1, stored low byte first, and becomes 0xFFFF = 65535 while the length word
    // still fits the bytes. PasteFromBytes therefore accepts them, and the reader has to refuse.
    damaged[4] = 0xFF;
    damaged[5] = 0xFF;
    TransferArchive bad;
    ASSERT_TRUE(bad.PasteFromBytes(damaged.data(), uint32_t(damaged.size())));
    const auto before = target->GetDatatypeList().Count();
    EXPECT_FALSE(ReadDatatypeTransfer(target, bad));
    EXPECT_EQ(target->GetDatatypeList().Count(), before);
}


// CopyFrom works on a slot that already belongs to its new class. References to modules and
// classes are looked up by name in that class's base, so the outcome depends on what target holds,
// not on the source base.
TEST_F(ClassTransferTest, ImportCopyResolvesReferencesByNameInTheTarget) {
    ModelClass* a = AddClassTo(base, "A");
    auto* shared = new Module(base, StringI("shared"));
    auto* gone = new Module(base, StringI("gone"));
    Slot* ctor = AddSlot(a, "A", SlotMethod);
    ctor->SetBody("init();");
    ctor->SetDefinitionModule(shared);
    Slot* draw = AddSlot(a, "draw", SlotMethod);
    draw->SetDefinitionModule(gone);
    Slot* ref = AddSlot(a, "peer", SlotReference, AddClassTo(base, "Peer"));
    ref->SetSqlType("INT");
    Slot* typed = AddSlot(a, "money", SlotOfSlotType);

    ModelClass* b = AddClassTo(target, "B");
    auto* here = new Module(target, StringI("shared"));
    Slot* copy = (new Slot(b))->CopyFrom(*ctor);
    EXPECT_STREQ(copy->GetName().GetStr(), "B") << "a constructor is named after its new class";
    EXPECT_STREQ(copy->GetBody().GetStr(), "init();");
    EXPECT_EQ(copy->GetDefinitionModule(false), here) << "the module of the same name";
    copy = (new Slot(b))->CopyFrom(*draw);
    EXPECT_EQ(copy->GetDefinitionModule(false), b->GetSourceModule(false)) << "a missing module: the class's own";
    copy = (new Slot(b))->CopyFrom(*ref);
    ModelClass* peer = target->FindClass("Peer");
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(peer->IsLibraryClass());
    EXPECT_EQ(copy->GetValueClass(), peer);
    EXPECT_STREQ(copy->GetSqlType().GetStr(), "") << "SQL fields are not copied";
    copy = (new Slot(b))->CopyFrom(*typed);
    EXPECT_EQ(copy->GetDeclaredKind(), uint32_t(SlotMethod)) << "a slot type missing here makes a method";
}

TEST_F(ClassTransferTest, MergeTakesBodiesAndValuesButKeepsNames) {
    ModelClass* mine = AddClassTo(base, "C");
    Slot* f = AddSlot(mine, "f", SlotMethod);
    f->SetBody("old");
    f->SetReturnType("int");
    Slot* x = AddSlot(mine, "x", SlotInteger);
    x->SetInitialValue("1");
    Slot* y = AddSlot(mine, "y", SlotInteger);
    y->SetInitialValue("5");

    ModelClass* parsed = AddClassTo(target, "C");
    // The parsed class has two methods f. Only the one that returns int matches; if the name alone
    // decided, the void one, added later, could replace the body with its own.
    Slot* pf = AddSlot(parsed, "f", SlotMethod);
    pf->SetBody("new");
    pf->SetReturnType("int");
    pf->SetImplementationComment("parsed");
    Slot* other = AddSlot(parsed, "f", SlotMethod);   // another return type: no match
    other->SetReturnType("void");
    other->SetBody("wrong");
    AddSlot(parsed, "x", SlotInteger)->SetInitialValue("2");
    mine->MergeFrom(*parsed);
    EXPECT_STREQ(f->GetBody().GetStr(), "new");
    EXPECT_STREQ(f->GetImplementationComment().GetStr(), "parsed");
    EXPECT_STREQ(x->GetInitialValue().GetStr(), "2");
    EXPECT_STREQ(y->GetInitialValue().GetStr(), "5") << "no match: unchanged";
    // The unmatched f of the parsed class is not added, so the three slots stay three.
    EXPECT_EQ(mine->GetSlotList().Count(), 3u);
}

}  // namespace
}  // namespace testdiagrams
