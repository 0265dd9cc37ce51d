// "Create relationship": the target class of a new relationship, run as the
// relationship diagram runs it (through the object base's relationship
// services); a confirmed class gives a references relationship without slot
// whose new "Edit relationship" opens at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dialogs/relationships/relationship_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using CreateRelationshipTest = RelationshipDialogTest;

TEST_F(CreateRelationshipTest, ConfirmedClassGivesAReferenceAndOpensItsNewDialog) {
    ModelClass* circle = AddClass("Circle");
    // The answer is queued before the call below, because that call runs the modal dialog to its
    // end. The function looks at the dialog while it is up, and the 1 then confirms it.
    AnswerModal(1, [](DialogDriver& d) {
        EXPECT_EQ(d.Text("Edit", 812), "Shape");
        // The classes come in alphabetical order: Circle, added last, stands between the other
        // two. The source class Shape is offered as well.
        EXPECT_EQ(d.Entries("ObjectListBox", 843), (std::vector<std::string>{"Canvas", "Circle", "Shape"}));
        EXPECT_FALSE(d.IsEnabled("OKButton", 1)) << "OK waits for a class";
        d.Choose("ObjectListBox", 843, "Circle");
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    });
    base->CreateRelationshipFromClass(main.get(), shape);
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);

    ASSERT_EQ(base->GetRelationshipList().GetCount(), 1);
    // Positions in this list start at 1, so this is its only entry.
    auto* relationship = static_cast<Relationship*>(base->GetRelationshipList().GetObject(1));
    EXPECT_EQ(relationship->GetSourceClass(), shape);
    EXPECT_EQ(relationship->GetTargetClass(), circle);
    EXPECT_EQ(relationship->GetKind(), RelationshipReference);
    EXPECT_EQ(relationship->GetSlot(), nullptr);

    // Unlike the class choice, this dialog is not modal and is still open when the command has
    // returned. The cast gives null for a window of another type, and the check after it stops the
    // test before the pointer is used.
    auto* dialog = dynamic_cast<EditRelationshipDialog*>(WindowOf(relationship->GetEditDialog()));
    ASSERT_NE(dialog, nullptr) << "the new relationship's dialog is open";
    DialogDriver d(*dialog);
    EXPECT_TRUE(d.IsChecked("CheckBox", 8600));
    EXPECT_TRUE(d.IsChecked("CheckBox", 8601));
    EXPECT_EQ(d.Text("ObjectComboBox", 840), References());

    // Cancelled there, the relationship stays without slot.
    d.Press("CancelButton", 2);
    // Lets the closed dialog go, so that the relationship no longer names it when it is asked.
    Pump();
    EXPECT_EQ(relationship->GetEditDialog(), nullptr);
    ASSERT_EQ(base->GetRelationshipList().GetCount(), 1);
    EXPECT_EQ(relationship->GetSlot(), nullptr);
    EXPECT_EQ(relationship->GetName(), StringI(References().c_str()));
}

TEST_F(CreateRelationshipTest, TheSourceItselfMayBeChosen) {
    AnswerModal(1, [](DialogDriver& d) { d.Choose("ObjectListBox", 843, "Shape"); });
    base->CreateRelationshipFromClass(main.get(), shape);
    ASSERT_EQ(base->GetRelationshipList().GetCount(), 1);
    auto* relationship = static_cast<Relationship*>(base->GetRelationshipList().GetObject(1));
    EXPECT_EQ(relationship->GetTargetClass(), shape);
    auto* dialog = dynamic_cast<EditRelationshipDialog*>(WindowOf(relationship->GetEditDialog()));
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // A class cannot derive from itself or hold itself by value, so inheritance (834) and
    // containment (835) are off here.
    EXPECT_FALSE(d.IsEnabled("RadioButton", 834));
    EXPECT_FALSE(d.IsEnabled("RadioButton", 835));

    // OK makes the slot that points at its own class.
    d.Press("OKButton", 1);
    Pump();
    ASSERT_NE(relationship->GetSlot(), nullptr);
    // The name is a p followed by the name of the target class, which here is the source as well.
    EXPECT_STREQ(relationship->GetSlot()->GetName().GetStr(), "pShape");
}

TEST_F(CreateRelationshipTest, CancelCreatesNothing) {
    // The class is chosen and the dialog is then left with 0, so it is the answer that decides,
    // not the selection.
    AnswerModal(0, [](DialogDriver& d) { d.Choose("ObjectListBox", 843, "Canvas"); });
    base->CreateRelationshipFromClass(main.get(), shape);
    EXPECT_EQ(base->GetRelationshipList().GetCount(), 0);
    EXPECT_FALSE(base->IsModified());

    // The dialog itself forgets the class on Cancel.
    AnswerModal(0, [](DialogDriver& d) { d.Choose("ObjectListBox", 843, "Canvas"); });
    // Called without the object base's command in between. The same choice gives null for 0 and
    // the class for 1.
    EXPECT_EQ(RunCreateRelationship(main.get(), shape), nullptr);
    AnswerModal(1, [](DialogDriver& d) { d.Choose("ObjectListBox", 843, "Canvas"); });
    EXPECT_EQ(RunCreateRelationship(main.get(), shape), canvas);
}

}  // namespace
}  // namespace dialogtest
