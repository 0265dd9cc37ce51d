// The object-base-wide tables of the documentation: which sections appear,
// which records the relation and class tables get under a class choice,
// module and source tables, and that documenting leaves the model alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/inheritance_link.h"
#include "model/module.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/statistics.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "tests/docjob/docjob_fixture.h"

namespace docjobtest {
namespace {

// Adds nothing to the fixture; it names the suite and is the base of ChoiceTest.
class SectionTest : public DocJobTest {};

TEST_F(SectionTest, EachFlagBringsItsTablesInTheFixedOrder) {
    testob::FillRichObjectBase(base);
    // Groups and users belong to the application and not to the object base, so the rich model
    // does not supply them.
    app.GetGroupList().Append(new UserGroup("Team", 3));
    auto* user = new User("Ann", "AN", true);
    user->SetGroupName("Team");
    user->SetCanAddUsers(true);
    // A right that is false leaves its cell empty, while a true one, such as adding users, prints
    // an "x".
    user->SetCanChangePassword(false);
    app.GetUserList().Append(user);

    struct Case {
        std::initializer_list<int> sections;
        std::vector<int32_t> tables;
    };
    // The third case lists its sections out of order on purpose: the user list is named first but
    // its tables come last, so the order is the job's and not the caller's.
    const Case cases[] = {
        {{kUserlist}, {dtiGroupListTable, dtiUserListTable}},
        {{kDatatypes}, {dtiGlobalTypedefsTable, dtiGlobalEnumsTable}},
        {{kUserlist, kInfo, kViews, kStatistics}, {dtiInfoTable, dtiStatisticsTable, dtiViewsTable, dtiGroupListTable, dtiUserListTable}},
        {{kContainers, kRelations, kClasses}, {dtiContainerClassesTable, dtiRelationTable, dtiClassTable}},
    };
    for (const Case& c : cases) {
        auto job = MakeJob(c.sections);
        std::vector<std::string> headings;
        // Collects the heading of each block, so an extra or missing block makes the lists differ.
        for (const DocBlock& block : Blocks(*job)) headings.push_back(block.heading);
        std::vector<std::string> expected;
        for (int32_t id : c.tables) expected.push_back(Heading(id));
        // Prints the first section index of the case, to tell which one failed.
        EXPECT_EQ(headings, expected) << *c.sections.begin();
    }

    const std::vector<DocBlock> users = Blocks(*MakeJob({kUserlist}));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].rows.at(1), (std::vector<std::string>{"Team", "3"}));
    // Name, initials, group, own password, new users, superuser, locked.
    EXPECT_EQ(users[1].rows.at(1), (std::vector<std::string>{"Ann", "AN", "Team", "", "x", "x", ""}));
    EXPECT_TRUE(users[1].repeatHeading);
    EXPECT_EQ(users[1].blankLinesAfter, 2);
}

TEST_F(SectionTest, InfoAndTypesCarryTheModelTexts) {
    testob::FillRichObjectBase(base);
    // Two flags give three blocks, since the data types bring one table for typedefs and one for
    // enums.
    const std::vector<DocBlock> blocks = Blocks(*MakeJob({kInfo, kDatatypes}));
    ASSERT_EQ(blocks.size(), 3u);
    // The info table is turned: field headings in column 0, the values in 1.
    EXPECT_EQ(blocks[0].Column(1), (std::vector<std::string>{"Rich model", "A model with\r\nevery part", "Comment of the base"}));
    // The headings stand in a column, so there is no heading row to repeat on a following page.
    EXPECT_FALSE(blocks[0].repeatHeading);
    EXPECT_EQ(blocks[0].headingStyle, 23u);
    EXPECT_EQ(blocks[1].rows.size(), 2u);
    EXPECT_EQ(blocks[1].rows[1][0], "Size");
    EXPECT_EQ(blocks[1].rows[1][1], "unsigned long");
    EXPECT_EQ(blocks[2].rows[1][0], "State");
    // The enum's values share one cell, one per line.
    EXPECT_EQ(blocks[2].rows[1][1], "On\r\nOff");
}

// A model for the class choice: A and B in the view, C outside it.
// B is a C and is an A; D (outside) is a B.
class ChoiceTest : public SectionTest {
protected:
    ChoiceTest() {
        a = testob::AddClass(base, "A");
        b = testob::AddClass(base, "B");
        c = testob::AddClass(base, "C");
        d = testob::AddClass(base, "D");
        // The link to C is added before the one to A, and B's two rows in the relation table come
        // in that same order, C then A, although they are sorted by source class.
        base->AddInheritance(c, b, false, AccessPublic, "", 0);
        base->AddInheritance(a, b, false, AccessPublic, "", 0);
        base->AddInheritance(b, d, false, AccessPublic, "", 0);
        // C refers to A (only the target is in the view), with an inverse half.
        Slot* ref = testob::AddSlot(c, "toA", SlotReference);
        ref->SetValueClass(a);
        Slot* back = testob::AddSlot(a, "toC", SlotReference);
        back->SetValueClass(c);
        base->AddSlotRelationship(c, ref, nullptr);
        // AddSlotRelationship is not used for its result here, so the new relationship is looked
        // up by its slot.
        Relationship* forward = base->FindSlotRelationship(ref);
        // The inverse half is built by hand and reached through forward. It gets no row of its
        // own; both halves share the row of the forward one.
        auto* half = new Relationship(a, c, RelationshipReference, back);
        half->SetIsInverse(true);
        // The halves must point at each other, and so must the two slots below, so that either
        // side leads to its counterpart.
        forward->SetInverse(half);
        half->SetInverse(forward);
        ref->SetInverseSlot(back);
        back->SetInverseSlot(ref);
        // D has a member of class D: neither end in the view.
        Slot* self = testob::AddSlot(d, "next", SlotMemberClass);
        self->SetValueClass(d);
        base->AddSlotRelationship(d, self, nullptr);

        view = new View(base);
        view->SetName("V");
        base->GetViewList().Append(view);
        view->AddClass(a, true);
        view->AddClass(b, true);
        // Makes the fixture's window show the view; a job with class choice 1 takes its classes
        // from there.
        window.view = view;
    }
    ModelClass *a, *b, *c, *d;
    View* view;
};

TEST_F(ChoiceTest, RelationTableHasOneRowPerIncludedRelationshipAndInheritanceLink) {
    // Under the view a link counts by its subclass: "B is a C" is in although C is outside, while
    // "D is a B" is out. For a relationship one end is enough, as C to A shows.
    const std::vector<DocBlock> blocks = Blocks(*MakeJob({kRelations}, "Design", 1));
    ASSERT_EQ(blocks.size(), 1u);
    // From, to, type, cardinality, name, slots, comment (the Design order);
    // sorted by the source class; no empty rows.
    const auto& rows = blocks[0].rows;
    // The heading, B's two links and the reference from C to A.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(blocks[0].Column(0), (std::vector<std::string>{rows[0][0], "B", "B", "C"}));
    EXPECT_EQ(blocks[0].Column(1), (std::vector<std::string>{rows[0][1], "C", "A", "A"}));
    // An inheritance link also fills the type and cardinality columns, with fixed texts.
    EXPECT_EQ(rows[1][2], "is a");
    EXPECT_EQ(rows[1][3], "1:1");
    // One line for each half, forward first, so the name cell reads "toA" and then "toC".
    EXPECT_EQ(rows[3][2], "reference\r\nreference");
    EXPECT_EQ(rows[3][4], "toA\r\ntoC");
    EXPECT_EQ(rows[3][5], "toA\r\ntoC");

    // Every class: the member relationship of D and D's link come in as well.
    EXPECT_EQ(Blocks(*MakeJob({kRelations}, "Design", 0))[0].rows.size(), 6u);
}

TEST_F(ChoiceTest, ClassTableListsOnlyIncludedClassesAndSuperclasses) {
    const std::vector<DocBlock> inView = Blocks(*MakeJob({kClasses}, "Design", 1));
    ASSERT_EQ(inView.size(), 1u);
    EXPECT_EQ(inView[0].Column(0), (std::vector<std::string>{inView[0].rows[0][0], "A", "B"}));
    // Superclasses, subclasses: C and D lie outside the view.
    EXPECT_EQ(inView[0].rows[2][1], "\r\nA");
    // B has the subclass D, but D is outside the view, so the cell is empty and lacks even the
    // leading line break.
    EXPECT_EQ(inView[0].rows[2][2], "");
    EXPECT_EQ(inView[0].rows[1][2], "\r\nB");

    // Stands in for the selection in a diagram and returns D before C, so the sorted output below
    // cannot come from the selection's order.
    GetSelectedClassesService() = [&](ObjectBaseWindow*) { return std::vector<ModelClass*>{d, c}; };
    const std::vector<DocBlock> selected = Blocks(*MakeJob({kClasses}, "Design", 2));
    // The service is global and the lambda refers to this test object, so it must be cleared
    // before the test ends. The job has already been built by then.
    GetSelectedClassesService() = nullptr;
    EXPECT_EQ(selected[0].Column(0), (std::vector<std::string>{selected[0].rows[0][0], "C", "D"}));
}

TEST_F(ChoiceTest, DocumentingTwiceGivesTheSameOrderAndLeavesTheModelsListAlone) {
    // The two names are added last and differ in case. A plain byte comparison would put
    // "aardvark" behind "Zebra"; the expected order ignores case.
    testob::AddClass(base, "aardvark");
    testob::AddClass(base, "Zebra");
    const std::vector<std::string> before = ClassNames();
    const std::vector<DocBlock> first = Blocks(*MakeJob({kClasses}));
    // The table is sorted but the model's list is not, so the job must sort a copy or restore the
    // order.
    EXPECT_EQ(ClassNames(), before);
    const std::vector<DocBlock> second = Blocks(*MakeJob({kClasses}));
    EXPECT_EQ(first[0].Column(0), second[0].Column(0));
    EXPECT_EQ(first[0].Column(0),
              (std::vector<std::string>{first[0].rows[0][0], "A", "aardvark", "B", "C", "D", "Zebra"}));
}

TEST_F(SectionTest, ViewsWithoutViewsAndModulesWithTheirElementsAndSources) {
    // No views: a table of the heading row alone.
    const std::vector<DocBlock> views = Blocks(*MakeJob({kViews}));
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].rows.size(), 1u);

    Module* pattern = base->GetDefaultModule();
    // Each module is copied from the default module under a new name, so it starts with that
    // module's settings and the calls below change only what matters here.
    auto* moduleA = new Module(*pattern, StringI("A"));
    // The header flag decides the label in the source heading: 1265 for a.h, 1266 for b.cpp.
    moduleA->SetHeader(true);
    moduleA->SetFileName("a.h");
    auto* moduleB = new Module(*pattern, StringI("B"));
    moduleB->SetFileName("b.cpp");
    auto* library = new Module(*pattern, StringI("L"));
    // A library module's source must not be printed, although its file exists on disk.
    library->SetLibrary(true);
    library->SetFileName("l.h");
    testsupport::WriteFileBytes(dir / "a.h", "int a;\r\n");
    // Too long to be printed: the cell then holds the text of resource 1095 instead of the source.
    testsupport::WriteFileBytes(dir / "b.cpp", std::string(70000, 'x'));
    testsupport::WriteFileBytes(dir / "l.h", "library");
    base->SetFileName(Path("model.zub").c_str());
    // The modules carry bare file names, so the base needs this directory for the files to be
    // found.
    base->SetDirectory(dir.Str().c_str());

    const std::vector<DocBlock> blocks = Blocks(*MakeJob({kModules, kSources}, "Implementation"));
    const std::string elements = Heading(dtiModuleElementsTable, "Implementation");
    const std::string source = Heading(dtiModuleSourceTable, "Implementation");
    std::vector<std::string> headings;
    for (const DocBlock& block : blocks) headings.push_back(block.heading);
    const auto has = [&](const std::string& heading) {
        return std::find(headings.begin(), headings.end(), heading) != headings.end();
    };
    EXPECT_TRUE(has(elements + " A"));
    EXPECT_TRUE(has(elements + " B"));
    const std::string aSource = source + " " + LoadResString(1265).GetStr() + ": a.h";
    const std::string bSource = source + " " + LoadResString(1266).GetStr() + ": b.cpp";
    // Asserted, because the loop at the end checks nothing when no block has this heading.
    ASSERT_TRUE(has(aSource));
    ASSERT_TRUE(has(bSource));
    // Looks for the file name with the label's colon in front, which is how a source heading ends.
    for (const std::string& heading : headings) EXPECT_EQ(heading.find(": l.h"), std::string::npos);
    for (const DocBlock& block : blocks) {
        if (block.heading == aSource) {
            // Row 0 is the heading row; the whole source sits in one cell below it, with its line
            // ends kept.
            EXPECT_EQ(block.rows.at(1).at(0), "int a;\r\n");
        }
        if (block.heading == bSource) {
            EXPECT_EQ(block.rows.at(1).at(0), LoadResString(1095).GetStr());
        }
    }
}

}  // namespace
}  // namespace docjobtest
