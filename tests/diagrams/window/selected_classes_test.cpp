// The classes selected in an inheritance window reach the statistics (and
// with them the documentation's statistics table).
#include <gtest/gtest.h>

#include "objectbase/statistics.h"
#include "tests/diagrams/window/inheritance_window_fixture.h"

namespace testzub {
namespace {

using SelectedClassesTest = InheritanceWindowTest;

// Shape stays unselected throughout, so a class total of 3 would mean the selection was ignored.
TEST_F(SelectedClassesTest, StatisticsOfTheSelectedClassesCountWhatIsSelected) {
    AddClass("Shape");
    ModelClass* circle = AddClass("Circle");
    ModelClass* square = AddClass("Square");
    AddSlot(circle, "radius");
    AddSlot(square, "side");
    AddSlot(square, "corner");
    Open();
    for (ModelClass* cls : {circle, square}) {
        NodeFigure* node = NodeOf(cls);
        ASSERT_NE(node, nullptr);
        node->SetSelected(true);
    }
    ObjectBaseStatistics stats;
    CollectStatistics(*base, stats, eSelection, window);
    EXPECT_EQ(stats.classes.v[StatTotal], 2);
    // Circle brings radius, Square brings side and corner: 1 + 2 = 3.
    EXPECT_EQ(stats.slots[SlotsAll][StatAccessAll].v[StatTotal], 3);

    NodeOf(circle)->SetSelected(false);
    // The same stats object is passed again and only Square's 1 class and 2 slots are expected, so
    // a collection has to replace the earlier counts, not add to them.
    CollectStatistics(*base, stats, eSelection, window);
    EXPECT_EQ(stats.classes.v[StatTotal], 1);
    EXPECT_EQ(stats.slots[SlotsAll][StatAccessAll].v[StatTotal], 2);
}

}  // namespace
}  // namespace testzub
