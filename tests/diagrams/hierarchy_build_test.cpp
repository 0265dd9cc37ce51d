/*
 * Builds inheritance graphs from small class models and checks which nodes appear, in what order
 * and where they stand. The graph tests fill `base` with classes and links, call BuildHierarchy on
 * the layout held by `window`, change a window setting or the model, and call RebuildHierarchy
 * before reading the layout again. Settings take effect only through such a build, so the order of
 * these steps matters. Message boxes are answered by replies queued beforehand. The last three
 * tests need no window and query `base` directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "diagrams/diagram_services.h"
#include "diagrams/hierarchy_build.h"
#include "model/diagram_services.h"
#include "model/instance.h"
#include "services/message_box.h"
#include "services/users.h"
#include "services/text_loader.h"
#include "tests/diagrams/diagram_fixture.h"

namespace testdiagrams {
namespace {

class HierarchyBuildTest : public DiagramTest {
protected:
    // `window` takes `base` in the initialiser list, so the DiagramTest part must have set it by
    // then. The layout goes to the window, and the raw pointer is kept here for the checks.
    HierarchyBuildTest() : window(base, 0) {
        layout = new HierarchyLayout;
        window.SetGraph(layout);
    }
    // Counts by identity of the shown object, because one class can have several nodes. GetNodes
    // must return the same container on both calls for the two iterators to form one range.
    size_t NodesOf(const ModelClass* cls) {
        return size_t(std::count_if(layout->GetNodes().begin(), layout->GetNodes().end(),
                                    [&](NodeFigure* n) { return n->GetObject() == cls; }));
    }
    void Inherit(ModelClass* super, ModelClass* sub) { base->AddInheritance(super, sub, false, AccessPublic, "", 0); }
    TestWindow window;
    HierarchyLayout* layout;
};

TEST_F(HierarchyBuildTest, DisplayModesAndMultipleSuperclasses) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");   // subclass of A and B
    ModelClass* d = AddClass("D");   // subclass of C
    Inherit(a, c);
    Inherit(b, c);
    Inherit(c, d);
    // Mode 1 gives each class one node, joined to all its superclasses: A, B, C and D make 4
    // nodes, with C under two parents.
    window.displayMode = 1;
    base->BuildHierarchy(layout, &window);   // through the installed services
    EXPECT_EQ(NodesOf(c), 1u);
    EXPECT_EQ(layout->GetNodes().size(), 4u);
    NodeFigure* nodeC = layout->FindNode(c);
    EXPECT_EQ(nodeC->GetParents().size(), 2u);

    base->RebuildHierarchy(&window);
    EXPECT_EQ(layout->GetNodes().size(), 4u) << "rebuilt, not added to";
    // Mode 0 repeats a class under each superclass. C now stands under A and again under B, while
    // D appears once, so the same model gives 5 nodes.
    window.displayMode = 0;
    base->RebuildHierarchy(&window);
    EXPECT_EQ(NodesOf(c), 2u);
    EXPECT_EQ(NodesOf(d), 1u) << "the subclasses hang only under the first";
    // The class keeps its own node count, which has to follow the rebuild from 1 to 2.
    EXPECT_EQ(c->GetHierarchyNodeCount(), 2);
    // The layout ran: every node placed, the scroll bars told.
    EXPECT_EQ(window.lastExtent, layout->GetBounds());
    for (NodeFigure* n : layout->GetNodes()) EXPECT_GT(n->GetWidth(), 0);
}

TEST_F(HierarchyBuildTest, ViewRootsHiddenSubclassesAndInstances) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    Inherit(a, b);
    Inherit(b, c);
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(b, true);
    view->AddClass(c, true);
    window.SetView(view, true);
    base->BuildHierarchy(layout, &window);
    EXPECT_EQ(NodesOf(a), 0u);
    ASSERT_EQ(layout->GetRoots().size(), 1u);
    EXPECT_EQ(layout->GetRoots()[0]->GetObject(), b) << "B's superclass is outside the view";

    // Without the view all classes count again. A needs a node here, since the instance is to hang
    // under it.
    window.SetView(nullptr, true);
    // The flag sits on B, so B itself stays visible and C below it loses its node.
    b->SetHideSubclasses(true);
    auto* instance = new Instance("it");
    a->AddInstance(instance);
    window.showInstances = true;
    base->RebuildHierarchy(&window);
    EXPECT_EQ(NodesOf(c), 0u) << "hidden however deep";
    NodeFigure* in = layout->FindNode(instance);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetKind(), uint32_t(FigureInstance));

    // Removing the link to an instance node deletes the instance.
    RemoveGraphLink(base, layout, layout->FindNode(a), in);
    EXPECT_EQ(a->FindInstance("it"), nullptr);
    // A had two children, B and the instance. Only B is left, and no rebuild took place: removing
    // the link updates the graph as well as the model.
    EXPECT_TRUE(layout->FindNode(a)->GetChildren().size() == 1u);
}

TEST_F(HierarchyBuildTest, SortGraphOrdersTheRootsByNameAndTheyStandInThatOrder) {
    ModelClass* zeta = AddClass("zeta");
    // The trailing underscore keeps this local from hiding the fixture's `base`, which the test
    // still needs.
    ModelClass* base_ = AddClass("Base");
    ModelClass* alpha = AddClass("alpha");
    ModelClass* derived = AddClass("Derived");
    Inherit(base_, derived);
    // Reads the layout at each call, so the same lambda serves before and after the rebuild.
    // Derived never shows up in it, having a superclass in the graph.
    auto rootClasses = [&] {
        std::vector<Object*> roots;
        for (NodeFigure* n : layout->GetRoots()) roots.push_back(n->GetObject());
        return roots;
    };
    base->BuildHierarchy(layout, &window);
    EXPECT_EQ(rootClasses(), (std::vector<Object*>{zeta, base_, alpha})) << "unsorted: the class list's order";
    window.sortGraph = true;
    base->RebuildHierarchy(&window);
    // A comparison by character code would put "Base" before "alpha", as capitals come first in
    // ASCII; the names are chosen to tell the two orders apart.
    ASSERT_EQ(rootClasses(), (std::vector<Object*>{alpha, base_, zeta})) << "sorted, case ignored";
    // Laid out top to bottom in that order.
    EXPECT_LT(layout->FindNode(alpha)->GetTop(), layout->FindNode(base_)->GetTop());
    EXPECT_LT(layout->FindNode(base_)->GetTop(), layout->FindNode(zeta)->GetTop());
}

TEST_F(HierarchyBuildTest, ALayoutReachingAboveZeroIsShiftedDown) {
    // A class with many slot lines is far taller than its one subclass, on
    // which it is centred: the layout puts its top above 0.
    ModelClass* tall = AddClass("Tall");
    tall->SetShowSlotsFlag(true);
    for (int i = 0; i < 30; ++i) {
        auto* slot = new Slot(tall);
        slot->SetName(("s" + std::to_string(i)).c_str());
    }
    ModelClass* sub = AddClass("Sub");
    Inherit(tall, sub);
    base->BuildHierarchy(layout, &window);
    NodeFigure* tallNode = layout->FindNode(tall);
    NodeFigure* subNode = layout->FindNode(sub);
    // Precondition for the rest: with boxes of similar height, centring would not push the tall
    // one above 0 and the shift would go untested.
    ASSERT_GT(tallNode->GetHeight(), 4 * subNode->GetHeight());
    EXPECT_EQ(layout->GetBounds().Left(), 0);
    EXPECT_EQ(layout->GetBounds().Top(), 0);
    EXPECT_EQ(window.lastExtent, layout->GetBounds()) << "the scroll bars get the shifted bounds";
    for (NodeFigure* n : layout->GetNodes()) {
        EXPECT_GE(n->GetTop(), 0);
        EXPECT_TRUE(layout->GetBounds().IsInside(n->GetRect()));
    }
    // Everything moved together: the subclass still centred on by its superclass,
    // the line's handle still between the two boxes.
    EXPECT_LE(std::abs(tallNode->GetCenterY() - subNode->GetCenterY()), 1);
    EdgeFigure* edge = layout->GetEdges().front();
    // The handle may reach into a box by less than its own width. With a handle 9 wide and a box
    // ending at x = 100, its left edge must be 92 or more.
    EXPECT_GT(edge->GetLeft(), tallNode->GetRight() - edge->GetWidth());
    EXPECT_LT(edge->GetRight(), subNode->GetLeft() + edge->GetWidth());
    EXPECT_GE(edge->GetTop(), 0);
}

TEST_F(HierarchyBuildTest, GridFromTheFont) {
    window.canvas.SetCharWidth(7);
    window.canvas.SetLineHeight(13);
    SetGraphGrid(layout, window.canvas);
    // Eight characters of width 7 give the column gap of 56.
    EXPECT_EQ(layout->GetColumnGap(), 56);
    EXPECT_EQ(layout->GetRowGap(), 16);
}

TEST_F(HierarchyBuildTest, DeleteSelectedNodesAsksWithTheTextOfTheSelection) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    a->AddInstance(new Instance("one"));
    a->AddInstance(new Instance("two"));
    (void)b;
    window.showInstances = true;
    base->BuildHierarchy(layout, &window);
    // Selects A and its two instances and leaves B out: one class and two instances, the
    // combination that text 2104 is for.
    for (NodeFigure* n : layout->GetNodes()) n->SetSelected(n->GetObject() != b);
    // The reply must be queued before the call, because the question is asked and answered inside
    // DeleteSelectedNodes.
    ScriptedResponder::PushButton(MessageResultNo);
    DeleteSelectedNodes(base, &window, true);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, String(LoadResText(2104).GetStr()));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3116u);
    // The mask has all bits set, so class and instance nodes are counted alike.
    EXPECT_EQ(layout->CountSelected(0xFFFFFFFFu), 3) << "No deletes and deselects nothing";

    ScriptedResponder::ClearLog();
    for (NodeFigure* n : layout->GetNodes()) n->SetSelected(false);
    DeleteSelectedNodes(base, &window, true);
    EXPECT_TRUE(ScriptedResponder::Log().empty()) << "nothing selected: nothing shown";
}

TEST_F(HierarchyBuildTest, DeleteSelectedNodesRefusesWhenOneSelectedClassIsNotTheUsers) {
    app.GetGroupList().Append(new UserGroup("Dev", 1));
    app.GetGroupList().Append(new UserGroup("Other", 1));
    User user("dev", "DV", false);
    user.SetGroupName("Dev");
    // The login comes before the classes are added, so A belongs to the user's side, and only B is
    // moved to another group.
    app.LogIn(user);
    AddClass("A");
    ModelClass* b = AddClass("B");
    b->SetOwnerGroupName("Other");
    base->BuildHierarchy(layout, &window);
    for (NodeFigure* n : layout->GetNodes()) n->SetSelected(true);
    ScriptedResponder::PushButton(MessageResultOk);
    // With false no confirmation is asked, so the one message in the log can only be the refusal.
    DeleteSelectedNodes(base, &window, false);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, String(LoadResText(2054).GetStr()));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3115u);
    EXPECT_NE(base->FindClass("A"), nullptr) << "nothing is deleted, not even the class the user owns";
    EXPECT_NE(base->FindClass("B"), nullptr);
}

TEST_F(DiagramTest, QualifiedLookupCreatesMissingClasses) {
    // Blanks and the line end around the name are dropped. Both missing classes are created, and
    // the innermost one, B, is returned.
    ModelClass* b = base->FindOrCreateQualifiedClass(nullptr, "  A::B \r\n", false, 1, "");
    ASSERT_NE(b, nullptr);
    ModelClass* a = base->FindClass("A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsLibraryClass());
    EXPECT_TRUE(b->IsLibraryClass());
    EXPECT_EQ(b->GetEnclosingClass(), a);
    // Nesting is recorded through a slot: the outer class holds a public slot named after the
    // inner class.
    Slot* slot = b->GetEnclosingSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetKind(), uint32_t(SlotNestedClass));
    EXPECT_EQ(slot->GetAccess(), uint32_t(AccessPublic));
    EXPECT_EQ(std::string(slot->GetName().GetStr()), "B");

    // A leading "::" means global scope and finds the existing A instead of making a second one.
    EXPECT_EQ(base->FindOrCreateQualifiedClass(nullptr, "::A", false, 1, ""), a);
    // The template arguments are cut from the name, leaving "T", and the class is marked as a
    // template.
    ModelClass* t = base->FindOrCreateQualifiedClass(nullptr, "T<int>", false, 1, "");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->GetQualifiedNameText(), "T");
    EXPECT_TRUE(t->IsTemplate());
    // No name remains between the separators, so nothing is created and the result is null.
    EXPECT_EQ(base->FindOrCreateQualifiedClass(nullptr, " :: ", false, 1, ""), nullptr);

    ModelClass* sub = AddClass("Sub");
    // Given a class and true, the lookup also links the class it finds as a superclass of the one
    // passed in.
    EXPECT_EQ(base->FindOrCreateQualifiedClass(sub, "A", true, 2, ""), a);
    EXPECT_NE(sub->FindSuperclassLink(a), nullptr);
}

TEST_F(DiagramTest, ReachabilityThroughSubclasses) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    base->AddInheritance(a, b, false, AccessPublic, "", 0);
    base->AddInheritance(b, c, false, AccessPublic, "", 0);
    // A class reaches itself without any link; beyond that the search runs only downwards, from
    // superclass to subclass.
    EXPECT_TRUE(base->IsReachable(a, a, false));
    EXPECT_TRUE(base->IsReachable(a, c, false));
    EXPECT_FALSE(base->IsReachable(c, a, false));
    EXPECT_FALSE(base->IsReachable(nullptr, a, false));
}

TEST_F(DiagramTest, ServicesLeaveTheModelWhenUninstalled) {
    UninstallDiagrams();
    EXPECT_EQ(GetDiagramServices(), nullptr);
    // The lookup goes through the installed services. Without them it returns null instead of
    // failing, and callers must expect that.
    EXPECT_EQ(base->FindOrCreateQualifiedClass(nullptr, "X", false, 1, ""), nullptr);
    InstallDiagrams();
    EXPECT_NE(base->FindOrCreateQualifiedClass(nullptr, "X", false, 1, ""), nullptr);
}

}  // namespace
}  // namespace testdiagrams
