// "Edit slot": the write-back - its checks, renames and nested classes, the
// definition module, "More..." and OK with its notifications.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/model_hooks.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/dialogs/slot_editor/slot_editor_fixture.h"

namespace dialogtest {
namespace {

TEST_F(SlotEditorTest, OkWritesNotifiesAndMarksTheHeaderAndTheObjectBase) {
    std::vector<Slot*> notified;
    // The hooks are one shared set, and the lambda below refers to a local vector. The saved copy
    // therefore goes back right after OK, with no fatal assertion in between that could leave the
    // function early.
    ModelHooks saved = GetModelHooks();
    GetModelHooks().onSlotChanged = [&notified](ObjectBase*, ModelClass*, Slot* slot) { notified.push_back(slot); };
    Slot* slot = AddSlot(cls, "corners", SlotInteger);
    // Both counters are read after the slot was added, so the setup itself cannot account for the
    // increase expected below.
    const uint32_t headerStamp = header->GetChangeCount();
    const uint32_t slotStamp = slot->GetChangeCount();

    DialogDriver driver(*Open(slot));
    driver.Type("EditorControl", 481, "Number of corners");
    driver.Type("ObjectComboBox", 489, "unsigned int");
    driver.Choose("ObjectListBox", 493, "Public");
    driver.Press("OKButton", 1);
    GetModelHooks() = saved;

    EXPECT_EQ(std::string(slot->GetComment().GetStr()), "Number of corners");
    EXPECT_EQ(slot->GetAccess(), AccessPublic);
    EXPECT_EQ(slot->GetKind(), SlotUnsignedInt);
    // Comparing whole vectors asks for exactly one notification, for this slot; a second call for
    // the same slot would fail too.
    EXPECT_EQ(notified, std::vector<Slot*>{slot});
    EXPECT_GT(header->GetChangeCount(), headerStamp);
    EXPECT_GT(slot->GetChangeCount(), slotStamp);
    EXPECT_TRUE(base->IsModified());
    EXPECT_EQ(MessageCount(), 0u);
    // The pointer is looked at after pending messages have run, because closing is not expected to
    // be complete when Press returns.
    Pump();
    EXPECT_EQ(slot->GetEditDialog(), nullptr) << "closed after the write-back";
}

// ---------------------------------------------------------------------------
// Checks

struct RefusalCase {
    // Also the test name suffix, which GoogleTest accepts only with letters, digits and
    // underscores: no blanks or hyphens here.
    const char* label;
    // Doubles as the switch for the setup: 1576 also protects the source module and checks
    // "static", any other number leaves both alone.
    long text;           // 0: accepted
    uint32_t helpId;
    const char* typed;   // the new name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failing row is printed as raw bytes.
void PrintTo(const RefusalCase& row, std::ostream* os) { *os << row.label; }

class RefusalTest : public SlotEditorTest, public ::testing::WithParamInterface<RefusalCase> {};

// The class is given a data slot "count" and a method "Draw" for the typed name to collide with,
// and the slot "next" is the one edited. A refused row must leave name, static flag and definition
// module as they were.
TEST_P(RefusalTest, AFailedCheckWritesNothingAndKeepsTheDialogOpen) {
    const RefusalCase& row = GetParam();
    ModelClass* node = AddClass("Node");
    AddSlot(cls, "count", SlotInteger);
    AddMethod(cls, "Draw");
    Slot* next = AddSlot(cls, "next", SlotReference);
    next->SetValueClass(node);
    if (row.text == 1576) Protect(source);

    DialogDriver driver(*Open(next));
    driver.Type("ObjectComboBox", 476, row.typed);
    if (row.text == 1576) driver.Check("CheckBox", 491);
    // The answer has to be queued before OK is pressed, since the message box comes up inside that
    // call. The accepted row queues none and expects no message.
    if (row.text) ScriptedResponder::PushButton(MessageResultOk);
    driver.Press("OKButton", 1);

    // The accepted row ends here; what follows holds for a refusal, where the old name must have
    // survived.
    if (!row.text) {
        EXPECT_EQ(std::string(next->GetName().GetStr()), row.typed);
        EXPECT_EQ(MessageCount(), 0u);
        return;
    }
    ExpectMessage(0, row.text, row.helpId, MessageStyleOk);
    EXPECT_EQ(std::string(next->GetName().GetStr()), "next");
    EXPECT_FALSE(next->IsStatic());
    EXPECT_EQ(next->GetDefinitionModule(false), nullptr);
    // Pending messages run first, so a dialog that was about to close would be gone by the time
    // its pointer is checked.
    Pump();
    ASSERT_NE(next->GetEditDialog(), nullptr);
    EXPECT_TRUE(WindowOf(next->GetEditDialog())->IsVisible());
    EXPECT_EQ(driver.Text("ObjectComboBox", 476), row.typed) << "the input stays";
}

// With "count" the new name meets an existing data slot and message 962 with help 3234 is
// expected. With "Draw" it meets a method, which is no conflict, so "next" becomes "Draw".
INSTANTIATE_TEST_SUITE_P(Checks, RefusalTest,
                         ::testing::Values(RefusalCase{"NoAccessToTheModule", 1576, 3020, "successor"},
                                           RefusalCase{"DataSlotOfThatName", 962, 3234, "count"},
                                           RefusalCase{"MethodOfThatNameIsNoObstacle", 0, 0, "Draw"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.label; });

// ---------------------------------------------------------------------------
// Nested classes

struct NestedNameCase {
    const char* label;
    // The order matters to the test: entry i is compared with the class remembered at position i.
    std::vector<const char*> existing;   // nested classes of Tree already there
    const char* slotName;
    const char* typed;                   // null: only the type changes
    // The last part of the name; the class is looked up as "Tree::" followed by it, and the slot
    // carries it alone.
    const char* expected;
};

void PrintTo(const NestedNameCase& row, std::ostream* os) { *os << row.label; }

class NestedNameTest : public SlotEditorTest, public ::testing::WithParamInterface<NestedNameCase> {};

// Turning an integer slot into "class" creates a class named after the slot. If that qualified
// name is taken, underscores are added until it is free, and the slot takes the same name: with
// Node and Node_ present, "Node" ends as "Node__".
TEST_P(NestedNameTest, TheNewNestedClassGetsAFreeQualifiedName) {
    const NestedNameCase& row = GetParam();
    ModelClass* tree = AddClass("Tree");
    // Keeps the class pointers, not just the names, so the end of the test can tell that a taken
    // name still leads to the same class and was not handed to the new one.
    std::vector<ModelClass*> before;
    for (const char* name : row.existing) before.push_back(AddNestedClass(tree, name)->GetNestedClass());
    Slot* slot = AddSlot(tree, row.slotName, SlotInteger);
    // Counted after the existing nested classes were added, so the one class more expected below
    // is the new one.
    const int32_t classes = base->GetClassList().GetCount();

    DialogDriver driver(*Open(slot));
    if (row.typed) driver.Type("ObjectComboBox", 476, row.typed);
    driver.Type("ObjectComboBox", 489, "class");
    driver.Press("OKButton", 1);

    EXPECT_EQ(std::string(slot->GetName().GetStr()), row.expected);
    // The adjusted name must be put back into the control as well. It is read before any Pump,
    // while the dialog is still there to be asked.
    EXPECT_EQ(driver.Text("ObjectComboBox", 476), row.expected);
    ModelClass* nested = slot->GetNestedClass();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(slot->GetKind(), SlotNestedClass);
    // Slot and nested class point at each other, and the object base finds the class by its
    // qualified name; the three have to agree after the write-back.
    EXPECT_EQ(nested->GetEnclosingSlot(), slot);
    EXPECT_EQ(std::string(nested->GetQualifiedName().GetStr()), std::string("Tree::") + row.expected);
    EXPECT_EQ(base->FindClass(nested->GetQualifiedName().GetStr()), nested);
    EXPECT_EQ(base->GetClassList().GetCount(), classes + 1);
    for (size_t i = 0; i < before.size(); ++i) {
        const std::string qualified = std::string("Tree::") + row.existing[i];
        EXPECT_EQ(base->FindClass(qualified.c_str()), before[i]) << qualified << " keeps its class";
    }
}

// In "TypeOnlyTaken" two slots of Tree are called "Node": one already holds a class, the other is
// an integer. Nothing is typed as a name, yet the second becomes "Node_" when its type changes.
INSTANTIATE_TEST_SUITE_P(
    Names, NestedNameTest,
    ::testing::Values(NestedNameCase{"RenamedFree", {}, "child", "Node", "Node"},
                      NestedNameCase{"RenamedTaken", {"Node"}, "child", "Node", "Node_"},
                      NestedNameCase{"RenamedTakenTwice", {"Node", "Node_"}, "child", "Node", "Node__"},
                      NestedNameCase{"TypeOnlyFree", {}, "Leaf", nullptr, "Leaf"},
                      NestedNameCase{"TypeOnlyTaken", {"Node"}, "Node", nullptr, "Node_"}),
    [](const ::testing::TestParamInfo<NestedNameCase>& info) { return info.param.label; });

// The nested class has a slot of its own, so a class with content is removed too. It must vanish
// from the slot, from the lookup by name and from the class list, and no pointer to it may be used
// after OK.
TEST_F(SlotEditorTest, ChangingTheTypeAwayFromClassDeletesTheNestedClass) {
    ModelClass* tree = AddClass("Tree");
    Slot* slot = AddNestedClass(tree, "Node");
    AddSlot(slot->GetNestedClass(), "value", SlotInteger);
    const int32_t classes = base->GetClassList().GetCount();

    DialogDriver driver(*Open(slot));
    driver.Type("ObjectComboBox", 489, "integer");
    driver.Press("OKButton", 1);

    EXPECT_EQ(slot->GetKind(), SlotInteger);
    EXPECT_EQ(slot->GetNestedClass(), nullptr);
    EXPECT_EQ(base->FindClass("Tree::Node"), nullptr);
    EXPECT_EQ(base->GetClassList().GetCount(), classes - 1);
}

// The class object stays the same and just changes its name, so pointers held elsewhere remain
// valid. The lookup must follow: the new qualified name finds it, the old one finds nothing.
TEST_F(SlotEditorTest, RenamingANestedClassSlotRenamesItsClass) {
    ModelClass* tree = AddClass("Tree");
    Slot* slot = AddNestedClass(tree, "Node");
    ModelClass* nested = slot->GetNestedClass();

    DialogDriver driver(*Open(slot));
    driver.Type("ObjectComboBox", 476, "Leaf");
    driver.Press("OKButton", 1);

    EXPECT_EQ(slot->GetNestedClass(), nested);
    EXPECT_EQ(std::string(nested->GetQualifiedName().GetStr()), "Tree::Leaf");
    EXPECT_EQ(base->FindClass("Tree::Leaf"), nested);
    EXPECT_EQ(base->FindClass("Tree::Node"), nullptr);
}

// The entry "datatype" gives the slot a local datatype, named with the class in front: slot
// "Style" of "Shape" yields "Shape::Style".
TEST_F(SlotEditorTest, ALocalDatatypeTakesTheSlotsQualifiedName) {
    Slot* slot = AddSlot(cls, "Style", SlotInteger);
    DialogDriver driver(*Open(slot));
    driver.Type("ObjectComboBox", 489, "datatype");
    driver.Press("OKButton", 1);
    EXPECT_EQ(slot->GetKind(), SlotDatatype);
    EXPECT_EQ(std::string(slot->GetLocalDatatype()->GetName().GetStr()), "Shape::Style");
}

// ---------------------------------------------------------------------------
// Definition module

TEST_F(SlotEditorTest, AChosenModuleBecomesTheClassSourceModule) {
    Module* extra = new Module(base, StringI("extras"));
    extra->SetFileName("extras.cpp");
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    slot->SetStatic(true);
    slot->SetDefinitionModule(source);
    // Clears the mark left by the setup, so the later check on the object base reflects what
    // happened through the dialog.
    base->SetModified(false);
    const uint32_t slotStamp = slot->GetChangeCount();

    DialogDriver driver(*Open(slot));
    EXPECT_EQ(driver.Selected("ObjectListBox", 7901), DisplayName(source));
    driver.Choose("ObjectListBox", 7901, DisplayName(extra));
    driver.Press("OKButton", 1);

    EXPECT_EQ(slot->GetDefinitionModule(false), extra);
    // The choice reaches beyond the slot: the class itself now has the chosen module as its source
    // module.
    EXPECT_EQ(cls->GetSourceModule(false), extra);
    // Only the module changed: still a stored change.
    EXPECT_TRUE(base->IsModified());
    EXPECT_GT(slot->GetChangeCount(), slotStamp);
}

// One row is a stored state, the edit made to it and the outcome for the definition module. The
// edit is either the check box or the comment, because OK needs some change before it can be
// pressed.
struct DefinitionCase {
    const char* label;
    bool storedStatic;
    bool storedModule;    // the definition already placed in the source module
    bool checkStatic;     // the state "static" is given
    const char* comment;  // typed, to have a change
    bool expectModule;
};

TEST_F(SlotEditorTest, StaticDecidesWhetherADataSlotKeepsItsDefinition) {
    // The first row shows that the rule does not depend on touching the check box: the slot is not
    // static but has a module, the comment alone changes, and OK still takes the module away. In
    // the second row checking "static" is enough to get the source module, though none was chosen.
    const DefinitionCase rows[] = {
        {"non-static loses its definition", false, true, false, "x", false},
        {"made static gets one", false, false, true, "", true},
        {"made non-static loses it", true, true, false, "", false},
        {"static keeps it", true, true, true, "x", true},
    };
    int n = 0;
    for (const DefinitionCase& row : rows) {
        SCOPED_TRACE(row.label);
        // The counter gives value0 to value3. The slots share one class, where a repeated data
        // slot name would be refused.
        Slot* slot = AddSlot(cls, ("value" + std::to_string(n++)).c_str(), SlotInteger);
        slot->SetStatic(row.storedStatic);
        if (row.storedModule) slot->SetDefinitionModule(source);
        DialogDriver driver(*Open(slot));
        // The box is used just where the state differs, so the rows that keep the state rely on
        // the typed comment to enable OK.
        if (row.checkStatic != row.storedStatic) driver.Check("CheckBox", 491, row.checkStatic);
        if (*row.comment) driver.Type("EditorControl", 481, row.comment);
        driver.Press("OKButton", 1);
        EXPECT_EQ(slot->IsStatic(), row.checkStatic);
        EXPECT_EQ(slot->GetDefinitionModule(false), row.expectModule ? source : nullptr);
    }
}

// Virtual together with the body "= 0" makes the method pure. The module set beforehand is a
// leftover that OK has to clear, and the disabled list keeps the user from choosing one; the typed
// comment is there to enable OK.
TEST_F(SlotEditorTest, APureVirtualMethodNeverGetsADefinition) {
    Slot* slot = AddMethod(cls, "Area", "double");
    slot->SetVirtual(true);
    slot->SetBody("= 0");
    slot->SetDefinitionModule(source);
    DialogDriver driver(*Open(slot));
    EXPECT_FALSE(driver.IsEnabled("ObjectListBox", 7901));
    driver.Type("EditorControl", 481, "The area of the shape.");
    driver.Press("OKButton", 1);
    EXPECT_EQ(slot->GetDefinitionModule(false), nullptr);
}

// ---------------------------------------------------------------------------
// "More..."

TEST_F(SlotEditorTest, MoreWritesFirstThenOpensThePageOfTheNewKind) {
    // Both pages are recorded, the one for an integer slot and the one for a method, so opening
    // the page of the old kind would be noticed as well.
    RecordPage(266);
    RecordPage(271);
    Slot* slot = AddSlot(cls, "Draw", SlotInteger);
    DialogDriver driver(*Open(slot));
    driver.Type("ObjectComboBox", 489, "method");
    driver.Press("PushButton", 492);

    EXPECT_EQ(slot->GetKind(), SlotMethod);
    // The record holds the kind as it was when the page was made, which proves the order: the slot
    // is written first, then its page is chosen by the new kind.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].resource, 271);
    EXPECT_EQ(opened[0].kind, SlotMethod) << "written before the page was made";
    EXPECT_NE(slot->GetPropertiesDialog(), nullptr);
    Pump();
    ASSERT_NE(slot->GetEditDialog(), nullptr) << "the dialog stays open";
    EXPECT_TRUE(WindowOf(slot->GetEditDialog())->IsVisible());
}

TEST_F(SlotEditorTest, MoreRetitlesTheDialogWithTheNameWritten) {
    RecordPage(266);
    Slot* slot = AddSlot(cls, "Unnamed", SlotInteger);
    EditSlotDialog* dialog = Open(slot);
    DialogDriver driver(*dialog);
    // Makes sure the title starts with the old name, so the later comparison shows a real change.
    ASSERT_EQ(dialog->GetText().Std(), "Shape::Unnamed");
    driver.Type("ObjectComboBox", 476, "count");
    driver.Press("PushButton", 492);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(slot->GetName().GetStr(), std::string("count"));
    EXPECT_EQ(dialog->GetText().Std(), "Shape::count") << "the dialog left behind names the slot as it is now";
}

// A refused write does not stop "More...". The name "count" is taken, the message is answered, and
// the page for the stored slot opens: still the reference "next", hence page 267.
TEST_F(SlotEditorTest, MoreOpensThePageAlsoAfterAFailedCheck) {
    RecordPage(267);
    ModelClass* node = AddClass("Node");
    AddSlot(cls, "count", SlotInteger);
    Slot* next = AddSlot(cls, "next", SlotReference);
    next->SetValueClass(node);
    DialogDriver driver(*Open(next));
    driver.Type("ObjectComboBox", 476, "count");
    // Queued before "More..." is pressed, because the check and its message run inside that call.
    ScriptedResponder::PushButton(MessageResultOk);
    driver.Press("PushButton", 492);

    ExpectMessage(0, 962, 3234, MessageStyleOk);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].resource, 267);
    EXPECT_EQ(opened[0].name, "next") << "nothing was written";
}

}  // namespace
}  // namespace dialogtest
