// "Edit slots": what the fields show for a set of slots, what OK writes into
// every slot, the rights, and the modal road through the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/multiple/edit_slots_dialog.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "platform/gui/button.h"
#include "services/message_box.h"
#include "tests/dialogs/multiple/multiple_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using SlotsUser = std::function<void(DialogDriver&, EditSlotsDialog&)>;

// Shared ground for the tests: a test builds slots on the class Shape, hands Run a script that
// works the open dialog, and then checks the model. The scripts address controls by their kind and
// numeric id, so a changed id in the dialog has to be followed here.
class EditSlotsTest : public MultipleDialogTest {
protected:
    // The flag is cleared after the class is added, so that a later IsModified() tells of the
    // test's own steps and not of this setup.
    EditSlotsTest() {
        cls = AddClass("Shape");
        base->SetModified(false);
    }

    // Runs the dialog through its maker over the slots; its end code.
    int Run(const std::vector<Slot*>& slots, SlotsUser user) {
        // The caller's list is built anew for each run, in the order of the slots given. Its count
        // is checked after the dialog, even where a slot was left out for its rights or deleted
        // while the dialog was open: the dialog must drop such slots from its own set and not from
        // this list.
        IndexedRefList list;
        for (Slot* slot : slots) list.Append(slot);
        // What the test built before is no change of the dialog's.
        base->SetModified(false);
        // The script has to be registered first, because runEditSlots is modal and returns only
        // when the dialog has ended. A script therefore has to bring the dialog to its end itself,
        // by an accepted OK, by Cancel, or by an activation without the class.
        WhenAsked<EditSlotsDialog>(std::move(user));
        const int result = GetModelDialogMakers().runEditSlots(main.get(), cls, list);
        EXPECT_EQ(list.Count(), static_cast<int32_t>(slots.size())) << "the caller's list is kept";
        // Every answer a test queued for a message box must have been used. A refusal that never
        // came up would leave its answer behind and fail here.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        return result;
    }
    static TriState StaticState(DialogDriver& d) {
        auto* box = dynamic_cast<TriStateBox*>(d.Find("TriStateBox", 491));
        return box ? box->GetState() : STATE_NOCHECK;
    }
    // The click handler is called by hand after the state is set, so that the dialog learns of the
    // change as it would from a user's click. The ASSERT leaves only this helper; the script that
    // called it goes on.
    static void SetStatic(DialogDriver& d, TriState state) {
        auto* box = dynamic_cast<TriStateBox*>(d.Find("TriStateBox", 491));
        ASSERT_NE(box, nullptr);
        box->SetState(state);
        box->GetClickHdl().Call(box);
    }
    static void PressOk(DialogDriver& d) { d.Press("OKButton", 1); }

    ModelClass* cls = nullptr;
};

// ---------------------------------------------------------------------------
// What the fields show

struct ShownCase {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // hold only letters and digits.
    const char* name;
    // Makes the slots of Shape the dialog gets.
    std::function<std::vector<Slot*>(EditSlotsTest&, ModelClass*)> slots;
    // STATE_DONTKNOW stands for slots that differ in the flag, and for a set in which no slot is
    // left.
    TriState isStatic;
    const char* type;
    const char* access;
    const char* minimum;     // also tells whether the cardinality fields have entries ("" none)
    const char* maximum;
    // Empty when the slots do not share one initial value.
    const char* initial;
    std::vector<std::string> listed;
    bool moduleSelected;     // the source module "shapes_impl" is selected in "Module"
};

// The makers below are public and static because the rows call them from lambdas outside the
// class. They reach the fixture's protected members through pointers to members formed with this
// class's name: C++ allows that here, while a plain t.AddSlot(...) on a reference to the base
// fixture would not compile.
class EditSlotsShownTest : public EditSlotsTest, public ::testing::WithParamInterface<ShownCase> {
public:
    // Gives slots that agree in type and access, so that a row differs only in the static flag or
    // the initial value it passes.
    static Slot* Data(EditSlotsTest& t, ModelClass* c, const char* name, bool isStatic, const char* initial = "0") {
        Slot* slot = (t.*(&EditSlotsShownTest::AddSlot))(c, name, SlotInteger);
        slot->SetStatic(isStatic);
        slot->SetAccess(AccessProtected);
        slot->SetInitialValue(initial);
        return slot;
    }
    static Slot* Method(EditSlotsTest& t, ModelClass* c, const char* name) {
        // Default arguments are not available in a call through a pointer to member, so the return
        // type and the parameters are written out, unlike in the AddMethod(cls, "Draw") calls of
        // other tests.
        Slot* slot = (t.*(&EditSlotsShownTest::AddMethod))(c, name, "void", "");
        slot->SetAccess(AccessProtected);
        return slot;
    }
    static Module* Source(EditSlotsTest& t) { return t.*(&EditSlotsShownTest::source); }
    static ObjectBase* Base(EditSlotsTest& t) { return t.*(&EditSlotsShownTest::base); }
};

// The slots are made inside the test body, since they need the class of the running fixture. Run
// then clears the modified flag, so the last check sees only what opening and cancelling the
// dialog did.
TEST_P(EditSlotsShownTest, FieldsShowOnlyWhatAllSlotsShare) {
    const ShownCase& row = GetParam();
    const std::vector<Slot*> slots = row.slots(*this, cls);
    Run(slots, [&](DialogDriver& d, EditSlotsDialog&) {
        EXPECT_EQ(StaticState(d), row.isStatic);
        EXPECT_EQ(d.Text("ObjectComboBox", 489), row.type);
        EXPECT_EQ(d.Text("ObjectComboBox", 493), row.access);
        EXPECT_EQ(d.Text("ObjectComboBox", 498), row.minimum);
        EXPECT_EQ(d.Text("ObjectComboBox", 499), row.maximum);
        EXPECT_EQ(d.Text("Edit", 480), row.initial);
        // One column of the row decides both cardinality fields: "1" asks for two entries in the
        // minimum and at least one in the maximum, "" asks for none in either.
        const bool cardinalities = *row.minimum != '\0';
        EXPECT_EQ(d.Entries("ObjectComboBox", 498).size(), cardinalities ? 2u : 0u);
        EXPECT_EQ(d.Entries("ObjectComboBox", 499).empty(), !cardinalities);
        EXPECT_EQ(d.Entries("ObjectMultiListBox", 485), row.listed);
        // The list of slots is there for display only: it names the slots being edited, and the
        // user cannot change the selection.
        EXPECT_FALSE(d.IsEnabled("ObjectMultiListBox", 485));
        EXPECT_EQ(d.Selected("ObjectListBox", 416), row.moduleSelected ? Shown(source) : "");
        EXPECT_TRUE(d.IsEnabled("ObjectListBox", 416));
        // With nothing changed yet there is nothing to write, so OK stays disabled;
        // CancelWritesNothing shows it enabled once a type is chosen.
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        d.Press("CancelButton", 2);
    });
    EXPECT_FALSE(base->IsModified()) << "the fill writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EditSlotsShownTest,
    ::testing::Values(
        ShownCase{"ThreeSlotsTwoStatic",
                  [](EditSlotsTest& t, ModelClass* c) {
                      // x and z are static and y is not, so the box is undecided, while type,
                      // access, cardinalities and initial value are the same in all three and are
                      // shown.
                      return std::vector<Slot*>{EditSlotsShownTest::Data(t, c, "x", true),
                                                EditSlotsShownTest::Data(t, c, "y", false),
                                                EditSlotsShownTest::Data(t, c, "z", true)};
                  },
                  STATE_DONTKNOW, "integer", "Protected", "1", "1", "0", {"x", "y", "z"}, true},
        ShownCase{"AllStaticOneOtherInitialValue",
                  [](EditSlotsTest& t, ModelClass* c) {
                      // The initial values are "1" and the default "0", so that field stays empty;
                      // the flag is set in both, so the box is checked.
                      return std::vector<Slot*>{EditSlotsShownTest::Data(t, c, "x", true, "1"),
                                                EditSlotsShownTest::Data(t, c, "y", true)};
                  },
                  STATE_CHECK, "integer", "Protected", "1", "1", "", {"x", "y"}, true},
        ShownCase{"AMethodInTheSetLeavesTheCardinalitiesEmpty",
                  [](EditSlotsTest& t, ModelClass* c) {
                      // Integer and method do not agree, so the type is empty, yet the access both
                      // share still shows. One method is enough to empty the cardinality fields
                      // and take their entries away.
                      return std::vector<Slot*>{EditSlotsShownTest::Data(t, c, "x", false),
                                                EditSlotsShownTest::Method(t, c, "Draw")};
                  },
                  STATE_NOCHECK, "", "Protected", "", "", "", {"x", "Draw"}, true},
        ShownCase{"MethodsSharingTheirModule",
                  [](EditSlotsTest& t, ModelClass* c) {
                      // Only Draw is given a module. Move has none of its own and counts as lying
                      // in the class's source module, which is the same one, so the two agree and
                      // it is selected.
                      Slot* draw = EditSlotsShownTest::Method(t, c, "Draw");
                      draw->SetDefinitionModule(EditSlotsShownTest::Source(t));
                      return std::vector<Slot*>{draw, EditSlotsShownTest::Method(t, c, "Move")};
                  },
                  STATE_NOCHECK, "method", "Protected", "", "", "", {"Draw", "Move"}, true},
        ShownCase{"MethodsInTwoModules",
                  [](EditSlotsTest& t, ModelClass* c) {
                      // Draw, without a module of its own, counts for the class's source module
                      // and Move lies in "geometry". The two differ, so no module is selected.
                      Slot* draw = EditSlotsShownTest::Method(t, c, "Draw");
                      Slot* move = EditSlotsShownTest::Method(t, c, "Move");
                      auto* other = new Module(EditSlotsShownTest::Base(t), StringI("geometry"));
                      move->SetDefinitionModule(other);
                      return std::vector<Slot*>{draw, move};
                  },
                  STATE_NOCHECK, "method", "Protected", "", "", "", {"Draw", "Move"}, false},
        ShownCase{"NoSlotTheUserMayChange",
                  [](EditSlotsTest& t, ModelClass* c) {
                      // Slots take the rights of their class.
                      c->SetOwnerGroupName("Other");
                      // Both slots are static, yet the box is undecided: with the class owned by
                      // another group neither slot is taken in, and the fields look as they do for
                      // an empty set.
                      return std::vector<Slot*>{EditSlotsShownTest::Data(t, c, "x", true),
                                                EditSlotsShownTest::Data(t, c, "y", true)};
                  },
                  STATE_DONTKNOW, "", "", "", "", "", {}, false}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST_F(EditSlotsTest, TypeEntriesOfferDatatypesSlotTypesAndKinds) {
    auto* color = new Datatype(base);
    color->SetName("Color");
    // The datatype must be in the model before Run, because the entries are filled when the dialog
    // opens and again only when it is activated.
    base->GetDatatypeList().Append(color);
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Run({x}, [&](DialogDriver& d, EditSlotsDialog&) {
        const std::vector<std::string> entries = d.Entries("ObjectComboBox", 489);
        auto has = [&](const char* text) { return std::find(entries.begin(), entries.end(), text) != entries.end(); };
        EXPECT_TRUE(has("Color"));
        EXPECT_TRUE(has("integer"));
        EXPECT_TRUE(has("method"));
        EXPECT_TRUE(has("class"));
        // The kind of a slot with a named datatype is not offered as a word; such a type is chosen
        // by its own name, as "Color" is.
        EXPECT_FALSE(has("userdefined"));
        EXPECT_EQ(d.Entries("ObjectComboBox", 493).size(), 3u);
        d.Press("CancelButton", 2);
    });
}

// "Types..." opens the datatypes list beside the modal dialog; what the list
// (and the dialogs it leads to) change meanwhile, the dialog takes in when it
// is activated again.
TEST_F(EditSlotsTest, TypesOpensTheDatatypesListBesideAndActivationTakesInItsChanges) {
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Slot* y = AddSlot(cls, "y", SlotInteger);
    Slot* z = AddSlot(cls, "z", SlotInteger);
    std::vector<Window*> parents;
    // Replaces the real datatypes list by a recorder. It holds references to locals of this test,
    // so it has to be taken out again before the test ends.
    GetModelDialogMakers().showDatatypesDialog = [&](ObjectBase& of, Window* parent) {
        EXPECT_EQ(&of, base);
        parents.push_back(parent);
    };
    Module* later = nullptr;
    const int result = Run({x, y, z}, [&](DialogDriver& d, EditSlotsDialog& dialog) {
        ASSERT_TRUE(d.IsEnabled("PushButton", 531));
        // Half a name is typed before the list is opened, to prove that refilling the entries at
        // activation does not overwrite what the user has begun to type.
        d.Type("ObjectComboBox", 489, "Col");
        d.Press("PushButton", 531);
        // The button opens the list exactly once, with the dialog itself as its parent.
        EXPECT_EQ(parents, std::vector<Window*>{&dialog});
        auto* color = new Datatype(base);
        color->SetName("Color");
        base->GetDatatypeList().Append(color);
        later = AddModule("later", false);
        // The dialog still holds y at this point. The next activation has to drop it, or the slot
        // list and the later OK would work on a deleted slot.
        delete y;
        // Activation is called by hand, in place of the user coming back from the other window.
        // The new datatype, the new module and the missing slot are all taken in at this one
        // moment.
        dialog.Activate();
        const std::vector<std::string> types = d.Entries("ObjectComboBox", 489);
        EXPECT_NE(std::find(types.begin(), types.end(), "Color"), types.end());
        EXPECT_EQ(d.Text("ObjectComboBox", 489), "Col") << "the typed text stays";
        const std::vector<std::string> modules = d.Entries("ObjectListBox", 416);
        EXPECT_NE(std::find(modules.begin(), modules.end(), Shown(later)), modules.end());
        EXPECT_EQ(d.Entries("ObjectMultiListBox", 485), (std::vector<std::string>{"x", "z"}));
        d.Type("ObjectComboBox", 489, "Color");
        PressOk(d);
    });
    EXPECT_EQ(result, 1);
    // Only x and z may be looked at here; y was deleted in the script and its pointer is dangling.
    for (Slot* slot : {x, z}) EXPECT_STREQ(slot->GetTypeDisplayText().GetStr(), "Color");

    // Without its class the dialog ends at its next activation.
    ModelClass* other = AddClass("Other");
    Slot* w = AddSlot(other, "w", SlotInteger);
    // Run is tied to Shape, and this part needs a class it can delete, so the list and the call to
    // the maker are written out.
    IndexedRefList list;
    list.Append(w);
    WhenAsked<EditSlotsDialog>([&](DialogDriver&, EditSlotsDialog& dialog) {
        // The script presses no button: the activation finds the class gone and ends the dialog by
        // itself with 0, the same code as Cancel.
        delete other;
        dialog.Activate();
    });
    EXPECT_EQ(GetModelDialogMakers().runEditSlots(main.get(), other, list), 0);
    GetModelDialogMakers().showDatatypesDialog = nullptr;
}

TEST_F(EditSlotsTest, AccessIsFixedInAUnion) {
    ClassTypeRecord* unionType = base->FindClassType("union");
    ASSERT_NE(unionType, nullptr);
    // The class type is set before the dialog opens. Any access the slots have can then be seen
    // but not changed.
    cls->SetClassType(unionType);
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Run({x}, [&](DialogDriver& d, EditSlotsDialog&) {
        EXPECT_FALSE(d.IsEnabled("ObjectComboBox", 493));
        d.Press("CancelButton", 2);
    });
}

// ---------------------------------------------------------------------------
// What OK writes

TEST_F(EditSlotsTest, UndecidedStaticKeepsEachFlagAndCheckingMakesAllStatic) {
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Slot* y = AddSlot(cls, "y", SlotInteger);
    Slot* z = AddSlot(cls, "z", SlotInteger);
    x->SetStatic(true);
    z->SetStatic(true);
    EXPECT_EQ(Run({x, y, z},
                  [](DialogDriver& d, EditSlotsDialog&) {
                      // The static box is left undecided, and another field is changed so that OK
                      // has something to write. The flags x=true, y=false, z=true must come
                      // through while "7" goes into all three.
                      d.Type("Edit", 480, "7");
                      PressOk(d);
                  }),
              1);
    EXPECT_TRUE(x->IsStatic());
    EXPECT_FALSE(y->IsStatic());
    EXPECT_TRUE(z->IsStatic());
    for (Slot* slot : {x, y, z}) EXPECT_STREQ(slot->GetInitialValue().GetStr(), "7");

    Run({x, y, z}, [](DialogDriver& d, EditSlotsDialog&) {
        // The same mixed set again, but now the user decides the box, and the decision overrides
        // the flag of each slot: y becomes static too.
        SetStatic(d, STATE_CHECK);
        PressOk(d);
    });
    for (Slot* slot : {x, y, z}) EXPECT_TRUE(slot->IsStatic());
    EXPECT_TRUE(base->IsModified());
}

// A value the dialog only shows is not written again: a local datatype shows
// as "typedef" and a reference to a nested class by the class's own name,
// texts that would not give the slots back their kinds.
TEST_F(EditSlotsTest, OkWritesOnlyTheFieldsTheUserChanged) {
    Slot* outer = AddSlot(cls, "Corner", SlotNestedClass);
    // Class and slot are linked in both directions: the class gets its slot on construction, the
    // slot gets its class by SetNestedClass. The class is also entered in the model's class list.
    auto* corner = new ModelClass(base, outer);
    outer->SetNestedClass(corner);
    corner->SetName("Corner");
    base->GetClassList().Append(corner);
    Slot* a = AddSlot(cls, "a", SlotReference);
    Slot* b = AddSlot(cls, "b", SlotReference);
    a->SetValueClass(corner);
    b->SetValueClass(corner);
    Slot* t1 = AddSlot(cls, "T1", SlotDatatype);
    Slot* t2 = AddSlot(cls, "T2", SlotDatatype);
    // All start as protected, so that choosing "Public" is a real change and the only one the user
    // makes.
    for (Slot* slot : {a, b, t1, t2}) slot->SetAccess(AccessProtected);
    for (const std::vector<Slot*>& slots : {std::vector<Slot*>{a, b}, std::vector<Slot*>{t1, t2}}) {
        // Taken before the dialog runs, so the field is compared with the text of the untouched
        // slot. Both slots of a pair give the same text, otherwise the field would be empty.
        const StringI shownType = slots[0]->GetTypeDisplayText();
        Run(slots, [&](DialogDriver& d, EditSlotsDialog&) {
            EXPECT_EQ(d.Text("ObjectComboBox", 489), shownType.AsString().Std());
            d.Choose("ObjectComboBox", 493, "Public");
            PressOk(d);
        });
        for (Slot* slot : slots) EXPECT_EQ(slot->GetAccess(), uint32_t(AccessPublic));
    }
    // Access was written and the type was not. Reading the shown text back as a type would have
    // changed these kinds or lost the class the references point to.
    EXPECT_EQ(a->GetKind(), uint32_t(SlotReference));
    EXPECT_EQ(b->GetValueClass(), corner);
    EXPECT_EQ(t1->GetKind(), uint32_t(SlotDatatype));
    EXPECT_EQ(t2->GetKind(), uint32_t(SlotDatatype));
}

struct WriteCase {
    const char* name;
    // Changes fields only; the test presses OK after it.
    std::function<void(DialogDriver&)> user;
    std::function<void(Slot*)> expect;   // for each of x, y and the method Draw
};

class EditSlotsWriteTest : public EditSlotsTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(EditSlotsWriteTest, EveryEditedSlotTakesTheValue) {
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Slot* y = AddSlot(cls, "y", SlotLong);
    Slot* draw = AddMethod(cls, "Draw");
    // Known starting values, so that the rows that must leave the slots alone can tell: the
    // minimum has to be 1 and the access protected afterwards. The minimum is a number, the
    // maximum a text.
    for (Slot* slot : {x, y, draw}) {
        slot->SetMinCardinality(1);
        slot->SetMaxCardinality("1");
        slot->SetAccess(AccessProtected);
    }
    Run({x, y, draw}, [&](DialogDriver& d, EditSlotsDialog&) {
        GetParam().user(d);
        PressOk(d);
    });
    // The method is held to the same expectation as the data slots: whatever is written goes into
    // every slot of the set.
    for (Slot* slot : {x, y, draw}) GetParam().expect(slot);
}

// Draw in the set leaves the cardinality fields without entries, yet a typed "2" is still written,
// even into the method. A minimum of "0" or "-3" and an access that names no entry are passed over
// without a message. Choosing "double" turns all three, the method included, into SlotDouble.
INSTANTIATE_TEST_SUITE_P(
    Fields, EditSlotsWriteTest,
    ::testing::Values(
        WriteCase{"TypedMinimumAlsoIntoTheMethod", [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "2"); },
                  [](Slot* s) { EXPECT_EQ(s->GetMinCardinality(), 2u); }},
        WriteCase{"MinimumZeroLeavesTheSlotsAlone", [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "0"); },
                  [](Slot* s) { EXPECT_EQ(s->GetMinCardinality(), 1u); }},
        WriteCase{"NegativeMinimumLeavesTheSlotsAlone",
                  [](DialogDriver& d) { d.Type("ObjectComboBox", 498, "-3"); },
                  [](Slot* s) { EXPECT_EQ(s->GetMinCardinality(), 1u); }},
        WriteCase{"Maximum", [](DialogDriver& d) { d.Type("ObjectComboBox", 499, "10"); },
                  [](Slot* s) { EXPECT_STREQ(s->GetMaxCardinality().GetStr(), "10"); }},
        WriteCase{"InitialValue", [](DialogDriver& d) { d.Type("Edit", 480, "nullptr"); },
                  [](Slot* s) { EXPECT_STREQ(s->GetInitialValue().GetStr(), "nullptr"); }},
        WriteCase{"AccessChosen", [](DialogDriver& d) { d.Choose("ObjectComboBox", 493, "Private"); },
                  [](Slot* s) { EXPECT_EQ(s->GetAccess(), uint32_t(AccessPrivate)); }},
        WriteCase{"AccessNamingNoEntryLeavesTheSlotsAlone",
                  [](DialogDriver& d) { d.Type("ObjectComboBox", 493, "Friendly"); },
                  [](Slot* s) { EXPECT_EQ(s->GetAccess(), uint32_t(AccessProtected)); }},
        WriteCase{"Type", [](DialogDriver& d) { d.Choose("ObjectComboBox", 489, "double"); },
                  [](Slot* s) { EXPECT_EQ(s->GetKind(), uint32_t(SlotDouble)); }}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(EditSlotsTest, CancelWritesNothing) {
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Slot* y = AddSlot(cls, "y", SlotInteger);
    EXPECT_EQ(Run({x, y},
                  [](DialogDriver& d, EditSlotsDialog&) {
                      d.Choose("ObjectComboBox", 489, "double");
                      // The choice has been taken in and could be written; so it is Cancel, and
                      // not a missing change, that keeps the slots as they were.
                      EXPECT_TRUE(d.IsEnabled("OKButton", 1));
                      d.Press("CancelButton", 2);
                  }),
              0);
    EXPECT_EQ(x->GetKind(), uint32_t(SlotInteger));
    EXPECT_FALSE(base->IsModified());
}

TEST_F(EditSlotsTest, SlotsTheUserMayNotChangeAreLeftOut) {
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Slot* y = AddSlot(cls, "y", SlotInteger);
    Slot* z = AddSlot(cls, "z", SlotInteger);
    // A static slot defined in a module the user may not change.
    Module* archive = AddModule("archive", false);
    Protect(archive);
    // Being static and defined in the protected module is what takes y out; its class may still be
    // changed, so x and z stay.
    y->SetStatic(true);
    y->SetDefinitionModule(archive);
    Run({x, y, z}, [](DialogDriver& d, EditSlotsDialog& dialog) {
        EXPECT_EQ(d.Entries("ObjectMultiListBox", 485), (std::vector<std::string>{"x", "z"}));
        // The dialog's own set holds two slots, while the list Run passed in keeps its three.
        EXPECT_EQ(dialog.GetSlots().Count(), 2);
        d.Type("Edit", 480, "5");
        PressOk(d);
    });
    EXPECT_STREQ(x->GetInitialValue().GetStr(), "5");
    EXPECT_STREQ(y->GetInitialValue().GetStr(), "");
    EXPECT_STREQ(z->GetInitialValue().GetStr(), "5");
}

// ---------------------------------------------------------------------------
// The definition module

TEST_F(EditSlotsTest, ChosenModuleTakesTheDefinitionsAndBecomesTheClassSourceModule) {
    Module* geometry = AddModule("geometry", false);
    Slot* draw = AddMethod(cls, "Draw");
    Slot* move = AddMethod(cls, "Move");
    Slot* x = AddSlot(cls, "x", SlotInteger);   // no definition
    draw->SetDefinitionModule(source);
    move->SetDefinitionModule(source);
    Run({draw, move, x}, [&](DialogDriver& d, EditSlotsDialog&) {
        // A module the user chooses is written, unlike one that is only shown. It moves both
        // methods and also becomes the source module of the class.
        d.Choose("ObjectListBox", 416, Shown(geometry));
        PressOk(d);
    });
    EXPECT_EQ(draw->GetDefinitionModule(false), geometry);
    EXPECT_EQ(move->GetDefinitionModule(false), geometry);
    // x has no definition to place, so it gets no module although it was edited together with the
    // methods.
    EXPECT_EQ(x->GetDefinitionModule(false), nullptr);
    EXPECT_EQ(cls->GetSourceModule(false), geometry);
    EXPECT_TRUE(base->IsModified());
}

// The module only shown is not written, but its right is still checked.
TEST_F(EditSlotsTest, ShownModuleIsNotWrittenButItsRightIsChecked) {
    Slot* draw = AddMethod(cls, "Draw");
    Slot* move = AddMethod(cls, "Move");
    Module* geometry = AddModule("geometry", false);
    draw->SetDefinitionModule(geometry);
    move->SetDefinitionModule(geometry);
    Run({draw, move}, [&](DialogDriver& d, EditSlotsDialog&) {
        EXPECT_EQ(d.Selected("ObjectListBox", 416), Shown(geometry));
        // Only the access is changed, so the class must not take over "geometry" as its source
        // module, although that module is the one selected.
        d.Type("ObjectComboBox", 493, "Public");
        PressOk(d);
    });
    EXPECT_EQ(cls->GetSourceModule(false), source) << "the class keeps its source module";
    EXPECT_EQ(draw->GetAccess(), uint32_t(AccessPublic));

    // Not yet placed, the definitions show the class's source module.
    draw->SetDefinitionModule(nullptr);
    move->SetDefinitionModule(nullptr);
    // Protected only now, after the first run: the second one must fail on the module that the
    // field merely shows.
    Protect(source);
    Run({draw, move}, [&](DialogDriver& d, EditSlotsDialog& dialog) {
        EXPECT_EQ(d.Selected("ObjectListBox", 416), Shown(source));
        d.Type("ObjectComboBox", 493, "Private");
        // The answer is queued before OK is pressed, because the message box opens inside that
        // press and needs it at once.
        ScriptedResponder::PushButton(MessageResultOk);
        PressOk(d);
        ExpectMessage(MessageCount() - 1, 1576, 3012, MessageStyleOk);
        EXPECT_TRUE(dialog.IsInExecute()) << "the dialog stays open";
        // The refused OK left the dialog running, so the script has to end it, or Run would not
        // return.
        d.Press("CancelButton", 2);
    });
    // Public is what the first run wrote. The check of the module comes before any writing, so
    // "Private" reached neither method.
    EXPECT_EQ(draw->GetAccess(), uint32_t(AccessPublic)) << "nothing written";
}

TEST_F(EditSlotsTest, ChosenModuleTheUserMayNotChangeIsRefused) {
    Slot* draw = AddMethod(cls, "Draw");
    Slot* move = AddMethod(cls, "Move");
    Module* archive = AddModule("archive", false);
    Protect(archive);
    Run({draw, move}, [&](DialogDriver& d, EditSlotsDialog& dialog) {
        // The class and the methods may be changed; it is only the module chosen as the target
        // that the user has no right to, and this alone stops the whole OK.
        d.Choose("ObjectListBox", 416, Shown(archive));
        ScriptedResponder::PushButton(MessageResultOk);
        PressOk(d);
        ExpectMessage(MessageCount() - 1, 1576, 3012, MessageStyleOk);
        EXPECT_TRUE(dialog.IsInExecute());
        d.Press("CancelButton", 2);
    });
    EXPECT_EQ(draw->GetDefinitionModule(false), nullptr);
    EXPECT_EQ(cls->GetSourceModule(false), source);
    EXPECT_FALSE(base->IsModified());
}

// ---------------------------------------------------------------------------
// Types that carry a class

TEST_F(EditSlotsTest, TypeClassGivesEachSlotANestedClassOfAFreeName) {
    Slot* corner = AddSlot(cls, "Corner", SlotInteger);
    Slot* edge = AddSlot(cls, "Edge", SlotInteger);
    Slot* taken = AddSlot(cls, "Existing", SlotNestedClass);
    auto* existing = new ModelClass(base, taken);
    taken->SetNestedClass(existing);
    // The nested class bears another name than its slot "Existing", so the clash lies in the names
    // of the classes and not in those of the slots.
    existing->SetName("Corner");   // Shape::Corner is taken
    base->GetClassList().Append(existing);
    Run({corner, edge}, [](DialogDriver& d, EditSlotsDialog&) {
        d.Choose("ObjectComboBox", 489, "class");
        PressOk(d);
    });
    ASSERT_NE(corner->GetNestedClass(), nullptr);
    ASSERT_NE(edge->GetNestedClass(), nullptr);
    // Shape::Corner is taken, so an underscore is added and Shape::Corner_ is free. The slot is
    // renamed with its class, so that the two stay alike. Edge meets no clash and keeps its name.
    EXPECT_STREQ(corner->GetNestedClass()->GetQualifiedNameText(), "Shape::Corner_");
    EXPECT_STREQ(corner->GetName().GetStr(), "Corner_");
    EXPECT_EQ(base->FindClass("Shape::Edge"), edge->GetNestedClass());
}

TEST_F(EditSlotsTest, NestedClassSlotsGivenAnotherTypeDropTheirClass) {
    Slot* holder = AddSlot(cls, "Corner", SlotNestedClass);
    auto* nested = new ModelClass(base, holder);
    holder->SetNestedClass(nested);
    nested->SetName("Corner");
    base->GetClassList().Append(nested);
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Run({holder, x}, [](DialogDriver& d, EditSlotsDialog&) {
        d.Choose("ObjectComboBox", 489, "long integer");
        PressOk(d);
    });
    EXPECT_EQ(holder->GetKind(), uint32_t(SlotLong));
    EXPECT_EQ(holder->GetNestedClass(), nullptr);
    // The class has left the model along with the link from its slot. It is looked up by name, as
    // the pointer nested may no longer be valid here.
    EXPECT_EQ(base->FindClass("Shape::Corner"), nullptr);
}

// ---------------------------------------------------------------------------
// The road through the model

TEST_F(EditSlotsTest, ModelRunsTheDialogAndReportsWhetherItWrote) {
    Slot* x = AddSlot(cls, "x", SlotInteger);
    Slot* y = AddSlot(cls, "y", SlotInteger);
    IndexedRefList list;
    list.Append(x);
    list.Append(y);
    // This test goes through the class and not through the maker, so it checks how the dialog's
    // end code becomes true or false. A script is registered for each opening.
    WhenAsked<EditSlotsDialog>([](DialogDriver& d, EditSlotsDialog&) {
        d.Choose("ObjectComboBox", 489, "float");
        PressOk(d);
    });
    EXPECT_TRUE(cls->EditSlots(main.get(), list));
    EXPECT_EQ(y->GetKind(), uint32_t(SlotFloat));
    WhenAsked<EditSlotsDialog>([](DialogDriver& d, EditSlotsDialog&) { d.Press("CancelButton", 2); });
    EXPECT_FALSE(cls->EditSlots(main.get(), list));
    // Takes the maker away, so this has to come after the two runs that need it. No script is
    // registered for the last call, as no dialog may open.
    UninstallMultipleDialogs();
    EXPECT_FALSE(cls->EditSlots(main.get(), list)) << "nothing runs without the maker";
}

TEST_F(EditSlotsTest, Screenshot) {
    Module* geometry = AddModule("geometry", false);
    Slot* width = AddSlot(cls, "width", SlotDouble);
    Slot* height = AddSlot(cls, "height", SlotDouble);
    Slot* origin = AddSlot(cls, "origin", SlotDouble);
    for (Slot* slot : {width, height, origin}) {
        slot->SetAccess(AccessProtected);
        // width and height become static and origin does not, so the picture shows the undecided
        // box beside fields whose values are shared.
        slot->SetStatic(slot != origin);
        slot->SetInitialValue("0.0");
        slot->SetDefinitionModule(geometry);
    }
    IndexedRefList list;
    list.Append(width);
    list.Append(height);
    list.Append(origin);
    // Built directly and shown without a modal run, so no script and no button are needed; the
    // dialog goes at the end of the test.
    EditSlotsDialog dialog(main.get(), list, cls);
    dialog.Show();
    Shot(dialog, "275_edit_slots");
}

}  // namespace
}  // namespace dialogtest
