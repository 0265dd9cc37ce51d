// "Edit datatypes": one list per object base, its buttons by selection,
// rights and clipboard, New, Edit, Delete, Cut, Copy and Paste, the drag
// payload and the drop, and the refills after changes elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/transfer_archive.h"
#include "gui/drag_outline_list.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/datatypes/datatype_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Drives the list dialog by control number and compares what it did in three places: the names in
// the object base, the entries of list 515, and the modified flag. The buttons are 513 New, 525
// Edit, 514 Delete, 562 Cut, 563 Copy and 564 Paste. Where a message box is expected, its answer
// is pushed on ScriptedResponder before the action that asks. The flag is cleared after the set-up
// wherever a test must show that one particular step sets it.
class EditDatatypesTest : public DatatypeDialogTest {
protected:
    // A second object base beside the fixture's.
    ObjectBase* AddObjectBase() {
        auto* other = new ObjectBase();
        app.AppendObjectBase(other);
        // Starts unmodified, so that a flag found set later comes from the paste or drop under
        // test.
        other->SetModified(false);
        return other;
    }
    // Selects the lines of these names (and only them), as clicks with Ctrl do.
    static void Select(EditDatatypesDialog& dialog, const std::vector<const char*>& names) {
        DragOutlineList& list = dialog.GetList();
        // SelectItemText adds to the selection, so the old one has to go first.
        list.SetNoSelection();
        for (const char* name : names) list.SelectItemText(String(name));
        // The handler is called directly and without an event, which brings the buttons in line
        // with the new selection before a test presses one.
        dialog.OnSelect(nullptr);
    }
    // For checks of which names arrived, not in which order: a payload lists the last selected
    // datatype first, so "Length" can land before "Color". Works on its own copy of the names.
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(EditDatatypesTest, OneListPerObjectBaseSortedByName) {
    // Added as beta, Alpha, gamma, so the order expected below cannot be the order of insertion.
    AddEnum("beta", {"B"});
    AddTypedef("Alpha", "int");
    AddTypedef("gamma", "long");
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(d.Entries("DragOutlineList", 515), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    EXPECT_EQ(OpenList(), dialog) << "shown again, not made again";

    // The second object base has no datatypes; an empty list shows that the two dialogs do not
    // share their entries.
    ObjectBase* other = AddObjectBase();
    EditDatatypesDialog* otherList = OpenList(other);
    ASSERT_NE(otherList, nullptr);
    EXPECT_NE(otherList, dialog);
    EXPECT_TRUE(DialogDriver(*otherList).Entries("DragOutlineList", 515).empty());

    // OK hides the dialog at once but leaves the object alive until Pump, which is the gap the
    // next lines use.
    d.Press("OKButton", 1);
    EXPECT_FALSE(dialog->IsVisible());
    // Opened again before the deferred delete: the same dialog stays.
    EXPECT_EQ(OpenList(), dialog);
    // The delete was pending when the dialog was reopened. It must not strike now, or the object
    // base would lose a list that is on the screen.
    Pump();
    EXPECT_EQ(base->GetDatatypesDialog(), dialog);
    EXPECT_TRUE(dialog->IsVisible());
    d.Press("OKButton", 1);
    // This time nothing reopens it, so the delete goes through. Neither dialog nor d may be used
    // after this line.
    Pump();
    EXPECT_EQ(base->GetDatatypesDialog(), nullptr) << "the object base forgot its list";
}

TEST_F(EditDatatypesTest, ButtonsFollowSelectionRightsAndClipboard) {
    Datatype* alpha = AddTypedef("Alpha", "int");
    AddTypedef("Beta", "long");
    Protect(alpha);
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // A selection and the state it should give the four buttons that depend on it.
    struct Row {
        const char* name;
        std::vector<const char*> selected;
        bool edit, copy, cut, del;
    };
    // Edit needs exactly one datatype, Copy at least one, Cut and Delete a selection without any
    // protected datatype. So Alpha and Beta together leave Copy alone enabled, although Beta by
    // itself could be deleted.
    const Row rows[] = {
        {"nothing selected", {}, false, false, false, false},
        {"one the user may change", {"Beta"}, true, true, true, true},
        {"one the user may not change: read only", {"Alpha"}, true, true, false, false},
        {"several, one of them protected", {"Alpha", "Beta"}, false, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DragOutlineList& list = dialog->GetList();
        list.SetNoSelection();
        for (const char* name : row.selected) list.SelectItemText(String(name));
        dialog->OnSelect(nullptr);
        EXPECT_EQ(d.IsEnabled("PushButton", 525), row.edit);
        EXPECT_EQ(d.IsEnabled("PushButton", 563), row.copy);
        EXPECT_EQ(d.IsEnabled("PushButton", 562), row.cut);
        EXPECT_EQ(d.IsEnabled("PushButton", 514), row.del);
        EXPECT_FALSE(d.IsEnabled("PushButton", 564)) << "the clipboard holds no datatypes";
        EXPECT_TRUE(d.IsEnabled("PushButton", 513));
    }
    // Copy works on what the user may not change, and enables Paste.
    d.Choose("DragOutlineList", 515, "Alpha");
    d.Press("PushButton", 563);
    // No activation in between: pressing Copy must itself refresh Paste.
    EXPECT_TRUE(d.IsEnabled("PushButton", 564));
    // Something else on the clipboard: Paste follows on activation.
    Clipboard::Clear();
    Clipboard::CopyString(String("text"));
    // The clipboard changed without the dialog taking part, so Paste is brought up to date here.
    dialog->Activate();
    EXPECT_FALSE(d.IsEnabled("PushButton", 564));
}

TEST_F(EditDatatypesTest, NewMakesAnUnnamedTypedefAndOpensItsEditor) {
    base->SetDefaultDatatypeComment("Describe it.");
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Read from the resources as the dialog's name for a new datatype, so the test holds whatever
    // the text says.
    const std::string unnamed = LoadResText(1132).GetStr();
    // The second round runs with the default name already taken by the first datatype.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        // Cleared in each round, or the second would pass on the flag left by the first.
        base->SetModified(false);
        d.Press("PushButton", 513);
        ASSERT_EQ(base->GetDatatypeList().Count(), i);
        // The object base counts from 1 and appends, so object i is the one just made.
        auto* made = static_cast<Datatype*>(base->GetDatatypeList().GetObject(i));
        EXPECT_EQ(made->GetName().GetStr(), unnamed) << "the same name also when taken";
        EXPECT_TRUE(made->IsTypedef());
        EXPECT_STREQ(made->GetComment().GetStr(), "Describe it.");
        EXPECT_EQ(made->GetModuleElement().GetModule(), base->GetGlobalTypesModule());
        EXPECT_TRUE(base->IsModified());
        ASSERT_NE(made->GetEditDialog(), nullptr) << "its editor is open";
        EXPECT_TRUE(made->GetEditDialog()->GetWindow()->IsVisible());
    }
    EXPECT_EQ(d.Entries("DragOutlineList", 515), (std::vector<std::string>{unnamed, unnamed}));

    // Renaming away from the default name asks nothing; the list follows.
    auto* second = static_cast<Datatype*>(base->GetDatatypeList().GetObject(2));
    // The editor is driven through its window; OK hands the new name to the datatype and thereby
    // to the list.
    DialogDriver editor(*second->GetEditDialog()->GetWindow());
    editor.Type("Edit", 508, "Area");
    editor.Press("OKButton", 1);
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_EQ(d.Entries("DragOutlineList", 515), (std::vector<std::string>{"Area", unnamed}));
}

TEST_F(EditDatatypesTest, EditOpensTheFirstSelectedDatatype) {
    Datatype* alpha = AddTypedef("Alpha", "int");
    Datatype* beta = AddTypedef("Beta", "long");
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    // Without a selection (Return or a double click on no line).
    ScriptedResponder::PushButton(MessageResultOk);
    // Called directly, because the Edit button is disabled while nothing is selected.
    dialog->OnEdit(nullptr);
    ASSERT_EQ(MessageCount(), 1u);
    ExpectMessage(0, 984, 3027, MessageStyleOk);
    EXPECT_EQ(alpha->GetEditDialog(), nullptr);

    // The button is disabled for two datatypes as well, but the handler can still be reached; it
    // then opens one editor, for the upper line.
    Select(*dialog, {"Alpha", "Beta"});
    dialog->OnEdit(nullptr);
    EXPECT_NE(alpha->GetEditDialog(), nullptr);
    EXPECT_EQ(beta->GetEditDialog(), nullptr);
}

TEST_F(EditDatatypesTest, DeleteAsksForOneOrSeveralAndMarksTheObjectBaseModified) {
    // text is the number of the question expected: 985 for one datatype, 2095 for several. left
    // holds the names that remain after the answer.
    struct Row {
        const char* name;
        std::vector<const char*> selected;
        int answer;
        long text;
        std::vector<std::string> left;
    };
    const std::vector<Row> rows = {
        {"one, OK", {"Beta"}, MessageResultOk, 985, {"Alpha", "Gamma"}},
        {"several, OK", {"Alpha", "Gamma"}, MessageResultOk, 2095, {"Beta"}},
        {"one, Cancel", {"Beta"}, MessageResultCancel, 985, {"Alpha", "Beta", "Gamma"}},
    };
    // The rows share one object base, so each first deletes what the last one left. A deleted
    // datatype leaves the list, so object 1 is the next one until the count reaches 0.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        while (base->GetDatatypeList().Count() > 0) delete static_cast<Datatype*>(base->GetDatatypeList().GetObject(1));
        for (const char* name : {"Alpha", "Beta", "Gamma"}) AddTypedef(name, "int");
        // The editor of a deleted datatype goes with it.
        auto* beta = static_cast<Datatype*>(base->GetDatatypeList().GetObject(2));
        EditDatatypeDialog* editor = OpenEditor(beta);
        ASSERT_NE(editor, nullptr);
        EditDatatypesDialog* dialog = OpenList();
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        // Cleared after the set-up, so that the flag tells whether this row's Delete changed
        // anything.
        base->SetModified(false);
        // MessageCount and the message index 0 below refer to this row alone.
        ScriptedResponder::ClearLog();
        Select(*dialog, row.selected);
        ScriptedResponder::PushButton(row.answer);
        d.Press("PushButton", 514);
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, row.text, 3026, MessageStyleOkCancel);
        EXPECT_EQ(Names(base), row.left);
        EXPECT_EQ(d.Entries("DragOutlineList", 515), row.left);
        const bool deleted = row.answer == MessageResultOk;
        EXPECT_EQ(base->IsModified(), deleted) << "a deletion is saved";
        // Beta goes in the first row; it stays in the second, where its neighbours are deleted,
        // and in the third, which is cancelled. Its editor must follow it in each case.
        const bool betaGone = std::find(row.left.begin(), row.left.end(), "Beta") == row.left.end();
        // The editor may be deleted by now, so its pointer is just passed to this query and not
        // used otherwise.
        EXPECT_EQ(IsModelessDialogOpen(editor), !betaGone);
        // Checked after a deletion; following Cancel the selection may stand and the button stay
        // enabled.
        EXPECT_FALSE(d.IsEnabled("PushButton", 514) && deleted) << "nothing selected after the refill";
    }
    // Without a selection.
    EditDatatypesDialog* dialog = OpenList();
    dialog->GetList().SetNoSelection();
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultOk);
    dialog->DeleteSelection(true);
    ASSERT_EQ(MessageCount(), 1u);
    ExpectMessage(0, 984, 3025, MessageStyleOk);
    // With false even the message about the missing selection is left out, so no answer is pushed
    // for it.
    dialog->DeleteSelection(false);
    EXPECT_EQ(MessageCount(), 1u) << "without confirmation nothing is asked";
}

TEST_F(EditDatatypesTest, WhatTheUserMayNotChangeIsNeverDeleted) {
    Datatype* alpha = AddTypedef("Alpha", "int");
    AddTypedef("Beta", "long");
    Protect(alpha);
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    // The road of a moving drag and of Cut: no question.
    Select(*dialog, {"Alpha", "Beta"});
    // One protected datatype stops the whole deletion: Beta stays too, and the object base remains
    // unmodified.
    dialog->DeleteSelection(false);
    EXPECT_EQ(Names(base), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_FALSE(base->IsModified());
}

TEST_F(EditDatatypesTest, CopyAndPasteIntoTheSameObjectBaseAppendANumber) {
    Datatype* color = AddEnum("Color", {"Red", "Green"});
    color->SetComment("Colours.");
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Choose("DragOutlineList", 515, "Color");
    d.Press("PushButton", 563);
    EXPECT_FALSE(base->IsModified()) << "copying changes nothing";
    // Pasting leaves the clipboard as it is, so it can be repeated: the first finds Color taken
    // and makes Color1, the second makes Color2.
    d.Press("PushButton", 564);
    d.Press("PushButton", 564);
    EXPECT_EQ(Names(base), (std::vector<std::string>{"Color", "Color1", "Color2"}));
    EXPECT_EQ(d.Entries("DragOutlineList", 515), (std::vector<std::string>{"Color", "Color1", "Color2"}));
    EXPECT_TRUE(base->IsModified());
    // Pasted datatypes are appended, so object 2 is Color1. It must carry the kind, elements and
    // comment of the original, not just its name.
    auto* copy = static_cast<Datatype*>(base->GetDatatypeList().GetObject(2));
    EXPECT_TRUE(copy->IsEnumeration());
    EXPECT_EQ(Elements(copy), (std::vector<std::string>{"Red", "Green"}));
    EXPECT_STREQ(copy->GetComment().GetStr(), "Colours.");
    EXPECT_EQ(copy->GetModuleElement().GetModule(), base->GetGlobalTypesModule());
}

TEST_F(EditDatatypesTest, CutDeletesWithoutAskingAndPastesIntoAnotherObjectBase) {
    AddEnum("Color", {"Red"});
    AddTypedef("Length", "double");
    AddTypedef("Area", "double");
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    Select(*dialog, {"Color", "Length"});
    DialogDriver(*dialog).Press("PushButton", 562);
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_EQ(Names(base), std::vector<std::string>{"Area"});
    EXPECT_TRUE(base->IsModified()) << "a cut is saved";

    // The cut datatypes are already deleted here, so the paste has to live on what the clipboard
    // holds itself.
    ObjectBase* other = AddObjectBase();
    EditDatatypesDialog* otherList = OpenList(other);
    ASSERT_NE(otherList, nullptr);
    // Activation is where a list looks at the clipboard again; this one took no part in the cut.
    otherList->Activate();
    DialogDriver o(*otherList);
    ASSERT_TRUE(o.IsEnabled("PushButton", 564));
    o.Press("PushButton", 564);
    // No number is appended, as neither name is taken in this object base.
    EXPECT_EQ(Sorted(Names(other)), (std::vector<std::string>{"Color", "Length"}));
    EXPECT_EQ(o.Entries("DragOutlineList", 515), (std::vector<std::string>{"Color", "Length"}));
    EXPECT_TRUE(other->IsModified());
}

TEST_F(EditDatatypesTest, TheDragPayloadAndASyntheticDrop) {
    AddEnum("Color", {"Red", "Green"});
    AddTypedef("Length", "double");
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->PutSelectionOnDragServer()) << "nothing selected, nothing to drag";
    Select(*dialog, {"Color", "Length"});
    ASSERT_TRUE(dialog->PutSelectionOnDragServer());
    // A count, then the datatypes, last selected first.
    TransferArchive payload;
    // Read back in the order written. The check stops after the first name; the rest of the
    // payload is left unread.
    ASSERT_TRUE(payload.PasteFromDragServer(GetDatatypeFormat()));
    EXPECT_EQ(payload.GetLong(), 2);
    EXPECT_STREQ(payload.GetString().GetStr(), "Length");

    ObjectBase* other = AddObjectBase();
    EditDatatypesDialog* otherList = OpenList(other);
    ASSERT_NE(otherList, nullptr);
    // No mouse drag runs: the drop takes what PutSelectionOnDragServer left on the drag server,
    // and returns the effect the target accepted.
    EXPECT_EQ(SimulateDrop(&otherList->GetList(), Point(10, 10), DROP_COPY), DROP_COPY);
    EXPECT_EQ(Sorted(Names(other)), (std::vector<std::string>{"Color", "Length"}));
    EXPECT_EQ(DialogDriver(*otherList).Entries("DragOutlineList", 515), (std::vector<std::string>{"Color", "Length"}));
    EXPECT_TRUE(other->IsModified());
    EXPECT_EQ(Names(base), (std::vector<std::string>{"Color", "Length"})) << "a copy leaves the source";

    // Anything else is refused; a damaged payload pastes nothing.
    DragServer::Clear();
    // Plain text that happens to be the name of a datatype: the format decides, not the content.
    DragServer::CopyString(String("Color"));
    EXPECT_EQ(SimulateDrop(&otherList->GetList(), Point(10, 10), DROP_COPY), DROP_NONE);
    DragServer::Clear();
    TransferArchive damaged;
    damaged.BeginWrite();
    // Announces five datatypes, but none follows. The format is right, so the reading itself has
    // to fail.
    damaged.WriteLong(5);
    ASSERT_TRUE(damaged.CopyToDragServer(GetDatatypeFormat()));
    EXPECT_EQ(SimulateDrop(&otherList->GetList(), Point(10, 10), DROP_COPY), DROP_NONE);
    // Still the two from the first drop.
    EXPECT_EQ(Names(other).size(), 2u);
}

TEST_F(EditDatatypesTest, AMovingDragDeletesTheSourcesUnlessDroppedOnTheirOwnList) {
    AddEnum("Color", {"Red"});
    AddTypedef("Length", "double");
    ObjectBase* other = AddObjectBase();
    EditDatatypesDialog* dialog = OpenList();
    EditDatatypesDialog* otherList = OpenList(other);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(otherList, nullptr);

    // Onto its own list: copies with a number; the refill cleared the selection.
    Select(*dialog, {"Color"});
    // Queues target, point and effect for the drag that OnStartDrag runs, so it has to come first.
    PushDragDrop(&dialog->GetList(), Point(10, 10), DROP_MOVE);
    EXPECT_EQ(dialog->OnStartDrag(&dialog->GetList()), 1);
    // The queued drop was used up, so the drag really took place.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    // The move ends as a copy: Color1 is appended, and the deletion that follows finds nothing
    // selected, so Color survives. Were the selection kept, the source would be lost.
    EXPECT_EQ(Names(base), (std::vector<std::string>{"Color", "Length", "Color1"}));

    // Onto another object base's list: moved.
    base->SetModified(false);
    Select(*dialog, {"Color", "Length"});
    PushDragDrop(&otherList->GetList(), Point(10, 10), DROP_MOVE);
    dialog->OnStartDrag(&dialog->GetList());
    // Color1 was not selected and stays behind.
    EXPECT_EQ(Names(base), std::vector<std::string>{"Color1"});
    EXPECT_EQ(Sorted(Names(other)), (std::vector<std::string>{"Color", "Length"}));
    EXPECT_TRUE(base->IsModified()) << "the move's deletion is saved";
    EXPECT_TRUE(other->IsModified());

    // A copying drag leaves the source.
    Select(*dialog, {"Color1"});
    PushDragDrop(&otherList->GetList(), Point(10, 10), DROP_COPY);
    dialog->OnStartDrag(&dialog->GetList());
    EXPECT_EQ(Names(base), std::vector<std::string>{"Color1"});
    // Two from the move and one from this copy.
    EXPECT_EQ(Names(other).size(), 3u);
}

TEST_F(EditDatatypesTest, TheListFollowsChangesElsewhere) {
    Datatype* color = AddEnum("Color", {"Red"});
    EditDatatypesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    // Announced changes refill at once.
    color->SetName("Hue");
    EXPECT_EQ(d.Entries("DragOutlineList", 515), std::vector<std::string>{"Hue"});
    Datatype* imported = base->ImportTypedef("int", "Count");
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(d.Entries("DragOutlineList", 515), (std::vector<std::string>{"Count", "Hue"}));
    // Deleting takes the datatype out of the object base and its list together; imported is not to
    // be used afterwards.
    delete imported;
    EXPECT_EQ(d.Entries("DragOutlineList", 515), std::vector<std::string>{"Hue"});

    // A change the list was not told of shows on its next activation.
    base->SetDatatypesDialog(nullptr);
    color->SetName("Tint");
    color->Touch();
    base->SetDatatypesDialog(dialog);
    // The old name must still show here, or the check after Activate would not prove that
    // activation did the refill.
    EXPECT_EQ(d.Entries("DragOutlineList", 515), std::vector<std::string>{"Hue"});
    dialog->Activate();
    EXPECT_EQ(d.Entries("DragOutlineList", 515), std::vector<std::string>{"Tint"});
}

}  // namespace
}  // namespace dialogtest
