// "Edit relationship": what OK writes. The slots that implement a
// relationship and its inverse, their names and cardinalities, deleting them,
// turning a relationship into an inheritance and back, letting go of the
// inverse half, and the new relationship types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dialogs/relationships/relationship_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using EditRelationshipApplyTest = RelationshipDialogTest;

TEST_F(EditRelationshipApplyTest, NewRelationshipGetsAUniquelyNamedSlot) {
    struct Row {
        const char* name;
        // Plain integer slots serve for these: a name counts as taken whatever kind of slot has
        // it.
        std::vector<const char*> taken;   // data slots of Shape before
        uint16_t radio;
        const char* expected;
        uint32_t kind;
    };
    // The name is p for a reference (836) or a for a member (835), followed by the target class.
    // If it is taken, the first free number is added: with pCanvas and pCanvas1 there, the new
    // slot is pCanvas2.
    const std::vector<Row> rows = {
        {"references", {}, 836, "pCanvas", SlotReference},
        {"references, name taken", {"pCanvas"}, 836, "pCanvas1", SlotReference},
        {"references, names taken", {"pCanvas", "pCanvas1"}, 836, "pCanvas2", SlotReference},
        {"contains", {}, 835, "aCanvas", SlotMemberClass},
        {"contains, name taken", {"aCanvas"}, 835, "aCanvas1", SlotMemberClass},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row works on a class of its own, deleted at the end of the round, so that its slots
        // cannot take names in the next one.
        ModelClass* from = AddClass("Figure");
        for (const char* taken : row.taken) AddSlot(from, taken, SlotInteger);
        // Cleared after the class and its slots were added, so that the IsModified check below is
        // met only by the work of the dialog.
        base->SetModified(false);
        const int listed = base->GetRelationshipList().GetCount();
        Relationship* relationship = MakeWithDialog(from, canvas, [&](DialogDriver& d) { d.Check("RadioButton", row.radio); });
        Slot* slot = relationship->GetSlot();
        ASSERT_NE(slot, nullptr);
        EXPECT_STREQ(slot->GetName().GetStr(), row.expected);
        EXPECT_EQ(slot->GetKind(), row.kind);
        EXPECT_EQ(slot->GetOwnerClass(), from);
        EXPECT_EQ(slot->GetValueClass(), canvas);
        EXPECT_EQ(slot->GetRelationship(), relationship);
        EXPECT_EQ(slot->GetInverseSlot(), nullptr);
        EXPECT_EQ(relationship->GetInverse(), nullptr) << "no inverse without its name";
        // No name was typed in any row; the stored name follows from the radio button alone.
        EXPECT_EQ(relationship->GetStoredName(), StringI(row.radio == 835 ? Contains().c_str() : References().c_str()));
        EXPECT_EQ(base->GetRelationshipList().GetCount(), listed + 1) << "the slot adds no second relationship";
        EXPECT_EQ(from->GetSlotList().GetCount(), int(row.taken.size()) + 1);
        EXPECT_TRUE(base->IsModified());
        delete from;
    }
}

TEST_F(EditRelationshipApplyTest, InverseHalfAndBothSlotsPointAtEachOther) {
    // Takes the name the inverse slot would get in Canvas, so that slot has to become pShape1.
    AddSlot(canvas, "pShape", SlotInteger);
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) {
        // A name for the inverse is what brings the inverse half into being. Boxes 793 and 864 are
        // the minimum and maximum of the forward slot, 794 and 865 those of the inverse slot.
        d.Choose("ObjectComboBox", 841, "referencedBy");
        d.Type("ObjectComboBox", 793, "0");
        d.Type("ObjectComboBox", 864, "n");
        d.Type("ObjectComboBox", 794, "2");
        d.Type("ObjectComboBox", 865, "4");
    });
    Relationship* inverse = relationship->GetInverse();
    ASSERT_NE(inverse, nullptr);
    EXPECT_EQ(inverse->GetKind(), RelationshipReference);
    EXPECT_TRUE(inverse->IsInverse());
    EXPECT_EQ(inverse->GetInverse(), relationship);
    EXPECT_EQ(inverse->GetSourceClass(), canvas);
    EXPECT_EQ(inverse->GetTargetClass(), shape);
    EXPECT_EQ(inverse->GetStoredName(), StringI("referencedBy"));
    // Code that walks the list therefore meets a pair once, through its forward half, and has to
    // ask that half for the inverse.
    EXPECT_FALSE(base->GetRelationshipList().Seek(inverse)) << "the inverse is reached through its relationship only";

    Slot* slot = relationship->GetSlot();
    Slot* inverseSlot = inverse->GetSlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(inverseSlot, nullptr);
    EXPECT_STREQ(inverseSlot->GetName().GetStr(), "pShape1");
    EXPECT_EQ(inverseSlot->GetKind(), uint32_t(SlotReference));
    EXPECT_EQ(inverseSlot->GetOwnerClass(), canvas);
    EXPECT_EQ(inverseSlot->GetValueClass(), shape);
    // Each slot belongs to its own half and not to the pair: the slot in Shape to the
    // relationship, the slot in Canvas to the inverse. Only the slots point across at each other.
    EXPECT_EQ(inverseSlot->GetRelationship(), inverse);
    EXPECT_EQ(inverseSlot->GetInverseSlot(), slot);
    EXPECT_EQ(slot->GetInverseSlot(), inverseSlot);
    // The minimum is the typed number, the maximum the typed text.
    EXPECT_EQ(slot->GetMinCardinality(), 0u);
    EXPECT_EQ(slot->GetMaxCardinality(), StringI("n"));
    EXPECT_EQ(inverseSlot->GetMinCardinality(), 2u);
    EXPECT_EQ(inverseSlot->GetMaxCardinality(), StringI("4"));
    EXPECT_TRUE(base->IsModified());
}

TEST_F(EditRelationshipApplyTest, CommentGoesToTheSlot) {
    Relationship* relationship =
        MakeWithDialog(shape, canvas, [](DialogDriver& d) { d.Type("EditorControl", 481, "Drawn on.\r\nOne canvas."); });
    ASSERT_NE(relationship->GetSlot(), nullptr);
    // The relationship gives the same comment as its slot. The typed text is compared only after
    // it has come back through a second dialog, where the line break must again be the \r\n that
    // was typed.
    EXPECT_STREQ(relationship->GetComment().GetStr(), relationship->GetSlot()->GetComment().GetStr());
    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogDriver(*dialog).Text("EditorControl", 481), "Drawn on.\r\nOne canvas.");
}

TEST_F(EditRelationshipApplyTest, UncheckingCreateSlotDeletesTheSlotAndKeepsTheRelationship) {
    Relationship* relationship =
        MakeWithDialog(shape, canvas, [](DialogDriver& d) { d.Type("ObjectComboBox", 841, "usedBy"); });
    // Remembered so that the test can tell below that this very slot survived, and not a new one
    // of the same name.
    Slot* inverseSlot = relationship->GetInverse()->GetSlot();
    ASSERT_NE(inverseSlot, nullptr);

    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // 8600 stands for the forward slot and 8601, used further down, for the inverse slot; each can
    // be switched off without the other.
    d.Check("CheckBox", 8600, false);
    d.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(relationship->GetSlot(), nullptr);
    EXPECT_EQ(SlotNamed(shape, "pCanvas"), nullptr);
    EXPECT_TRUE(base->GetRelationshipList().Seek(relationship)) << "the relationship remains";
    EXPECT_EQ(relationship->GetStoredName(), StringI(References().c_str()));
    EXPECT_EQ(relationship->GetInverse()->GetSlot(), inverseSlot);
    EXPECT_EQ(inverseSlot->GetInverseSlot(), nullptr) << "the inverse slot forgets the deleted one";

    dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    // The first dialog is closed by now and its driver with it, so the newly opened one gets a
    // driver of its own.
    DialogDriver again(*dialog);
    EXPECT_FALSE(again.IsChecked("CheckBox", 8600));
    again.Check("CheckBox", 8601, false);
    again.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(SlotNamed(canvas, "pShape"), nullptr);
    // The inverse half lives on without a slot, just as the forward half did above: it keeps its
    // name and stays linked to the relationship.
    ASSERT_NE(relationship->GetInverse(), nullptr);
    EXPECT_EQ(relationship->GetInverse()->GetSlot(), nullptr);
    EXPECT_EQ(relationship->GetInverse()->GetStoredName(), StringI("usedBy"));
    EXPECT_EQ(Describe().find("one-way"), std::string::npos) << Describe();
}

TEST_F(EditRelationshipApplyTest, InheritanceAndBackLeavesTheModelAsItWas) {
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) {
        d.Type("ObjectComboBox", 864, "n");
    });
    ASSERT_NE(relationship->GetSlot(), nullptr);
    // As the dialog will make it again.
    relationship->GetSlot()->SetMaxCardinality("1");
    // Taken after the maximum was put from "n" to "1". The slot is deleted on the way to the
    // inheritance and made anew on the way back with 1, so an "n" in this picture of the model
    // would not return.
    const std::string start = Describe();
    const int listed = base->GetRelationshipList().GetCount();

    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Check("RadioButton", 834);
    d.Press("OKButton", 1);
    Pump();
    // The same relationship object changes its kind, which is why the pointer is still good and
    // the length of the list stays the same.
    EXPECT_EQ(relationship->GetKind(), RelationshipInheritance);
    EXPECT_EQ(relationship->GetSlot(), nullptr);
    EXPECT_EQ(SlotNamed(shape, "pCanvas"), nullptr) << "the slot goes";
    // The source is the superclass: the relationship runs from Shape to Canvas, so the link is
    // looked up in Canvas and its counterpart in Shape.
    EXPECT_NE(canvas->FindSuperclassLink(shape), nullptr) << "Canvas derives from Shape";
    EXPECT_NE(shape->FindSubclassLink(canvas), nullptr);
    EXPECT_EQ(base->GetRelationshipList().GetCount(), listed) << "the relationship stands for the inheritance";
    EXPECT_TRUE(base->HasInheritanceRelationship(shape, canvas));

    dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver back(*dialog);
    EXPECT_TRUE(back.IsChecked("RadioButton", 834));
    EXPECT_EQ(back.Text("ObjectComboBox", 840), IsA());
    // OK is off while nothing has changed. The click on 836 below is the change, and it also
    // replaces the inheritance name by that of a reference.
    EXPECT_FALSE(back.IsEnabled("OKButton", 1));
    back.Check("RadioButton", 836);
    EXPECT_EQ(back.Text("ObjectComboBox", 840), References());
    back.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_EQ(canvas->FindSuperclassLink(shape), nullptr) << "the inheritance goes";
    EXPECT_EQ(shape->FindSubclassLink(canvas), nullptr);
    EXPECT_EQ(Describe(), start);
}

TEST_F(EditRelationshipApplyTest, InheritanceTakesTheInverseSlotToo) {
    Relationship* relationship =
        MakeWithDialog(shape, canvas, [](DialogDriver& d) { d.Type("ObjectComboBox", 841, "usedBy"); });
    ASSERT_NE(SlotNamed(canvas, "pShape"), nullptr);
    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Typing the name of the inheritance type moves the radio button as well. This is the other
    // way in than the button pressed in the test above, and both must lead to the same result.
    d.Type("ObjectComboBox", 840, IsA());
    EXPECT_TRUE(d.IsChecked("RadioButton", 834));
    d.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_EQ(SlotNamed(shape, "pCanvas"), nullptr);
    EXPECT_EQ(SlotNamed(canvas, "pShape"), nullptr);
    EXPECT_NE(canvas->FindSuperclassLink(shape), nullptr);
    EXPECT_EQ(Describe().find("one-way"), std::string::npos) << Describe();
    EXPECT_EQ(Describe().find("not back"), std::string::npos) << Describe();
}

TEST_F(EditRelationshipApplyTest, ClearingTheInverseNameLeavesNoDanglingPointers) {
    Relationship* relationship =
        MakeWithDialog(shape, canvas, [](DialogDriver& d) { d.Type("ObjectComboBox", 841, "usedBy"); });
    // Both pointers are used after the dialog is done. OK only cuts the link between the slots and
    // deletes neither of them.
    Slot* slot = relationship->GetSlot();
    Slot* inverseSlot = relationship->GetInverse()->GetSlot();
    ASSERT_NE(inverseSlot, nullptr);

    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // An empty name gives up the inverse half, the reverse of how naming it created one.
    d.Type("ObjectComboBox", 841, "");
    d.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(relationship->GetInverse(), nullptr);
    EXPECT_EQ(slot->GetInverseSlot(), nullptr);
    // The slot stays in the target class, as a reference of its own.
    ASSERT_EQ(SlotNamed(canvas, "pShape"), inverseSlot);
    EXPECT_EQ(inverseSlot->GetInverseSlot(), nullptr);
    // The inverse half was not in the list, and it is gone. The slot left in Canvas needs a
    // relationship that is listed, and this one runs from Canvas to Shape with no inverse.
    Relationship* own = ListedRelationshipOf(base, inverseSlot);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(inverseSlot->GetRelationship(), own);
    EXPECT_EQ(own->GetSourceClass(), canvas);
    EXPECT_EQ(own->GetTargetClass(), shape);
    EXPECT_EQ(own->GetInverse(), nullptr);
    EXPECT_EQ(Describe().find("one-way"), std::string::npos) << Describe();
    EXPECT_EQ(Describe().find("not back"), std::string::npos) << Describe();

    dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogDriver(*dialog).Text("ObjectComboBox", 841), "");
    dialog->Close();
    Pump();

    // Deleting what the halves once shared touches nothing freed.
    shape->DeleteSlot(slot);
    EXPECT_EQ(inverseSlot->GetInverseSlot(), nullptr);
    // Comes last, since inverseSlot lies in Canvas and is still read one line earlier. The
    // fixture's pointer is then cleared so that it does not keep the address of a deleted class.
    // With the class go its slot and the relationship, which leaves Shape alone in the
    // description.
    delete canvas;
    canvas = nullptr;
    EXPECT_EQ(Describe(), "Shape\n");
}

TEST_F(EditRelationshipApplyTest, ClearingAnInverseWithoutSlotDropsIt) {
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) {
        // Named but without a slot, since 8601 is off: the inverse half is all there is on the
        // side of Canvas.
        d.Type("ObjectComboBox", 841, "usedBy");
        d.Check("CheckBox", 8601, false);
    });
    ASSERT_NE(relationship->GetInverse(), nullptr);
    const std::string withInverse = Describe();
    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Type("ObjectComboBox", 841, "");
    d.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(relationship->GetInverse(), nullptr);
    // With no slot to keep, nothing takes the place of the inverse. The list stays at the one
    // relationship, where the test above finds a new one for the slot left behind.
    EXPECT_EQ(base->GetRelationshipList().GetCount(), 1);
    EXPECT_EQ(canvas->GetSlotList().GetCount(), 0);
    EXPECT_NE(Describe(), withInverse);
}

TEST_F(EditRelationshipApplyTest, NewNamesBecomeUserTypesOnce) {
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) {
        d.Type("ObjectComboBox", 840, "draws on");
        d.Type("ObjectComboBox", 841, "drawnBy");
    });
    EXPECT_EQ(relationship->GetStoredName(), StringI("draws on"));
    // A user type is written as its name and the number of its kind: a reference gives 2, and
    // "owns", made with button 835, gives 1.
    EXPECT_EQ(UserForwardTypes(), std::vector<std::string>{"draws on/2"});
    EXPECT_EQ(UserInverseTypes(), std::vector<std::string>{"drawnBy/2"});

    // A new forward name together with a known inverse one: "owns" is added to the user types,
    // while "drawnBy" is picked from the list and must not appear twice.
    MakeWithDialog(canvas, shape, [](DialogDriver& d) {
        d.Type("ObjectComboBox", 840, "owns");
        d.Check("RadioButton", 835);
        d.Choose("ObjectComboBox", 841, "drawnBy");
    });
    // Both names come from the lists this time, so neither list of user types grows.
    MakeWithDialog(canvas, shape, [](DialogDriver& d) {
        d.Choose("ObjectComboBox", 840, "draws on");
        d.Choose("ObjectComboBox", 841, Text(1310));
    });
    EXPECT_EQ(UserForwardTypes(), (std::vector<std::string>{"draws on/2", "owns/1"}));
    EXPECT_EQ(UserInverseTypes(), std::vector<std::string>{"drawnBy/2"});
}

// Names far beyond any buffer a name ever had: kept whole, slot names built
// from long class names too.
TEST_F(EditRelationshipApplyTest, LongNamesAreKeptWhole) {
    // The lengths leave no room for a name cut short: the slot name is p and the 520 letters of
    // the class, 521 characters in all.
    const std::string longName(600, 'r');
    const std::string longInverse(600, 'i');
    const std::string longClass(520, 'C');
    ModelClass* wide = AddClass(longClass.c_str());
    Relationship* relationship = MakeWithDialog(shape, wide, [&](DialogDriver& d) {
        d.Type("ObjectComboBox", 840, longName);
        d.Type("ObjectComboBox", 841, longInverse);
    });
    EXPECT_EQ(std::string(relationship->GetStoredName().GetStr()), longName);
    ASSERT_NE(relationship->GetInverse(), nullptr);
    EXPECT_EQ(std::string(relationship->GetInverse()->GetStoredName().GetStr()), longInverse);
    ASSERT_NE(relationship->GetSlot(), nullptr);
    EXPECT_EQ(std::string(relationship->GetSlot()->GetName().GetStr()), "p" + longClass);
    EXPECT_EQ(UserForwardTypes(), std::vector<std::string>{longName + "/2"});

    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // The names are read back from a new dialog too, so they must pass whole through the fields
    // and not only through the model.
    EXPECT_EQ(d.Text("ObjectComboBox", 840), longName);
    EXPECT_EQ(d.Text("ObjectComboBox", 841), longInverse);
    EXPECT_EQ(d.Text("Edit", 813), longClass);
}

}  // namespace
}  // namespace dialogtest
