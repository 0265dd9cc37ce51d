// The diagram windows' creation commands with these dialogs installed, end to
// end: the inheritance window's popup items, its add commands on a class
// node, "New class..." in both diagram windows and the relationship window's
// double click.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagrams/relationship_graph.h"
#include "diagrams/window/relationship_window.h"
#include "model/instance.h"
#include "platform/gui/menu.h"
#include "tests/dialogs/creation/creation_fixture.h"

namespace dialogtest {
namespace {

// Runs the windows' commands against a small object base: A and B are linked, while C stays free
// so that a command can tie it to A in either direction. Tests queue the dialog's answer first and
// then execute the command, because the dialog opens and is answered inside that call.
class WindowCommandsTest : public CreationDialogTest {
protected:
    WindowCommandsTest() {
        a = AddClass("A");
        b = AddClass("B");
        c = AddClass("C");
        Inherit(a, b);
        // Building the classes and the link is not part of any test; with the flag cleared here,
        // IsModified reports only what the command under test did.
        base->SetModified(false);
        OpenInheritanceWindow();
    }
    // The popup of the node (none: the empty canvas), its items and states.
    std::vector<std::pair<uint16_t, bool>> PopupOf(NodeFigure* node) {
        std::vector<std::pair<uint16_t, bool>> items;
        ScriptedAnswer answer;
        answer.kind = DialogKind::PopupMenu;
        answer.code = 0;
        // The menu can only be read while it is up, so the items are collected inside the scripted
        // answer. Capturing the local list by reference works because ShowNodePopup runs the
        // action before it returns.
        answer.action = [&items](void* menu) {
            auto* popup = static_cast<PopupMenu*>(menu);
            for (uint16_t pos = 0; pos < popup->GetItemCount(); ++pos) {
                const uint16_t id = popup->GetItemId(pos);
                // Entries with id 0 carry no command and are left out of the result.
                if (id != 0) items.push_back({id, popup->IsItemEnabled(id)});
            }
        };
        // Has to be queued before the popup is shown, since the responder answers it during the
        // call.
        ScriptedResponder::Push(answer);
        window->ShowNodePopup(Point(0, 0), node);
        return items;
    }
    static bool Offered(const std::vector<std::pair<uint16_t, bool>>& items, uint16_t id) {
        // The whole pair is compared, so an item that is present but disabled does not count:
        // {656, false} is not a match for 656.
        return std::find(items.begin(), items.end(), std::pair<uint16_t, bool>{id, true}) != items.end();
    }
    static bool HasLink(ModelClass* super, ModelClass* sub) { return super && sub && sub->FindSuperclassLink(super); }
    // The window shows the class's box selected and inside the visible area.
    bool SelectedAndVisible(ModelClass* cls) {
        NodeFigure* node = NodeOf(cls);
        if (!node || !node->IsSelected()) return false;
        // The visible area comes in pixels and the box in the canvas's logical units, so the area
        // is converted before the two are compared. Without that a scrolled window would give a
        // wrong answer.
        const Rectangle visible = window->GetCanvasWindow()->PixelToLogic(window->GetVisiblePixelRect());
        return visible.IsInside(node->GetRect());
    }

public:
    // Public because the rows' callbacks are lambdas outside the class and reach the model through
    // t.a.
    ModelClass *a, *b, *c;
};

// Asks the empty canvas for 656 and the node of A for the five commands that work on a class.
// Further items in either popup do not fail the test.
TEST_F(WindowCommandsTest, EveryCreationItemIsOffered) {
    EXPECT_TRUE(Offered(PopupOf(nullptr), 656));
    const auto items = PopupOf(NodeOf(a));
    for (uint16_t id : {664, 665, 702, 703, 676}) EXPECT_TRUE(Offered(items, id)) << id;
}

// One command with its two halves: answer fills in the dialog while it is open, and done looks at
// the model after the command has returned.
struct NodeCommandRow {
    const char* name;
    uint16_t id;
    std::function<void(DialogDriver&)> answer;
    std::function<bool(WindowCommandsTest&)> done;
};

class NodeCommandTest : public WindowCommandsTest, public ::testing::WithParamInterface<NodeCommandRow> {
public:
    // Looks the classes up by name, since those made by a dialog have no pointer in the test. A
    // missing class or link yields false, so the row fails with an ordinary expectation.
    static bool HasLinkOf(ObjectBase* in, const char* super, const char* sub, bool isVirtual, int32_t access) {
        ModelClass* superclass = in->FindClass(super);
        ModelClass* subclass = in->FindClass(sub);
        InheritanceLink* link = superclass && subclass ? subclass->FindSuperclassLink(superclass) : nullptr;
        return link && link->IsVirtual() == isVirtual && link->GetAccess() == access;
    }
};

// Puts the focus on A, queues the row's input with code 1, the code that accepts the dialog, and
// runs the command. The model is then checked by the row, and the modified flag here for all rows
// alike.
TEST_P(NodeCommandTest, RunsThroughItsDialog) {
    const NodeCommandRow& row = GetParam();
    window->SetFocusNode(NodeOf(a));
    Answer(1, [&row](DialogDriver& d, ModalDialog&) { row.answer(d); });
    EXPECT_TRUE(window->ExecuteCommand(row.id));
    // An answer still waiting would mean that the command never opened its dialog.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_TRUE(row.done(*this));
    EXPECT_TRUE(base->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NodeCommandTest,
    ::testing::Values(
        NodeCommandRow{"NewSubclasses", 664,
                       [](DialogDriver& d) {
                           // The comma separates two class names, and the row expects both classes
                           // to get the same kind of link to A.
                           d.Type("Edit", 484, "Square, Rect");
                           d.Check("CheckBox", 494);
                           d.Check("RadioButton", 8817);
                           // With this box checked as well, the row expects the object base's own
                           // defaults to have taken over the link's values, virtual and access 2,
                           // besides the links themselves.
                           d.Check("CheckBox", 596);
                       },
                       [](WindowCommandsTest& t) {
                           ObjectBase* in = t.a->GetObjectBase();
                           return NodeCommandTest::HasLinkOf(in, "A", "Square", true, 2) &&
                                  NodeCommandTest::HasLinkOf(in, "A", "Rect", true, 2) &&
                                  in->GetDefaultInheritanceVirtual() && in->GetDefaultInheritanceAccess() == 2;
                       }},
        NodeCommandRow{"NewSuperclass", 702, [](DialogDriver& d) { d.Type("Edit", 484, "Root"); },
                       [](WindowCommandsTest& t) {
                           // Only a name was typed, so the link has the values the dialog starts
                           // with: not virtual, access 1. The new class is the superclass here and
                           // A the subclass.
                           return NodeCommandTest::HasLinkOf(t.a->GetObjectBase(), "Root", "A", false, 1);
                       }},
        NodeCommandRow{"ExistingSubclass", 665,
                       [](DialogDriver& d) {
                           d.Choose("ObjectMultiListBox", 483, "C");
                           // This button moves the access from the initial 1 to 0, which is what
                           // the row looks for on the link from A to C.
                           d.Check("RadioButton", 641);
                       },
                       [](WindowCommandsTest& t) {
                           return NodeCommandTest::HasLinkOf(t.a->GetObjectBase(), "A", "C", false, 0);
                       }},
        NodeCommandRow{"ExistingSuperclass", 703,
                       [](DialogDriver& d) {
                           // Picks the same class from the same list as the row before, but the
                           // command makes C the superclass, so the link is looked up the other
                           // way round. Access is left alone and stays 1.
                           d.Choose("ObjectMultiListBox", 483, "C");
                           d.Check("CheckBox", 494);
                       },
                       [](WindowCommandsTest& t) {
                           return NodeCommandTest::HasLinkOf(t.a->GetObjectBase(), "C", "A", true, 1);
                       }},
        NodeCommandRow{"Instances", 676, [](DialogDriver& d) { d.Type("Edit", 500, "first, second"); },
                       [](WindowCommandsTest& t) {
                           std::vector<std::string> names;
                           // The names are gathered in list order and compared as a whole, so a
                           // swapped, missing or additional instance fails the row.
                           for (Instance* i : t.a->GetInstanceList().Items<Instance>())
                               names.push_back(i->GetName().AsString().Std());
                           return names == std::vector<std::string>{"first", "second"};
                       }}),
    [](const ::testing::TestParamInfo<NodeCommandRow>& info) { return std::string(info.param.name); });

// "New class..." (also F2 without a focus node): the classes join the
// window's diagram, selected alone and scrolled into view.
TEST_F(WindowCommandsTest, NewClassesAreSelectedAndVisibleInTheWindow) {
    // Both commands have to make new classes here: 664 normally adds subclasses to the focus node,
    // but without one it behaves like 656. Each pass uses names of its own, New656 and New656b,
    // then New664 and New664b, so the second pass does not meet the classes of the first.
    for (uint16_t id : {656, 664}) {
        SCOPED_TRACE(id);
        const std::string name = "New" + std::to_string(id);
        // A is selected beforehand so that the last expectation can show the old selection being
        // dropped and not merely absent.
        window->GetHierarchy()->SelectNode(NodeOf(a), true);
        window->SetFocusNode(nullptr);
        // Scrolls away from the diagram's start, so that the new box being visible is owed to the
        // command.
        window->ScrollTo(Point(2000, 2000));
        Answer(1, [&](DialogDriver& d, ModalDialog&) { d.Type("Edit", 484, name + ", " + name + "b"); });
        EXPECT_TRUE(window->ExecuteCommand(id));
        ModelClass* added = base->FindClass(name.c_str());
        ASSERT_NE(added, nullptr);
        ASSERT_NE(base->FindClass((name + "b").c_str()), nullptr);
        // Only the first of the two classes is checked for being in view; the second has to be
        // selected, wherever it lies.
        EXPECT_TRUE(SelectedAndVisible(added));
        EXPECT_TRUE(window->IsClassNodeSelected(base->FindClass((name + "b").c_str())));
        EXPECT_FALSE(window->IsClassNodeSelected(a));
    }
}

TEST_F(WindowCommandsTest, CancelledNewClassChangesNothing) {
    window->GetHierarchy()->SelectNode(NodeOf(a), true);
    // Code 0 cancels the dialog after a name has been typed, so the text is there but must not be
    // used.
    Answer(0, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 484, "Lost"); });
    // True even though the dialog was cancelled: the result tells that the command was handled,
    // not that something was made.
    EXPECT_TRUE(window->ExecuteCommand(656));
    EXPECT_EQ(base->FindClass("Lost"), nullptr);
    EXPECT_TRUE(window->IsClassNodeSelected(a));
    EXPECT_FALSE(base->IsModified());
}

// The relationship window's "New class..." and its double click on the
// empty canvas go through the same dialog.
TEST_F(WindowCommandsTest, RelationshipWindowMakesClassesThroughTheDialog) {
    // This window is made by the test itself, beside the fixture's inheritance window, and is
    // deleted at the end of the test.
    auto* kel = new KELWin(main.get(), base);
    kel->SetSizePixel(Size(640, 440));
    kel->Show();
    PumpEvents();
    kel->RebuildGraph();
    const auto built = KELWin::GetBuiltCommands();
    EXPECT_NE(std::find(built.begin(), built.end(), uint16_t(656)), built.end());

    Answer(1, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 484, "Triangle"); });
    EXPECT_TRUE(kel->ExecuteCommand(656));
    ModelClass* triangle = base->FindClass("Triangle");
    ASSERT_NE(triangle, nullptr);
    EXPECT_TRUE(kel->IsClassNodeSelected(triangle));

    // A double click on the empty canvas places the class there.
    const Point at(400, 300);
    Answer(1, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 484, "Hexagon"); });
    // Mouse events carry pixels while the wanted place is in logical units, so the point is
    // converted first. The click count of 2 is what makes this a double click.
    kel->GetCanvasWindow()->MouseButtonDown(
        MouseEvent(kel->GetCanvasWindow()->LogicToPixel(at), 2, 0, MOUSE_LEFT, 0));
    // The release that ends the double click keeps the new selection.
    kel->GetCanvasWindow()->MouseButtonUp(MouseEvent(kel->GetCanvasWindow()->LogicToPixel(at), 1, 0, MOUSE_LEFT, 0));
    ModelClass* hexagon = base->FindClass("Hexagon");
    ASSERT_NE(hexagon, nullptr);
    EXPECT_TRUE(kel->IsClassNodeSelected(hexagon));
    // Triangle was selected by the command before, so this shows that the new class replaces the
    // selection and does not join it.
    EXPECT_FALSE(kel->IsClassNodeSelected(triangle));
    ClassNode* node = kel->GetRelationshipGraph()->FindClassNode(hexagon);
    ASSERT_NE(node, nullptr);
    // The box may be up to 16 units off the click in each direction: for the point (400, 300) a
    // left edge from 384 to 416 and a top edge from 284 to 316 pass.
    EXPECT_LE(std::abs(node->GetLeft() - at.X()), 16);
    EXPECT_LE(std::abs(node->GetTop() - at.Y()), 16);
    delete kel;
}

}  // namespace
}  // namespace dialogtest
