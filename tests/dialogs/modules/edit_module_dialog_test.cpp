// "Edit module": what it shows, the checks of OK, what OK writes and marks,
// "Default", and the element operations New, Delete, Sort, Move out, Move in
// and the popup menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/item_orderer.h"
#include "model/instance.h"
#include "platform/gui/menu.h"
#include "tests/dialogs/modules/module_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Drives the editor of a module through its controls and handlers and compares three things: the
// module's elements, the editor's list, and the marks that a change leaves. The fixture gives the
// module header three elements of different kinds and clears the modified flag, so a test starts
// from a known order and a clean state. Modal dialogs and message boxes are answered by scripts,
// which must be queued before the action that opens them. Most tests then check both what was
// written and what stayed untouched.
class EditModuleTest : public ModuleDialogTest {
protected:
    // The order of the calls is the module order that the tests expect: comment, statement, user
    // entry. The flag is cleared last, because this setup changes the object base itself.
    EditModuleTest() {
        first = AddComment(header, "first");
        second = AddStatement(header, "define SECOND 2");
        third = AddUserEntry(header, "int third;");
        header->SetIncludeBlockerName("SHAPES_H");
        base->SetModified(false);
    }
    // Uses EXPECT, because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns a pointer. Callers therefore check for null again before they use the
    // dialog.
    EditModuleDialog* Open() {
        EditModuleDialog* dialog = OpenModule(header);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Answers the next "Move in": every element of the module, moved or copied.
    static void AnswerMoveInOfAll(Module* from, bool copy) {
        AnswerModal(1, [from, copy](ModalDialog& in) {
            DialogDriver d(in);
            // The source module is chosen before the entries are counted, so the loop selects the
            // elements of that module.
            d.Choose("ObjectListBox", 7901, Shown(from));
            auto* list = dynamic_cast<ListBox*>(d.Find("ObjectMultiListBox", 524));
            ASSERT_NE(list, nullptr);
            for (uint16_t pos = 0; pos < list->GetEntryCount(); ++pos) list->SelectEntryPos(pos);
            // Moving is what the dialog does without this button, so only a copy needs a press.
            if (copy) d.Check("RadioButton", 8032);
        });
    }
    static void AnswerPopup(uint16_t id) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::PopupMenu;
        answer.code = id;
        ScriptedResponder::Push(answer);
    }

    // Set by the constructor and kept for comparing. Once a test has deleted an element, its
    // pointer may serve as an address to look for, but must not be followed.
    CommentElement* first = nullptr;
    PreprocessorElement* second = nullptr;
    UserEntryElement* third = nullptr;
};

TEST_F(EditModuleTest, ShowsTheModuleAndItsElementsInModuleOrder) {
    // Set before the dialog opens, so that the library box has something to show; the header box
    // stays off.
    header->SetLibrary(true);
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Asks for the editor a second time; the module must still name the window that is already
    // open.
    header->ShowEditDialog(main.get());
    EXPECT_EQ(WindowOf(header->GetEditDialog()), dialog) << "one editor per module";
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Text("Edit", 508), "shapes");
    EXPECT_EQ(d.Text("Edit", 502), "shapes.h");
    EXPECT_EQ(d.Text("Edit", 7915), "SHAPES_H");
    EXPECT_FALSE(d.IsChecked("CheckBox", 452));
    EXPECT_TRUE(d.IsChecked("CheckBox", 410));
    EXPECT_EQ(ListTexts(*dialog), (std::vector<std::string>{"// first", "#define SECOND 2", "int third;"}));
    // These three buttons work on selected elements, so they are off while nothing is selected;
    // the four in the next line need no selection.
    for (uint16_t id : {7916, 514, 525}) EXPECT_FALSE(d.IsEnabled("PushButton", id)) << id;
    for (uint16_t id : {507, 420, 7917, 614}) EXPECT_TRUE(d.IsEnabled("PushButton", id)) << id;

    Select(*dialog, {second});
    for (uint16_t id : {7916, 514, 525}) EXPECT_TRUE(d.IsEnabled("PushButton", id)) << id;
    // With two elements selected, Delete stays on while Edit goes off.
    Select(*dialog, {first, third});
    EXPECT_FALSE(d.IsEnabled("PushButton", 525)) << "Edit takes one element";
    EXPECT_TRUE(d.IsEnabled("PushButton", 514));
}

TEST_F(EditModuleTest, TheDefaultModuleHasNoFileFieldsAndPassesOkWithoutAFileName) {
    Module* defaultModule = base->GetDefaultModule();
    // The default module gets an element, so that the dialog opens on one with content.
    AddComment(defaultModule, "made by the code generator");
    EditModuleDialog* dialog = OpenModule(defaultModule);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_FALSE(d.IsEnabled("Edit", 502));
    EXPECT_FALSE(d.IsEnabled("Edit", 7915));
    EXPECT_FALSE(d.IsEnabled("CheckBox", 452));
    EXPECT_FALSE(d.IsEnabled("CheckBox", 410));
    // The file name is empty, which for another module makes OK refuse with a message. Here OK
    // must close the dialog without a box.
    EXPECT_EQ(d.Text("Edit", 502), "");
    d.Press("OKButton", 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(EditModuleTest, WithoutTheRightToChangeTheModuleOnlyEditCommentOkAndCancelStay) {
    // The right is taken away before the dialog opens, so that it is built with the fields already
    // locked.
    Protect(header);
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    for (uint16_t id : {508, 502, 7915}) EXPECT_FALSE(d.IsEnabled("Edit", id)) << id;
    for (uint16_t id : {452, 410}) EXPECT_FALSE(d.IsEnabled("CheckBox", id)) << id;
    for (uint16_t id : {507, 7916, 7917, 514, 614}) EXPECT_FALSE(d.IsEnabled("PushButton", id)) << id;
    EXPECT_FALSE(d.IsEnabled("MenuButton", 604));
    // A selection updates the buttons again, and this second pass has to respect the missing right
    // too: Edit comes on, Delete does not.
    Select(*dialog, {first});
    EXPECT_TRUE(d.IsEnabled("PushButton", 525));
    EXPECT_FALSE(d.IsEnabled("PushButton", 514)) << "selecting enables nothing the user may not use";
    EXPECT_TRUE(d.IsEnabled("PushButton", 420));
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));

    // OK writes nothing, also not the list's order.
    dialog->GetList().RemoveItem(first);
    dialog->GetList().InsertItem(first, "// first");
    // Read after the list was changed and right before OK, so a difference can come from OK alone.
    const uint32_t stamp = header->GetChangeCount();
    d.Press("OKButton", 1);
    EXPECT_EQ(Texts(header), (std::vector<std::string>{"// first", "#define SECOND 2", "int third;"}));
    EXPECT_EQ(header->GetChangeCount(), stamp);
    EXPECT_FALSE(base->IsModified());
}

TEST_F(EditModuleTest, OkRefusesNamesAndFileNamesOfOtherModulesAndAnEmptyFileName) {
    // Supplies the name and the file name that the cases below collide with.
    Module* geometry = AddModule("geometry", true);
    // One refused entry: the field to fill, what to type, and the message text and help id of the
    // box that must appear. The first member is only a label for the trace.
    struct Case {
        const char* name;
        uint16_t field;
        std::string value;
        long text;
        uint32_t helpId;
    };
    // The two collisions share the message text 1225 and are told apart by the help id, 3074 for
    // the name and 3075 for the file name.
    const std::vector<Case> cases = {
        {"another module's name", 508, "geometry", 1225, 3074},
        {"no file name", 502, "", 1304, 3206},
        {"another module's file name", 502, "geometry.h", 1225, 3075},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, so that index 0 below is the box of this case.
        ScriptedResponder::ClearLog();
        EditModuleDialog* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        d.Type("Edit", c.field, c.value);
        AnswerBox(MessageResultOk);
        d.Press("OKButton", 1);
        ExpectBox(0, c.text, c.helpId, MessageStyleOk);
        EXPECT_TRUE(dialog->IsVisible());
        EXPECT_EQ(header->GetName(), "shapes");
        EXPECT_EQ(header->GetFileName(), "shapes.h");
        EXPECT_FALSE(base->IsModified()) << "nothing written";
        // A refused OK leaves the dialog open with the bad entry in it. Cancel and the pump get
        // rid of it, so the next round opens a fresh dialog with the module's own values.
        d.Press("CancelButton", 2);
        Pump();
    }
    // Its own name passes, and a file name that differs only in case is another name.
    ScriptedResponder::ClearLog();
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // The name field still holds shapes, the module's own name, which must not count as a
    // collision with itself.
    d.Type("Edit", 502, "Geometry.h");
    d.Press("OKButton", 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(header->GetFileName(), "Geometry.h");
    // The other module keeps its file name, so the two now differ in their first letter only.
    EXPECT_EQ(geometry->GetFileName(), "geometry.h");
}

TEST_F(EditModuleTest, OkWritesTheFieldsAndTheListOrderAndMarksTheModule) {
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Type("Edit", 508, "figures");
    d.Type("Edit", 502, "figures.h");
    d.Check("CheckBox", 452, true);
    d.Check("CheckBox", 410, true);
    d.Type("Edit", 7915, "FIGURES_H");
    // The user reorders the list (as a drag within it does): third, first, second.
    DragOutlineList& list = dialog->GetList();
    // Taking the item out and putting it back at position 0 turns first, second, third into third,
    // first, second. The module itself is not touched until OK.
    list.RemoveItem(third);
    list.InsertItem(third, "int third;", 0);
    // Taken after the list was reordered, so that the higher count below belongs to OK.
    const uint32_t stamp = header->GetChangeCount();
    d.Press("OKButton", 1);
    EXPECT_EQ(header->GetName(), "figures");
    // The object base must find the module under its new name, not merely show it in the module.
    EXPECT_EQ(base->FindModule("figures"), header);
    EXPECT_EQ(header->GetFileName(), "figures.h");
    EXPECT_TRUE(header->IsHeader());
    EXPECT_TRUE(header->GetLibraryFlag());
    EXPECT_EQ(header->GetIncludeBlockerSetting(), "FIGURES_H");
    EXPECT_EQ(Texts(header), (std::vector<std::string>{"int third;", "// first", "#define SECOND 2"}))
        << "module order = list order";
    // Compared with "greater", since OK may mark the module more than once for several changed
    // fields.
    EXPECT_GT(header->GetChangeCount(), stamp);
    EXPECT_TRUE(base->IsModified());
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(EditModuleTest, ANewFileNameMarksTheModulesThatIncludeThisOne) {
    // Four modules stand for four relations to the edited one: a plain include of it, an include
    // next to the command for recognised includes, a command for datatype includes, and the
    // includes command without an include of this module.
    Module* includer = AddModule("canvas");
    new IncludeModuleElement(includer, header, false);
    Module* recognising = AddModule("drawing");
    new MetaCommandElement(recognising, MetaIncludes);
    new IncludeModuleElement(recognising, header, false);
    Module* datatypeUser = AddModule("colors");
    new MetaCommandElement(datatypeUser, MetaDatatypeInclude);
    Module* unrelated = AddModule("unrelated");
    new MetaCommandElement(unrelated, MetaIncludes);

    // A snapshot of the four change counters, so that the states before and after an OK can be
    // compared by name.
    struct Stamps {
        uint32_t includer, recognising, datatypeUser, unrelated;
    };
    // Captures by reference and reads the counters at the moment of the call, so the same lambda
    // serves for every snapshot.
    auto stamps = [&] {
        return Stamps{includer->GetChangeCount(), recognising->GetChangeCount(), datatypeUser->GetChangeCount(),
                      unrelated->GetChangeCount()};
    };
    // Fields unchanged: nobody else is marked.
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Stamps before = stamps();
    // OK without an edit must not reach the including modules: a mark there would follow from
    // pressing OK alone, not from a change.
    DialogDriver(*dialog).Press("OKButton", 1);
    Stamps after = stamps();
    EXPECT_EQ(after.includer, before.includer);
    EXPECT_EQ(after.recognising, before.recognising);
    Pump();

    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Taken again after the second dialog has opened, so neither the first OK nor the opening
    // enters the comparison.
    before = stamps();
    DialogDriver d(*dialog);
    d.Type("Edit", 502, "shapes2.h");
    d.Press("OKButton", 1);
    after = stamps();
    EXPECT_GT(after.includer, before.includer);
    EXPECT_GT(after.recognising, before.recognising);
    // The file name changed, but the module is not yet the one for global types; the later part of
    // the test sets that and expects the opposite.
    EXPECT_EQ(after.datatypeUser, before.datatypeUser) << "shapes is not the global types module";
    EXPECT_EQ(after.unrelated, before.unrelated);
    Pump();

    // The global types module's new include blocker reaches the datatype includes.
    base->SetGlobalTypesModule(header);
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    before = stamps();
    DialogDriver g(*dialog);
    // Only the include blocker is edited now, so the mark on the datatype user comes from this
    // field and not from a new file name.
    g.Type("Edit", 7915, "TYPES_H");
    g.Press("OKButton", 1);
    EXPECT_GT(stamps().datatypeUser, before.datatypeUser);
    // Takes the role back from the header, so the object base no longer refers to it in this way
    // when the fixture ends.
    base->SetGlobalTypesModule(nullptr);
}

TEST_F(EditModuleTest, DefaultFillsOnlyTheTwoFieldsAndCancelLeavesTheModule) {
    // Gives the module a time stamp that can be recognised after Cancel, to show that Default did
    // not reset it.
    header->SetFileTimeStamp(12345);
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Name and header box are changed in the dialog but not applied. Default has to work from
    // these two fields, as the module itself is still called shapes and is no header.
    d.Type("Edit", 508, "Canvas Area");
    d.Check("CheckBox", 452, true);
    d.Press("PushButton", 507);
    // The expected text comes from the module's own function, fed with the values of the fields.
    // The next check looks for "canvas." on its own, so the test does not rest on that function
    // alone.
    const StringI expected = header->MakeDefaultFileName(StringI("Canvas Area"), true);
    EXPECT_EQ(d.Text("Edit", 502), expected.GetStr());
    EXPECT_NE(d.Text("Edit", 502).find("canvas."), std::string::npos);
    EXPECT_EQ(d.Text("Edit", 7915), "SHAPES_H") << "the module's own blocker setting wins";
    // The field and the module's setting are both emptied, since a setting in the module would win
    // again. Only then does Default make up a blocker from the typed name, beginning with
    // INC_CANVAS.
    d.Type("Edit", 7915, "");
    header->SetIncludeBlockerName("");
    d.Press("PushButton", 507);
    EXPECT_EQ(d.Text("Edit", 7915).rfind("INC_CANVAS", 0), 0u) << d.Text("Edit", 7915);

    d.Press("CancelButton", 2);
    EXPECT_EQ(header->GetName(), "shapes");
    EXPECT_FALSE(header->IsHeader());
    EXPECT_EQ(header->GetFileName(), "shapes.h");
    EXPECT_EQ(header->GetFileTimeStamp(), 12345u);
    // Emptying the blocker directly on the module above did not raise the flag either, so this
    // line covers the whole test.
    EXPECT_FALSE(base->IsModified());
}

TEST_F(EditModuleTest, NewAppendsOrInsertsBeforeTheSelectionAndOpensTheElementsDialog) {
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->OnNewElement(8043);
    // Positions in the element container count from 1: the fixture made three elements, so the
    // appended one is at 4.
    ModuleElement* appended = static_cast<ModuleElement*>(header->GetElements().GetObject(4));
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->GetKind(), ElementUserEntry);
    EXPECT_NE(dynamic_cast<EditUserEntryDialog*>(WindowOf(appended->GetEditDialog())), nullptr);
    EXPECT_EQ(ListTexts(*dialog).size(), 4u);
    EXPECT_TRUE(base->IsModified()) << "a new element is saved";

    Select(*dialog, {second});
    auto* menuButton = dynamic_cast<MenuButton*>(DialogDriver(*dialog).Find("MenuButton", 604));
    ASSERT_NE(menuButton, nullptr);
    // Goes through the menu button this time, so the path from the menu to the handler is tested
    // along with the handler.
    menuButton->SelectItem(8042);
    ModuleElement* inserted = static_cast<ModuleElement*>(header->GetElements().GetObject(2));
    EXPECT_EQ(inserted->GetKind(), ElementPreprocessor);
    // The new statement takes the place of the selected element, which moves down: second was at
    // position 2 and is now at 3. The check after this one looks for it there in the module.
    EXPECT_EQ(dialog->ListedElements(),
              (std::vector<ModuleElement*>{first, inserted, second, third, appended}));
    EXPECT_EQ(static_cast<ModuleElement*>(header->GetElements().GetObject(3)), second)
        << "the module's order is the list's";
    EXPECT_NE(dynamic_cast<EditPreprocessorDialog*>(WindowOf(inserted->GetEditDialog())), nullptr);

    // Three elements from the fixture and two new ones make the five that must remain.
    dialog->OnNewElement(8045);
    EXPECT_EQ(header->GetElements().GetCount(), 5) << "any other id creates nothing";
}

// The element operations write the fields first; fields that OK would refuse
// stop the operation instead of being written unchecked.
TEST_F(EditModuleTest, AnOperationWithFieldsThatOkWouldRefuseDoesNothing) {
    AddModule("geometry", true);
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DialogDriver(*dialog).Type("Edit", 508, "geometry");
    // The refusal shows a box, and its answer has to be waiting before the operation starts.
    AnswerBox(MessageResultOk);
    dialog->OnNewElement(8040);
    // The same message and help id as when OK refuses a name that is taken, because the operation
    // runs the same check on the fields.
    ExpectBox(0, 1225, 3074);
    EXPECT_EQ(header->GetName(), "shapes");
    EXPECT_EQ(header->GetElements().GetCount(), 3) << "no element made";
    EXPECT_FALSE(base->IsModified());
}

TEST_F(EditModuleTest, DeleteKeepsInstanceElementsAndSaysSoOnce) {
    ModelClass* cls = AddClass("Shape");
    auto* instance = new Instance("theShape");
    cls->AddInstance(instance);
    // Gives the header a declaration element for the instance. Such elements belong to their
    // instance and are what Delete has to leave in place.
    instance->SetDeclarationModule(header);
    auto* another = new Instance("spare");
    cls->AddInstance(another);
    another->SetDeclarationModule(header);
    base->SetModified(false);
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Collected from the module by kind, because the elements were made indirectly and the test
    // holds no pointers to them.
    std::vector<ModuleElement*> instances;
    for (ModuleElement* element : header->GetElements().Items<ModuleElement>())
        if (element->GetKind() == ElementInstanceDeclaration) instances.push_back(element);
    ASSERT_EQ(instances.size(), 2u);

    // No keeps everything.
    Select(*dialog, {first});
    AnswerBox(MessageResultNo);
    dialog->OnDelete(nullptr);
    // The module holds six elements here; after the real deletion below, five are left in the
    // list, so just one went.
    EXPECT_EQ(header->GetElements().GetCount(), 6);

    DragOutlineList& list = dialog->GetList();
    // The selection is built by hand, with the comment between the two instance elements: Delete
    // has to pass over the first one and still go on to the element after it.
    list.SetNoSelection();
    list.SelectItem(instances[0]);
    list.SelectItem(first);
    list.SelectItem(instances[1]);
    ScriptedResponder::ClearLog();
    // Two answers are queued in the order in which the boxes come: Yes for the question, then OK
    // for the note about the elements that stay.
    AnswerBox(MessageResultYes);
    AnswerBox(MessageResultOk);
    dialog->OnDelete(nullptr);
    ExpectBox(0, 1407, 3076, MessageStyleYesNo | MessageStyleDefYes);
    ExpectBox(1, 1658, 3077);
    // Two instance elements were refused, but the note comes once, so there are two boxes in total
    // and not three.
    EXPECT_EQ(Boxes().size(), 2u);
    // Searches by address, which is still possible after the element itself is gone.
    EXPECT_FALSE(header->GetElements().Contains(first));
    EXPECT_TRUE(header->GetElements().Contains(instances[0]));
    EXPECT_TRUE(header->GetElements().Contains(instances[1]));
    EXPECT_EQ(list.GetItemPos(first), DragOutlineList::NoPos) << "the deleted element's item went";
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_TRUE(base->IsModified());
}

TEST_F(EditModuleTest, SortReordersTheModuleInTheOrderDialog) {
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // "Sort" in "Change order of items" sorts the whole list by text.
    AnswerModal(1, [](ModalDialog& order) {
        DialogDriver o(order);
        auto* items = dynamic_cast<OutlineList*>(o.Find("DragOutlineList", 524));
        ASSERT_NE(items, nullptr);
        // Selects every item before "Sort" is pressed, so that the sorting covers the whole list.
        for (uint16_t pos = 0; pos < items->GetItemCount(); ++pos) items->SelectItemPos(pos);
        o.Press("PushButton", 614);
    });
    dialog->OnSort(nullptr);
    // The order follows the characters: # is 35, / is 47 and i is 105, so the statement comes
    // first and the user entry stays last.
    EXPECT_EQ(Texts(header), (std::vector<std::string>{"#define SECOND 2", "// first", "int third;"}));
    EXPECT_EQ(ListTexts(*dialog), Texts(header));
    EXPECT_TRUE(base->IsModified()) << "a new order is saved";
}

TEST_F(EditModuleTest, MoveOutMovesTheSelectedElementsToTheChosenModule) {
    Module* geometry = AddModule("geometry", true);
    AddComment(geometry, "points");
    // The editor of the receiving module is open as well, to see when its list takes up the new
    // elements.
    EditModuleDialog* target = OpenModule(geometry);
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(target, nullptr);
    // The two selected elements do not stand next to each other; the one between them must stay
    // behind.
    Select(*dialog, {first, third});
    AnswerModal(1, [&](ModalDialog& out) { DialogDriver(out).Choose("ObjectListBox", 7901, Shown(geometry)); });
    dialog->OnMoveOut(nullptr);
    EXPECT_EQ(Texts(header), std::vector<std::string>{"#define SECOND 2"});
    // The moved elements go to the end of the target and keep their order among themselves.
    EXPECT_EQ(Texts(geometry), (std::vector<std::string>{"// points", "// first", "int third;"}));
    EXPECT_EQ(ListTexts(*dialog), Texts(header));
    EXPECT_EQ(ListTexts(*target), (std::vector<std::string>{"// points"}))
        << "the receiving editor shows them after its next fill";
    // Activating the window stands for the user coming back to it, and this is when the list is
    // filled again.
    target->Activate();
    EXPECT_EQ(ListTexts(*target), Texts(geometry));
    EXPECT_TRUE(base->IsModified());

    // Cancel moves nothing.
    Select(*dialog, {second});
    // Ends the dialog with 0 instead of 1 and without choosing a module.
    AnswerModal(0);
    dialog->OnMoveOut(nullptr);
    EXPECT_EQ(Texts(header), std::vector<std::string>{"#define SECOND 2"});
}

TEST_F(EditModuleTest, MoveInPutsElementsBeforeTheSelectionInReverseOrAppendsThemInOrder) {
    Module* geometry = AddModule("geometry", true);
    AddComment(geometry, "a");
    AddComment(geometry, "b");
    AddComment(geometry, "c");
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The selected element marks the place where the others go in.
    Select(*dialog, {second});
    AnswerMoveInOfAll(geometry, false);
    dialog->OnMoveIn(nullptr);
    // The result has each later element in front of the earlier one: a goes before second, b
    // before a, c before b, which gives c, b, a.
    const std::vector<std::string> reversed = {"// first", "// c", "// b", "// a", "#define SECOND 2", "int third;"};
    EXPECT_EQ(Texts(header), reversed);
    EXPECT_EQ(ListTexts(*dialog), reversed);
    EXPECT_TRUE(Texts(geometry).empty()) << "moved";

    // Copies appended in their order; what cannot be copied is skipped.
    Module* canvas = AddModule("canvas", false);
    AddComment(canvas, "x");
    // Source elements of several kinds are prepared: a comment, an include, a statement and,
    // through the class below, a class declaration that cannot be copied.
    new IncludeModuleElement(canvas, geometry, false);
    AddStatement(canvas, "define Y 1");
    ModelClass* cls = AddClass("Area");
    cls->SetHeaderModule(canvas);
    // Taken once the source is complete. It serves twice: as the base of the expected copies and
    // as proof that the source is unchanged.
    const std::vector<std::string> canvasBefore = Texts(canvas);
    // Without a selection the elements are appended, so they keep their order this time.
    dialog->GetList().SetNoSelection();
    AnswerMoveInOfAll(canvas, true);
    dialog->OnMoveIn(nullptr);
    std::vector<std::string> expected = reversed;
    // The expected copies are the source's texts in their order, less the class declaration, which
    // is recognised by its text.
    for (const std::string& text : canvasBefore)
        if (text.find("class declaration") == std::string::npos) expected.push_back(text);
    EXPECT_EQ(Texts(header), expected);
    EXPECT_EQ(ListTexts(*dialog), expected);
    EXPECT_EQ(Texts(canvas), canvasBefore) << "a copy leaves the source";
}

TEST_F(EditModuleTest, MoveInMovesNothingOutOfAModuleTheUserMayNotChange) {
    Module* geometry = AddModule("geometry", true);
    AddComment(geometry, "a");
    AddComment(geometry, "b");
    // It is the source that is protected here, while the module being edited may still be changed.
    Protect(geometry);
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> before = Texts(header);
    // The move runs first and must bring nothing; the copy then brings the elements once. If the
    // move had worked after all, the list at the end would show them twice.
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        AnswerMoveInOfAll(geometry, copy);
        // A box is expected for the move alone. An answer queued for the copy as well would stay
        // behind unused.
        if (!copy) AnswerBox(MessageResultOk);
        dialog->OnMoveIn(nullptr);
        EXPECT_EQ(Texts(geometry), (std::vector<std::string>{"// a", "// b"})) << "the source keeps its elements";
    }
    ExpectBox(0, 1576, 0);
    // The log is not cleared between the two rounds, so this count covers both.
    EXPECT_EQ(Boxes().size(), 1u) << "a copy is no change of the source";
    // Nothing is selected in the dialog, so the copies follow the header's own elements in their
    // original order.
    std::vector<std::string> copied = before;
    copied.insert(copied.end(), {"// a", "// b"});
    EXPECT_EQ(Texts(header), copied);
    EXPECT_EQ(ListTexts(*dialog), copied);
}

TEST_F(EditModuleTest, ThePopupOffersItemsByTheSelectionAndRunsTheChosenOne) {
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    std::vector<uint16_t> offered;
    // Queues the answer for one popup menu. Its action notes the ids of the menu's items while the
    // menu exists, because the menu cannot be looked at after the call; the id passed in is then
    // the user's choice.
    auto record = [&offered](uint16_t chosen) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::PopupMenu;
        answer.code = chosen;
        answer.action = [&offered](void* menu) {
            // Emptied for each menu, so that the list holds the items of the last one.
            offered.clear();
            auto* popup = static_cast<PopupMenu*>(menu);
            for (uint16_t pos = 0; pos < popup->GetItemCount(); ++pos) offered.push_back(popup->GetItemId(pos));
        };
        ScriptedResponder::Push(answer);
    };
    // An answer of 0 closes the menu without choosing an item.
    record(0);
    dialog->ShowElementMenu(nullptr);
    // The short form without a selection: items that need an element are left out.
    EXPECT_EQ(offered, (std::vector<uint16_t>{8930, 0, 8927, 0, 8929}));

    Select(*dialog, {third});
    // Chooses the entry for a new preprocessor statement, although the menu lists it in no place
    // at its top level: the expected ids below do not contain 8042.
    record(8042);
    dialog->ShowElementMenu(nullptr);
    EXPECT_EQ(offered, (std::vector<uint16_t>{8930, 8925, 8926, 0, 8927, 8928, 0, 8929}));
    // One more than the fixture's three; the new one is at position 3, counted from 1, and the
    // selected entry has moved to 4.
    EXPECT_EQ(header->GetElements().GetCount(), 4);
    EXPECT_EQ(static_cast<ModuleElement*>(header->GetElements().GetObject(3))->GetKind(), ElementPreprocessor)
        << "the new statement stands before the selected entry";

    Select(*dialog, {first, second});
    record(0);
    dialog->ShowElementMenu(nullptr);
    // With two elements selected, 8925 drops out and the other items stay.
    EXPECT_EQ(offered, (std::vector<uint16_t>{8930, 8926, 0, 8927, 8928, 0, 8929})) << "Edit takes one element";
}

TEST_F(EditModuleTest, AChangedElementShowsItsNewTextAndKeepsItsSelection) {
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Select(*dialog, {second});
    second->SetText("define SECOND 3");
    // The element reports its change here, and the open editor has to follow without being
    // activated or filled by the test.
    second->MarkChanged();
    EXPECT_EQ(ListTexts(*dialog), (std::vector<std::string>{"// first", "#define SECOND 3", "int third;"}));
    // Checked by pointer: if the item was replaced in order to show the new text, the element must
    // be selected again.
    EXPECT_EQ(dialog->SelectedElements(), std::vector<ModuleElement*>{second});
    // Deleted directly and not through the dialog, so the list has to learn of it from the
    // element's end.
    delete third;
    EXPECT_EQ(ListTexts(*dialog), (std::vector<std::string>{"// first", "#define SECOND 3"}));
}

TEST_F(EditModuleTest, UnappliedFieldsSurviveTheDialogsOwnElementOperations) {
    EditModuleDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Typed but not confirmed with OK; this is the text that a careless refill would overwrite.
    d.Type("Edit", 7915, "EDITED_H");
    Select(*dialog, {first});
    AnswerBox(MessageResultYes);
    dialog->OnDelete(nullptr);
    // Deleting the element changed the module, and activation is the point where a changed module
    // makes the dialog fill its fields. The dialog must know this change as its own.
    dialog->Activate();
    EXPECT_EQ(d.Text("Edit", 7915), "EDITED_H");
    // A change made elsewhere refills.
    header->SetIncludeBlockerName("OTHER_H");
    // Marking the module makes the change visible to the editor. This time it did not come from
    // the dialog, so the next activation replaces the typed text with the module's value.
    header->MarkChanged(true);
    dialog->Activate();
    EXPECT_EQ(d.Text("Edit", 7915), "OTHER_H");
}

}  // namespace
}  // namespace dialogtest
