// Relationships: names, line end styles, line layouts, the file record and
// the ownership of inverse halves.
#include "model/relationship.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/find_session.h"
#include "tests/model/relations_fixture.h"

namespace {

using testrelations::FakeWindow;
using testrelations::RelationsFixture;
using testrelations::TempFile;

// A relationship record as an older program wrote it.
struct LayoutRecord {
    // Goes out ahead of the layout's counts; the tests use both an empty key and the name of a
    // view.
    std::string key;
    // Stored as a 16-bit count and then x and y for each node.
    std::vector<std::pair<int, int>> nodes;
    // Reach the file only from part version 5 on; at version 4 they are left out, without even a
    // count.
    std::vector<std::tuple<int, int, int>> points;   // node index, x, y
};

// Both directions share one record: the second half is described only by its slot and its name, so
// a test that leaves them empty writes a relationship without an inverse.
struct Record {
    // 2 is the reference kind, so a record that does not set this field describes a reference.
    int kind = 2;
    std::string source, slot, name, comment;
    bool inverse = false;
    std::string target, inverseSlot, inverseName;
    std::vector<LayoutRecord> layouts;
};

// Relationship::Write takes no version, so the older forms that Read must accept are laid out here
// by hand. The version decides only where the bytes stop: below 4 after the inverse name, at 4
// after the nodes of each layout, from 5 on after its points as well.
void WriteRecord(FILE* file, const Record& r, int partVersion) {
    StoreShort(file, static_cast<uint32_t>(r.kind));
    StoreCStr(file, r.source.c_str());
    StoreCStr(file, r.slot.c_str());
    StoreCStr(file, r.name.c_str());
    StoreCStr(file, r.comment.c_str());
    // Two shorts stand between the comment and the inverse flag; without them every later field
    // would be read from the wrong place.
    StoreShort(file, 0);
    StoreShort(file, 0);
    StoreBool(file, r.inverse);
    StoreCStr(file, r.target.c_str());
    StoreCStr(file, r.inverseSlot.c_str());
    StoreCStr(file, r.inverseName.c_str());
    // Not even a count of zero is stored for these versions, so the next record starts right
    // behind the inverse name.
    if (partVersion < 4) return;
    StoreShort(file, static_cast<uint32_t>(r.layouts.size()));
    for (const auto& layout : r.layouts) {
        StoreCStr(file, layout.key.c_str());
        StoreShort(file, static_cast<uint32_t>(layout.nodes.size()));
        for (auto [x, y] : layout.nodes) {
            StoreShort(file, static_cast<uint32_t>(x));
            StoreShort(file, static_cast<uint32_t>(y));
        }
        // A layout of version 4 is its key and nodes alone; the loop goes straight to the next
        // key.
        if (partVersion < 5) continue;
        StoreShort(file, static_cast<uint32_t>(layout.points.size()));
        for (auto [index, x, y] : layout.points) {
            StoreShort(file, static_cast<uint32_t>(index));
            StoreShort(file, static_cast<uint32_t>(x));
            StoreShort(file, static_cast<uint32_t>(y));
        }
    }
}

// Flattens the nodes into plain pairs, so that a single EXPECT_EQ checks their number, order and
// coordinates together.
std::vector<std::pair<int, int>> NodesOf(RelationshipLineLayout* layout) {
    std::vector<std::pair<int, int>> nodes;
    for (LineLayoutNode* node : layout->GetNodes().Items<LineLayoutNode>()) {
        nodes.emplace_back(node->GetX(), node->GetY());
    }
    return nodes;
}

// The node index comes first, as in LayoutRecord, and the coordinates are brought to int so that
// the tuples compare exactly.
std::vector<std::tuple<int, int, int>> PointsOf(RelationshipLineLayout* layout) {
    std::vector<std::tuple<int, int, int>> points;
    for (LineLayoutPoint* point : layout->GetPoints().Items<LineLayoutPoint>()) {
        points.emplace_back(point->GetNodeIndex(), static_cast<int>(point->GetPoint().X()),
                            static_cast<int>(point->GetPoint().Y()));
    }
    return points;
}

// Each test gets its own fixture object and so an empty object base, which lets them all reuse the
// class names A and B.
class RelationshipTest : public RelationsFixture {};

// The name is settled in steps: a stored name wins, then the name of the slot, then the default of
// the kind. Inheritance stands apart and answers "is a" whatever was stored.
TEST_F(RelationshipTest, NamesComeFromTheSlotOrTheKindDefault) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    // Built by hand because AddSlot calls Changed, which tells the relationship level about the
    // slot; here the relationships made in the loop should be the ones that attach to it.
    auto* next = new Slot(a);
    next->SetName("next");
    next->SetKind(SlotReference);

    struct Case {
        int32_t kind;
        Slot* slot;
        const char* stored;
        const char* expected;
    } cases[] = {
        {RelationshipReference, next, "", "next"},
        {RelationshipReference, nullptr, "", "references"},
        {RelationshipMemberClass, nullptr, "", "contains"},
        {RelationshipReference, next, "owns", "owns"},
        {RelationshipInheritance, nullptr, "named anyway", "is a"},
    };
    for (const Case& c : cases) {
        // A local of the loop body, so it is destroyed before the next case and the slot is free
        // again when the fourth case needs it.
        Relationship relationship(a, b, c.kind, c.slot);
        relationship.SetName(c.stored);
        EXPECT_STREQ(relationship.GetName().GetStr(), c.expected) << c.kind << " " << c.stored;
        // Kinds 1 and 2 keep the name they were given.
        if (c.kind != RelationshipInheritance) {
            // Holds for an empty name too: after the calls above the first case has "next" as its
            // stored name, not an empty one, and the second has "references".
            EXPECT_STREQ(relationship.GetStoredName().GetStr(), c.expected);
        }
    }
    EXPECT_EQ(next->GetRelationship(), nullptr);   // each relationship let go of the slot
}

// The maximum decides between one and more, the minimum only whether zero is possible. So "1" with
// 2 is still exactly one, and "l" with 3 is one or more, just like "10" with 1.
TEST_F(RelationshipTest, EndStylesFollowTheCardinalities) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    auto* slot = new Slot(a);
    slot->SetKind(SlotReference);
    // One relationship serves all the cases, which shows that the style is worked out from the
    // slot at each call and not kept from the time of construction.
    Relationship relationship(a, b, RelationshipReference, slot);

    struct Case {
        // A text, not a number: "10" must not pass for "1" because of its first character, and a
        // letter counts as more than one.
        const char* maximum;
        uint32_t minimum;
        int32_t style;
    } cases[] = {{"1", 1, CardinalityOne},    {"1", 2, CardinalityOne},        {"1", 0, CardinalityZeroOrOne},
                 {"10", 1, CardinalityOneOrMore}, {"l", 3, CardinalityOneOrMore}, {"10", 0, CardinalityZeroOrMore}};
    for (const Case& c : cases) {
        slot->SetMaxCardinality(c.maximum);
        slot->SetMinCardinality(c.minimum);
        EXPECT_EQ(relationship.GetCardinalityKind(), c.style) << c.maximum << " " << c.minimum;
    }
    // Without inverse the far end counts as exactly one.
    EXPECT_EQ(relationship.GetInverseCardinalityKind(), CardinalityOne);
    EXPECT_STREQ(relationship.GetInverseMaxCardinality().GetStr(), "1");

    // A reference without a slot has no cardinality to read and falls back to exactly one at its
    // end.
    Relationship noSlot(a, b, RelationshipReference, nullptr);
    EXPECT_EQ(noSlot.GetCardinalityKind(), CardinalityOne);
    // The slot is passed on purpose: inheritance does not take it, and both of its ends stay
    // without a style, unlike the reference without a slot above.
    Relationship inheritance(a, b, RelationshipInheritance, slot);
    EXPECT_EQ(inheritance.GetSlot(), nullptr);
    EXPECT_EQ(inheritance.GetCardinalityKind(), CardinalityNone);
    EXPECT_EQ(inheritance.GetInverseCardinalityKind(), CardinalityNone);
}

// The primary answers for the far end by asking its inverse half, which in turn asks its own slot.
// The values are therefore set on the inverse slot after the pair is built and must still show up.
TEST_F(RelationshipTest, InverseValuesComeFromTheInverseHalf) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Slot* slot = nullptr;
    Slot* inverseSlot = nullptr;
    Relationship* primary = AddReferencePair(a, "items", b, "owner", &slot, &inverseSlot);
    inverseSlot->SetMaxCardinality("m");
    inverseSlot->SetMinCardinality(0);
    inverseSlot->SetComment("back");
    slot->SetComment("forth");
    EXPECT_STREQ(primary->GetInverseName().GetStr(), "owner");
    EXPECT_STREQ(primary->GetInverseSlotName().GetStr(), "owner");
    EXPECT_STREQ(primary->GetInverseMaxCardinality().GetStr(), "m");
    EXPECT_EQ(primary->GetInverseMinCardinality(), 0u);
    // A maximum of "m" with a minimum of 0 gives zero or more, the same rule as at the near end.
    EXPECT_EQ(primary->GetInverseCardinalityKind(), CardinalityZeroOrMore);
    StringI comment("unchanged");
    primary->CopyInverseComment(comment);
    EXPECT_STREQ(comment.GetStr(), "back");
    primary->CopyComment(comment);
    EXPECT_STREQ(comment.GetStr(), "forth");
    Relationship noSlot(a, b, RelationshipReference, nullptr);
    // Without a slot there is nothing to copy and the argument is left alone, so it still holds
    // "forth" from the call before.
    noSlot.CopyComment(comment);
    EXPECT_STREQ(comment.GetStr(), "forth");
    // The comment belongs to the slot, so without one the text has nowhere to go; the comment kept
    // in the record is a separate value with its own setter.
    noSlot.SetComment("ignored");
    EXPECT_TRUE(noSlot.GetComment().IsEmpty());
}

// Covers three ways for a pair to come apart: discarding the primary, deleting the half, and
// detaching the half without deleting it.
TEST_F(RelationshipTest, DeletingEitherHalfLeavesNoPointerToIt) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Slot* slot = nullptr;
    Slot* inverseSlot = nullptr;

    // The primary takes its inverse half with it.
    Relationship* primary = AddReferencePair(a, "items", b, "owner", &slot, &inverseSlot);
    // Ownership runs one way, from the primary to the inverse half; this is why a single discard
    // is enough to release both slots.
    EXPECT_TRUE(primary->OwnsInverse());
    base.DiscardRelationship(primary);
    EXPECT_EQ(slot->GetRelationship(), nullptr);
    EXPECT_EQ(inverseSlot->GetRelationship(), nullptr);

    // The half goes alone: its partner forgets it.
    b->DeleteSlot(inverseSlot);
    // The slot is still a reference to B, so reporting a change gives it a new relationship in
    // place of the discarded one.
    slot->Changed(true);
    primary = slot->GetRelationship();
    ASSERT_NE(primary, nullptr);
    // An integer slot, so that the Changed call in AddSlot brings no relationship with it and the
    // half made next is the one attached. It also replaces a pointer to a slot that was just
    // deleted.
    inverseSlot = AddSlot(b, "owner", SlotInteger);
    auto* half = new Relationship(b, a, RelationshipReference, inverseSlot);
    half->SetIsInverse(true);
    half->SetInverse(primary);
    primary->SetInverse(half);
    // The primary owns the half, so a pointer left behind here would lead to a second deletion
    // later.
    delete half;
    EXPECT_EQ(primary->GetInverse(), nullptr);
    EXPECT_EQ(inverseSlot->GetRelationship(), nullptr);

    // Letting a half go hands it to the caller, whose pointer back is gone too.
    half = new Relationship(b, a, RelationshipReference, nullptr);
    half->SetIsInverse(true);
    half->SetInverse(primary);
    primary->SetInverse(half);
    // Detaching does not delete, which is why the test has to delete the half itself afterwards.
    primary->SetInverse(nullptr);
    EXPECT_EQ(half->GetInverse(), nullptr);
    delete half;
}

// Elements become nodes one for one. Points are ordered by element index, and an index outside the
// route is replaced by the element count. Here -1 and 9 both become 3 and keep their order in the
// route, so (7,8) stays ahead of (3,4).
TEST_F(RelationshipTest, CopyFromRouteNumbersPointsByElement) {
    ModelClass* a = AddClass("A");
    Relationship relationship(a, a, RelationshipReference, nullptr);
    RelationshipLineLayout* layout = relationship.FindLineLayout(nullptr, true);
    // Asking again with true returns the layout already there instead of adding a second one for
    // the same key.
    EXPECT_EQ(relationship.FindLineLayout(nullptr, true), layout);
    // The cast address is not a real view; it only has to differ from the key used above. With
    // false nothing is created for it.
    EXPECT_EQ(relationship.FindLineLayout(reinterpret_cast<View*>(&relationship), false), nullptr);
    // This node and the stale mark are there to be wiped out: the copy must replace the old
    // contents, not add to them.
    layout->GetNodes().Append(new LineLayoutNode(1, 1));
    layout->SetStale(true);

    LineRoute route;
    route.elements = {Point(10, 20), Point(30, 20), Point(30, 60)};
    route.points = {{2, Point(5, 6)}, {-1, Point(7, 8)}, {0, Point(1, 2)}, {9, Point(3, 4)}};
    layout->CopyFromRoute(route);
    EXPECT_FALSE(layout->IsStale());
    EXPECT_EQ(NodesOf(layout), (std::vector<std::pair<int, int>>{{10, 20}, {30, 20}, {30, 60}}));
    EXPECT_EQ(PointsOf(layout),
              (std::vector<std::tuple<int, int, int>>{{0, 1, 2}, {2, 5, 6}, {3, 7, 8}, {3, 3, 4}}));
}

// Writes a pair, discards it and reads it back into the same classes, so everything found
// afterwards must come from the file.
TEST_F(RelationshipTest, RecordRoundTripKeepsSlotsInverseAndLayouts) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    auto* view = new View(&base);
    view->SetName("V");
    base.GetViewList().Append(view);
    Slot* slot = nullptr;
    Slot* inverseSlot = nullptr;
    Relationship* primary = AddReferencePair(a, "items", b, "owner", &slot, &inverseSlot);
    primary->SetName("holds");
    primary->SetStoredComment("kept with the record");
    // Each half gets a name unlike that of its slot, so a name derived from the slot cannot pass
    // for one that was read.
    primary->GetInverse()->SetName("heldBy");
    RelationshipLineLayout* plain = primary->FindLineLayout(nullptr, true);
    LineRoute route;
    route.elements = {Point(-40, 12), Point(300, 12)};
    route.points = {{1, Point(4, -2)}, {-1, Point(0, 9)}};
    plain->CopyFromRoute(route);
    // Both values lie outside 16 bits. The lower limit is -32767 rather than -32768, so the range
    // is the same on both sides of zero.
    primary->FindLineLayout(view, true)->GetNodes().Append(new LineLayoutNode(70000, -70000));
    auto* stale = new RelationshipLineLayout(primary, nullptr);
    stale->SetStale(true);
    // Appended directly, since FindLineLayout would return the plain layout that already exists
    // for the null view.
    primary->GetLineLayouts().Append(stale);

    TempFile file;
    primary->Write(file.Get());
    // A marker behind the record: it reads back whole only if Read consumes exactly the bytes that
    // Write produced.
    StoreCStr(file.Get(), "after");
    // Frees both slots, since the inverse half goes with its owner; the record read later can then
    // attach to them again.
    base.DiscardRelationship(primary);
    ASSERT_EQ(slot->GetRelationship(), nullptr);
    ASSERT_EQ(inverseSlot->GetRelationship(), nullptr);
    // The slots survive the discard, so their links to each other are cleared by hand. Otherwise
    // the checks on them below would pass even if Read restored nothing.
    slot->SetInverseSlot(nullptr);
    inverseSlot->SetInverseSlot(nullptr);

    file.Rewind();
    auto* read = new Relationship();
    ASSERT_TRUE(read->Read(file.Get(), &base, 6));
    base.AddRelationship(read);
    StringI after;
    LoadStringI(file.Get(), after);
    EXPECT_STREQ(after.GetStr(), "after");

    EXPECT_EQ(read->GetKind(), RelationshipReference);
    EXPECT_EQ(read->GetSourceClass(), a);
    EXPECT_EQ(read->GetTargetClass(), b);
    EXPECT_EQ(read->GetSlot(), slot);
    EXPECT_EQ(slot->GetRelationship(), read);
    EXPECT_STREQ(read->GetStoredName().GetStr(), "holds");
    EXPECT_STREQ(read->GetStoredComment().GetStr(), "kept with the record");
    EXPECT_FALSE(read->IsInverse());
    Relationship* half = read->GetInverse();
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->IsInverse());
    EXPECT_EQ(half->GetInverse(), read);
    EXPECT_EQ(half->GetSlot(), inverseSlot);
    EXPECT_EQ(inverseSlot->GetRelationship(), half);
    EXPECT_STREQ(half->GetStoredName().GetStr(), "heldBy");
    EXPECT_EQ(slot->GetInverseSlot(), inverseSlot);
    EXPECT_EQ(inverseSlot->GetInverseSlot(), slot);

    ASSERT_EQ(read->GetLineLayouts().Count(), 2);   // the stale one was not written
    RelationshipLineLayout* readPlain = read->FindLineLayout(nullptr, false);
    ASSERT_NE(readPlain, nullptr);
    EXPECT_EQ(NodesOf(readPlain), (std::vector<std::pair<int, int>>{{-40, 12}, {300, 12}}));
    // The route had two elements, so its point with index -1 was stored under 2. The negative
    // coordinates show that the 16-bit values keep their sign.
    EXPECT_EQ(PointsOf(readPlain), (std::vector<std::tuple<int, int, int>>{{1, 4, -2}, {2, 0, 9}}));
    RelationshipLineLayout* readView = read->FindLineLayout(view, false);
    ASSERT_NE(readView, nullptr);
    // Coordinates beyond 16 bits are clamped, not wrapped.
    EXPECT_EQ(NodesOf(readView), (std::vector<std::pair<int, int>>{{32767, -32767}}));
}

TEST_F(RelationshipTest, OnlyStaleLayoutsWriteACountOfZero) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Relationship relationship(a, b, RelationshipReference, nullptr);
    // The only layout is routed automatically and is not written. The stored count must be 0
    // although the list holds one entry, or Read would look for a layout that is not there.
    relationship.FindLineLayout(nullptr, true)->SetAutoRoute(true);
    TempFile file;
    relationship.Write(file.Get());
    file.Rewind();
    Relationship read;
    ASSERT_TRUE(read.Read(file.Get(), &base, 6));
    EXPECT_EQ(read.GetLineLayouts().Count(), 0);
    // Reading stops exactly at the end of the file, so the count itself was written and nothing
    // follows it.
    EXPECT_EQ(std::ftell(file.Get()), file.Size());
}

TEST_F(RelationshipTest, VersionGatesOfTheRecord) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Record record;
    record.kind = RelationshipInheritance;
    record.source = "A";
    record.target = "B";
    record.layouts = {{"", {{1, 2}, {3, 4}}, {{0, 5, 6}}}};

    // Version 2 comes back with its ends swapped: the record names A first, yet B is the source.
    // From 3 on the order is kept, from 4 on the layout arrives, and from 5 on its point does too.
    struct Case {
        int version;
        ModelClass* source;
        size_t layouts;
        size_t points;
    } cases[] = {{2, b, 0, 0}, {3, a, 0, 0}, {4, a, 1, 0}, {5, a, 1, 1}, {6, a, 1, 1}};
    for (const Case& c : cases) {
        TempFile file;
        WriteRecord(file.Get(), record, c.version);
        // Read must stop exactly where WriteRecord did for the same version; one short too many or
        // too few would spoil this text.
        StoreCStr(file.Get(), "next");
        file.Rewind();
        Relationship read;
        ASSERT_TRUE(read.Read(file.Get(), &base, c.version));
        EXPECT_EQ(read.GetSourceClass(), c.source) << "version " << c.version;
        EXPECT_EQ(read.GetTargetClass(), c.source == a ? b : a);
        ASSERT_EQ(static_cast<size_t>(read.GetLineLayouts().Count()), c.layouts);
        if (c.layouts) {
            // The list counts from 1, so this is the first layout.
            auto* layout = static_cast<RelationshipLineLayout*>(read.GetLineLayouts().GetObject(1));
            EXPECT_EQ(NodesOf(layout).size(), 2u);
            EXPECT_EQ(PointsOf(layout).size(), c.points);
        }
        StringI next;
        LoadStringI(file.Get(), next);
        EXPECT_STREQ(next.GetStr(), "next") << "version " << c.version;
    }
}

// A refused record must still be consumed in full, because the next one has no marker of its own
// and simply starts where the last read stopped.
TEST_F(RelationshipTest, RecordOfAnUnknownClassIsReadToItsEndAndRefused) {
    AddClass("A");
    ModelClass* b = AddClass("B");
    Record gone;
    gone.source = "Gone";
    gone.target = "B";
    gone.inverseName = "back";
    // One layout with points for a view the base does not have, and one with nothing but zero
    // counts; Read has to step over both.
    gone.layouts = {{"V", {{1, 2}}, {{0, 1, 1}, {1, 2, 2}}}, {"", {}, {}}};
    Record kept;
    // Kind, classes and name all differ from the first record, so a read that starts at the wrong
    // place is noticed.
    kept.kind = RelationshipMemberClass;
    kept.source = "B";
    kept.target = "A";
    kept.name = "has";
    TempFile file;
    WriteRecord(file.Get(), gone, 5);
    WriteRecord(file.Get(), kept, 5);
    file.Rewind();

    Relationship first;
    // False means that the relationship is not usable, not that the file is: the caller can go on
    // reading from here.
    EXPECT_FALSE(first.Read(file.Get(), &base, 5));
    Relationship second;
    ASSERT_TRUE(second.Read(file.Get(), &base, 5));
    EXPECT_EQ(second.GetKind(), RelationshipMemberClass);
    EXPECT_EQ(second.GetSourceClass(), b);
    EXPECT_STREQ(second.GetStoredName().GetStr(), "has");
    EXPECT_EQ(std::ftell(file.Get()), file.Size());
}

TEST_F(RelationshipTest, InverseNamedWithoutSlotBecomesAHalfWithoutSlot) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    auto* slot = new Slot(a);
    slot->SetName("parts");
    slot->SetKind(SlotMemberClass);   // no value class yet: the reader gives it one
    Record record;
    record.kind = RelationshipMemberClass;
    record.source = "A";
    record.slot = "parts";
    record.inverse = true;   // a half read here is never an inverse
    record.target = "B";
    // The inverse slot name stays empty, so this name alone makes the reader create the second
    // half.
    record.inverseName = "partOf";
    TempFile file;
    WriteRecord(file.Get(), record, 6);
    StoreShort(file.Get(), 0);   // the layout count of version 6
    file.Rewind();
    Relationship read;
    ASSERT_TRUE(read.Read(file.Get(), &base, 6));
    EXPECT_FALSE(read.IsInverse());
    EXPECT_EQ(read.GetSlot(), slot);
    EXPECT_EQ(slot->GetValueClass(), b);
    ASSERT_NE(read.GetInverse(), nullptr);
    EXPECT_EQ(read.GetInverse()->GetSlot(), nullptr);
    EXPECT_EQ(read.GetInverse()->GetSourceClass(), b);
    // The name is stored in the half itself, while the slot name has no slot to come from and
    // stays empty.
    EXPECT_STREQ(read.GetInverseName().GetStr(), "partOf");
    EXPECT_TRUE(read.GetInverseSlotName().IsEmpty());
}

// A scripted search: it records the labels it is shown and the elements visited, while the flags
// let a test decide how the search reports its state.
class RecordingSession : public FindSession {
public:
    bool SearchText(StringI& text, const String& label, bool replaceAllowed) override {
        labels.push_back(label.GetStr());
        allowed = replaceAllowed;
        // Compares the whole text, not a part of it, and changes it in place, so the caller has to
        // carry the new text back to the element.
        if (text == "old") {
            text = "new";
            return true;
        }
        return false;
    }
    // The insertion succeeds only at the first visit, so the negated result is true exactly for an
    // element seen before.
    bool MarkSearched(const void* element) override { return !searched.insert(element).second; }
    bool IsStopped() const override { return stopped; }
    bool IsFindOnly() const override { return findOnly; }
    Window* GetParent() const override { return nullptr; }

    std::vector<std::string> labels;
    std::set<const void*> searched;
    bool allowed = false;
    bool stopped = false;
    bool findOnly = false;
};

TEST_F(RelationshipTest, FindTextSearchesNameAndCommentOnce) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Relationship relationship(a, b, RelationshipReference, nullptr);
    relationship.SetName("old");
    relationship.SetStoredComment("other");
    // Set to zero so that the replacement of the name can be seen as a new change time.
    relationship.SetChangeTime(0);
    RecordingSession session;
    EXPECT_TRUE(relationship.FindText(session));
    EXPECT_EQ(session.labels, (std::vector<std::string>{"Relationship A->B: Name", "Relationship A->B: Comment"}));
    EXPECT_TRUE(session.allowed);
    EXPECT_STREQ(relationship.GetStoredName().GetStr(), "new");
    EXPECT_NE(relationship.GetChangeTime(), 0u);
    // Skipping also returns true, so an element already visited does not end the search; the
    // number of labels shows that neither text was offered again.
    EXPECT_TRUE(relationship.FindText(session));   // visited: skipped
    EXPECT_EQ(session.labels.size(), 2u);
}

// A half has no dialog of its own: both opening and closing go through the partner.
TEST_F(RelationshipTest, StoppedFindOnlySearchOpensThePartnersDialogForAHalf) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    // The window holds a reference to this log and writes to it even while being deleted, so the
    // log must outlive the dialog.
    std::vector<std::string> log;
    std::vector<Relationship*> opened;
    // Stands in for the real editor and records which relationship it was asked to edit; the
    // fixture resets the hook when the test ends.
    GetRelationsServices().editRelationship = [&](Window*, Relationship* r, bool) {
        opened.push_back(r);
        return new FakeWindow(log, "dialog");
    };
    Relationship* primary = AddReferencePair(a, "items", b, "owner");
    RecordingSession session;
    session.stopped = true;
    session.findOnly = true;
    // No text here equals "old", so the result comes from the stop flag and not from a
    // replacement.
    EXPECT_FALSE(primary->GetInverse()->FindText(session));
    EXPECT_EQ(opened, (std::vector<Relationship*>{primary}));
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:Show", "dialog:ToTop", "dialog:GrabFocus"}));
    // The request to close it, made to the half, reaches the partner.
    primary->GetInverse()->DeleteDialog();
    EXPECT_EQ(primary->GetEditDialog(), nullptr);
    EXPECT_EQ(log.back(), "dialog:deleted");
}

}  // namespace
