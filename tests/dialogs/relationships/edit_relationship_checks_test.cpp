// "Edit relationship": every refusal of the name box and of OK, with its text,
// help id and focus; a refusal writes nothing, disables OK and keeps the
// dialog open with the user's input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/message_box.h"
#include "tests/dialogs/relationships/relationship_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using EditRelationshipChecksTest = RelationshipDialogTest;

// The table rows share one model and one loop: make a relationship, open its dialog, take
// snapshots, play the action, press OK where the refusal belongs there, compare, cancel. What a
// row leaves in the model is part of the next row's snapshot.
TEST_F(EditRelationshipChecksTest, EveryRefusalWritesNothingAndKeepsTheDialogOpen) {
    // Has to be in the list before the row that types "extends"; the type's kind is what turns
    // that name into an inheritance.
    base->GetForwardRelationshipTypes().Append(new RelationshipType(StringI("extends"), RelationshipInheritance));
    int serial = 0;
    // Two fresh classes for each row.
    auto pair = [&] {
        // Incremented first, so the first row gets Source1 and Target1, the second Source2 and
        // Target2. With shared classes, an inheritance added by one row would make later rows fail
        // a different check.
        ++serial;
        ModelClass* a = AddClass(("Source" + std::to_string(serial)).c_str());
        ModelClass* b = AddClass(("Target" + std::to_string(serial)).c_str());
        return std::make_pair(a, b);
    };
    // What a row hands to Open. isNew is false for the one row whose relationship already exists
    // because of an inheritance.
    struct Made {
        Relationship* relationship;
        bool isNew;
    };
    struct Row {
        const char* name;
        // Called from the loop, not while the table is built, so a row's classes and links appear
        // just before its dialog opens.
        std::function<Made()> make;
        std::function<void(DialogDriver&)> action;
        bool pressOk;   // the refusal comes from OK, not from the name box
        // The text alone does not identify the check: 1227 comes with help ids 3040, 3041 and
        // 3037. Keep both values when adding a row.
        long text;
        uint32_t helpId;
        std::pair<const char*, uint16_t> focus;   // kind null: the focus is not moved
    };
    // noFocus has a null kind, which makes the loop skip the focus check.
    const std::pair<const char*, uint16_t> nameBox{"ObjectComboBox", 840}, noFocus{nullptr, 0};
    const std::vector<Row> rows = {
        {"empty name", [&] { auto [a, b] = pair(); return Made{AddRelationship(a, b), true}; },
         [](DialogDriver& d) { d.Type("ObjectComboBox", 840, ""); }, true, 1189, 3038, nameBox},
        {"no kind", [&] { auto [a, b] = pair(); return Made{AddRelationship(a, b), true}; },
         [](DialogDriver& d) { d.Check("RadioButton", 836, false); }, true, 1167, 3039, {"RadioButton", 836}},
        // The relationship that stands for an existing inheritance.
        {"inheritance, target reachable from source",
         [&] {
             // The first class passed to AddInheritance is the superclass, so b derives from a
             // here. That link brings a relationship from a to b with it, and the row edits that
             // one instead of adding another.
             auto [a, b] = pair();
             base->AddInheritance(a, b, false, 0, "", 0);
             // Stays null if the inheritance brought no relationship with it; the loop's ASSERT_NE
             // then stops the test before the dialog is opened.
             Relationship* found = nullptr;
             for (Relationship* r : base->GetRelationshipList().Items<Relationship>())
                 if (r->GetSourceClass() == a && r->GetTargetClass() == b) found = r;
             return Made{found, false};
         },
         [](DialogDriver& d) { d.Check("RadioButton", 834); }, true, 1227, 3040, noFocus},
        {"inheritance, source reachable from target",
         [&] {
             // Reversed arguments: a now derives from b. Turning the relationship from a to b into
             // an inheritance would make b derive from a as well and close a circle.
             auto [a, b] = pair();
             base->AddInheritance(b, a, false, 0, "", 0);
             return Made{AddRelationship(a, b), true};
         },
         [](DialogDriver& d) { d.Check("RadioButton", 834); }, true, 1227, 3041, noFocus},
        // An inheritance type of the user's chooses the kind and leaves the
        // cardinality the user typed.
        {"inheritance with a maximum other than 1",
         [&] { auto [a, b] = pair(); return Made{AddRelationship(a, b), true}; },
         [](DialogDriver& d) {
             // The order matters: the maximum goes in first, then the name. Button 834 would not
             // do here, since it sets the cardinalities back to "1" and locks them, leaving
             // nothing to refuse.
             d.Type("ObjectComboBox", 864, "n");
             d.Type("ObjectComboBox", 840, "extends");
         },
         true, 1190, 3042, {"ObjectComboBox", 864}},
        {"contains with an inverse maximum other than 1",
         [&] { auto [a, b] = pair(); return Made{AddRelationship(a, b), true}; },
         [](DialogDriver& d) {
             // Contains is chosen first, so that "n" for the inverse maximum is the one input that
             // conflicts with it.
             d.Check("RadioButton", 835);
             d.Type("ObjectComboBox", 865, "n");
         },
         true, 1191, 3043, {"ObjectComboBox", 865}},
        // Read from a file: a class that contains itself.
        {"contains, class with itself",
         [&] {
             // The kind is passed to AddRelationship because the contains button is disabled for a
             // class related to itself. The action edits just the comment, so the refusal concerns
             // the kind the relationship came with.
             auto [a, b] = pair();
             return Made{AddRelationship(a, a, RelationshipMemberClass), true};
         },
         [](DialogDriver& d) { d.Type("EditorControl", 481, "itself"); }, true, 1203, 3044, nameBox},
        {"contains where the target derives from the source",
         [&] {
             // b derives from a, and the new relationship would make a contain b. In C++ a class
             // cannot hold a member object of a class derived from it, as that object would again
             // include the whole class.
             auto [a, b] = pair();
             base->AddInheritance(a, b, false, 0, "", 0);
             return Made{AddRelationship(a, b), true};
         },
         [](DialogDriver& d) { d.Check("RadioButton", 835); }, true, 1544, 3045, noFocus},
        {"typed contains name, class with itself",
         [&] { auto [a, b] = pair(); return Made{AddRelationship(a, a), true}; },
         [this](DialogDriver& d) { d.Type("ObjectComboBox", 840, Contains()); }, false, 1203, 3034, nameBox},
        {"typed inheritance name, class with itself",
         [&] { auto [a, b] = pair(); return Made{AddRelationship(a, a), true}; },
         [this](DialogDriver& d) { d.Type("ObjectComboBox", 840, IsA()); }, false, 1202, 3035, nameBox},
        {"typed inheritance name, source reachable from target",
         [&] {
             // Same circle as in the row for button 834, but entered through the name box: the
             // refusal comes at once, with text 972 and help id 3036 instead of 1227 and 3041 on
             // OK.
             auto [a, b] = pair();
             base->AddInheritance(b, a, false, 0, "", 0);
             return Made{AddRelationship(a, b), true};
         },
         [this](DialogDriver& d) { d.Choose("ObjectComboBox", 840, IsA()); }, false, 972, 3036, nameBox},
        {"typed inheritance name, inheritance exists",
         [&] {
             // A second relationship beside the one the inheritance brought. The name box reports
             // the same text 1227 as OK does, under its own help id 3037.
             auto [a, b] = pair();
             base->AddInheritance(a, b, false, 0, "", 0);
             return Made{AddRelationship(a, b), true};
         },
         [this](DialogDriver& d) { d.Type("ObjectComboBox", 840, IsA()); }, false, 1227, 3037, nameBox},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Made made = row.make();
        ASSERT_NE(made.relationship, nullptr);
        // Cleared after make, which may have changed the model, so that the IsModified check below
        // speaks for the dialog alone.
        base->SetModified(false);
        EditRelationshipDialog* dialog = Open(made.relationship, made.isNew);
        ASSERT_NE(dialog, nullptr);
        dialog->GrabFocus();
        DialogDriver d(*dialog);
        // The snapshots are taken after Open and before the action, so they cover what the input
        // and the refusal do, not the opening.
        const std::string model = Describe();
        const std::vector<std::string> types = UserForwardTypes();
        const uint32_t count = made.relationship->GetChangeCount();
        // Without this the previous row's message would still be counted, and the second row would
        // find 2 messages instead of 1.
        ScriptedResponder::ClearLog();
        // The answer is queued before the action, because the name box rows raise their message
        // while the action is still running.
        ScriptedResponder::PushButton(MessageResultOk);
        row.action(d);
        // Separates the two moments of refusal: these rows must be silent until OK, while the
        // others must have their message without OK being pressed.
        if (row.pressOk) {
            ASSERT_EQ(MessageCount(), 0u) << "no refusal before OK";
            d.Press("OKButton", 1);
        }
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, row.text, row.helpId, MessageStyleOk);
        EXPECT_EQ(Describe(), model) << "nothing is written";
        EXPECT_EQ(UserForwardTypes(), types);
        EXPECT_EQ(made.relationship->GetChangeCount(), count);
        EXPECT_FALSE(base->IsModified());
        EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays open";
        // The rejected input is still in the dialog, but OK is off after the refusal.
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        if (row.focus.first) {
            EXPECT_TRUE(d.Find(row.focus.first, row.focus.second)->HasFocus());
        }
        d.Press("CancelButton", 2);
        // Lets the closing finish; after it the relationship must no longer refer to a dialog, and
        // the cancelled input must not have reached the model.
        Pump();
        EXPECT_EQ(made.relationship->GetEditDialog(), nullptr);
        EXPECT_EQ(Describe(), model);
    }
}

// An inheritance gives the target class a superclass: without the right to
// change the target, the typed inheritance name is refused on OK.
TEST_F(EditRelationshipChecksTest, InheritanceNeedsTheRightToChangeTheTarget) {
    // Protected before Open, so the dialog starts with the right already missing.
    Protect(canvas);
    Relationship* relationship = AddRelationship(shape, canvas);
    EditRelationshipDialog* dialog = Open(relationship, true);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // With the button off, the typed name is the remaining way to ask for an inheritance.
    EXPECT_FALSE(d.IsEnabled("RadioButton", 834));
    d.Type("ObjectComboBox", 840, IsA());
    const std::string model = Describe();
    ScriptedResponder::PushButton(MessageResultOk);
    d.Press("OKButton", 1);
    ASSERT_EQ(MessageCount(), 1u);
    ExpectMessage(0, 1136, 41, MessageStyleOk);
    EXPECT_EQ(Describe(), model);
    // Asked of canvas, because the inheritance would have made the source, shape, its superclass.
    EXPECT_EQ(canvas->FindSuperclassLink(shape), nullptr);
    EXPECT_TRUE(dialog->IsVisible());
}

// "Create slot" off on both sides with "contains" or "references": OK applies
// without any check.
TEST_F(EditRelationshipChecksTest, WithoutSlotsNothingIsChecked) {
    for (uint16_t radio : {835, 836}) {
        SCOPED_TRACE(radio);
        Relationship* relationship = AddRelationship(shape, canvas);
        EditRelationshipDialog* dialog = Open(relationship, true);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        // Both inputs are refused elsewhere: an empty name with text 1189, and "n" here with
        // contains with text 1191. They are typed while the boxes are still checked, since
        // unchecking 8601 disables field 865.
        d.Type("ObjectComboBox", 865, "n");
        d.Type("ObjectComboBox", 840, "");
        d.Check("CheckBox", 8600, false);
        d.Check("CheckBox", 8601, false);
        d.Check("RadioButton", radio);
        d.Press("OKButton", 1);
        Pump();
        EXPECT_EQ(MessageCount(), 0u);
        EXPECT_EQ(relationship->GetEditDialog(), nullptr);
        EXPECT_EQ(relationship->GetSlot(), nullptr);
        EXPECT_EQ(relationship->GetKind(), radio == 835 ? RelationshipMemberClass : RelationshipReference);
        // Both rounds use shape and canvas; removing the relationship lets the second start
        // without the first one's.
        base->RemoveRelationship(relationship);
    }
}

}  // namespace
}  // namespace dialogtest
