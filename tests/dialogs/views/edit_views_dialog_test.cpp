// "Edit Views" and "Find class": one list per object base sorted without
// regard to case, the buttons by selection, New, Edit, Delete with its
// questions, Find, the "ZubView" payload and the refills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/transfer_archive.h"
#include "model/model_class.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/views/view_dialog_fixture.h"

namespace dialogtest {
namespace {

using Names = std::vector<std::string>;

class EditViewsTest : public ViewDialogTest {};

TEST_F(EditViewsTest, OneListPerObjectBaseSortedWithoutCase) {
    AddView("zeta");
    AddView("Alpha");
    AddView("beta");
    EditViewsDialog* dialog = OpenViewsList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Texts(dialog->GetList()), (Names{"Alpha", "beta", "zeta"}));
    // Asking again gives the dialog that is already open, not a second one for the same object
    // base.
    EXPECT_EQ(OpenViewsList(), dialog);
    DialogDriver d(*dialog);
    // Two controls of this dialog have the number 1; the driver tells them apart by their kind, so
    // the kind must be right in each call.
    EXPECT_TRUE(d.IsEnabled("OKButton", 1)) << "Close";
    EXPECT_TRUE(d.IsEnabled("PushButton", 1)) << "Find...";

    // Closing only schedules the deletion, which happens when events are pumped. Opened again
    // before that, the same object must come back; closed and pumped, it is gone and the object
    // base must hold no pointer to it.
    dialog->Close();
    EXPECT_EQ(OpenViewsList(), dialog) << "a list closed a moment ago stays";
    dialog->Close();
    PumpEvents();
    EXPECT_EQ(base->GetViewsDialog(), nullptr) << "the object base forgets a deleted list";
}

TEST_F(EditViewsTest, ButtonsFollowTheSelection) {
    AddView("Alpha");
    AddView("Beta");
    EditViewsDialog* dialog = OpenViewsList();
    ASSERT_NE(dialog, nullptr);
    // The selection and the buttons expected with it: Edit needs exactly one view, Delete at least
    // one.
    struct Row {
        std::initializer_list<const char*> selected;
        bool edit;
        bool remove;
    };
    for (const Row& row : {Row{{}, false, false}, Row{{"Beta"}, true, true}, Row{{"Alpha", "Beta"}, false, true}}) {
        SCOPED_TRACE(row.selected.size());
        Select(dialog->GetList(), row.selected);
        // Run by hand so that the buttons are worked out for the selection just made.
        dialog->OnSelect(nullptr);
        DialogDriver d(*dialog);
        EXPECT_EQ(d.IsEnabled("PushButton", 525), row.edit);
        EXPECT_EQ(d.IsEnabled("PushButton", 514), row.remove);
    }
}

TEST_F(EditViewsTest, NewNamesTheViewAfterText1132AndOpensItsEditor) {
    EditViewsDialog* dialog = OpenViewsList();
    ASSERT_NE(dialog, nullptr);
    // Loaded from the resources and not spelled out, so the test holds whatever the wording of the
    // text.
    const std::string unnamed = LoadResText(1132).GetStr();
    DialogDriver(*dialog).Press("PushButton", 604);
    // The list counts from 1, so this is the first view.
    auto* first = static_cast<View*>(base->GetViewList().GetObject(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ViewNames(), Names{unnamed});
    EXPECT_TRUE(base->IsModified());
    ASSERT_NE(first->GetEditDialog(), nullptr) << "the editor of the new view opens";
    EXPECT_TRUE(WindowOf(first->GetEditDialog())->IsVisible());
    // Listed at once, also when its editor is cancelled.
    DialogDriver(*WindowOf(first->GetEditDialog())).Press("CancelButton", 2);
    EXPECT_EQ(Texts(dialog->GetList()), Names{unnamed});
    EXPECT_EQ(Selected(dialog->GetList()), Names{unnamed});

    dialog->OnNew(nullptr);
    dialog->OnNew(nullptr);
    // The plain text is taken by the first view, so the next ones get a number after it, starting
    // with 1.
    EXPECT_EQ(ViewNames(), (Names{unnamed, unnamed + "1", unnamed + "2"}));
}

TEST_F(EditViewsTest, EditOpensTheOneSelectedView) {
    View* alpha = AddView("Alpha");
    View* beta = AddView("Beta");
    EditViewsDialog* dialog = OpenViewsList();
    ASSERT_NE(dialog, nullptr);
    Select(dialog->GetList(), {"Alpha", "Beta"});
    // The handler is called directly because the button is disabled while two views are selected;
    // it must open neither editor.
    dialog->OnEdit(nullptr);
    EXPECT_EQ(alpha->GetEditDialog(), nullptr);
    EXPECT_EQ(beta->GetEditDialog(), nullptr);
    DialogDriver(*dialog).Choose("DragOutlineList", 601, "Beta");
    DialogDriver(*dialog).Press("PushButton", 525);
    EXPECT_NE(beta->GetEditDialog(), nullptr);
    EXPECT_EQ(alpha->GetEditDialog(), nullptr);
}

// The answer given to the question, the number of the question's text, which is 2098 for one view
// and 2099 for several, and the names that must be left.
struct DeleteRow {
    const char* name;
    std::initializer_list<const char*> selected;
    int answer;
    long text;
    Names left;
};

TEST_F(EditViewsTest, DeleteAsksForOneOrSeveralViews) {
    const DeleteRow rows[] = {
        {"one, No", {"Beta"}, MessageResultNo, 2098, {"Alpha", "Beta", "Gamma"}},
        {"one, Yes", {"Beta"}, MessageResultYes, 2098, {"Alpha", "Gamma"}},
        {"two, Yes", {"Alpha", "Gamma"}, MessageResultYes, 2099, {"Beta"}},
    };
    for (const DeleteRow& row : rows) {
        SCOPED_TRACE(row.name);
        while (base->GetViewList().Count() > 0) delete static_cast<View*>(base->GetViewList().GetObject(1));
        // Made anew for each row and put into all three views, so that its records can be counted
        // after the deletion.
        ModelClass* cls = AddClass("Shape");
        View* beta = nullptr;
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            View* view = AddView(name, {cls});
            if (std::string(name) == "Beta") beta = view;
        }
        EditViewsDialog* dialog = OpenViewsList();
        ASSERT_NE(dialog, nullptr);
        // The dialog may be the one left open by the row before; the refill makes it show the
        // views just made.
        dialog->Refresh();
        // Beta's editor is open during the deletion, so the row that deletes Beta also covers a
        // view that goes while its own dialog is shown.
        OpenViewEditor(beta);
        Select(dialog->GetList(), row.selected);
        dialog->OnSelect(nullptr);
        // The log is emptied so that message 0 below is the one of this row.
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(row.answer);
        DialogDriver(*dialog).Press("PushButton", 514);
        ExpectMessage(0, row.text, 3081, MessageStyleYesNo | MessageStyleDefYes);
        EXPECT_EQ(ViewNames(), row.left);
        EXPECT_EQ(Texts(dialog->GetList()), row.left);
        EXPECT_EQ(base->IsModified(), row.answer == MessageResultYes);
        // The class was in three views, so three records must be left after No, two after Beta is
        // deleted, and one after Alpha and Gamma are.
        EXPECT_EQ(cls->GetViewRecords().Count(), static_cast<int32_t>(row.left.size()))
            << "the class keeps places only in the views left";
        delete cls;
    }
}

TEST_F(EditViewsTest, FindSelectsTheViewsOfAClass) {
    // Shape is put into Alpha and Gamma only, and Lonely into no view at all.
    auto classes = AddClasses({"Shape", "Lonely"});
    AddView("Alpha", {classes[0]});
    AddView("Beta");
    AddView("Gamma", {classes[0]});
    EditViewsDialog* dialog = OpenViewsList();
    ASSERT_NE(dialog, nullptr);
    // Beta is selected first, to show that a find replaces the selection and does not add to it.
    Select(dialog->GetList(), {"Beta"});

    // Through "Find class": the name typed and OK.
    Answer(1, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 484, "Shape"); });
    // The answer for "Find class" is set up before this press, which returns only after that
    // dialog has ended.
    DialogDriver(*dialog).Press("PushButton", 1);
    EXPECT_EQ(Selected(dialog->GetList()), (Names{"Alpha", "Gamma"}));
    // Two views are selected now, so the find has to update the buttons as a click in the list
    // would.
    EXPECT_FALSE(DialogDriver(*dialog).IsEnabled("PushButton", 525));

    // Cancelled: nothing happens.
    Answer(0, [](DialogDriver& d, ModalDialog&) { d.Type("Edit", 484, "Lonely"); });
    dialog->OnFind(nullptr);
    EXPECT_EQ(Selected(dialog->GetList()), (Names{"Alpha", "Gamma"}));

    // Three ways to find nothing, all with the same message: a class in no view, a name no class
    // has, and a name that differs from "Shape" only in case, which shows that case counts here
    // although the list is sorted without it.
    for (const char* missing : {"Lonely", "Nowhere", "shape"}) {
        SCOPED_TRACE(missing);
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(dialog->SelectViewsOf(String(missing)));
        ExpectMessage(0, 1096, 3221, MessageStyleOk);
        EXPECT_EQ(Selected(dialog->GetList()), (Names{"Alpha", "Gamma"})) << "the selection is kept";
    }
}

TEST_F(EditViewsTest, FindClassEndsOnlyWithAName) {
    // The dialog is only constructed, not run, so that the result of OnOk can be checked directly:
    // 0 keeps it open, 1 ends it.
    FindClassDialog find(main.get());
    DialogDriver d(find);
    EXPECT_EQ(find.OnOk(nullptr), 0) << "empty: the dialog stays open";
    d.Type("Edit", 484, "Shape");
    EXPECT_EQ(find.OnOk(nullptr), 1);
    EXPECT_EQ(find.GetClassName().Std(), "Shape");
}

TEST_F(EditViewsTest, TheDragPayloadIsTheNameOfOneView) {
    AddView("Alpha");
    AddView("Beta");
    EditViewsDialog* dialog = OpenViewsList();
    ASSERT_NE(dialog, nullptr);
    Select(dialog->GetList(), {"Alpha", "Beta"});
    EXPECT_FALSE(dialog->PutSelectionOnDragServer()) << "only one view is dragged";
    Select(dialog->GetList(), {"Beta"});
    ASSERT_TRUE(dialog->PutSelectionOnDragServer());
    TransferArchive payload;
    // This format carries a single name with no number before it, unlike the payload of the lists
    // in "Edit view".
    ASSERT_TRUE(payload.PasteFromDragServer(GetViewFormat()));
    EXPECT_EQ(payload.GetString().Std(), "Beta");
    EXPECT_TRUE(payload.IsOk());
}

TEST_F(EditViewsTest, ARefillFollowsRenamesAndKeepsTheSelection) {
    View* alpha = AddView("Alpha");
    AddView("Beta");
    EditViewsDialog* dialog = OpenViewsList();
    ASSERT_NE(dialog, nullptr);
    Select(dialog->GetList(), {"Alpha"});
    EditViewDialog* editor = OpenViewEditor(alpha);
    ASSERT_NE(editor, nullptr);
    DialogDriver(*editor).Type("Edit", 508, "Zulu");
    DialogDriver(*editor).Press("OKButton", 1);
    // The list is refilled on activation. The selection has to follow the view and not its name or
    // its line: Alpha was first, and as Zulu it is second and still selected.
    dialog->Activate();
    EXPECT_EQ(Texts(dialog->GetList()), (Names{"Beta", "Zulu"}));
    EXPECT_EQ(Selected(dialog->GetList()), Names{"Zulu"});
}

}  // namespace
}  // namespace dialogtest

namespace dialogtest {
namespace {

using ObjectBaseEndTest = ViewDialogTest;

TEST_F(ObjectBaseEndTest, TheObjectBaseGoesWithItsViewDialogsOpen) {
    auto classes = AddClasses({"Shape", "Canvas"});
    View* alpha = AddView("Alpha", {classes[0]});
    View* beta = AddView("Beta");
    EditViewsDialog* list = OpenViewsList();
    ASSERT_NE(list, nullptr);
    EditViewDialog* alphaEditor = OpenViewEditor(alpha);
    ASSERT_NE(alphaEditor, nullptr);
    alphaEditor->OnAddAll(nullptr);   // unconfirmed lines of both classes
    EditViewDialog* betaEditor = OpenViewEditor(beta);
    ASSERT_NE(betaEditor, nullptr);
    betaEditor->Close();               // its deletion still pending
    // Counted while Beta's closed editor still waits for its deletion, so it is included; the list
    // and the two editors make the three that must be gone below.
    const size_t open = GetModelessDialogs().size();

    delete base;
    // The fixture's pointer would dangle otherwise, and whatever uses it after the test would meet
    // a deleted object.
    base = nullptr;
    // Runs the deletion still pending for Beta's editor; it must cope with the object base being
    // gone already.
    PumpEvents();
    EXPECT_EQ(GetModelessDialogs().size(), open - 3) << "every view dialog went with the object base";
}

}  // namespace
}  // namespace dialogtest
