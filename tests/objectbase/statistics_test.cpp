// Statistics of an object base and their table.
#include <gtest/gtest.h>

#include <string>

#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base_window.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/doc_table.h"
#include "objectbase/statistics.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using namespace testob;

// Fills an ObjectBaseStatistics record with CollectStatistics, turns it into a table with
// BuildStatisticsTable, and compares both with counts taken straight from the model. The scope
// decides where classes come from: the whole object base, the view that a ViewWindow hands out, or
// the classes returned by the callback in GetSelectedClassesService. That callback is shared by
// the whole program, so the fixture has to empty it.
class ViewWindow : public ObjectBaseWindow {
public:
    explicit ViewWindow(View* view) : view_(view) {}
    int GetWindowType() const override { return 0; }
    View* GetView() const override { return view_; }

private:
    // Borrowed, not owned: the view sits in the object base's view list and must outlive the
    // window.
    View* view_;
};

class StatisticsTest : public ObjectBaseTest {
protected:
    // The selection test installs a lambda that captures its local variables by reference. Left in
    // place, it would refer to variables that no longer exist.
    ~StatisticsTest() override { GetSelectedClassesService() = nullptr; }
    std::string Cell(const DocTable& table, int row, int column) { return table.GetCell(row, column); }
};

TEST_F(StatisticsTest, RichObjectBaseMatchesTheModel) {
    ObjectBase* base = NewObjectBase();
    FillRichObjectBase(base);
    auto* view = new View(base);
    view->SetName("Lib only");
    base->GetViewList().Append(view);

    // Counted here from the model.
    int classes[2] = {}, abstract = 0, nested = 0, publicMethods[2] = {}, allSlots = 0, kindSeven = 0;
    int localTypes = 0, instances = 0;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        const int lib = cls->IsLibraryClass() ? 1 : 0;
        ++classes[lib];
        abstract += cls->IsAbstract();
        nested += cls->IsNested();
        instances += cls->GetInstanceList().Count();
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            ++allSlots;
            // The numbers are used directly here; kind 5 with access 1 is what the statistics
            // count as a public method.
            if (slot->GetKind() == 5 && slot->GetAccess() == 1) ++publicMethods[lib];
            if (slot->GetKind() == 7) ++kindSeven;
            if (slot->GetKind() == 17) ++localTypes;
        }
    }
    int enums = 0, globalTypes = 0;
    for (Datatype* datatype : base->GetDatatypeList().Items<Datatype>()) {
        ++globalTypes;
        enums += datatype->IsEnumeration();
    }
    int relationships = 0, inheritances = 0;
    for (Relationship* relationship : base->GetRelationshipList().Items<Relationship>()) {
        ++relationships;
        inheritances += relationship->GetKind() == 0;
    }
    int modules = 0, elements = 0;
    for (Module* module : base->GetModuleList().Items<Module>()) {
        ++modules;
        elements += module->GetElements().Count();
    }
    // Guards against an empty model, on which the equalities below would hold with zero on both
    // sides.
    ASSERT_GT(classes[0] + classes[1], 2);
    ASSERT_GT(relationships, 0);

    ObjectBaseStatistics stats;
    CollectStatistics(*base, stats, eAll, nullptr);
    EXPECT_EQ(stats.classes.v[StatNonLibrary], classes[0]);
    EXPECT_EQ(stats.classes.v[StatLibrary], classes[1]);
    EXPECT_EQ(stats.abstractClasses.v[StatTotal], abstract);
    EXPECT_EQ(stats.localClasses.v[StatTotal], nested);
    EXPECT_EQ(stats.globalClasses.v[StatTotal], classes[0] + classes[1] - nested);
    EXPECT_EQ(stats.slots[SlotsAll][StatAccessAll].v[StatTotal], allSlots);
    EXPECT_EQ(stats.slots[SlotsMethods][StatPublic].v[StatNonLibrary], publicMethods[0]);
    EXPECT_EQ(stats.slots[SlotsMethods][StatPublic].v[StatLibrary], publicMethods[1]);
    // Only a lower bound, because the group "other" takes further kinds besides 7, such as 18 and
    // 24.
    EXPECT_GE(stats.slots[SlotsOther][StatAccessAll].v[StatTotal], kindSeven);
    EXPECT_EQ(stats.localDatatypes.v[StatTotal], localTypes);
    EXPECT_EQ(stats.globalDatatypes.v[StatTotal], globalTypes);
    EXPECT_EQ(stats.allDatatypes.v[StatTotal], localTypes + globalTypes);
    // Each datatype, local or global, counts either as an enumeration or as a typedef, so the two
    // add up to the number of datatypes.
    EXPECT_EQ(stats.enumerations.v[StatTotal] + stats.typedefs.v[StatTotal], localTypes + globalTypes);
    // The count above looked at global datatypes only; local ones can add more enumerations.
    EXPECT_GE(stats.enumerations.v[StatTotal], enums);
    EXPECT_EQ(stats.relationships.v[StatTotal], relationships);
    EXPECT_EQ(stats.inheritanceRelationships.v[StatTotal], inheritances);
    EXPECT_EQ(stats.instances.v[StatTotal], instances);
    EXPECT_EQ(stats.modules.v[StatTotal], modules);
    EXPECT_EQ(stats.moduleElements.v[StatTotal], elements);
    EXPECT_EQ(stats.views.v[StatTotal], base->GetViewList().Count());
    // Every total is its two columns.
    for (const StatCount* count : {&stats.classes, &stats.relationships, &stats.modules, &stats.views,
                                   &stats.slots[SlotsAll][StatAccessAll], &stats.allDatatypes}) {
        EXPECT_EQ(count->v[StatTotal], count->v[StatLibrary] + count->v[StatNonLibrary]);
    }

    // The table shows the same numbers: columns non-library, library, total.
    std::unique_ptr<DocTable> table = BuildStatisticsTable(stats);
    // Row 0 holds the headings and column 0 the labels, which leaves three columns for numbers.
    ASSERT_EQ(table->GetRows(), 35);
    ASSERT_EQ(table->GetColumns(), 4);
    EXPECT_EQ(Cell(*table, 0, 0), "Number of:");
    EXPECT_EQ(Cell(*table, 0, 3), "Total");
    EXPECT_EQ(table->GetStyle(0, 1), 202);
    EXPECT_EQ(table->GetStyle(5, 3), 207);
    EXPECT_EQ(table->ColumnWidth(0), 2);
    EXPECT_EQ(table->ColumnWidth(3), 1);
    EXPECT_EQ(Cell(*table, 6, 0), "all classes");
    EXPECT_EQ(Cell(*table, 6, 1), std::to_string(classes[0]));
    EXPECT_EQ(Cell(*table, 6, 2), std::to_string(classes[1]));
    EXPECT_EQ(Cell(*table, 6, 3), std::to_string(classes[0] + classes[1]));
    // Row 14: methods, four lines, the second ends in "public".
    const std::string methods = Cell(*table, 14, 1);
    // The line break in front pins down the whole number: without it, an expected 2 would also be
    // found inside "12 public".
    EXPECT_NE(methods.find("\r\n" + std::to_string(publicMethods[0]) + " public\r\n"), std::string::npos) << methods;
    EXPECT_EQ(Cell(*table, 30, 0), "'is a' relationships (inheritance)");
    EXPECT_EQ(Cell(*table, 30, 3), std::to_string(inheritances));
    char average[32];
    // The cast keeps the fraction: 7 elements in 2 modules give 3.50, where integer division would
    // give 3.
    std::snprintf(average, sizeof average, "%.2f", static_cast<double>(elements) / modules);
    EXPECT_EQ(Cell(*table, 34, 3), average);
}

TEST_F(StatisticsTest, EmptyObjectBaseCountsViewsAndModulesButNoAverages) {
    ObjectBase* base = NewObjectBase();
    auto* empty = new View(base);
    empty->SetName("Empty");
    base->GetViewList().Append(empty);
    base->GetDefaultModule();
    ObjectBaseStatistics stats;
    CollectStatistics(*base, stats, eAll, nullptr);
    EXPECT_EQ(stats.classes.v[StatTotal], 0);
    // An empty view is a library-only view.
    EXPECT_EQ(stats.views.v[StatLibrary], 1);
    EXPECT_EQ(stats.views.v[StatNonLibrary], 0);
    // Compared with the list itself, so the test does not depend on how many modules a new object
    // base has.
    EXPECT_EQ(stats.modules.v[StatTotal], base->GetModuleList().Count());
    std::unique_ptr<DocTable> table = BuildStatisticsTable(stats);
    // Counts of zero are printed as blanks, but the line breaks and access labels stay, so the
    // cell keeps its four lines.
    EXPECT_EQ(Cell(*table, 20, 3), "\r\n public\r\n protected\r\n private");
    // The non-library column, which has no views, stays blank, while the library column, with its
    // one view, shows 0.00. A blank therefore differs from an average of zero.
    EXPECT_EQ(Cell(*table, 12, 1), "");
    EXPECT_EQ(Cell(*table, 12, 2), "0.00");
}

TEST_F(StatisticsTest, ViewAndSelectionScopesCountTouchingRelationships) {
    ObjectBase* base = NewObjectBase();
    ModelClass* a = AddClass(base, "A");
    ModelClass* b = AddClass(base, "B");
    ModelClass* c = AddClass(base, "C");
    ModelClass* d = AddClass(base, "D");
    base->AddInheritance(a, b, false, 1, "", 0);   // touches the scope
    base->AddInheritance(c, d, false, 1, "", 0);   // outside it
    AddSlot(a, "other", 7);
    auto* view = new View(base);
    view->SetName("V");
    base->GetViewList().Append(view);
    // Only A is in the view. The relationship between A and B still counts, as one end in the
    // scope is enough; the one between C and D has neither end there.
    view->GetClassList().Append(a);

    ViewWindow window(view);
    ObjectBaseStatistics stats;
    CollectStatistics(*base, stats, eView, &window);
    EXPECT_EQ(stats.classes.v[StatTotal], 1);
    EXPECT_EQ(stats.relationships.v[StatTotal], 1);
    EXPECT_EQ(stats.inheritanceRelationships.v[StatTotal], 1);
    EXPECT_EQ(stats.slots[SlotsOther][StatAccessAll].v[StatTotal], 1);
    EXPECT_EQ(stats.classesInViews.v[StatTotal], 1);

    // B and D each bring in the relationship they take part in, although A and C are not selected,
    // which makes two. Neither is in the view, so no class in views is counted.
    GetSelectedClassesService() = [&](ObjectBaseWindow*) { return std::vector<ModelClass*>{b, d}; };
    // The record still holds the results for the view. A class total of 2 and not 3 shows that
    // collecting starts from zero.
    CollectStatistics(*base, stats, eSelection, &window);
    EXPECT_EQ(stats.classes.v[StatTotal], 2);
    EXPECT_EQ(stats.relationships.v[StatTotal], 2);
    EXPECT_EQ(stats.classesInViews.v[StatTotal], 0);
}

// These mappings work on plain numbers, so the test needs neither the fixture nor an object base.
TEST(StatisticsKindsTest, SlotGroupsAndAccessColumns) {
    const struct {
        uint32_t kind;
        // A group of -1 means that the kind is not counted in any group. Kind 18 goes to "other"
        // here, whatever the kind of its slot type.
        int group;
    } kinds[] = {{0, SlotsAttributes}, {4, SlotsAttributes}, {5, SlotsMethods},     {6, SlotsAttributes},
                 {7, SlotsOther},      {16, SlotsAttributes}, {17, SlotsDatatypes}, {18, SlotsOther},
                 {21, SlotsComments},  {24, SlotsOther},      {25, SlotsClasses},   {26, -1}};
    for (const auto& k : kinds) EXPECT_EQ(StatisticsSlotGroup(k.kind), k.group) << k.kind;
    EXPECT_EQ(StatisticsAccess(0), StatPrivate);
    EXPECT_EQ(StatisticsAccess(1), StatPublic);
    EXPECT_EQ(StatisticsAccess(2), StatProtected);
    // Access 3 is counted as private just like 0, and 4 is the first value that has no column.
    EXPECT_EQ(StatisticsAccess(3), StatPrivate);
    EXPECT_EQ(StatisticsAccess(4), -1);
}

}  // namespace
