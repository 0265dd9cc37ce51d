// The inheritance window's mouse, through synthetic events on its canvas.
#include <algorithm>
#include <string>

#include "platform/gui/dragdrop.h"
#include "tests/diagrams/window/inheritance_window_fixture.h"

namespace testzub {
namespace {

class MouseTest : public InheritanceWindowTest {
protected:
    void SetUp() override {
        InheritanceWindowTest::SetUp();
        root = AddClass("Root", true);
        left = AddClass("Left");
        right = AddClass("Right");
        leaf = AddClass("Leaf");
        lone = AddClass("Lone");
        Inherit(root, left);
        Inherit(root, right);
        Inherit(left, leaf);
        for (const char* name : {"alpha", "beta", "gamma"}) slots.push_back(AddSlot(root, name));
        Open();
    }
    std::vector<NodeFigure*> Selected() {
        std::vector<NodeFigure*> nodes;
        for (NodeFigure* n : window->GetHierarchy()->GetNodes())
            if (n->IsSelected()) nodes.push_back(n);
        return nodes;
    }
    std::vector<Slot*> SelectedSlots() {
        std::vector<Slot*> result;
        for (SlotSelection* s : window->GetSelectedSlots()) result.push_back(s->GetSlot());
        return result;
    }
    ModelClass *root, *left, *right, *leaf, *lone;
    std::vector<Slot*> slots;
};

TEST_F(MouseTest, SlotClicksSelectAndNarrow) {
    NodeFigure* n = NodeOf(root);
    Click(LineCentre(n, slots[0]));
    EXPECT_EQ(SelectedSlots(), std::vector<Slot*>{slots[0]});
    Click(LineCentre(n, slots[2]), KEY_MOD1);   // added at button-down
    EXPECT_EQ(SelectedSlots(), (std::vector<Slot*>{slots[0], slots[2]}));
    // Pressing a selected slot keeps the selection (for a drag) ...
    Down(LineCentre(n, slots[2]));
    EXPECT_EQ(SelectedSlots().size(), 2u);
    // ... releasing it without a drag narrows it to that slot.
    Up(LineCentre(n, slots[2]));
    EXPECT_EQ(SelectedSlots(), std::vector<Slot*>{slots[2]});
    Click(LineCentre(n, slots[2]), KEY_MOD1);   // Ctrl on a selected slot: off at button-up
    EXPECT_TRUE(SelectedSlots().empty());
    Click(LineCentre(n, slots[1]), KEY_SHIFT);  // Shift: every slot of the box
    EXPECT_EQ(SelectedSlots(), slots);
}

// A click on a node: the pointer reaches the node first, as a real mouse does.
TEST_F(MouseTest, ClicksSelectNodes) {
    auto clickNode = [&](ModelClass* cls, uint16_t modifier = 0) {
        Hover(TitleOf(NodeOf(cls)));
        Click(TitleOf(NodeOf(cls)), modifier);
    };
    auto selected = [&] {
        std::vector<NodeFigure*> nodes = Selected();
        std::sort(nodes.begin(), nodes.end());
        return nodes;
    };
    auto nodes = [&](std::initializer_list<ModelClass*> classes) {
        std::vector<NodeFigure*> result;
        for (ModelClass* cls : classes) result.push_back(NodeOf(cls));
        std::sort(result.begin(), result.end());
        return result;
    };
    clickNode(lone);
    EXPECT_EQ(selected(), nodes({lone}));
    clickNode(leaf, KEY_MOD1);   // Ctrl adds ...
    EXPECT_EQ(selected(), nodes({lone, leaf}));
    clickNode(leaf, KEY_MOD1);   // ... and takes off again
    EXPECT_EQ(selected(), nodes({lone}));
    clickNode(left, KEY_SHIFT);  // Shift: the node with its subtree, alone
    EXPECT_EQ(selected(), nodes({left, leaf}));
    clickNode(right);            // a plain click: that node alone
    EXPECT_EQ(selected(), nodes({right}));
    const Rectangle bounds = window->GetHierarchy()->GetBounds();
    const Point empty(bounds.Right() + 30, bounds.Top() + 5);
    Hover(empty);
    Click(empty);
    EXPECT_TRUE(selected().empty());
}

TEST_F(MouseTest, ClickHitsTheRightNodeInAScrolledAndZoomedWindow) {
    for (int i = 0; i < 30; ++i) AddClass(("Extra" + std::to_string(i)).c_str());
    window->Refresh(UpdateRebuild);
    Settle();
    window->SetZoom(200);
    NodeFigure* target = NodeOf(base->FindClass("Extra29"));
    ASSERT_NE(target, nullptr);
    window->MakeVisible(target->GetRect());
    Settle();
    target = NodeOf(base->FindClass("Extra29"));
    const Point at = TitleOf(target);
    // The pixel really is on the canvas, and maps back onto the node.
    ASSERT_TRUE(window->GetVisiblePixelRect().IsInside(Pixel(at)));
    EXPECT_EQ(window->GetHierarchy()->NodeAt(window->GetCanvasWindow()->PixelToLogic(Pixel(at))), target);
    Hover(at);
    Click(at);
    EXPECT_EQ(Selected(), std::vector<NodeFigure*>{target});
    EXPECT_EQ(window->GetFocusNode(), target);
}

TEST_F(MouseTest, HoverFramesTheSlotUnderThePointer) {
    NodeFigure* n = NodeOf(root);
    Hover(LineCentre(n, slots[1]));
    EXPECT_EQ(window->GetFocusNode(), n);
    EXPECT_EQ(window->GetFocusSlot(), slots[1]);
    // The same pixel again is not handled again.
    window->SetFocusNode(NodeOf(lone));
    Hover(LineCentre(n, slots[1]));
    EXPECT_EQ(window->GetFocusNode(), NodeOf(lone));
}

struct DragCase {
    const char* name;
    const char* from;
    const char* to;
    bool protect;
    bool linkAfter;      // from is a superclass of to afterwards
    uint32_t helpAsked;  // 0: no box
};

class InheritanceDragTest : public MouseTest, public testing::WithParamInterface<DragCase> {};

TEST_P(InheritanceDragTest, DragEndsAsTheModelAllows) {
    const DragCase& c = GetParam();
    ModelClass* from = base->FindClass(c.from);
    ModelClass* to = base->FindClass(c.to);
    if (c.protect) Protect(to);
    if (c.helpAsked) ScriptedResponder::PushButton(MessageResultOk);
    const Point start = TitleOf(NodeOf(from));
    const Point end = TitleOf(NodeOf(to));
    Down(start);
    Move(Point((start.X() + end.X()) / 2, (start.Y() + end.Y()) / 2));
    Move(end);
    Up(end);
    EXPECT_EQ(from->FindSubclassLink(to) != nullptr, c.linkAfter);
    EXPECT_EQ(AskedHelpIds(), c.helpAsked ? std::vector<uint32_t>{c.helpAsked} : std::vector<uint32_t>{});
}

INSTANTIATE_TEST_SUITE_P(Drags, InheritanceDragTest,
                         testing::Values(DragCase{"NewLink", "Right", "Lone", false, true, 0},
                                         DragCase{"OntoOwnSubclassRemoves", "Left", "Leaf", false, false, 0},
                                         DragCase{"CycleRefused", "Leaf", "Root", false, false, 3200},
                                         DragCase{"ProtectedRefused", "Right", "Lone", true, false, 3115},
                                         DragCase{"ProtectedKeepsLink", "Left", "Leaf", true, true, 3115}),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(MouseTest, SlotDragStartsBeyondTheThresholdAndMovesOnlyWhatItMay) {
    NodeFigure* n = NodeOf(root);
    const Point p = LineCentre(n, slots[0]);
    Click(p);
    // Five units away: no drag yet (25 is not above 30).
    Down(p);
    Move(Point(p.X() + 3, p.Y() + 4));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    Up(Point(p.X() + 3, p.Y() + 4));

    // A move drop deletes the dragged slot.
    PushDragResult(DROP_MOVE);
    Down(p);
    Move(Point(p.X() + 6, p.Y()));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_EQ(SlotsOf(root), (std::vector<Slot*>{slots[1], slots[2]}));

    // A copy drop keeps it.
    Settle();
    Click(LineCentre(NodeOf(root), slots[1]));
    PushDragResult(DROP_COPY);
    Down(LineCentre(NodeOf(root), slots[1]));
    Move(Point(LineCentre(NodeOf(root), slots[1]).X() + 6, LineCentre(NodeOf(root), slots[1]).Y()));
    EXPECT_EQ(root->GetSlotList().Count(), 2u);
}

// A move drop of slots the user may not change copies them: they stay.
TEST_F(MouseTest, ProtectedSlotsAreNeverMovedAway) {
    Protect(root);
    for (Slot* s : slots) Protect(s);
    NodeFigure* n = NodeOf(root);
    const Point p = LineCentre(n, slots[0]);
    Click(p);
    ASSERT_EQ(SelectedSlots(), std::vector<Slot*>{slots[0]});
    PushDragResult(DROP_MOVE);
    Down(p);
    Move(Point(p.X() + 6, p.Y()));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);   // the drag did run
    EXPECT_EQ(SlotsOf(root), slots);
}

TEST_F(MouseTest, SlotDragDropsOntoAnotherClass) {
    NodeFigure* n = NodeOf(root);
    const Point p = LineCentre(n, slots[1]);
    Click(p);
    const Point target = Pixel(TitleOf(NodeOf(lone)));
    PushDragDrop(window->GetCanvasWindow(), target, DROP_COPY);
    Down(p);
    Move(Point(p.X() + 8, p.Y()));
    ASSERT_EQ(lone->GetSlotList().Count(), 1u);
    EXPECT_STREQ(SlotsOf(lone)[0]->GetName().GetStr(), "beta");
    EXPECT_EQ(root->GetSlotList().Count(), 3u);
}

TEST_F(MouseTest, ReorderDragMovesRootClasses) {
    // Ctrl + right from Lone up above Root: Lone becomes the first root class.
    NodeFigure* first = window->GetHierarchy()->GetRoots().front();
    NodeFigure* moved = NodeOf(lone);
    ASSERT_NE(first, moved);
    Down(TitleOf(moved), MOUSE_RIGHT, KEY_MOD1);
    EXPECT_TRUE(window->IsReorderDragging());
    const Point above(first->GetLeft(), first->GetTop() - 5);
    Move(above, MOUSE_RIGHT, KEY_MOD1);
    Up(above, MOUSE_RIGHT, KEY_MOD1);
    EXPECT_FALSE(window->IsReorderDragging());
    EXPECT_EQ(base->GetClassList().GetObject(1), static_cast<Object*>(lone));
    EXPECT_TRUE(base->IsModified());
}

TEST_F(MouseTest, NoReorderWhileSorted) {
    window->SetDisplaySortGraph(1);
    Down(TitleOf(NodeOf(lone)), MOUSE_RIGHT, KEY_MOD1);
    EXPECT_FALSE(window->IsReorderDragging());
    Up(TitleOf(NodeOf(lone)), MOUSE_RIGHT, KEY_MOD1);
}

}  // namespace
}  // namespace testzub
