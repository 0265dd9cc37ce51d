// "Edit relationship": what it shows, the rules of the kind buttons, the name
// box and the "Create slot" boxes, the rights, the refill on activation,
// "Edit slot..." and the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_control.h"
#include "services/message_box.h"
#include "tests/dialogs/relationships/relationship_dialog_fixture.h"
#include "platform/gui/qt_bridge.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using EditRelationshipTest = RelationshipDialogTest;

TEST_F(EditRelationshipTest, NewRelationshipShowsTheDefaultsAndBothCreateSlotBoxes) {
    // One user type for each direction, so the lists below must mix user names with the built-in
    // ones.
    base->GetForwardRelationshipTypes().Append(new RelationshipType(StringI("owns"), RelationshipMemberClass));
    base->GetBackwardRelationshipTypes().Append(new RelationshipType(StringI("ownedBy"), RelationshipReference));
    Relationship* relationship = AddRelationship(shape, canvas);
    EditRelationshipDialog* dialog = Open(relationship, true);
    ASSERT_NE(dialog, nullptr);
    // Goes through the relationship itself instead of Open; the window it holds afterwards must
    // still be the first dialog.
    relationship->ShowEditDialog(main.get(), false);
    EXPECT_EQ(WindowOf(relationship->GetEditDialog()), dialog) << "a second show raises the open dialog";

    DialogDriver d(*dialog);
    EXPECT_EQ(d.Text("Edit", 812), "Shape");
    EXPECT_EQ(d.Text("Edit", 813), "Canvas");
    EXPECT_EQ(d.Text("ObjectComboBox", 840), References());
    EXPECT_TRUE(d.IsChecked("RadioButton", 836));
    EXPECT_FALSE(d.IsChecked("RadioButton", 835));
    EXPECT_FALSE(d.IsChecked("RadioButton", 834));
    EXPECT_TRUE(d.IsChecked("CheckBox", 8600));
    EXPECT_TRUE(d.IsChecked("CheckBox", 8601));
    EXPECT_EQ(d.Text("ObjectComboBox", 841), "");
    // 793 and 864 are the minimum and maximum of the relationship's slot, 794 and 865 those of the
    // inverse slot. All four start at "1".
    for (uint16_t id : {793, 864, 794, 865}) EXPECT_EQ(d.Text("ObjectComboBox", id), "1") << id;

    // Sorted name lists: every forward type, every inverse type.
    EXPECT_EQ(d.Entries("ObjectComboBox", 840), (std::vector<std::string>{Contains(), IsA(), "owns", References()}));
    // The comparison is for the complete list in order, so a change to texts 1310 or 1311 can move
    // "ownedBy" and break it.
    EXPECT_EQ(d.Entries("ObjectComboBox", 841), (std::vector<std::string>{"ownedBy", Text(1310), Text(1311)}));
    EXPECT_EQ(d.Entries("ObjectComboBox", 793), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(d.Entries("ObjectComboBox", 794), (std::vector<std::string>{"0", "1"}));
    // Just the first entry is fixed; the rest of the list may grow, as long as both maximum boxes
    // offer the same entries. The emptiness check has to precede front().
    const std::vector<std::string> max = d.Entries("ObjectComboBox", 864);
    ASSERT_FALSE(max.empty());
    EXPECT_EQ(max.front(), "1");
    EXPECT_EQ(d.Entries("ObjectComboBox", 865), max);

    // The cast gives null when the control is missing or of another class, so the assertion must
    // come before the calls on editor.
    auto* editor = dynamic_cast<EditorControl*>(d.Find("EditorControl", 481));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetVariableContext(), 8);
    // Compared with the application's setting, not with a fixed value, so the test holds whichever
    // way word wrap is set.
    EXPECT_EQ(editor->GetWordWrap(), app.IsWordWrapEnabled());
    EXPECT_TRUE(d.IsReadOnly("Edit", 812));
    EXPECT_TRUE(d.IsReadOnly("Edit", 813));
    // The checked "Create slot" boxes are input not yet applied.
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    EXPECT_TRUE(d.IsEnabled("CancelButton", 2));
    // The slot dialogs are not there yet; the full-screen editor is.
    EXPECT_TRUE(d.IsEnabled("EditorButton", 837));
    // 488 opens the relationship's slot and 999 the inverse slot. This test registers no editSlot
    // maker; the "Edit slot..." test does, and finds 488 enabled.
    EXPECT_FALSE(d.IsEnabled("PushButton", 488));
    EXPECT_FALSE(d.IsEnabled("PushButton", 999));
}

TEST_F(EditRelationshipTest, ExistingRelationshipShowsItsSlotsInverseAndComment) {
    // The values are entered through a first dialog and read back in a second, so a field that is
    // saved wrongly fails here as well as one that is shown wrongly.
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) {
        d.Choose("ObjectComboBox", 841, "referencedBy");
        d.Type("ObjectComboBox", 793, "0");
        d.Type("ObjectComboBox", 864, "n");
        d.Type("ObjectComboBox", 794, "0");
        d.Type("EditorControl", 481, "The canvas the shape is drawn on.");
    });
    ASSERT_NE(relationship->GetSlot(), nullptr);
    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Text("ObjectComboBox", 840), References());
    EXPECT_EQ(d.Text("ObjectComboBox", 841), "referencedBy");
    EXPECT_EQ(d.Text("ObjectComboBox", 793), "0");
    EXPECT_EQ(d.Text("ObjectComboBox", 864), "n");
    EXPECT_EQ(d.Text("ObjectComboBox", 794), "0");
    // The one cardinality the first dialog did not touch, so it keeps the default while the other
    // three show their input.
    EXPECT_EQ(d.Text("ObjectComboBox", 865), "1");
    EXPECT_EQ(d.Text("EditorControl", 481), "The canvas the shape is drawn on.");
    EXPECT_TRUE(d.IsChecked("CheckBox", 8600));
    EXPECT_TRUE(d.IsChecked("CheckBox", 8601));
    // Unlike a new relationship, an applied one opens with nothing waiting to be written.
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));

    // Without the inverse slot, its box is unchecked and its fields are off.
    Relationship* plain = MakeWithDialog(canvas, shape, [](DialogDriver& d) { d.Check("CheckBox", 8601, false); });
    // Runs in the opposite direction, canvas to shape, so it is separate from the relationship
    // whose dialog is still open.
    EditRelationshipDialog* second = Open(plain);
    ASSERT_NE(second, nullptr);
    DialogDriver s(*second);
    EXPECT_TRUE(s.IsChecked("CheckBox", 8600));
    EXPECT_FALSE(s.IsChecked("CheckBox", 8601));
    EXPECT_FALSE(s.IsEnabled("ObjectComboBox", 865));
    EXPECT_FALSE(s.IsEnabled("ObjectComboBox", 794));
    EXPECT_TRUE(s.IsEnabled("ObjectComboBox", 864));
}

// The list is filtered by the kind of a type, not by its origin: "owns" is a member class type and
// drops out like the built-in contains and inheritance names, while "next" is a reference and
// stays.
TEST_F(EditRelationshipTest, ClassWithItselfOffersOnlyReferenceNames) {
    base->GetForwardRelationshipTypes().Append(new RelationshipType(StringI("owns"), RelationshipMemberClass));
    base->GetForwardRelationshipTypes().Append(new RelationshipType(StringI("next"), RelationshipReference));
    EditRelationshipDialog* dialog = Open(AddRelationship(shape, shape), true);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Entries("ObjectComboBox", 840), (std::vector<std::string>{"next", References()}));
    EXPECT_FALSE(d.IsEnabled("RadioButton", 834));
    EXPECT_FALSE(d.IsEnabled("RadioButton", 835));
    EXPECT_TRUE(d.IsEnabled("RadioButton", 836));
    EXPECT_TRUE(d.IsChecked("RadioButton", 836));
}

// A kind button replaces the name if it is one of the built-in defaults and leaves a user's own
// name alone, so a click cannot destroy typed text.
TEST_F(EditRelationshipTest, KindButtonsSwapOnlyDefaultNames) {
    struct Row {
        std::string name;     // in the name box before the click
        uint16_t radio;
        std::string expected;
    };
    // The last row differs from the second just in the name: Contains() is replaced by the click
    // on 836, the literal "Contains" is not. A default is therefore recognised by its exact
    // spelling.
    const std::vector<Row> rows = {
        {References(), 835, Contains()}, {Contains(), 836, References()}, {References(), 834, IsA()},
        {IsA(), 836, References()},      {"draws on", 835, "draws on"},   {"Contains", 836, "Contains"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + " " + std::to_string(row.radio));
        Relationship* relationship = AddRelationship(shape, canvas);
        EditRelationshipDialog* dialog = Open(relationship, true);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        // The inheritance name is set through its button, which swaps the default References() for
        // IsA() and sets the kind with it. The other way is closed afterwards, as the button locks
        // both the name box and the "Create slot" box.
        if (row.name == IsA()) {
            d.Check("RadioButton", 834);
        } else {
            // The name typed with "Create slot" off keeps the kind.
            d.Check("CheckBox", 8600, false);
            // Has to happen between the two clicks on 8600. With the box checked, typing
            // Contains() would itself choose button 835, and the row would no longer start from
            // the kind the dialog opened with.
            d.Type("ObjectComboBox", 840, row.name);
            d.Check("CheckBox", 8600, true);
        }
        d.Check("RadioButton", row.radio);
        EXPECT_EQ(d.Text("ObjectComboBox", 840), row.expected);
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        // Cancelled, so the names tried here are not applied; the next row adds a relationship of
        // its own.
        d.Press("CancelButton", 2);
        Pump();
    }
}

TEST_F(EditRelationshipTest, InheritanceButtonLocksTheSlotFieldsAndReferencesFreesThem) {
    EditRelationshipDialog* dialog = Open(AddRelationship(shape, canvas), true);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Typed first so that the reset shows: without it the maximum would be "1" before the click as
    // well, and the check after the lock would prove nothing about 864.
    d.Type("ObjectComboBox", 864, "n");
    d.Check("RadioButton", 834);
    EXPECT_EQ(d.Text("ObjectComboBox", 840), IsA());
    // Used twice, first to check that everything is off under inheritance, then that it comes back
    // with references. A field added to the lock belongs in this list.
    const std::vector<std::pair<const char*, uint16_t>> locked = {
        {"ObjectComboBox", 840}, {"ObjectComboBox", 841}, {"ObjectComboBox", 793}, {"ObjectComboBox", 864},
        {"ObjectComboBox", 794}, {"ObjectComboBox", 865}, {"CheckBox", 8600},      {"CheckBox", 8601},
        {"EditorControl", 481},  {"EditorButton", 837},
    };
    for (const auto& [kind, id] : locked) EXPECT_FALSE(d.IsEnabled(kind, id)) << kind << " " << id;
    for (uint16_t id : {793, 864, 794, 865}) EXPECT_EQ(d.Text("ObjectComboBox", id), "1") << id;

    // Going back also restores the name: IsA() is a default, so the button replaces it with
    // References().
    d.Check("RadioButton", 836);
    EXPECT_EQ(d.Text("ObjectComboBox", 840), References());
    for (const auto& [kind, id] : locked) {
        if (id == 837) continue;   // waits for the text editor
        EXPECT_TRUE(d.IsEnabled(kind, id)) << kind << " " << id;
    }
}

// The two boxes work independently: 8600 governs 793 and 864, 8601 governs 794 and 865. The steps
// switch one off, then the other, then bring them back one at a time and look at both fields of
// the side that changed.
TEST_F(EditRelationshipTest, CreateSlotBoxesSwitchTheirFields) {
    EditRelationshipDialog* dialog = Open(AddRelationship(shape, canvas), true);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Check("CheckBox", 8600, false);
    // Doing without the slot is a valid choice, so OK must stay available.
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    EXPECT_FALSE(d.IsEnabled("ObjectComboBox", 864));
    EXPECT_FALSE(d.IsEnabled("ObjectComboBox", 793));
    // The inverse side must not follow the box of the forward side.
    EXPECT_TRUE(d.IsEnabled("ObjectComboBox", 865));
    d.Check("CheckBox", 8601, false);
    EXPECT_FALSE(d.IsEnabled("ObjectComboBox", 865));
    EXPECT_FALSE(d.IsEnabled("ObjectComboBox", 794));
    d.Check("CheckBox", 8600, true);
    EXPECT_TRUE(d.IsEnabled("ObjectComboBox", 864));
    EXPECT_TRUE(d.IsEnabled("ObjectComboBox", 793));
    d.Check("CheckBox", 8601, true);
    EXPECT_TRUE(d.IsEnabled("ObjectComboBox", 865));
    EXPECT_TRUE(d.IsEnabled("ObjectComboBox", 794));
}

TEST_F(EditRelationshipTest, TypedTypeNameChoosesTheKind) {
    // User types of two kinds, so that the kind has to come from the type list and not from a
    // comparison with the built-in names.
    base->GetForwardRelationshipTypes().Append(new RelationshipType(StringI("owns"), RelationshipMemberClass));
    base->GetForwardRelationshipTypes().Append(new RelationshipType(StringI("extends"), RelationshipInheritance));
    struct Row {
        std::string name;
        uint16_t checked;
    };
    const std::vector<Row> rows = {
        {"owns", 835}, {Contains(), 835}, {"extends", 834}, {IsA(), 834}, {"draws on", 836}, {References(), 836},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditRelationshipDialog* dialog = Open(AddRelationship(shape, canvas), true);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        // Starts from contains on purpose. "draws on" is in no list and must move the choice to
        // 836, so an unknown name counts as a reference instead of keeping the current kind; the
        // rows expecting 835 show that a matching kind is left in place.
        d.Check("RadioButton", 835);
        d.Type("ObjectComboBox", 840, row.name);
        EXPECT_TRUE(d.IsChecked("RadioButton", row.checked));
        EXPECT_EQ(d.Text("ObjectComboBox", 840), row.name) << "the typed name stays";
        EXPECT_EQ(MessageCount(), 0u);
        d.Press("CancelButton", 2);
        Pump();
    }
}

TEST_F(EditRelationshipTest, WithoutTheRightToChangeTheSourceNothingCanBeChanged) {
    // Made before Protect, since building it through the dialog needs the right to change shape.
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) { d.Type("ObjectComboBox", 841, "usedBy"); });
    Protect(shape);
    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    for (const auto& [kind, id] : std::vector<std::pair<const char*, uint16_t>>{
             {"ObjectComboBox", 840}, {"ObjectComboBox", 793}, {"ObjectComboBox", 864}, {"RadioButton", 834},
             {"RadioButton", 835}, {"RadioButton", 836}, {"CheckBox", 8600}})
        EXPECT_FALSE(d.IsEnabled(kind, id)) << kind << " " << id;
    EXPECT_TRUE(d.IsReadOnly("EditorControl", 481));
    // The inverse name belongs to the target's side and is not among the controls checked above.
    // Whatever becomes of this input, it must not enable OK, which would write to the protected
    // source.
    d.Type("ObjectComboBox", 841, "referencedBy");
    EXPECT_FALSE(d.IsEnabled("OKButton", 1)) << "OK stays disabled";
    EXPECT_TRUE(d.IsEnabled("CancelButton", 2));
}

TEST_F(EditRelationshipTest, WithoutTheRightToChangeTheTargetTheInverseIsLocked) {
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) { d.Type("ObjectComboBox", 841, "usedBy"); });
    Protect(canvas);
    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Name, minimum and maximum of the inverse: what would be written to the target class.
    for (uint16_t id : {841, 794, 865}) EXPECT_FALSE(d.IsEnabled("ObjectComboBox", id)) << id;
    EXPECT_FALSE(d.IsEnabled("CheckBox", 8601));
    // An inheritance would give the target a superclass.
    EXPECT_FALSE(d.IsEnabled("RadioButton", 834));
    EXPECT_TRUE(d.IsEnabled("ObjectComboBox", 840));

    // Taken before the edit and expected to differ at the end, which also shows that Describe does
    // notice a changed cardinality.
    const std::string before = Describe();
    // Belongs to the source's slot, so it can still be edited and applied while canvas is
    // protected.
    d.Type("ObjectComboBox", 864, "n");
    d.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(relationship->GetSlot()->GetMaxCardinality(), StringI("n"));
    // Applying with the inverse fields locked must leave the existing inverse alone, neither
    // removing it nor clearing its name.
    ASSERT_NE(relationship->GetInverse(), nullptr);
    EXPECT_EQ(relationship->GetInverse()->GetStoredName(), StringI("usedBy"));
    EXPECT_NE(Describe(), before);
}

TEST_F(EditRelationshipTest, ActivationAfterASlotChangeRefills) {
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) { d.Type("ObjectComboBox", 841, "usedBy"); });
    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // An edit left waiting as a marker: it survives an activation that refills nothing and
    // disappears with one that does.
    d.Type("EditorControl", 481, "not applied");

    dialog->Activate();
    EXPECT_EQ(d.Text("EditorControl", 481), "not applied") << "no change elsewhere: the edit stays";

    // The inverse slot changed in its own dialog.
    Slot* inverseSlot = relationship->GetInverse()->GetSlot();
    ASSERT_NE(inverseSlot, nullptr);
    // Changed the way a slot dialog would: set the value, then report it with Changed. The edit
    // dialog is expected to catch up at its next activation, not at this moment.
    inverseSlot->SetMaxCardinality("n");
    inverseSlot->Changed(true);
    dialog->Activate();
    EXPECT_EQ(d.Text("ObjectComboBox", 865), "n");
    // The refill replaces all input, including an edit in a field the slot has nothing to do with.
    EXPECT_NE(d.Text("EditorControl", 481), "not applied");
    // With the waiting edit gone there is nothing left to apply.
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));

    // The same for the relationship's own slot, so both slots are watched. The number 0 must
    // appear as the entry "0" of the minimum box.
    relationship->GetSlot()->SetMinCardinality(0);
    relationship->GetSlot()->Changed(true);
    dialog->Activate();
    EXPECT_EQ(d.Text("ObjectComboBox", 793), "0");
}

TEST_F(EditRelationshipTest, EditSlotAppliesFirstAndOpensTheSlotDialog) {
    std::vector<Slot*> opened;
    // Stands in for the real slot dialog and records which slot was asked for. The lambda refers
    // to the local vector, so the hook must not outlast this test and is reset at the end.
    GetModelDialogMakers().editSlot = [&](Window*, Slot* slot) -> ObjectBaseWindow* {
        opened.push_back(slot);
        return new RecordedSlotDialog(slot);
    };
    Relationship* relationship = AddRelationship(shape, canvas);
    EditRelationshipDialog* dialog = Open(relationship, true);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Names the inverse, whose slot the second button is to open.
    d.Choose("ObjectComboBox", 841, "usedBy");
    ASSERT_TRUE(d.IsEnabled("PushButton", 488));
    d.Press("PushButton", 488);
    // A new relationship has no slot until it is applied, so the button has to write the input
    // first; otherwise there would be nothing to hand to the slot dialog.
    ASSERT_NE(relationship->GetSlot(), nullptr) << "applied before the slot dialog opens";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], relationship->GetSlot());
    EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays open";
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));

    // The input is already applied by now, so this press must find the existing inverse slot and
    // not create the pair again.
    d.Press("PushButton", 999);
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_NE(relationship->GetInverse(), nullptr);
    EXPECT_EQ(opened[1], relationship->GetInverse()->GetSlot());
    // A repeated creation would show up as a numbered name, "pCanvas1" in shape or "pShape1" in
    // canvas.
    EXPECT_EQ(SlotNamed(shape, "pCanvas1"), nullptr) << "no second slot";
    EXPECT_EQ(SlotNamed(canvas, "pShape1"), nullptr);

    // A refusal opens nothing.
    d.Check("RadioButton", 835);
    // Contains with an inverse maximum of "n" is refused with text 1191, as it is on OK; the
    // button runs the same checks before it opens anything.
    d.Type("ObjectComboBox", 865, "n");
    ScriptedResponder::PushButton(MessageResultOk);
    d.Press("PushButton", 488);
    // Still the two slots from before. The refusal is message 0, so the two successful presses
    // must not have shown one.
    EXPECT_EQ(opened.size(), 2u);
    ExpectMessage(0, 1191, 3043, MessageStyleOk);
    GetModelDialogMakers().editSlot = nullptr;
}

TEST_F(EditRelationshipTest, ReturnAppliesAndEscapeCancels) {
    Relationship* relationship = AddRelationship(shape, canvas);
    EditRelationshipDialog* dialog = Open(relationship, true);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Gives both halves something to lose or to keep: Escape must drop this choice and Return must
    // write it.
    d.Check("RadioButton", 835);
    // Sent to the read-only class name field, not to a button, so the key has to reach the dialog
    // from a control that has no use for it.
    TypeKeyTo(GetFrameWidget(d.Find("Edit", 812)), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(relationship->GetEditDialog(), nullptr);
    EXPECT_EQ(relationship->GetSlot(), nullptr);
    EXPECT_FALSE(base->IsModified());

    dialog = Open(relationship, true);
    ASSERT_NE(dialog, nullptr);
    // The first driver belongs to the dialog that Escape closed, so the reopened one needs its
    // own.
    DialogDriver again(*dialog);
    again.Check("RadioButton", 835);
    TypeKeyTo(GetFrameWidget(again.Find("Edit", 812)), Qt::Key_Return, "\r");
    Pump();
    EXPECT_EQ(relationship->GetEditDialog(), nullptr);
    ASSERT_NE(relationship->GetSlot(), nullptr);
    // Shows that Return applied the chosen kind and not just the default, which would have given a
    // reference. The cast matches the type GetKind returns.
    EXPECT_EQ(relationship->GetSlot()->GetKind(), uint32_t(SlotMemberClass));
}

}  // namespace
}  // namespace dialogtest
