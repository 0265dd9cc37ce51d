// "Edit view": the fill, the moves between the two lists, the OK rule, the
// write-back with its one check, the drag payload and drops, the refill and
// the classes that change elsewhere while the dialog is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/transfer_archive.h"
#include "model/model_class.h"
#include "platform/gui/dragdrop.h"
#include "services/message_box.h"
#include "tests/dialogs/views/view_dialog_fixture.h"

namespace dialogtest {
namespace {

using Names = std::vector<std::string>;

// Opens the editor on a small view before each test. The indexes follow the order given: 0 beta, 1
// Alpha, 2 gamma, 3 Delta. The view holds 1 and 2, so beta and Delta start on the left out side
// and Alpha and gamma inside. The members are public because the rows of MoveRow reach them
// through an EditViewTest reference, which protected access would not allow.
class EditViewTest : public ViewDialogTest {
public:
    EditViewTest() {
        classes = AddClasses({"beta", "Alpha", "gamma", "Delta"});
        view = AddView("Shapes", {classes[1], classes[2]});
        view->SetComment("The drawn ones.");
        dialog = OpenViewEditor(view);
    }
    DragOutlineList& Out() { return dialog->GetOutList(); }
    DragOutlineList& In() { return dialog->GetInList(); }

    std::vector<ModelClass*> classes;
    View* view = nullptr;
    EditViewDialog* dialog = nullptr;
};

TEST_F(EditViewTest, FillsFromTheViewWithBothListsSortedWithoutCase) {
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Text("Edit", 508), "Shapes");
    EXPECT_EQ(d.Text("EditorControl", 481), "The drawn ones.");
    EXPECT_TRUE(d.IsChecked("CheckBox", 608));
    // This list tells the two orders apart: compared by character code, "Delta" would come before
    // "beta", because capitals sort before small letters.
    EXPECT_EQ(Texts(Out()), (Names{"beta", "Delta"}));
    EXPECT_EQ(Texts(In()), (Names{"Alpha", "gamma"}));
    EXPECT_FALSE(d.Text("FixedText", 606).empty());
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    EXPECT_FALSE(d.IsEnabled("PushButton", 513)) << "nothing selected";
    EXPECT_FALSE(d.IsEnabled("PushButton", 7891));
    EXPECT_TRUE(d.IsEnabled("PushButton", 8970));
    EXPECT_TRUE(d.IsEnabled("EditorButton", 532)) << "the text editor";

    // Shown again, the same dialog comes to the front.
    EXPECT_EQ(OpenViewEditor(view), dialog);
}

// One way to change something in the dialog; each must be enough by itself to enable OK.
struct OkRuleRow {
    const char* name;
    std::function<void(DialogDriver&)> change;
};

TEST_F(EditViewTest, OkStaysDisabledUntilSomethingChanges) {
    const OkRuleRow rows[] = {
        {"name", [](DialogDriver& d) { d.Type("Edit", 508, "Outlines"); }},
        {"comment", [](DialogDriver& d) { d.Type("EditorControl", 481, "Other words."); }},
        {"box", [](DialogDriver& d) { d.Check("CheckBox", 608, false); }},
        {"add all", [](DialogDriver& d) { d.Press("PushButton", 8970); }},
        {"remove all", [](DialogDriver& d) { d.Press("PushButton", 8971); }},
        {"add one",
         [](DialogDriver& d) {
             // A line has to be chosen first, because the button 513 is disabled while nothing is
             // selected.
             d.Choose("DragOutlineList", 603, "Delta");
             d.Press("PushButton", 513);
         }},
    };
    for (const OkRuleRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes back what the row before changed. No row presses OK, so the view is still as the
        // fixture made it and OK is disabled again at the start of each row.
        dialog->Refresh();
        DialogDriver d(*dialog);
        ASSERT_FALSE(d.IsEnabled("OKButton", 1));
        row.change(d);
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    }
}

// A move and the texts expected in both lists afterwards, counted from the fixture's start of beta
// and Delta out, Alpha and gamma in.
struct MoveRow {
    const char* name;
    std::function<void(EditViewTest&)> move;
    Names out;
    Names in;
};

TEST_F(EditViewTest, MovesBetweenTheListsKeepThemSorted) {
    // The handlers are called directly. A button passes no sender here, while the double click row
    // passes the list itself; both must lead to the same move. In the first row the lines are
    // selected as Delta, beta and still arrive in sorted places: Alpha, beta, Delta, gamma.
    const MoveRow rows[] = {
        {">", [](EditViewTest& t) { Select(t.Out(), {"Delta", "beta"}); t.dialog->OnAddSelected(nullptr); },
         {}, {"Alpha", "beta", "Delta", "gamma"}},
        {">>", [](EditViewTest& t) { t.dialog->OnAddAll(nullptr); }, {}, {"Alpha", "beta", "Delta", "gamma"}},
        {"<", [](EditViewTest& t) { Select(t.In(), {"gamma"}); t.dialog->OnRemoveSelected(nullptr); },
         {"beta", "Delta", "gamma"}, {"Alpha"}},
        {"<<", [](EditViewTest& t) { t.dialog->OnRemoveAll(nullptr); }, {"Alpha", "beta", "Delta", "gamma"}, {}},
        {"double click out",
         [](EditViewTest& t) {
             Select(t.Out(), {"Delta"});
             t.dialog->OnAddSelected(&t.Out());
         },
         {"beta"}, {"Alpha", "Delta", "gamma"}},
        {"nothing selected", [](EditViewTest& t) { t.dialog->OnAddSelected(nullptr); }, {"beta", "Delta"},
         {"Alpha", "gamma"}},
    };
    for (const MoveRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Refills both lists from the view. Since no row writes to the view, each one starts from
        // the same two lists.
        dialog->Refresh();
        row.move(*this);
        EXPECT_EQ(Texts(Out()), row.out);
        EXPECT_EQ(Texts(In()), row.in);
        EXPECT_FALSE(DialogDriver(*dialog).IsEnabled("PushButton", 513)) << "the moved lines are gone";
        EXPECT_EQ(ClassesOf(view), (Names{"Alpha", "gamma"})) << "the view changes on OK only";
    }
}

TEST_F(EditViewTest, OkWritesNameCommentFlagAndClasses) {
    DialogDriver d(*dialog);
    d.Type("Edit", 508, "Outlines");
    d.Type("EditorControl", 481, "Only outlines.");
    d.Check("CheckBox", 608, false);
    // One class leaves and another joins, so the view has two classes before and after; the test
    // therefore compares names and not just the number.
    Select(In(), {"gamma"});
    dialog->OnRemoveSelected(nullptr);
    Select(Out(), {"beta"});
    dialog->OnAddSelected(nullptr);
    // Taken after all the edits and right before OK, so that the growth checked below can only
    // come from the write-back.
    const uint32_t before = view->GetChangeCount();
    d.Press("OKButton", 1);

    EXPECT_STREQ(view->GetNameText().GetStr(), "Outlines");
    EXPECT_STREQ(view->GetComment().GetStr(), "Only outlines.");
    EXPECT_FALSE(view->AddsNewClasses());
    EXPECT_EQ(ClassesOf(view), (Names{"Alpha", "beta"}));
    EXPECT_TRUE(view->ContainsClass(classes[0]));
    EXPECT_EQ(classes[2]->FindViewRecord(view), nullptr) << "a class out of the view loses its place there";
    EXPECT_GT(view->GetChangeCount(), before);
    EXPECT_TRUE(base->IsModified());
    EXPECT_FALSE(dialog->IsVisible()) << "closed after OK";
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(EditViewTest, AllInAndAllOutReachTheView) {
    dialog->OnAddAll(nullptr);
    ASSERT_TRUE(dialog->Apply());
    EXPECT_EQ(ClassesOf(view).size(), 4u);
    // Cleared between the two calls, so that the flag at the end shows that taking all classes out
    // counts as a change too.
    base->SetModified(false);
    dialog->OnRemoveAll(nullptr);
    ASSERT_TRUE(dialog->Apply());
    EXPECT_TRUE(ClassesOf(view).empty());
    EXPECT_TRUE(base->IsModified());
}

TEST_F(EditViewTest, ANameAnotherViewHasIsRefusedAndNothingIsWritten) {
    AddView("Outlines");
    DialogDriver d(*dialog);
    // Its own name passes.
    d.Type("Edit", 508, "Shapes");
    // The search for another view of that name has to skip the view being edited; otherwise no
    // view could be confirmed without renaming it.
    ASSERT_TRUE(dialog->Apply());
    EXPECT_EQ(MessageCount(), 0u);
    // The Apply above may have set the flag; cleared here, it shows at the end whether the refused
    // OK wrote anything.
    base->SetModified(false);

    d.Type("Edit", 508, "Outlines");
    d.Type("EditorControl", 481, "Changed.");
    // The comment and the classes are changed along with the name, so a write-back that stored
    // some parts before checking the name would show: the dialog lists four classes now, the view
    // must still have two.
    dialog->OnAddAll(nullptr);
    // The answer has to be queued before OnOk, because the message box is opened and answered
    // inside that call.
    ScriptedResponder::PushButton(MessageResultOk);
    // A result of 0 means that the dialog is not ended.
    EXPECT_EQ(dialog->OnOk(nullptr), 0);
    ExpectMessage(0, 962, 3082, MessageStyleOk);
    EXPECT_STREQ(view->GetNameText().GetStr(), "Shapes");
    EXPECT_STREQ(view->GetComment().GetStr(), "The drawn ones.");
    EXPECT_EQ(ClassesOf(view).size(), 2u);
    EXPECT_FALSE(base->IsModified());
    EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays open with the input";
    EXPECT_EQ(d.Text("Edit", 508), "Outlines");
}

TEST_F(EditViewTest, ARefillOnActivationFollowsChangesOfTheViewElsewhere) {
    DialogDriver d(*dialog);
    Select(Out(), {"beta"});
    d.Type("Edit", 508, "Unconfirmed");
    // Activation alone must not refill, or every switch to another window and back would lose the
    // input.
    dialog->Activate();
    EXPECT_EQ(d.Text("Edit", 508), "Unconfirmed") << "no change elsewhere: the edit stays";
    // Changes the view behind the dialog's back. The next activation notices it and fills
    // everything anew, so the typed name is dropped, Delta moves to the inner list, and beta,
    // still outside, keeps its selection.
    view->AddClass(classes[3], true);
    dialog->Activate();
    EXPECT_EQ(d.Text("Edit", 508), "Shapes");
    EXPECT_EQ(Texts(In()), (Names{"Alpha", "Delta", "gamma"}));
    EXPECT_EQ(Selected(Out()), Names{"beta"}) << "the selection survives the refill";
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
}

TEST_F(EditViewTest, ClassesDeletedMadeOrRenamedElsewhereNeverReachTheViewStale) {
    Select(Out(), {"beta"});
    dialog->OnAddSelected(nullptr);   // unconfirmed: beta joins the working copy
    // beta and Delta go, Epsilon comes, Alpha is renamed; the view itself is not touched.
    delete classes[0];
    // From here on classes[0] and classes[3] point to deleted objects; only 1 and 2 may still be
    // used.
    delete classes[3];
    AddClass("Epsilon");
    classes[1]->SetName("Aleph");
    // Nothing in the view itself has changed, so this refill has to notice the classes. Beta must
    // vanish although it was moved inside by hand, Delta goes from the other list, Epsilon appears
    // there, and Alpha shows its new name.
    dialog->Activate();
    EXPECT_EQ(Texts(Out()), (Names{"Epsilon"}));
    EXPECT_EQ(Texts(In()), (Names{"Aleph", "gamma"}));
    // The write-back must work from the refreshed lists; a pointer to the deleted beta kept in the
    // working copy would be added to the view here.
    ASSERT_TRUE(dialog->Apply());
    EXPECT_EQ(ClassesOf(view), (Names{"Aleph", "gamma"}));
}

TEST_F(EditViewTest, WithoutTheRightNothingCanBeChanged) {
    Protect(view);
    // The dialog was opened by the fixture while the right was still there, so it has to be filled
    // again to take notice of the protection.
    dialog->Refresh();
    DialogDriver d(*dialog);
    EXPECT_FALSE(d.IsEnabled("Edit", 508));
    EXPECT_TRUE(d.IsReadOnly("EditorControl", 481));
    EXPECT_FALSE(d.IsEnabled("CheckBox", 608));
    EXPECT_FALSE(d.IsEnabled("PushButton", 8970));
    Select(Out(), {"beta"});
    // Run by hand with a line selected, so that the button stays disabled for want of the right
    // and not for want of a selection.
    dialog->OnOutSelect(nullptr);
    EXPECT_FALSE(d.IsEnabled("PushButton", 513));
    // Calling the handler goes past the disabled button: the handler has to check the right
    // itself.
    dialog->OnAddAll(nullptr);
    EXPECT_EQ(Texts(In()), (Names{"Alpha", "gamma"}));
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
}

// ---------------------------------------------------------------------------
// Drag and drop

TEST_F(EditViewTest, TheDragPayloadNamesTheSelectedClassesInListOrder) {
    EXPECT_FALSE(dialog->PutSelectionOnDragServer(Out())) << "nothing selected";
    EXPECT_EQ(DragServer::GetItemCount(), 0u);
    // Selected in the reverse of the list order on purpose; the payload read below must still give
    // beta before Delta.
    Select(Out(), {"Delta", "beta"});
    ASSERT_TRUE(dialog->PutSelectionOnDragServer(Out()));
    TransferArchive payload;
    ASSERT_TRUE(payload.PasteFromDragServer(GetViewInfoFormat()));
    // The values must be read in the order they were written: first the number of names, then each
    // name.
    EXPECT_EQ(payload.GetLong(), 2);
    EXPECT_EQ(payload.GetString().Std(), "beta");
    EXPECT_EQ(payload.GetString().Std(), "Delta");
    EXPECT_TRUE(payload.IsOk());
}

// A payload of these names on the drag server, as another list's drag leaves it.
void PutNames(std::initializer_list<const char*> names) {
    // Builds what a drag of a list leaves behind: a fresh item holding the number of names and
    // then the names, so three names give the number 3 and three strings. The ASSERT at the end
    // returns from this helper only; the calling test goes on.
    DragServer::Clear();
    DragServer::NewItem();
    TransferArchive archive;
    archive.BeginWrite();
    archive.WriteLong(static_cast<int32_t>(names.size()));
    for (const char* name : names) archive.WriteString(String(name));
    ASSERT_TRUE(archive.CopyToDragServer(GetViewInfoFormat()));
}

// The payload function fills the drag server, result is the effect the drop must report, and in is
// the list expected afterwards.
struct DropRow {
    const char* name;
    std::function<void()> payload;
    uint16_t result;
    Names in;
};

TEST_F(EditViewTest, DropsOnClassesInViewTakeKnownNamesOnly) {
    // An unknown name is skipped without refusing the rest: of Delta, Nowhere and Alpha only Delta
    // is new. A payload that is foreign or damaged is refused as a whole.
    const DropRow rows[] = {
        {"known and unknown names", [] { PutNames({"Delta", "Nowhere", "Alpha"}); }, DROP_COPY,
         {"Alpha", "Delta", "gamma"}},
        {"already there", [] { PutNames({"gamma"}); }, DROP_COPY, {"Alpha", "gamma"}},
        {"foreign data",
         [] {
             DragServer::Clear();
             DragServer::CopyString(String("Delta"));
         },
         DROP_NONE, {"Alpha", "gamma"}},
        {"a count the data cannot hold",
         [] {
             DragServer::Clear();
             DragServer::NewItem();
             TransferArchive damaged;
             damaged.BeginWrite();
             // Announces far more names than the one that follows. The drop must refuse all of it
             // and not take the readable Delta first.
             damaged.WriteLong(100000);
             damaged.WriteString(String("Delta"));
             ASSERT_TRUE(damaged.CopyToDragServer(GetViewInfoFormat()));
         },
         DROP_NONE, {"Alpha", "gamma"}},
        {"a name cut short",
         [] {
             DragServer::Clear();
             DragServer::NewItem();
             TransferArchive damaged;
             damaged.BeginWrite();
             damaged.WriteLong(1);
             // The number of names is right this time, but the name itself is not a properly
             // written string: a huge number followed by a few letters. Reading it has to fail,
             // and the list stays as it was.
             damaged.WriteULong(0x10000000);
             damaged.WriteCStr("Delta");
             ASSERT_TRUE(damaged.CopyToDragServer(GetViewInfoFormat()));
         },
         DROP_NONE, {"Alpha", "gamma"}},
    };
    for (const DropRow& row : rows) {
        SCOPED_TRACE(row.name);
        dialog->Refresh();
        row.payload();
        // The drop offers a copy in every row, so a result of DROP_NONE comes from the payload and
        // not from the action.
        EXPECT_EQ(SimulateDrop(&In(), Point(10, 10), DROP_COPY), row.result);
        EXPECT_EQ(Texts(In()), row.in);
        // OK follows the accepted drop and not a difference in the lists: dropping gamma again
        // leaves the list as it was and still enables OK.
        EXPECT_EQ(DialogDriver(*dialog).IsEnabled("OKButton", 1), row.result != DROP_NONE);
    }
    EXPECT_EQ(ClassesOf(view), (Names{"Alpha", "gamma"}));
}

// The flag picks the list the drag ends on, the action is what the drop reports back, and in is
// the list expected after the drag has ended.
struct DragRow {
    const char* name;
    bool ontoOwnList;
    uint16_t action;
    Names in;
};

TEST_F(EditViewTest, AMoveOutOfClassesInViewTakesTheClassesOut) {
    // Only a move to another list removes the dragged lines. A copy leaves them, and so must a
    // move that ends on the list it came from, or gamma would be lost by dropping it where it was.
    const DragRow rows[] = {
        {"move onto not in view", false, DROP_MOVE, {"Alpha"}},
        {"copy onto not in view", false, DROP_COPY, {"Alpha", "gamma"}},
        {"move back onto itself", true, DROP_MOVE, {"Alpha", "gamma"}},
    };
    for (const DragRow& row : rows) {
        SCOPED_TRACE(row.name);
        dialog->Refresh();
        Select(In(), {"gamma"});
        // The end of the drag is scripted before the handler runs, because the handler returns
        // only when the drag is over.
        PushDragDrop(row.ontoOwnList ? &In() : &Out(), Point(10, 10), row.action);
        EXPECT_EQ(dialog->OnStartDragIn(&In()), 1);
        // Shows that the handler really started a drag and used up the scripted drop; without one
        // the copy row and the last row would pass for nothing.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        EXPECT_EQ(Texts(In()), row.in);
    }
    // A drag out of "Classes not in view" only copies: a drop on "Classes in
    // view" moves the lines there.
    dialog->Refresh();
    Select(Out(), {"beta"});
    // The drop itself moves the line here, so the source must not act on the reported move a
    // second time: beta has to be in one list only.
    PushDragDrop(&In(), Point(10, 10), DROP_MOVE);
    dialog->OnStartDragOut(&Out());
    EXPECT_EQ(Texts(In()), (Names{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(Texts(Out()), (Names{"Delta"}));
}

}  // namespace
}  // namespace dialogtest
