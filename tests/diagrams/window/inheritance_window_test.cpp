// The inheritance window as a whole and its class box slot lines.
#include "objectbase/desktop_file.h"
#include "tests/diagrams/window/icon_pixels.h"
#include "tests/diagrams/window/inheritance_window_fixture.h"

namespace testzub {
namespace {

// The title has two halves joined by " - ": the view's name, or text 2121 while no view is set,
// and then text 2052, which stays the same in both cases.
TEST_F(InheritanceWindowTest, RegistersTitlesAndLeavesItsObjectBase) {
    AddClass("A");
    Open();
    EXPECT_TRUE(base->GetGraphWindows().Contains(static_cast<ObjectBaseWindow*>(window)));
    EXPECT_EQ(window->GetWindowType(), 0);
    EXPECT_STREQ(window->GetKindName(), "ZubWin");
    EXPECT_EQ(window->GetText().Std(), LoadResString(2121).Std() + " - " + LoadResString(2052).Std());

    auto* view = new View(base);
    view->SetName("Shapes");
    base->GetViewList().Append(view);
    window->SetView(view);
    EXPECT_EQ(window->GetText().Std(), "Shapes - " + LoadResString(2052).Std());
    EXPECT_TRUE(view->GetWindowList().Find(window));

    // The pointer is cleared right after the delete because TearDown deletes window again, and
    // deleting a null pointer does nothing.
    delete window;
    window = nullptr;
    EXPECT_EQ(base->GetGraphWindows().Count(), 0u);
    EXPECT_FALSE(view->GetWindowList().Find(static_cast<ObjectBaseWindow*>(nullptr)));
}

TEST_F(InheritanceWindowTest, FrameShowsTheInheritanceIcon) {
    Open();
    // The size is asserted before the comparison, so two empty pixel lists cannot pass as equal
    // pictures.
    const std::vector<uint32_t> icon = testicons::LibraryIconPixels(874);
    ASSERT_EQ(icon.size(), 32u * 32u);
    EXPECT_EQ(testicons::ShownIconPixels(window), icon);
}

TEST_F(InheritanceWindowTest, SecondActivateInstallsTheKeysOnce) {
    Open();
    window->Activate();
    window->Activate();
    // Counts by address how often this window's own accelerator stands in the application's list,
    // so a second registration would show up as 2.
    auto count = [&] {
        const std::vector<Accelerator*>& accels = App().GetAccelerators();
        return std::count(accels.begin(), accels.end(), &window->GetAccelerator());
    };
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(window->IsMenuActive());
    // The number of keys in the window's table; adding or removing a key changes it.
    EXPECT_EQ(window->GetAccelerator().GetItemCount(), 17);
    window->Deactivate();
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(window->IsMenuActive());
}

TEST_F(InheritanceWindowTest, MenuBarIsSetOnActivation) {
    int menus = 0;
    // The hook holds the local counter by reference. It is reset within the test, while that local
    // still lives, because the window itself goes only in TearDown.
    GetDiagramShellServices().setInheritanceMenu = [&] { ++menus; };
    Open();
    window->Activate();
    window->Activate();
    ResetDiagramShellServices();
    // Only the active MDI child installs the bar; never twice.
    EXPECT_LE(menus, 1);
    // Offscreen the window need not become the active MDI child, so the expected count follows the
    // window's own answer.
    EXPECT_EQ(menus, window->IsMDIActivate() ? 1 : 0);
}

TEST_F(InheritanceWindowTest, AcceleratorKeysReachTheCommands) {
    ModelClass* a = AddClass("A", true);
    AddSlot(a, "first");
    Protect(a);
    Open();
    // The key's command acts on the focus node, so the focus has to be on the protected class
    // before the key is dispatched.
    window->SetFocusNode(NodeOf(a));
    window->Activate();
    // F6 (New slot) on a class the user may not change: refused, no slot.
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_TRUE(window->GetAccelerator().Dispatch(KeyCode(KEY_F6)));
    EXPECT_EQ(a->GetSlotList().Count(), 1u);
    EXPECT_EQ(AskedHelpIds(), std::vector<uint32_t>{3115});
}

TEST_F(InheritanceWindowTest, DesktopLayoutRoundTrip) {
    Open();
    WindowLayout layout;
    ASSERT_TRUE(window->GetLayout(layout));
    EXPECT_EQ(layout.type, 0);
    // A new window shows a class once per superclass.
    EXPECT_EQ(layout.displayMode, 0);
    EXPECT_TRUE(layout.showInstances);
    EXPECT_EQ(layout.sortGraph, 0);

    // Each value differs from the one just checked, so a field that ApplyLayout skipped would keep
    // its old value and fail below.
    layout.displayMode = 1;
    layout.sortGraph = 1;
    layout.showInstances = false;
    window->ApplyLayout(layout);
    EXPECT_EQ(window->GetDisplayMode(), 1);
    EXPECT_EQ(window->GetDisplaySortGraph(), 1u);
    EXPECT_EQ(window->GetShowInstances(), 0);
}

TEST_F(InheritanceWindowTest, DesktopLayoutKeepsFocusZoomAndPanes) {
    Open();
    window->SetZoom(40);
    window->SetPaneLayout(1, 1, 230, 120);
    // hasFocus is expected only of the active MDI child: the main window is raised first, then
    // this window among its children, and the events are handled before the record is read.
    main->ToTop();
    window->MDIWindow::ToTop();
    Pump();
    ASSERT_TRUE(window->IsMDIActivate());
    WindowLayout layout;
    ASSERT_TRUE(window->GetLayout(layout));
    EXPECT_TRUE(layout.hasFocus);
    EXPECT_EQ(layout.zoom, 40);
    EXPECT_TRUE(layout.zoomWindow);
    EXPECT_EQ(layout.hSplitPos, 230);
    EXPECT_EQ(layout.vSplitPos, 120);
}

TEST_F(InheritanceWindowTest, DesktopAndNewWindowMakeTheWindow) {
    AddClass("A");
    InstallDiagramWindowServices();
    // The maker is installed just around this call. Its result goes into the fixture's window
    // member, so TearDown deletes it like a window made by Open.
    ObjectBaseWindow* made = GetDesktopWindowServices().createDiagramWindow(*base, 0);
    UninstallDiagramWindowServices();
    window = dynamic_cast<ZubWin*>(made);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(base->GetGraphWindows().Contains(made));
    EXPECT_NE(window->GetHierarchy()->GetNodes().size(), 0u);
}

// B belongs to the object base but not to the view, so it gets no box. The thumb position read
// after centring on A shows that the refused call does not scroll.
TEST_F(InheritanceWindowTest, CenterOnClassOutsideTheViewIsFalse) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    auto* view = new View(base);
    view->SetName("V");
    base->GetViewList().Append(view);
    view->AddClass(a, true);
    Open();
    window->SetView(view);
    window->Refresh(UpdateRebuild);
    Settle();
    EXPECT_TRUE(window->CenterOnClass(a));
    const long thumb = window->GetHorizontalBar().GetThumbPos();
    EXPECT_FALSE(window->CenterOnClass(b));
    EXPECT_EQ(window->GetHorizontalBar().GetThumbPos(), thumb);
}

// Requests are merged upwards: a later repaint must not replace a waiting rebuild, or the window
// would draw a graph that no longer matches the model.
TEST_F(InheritanceWindowTest, RefreshRebuildIsNeverLowered) {
    Open();
    window->Refresh(UpdateRebuild);
    window->Refresh(UpdateRepaint);
    EXPECT_TRUE(window->refreshPending);
    EXPECT_EQ(window->pendingRefresh, UpdateRebuild);
    Settle();
    EXPECT_FALSE(window->refreshPending);
}

// ---- Slot lines ---------------------------------------------------------------------------------------

class SlotLinesTest : public InheritanceWindowTest {
protected:
    // The base fixture runs first because it makes the object base. Classes and slots are added
    // before Open, so the first graph already holds them. A failed assertion here keeps the test
    // body from running with a null node.
    void SetUp() override {
        InheritanceWindowTest::SetUp();
        a = AddClass("A", true);
        for (const char* name : {"one", "two", "three"}) slots.push_back(AddSlot(a, name));
        empty = AddClass("Empty", true);
        Open();
        node = NodeOf(a);
        ASSERT_NE(node, nullptr);
    }
    ModelClass* a = nullptr;
    ModelClass* empty = nullptr;
    NodeFigure* node = nullptr;
    std::vector<Slot*> slots;
};

TEST_F(SlotLinesTest, LinesFollowTheBoxGeometry) {
    Rectangle first(0, 0, 0, 0), second(0, 0, 0, 0);
    window->GetSlotRect(node, slots[0], first);
    window->GetSlotRect(node, slots[1], second);
    // Title at least 24 high, lines 8 in from the inner box, one unit apart.
    EXPECT_EQ(first.Left(), node->GetLeft() + 1 + 8);
    EXPECT_GE(first.Top(), node->GetTop() + 1 + 24 + 4);
    EXPECT_EQ(second.Top() - first.Top(), first.GetHeight() + 1);

    Rectangle hit(0, 0, 0, 0);
    struct Case {
        Point p;
        Slot* expected;
    };
    const Case cases[] = {
        {first.Center(), slots[0]},
        {second.Center(), slots[1]},
        {Point(first.Left(), first.Bottom() + 1), nullptr},    // the gap between two lines
        {Point(node->GetLeft() + 2, first.Center().Y()), nullptr},  // left of the lines
        {TitleOf(node), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window->SlotAt(node, c.p, hit), c.expected) << c.p.X() << "," << c.p.Y();
    }
    // The last case of the loop was a miss, so a hit is made again before the rectangle that
    // SlotAt fills in is compared.
    window->SlotAt(node, second.Center(), hit);
    EXPECT_EQ(hit, second);
}

TEST_F(SlotLinesTest, BoxesWithoutLinesHitNothing) {
    // The odd starting values make it visible if GetSlotRect writes to the rectangle for a slot
    // the box does not show.
    Rectangle r(1, 2, 3, 4);
    NodeFigure* emptyNode = NodeOf(empty);
    EXPECT_EQ(window->SlotAt(emptyNode, emptyNode->GetRect().Center(), r), nullptr);
    window->GetSlotRect(emptyNode, slots[0], r);
    EXPECT_EQ(r, Rectangle(1, 2, 3, 4));
    a->SetShowSlotsFlag(false);
    EXPECT_EQ(window->SlotAt(node, LineCentre(node, slots[0]), r), nullptr);
    // No Settle comes in between: the box still standing must give no focus slot once its class
    // has stopped showing slots.
    window->SetFocusNode(node);
    EXPECT_EQ(window->GetFocusSlot(), nullptr);
}

TEST_F(SlotLinesTest, CacheLivesUntilTheNextRebuild) {
    std::vector<Slot*> shown;
    window->GetDisplayedSlots(a, shown);
    ASSERT_EQ(shown.size(), 3u);
    // While window updates are off, the new slot does not reach the cached list, which stays at
    // three. After they are on again, Settle carries out the rebuild and the fourth slot appears
    // at the end.
    base->EnableWindowUpdates(false);
    Slot* late = AddSlot(a, "late");
    window->GetDisplayedSlots(a, shown);
    EXPECT_EQ(shown.size(), 3u);
    base->EnableWindowUpdates(true);
    Settle();
    window->GetDisplayedSlots(a, shown);
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back(), late);
}

// Stepping stops at both ends without wrapping: of three slots, two steps down reach slots[2]; the
// third answers false and leaves the focus there.
TEST_F(SlotLinesTest, FocusSlotStepsWithinTheBox) {
    window->SetFocusNode(node);
    EXPECT_EQ(window->GetFocusSlot(), slots[0]);
    EXPECT_FALSE(window->FocusSlotUp());
    EXPECT_EQ(window->GetFocusSlot(), slots[0]);
    EXPECT_TRUE(window->FocusSlotDown());
    EXPECT_TRUE(window->FocusSlotDown());
    EXPECT_EQ(window->GetFocusSlot(), slots[2]);
    EXPECT_FALSE(window->FocusSlotDown());
    Rectangle expected(0, 0, 0, 0);
    window->GetSlotRect(node, slots[2], expected);
    EXPECT_EQ(window->GetFocusSlotRect(), expected);
}

TEST_F(SlotLinesTest, SelectingTheNodeMovesTheFocusFrame) {
    window->SetFocusNode(node);
    const Rectangle before = window->GetFocusSlotRect();
    window->GetHierarchy()->SelectNode(node, true, [&](NodeFigure* n) { window->InvalidateNode(n, true); });
    // A selected box is drawn shifted by one unit to the right and down, so the focus frame shifts
    // by the same amount and comes back on deselection.
    EXPECT_EQ(window->GetFocusSlotRect(), Rectangle(before.Left() + 1, before.Top() + 1, before.Right() + 1,
                                                    before.Bottom() + 1));
    // The frame still matches the line of the box drawn one unit down.
    Rectangle line(0, 0, 0, 0);
    window->GetSlotRect(node, slots[0], line);
    EXPECT_EQ(window->GetFocusSlotRect(), line);
    window->GetHierarchy()->SelectNode(node, false, [&](NodeFigure* n) { window->InvalidateNode(n, true); });
    EXPECT_EQ(window->GetFocusSlotRect(), before);
}

TEST_F(SlotLinesTest, RebuildKeepsFocusAndSelectionByModelObject) {
    window->SetFocusNode(node);
    window->SetSlotSelected(node, slots[1], Rectangle(0, 0, 0, 0), true);
    delete slots[0];   // the slot deletion rebuilds the graph at the next paint
    Settle();
    // The rebuild makes new figures, so the node is looked up again by its class. Focus and
    // selection have to be carried over the same way, through class and slot and not through the
    // old figures.
    NodeFigure* now = NodeOf(a);
    EXPECT_EQ(window->GetFocusNode(), now);
    ASSERT_EQ(window->GetSelectedSlots().size(), 1u);
    EXPECT_EQ(window->GetSelectedSlots()[0]->GetNode(), now);
    EXPECT_EQ(window->GetSelectedSlots()[0]->GetSlot(), slots[1]);
    // Only the address is compared; the slot behind it was deleted above.
    EXPECT_NE(window->GetFocusSlot(), slots[0]);
}

}  // namespace
}  // namespace testzub
