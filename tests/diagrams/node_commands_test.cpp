// The inheritance window's node commands: deleting class and instance nodes,
// adding classes, instances and sub- and superclasses, and a rebuild that
// keeps the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "diagrams/hierarchy_build.h"
#include "diagrams/node_commands.h"
#include "foundation/transfer_archive.h"
#include "model/class_transfer.h"
#include "model/edit_dialogs.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "objectbase/statistics.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "tests/diagrams/diagram_fixture.h"

namespace testdiagrams {
namespace {

class NodeCommandsTest : public DiagramTest {
protected:
    // Window kind 0 is the inheritance window. The add commands depend on it: a window of kind 1
    // gets false from AddNewInheritances.
    NodeCommandsTest() : window(base, 0) {
        layout = new HierarchyLayout;
        window.SetGraph(layout);
    }
    // The dialog makers are shared by all tests, and some lambdas set here capture locals by
    // reference. Left in place, they would be called in a later test with dangling references.
    ~NodeCommandsTest() override { ResetModelDialogMakers(); }

    void Inherit(ModelClass* super, ModelClass* sub) { base->AddInheritance(super, sub, false, AccessPublic, "", 0); }
    // Serves for the first build as well as for later ones. Nodes should be looked up after it,
    // not carried over from an earlier graph.
    void Build() { base->RebuildHierarchy(&window); }
    // Takes any Object, so it finds class and instance nodes alike. The result is a copy, which
    // stays valid to iterate while the graph changes, though its node pointers may not.
    std::vector<NodeFigure*> NodesOf(const Object* object) {
        std::vector<NodeFigure*> nodes;
        for (NodeFigure* n : layout->GetNodes())
            if (n->GetObject() == object) nodes.push_back(n);
        return nodes;
    }
    String Text(long id) { return String(LoadResText(id).GetStr()); }
    // Works only for texts containing "%s": otherwise find returns npos and replace throws
    // std::out_of_range.
    String Format(long id, const char* name) {
        std::string text = LoadResText(id).GetStr();
        text.replace(text.find("%s"), 2, name);
        return String(text.c_str());
    }

    TestWindow window;
    HierarchyLayout* layout;
};

TEST_F(NodeCommandsTest, DeletingTheOnlyNodeOfAClassCutsItsLinksAndDeletesIt) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    Inherit(a, b);
    Inherit(b, c);
    Build();
    // B has a single node, so deleting that node means deleting the class, and its links to A and
    // to C must go with it.
    base->DeleteNode(&window, NodesOf(b).at(0), 1);
    EXPECT_EQ(base->FindClass("B"), nullptr);
    EXPECT_EQ(a->GetSubclassLinks().Count(), 0u);
    EXPECT_EQ(c->GetSuperclassLinks().Count(), 0u);
    Build();
    // A and C remain, unconnected. The roots follow the class list, which puts C second.
    ASSERT_EQ(layout->GetRoots().size(), 2u);
    EXPECT_EQ(layout->GetRoots()[1]->GetObject(), c) << "C is a root now";
}

TEST_F(NodeCommandsTest, DeletingOneOfTwoNodesKeepsTheClassAndTheOtherSuperclass) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    Inherit(a, c);
    Inherit(b, c);
    Build();
    // The window's default display mode repeats C under each superclass, which this test relies
    // on.
    ASSERT_EQ(NodesOf(c).size(), 2u);
    NodeFigure* underB = nullptr;
    // Both nodes show the same class, so only the parent tells which one hangs under B.
    for (NodeFigure* n : NodesOf(c))
        if (n->GetParents().at(0)->GetObject() == b) underB = n;
    ASSERT_NE(underB, nullptr);
    // Another node of C remains, so this cuts only the link between B and C and leaves the class
    // alive.
    base->DeleteNode(&window, underB, 1);
    ASSERT_EQ(base->FindClass("C"), c);
    EXPECT_NE(c->FindSuperclassLink(a), nullptr);
    EXPECT_EQ(c->FindSuperclassLink(b), nullptr);
    // No Build has run since: the command itself takes the node out of the graph.
    EXPECT_EQ(NodesOf(c).size(), 1u);
}

TEST_F(NodeCommandsTest, InstancesGoWithTheirClassNodeOrAlone) {
    ModelClass* a = AddClass("A");
    auto* one = new Instance("one");
    a->AddInstance(one);
    a->AddInstance(new Instance("two"));
    window.showInstances = true;
    Build();
    // Deleting an instance node deletes the instance from the model, not just its picture.
    base->DeleteInstanceNode(&window, NodesOf(one).at(0), 1);
    EXPECT_EQ(a->FindInstance("one"), nullptr);
    EXPECT_NE(a->FindInstance("two"), nullptr) << "the class and its other instances stay";

    Build();
    base->DeleteNode(&window, NodesOf(a).at(0), 1);
    EXPECT_EQ(base->FindClass("A"), nullptr);
    // The only class is gone with its last instance, so whatever nodes are left must have let go
    // of their objects. A pointer kept here would dangle.
    for (NodeFigure* n : layout->GetNodes()) EXPECT_EQ(n->GetObject(), nullptr) << "no node shows a deleted object";
}

TEST_F(NodeCommandsTest, DeletingSelectedNodesHandlesNestedClassesGoneWithTheirOuterClass) {
    ModelClass* outer = AddClass("Outer");
    auto* slot = new Slot(outer);
    // Wires a nested class by hand. The slot and the inner class must point at each other, and the
    // class must also be in the class list, or it would get no node and could not be selected.
    slot->SetKind(SlotNestedClass);
    slot->SetName("Inner");
    auto* inner = new ModelClass(base, slot);
    slot->SetNestedClass(inner);
    inner->SetEnclosingSlot(slot);
    inner->SetName("Inner");
    base->GetClassList().Append(inner);
    auto* instance = new Instance("it");
    outer->AddInstance(instance);
    window.showInstances = true;
    Build();
    // Outer, Inner and the instance are all selected. Deleting Outer also destroys the other two,
    // so the command must not go on to use their pointers from the selection.
    for (NodeFigure* n : layout->GetNodes()) n->SetSelected(true);
    DeleteSelectedNodes(base, &window, false);
    EXPECT_EQ(base->GetClassList().Count(), 0u);
    for (NodeFigure* n : layout->GetNodes()) EXPECT_EQ(n->GetObject(), nullptr);
}

TEST_F(NodeCommandsTest, ADeleteQuestionWhileWhichASelectedClassWentDeletesWhatIsLeft) {
    // The question leaves other windows usable: there A goes (as the modules
    // list deletes it) before the answer Yes; the graph is not rebuilt meanwhile.
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    base->AddInheritance(a, b, false, AccessPublic, "", 0);
    Build();
    for (NodeFigure* n : layout->GetNodes()) n->SetSelected(n->GetObject() != c);
    ScriptedAnswer answer;
    answer.code = MessageResultYes;
    // Runs while the question is open, before Yes is returned. The selection gathered from the
    // nodes then still covers A, which no longer exists.
    answer.action = [a](void*) { delete a; };
    ScriptedResponder::Push(answer);
    DeleteSelectedNodes(base, &window, true);
    // Shows that the question was really asked. Had the command skipped it, A would still be alive
    // and the checks below would prove less.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_EQ(base->FindClass("B"), nullptr);
    EXPECT_EQ(base->FindClass("C"), c);
    EXPECT_EQ(base->GetClassList().Count(), 1u);
}

TEST_F(NodeCommandsTest, TheSelectedClassesOfAGraphAreOnlyThoseStillThere) {
    // A dialog over the window (documentation, access, multiple classes)
    // asks for them; meanwhile A went and the graph awaits its rebuild.
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    Build();
    for (NodeFigure* n : layout->GetNodes()) n->SetSelected(true);
    // Deletes the class behind the graph's back: its node was selected and no rebuild follows
    // before the query.
    delete a;
    // The service getter returns a callable, which is then called with the window. A's node must
    // contribute nothing, neither a null nor a stale pointer.
    const std::vector<ModelClass*> selected = GetSelectedClassesService()(&window);
    EXPECT_EQ(selected, std::vector<ModelClass*>{b});
}

// The confirmation text by the counts of selected instances and classes.
struct ConfirmCase {
    int instances;
    int classes;
    long text;
};

class DeleteConfirmTest : public NodeCommandsTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(DeleteConfirmTest, AsksWithTheTextOfTheSelection) {
    const ConfirmCase& row = GetParam();
    // Instances need a class to live in. Holder is that class and stays unselected, so it does not
    // disturb the class count of the row.
    ModelClass* holder = AddClass("Holder");
    for (int i = 0; i < row.instances; ++i) holder->AddInstance(new Instance(("i" + std::to_string(i)).c_str()));
    for (int i = 0; i < row.classes; ++i) AddClass(("C" + std::to_string(i)).c_str());
    // Needed even for rows about instances alone, since without it they have no nodes to select.
    window.showInstances = true;
    Build();
    for (NodeFigure* n : layout->GetNodes()) n->SetSelected(n->GetObject() != holder);
    ScriptedResponder::PushButton(MessageResultNo);
    DeleteSelectedNodes(base, &window, true);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, Text(row.text));
    // The extra one is Holder. For the row with 3 classes the list must still hold 4.
    EXPECT_EQ(base->GetClassList().Count(), uint32_t(row.classes + 1)) << "No deletes nothing";
}

// The text depends on none, one or several of each sort, which gives eight combinations once the
// empty selection is left out. The row 3 and 3 shows that "several" is not tied to exactly two.
INSTANTIATE_TEST_SUITE_P(Counts, DeleteConfirmTest,
                         ::testing::Values(ConfirmCase{0, 1, 2106}, ConfirmCase{0, 2, 2107}, ConfirmCase{1, 0, 2100},
                                           ConfirmCase{1, 1, 2101}, ConfirmCase{1, 2, 2102}, ConfirmCase{2, 0, 2103},
                                           ConfirmCase{2, 1, 2104}, ConfirmCase{3, 3, 2105}));

TEST_F(NodeCommandsTest, AddNewClassesTakesEachNameOnceAndReportsExistingOnes) {
    AddClass("Beta");
    auto* view = new View(base);
    base->GetViewList().Append(view);
    window.SetView(view, true);
    // Stands in for the dialog: it fills in the typed names and returns true for OK. The list
    // gives Alpha, Beta and Gamma, as the blank entry between the commas is dropped.
    GetModelDialogMakers().runAddNewClass = [](Window*, StringI& names) {
        names = "  Alpha, ,Beta,Gamma";
        return true;
    };
    // One reply is enough, because Beta is the only name already taken.
    ScriptedResponder::PushButton(MessageResultOk);
    base->AddNewClassesToView(&window);
    ModelClass* alpha = base->FindClass("Alpha");
    ModelClass* gamma = base->FindClass("Gamma");
    ASSERT_TRUE(alpha && gamma);
    // Beta was there before and is not doubled: 1 existing class plus 2 new ones.
    EXPECT_EQ(base->GetClassList().Count(), 3u);
    EXPECT_TRUE(view->ContainsClass(alpha)) << "the window's view takes the new class";
    // The new class already has its node without a rebuild by the test.
    EXPECT_EQ(alpha->GetHierarchyNodeCount(), 1);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, Format(969, "Beta"));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3151u);

    GetModelDialogMakers().runAddNewClass = [](Window*, StringI&) { return false; };
    base->AddNewClassesToView(&window);
    EXPECT_EQ(base->GetClassList().Count(), 3u) << "Cancel adds nothing";
}

TEST_F(NodeCommandsTest, ClassesAddedAtAPointAfterTheViewWentWhileAMessageWasUpTakeNoRecordOfIt) {
    AddClass("Beta");
    auto* view = new View(base);
    base->GetViewList().Append(view);
    window.SetView(view, true);
    // This command takes its names from the object base, not from a dialog, so they have to be set
    // before the call.
    base->SetNewClassNames("Beta,Gamma");
    // The message about Beta leaves other windows usable: there the view goes.
    ScriptedAnswer answer;
    answer.code = MessageResultOk;
    answer.action = [this, view](void*) {
        // The view dies while the command waits for the answer. A view pointer read before the
        // message must not be used for Gamma, which is handled after it.
        delete view;
        window.SetView(nullptr, false);
    };
    ScriptedResponder::Push(answer);
    base->AddNewClassesAt(&window, Point(40, 60));
    ModelClass* gamma = base->FindClass("Gamma");
    ASSERT_NE(gamma, nullptr);
    ASSERT_EQ(gamma->GetViewRecords().Count(), 1u);
    // A null view stands for the display of all classes. Its record is the only one, so none was
    // made for the deleted view.
    EXPECT_EQ(gamma->FindViewRecord(nullptr), gamma->GetViewRecords().GetObject(0)) << "placed among all classes";
}

TEST_F(NodeCommandsTest, NamesListsAreSplitAndCut) {
    // Blanks before a name are cut and empty entries are skipped, so six pieces between commas
    // come down to two names.
    std::vector<StringI> names = SplitNamesList("  Alpha, ,Beta ,,");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].GetStr(), "Alpha");
    EXPECT_STREQ(names[1].GetStr(), "Beta ") << "blanks at the end stay";
    std::string longText(600, 'x');
    // A text that is too long is cut to the maximum and still used, not rejected.
    names = SplitNamesList(longText.c_str());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].Length(), MaxNamesListLength);
}

// A new class turns userdefined slots typed with its name into class slots.
struct TypedSlotCase {
    const char* type;
    uint32_t kind;
};

class TypedSlotTest : public NodeCommandsTest, public ::testing::WithParamInterface<TypedSlotCase> {};

TEST_P(TypedSlotTest, AddClassResolvesUserdefinedSlots) {
    ModelClass* user = AddClass("User");
    auto* slot = new Slot(user);
    slot->SetName("s");
    // The slot is typed before Shape exists. Adding the class is what triggers the search for such
    // slots, so this order is the point of the test.
    slot->SetKind(SlotUserDefined);
    slot->SetUserTypeText(GetParam().type);
    auto* shape = new ModelClass(base);
    shape->SetName("Shape");
    base->AddClass(shape, nullptr);
    EXPECT_EQ(slot->GetKind(), GetParam().kind);
    // Kind and value class change together: a slot left userdefined must not point at the class.
    EXPECT_EQ(slot->GetValueClass(), GetParam().kind == SlotUserDefined ? nullptr : shape);
    EXPECT_TRUE(base->GetClassList().Contains(shape));
}

// The plain name becomes a member and the pointer a reference. "Shape (*)()" is a function pointer
// that merely mentions the name, so it stays as it is, as does the slot with an unrelated type.
INSTANTIATE_TEST_SUITE_P(Types, TypedSlotTest,
                         ::testing::Values(TypedSlotCase{"Shape", SlotMemberClass},
                                           TypedSlotCase{"Shape*", SlotReference},
                                           TypedSlotCase{"Shape (*)()", SlotUserDefined},
                                           TypedSlotCase{"Other", SlotUserDefined}));

TEST_F(NodeCommandsTest, AddInstancesSortsThemAndRefusesTakenNames) {
    ModelClass* c = AddClass("C");
    ModelClass* d = AddClass("D");
    // The taken name belongs to an instance of D, although the new ones go to C: names must be
    // unique across classes, not just within one.
    d->AddInstance(new Instance("taken"));
    GetModelDialogMakers().runAddInstance = [](Window*, StringI& names) {
        names = "b, a,taken";
        return true;
    };
    ScriptedResponder::PushButton(MessageResultOk);
    // Returns true although one of the three names was refused, because the other two were added.
    EXPECT_TRUE(base->AddInstances(&window, c));
    ASSERT_EQ(c->GetInstanceList().Count(), 2u);
    EXPECT_STREQ(static_cast<Instance*>(c->GetInstanceList().GetObject(1))->GetName().GetStr(), "a");
    Instance* a = c->FindInstance("a");
    // A new instance gets its modules at once: it is declared in the header module of its class
    // and has a definition module too.
    EXPECT_EQ(a->GetDeclarationModule(), c->GetHeaderModule(true));
    EXPECT_NE(a->GetDefinitionModule(), nullptr);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, Format(968, "taken"));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3132u);
}

TEST_F(NodeCommandsTest, ExistingSubclassesAreRefusedWhenTheyCloseACycle) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    // B now stands above A. Making B a subclass of A would close the loop A, B, A.
    Inherit(b, a);   // A is a subclass of B
    GetModelDialogMakers().runAddExistingSubclass = [](Window*, ObjectBase* in, int mode, AddInheritanceChoice&) {
        // Mode 0 asks for subclasses; mode 1, used for superclasses further down, turns the
        // direction of the link round.
        EXPECT_EQ(mode, 0);
        in->AddChosenClassName("C");
        in->AddChosenClassName("A");
        in->AddChosenClassName("B");   // picked last, handled first
        return true;
    };
    // Two replies for two refusals, one for B and one for A as its own subclass. C in the same
    // list is still linked.
    ScriptedResponder::PushButton(MessageResultOk);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_TRUE(base->AddExistingSubclasses(&window, a));
    EXPECT_EQ(b->FindSuperclassLink(a), nullptr) << "B above A: a cycle";
    EXPECT_NE(c->FindSuperclassLink(a), nullptr);
    ASSERT_EQ(ScriptedResponder::Log().size(), 2u) << "B and A itself are refused";
    EXPECT_EQ(ScriptedResponder::Log()[0].text, Text(972));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3144u);
    // The chosen names live in the object base, so they must be emptied, or the next command would
    // pick them up again.
    EXPECT_TRUE(base->GetChosenClassNames().empty());
}

TEST_F(NodeCommandsTest, NewSuperclassesAreMadeWithTheChosenSettings) {
    ModelClass* c = AddClass("C");
    GetModelDialogMakers().runAddNewSubclass = [](Window*, int mode, StringI& names, AddInheritanceChoice& choice) {
        EXPECT_EQ(mode, 1);
        names = "Base, Mixin";
        choice.isVirtual = true;
        choice.access = AccessProtected;
        // Makes the command store the virtual and access choices as the defaults of the object
        // base, besides using them for both new links.
        choice.setDefault = true;
        return true;
    };
    base->AddNewSuperclasses(&window, c);
    ModelClass* super = base->FindClass("Base");
    ModelClass* mixin = base->FindClass("Mixin");
    ASSERT_TRUE(super && mixin);
    InheritanceLink* link = c->FindSuperclassLink(super);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsVirtual());
    EXPECT_EQ(link->GetAccess(), int32_t(AccessProtected));
    EXPECT_NE(c->FindSuperclassLink(mixin), nullptr);
    EXPECT_TRUE(base->GetDefaultInheritanceVirtual());
    EXPECT_EQ(base->GetDefaultInheritanceAccess(), int32_t(AccessProtected));

    TestWindow relationships(base, 1);
    EXPECT_FALSE(base->AddNewInheritances(&relationships, c, false)) << "not an inheritance window";
}

TEST_F(NodeCommandsTest, AnAddDialogWhileWhichTheClassWentLinksNothingToIt) {
    // The dialogs leave other windows usable: the class goes there (as the
    // browser deletes it) before they end with OK.
    ModelDialogMakers& makers = GetModelDialogMakers();
    ModelClass* gone = nullptr;
    makers.runAddInstance = [&gone](Window*, StringI& names) {
        delete gone;
        names = "theShape";
        return true;
    };
    makers.runAddNewSubclass = [&gone](Window*, int, StringI& names, AddInheritanceChoice&) {
        delete gone;
        names = "Circle";
        return true;
    };
    makers.runAddExistingSubclass = [&gone](Window*, ObjectBase* in, int, AddInheritanceChoice&) {
        delete gone;
        in->AddChosenClassName("Other");
        return true;
    };
    ModelClass* other = AddClass("Other");
    gone = AddClass("Shape");
    // The class passed in is deleted before the dialog returns, so the command must check that it
    // still exists before adding anything.
    EXPECT_FALSE(base->AddInstances(&window, gone));
    EXPECT_EQ(base->FindInstance("theShape"), nullptr);
    gone = AddClass("Shape");
    base->AddNewSubclasses(&window, gone);
    ModelClass* circle = base->FindClass("Circle");
    // Whether Circle is created is left open. What counts is that it has no link to the deleted
    // class.
    EXPECT_TRUE(circle == nullptr || circle->GetSuperclassLinks().Count() == 0) << "no link to a class that went";
    gone = AddClass("Shape");
    EXPECT_FALSE(base->AddExistingSubclasses(&window, gone));
    EXPECT_EQ(other->GetSuperclassLinks().Count(), 0u);
    EXPECT_EQ(base->FindClass("Shape"), nullptr);

    // The refusal of the first chosen class shows its message; meanwhile
    // the class goes.
    ModelClass* second = AddClass("Second");
    // This version no longer deletes the class; that now happens later, while the chosen classes
    // are being checked.
    makers.runAddExistingSubclass = [](Window*, ObjectBase* in, int, AddInheritanceChoice&) {
        in->AddChosenClassName("Other");
        in->AddChosenClassName("Second");
        return true;
    };
    gone = AddClass("Shape");
    // The first call deletes the class and refuses the candidate; later calls accept. The second
    // candidate therefore passes the check when its superclass no longer exists, and the command
    // must notice that. Setting `gone` to null prevents a second delete.
    EXPECT_FALSE(base->AddExistingSubclasses(&window, gone, [&gone](ModelClass*) {
        if (!gone) return true;
        delete gone;
        gone = nullptr;
        return false;
    }));
    EXPECT_EQ(second->GetSuperclassLinks().Count(), 0u);
    EXPECT_EQ(base->FindClass("Shape"), nullptr);
}

TEST_F(NodeCommandsTest, RebuildKeepsTheSelectionAndMovesTheFocusToANeighbour) {
    // Holds the current node in a plain field, so the test can set the focus directly and see what
    // the rebuild stores.
    struct FocusWindow : TestWindow {
        using TestWindow::TestWindow;
        NodeFigure* GetSelectedNode() const override { return current; }
        void SetSelectedNode(NodeFigure* node) override { current = node; }
        NodeFigure* current = nullptr;
    };
    FocusWindow focus(base, 0);
    auto* graph = new HierarchyLayout;
    focus.SetGraph(graph);
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    base->RebuildHierarchy(&focus);
    // Selection and focus are kept apart: A is selected and B has the focus, and the rebuild must
    // restore each on its own.
    graph->FindNode(a)->SetSelected(true);
    focus.current = graph->FindNode(b);
    base->RebuildHierarchy(&focus);
    EXPECT_TRUE(graph->FindNode(a)->IsSelected());
    EXPECT_FALSE(graph->FindNode(c)->IsSelected());
    // Compares the shown class and not the node, since a rebuild may put new nodes in place of the
    // old.
    EXPECT_EQ(focus.current->GetObject(), b);

    // The focused class goes: the focus moves to the class after it.
    focus.current = graph->FindNode(b);
    // The focus still rests on B's node when the class goes, so it cannot be restored by finding B
    // again. C, next in the list, takes over.
    delete b;
    base->RebuildHierarchy(&focus);
    ASSERT_NE(focus.current, nullptr);
    EXPECT_EQ(focus.current->GetObject(), c);
    focus.current = nullptr;
    base->RebuildHierarchy(&focus);
    EXPECT_EQ(focus.current, graph->GetRoots().front()) << "no current node: the first root";
}

}  // namespace
}  // namespace testdiagrams

namespace testdiagrams {
namespace {

// Commands that change a class of another group change nothing.
class NodeRightsTest : public NodeCommandsTest {
protected:
    // Logs in a user of group Dev. Classes added afterwards count as the user's own unless Foreign
    // moves them to group Other.
    NodeRightsTest() {
        app.GetGroupList().Append(new UserGroup("Dev", 1));
        app.GetGroupList().Append(new UserGroup("Other", 1));
        User user("dev", "DV", false);
        user.SetGroupName("Dev");
        app.LogIn(user);
    }
    ModelClass* Foreign(const char* name) {
        ModelClass* cls = AddClass(name);
        cls->SetOwnerGroupName("Other");
        return cls;
    }
    // Expects exactly one message, so the log must be cleared between two refusals in one test. A
    // failing ASSERT leaves only this helper, not the test that calls it.
    void ExpectRefused() {
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].text, Text(2054));
        EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3115u);
    }
};

TEST_F(NodeRightsTest, DeletingAClassAboveAForeignSubclassIsRefused) {
    ModelClass* mine = AddClass("Mine");
    ModelClass* theirs = Foreign("Theirs");
    Inherit(mine, theirs);
    Build();
    // Only the user's own class is selected. Deleting it would cut the link held by Theirs as
    // well, and that change to a foreign class is what gets refused.
    layout->FindNode(mine)->SetSelected(true);
    ScriptedResponder::PushButton(MessageResultOk);
    DeleteSelectedNodes(base, &window, false);
    ExpectRefused();
    EXPECT_NE(base->FindClass("Mine"), nullptr);
    EXPECT_NE(theirs->FindSuperclassLink(mine), nullptr);
}

TEST_F(NodeRightsTest, InstancesAndSuperclassesOfAForeignClassAreRefused) {
    ModelClass* theirs = Foreign("Theirs");
    Build();
    // Counts calls of the dialog. It must stay 0, since the rights are checked before the user is
    // asked for names.
    int asked = 0;
    GetModelDialogMakers().runAddInstance = [&](Window*, StringI& names) {
        ++asked;
        names = "x";
        return true;
    };
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(AddInstances(base, &window, layout->FindNode(theirs)));
    ExpectRefused();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(theirs->GetInstanceList().Count(), 0u);

    // Needed because ExpectRefused accepts a single message, and the first refusal is still in the
    // log.
    ScriptedResponder::ClearLog();
    ModelClass* mine = AddClass("Mine");
    Build();
    // Here the class of the node is the user's own, and the foreign one is known only after the
    // choice, so the check has to come after the dialog.
    GetModelDialogMakers().runAddExistingSubclass = [](Window*, ObjectBase* in, int, AddInheritanceChoice&) {
        in->AddChosenClassName("Theirs");
        return true;
    };
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(AddExistingSubclasses(base, &window, layout->FindNode(mine)));
    ExpectRefused();
    EXPECT_EQ(theirs->FindSuperclassLink(mine), nullptr);
}

TEST_F(NodeRightsTest, SlotsAreNotPastedIntoAForeignClass) {
    ModelClass* mine = AddClass("Mine");
    auto* slot = new Slot(mine);
    slot->SetName("x");
    slot->SetKind(SlotInteger);
    ModelClass* theirs = Foreign("Theirs");
    TransferArchive classes, datatypes, slots;
    ASSERT_TRUE(WriteSlotTransfer(mine, {slot}, classes, datatypes, slots));
    // CopyToHeap hands over an array, which the unique_ptr frees. The bytes are then loaded back
    // so that the slots can be read from the start.
    std::unique_ptr<uint8_t[]> bytes(slots.CopyToHeap());
    // The archive has to load properly, so that a false result below comes from the refused class
    // and not from missing data.
    ASSERT_TRUE(slots.PasteFromBytes(bytes.get(), slots.GetPosition()));
    EXPECT_FALSE(ReadSlotTransfer(theirs, classes, datatypes, slots));
    EXPECT_EQ(theirs->GetSlotList().Count(), 0u);
}

}  // namespace
}  // namespace testdiagrams
