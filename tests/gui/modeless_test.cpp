/*
 * Checks when an open modeless dialog refills, how it is closed and deleted, and which dialog gets
 * the focus afterwards. Close hides a dialog at once and leaves the deletion to an event, so the
 * tests look at the state before and after Pump. Dialogs that are to be deleted this way are made
 * with new, and a flag outside the object records the destructor call. The list of open dialogs
 * must drop a dialog however it is deleted.
 */
#include <gtest/gtest.h>

#include "gui/dialog_layout.h"
#include "gui/modeless_dialog.h"
#include "gui_test_app.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

namespace {

// A modeless dialog on a model element with a change stamp.
class StampDialog : public ModelessDialogBase {
public:
    // Stamp and flag belong to the test, not to the dialog. The test can thus change the model
    // under an open dialog and read the flag after the dialog is gone; both must outlive it.
    explicit StampDialog(int32_t* stamp, bool* destroyed = nullptr)
        : ModelessDialogBase(nullptr, ResId(9982, RSC_MODELESSDIALOG)), stamp_(stamp), destroyed_(destroyed) {}
    ~StampDialog() override {
        if (destroyed_) *destroyed_ = true;
    }
    int32_t GetModelStamp() override { return *stamp_; }
    void Refresh() override {
        ++refills;
        // Without this the stored stamp would stay behind the model and the next activation would
        // refill again.
        StoreModelStamp();
    }
    int refills = 0;

private:
    int32_t* stamp_;
    bool* destroyed_;
};

class ModelessTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    // Pumps before the reset, so deletions still pending are carried out first.
    void TearDown() override {
        Pump();
        App().Reset();
    }
};

}  // namespace

TEST_F(ModelessTest, ActivationRefillsOnlyAfterTheModelChanged) {
    int32_t stamp = 5;
    StampDialog dialog(&stamp);
    EXPECT_EQ(dialog.GetFillStamp(), 0);
    dialog.StoreModelStamp();   // the first fill
    dialog.Activate();
    EXPECT_EQ(dialog.refills, 0) << "unchanged model";
    stamp = 6;
    dialog.Activate();
    EXPECT_EQ(dialog.refills, 1);
    dialog.Activate();
    EXPECT_EQ(dialog.refills, 1) << "the refill stored the stamp";
    // The comparison is by order, not by difference: 2 is below the stored 6, so the contents
    // stay.
    stamp = 2;
    dialog.Activate();
    EXPECT_EQ(dialog.refills, 1) << "a lower stamp does not refill";
}

TEST_F(ModelessTest, ParentIsTheApplicationWindowAndTheDialogStartsHidden) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    ModelessDialog other(nullptr);
    int32_t stamp = 0;
    StampDialog dialog(&stamp);
    // The constructor was given a null parent, so the application window is filled in, and not the
    // other modeless dialog.
    EXPECT_EQ(dialog.GetParent(), &main);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(IsModelessDialogOpen(&dialog));
    EXPECT_EQ(dialog.GetText(), String("Sample modeless"));
}

TEST_F(ModelessTest, ClosedDialogIsDeletedOnceByTheDeferredEvent) {
    int32_t stamp = 0;
    bool destroyed = false;
    auto* dialog = new StampDialog(&stamp, &destroyed);
    dialog->Show();
    EXPECT_TRUE(dialog->Close());
    EXPECT_FALSE(dialog->IsVisible()) << "hidden at once";
    EXPECT_FALSE(destroyed) << "deleted only when the event arrives";
    EXPECT_TRUE(dialog->Close());   // a second close posts a second event
    Pump();
    EXPECT_TRUE(destroyed);
    // Two events were posted but one deletion is counted; the second event must find the dialog
    // gone.
    EXPECT_EQ(App().deferredDeletes, 1);
    // The pointer no longer refers to an object and serves only as a value to look up.
    EXPECT_FALSE(IsModelessDialogOpen(dialog));
}

TEST_F(ModelessTest, CancelButtonClosesThroughTheDeferredEvent) {
    int32_t stamp = 0;
    bool destroyed = false;
    auto* dialog = new StampDialog(&stamp, &destroyed);
    CancelButton cancel(dialog, ResId(2));
    dialog->Show();
    // Takes the same path as Close: hidden now, deleted when the event arrives.
    cancel.Click();
    EXPECT_FALSE(dialog->IsVisible());
    Pump();
    EXPECT_TRUE(destroyed);
}

TEST_F(ModelessTest, OwnerDeletingAClosedDialogMakesThePendingEventHarmless) {
    int32_t stamp = 0;
    bool destroyed = false;
    auto* dialog = new StampDialog(&stamp, &destroyed);
    dialog->Close();
    EXPECT_TRUE(IsDeferredDeletePending(dialog));
    delete dialog;   // the owner deletes it first
    EXPECT_TRUE(destroyed);
    // The destructor must withdraw the pending deletion, otherwise the event would delete the
    // dialog a second time.
    EXPECT_FALSE(IsDeferredDeletePending(dialog));
    Pump();
    EXPECT_EQ(App().deferredDeletes, 0) << "the event found nothing to delete";
    EXPECT_FALSE(HandleDeferredDelete(nullptr));
}

TEST_F(ModelessTest, DestroyedDialogGivesTheFocusBackToThePreviousOne) {
    int32_t stamp = 0;
    auto* a = new StampDialog(&stamp);
    a->Show();
    a->ToTop();
    auto* b = new StampDialog(&stamp);
    // A new dialog remembers the one that was current when it was built, here the raised first
    // one.
    EXPECT_EQ(b->GetPrevious(), a);
    b->Show();
    b->ToTop();
    b->GrabFocus();
    Pump();
    delete b;
    Pump();
    EXPECT_TRUE(a->HasFocus());

    // When the previous dialog went first, nothing is focused on D's behalf.
    auto* c = new StampDialog(&stamp);
    EXPECT_EQ(c->GetPrevious(), a) << "the focus made A current again";
    c->Show();
    // Activation makes this dialog the current one, so the next one built records it as its
    // predecessor.
    c->Activate();
    auto* d = new StampDialog(&stamp);
    EXPECT_EQ(d->GetPrevious(), c);
    d->Show();
    d->ToTop();
    d->GrabFocus();
    Pump();
    // Deleted out of order on purpose: its successor still has it recorded as the previous dialog.
    delete c;
    EXPECT_FALSE(IsModelessDialogOpen(c));
    delete d;   // C is gone: it is not touched
    Pump();
    delete a;
    EXPECT_TRUE(GetModelessDialogs().empty());
}

TEST_F(ModelessTest, DialogsStillOpenAtTheEndAreDeleted) {
    int32_t stamp = 0;
    bool first = false, second = false;
    new StampDialog(&stamp, &first);
    auto* closed = new StampDialog(&stamp, &second);
    // One dialog is left open and one has a deletion pending, so the final cleanup has to handle
    // both states.
    closed->Close();
    DeleteModelessDialogs();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(GetModelessDialogs().empty());
    Pump();
    // The event posted by Close arrives after the cleanup and finds nothing left to delete.
    EXPECT_EQ(App().deferredDeletes, 0);
}
