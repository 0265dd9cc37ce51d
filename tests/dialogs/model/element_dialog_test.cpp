// The element-dialog base: show or raise, refill on activation by change count,
// the OK-enabled and rights rules, deferred delete and the element forgetting
// its dialog; on a small dialog over a slot.
#include <gtest/gtest.h>

#include "dialogs/model/slot_page_registry.h"
#include "gui/element_dialog.h"
#include "gui/layouts/edit_message_map_dialog_layout.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// The body of a slot in the MESSAGE_MAP page's layout, with the base's rules.
class BodyDialog : public ElementDialog<EditMessageMapDialogLayout> {
public:
    // The forget callback lets the slot drop its pointer when the dialog goes away. OK is disabled
    // last, so that it starts out disabled whatever watching and filling the editor did to it.
    explicit BodyDialog(Slot* slot) : ElementDialog(nullptr), slot_(slot) {
        SetForget([slot, this] { slot->ForgetPropertiesDialog(this); });
        Watch(editorControl497);
        Refresh();
        okButton1.Disable();
    }
    // Locks the editor by the rights of the moment, then stores the change count that the shown
    // text belongs to. Without that last step the next activation would take the slot for changed
    // and refill.
    void Refresh() override {
        ++fills;
        editorControl497.SetText(slot_->GetBody().AsString());
        LockControls(slot_->MayModify(), {}, {&editorControl497});
        StoreModelStamp();
    }
    int32_t GetModelStamp() override { return StampOf(slot_); }
    int fills = 0;

private:
    Slot* slot_;
};

class ElementDialogTest : public ModelDialogTest {
protected:
    ElementDialogTest() {
        // The tests cast the opened page to BodyDialog, which holds only while this maker answers
        // for page 8902.
        RegisterSlotPage(8902, [](Slot* slot, Datatype*) -> ObjectBaseWindow* { return new BodyDialog(slot); });
        cls = AddClass("Shape");
        slot = AddMethod(cls, "DECLARE_MESSAGE_MAP", "", "");
    }
    ModelClass* cls = nullptr;
    Slot* slot = nullptr;
};

TEST_F(ElementDialogTest, ShowingTwiceRaisesTheOneDialog) {
    Window* first = OpenSlotPage(slot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OpenSlotPage(slot), first);
    EXPECT_TRUE(first->IsVisible());
}

TEST_F(ElementDialogTest, AChangeWithinTheSameSecondRefillsOnActivation) {
    auto* dialog = static_cast<BodyDialog*>(OpenSlotPage(slot));
    ASSERT_NE(dialog, nullptr);
    // Remembers the count instead of assuming one fill, so the checks measure just what activation
    // adds.
    const int fills = dialog->fills;
    dialog->Activate();
    EXPECT_EQ(dialog->fills, fills) << "nothing changed";
    slot->SetBody("return;");
    // Moves the change count, which differs even when two changes fall within one second and a
    // time stamp would not.
    slot->Touch();
    dialog->Activate();
    EXPECT_EQ(dialog->fills, fills + 1);
    DialogDriver driver(*dialog);
    EXPECT_EQ(driver.Text("EditorControl", 497), "return;");
}

TEST_F(ElementDialogTest, OkIsEnabledByAChangeUnlessTheUserMayNotModify) {
    Window* dialog = OpenSlotPage(slot);
    DialogDriver driver(*dialog);
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
    driver.Type("EditorControl", 497, "x");
    EXPECT_TRUE(driver.IsEnabled("OKButton", 1));

    Slot* locked = AddMethod(cls, "DECLARE_DISPATCH_MAP", "", "");
    // Both the slot and its class are protected before the page opens, because the rights are read
    // while the dialog fills itself.
    Protect(locked);
    Protect(cls);
    Window* other = OpenSlotPage(locked);
    ASSERT_NE(other, nullptr);
    DialogDriver lockedDriver(*other);
    EXPECT_TRUE(lockedDriver.IsReadOnly("EditorControl", 497));
    // The driver's typing reaches the editor although it is read-only, so a change is reported and
    // OK must still stay disabled.
    lockedDriver.Type("EditorControl", 497, "x");
    EXPECT_FALSE(lockedDriver.IsEnabled("OKButton", 1));
}

TEST_F(ElementDialogTest, CloseDeletesLaterAndTheSlotForgetsItsDialog) {
    Window* dialog = OpenSlotPage(slot);
    ASSERT_NE(dialog, nullptr);
    DialogDriver(*dialog).Press("CancelButton", 2);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_NE(slot->GetPropertiesDialog(), nullptr) << "deleted only when the user event arrives";
    // Delivers the posted event that deletes the dialog; the forget callback then clears the
    // slot's pointer.
    Pump();
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr);
}

TEST_F(ElementDialogTest, DeletingTheSlotDeletesItsOpenDialog) {
    ASSERT_NE(OpenSlotPage(slot), nullptr);
    // The fixture's slot pointer dangles from here on, so nothing later in the test may use it.
    delete slot;
    Pump();
    EXPECT_TRUE(GetModelessDialogs().empty());
}

}  // namespace
}  // namespace dialogtest
