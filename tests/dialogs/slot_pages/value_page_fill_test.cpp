// What the value slot pages show: the fill of each kind in every flavour, the
// refill on activation after the slot changed elsewhere, and the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/container_class.h"
#include "model/datatype.h"
#include "services/text_loader.h"
#include "tests/dialogs/slot_pages/value_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using Texts = std::vector<std::string>;

// The parameter is the flavour, so what a test here states must hold on the pages of all four,
// unless it branches on GetParam().
class FillTest : public ValuePageTest, public ::testing::WithParamInterface<Support> {
protected:
    // The fixture's constructor has already run, so the object base exists, and the flavour is in
    // place before a test body can open a page.
    FillTest() { SetSupport(GetParam()); }

    // "1" and the cardinality names of the object base's container classes.
    Texts MaxCardinalityChoices() {
        // The list is read from the object base at the time of the call. The refill test relies on
        // this: after it appends a container class, a second call expects the longer list.
        Texts choices{"1"};
        for (ContainerClass* c : base->GetContainerClassList().Items<ContainerClass>())
            choices.push_back(c->GetCardinalityName().GetStr());
        return choices;
    }
};

TEST_P(FillTest, DataPageShowsTheSlot) {
    // At 150 characters this is far longer than a usual cardinality and matches none of the
    // choices, so it shows both a field that cuts text and one that accepts list entries only.
    const std::string longMax(150, 'n');
    Slot* slot = AddDataSlot("width");
    slot->SetMaxCardinality(longMax.c_str());
    slot->SetMinCardinality(0);
    slot->SetConst(true);
    slot->SetCppReference(true);
    slot->SetInitialValue("42");
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    DialogDriver d(*page);
    EXPECT_EQ(d.Text("ObjectComboBox", 499), longMax);
    // Showing the slot's own maximum must not add it to the list: the entries remain "1" and the
    // container names.
    EXPECT_EQ(d.Entries("ObjectComboBox", 499), MaxCardinalityChoices());
    EXPECT_EQ(d.Text("ObjectComboBox", 498), "0");
    // The order matters in this comparison. The data page offers "1" first, while the reference
    // and enumeration pages offer "0" first.
    EXPECT_EQ(d.Entries("ObjectComboBox", 498), (Texts{"1", "0"}));
    EXPECT_TRUE(d.IsChecked("CheckBox", 598));
    EXPECT_TRUE(d.IsChecked("CheckBox", 7905));
    EXPECT_EQ(d.Text("EditorControl", 480), "42");
    // Filling the controls must not count as input. So far the driver has only read from the page,
    // and OK has to be disabled.
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    EXPECT_EQ(page->GetText().Std(), "Shape::width");

    // The whole maximum survives an OK that changed something else.
    d.Check("CheckBox", 598, false);
    d.Press("OKButton", 1);
    EXPECT_EQ(std::string(slot->GetMaxCardinality().GetStr()), longMax);
    EXPECT_FALSE(slot->IsConst());
}

TEST_P(FillTest, ReferencePageShowsTheSlot) {
    Slot* slot = AddReference("center", point);
    slot->SetValueClassTemplateParameters("int");
    slot->SetMaxCardinality("v");
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    DialogDriver d(*page);
    // The fixture adds Shape, Point and Circle in that order; the list is expected in alphabetical
    // order.
    EXPECT_EQ(d.Entries("ObjectListBox", 477), (Texts{"Circle", "Point", "Shape"}));
    // The selection is the plain class name. The template arguments appear apart from it in field
    // 433 and not as "Point<int>".
    EXPECT_EQ(d.Selected("ObjectListBox", 477), "Point");
    EXPECT_EQ(d.Text("Edit", 433), "int");
    EXPECT_EQ(d.Text("ObjectComboBox", 499), "v");
    EXPECT_EQ(d.Entries("ObjectComboBox", 498), (Texts{"0", "1"}));
    EXPECT_EQ(d.Text("ObjectComboBox", 498), "1");
    EXPECT_EQ(page->GetText().Std(), "Shape::center") << "the qualified name after the construction";
}

TEST_P(FillTest, ReferencePageWithoutValueClassSelectsNothingAndKeepsNone) {
    Slot* slot = AddReference("center", nullptr);
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    DialogDriver d(*page);
    EXPECT_EQ(d.Selected("ObjectListBox", 477), "");
    // An unrelated edit gives OK something to store. With no selection, OK has to leave the value
    // class null and not fall back on some entry of the list.
    d.Check("CheckBox", 598, true);
    d.Press("OKButton", 1);
    EXPECT_EQ(slot->GetValueClass(), nullptr);
    EXPECT_TRUE(slot->IsConst());
}

TEST_P(FillTest, EnumerationPageShowsTheEnumerators) {
    Slot* slot = AddEnumSlot("fill");
    slot->SetInitialValue("Green");
    Slot* other = AddEnumSlot("border");
    other->SetInitialValue("Purple");
    // Two pages for different slots are open at once, and each must show the value of its own
    // slot.
    Window* page = Open(slot);
    Window* otherPage = Open(other);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(otherPage, nullptr);
    DialogDriver d(*page);
    // "Color" was imported as Red, Green, Blue, and the list shows the names sorted. "Purple" is
    // not among them, so the other page selects nothing.
    EXPECT_EQ(d.Entries("ObjectListBox", 509), (Texts{"Blue", "Green", "Red"}));
    EXPECT_EQ(d.Selected("ObjectListBox", 509), "Green");
    EXPECT_EQ(d.Entries("ObjectComboBox", 498), (Texts{"0", "1"}));
    EXPECT_EQ(DialogDriver(*otherPage).Selected("ObjectListBox", 509), "") << "no enumerator";
}

TEST_P(FillTest, FlavourControlsShowTheSlot) {
    Slot* data = AddDataSlot("width");
    Slot* reference = AddReference("center", point);
    Slot* enumeration = AddEnumSlot("fill");
    // All options are set on all three slots whatever the flavour. What differs between the runs
    // is therefore which controls exist, not what the slot holds. The pages stay open until the
    // fixture's destructor deletes them.
    for (Slot* slot : {data, reference, enumeration}) {
        slot->SetTransient(true);
        slot->SetOnDemand(true);
        slot->SetDepend(true);
        slot->SetIndexable(true);
        slot->SetSqlPrimaryKey(true);
        slot->SetSqlNotNull(true);
        slot->SetSqlType("NUMBER(7,2)");
        slot->SetSqlDefault("0");
        slot->SetSqlConstraints("CHECK (width > 0)");
        slot->SetSqlSeparateTable(true);
        slot->SetSqlForeignKeyConstraints("ON DELETE CASCADE");
        Window* page = Open(slot);
        ASSERT_NE(page, nullptr);
        DialogDriver d(*page);
        const bool isReference = slot == reference;
        // Names the slot in the failures that follow, which would otherwise not tell which of the
        // three rounds they belong to.
        SCOPED_TRACE(slot->GetName().GetStr());
        switch (GetParam()) {
        case Support::Plain:
            EXPECT_FALSE(d.Has("CheckBox", 467));
            EXPECT_FALSE(d.Has("CheckBox", 8607));
            break;
        case Support::Poet:
            EXPECT_TRUE(d.IsChecked("CheckBox", 467));
            EXPECT_TRUE(d.IsChecked("CheckBox", 468));
            // Presence is compared with isReference, so the box must also be missing on the data
            // and enumeration pages. Its state is then asked for only where it exists. Boxes 9016
            // and 9017 below follow the same pattern.
            EXPECT_EQ(d.Has("CheckBox", 469), isReference);
            if (isReference) {
                EXPECT_TRUE(d.IsChecked("CheckBox", 469));
            }
            break;
        case Support::ObjectStore:
            EXPECT_TRUE(d.IsChecked("CheckBox", 8607));
            break;
        case Support::Sql:
            EXPECT_TRUE(d.IsChecked("CheckBox", 467));
            EXPECT_TRUE(d.IsChecked("CheckBox", 9012));
            EXPECT_TRUE(d.IsChecked("CheckBox", 9013));
            EXPECT_EQ(d.Text("ObjectComboBox", 8939), "NUMBER(7,2)");
            EXPECT_EQ(d.Text("Edit", 9014), "0");
            EXPECT_EQ(d.Text("EditorControl", 9015), "CHECK (width > 0)");
            EXPECT_EQ(d.Has("CheckBox", 9016), isReference);
            if (isReference) {
                EXPECT_TRUE(d.IsChecked("CheckBox", 9016));
                EXPECT_EQ(d.Text("EditorControl", 9017), "ON DELETE CASCADE");
            }
            break;
        }
    }
}

// A change elsewhere refills the page when it is activated again, also
// within the same second; edits not applied are then lost, and the lists
// are rebuilt from the present object base.
TEST_P(FillTest, ActivationAfterAChangeElsewhereRefills) {
    Slot* slot = AddReference("center", point);
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    DialogDriver d(*page);
    // This text is never applied. It serves as a marker: it survives an activation without a
    // refill and disappears with one.
    d.Type("Edit", 433, "unsaved");
    Activate(page);
    EXPECT_EQ(d.Text("Edit", 433), "unsaved") << "nothing changed: no refill";

    slot->SetValueClass(circle);
    slot->SetMinCardinality(0);
    AddClass("Triangle");
    base->GetContainerClassList().Append(new ContainerClass(base, "s", "ZubSet", true));
    // Marking the slot comes after the changes to the class and container lists, so that the next
    // activation finds a changed slot and reads all of them.
    slot->Touch();
    Activate(page);
    // The slot never had template arguments, so the refill replaces "unsaved" with an empty text.
    EXPECT_EQ(d.Text("Edit", 433), "");
    EXPECT_EQ(d.Selected("ObjectListBox", 477), "Circle");
    // Triangle was added after the page was opened, so its presence proves that the list was
    // rebuilt and not merely reselected.
    EXPECT_EQ(d.Entries("ObjectListBox", 477), (Texts{"Circle", "Point", "Shape", "Triangle"}));
    EXPECT_EQ(d.Entries("ObjectComboBox", 498), (Texts{"0", "1"}));
    EXPECT_EQ(d.Text("ObjectComboBox", 498), "0");
    EXPECT_EQ(d.Entries("ObjectComboBox", 499), MaxCardinalityChoices());
    EXPECT_EQ(page->GetText().Std(), std::string(LoadResText(1122).GetStr()) + "center");
}

TEST_P(FillTest, ActivationRebuildsTheEnumerators) {
    Slot* slot = AddEnumSlot("fill");
    // "Black" is no enumerator yet, so the page opens without a selection. Once the enumeration
    // has it, the same stored value finds its entry, and the refill selects it.
    slot->SetInitialValue("Black");
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    DialogDriver d(*page);
    EXPECT_EQ(d.Selected("ObjectListBox", 509), "");
    color->AppendElement("Black");
    // It is the enumeration that changed, not the slot. The slot is marked as well, because the
    // refill depends on it.
    slot->Touch();
    Activate(page);
    EXPECT_EQ(d.Entries("ObjectListBox", 509), (Texts{"Black", "Blue", "Green", "Red"}));
    EXPECT_EQ(d.Selected("ObjectListBox", 509), "Black");
}

// The page keeps no pointer to a datatype deleted meanwhile: the refill
// shows no enumerators and OK keeps the slot's value.
TEST_P(FillTest, AnEnumerationDeletedMeanwhileLeavesTheValue) {
    Slot* slot = AddEnumSlot("fill");
    slot->SetInitialValue("Red");
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    delete color;
    // The fixture's pointer is cleared with the deletion so that it does not dangle.
    color = nullptr;
    slot->Touch();
    Activate(page);
    DialogDriver d(*page);
    EXPECT_TRUE(d.Entries("ObjectListBox", 509).empty());
    // Const is stored while the initial value stays "Red": an empty list without a selection must
    // not be taken for a wish to clear the value.
    d.Check("CheckBox", 598, true);
    d.Press("OKButton", 1);
    EXPECT_STREQ(slot->GetInitialValue().GetStr(), "Red");
    EXPECT_TRUE(slot->IsConst());
}

// A class chosen in the list and deleted before OK is not touched: the slot
// finds no class of that name.
TEST_P(FillTest, AValueClassDeletedBeforeOkLeavesNoValueClass) {
    Slot* slot = AddReference("center", point);
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    DialogDriver d(*page);
    d.Choose("ObjectListBox", 477, "Circle");
    // There is no Touch or activation between the deletion and OK, so the page gets no refill and
    // still has "Circle" chosen. The result is no value class at all, not a return to "Point".
    delete circle;
    circle = nullptr;
    d.Press("OKButton", 1);
    EXPECT_EQ(slot->GetValueClass(), nullptr);
}

// The title after a refill: the word for a reference or a member object and
// the slot's name.
TEST_P(FillTest, ReferenceTitleAfterARefillNamesTheKind) {
    Slot* reference = AddReference("center", point, SlotReference);
    Slot* member = AddReference("origin", point, SlotMemberClass);
    // Each slot is paired with the number of the text that its title must begin with, so both
    // kinds pass through the same steps.
    for (auto [slot, text] : {std::pair{reference, 1122L}, std::pair{member, 1123L}}) {
        Window* page = Open(slot);
        ASSERT_NE(page, nullptr);
        slot->Touch();
        Activate(page);
        const std::string expected = std::string(LoadResText(text).GetStr()) + slot->GetName().GetStr();
        EXPECT_EQ(page->GetText().Std(), expected);
        // Nothing marked the slot since the last activation, so this one does not refill, and the
        // title changes from the kind and name back to the qualified form.
        Activate(page);
        EXPECT_EQ(page->GetText().Std(), "Shape::" + std::string(slot->GetName().GetStr()))
            << "an activation without refill shows the qualified name";
    }
}

// Each test above runs once per flavour. The suffix comes from SupportName, whose results for
// these four values are plain letters, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Flavours, FillTest,
                         ::testing::Values(Support::Plain, Support::Poet, Support::ObjectStore, Support::Sql),
                         [](const ::testing::TestParamInfo<Support>& info) { return SupportName(info.param); });

}  // namespace
}  // namespace dialogtest
