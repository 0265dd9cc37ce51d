/*
 * Drives class windows through their methods and command ids, then checks the slot list, the
 * message boxes, the recorded dialogs and the model. The tests start from a new class Shape with
 * three slots, which the constructor below builds. The element dialogs are replaced by recorders
 * that append a line to `opened`, and the answers to message boxes are queued in ScriptedResponder
 * before the call that asks. Closing or losing a class deletes its window later, so tests that
 * follow a window to its end call Pump() to let the pending delete run.
 */
#include <gtest/gtest.h>

#include "classwin/class_win.h"
#include "classwin/list_window.h"
#include "foundation/transfer_archive.h"
#include "gui/dialog_base.h"
#include "gui/modeless_dialog.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/classwin/classwin_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace {

using classwintest::ClassWinTest;
using Names = std::vector<std::string>;

// Shape's slots are added as area, name, color, which is the unsorted order the tests expect. By
// name they are area, color, name, so a list that was not sorted can be told from one that was.
class ClassWindowTest : public ClassWinTest {
protected:
    ClassWindowTest() {
        shape = AddClass("Shape");
        area = AddMethod(shape, "area", "double");
        name = AddSlot(shape, "name", SlotCharPointer);
        name->SetAccess(0);
        color = AddSlot(shape, "color", SlotInteger);
        color->SetAccess(1);
        // Building the class must not count as a change: the IsModified() check at the end of the
        // command test means something because the flag starts out false here.
        base->SetModified(false);
    }
    // Plain pointers into the model. Once a test has deleted the class or a slot, directly or
    // through a command, the pointer must not be followed any more.
    ModelClass* shape;
    Slot *area, *name, *color;
};

TEST_F(ClassWindowTest, OneWindowPerClassShowsTheDeclaration) {
    shape->SetTemplate(true);
    shape->SetTemplateParameters("class T");
    shape->SetModifier("_export");
    shape->SetLibraryClass(true);
    shape->SetPersistence(2);
    base->SetPoetSupport(true);
    ClassWin* window = OpenClassWindow(shape);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(OpenClassWindow(shape), window) << "the second request raises the open window";
    window->UpdateDeclaration();
    EXPECT_EQ(window->GetText().Std(), LoadResText(1704).GetStr() + std::string(" Shape"));
    dialogtest::DialogDriver drive(*window);
    EXPECT_EQ(drive.Text("FixedText", 537), "template < class T >");
    // Just the modifier and the name are looked for, so the rest of the declaration line may
    // change without breaking this test. The whole text is printed on failure.
    EXPECT_NE(drive.Text("FixedText", 508).find("_export Shape"), std::string::npos) << drive.Text("FixedText", 508);
    EXPECT_EQ(drive.Text("FixedText", 8940), "Library class");
    EXPECT_EQ(drive.Text("FixedText", 8941), "_persistent");
    // Without a persistence flavour the text stays empty.
    base->SetPoetSupport(false);
    // The class still has persistence 2; what changed is the flag on the object base. The empty
    // text shows that both are needed before the window names a flavour.
    window->UpdateDeclaration();
    EXPECT_EQ(drive.Text("FixedText", 8941), "");
    EXPECT_EQ(Names({"area", "name", "color"}), SlotNames(window->GetSlotList())) << "unsorted: class order";
}

TEST_F(ClassWindowTest, SortAndDisplayModesUseTheWindowsOwnOptions) {
    ModelClass* circle = AddClass("Circle");
    // The superclass comes first and the subclass second: it is Circle's window that lists Shape's
    // slots below.
    base->AddInheritance(shape, circle, false, 1, "", 0);
    Slot* radius = AddSlot(circle, "radius", SlotDouble);
    radius->SetAccess(1);
    ClassWin* window = OpenClassWindow(circle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SlotNames(window->GetSlotList()), Names({"radius"})) << "own slots by default";
    // Check sets the state and Click makes the window act on it. Click does not toggle the box, or
    // IsOwnSlotsOnly() would be true afterwards.
    window->GetOwnSlotsBox().Check(false);
    window->GetOwnSlotsBox().Click();
    EXPECT_FALSE(window->IsOwnSlotsOnly());
    // Unsorted, the window's own class comes first and each class keeps its order: radius, then
    // area, name, color. By name the classes are mixed. By class the own class again comes first,
    // but the slots within a class are sorted, so Shape's part becomes area, color, name.
    struct Case {
        int32_t sort;
        Names expected;
    } cases[] = {
        {SortNone, {"radius", "area", "name", "color"}},
        {SortByName, {"area", "color", "name", "radius"}},
        {SortByClass, {"radius", "area", "color", "name"}},
    };
    // The filter command runs the options dialog on the window's own options.
    int32_t sortChoice = SortNone, displayChoice = DisplayDesign;
    // Both choices are captured by reference, so the loops below steer the next run of the editor
    // by assigning to them. Returning true accepts the options.
    SetSlotListOptionsEditor([&](Window*, SlotListOptions& options) {
        options.SetSortMode(sortChoice);
        options.SetDisplayMode(displayChoice);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        sortChoice = c.sort;
        EXPECT_TRUE(window->ExecuteCommand(765));
        EXPECT_EQ(SlotNames(window->GetSlotList()), c.expected);
        EXPECT_FALSE(window->IsOwnSlotsOnly()) << "the inherited bit stays";
    }
    EXPECT_EQ(base->GetSlotListOptions().GetSortMode(), SortNone) << "never written back";
    // Display modes: each line is the slot's text in the window's mode, and
    // changing the object base's options afterwards leaves the window alone.
    for (int32_t mode : {DisplayAnalysis, DisplayDesign, DisplayCpp}) {
        SCOPED_TRACE(mode);
        displayChoice = mode;
        window->EditFilter();
        // The object base gets a mode other than the window's, for instance 0 when the window has
        // 2. A window that shared the object base's options would be caught by the comparison
        // below.
        base->GetSlotListOptions().SetDisplayMode((mode + 1) % 3);
        // sortChoice still holds SortByClass from the loop above, so the place of area is looked
        // up and not assumed.
        const uint16_t pos = window->GetSlotList().GetItemPos(area);
        EXPECT_EQ(window->GetSlotList().GetItemText(pos).Std(),
                  std::string(area->GetDisplayText(window->GetOptions()).GetStr()));
    }
    EXPECT_NE(Texts(window->GetSlotList())[0], Texts(window->GetSlotList())[1]);
    // The editor refers to locals of this test and must be gone before they are.
    SetSlotListOptionsEditor(nullptr);
}

TEST_F(ClassWindowTest, UpdatesKeepTheSortedPlaceAndTheSelection) {
    ModelClass* circle = AddClass("Circle");
    base->AddInheritance(shape, circle, false, 1, "", 0);
    ClassWin* own = OpenClassWindow(shape);
    ClassWin* sub = OpenClassWindow(circle);
    ASSERT_TRUE(own && sub);
    sub->GetOwnSlotsBox().Check(false);
    sub->GetOwnSlotsBox().Click();
    SetSlotListOptionsEditor([](Window*, SlotListOptions& options) {
        options.SetSortMode(SortByName);
        return true;
    });
    // The editor runs for this window alone, so Shape's window is sorted by name while Circle's
    // keeps its own order.
    own->EditFilter();
    SetSlotListOptionsEditor(nullptr);
    SelectSlots(*own, {area});
    // Renamed: it moves to its sorted place and stays selected.
    area->SetName("zoom");
    // Changed(true) is what tells the open windows. The new name has to be set before it, because
    // the sorted place depends on the name.
    area->Changed(true);
    // Before the renaming the order was area, color, name, so the slot moves from position 0 to
    // position 2.
    EXPECT_EQ(SlotNames(own->GetSlotList()), Names({"color", "name", "zoom"}));
    EXPECT_TRUE(own->GetSlotList().IsItemPosSelected(2));
    // Exactly one selected line: the move neither lost the selection nor left a second one at the
    // old place.
    EXPECT_EQ(own->GetSlotList().GetSelectCount(), 1u);
    // The subclass window that lists inherited slots follows the superclass.
    EXPECT_NE(sub->GetSlotList().GetItemPos(area), OutlineList::NoPos);
    const uint16_t pos = sub->GetSlotList().GetItemPos(area);
    EXPECT_NE(sub->GetSlotList().GetItemText(pos).Std().find("zoom"), std::string::npos);
    // A subclass window with own slots only ignores inherited slots.
    sub->GetOwnSlotsBox().Check(true);
    sub->GetOwnSlotsBox().Click();
    EXPECT_TRUE(SlotNames(sub->GetSlotList()).empty());
    color->SetName("colour");
    color->Changed(true);
    EXPECT_TRUE(SlotNames(sub->GetSlotList()).empty());
    // A new slot is inserted and selected; a deleted one leaves the list.
    Slot* added = AddSlot(shape, "added", SlotInteger);
    added->Changed(true);
    EXPECT_NE(own->GetSlotList().GetItemPos(added), OutlineList::NoPos);
    // No Changed call goes with this, so the window has to learn of the deletion from the slot's
    // own end.
    delete added;
    EXPECT_EQ(own->GetSlotList().GetItemPos(added), OutlineList::NoPos);
}

TEST_F(ClassWindowTest, CommandRowsWithTheirRefusals) {
    ClassWin* window = OpenClassWindow(shape);
    ASSERT_NE(window, nullptr);
    // The recorder of runEditSlots returns this value, so command 8914 sees a dialog that ended
    // with 1 and not with the fixture's default of 0.
    editSlotsResult = 1;
    // `handled` means that the window knows the id, not that something was opened. Ids 8910 and
    // 8911 want one slot and 8914 wants several; with the wrong number they still return true but
    // open nothing. The last two rows use ids the window does not know, with and without a
    // selection.
    struct Case {
        std::vector<Slot*> selected;
        uint16_t id;
        bool handled;
        Names opens;
    } cases[] = {
        {{area}, 8910, true, {"edit area"}},
        {{area, name}, 8910, true, {}},
        {{area}, 8911, true, {"properties area"}},
        {{area, name}, 8911, true, {}},
        {{area}, 8914, true, {}},
        {{area, name}, 8914, true, {"editSlots 2"}},
        {{area}, 12345, false, {}},
        {{}, 9999, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        opened.clear();
        SelectSlots(*window, c.selected);
        EXPECT_EQ(window->ExecuteCommand(c.id), c.handled);
        EXPECT_EQ(opened, c.opens);
    }
    // Select all, then delete through the Edit menu id, confirmed.
    EXPECT_TRUE(window->ExecuteCommand(708));
    EXPECT_EQ(window->GetSlotList().GetSelectCount(), 3u);
    // The answer is queued first, because the message box asks while ExecuteCommand is still
    // running.
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_TRUE(window->ExecuteCommand(652));
    ExpectMessage(0, 946, 3190, MessageStyleOkCancel);
    EXPECT_EQ(shape->GetSlotList().Count(), 0u);
    EXPECT_TRUE(base->IsModified());
}

// "Edit slots" is modal over the class window, but the lists it opens stand
// beside it: the class can go while the dialog is up. The dialog ends and the
// window goes after the command that ran the dialog has returned.
TEST_F(ClassWindowTest, AClassThatGoesWhileEditSlotsIsUpTakesItsWindowAfterTheDialog) {
    ModelClass* gone = AddClass("Gone");
    Slot* x = AddSlot(gone, "x", SlotInteger);
    Slot* y = AddSlot(gone, "y", SlotInteger);
    ClassWin* window = OpenClassWindow(gone);
    ASSERT_NE(window, nullptr);
    SelectSlots(*window, {x, y});
    // Starts at -1 so that a dialog that never ran can be told from one that ended with 0.
    int result = -1;
    bool waitedForTheCommand = false;
    // Replaces the fixture's recorder with one that runs a real modal dialog over the class
    // window. It captures locals by reference, so it is good for this test only; the next
    // fixture's constructor sets its own maker.
    GetModelDialogMakers().runEditSlots = [&](Window* parent, ModelClass* cls, IndexedRefList&) {
        ModalDialog dialog(parent, WinBits(0));
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        // The script answers with 1. The 0 expected at the end of the test can therefore not come
        // from the script: the loss of the class ended the dialog.
        answer.code = 1;
        answer.action = [cls](void*) {
            delete cls;   // as the modules list beside the dialog may
            Pump();       // the dialog's loop goes on until the dialog has ended
        };
        ScriptedResponder::Push(answer);
        result = RunModal(&dialog);
        // Read while the command that opened the dialog is still running. The window is already
        // hidden and waiting for its delete, but it must still exist, since control returns into
        // it from here.
        waitedForTheCommand = IsDeferredDeletePending(window) && !window->IsVisible();
        return result;
    };
    EXPECT_TRUE(window->ExecuteCommand(8914));
    EXPECT_EQ(result, 0) << "the dialog ended without its class";
    EXPECT_TRUE(waitedForTheCommand);
    // The command has returned, so nothing runs inside the window any more and the pending delete
    // can go ahead.
    Pump();
    EXPECT_FALSE(IsDeferredDeletePending(window));
}

TEST_F(ClassWindowTest, DeleteAsksAndRefuses) {
    ClassWin* window = OpenClassWindow(shape);
    ASSERT_NE(window, nullptr);
    // The rows work on the same class and build on each other: 3 slots stay after the refusal and
    // after Cancel, 2 are left without color, 0 without area and name. Their order matters,
    // because color is gone after the third row. One slot asks with text 2108, two with 946, and
    // an empty selection gets error 944 with a help id of its own.
    struct Case {
        std::vector<Slot*> selected;
        int answer;              // -1: no question
        long text;
        uint32_t helpId;
        size_t slotsLeft;
    } cases[] = {
        {{}, -1, 944, 3189, 3},
        {{color}, MessageResultCancel, 2108, 3190, 3},
        {{color}, MessageResultOk, 2108, 3190, 2},
        {{area, name}, MessageResultOk, 946, 3190, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedResponder::ClearLog();
        SelectSlots(*window, c.selected);
        // The row without a question needs a button as well, since its error box also has to be
        // closed.
        ScriptedResponder::PushButton(c.answer < 0 ? MessageResultOk : c.answer);
        window->DeleteSlots(true);
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, c.text, c.helpId, 0);
        EXPECT_EQ(shape->GetSlotList().Count(), c.slotsLeft);
    }
}

TEST_F(ClassWindowTest, SlotsTheUserMayNotChangeAreNeitherDeletedNorCut) {
    // The window of a subclass lists the slots of a protected superclass.
    ModelClass* circle = AddClass("Circle");
    base->AddInheritance(shape, circle, false, 1, "", 0);
    Slot* radius = AddSlot(circle, "radius", SlotDouble);
    // Shape is protected after its slots were made and inherited, while Circle stays open to
    // changes.
    Protect(shape);
    ClassWin* window = OpenClassWindow(circle);
    ASSERT_NE(window, nullptr);
    window->GetOwnSlotsBox().Check(false);
    window->GetOwnSlotsBox().Click();
    Clipboard::Clear();
    // A marker: if cutting copied the slots before it refused, this text would no longer be there.
    Clipboard::CopyString(String("before"));
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut);
        ScriptedResponder::ClearLog();
        // The selection mixes a slot of the unprotected Circle with one of the protected Shape.
        // One protected slot is enough to refuse all of it, so radius stays too.
        SelectSlots(*window, {radius, area});
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(cut ? window->CutSlots() : window->DeleteSlots(true));
        ExpectMessage(0, 2054, 3115, MessageStyleOk);
        EXPECT_EQ(shape->GetSlotList().Count(), 3u);
        EXPECT_EQ(circle->GetSlotList().Count(), 1u);
        EXPECT_EQ(Clipboard::PasteString().Std(), "before") << "nothing copied";
    }
    // Dragged away with a move, they are copied: the source keeps them.
    ModelClass* other = AddClass("Other");
    ClassWin* target = OpenClassWindow(other);
    ASSERT_NE(target, nullptr);
    SelectSlots(*window, {area});
    // Queues the drop that StartDrag then carries out, so it has to come first.
    PushDragDrop(&target->GetSlotList(), Point(10, 10), DROP_MOVE);
    window->StartDrag();
    EXPECT_EQ(SlotNames(target->GetSlotList()), Names({"area"}));
    EXPECT_EQ(shape->GetSlotList().Count(), 3u);
}

TEST_F(ClassWindowTest, CopyAndPasteBetweenClasses) {
    ModelClass* circle = AddClass("Circle");
    ClassWin* from = OpenClassWindow(shape);
    ClassWin* to = OpenClassWindow(circle);
    ASSERT_TRUE(from && to);
    SelectSlots(*from, {area, color});
    ASSERT_TRUE(from->CopySlots());
    EXPECT_TRUE(Clipboard::HasFormat(GetSlotFormat()));
    EXPECT_FALSE(Clipboard::HasFormat(GetClassFormat())) << "no nested classes: no class payload";
    EXPECT_FALSE(Clipboard::HasFormat(GetDatatypeFormat()));
    // The text form has one name per line, with a newline after the last one too.
    EXPECT_EQ(Clipboard::PasteString().Std(), "area\ncolor\n");
    ASSERT_TRUE(to->PasteSlots());
    EXPECT_EQ(SlotNames(to->GetSlotList()), Names({"area", "color"}));
    // GetObject counts from 1, so this is area. Its return type shows that more than the name was
    // pasted.
    Slot* pasted = static_cast<Slot*>(circle->GetSlotList().GetObject(1));
    EXPECT_EQ(std::string(pasted->GetReturnType().GetStr()), "double");
    // Cut moves them: copied, then deleted without a question.
    SelectSlots(*from, {name});
    ASSERT_TRUE(from->CutSlots());
    EXPECT_EQ(SlotNames(from->GetSlotList()), Names({"area", "color"}));
    // By now the slot is gone from Shape, so the paste has to be built from the clipboard's data
    // alone.
    ASSERT_TRUE(to->PasteSlots());
    EXPECT_EQ(SlotNames(to->GetSlotList()), Names({"area", "color", "name"}));
    // Nothing of ours on the clipboard: paste does nothing.
    Clipboard::Clear();
    EXPECT_FALSE(to->PasteSlots());
}

TEST_F(ClassWindowTest, SlotsDraggedBetweenTwoWindows) {
    ModelClass* circle = AddClass("Circle");
    ClassWin* from = OpenClassWindow(shape);
    ClassWin* to = OpenClassWindow(circle);
    ASSERT_TRUE(from && to);
    Pump();
    // A move: the target gets the slots intact, the source loses them.
    SelectSlots(*from, {area, name});
    PushDragDrop(&to->GetSlotList(), Point(10, 10), DROP_MOVE);
    from->StartDrag();
    EXPECT_EQ(SlotNames(to->GetSlotList()), Names({"area", "name"}));
    EXPECT_EQ(SlotNames(from->GetSlotList()), Names({"color"}));
    Slot* moved = static_cast<Slot*>(circle->GetSlotList().GetObject(1));
    // The return type and the kind are read from the slot in the target class, to show that the
    // whole method came over and not just its name.
    EXPECT_EQ(std::string(moved->GetReturnType().GetStr()), "double");
    EXPECT_EQ(moved->GetKind(), uint32_t(SlotMethod));
}

TEST_F(ClassWindowTest, ADropThatCannotBeReadReportsFailureAndTheSourceKeepsItsSlots) {
    ClassWin* window = OpenClassWindow(shape);
    ASSERT_NE(window, nullptr);
    DragServer::Clear();
    const char damaged[] = {0x40, 0, 0, 0, 7, 0, 0, 0, 'x'};
    DragServer::CopyData(damaged, sizeof damaged, GetSlotFormat());
    // The data lies under the slot format, so the query accepts it: it goes by the format and not
    // by the content. The damage comes to light when DropSlots reads the data, and the class must
    // be unchanged after that.
    EXPECT_TRUE(window->QueryDropSlots());
    EXPECT_FALSE(window->DropSlots());
    EXPECT_EQ(shape->GetSlotList().Count(), 3u);
    // A drag whose target could not read it is not a move.
    ModelClass* circle = AddClass("Circle");
    ClassWin* other = OpenClassWindow(circle);
    ASSERT_NE(other, nullptr);
    DragServer::Clear();
    DragServer::CopyString(String("plain text"));
    EXPECT_FALSE(other->QueryDropSlots()) << "foreign data is refused";
}

TEST_F(ClassWindowTest, NewSlotAndDoubleClick) {
    ClassWin* window = OpenClassWindow(shape);
    ASSERT_NE(window, nullptr);
    window->ExecuteCommand(8909);
    // Positions count from 1, so the one equal to Count() is the last slot, which the command has
    // just appended.
    Slot* added = static_cast<Slot*>(shape->GetSlotList().GetObject(int32_t(shape->GetSlotList().Count())));
    EXPECT_EQ(std::string(added->GetName().GetStr()), LoadResText(1132).GetStr());
    EXPECT_EQ(added->GetAccess(), 2u);
    EXPECT_EQ(added->GetKind(), 0u);
    EXPECT_EQ(window->SelectedSlots(), std::vector<Slot*>({added}));
    EXPECT_EQ(opened, Names({std::string("edit ") + added->GetName().GetStr()}));
    // EditSelection opens the properties for a method while the implementation box is checked. The
    // same method with the box off gets the edit dialog, and so does the data slot color even with
    // the box on.
    struct Case {
        Slot* slot;
        bool showImplementation;
        std::string opens;
    } cases[] = {
        {area, true, "properties area"},
        {area, false, "edit area"},
        {color, true, "edit color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        opened.clear();
        window->GetShowImplementationBox().Check(c.showImplementation);
        SelectSlots(*window, {c.slot});
        window->EditSelection();
        EXPECT_EQ(opened, Names({c.opens}));
    }
    // Nothing selected: the error box with its own help id.
    window->GetSlotList().SetNoSelection();
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultOk);
    window->EditSelection();
    ExpectMessage(0, 944, 3191, MessageStyleOk);
}

TEST_F(ClassWindowTest, ThePopupOffersWhatTheSelectionAllows) {
    ClassWin* window = OpenClassWindow(shape);
    ASSERT_NE(window, nullptr);
    SelectSlots(*window, {});
    // Without a selection the commands that need a slot are left out. One slot brings in 8910,
    // 8911 and 8913; with two, 8914 takes the place of 8910 and 8911, which open nothing for
    // several slots.
    EXPECT_EQ(window->SlotMenuItems(), std::vector<uint16_t>({8909, 0, 765, 8921}));
    SelectSlots(*window, {area});
    EXPECT_EQ(window->SlotMenuItems(), std::vector<uint16_t>({8910, 8911, 8909, 8913, 0, 765, 8921}));
    SelectSlots(*window, {area, color});
    EXPECT_EQ(window->SlotMenuItems(), std::vector<uint16_t>({8914, 8909, 8913, 0, 765, 8921}));
}

TEST_F(ClassWindowTest, CloseIsDeferredAndTheClassForgetsItsWindow) {
    ClassWin* window = OpenClassWindow(shape);
    ASSERT_NE(window, nullptr);
    ObjectBaseWindow* face = shape->GetClassWindow();
    window->Close();
    EXPECT_TRUE(window->IsClosing()) << "deleted later, not inside its own handler";
    // The class points to its window until the pending delete has run. That is how the next
    // request finds the closing window and brings it back.
    EXPECT_EQ(shape->GetClassWindow(), face);
    // Asked for again before the delete: the same window comes back.
    EXPECT_EQ(OpenClassWindow(shape), window);
    EXPECT_FALSE(window->IsClosing());
    window->Close();
    Pump();
    EXPECT_EQ(shape->GetClassWindow(), nullptr);
    // A class deleted with its window open takes the window with it.
    ASSERT_NE(OpenClassWindow(shape), nullptr);
    delete shape;
    // No check follows: the test is that the pending delete gets through although the class has
    // already gone.
    Pump();
}

TEST_F(ClassWindowTest, ShowImplementationClickedBecomesTheDefaultOfLaterWindows) {
    ClassWin* first = OpenClassWindow(shape);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetShowImplementationBox().IsChecked()) << "on at the start of the run";
    first->GetShowImplementationBox().Check(false);
    // Click carries the state of the box into the default shared by all class windows. The
    // fixture's constructor sets that default back to true, so the change does not reach the next
    // test.
    first->GetShowImplementationBox().Click();
    ClassWin* second = OpenClassWindow(AddClass("Circle"));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetShowImplementationBox().IsChecked());
    EXPECT_FALSE(first->GetShowImplementationBox().IsChecked());
}

TEST_F(ClassWindowTest, Screenshot) {
    shape->SetModifier("_export");
    ClassWin* window = OpenClassWindow(shape);
    ASSERT_NE(window, nullptr);
    window->SetSizePixel(Size(520, 360));
    SelectSlots(*window, {area});
    // The picture is not compared with another one; Shot checks that it was saved and is not
    // almost empty.
    Shot(*window, "8946_class_window");
}

}  // namespace
