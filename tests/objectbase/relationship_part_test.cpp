// The relationship part of every part version: class positions, labels,
// relationships, relationship types, and the repairs after reading.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/relationship.h"
#include "model/relationship_type.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/graph_label_record.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "objectbase/object_base_services.h"
#include "tests/objectbase/fixture_writer.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

class RelationshipPartTest : public testob::ObjectBaseTest {
protected:
    ~RelationshipPartTest() override { ResetObjectBaseFileServices(); }

    // A file with the classes A and B, a view "V" listing A, A's reference
    // slot "b" to B and the given relationship part.
    static fixture::File File(const fixture::RelationshipPart& part) {
        fixture::File file;
        for (const char* name : {"A", "B"}) {
            fixture::Class cls;
            cls.name = name;
            file.classes.push_back(cls);
        }
        fixture::Slot slot;
        slot.classIndex = 1;
        slot.name = "b";
        slot.kind = SlotReference;
        slot.valueClass = "B";
        file.slots.push_back(slot);
        fixture::View view;
        view.name = "V";
        view.classes = {"A"};
        file.settings.views = {view};
        file.relationshipPart = part;
        return file;
    }

    ObjectBase* Load(const fixture::File& file) {
        ObjectBase* base = NewObjectBase();
        base->SetWarningsEnabled(false);
        EXPECT_EQ(testob::ReadFromBytes(*base, fixture::WriteFile(file)), FileReadResult::Ok);
        return base;
    }

    // Three rounds of reading the bytes and saving what was read, each round
    // reading the save before: the relationship count and the save of each.
    // `look` sees the object base of every round.
    struct Rounds {
        std::vector<int32_t> counts;
        std::vector<std::string> saves;
    };
    void ReadAndSaveThrice(std::string bytes, Rounds& rounds, const std::function<void(ObjectBase&)>& look = {}) {
        for (int round = 0; round < 3; ++round) {
            ObjectBase* base = NewObjectBase();
            base->SetWarningsEnabled(false);
            ASSERT_EQ(testob::ReadFromBytes(*base, bytes), FileReadResult::Ok);
            rounds.counts.push_back(base->GetRelationshipList().Count());
            if (look) {
                ASSERT_NO_FATAL_FAILURE(look(*base));
            }
            bytes = testob::WriteToBytes(*base);
            rounds.saves.push_back(bytes);
            base->SetModified(false);
            ObjectBaseDocument::Close(*base, false);
        }
    }
};

// The two halves of the link that makes the class of place `super` (from 1)
// the superclass of the class of place `sub`.
std::vector<fixture::Link> InheritanceLinks(uint32_t super, uint32_t sub) {
    fixture::Link down, up;
    down.owner = super;
    down.other = sub;
    up.owner = sub;
    up.other = super;
    up.direction = 1;
    return {down, up};
}

// "view:x,y" of every position record of the class, in order.
std::string Positions(ModelClass* cls) {
    std::string text;
    for (ClassViewRecord* record : cls->GetViewRecords().Items<ClassViewRecord>()) {
        text += std::string(record->GetView() ? record->GetView()->GetName().GetStr() : "-") + ":" +
                std::to_string(record->GetX()) + "," + std::to_string(record->GetY()) + " ";
    }
    return text;
}

Relationship* RelationshipOfKind(ObjectBase* base, int32_t kind) {
    for (Relationship* relationship : base->GetRelationshipList().Items<Relationship>()) {
        if (relationship->GetKind() == kind) return relationship;
    }
    return nullptr;
}

TEST_F(RelationshipPartTest, PositionsOfEveryPartVersion) {
    struct Case {
        int version;
        std::string expectA;
    };
    // Version 1 keeps one position per class in the whole diagram; 2 to 5
    // add the lists (and still the old x, y); before 5 both are character
    // cells, measured here as 10 x 20.
    const Case cases[] = {
        {1, "-:30,80 "},
        {2, "-:30,80 V:10,40 "},
        {4, "-:30,80 V:10,40 "},
        {5, "-:3,4 V:1,2 "},
        {6, "V:1,2 -:5,6 "},
    };
    GetObjectBaseFileServices().measureRelationshipCell = [](ObjectBase*) { return Size(10, 20); };
    for (const Case& c : cases) {
        fixture::RelationshipPart part;
        part.version = c.version;
        fixture::ClassPositions gone;
        gone.name = "Gone";
        gone.positions = {{"V", 9, 9}};
        fixture::ClassPositions a;
        a.name = "A";
        a.x = 3;
        a.y = 4;
        a.positions = {{"V", 1, 2}, {"", 5, 6}};
        part.classes = {gone, a};
        ObjectBase* base = Load(File(part));
        // The list's record without view is taken only when the class has
        // none yet (before 6 the old x, y gave it one).
        EXPECT_EQ(Positions(base->FindClass("A")), c.expectA) << c.version;
        EXPECT_EQ(Positions(base->FindClass("B")), "") << c.version;
    }
}

TEST_F(RelationshipPartTest, UnknownViewNameGivesARecordWithoutViewOnlyOnce) {
    fixture::RelationshipPart part;
    fixture::ClassPositions a;
    a.name = "A";
    a.positions = {{"Nowhere", 1, 1}, {"Elsewhere", 2, 2}, {"V", 3, 3}};
    part.classes = {a};
    ObjectBase* base = Load(File(part));
    EXPECT_EQ(Positions(base->FindClass("A")), "-:1,1 V:3,3 ");
}

TEST_F(RelationshipPartTest, ViewsAndPositionsAreMadeToAgree) {
    fixture::RelationshipPart part;
    fixture::ClassPositions b;
    b.name = "B";
    b.positions = {{"V", 7, 7}};
    part.classes = {b};   // A is listed by the view but has no position for it
    ObjectBase* base = Load(File(part));
    auto* view = static_cast<View*>(base->GetViewList().GetObject(1));
    ASSERT_EQ(view->GetClassList().Count(), 1);
    EXPECT_EQ(view->GetClassList().GetObject(1), base->FindClass("B"));
}

TEST_F(RelationshipPartTest, AViewKeepsExactlyTheClassesPositionedForIt) {
    // The view lists A, B and C; each case gives some of them a position for it.
    const std::vector<std::vector<std::string>> cases = {{}, {"A"}, {"C"}, {"B"}, {"A", "C"}, {"A", "B", "C"}};
    for (const auto& positioned : cases) {
        std::string expected;
        fixture::RelationshipPart part;
        for (const std::string& name : positioned) {
            fixture::ClassPositions positions;
            positions.name = name;
            positions.positions = {{"V", 1, 1}};
            part.classes.push_back(positions);
            expected += name + " ";
        }
        SCOPED_TRACE(expected);
        fixture::File file = File(part);
        fixture::Class c;
        c.name = "C";
        file.classes.push_back(c);
        file.settings.views[0].classes = {"A", "B", "C"};
        ObjectBase* base = Load(file);
        auto* view = static_cast<View*>(base->GetViewList().GetObject(1));
        std::string listed;
        for (ModelClass* cls : view->GetClassList().Items<ModelClass>())
            listed += std::string(cls->GetName().GetStr()) + " ";
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(RelationshipPartTest, RelationshipRecordsOfEveryPartVersion) {
    struct Case {
        int version;
        int layouts, points;
    };
    for (const Case& c : {Case{2, 0, 0}, Case{3, 0, 0}, Case{4, 1, 0}, Case{5, 1, 1}}) {
        fixture::RelationshipPart part;
        part.version = c.version;
        fixture::Relationship isA;   // stored from A to B
        isA.kind = 0;
        isA.source = "A";
        isA.target = "B";
        fixture::Relationship reference;
        reference.kind = 2;
        reference.source = "A";
        reference.slot = "b";
        reference.target = "B";
        reference.name = "refers";
        reference.inverseName = "referred";
        reference.layouts = {{"", {{1, 2}, {3, 4}}, {{1, 5, 6}}}};
        fixture::Relationship unknown = reference;
        unknown.source = "Gone";
        part.relationships = {unknown, isA, reference};
        ObjectBase* base = Load(File(part));
        ASSERT_EQ(base->GetRelationshipList().Count(), 2) << c.version;
        Relationship* inheritance = RelationshipOfKind(base, 0);
        // Before part version 3 an inheritance relationship was stored the
        // other way round.
        EXPECT_EQ(inheritance->GetSourceClass(), base->FindClass(c.version < 3 ? "B" : "A")) << c.version;
        Relationship* loaded = RelationshipOfKind(base, 2);
        EXPECT_EQ(loaded->GetSlot(), static_cast<Slot*>(base->FindClass("A")->GetSlotList().GetObject(1)));
        EXPECT_EQ(std::string(loaded->GetInverseName().GetStr()), "referred");
        ASSERT_EQ(loaded->GetLineLayouts().Count(), c.layouts) << c.version;
        if (c.layouts) {
            auto* layout = static_cast<RelationshipLineLayout*>(loaded->GetLineLayouts().GetObject(1));
            EXPECT_EQ(layout->GetNodes().Count(), 2);
            EXPECT_EQ(layout->GetPoints().Count(), c.points) << c.version;
        }
    }
}

TEST_F(RelationshipPartTest, MissingRelationshipsAreMadeAfresh) {
    fixture::File file = File(fixture::RelationshipPart{});
    file.links = InheritanceLinks(1, 2);
    ObjectBase* base = Load(file);
    Relationship* inheritance = RelationshipOfKind(base, 0);
    ASSERT_NE(inheritance, nullptr);
    EXPECT_EQ(inheritance->GetSourceClass(), base->FindClass("A"));
    EXPECT_EQ(inheritance->GetTargetClass(), base->FindClass("B"));
    Relationship* reference = RelationshipOfKind(base, 2);
    ASSERT_NE(reference, nullptr);
    auto* slot = static_cast<Slot*>(base->FindClass("A")->GetSlotList().GetObject(1));
    EXPECT_EQ(reference->GetSlot(), slot);
    EXPECT_EQ(slot->GetRelationship(), reference);
    EXPECT_EQ(base->GetRelationshipList().Count(), 2);
}

// Damaged files whose relationship records could match more than one slot or
// class: each slot keeps one relationship, and saving and reading again adds
// none.
TEST_F(RelationshipPartTest, DamagedFilesKeepOneRelationshipPerSlotOverSaves) {
    struct Row {
        const char* name;
        std::function<void(fixture::File&)> damage;
        int32_t relationships;
    };
    const std::vector<Row> rows = {
        {"two reference slots of one name", [](fixture::File& file) { file.slots.push_back(file.slots.front()); },
         2},
        {"a nested class and a class of the same qualified name",
         [](fixture::File& file) {
             fixture::Class same;
             same.name = "A::Inner";
             file.classes.push_back(same);
             fixture::AddNestedClass(file, 1, "A", "Inner");
             fixture::Slot part;
             part.name = "part";
             part.kind = SlotMemberClass;
             part.valueClass = "A::Inner";
             file.slots.push_back(part);
         },
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fixture::File file = File(fixture::RelationshipPart{});
        row.damage(file);
        Rounds rounds;
        ASSERT_NO_FATAL_FAILURE(ReadAndSaveThrice(fixture::WriteFile(file), rounds, [](ObjectBase& base) {
            for (Slot* slot : base.FindClass("A")->GetSlotList().Items<Slot>()) {
                if (slot->GetKind() != SlotReference && slot->GetKind() != SlotMemberClass) continue;
                ASSERT_NE(slot->GetRelationship(), nullptr) << slot->GetName().GetStr();
                EXPECT_EQ(slot->GetRelationship()->GetSlot(), slot);
            }
        }));
        EXPECT_EQ(rounds.counts, std::vector<int32_t>(3, row.relationships));
    }
}

// Damaged files with two classes of one name, one the other's superclass:
// the inheritance record is read as that link, so no save adds another.
TEST_F(RelationshipPartTest, ClassesOfOneNameGainNoInheritanceRelationshipOverSaves) {
    auto fromHex = [](const std::string& hex) {
        std::string bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return bytes;
    };
    // Found by the fuzz target (also among its seeds).
    const std::string found = fromHex(
        "67120100020001000000020000004200010000000003000000414200a08601000300000047310003000000434400400d"
        "030002000000020000004200010000000003000000414200a08601000300000047310003000000434400400d03000100"
        "0100000002000000020001004100020000006d0000000200050001000000000000010000000006000000696e74206100"
        "010000000001000100010000000001000000000100000000010000000001000000020000007200000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000002000400010000000000000100000000010000000001000000000100010001"
        "000000000200000042000100000000010000000001000100000005000000696e735400000004000000696e7400010000"
        "00000200020000007800020000007900060000006f6c64203000060000006f6c64203100060000006f6c642032000600"
        "00006f6c64203300");
    auto alike = [](int partVersion) {
        fixture::File file;
        fixture::Class b;
        b.name = "B";
        file.classes = {b, b};
        file.links = InheritanceLinks(1, 2);   // the first B is the second one's superclass
        fixture::Relationship inheritance;
        inheritance.kind = RelationshipInheritance;
        inheritance.source = inheritance.target = "B";
        file.relationshipPart.version = partVersion;
        file.relationshipPart.relationships = {inheritance};
        return fixture::WriteFile(file);
    };
    const std::vector<std::pair<const char*, std::string>> rows = {
        {"found", found}, {"part version 6", alike(6)}, {"part version 2", alike(2)}};
    for (const auto& [name, file] : rows) {
        SCOPED_TRACE(name);
        Rounds rounds;
        ASSERT_NO_FATAL_FAILURE(ReadAndSaveThrice(file, rounds));
        EXPECT_EQ(rounds.counts, std::vector<int32_t>(3, 1));
        EXPECT_TRUE(rounds.saves[2] == rounds.saves[1]) << "the second and third saves differ";
    }
}

TEST_F(RelationshipPartTest, TypesAndLabelsComeBack) {
    fixture::RelationshipPart part;
    part.forwardTypes = {{"uses", 1, "f"}};
    part.backwardTypes = {{"used by", 1, "b"}};
    fixture::GraphLabel label;
    label.view = "V";
    label.text = "Hello";
    label.right = 50;
    part.labels = {label};
    const std::string bytes = fixture::WriteFile(File(part));
    ObjectBase* base = NewObjectBase();
    base->SetWarningsEnabled(false);
    ASSERT_EQ(testob::ReadFromBytes(*base, bytes), FileReadResult::Ok);
    IndexedList& forward = base->GetForwardRelationshipTypes();
    IndexedList& backward = base->GetBackwardRelationshipTypes();
    ASSERT_EQ(forward.Count(), 1);
    ASSERT_EQ(backward.Count(), 1);
    EXPECT_EQ(static_cast<RelationshipType*>(forward.GetObject(1))->GetKind(), 1);
    // The backward form has no kind: the construction value stays.
    EXPECT_EQ(static_cast<RelationshipType*>(backward.GetObject(1))->GetKind(), 2);
    ASSERT_EQ(base->GetGraphLabelList().Count(), 1);
    auto* loaded = static_cast<GraphLabelRecord*>(base->GetGraphLabelList().GetObject(1));
    EXPECT_EQ(loaded->GetView(), base->FindView("V"));
    EXPECT_EQ(std::string(loaded->GetText().GetStr()), "Hello");
    EXPECT_EQ(loaded->rect[2], 50);

    // Written again, the part is the one read.
    const std::string again = testob::WriteToBytes(*base);
    fixture::Bytes expectedTail;
    part.classes = {{"A", 0, 0, {}}, {"B", 0, 0, {}}};
    part.relationships.clear();
    fixture::Relationship reference;
    reference.source = "A";
    reference.slot = "b";
    reference.target = "B";
    part.relationships = {reference};
    fixture::WriteRelationshipPart(expectedTail, part);
    ASSERT_GE(again.size(), expectedTail.Size());
    EXPECT_EQ(again.substr(again.size() - expectedTail.Size()), expectedTail.Data());
}

}  // namespace
