// The chapter of a class: its opening blocks, the inheritance entries, the
// data slot and method rows, and the tables the contents flags choose.
#include <gtest/gtest.h>

#include "model/instance.h"
#include "model/module.h"
#include "model/slot.h"
#include "services/text_loader.h"
#include "tests/docjob/docjob_fixture.h"

namespace docjobtest {
namespace {

// Cuts single chapters out of a whole document, so that tests can index blocks from a class's
// title on, whatever other classes come before it.
class ChapterTest : public DocJobTest {
protected:
    // The blocks of the chapter of the class (from its title to its closing paragraph).
    static std::vector<DocBlock> ChapterOf(const std::vector<DocBlock>& blocks, const std::string& title) {
        std::vector<DocBlock> chapter;
        bool in = false;
        for (const DocBlock& block : blocks) {
            // The new page is part of the match, so a cell elsewhere that happens to hold the same
            // text does not open the chapter. An unknown title gives an empty result.
            if (block.newPage && !block.rows.empty() && block.rows[0][0] == title) in = true;
            if (!in) continue;
            chapter.push_back(block);
            // The closing paragraph is a single empty cell in style 1. It is copied before the
            // loop ends, so it is the chapter's last block and the last table sits at size() - 2.
            // Without one, the blocks up to the document's end are returned.
            if (block.rows.size() == 1 && block.rows[0].size() == 1 && block.rows[0][0].empty() &&
                block.firstStyle == 1)
                break;
        }
        return chapter;
    }
    // The prefix comes from the string resources, so the tests hold no fixed wording for it.
    static std::string Title(const char* name) { return std::string(LoadResString(1038).GetStr()) + ": " + name; }
};

// Shape gets nine blocks: title, template parameters, module, inheritance, two stamp lines,
// description, instances and closing paragraph. Plain lacks the parameters and the description,
// which leaves seven and moves the later indexes down.
TEST_F(ChapterTest, OnlyInstancesGivesEveryClassItsOpeningAndItsInstancesTable) {
    ModelClass* plain = testob::AddClass(base, "Plain");
    ModelClass* shape = testob::AddClass(base, "Shape");
    shape->SetTemplate(true);
    shape->SetTemplateParameters("class T");
    shape->SetComment("A {shape}");
    // A data slot in the class must not bring a data slot table, since only the instances flag is
    // on; the count of nine blocks checks this.
    testob::AddSlot(shape, "x", SlotInteger);
    shape->AddInstance(new Instance("one"));
    const std::vector<DocBlock> blocks = Blocks(*MakeJob({kInstances}));

    const std::vector<DocBlock> chapter = ChapterOf(blocks, Title("Shape"));
    std::vector<std::string> firstCells;
    // Pushes an empty text for a block without rows, so that firstCells and chapter share their
    // indexes.
    for (const DocBlock& block : chapter) firstCells.push_back(block.rows.empty() ? "" : block.rows[0][0]);
    const std::string instances = Heading(dtiClassInstancesTable);
    ASSERT_EQ(chapter.size(), 9u);
    EXPECT_EQ(firstCells[1], LoadResString(1261).GetStr() + std::string("class T"));
    EXPECT_EQ(firstCells[2], LoadResString(1262).GetStr() + std::string(shape->GetHeaderModule(false)->GetName().GetStr()));
    EXPECT_EQ(chapter[3].heading, Heading(dtiClassSuperAndSubTable));
    EXPECT_EQ(chapter[6].heading, LoadResString(1041).GetStr());
    EXPECT_EQ(firstCells[6], "A {shape}");
    EXPECT_EQ(chapter[7].heading, instances);
    // The first entry is taken from the table itself, so the heading row's wording is left open
    // and only the row below it is checked. Other tests use the same pattern.
    EXPECT_EQ(chapter[7].Column(0), (std::vector<std::string>{chapter[7].rows[0][0], "one"}));
    // Title style 9 on a new page, stamp lines in style 12, the closing paragraph in 1.
    EXPECT_EQ(chapter[0].firstStyle, 9);
    EXPECT_EQ(chapter[4].firstStyle, 12);
    EXPECT_EQ(chapter[5].blankLinesAfter, 1);
    EXPECT_EQ(chapter[8].blankLinesAfter, 2);

    // Without template parameters, description and instances: title, module
    // line, inheritance (both cells empty), stamps, an empty instances table.
    const std::vector<DocBlock> bare = ChapterOf(blocks, Title("Plain"));
    ASSERT_EQ(bare.size(), 7u);
    EXPECT_EQ(bare[2].Column(1), (std::vector<std::string>{"", ""}));
    // The one row is the heading row.
    EXPECT_EQ(bare[5].rows.size(), 1u);
    (void)plain;
}

TEST_F(ChapterTest, InheritanceEntriesCarryVirtualAccessAndTemplateArguments) {
    ModelClass* t = testob::AddClass(base, "T");
    t->SetTemplate(true);
    ModelClass* derived = testob::AddClass(base, "Derived");
    ModelClass* other = testob::AddClass(base, "Other");
    // The superclass comes first and the derived class second. The flag, the access and the
    // template arguments belong to the link, and they turn up in the entry as "virtual public T <
    // int >".
    base->AddInheritance(t, derived, true, AccessPublic, "int", 0);
    base->AddInheritance(other, derived, false, AccessProtected, "", 0);
    base->AddInheritance(derived, testob::AddClass(base, "Leaf"), false, AccessPrivate, "", 0);
    const std::vector<DocBlock> chapter = ChapterOf(Blocks(*MakeJob({kMethods})), Title("Derived"));
    ASSERT_GE(chapter.size(), 3u);
    // Row 0 holds the superclasses and row 1 the subclasses. Each entry starts with its own line
    // break, so a filled cell begins with "\r\n". Empty template arguments leave out the angle
    // brackets, as for Other and Leaf.
    EXPECT_EQ(chapter[2].Column(1), (std::vector<std::string>{"\r\nvirtual public T < int >\r\nprotected Other",
                                                              "\r\nprivate Leaf"}));
}

TEST_F(ChapterTest, DataSlotRowsShowCardinalityAndStorage) {
    base->SetPoetSupport(true);
    ModelClass* cls = testob::AddClass(base, "Cls");
    Slot* many = testob::AddSlot(cls, "many", SlotInteger);
    // The largest unsigned value stands for "many" and prints as "m", while the 2 set on the other
    // slot prints as a number.
    many->SetMinCardinality(uint32_t(-1));
    many->SetTransient(true);
    many->SetOnDemand(true);
    Slot* kept = testob::AddSlot(cls, "kept", SlotInteger);
    kept->SetMinCardinality(2);
    // A method and a comment slot, which the data slot table must leave out. Three rows remain:
    // the heading, "kept" and "many".
    testob::AddSlot(cls, "Run", SlotMethod);
    testob::AddSlot(cls, "", SlotComment);
    const std::vector<DocBlock> chapter = ChapterOf(Blocks(*MakeJob({kDataslots}, "Implementation")), Title("Cls"));
    const std::string slotsHeading = Heading(dtiClassDataSlotsTable, "Implementation");
    // Points into chapter, so chapter must stay alive and unchanged while slots is used.
    const DocBlock* slots = nullptr;
    for (const DocBlock& block : chapter)
        if (block.heading == slotsHeading) slots = &block;
    ASSERT_NE(slots, nullptr);
    // Implementation order: name, type, static, min, max, access, initial
    // value, comment, stamp, module, storage, const; sorted by name.
    ASSERT_EQ(slots->rows.size(), 3u);
    // "many" was added first, so finding "kept" in row 1 shows the sorting.
    EXPECT_EQ(slots->Column(0)[1], "kept");
    EXPECT_EQ(slots->Column(3), (std::vector<std::string>{slots->rows[0][3], "2", "m"}));
    // "kept" has neither flag set and prints "persistent"; "many" has both, and they are joined by
    // a comma.
    EXPECT_EQ(slots->Column(10), (std::vector<std::string>{slots->rows[0][10], "persistent", "transient, ondemand"}));
}

TEST_F(ChapterTest, MethodBodyTextIsComposedWhenTheLayoutPrintsIt) {
    ModelClass* cls = testob::AddClass(base, "Cls");
    Slot* method = testob::AddSlot(cls, "Area", SlotMethod);
    method->SetAccess(AccessPublic);
    method->SetVirtual(true);
    method->SetConst(true);
    method->SetReturnType("double");
    method->SetComment("the area");
    method->SetImplementationComment("fast");
    method->SetBody("return 0;");
    Slot* constructor = testob::AddSlot(cls, "Cls", SlotMethod);
    // For a constructor the return type field carries the initializer list, including its leading
    // colon.
    constructor->SetReturnType(": x(0)");
    testob::AddSlot(cls, "~Cls", SlotMethod);

    // "Implementation" prints only the body column.
    const std::vector<DocBlock> chapter = ChapterOf(Blocks(*MakeJob({kMethods}, "Implementation")), Title("Cls"));
    // The last block is the closing paragraph, so the methods table is the one before it. With
    // fewer than two blocks the unsigned subtraction wraps, and at() throws instead of reading
    // outside the vector.
    const DocBlock& methods = chapter.at(chapter.size() - 2);
    ASSERT_EQ(methods.rows.size(), 4u);
    ASSERT_EQ(methods.rows[0].size(), 1u);
    const auto text = [](long n) { return std::string(LoadResString(n).GetStr()); };
    // Labels come from the resources; the order, the line breaks and the values are what is fixed
    // here. Area has no parameters, so label 1058 is followed by an empty value and a blank line.
    const std::string expected = text(1257) + ": Area\r\n" + text(1043) + ": " + text(1080) + ", " + text(1254) + ", " +
                                 text(1255) + "\r\n" + text(1046) + ": Public\r\n\r\n" + text(1041) +
                                 ":\r\nthe area\r\n\r\n" + text(1088) + ": double\r\n\r\n" + text(1058) + ": \r\n\r\n" +
                                 text(1258) + ":\r\nfast\r\n\r\n" + text(1083) + ":\r\n\r\nreturn 0;\r\n\r\n";
    std::string areaBody;
    // Looks the row up by its first line, so the check does not hang on the row order. If no row
    // matches, areaBody stays empty and the comparison fails.
    for (const auto& row : methods.rows)
        if (row[0].rfind(text(1257) + ": Area", 0) == 0) areaBody = row[0];
    // Compares just the leading part, leaving open what may follow the body.
    EXPECT_EQ(areaBody.substr(0, expected.size()), expected);
    // The constructor shows its initializer list, the destructor no parameters.
    bool constructorSeen = false, destructorSeen = false;
    for (const auto& row : methods.rows) {
        // The line end belongs to the search text, so a method whose name merely starts with "Cls"
        // does not match.
        if (row[0].rfind(text(1257) + ": Cls\r\n", 0) == 0) {
            constructorSeen = true;
            // The first colon closes the label and the second is part of the stored text ": x(0)".
            // Label 1089 takes the place of the return type label 1088, which must be absent.
            EXPECT_NE(row[0].find(text(1089) + ": : x(0)\r\n"), std::string::npos);
            EXPECT_EQ(row[0].find(text(1088) + ": "), std::string::npos);
        }
        if (row[0].rfind(text(1257) + ": ~Cls\r\n", 0) == 0) {
            destructorSeen = true;
            EXPECT_EQ(row[0].find(text(1058) + ": "), std::string::npos);
        }
    }
    // Without these flags the checks in the loop would pass unnoticed if neither row were there.
    EXPECT_TRUE(constructorSeen && destructorSeen);

    // "Design" does not print the body: names, with the constructor and
    // destructor named by their kind.
    const std::vector<DocBlock> design = ChapterOf(Blocks(*MakeJob({kMethods}, "Design")), Title("Cls"));
    const DocBlock& table = design.at(design.size() - 2);
    EXPECT_EQ(table.Column(0), (std::vector<std::string>{table.rows[0][0], "Area", text(1252), text(1079)}));
    for (const auto& row : table.rows)
        for (const std::string& cell : row) EXPECT_EQ(cell.find(text(1083) + ":"), std::string::npos);
}

}  // namespace
}  // namespace docjobtest
