/*
 * Runs the order dialogs for a class's slots and superclasses and checks what they write back to
 * the model. The user's steps are handed to WhenModal first, because the Run call that follows
 * blocks until one of those steps presses OK or Cancel. The steps find the list and the buttons by
 * widget name. Afterwards a test compares the call's result, the order in the model and the
 * modified flag of the object base, so that flag has to be cleared before the dialog opens.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "../control_test_support.h"
#include "../gui_test_app.h"
#include "gui/order/item_order_dialogs.h"
#include "gui/drag_outline_list.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/dialog.h"
#include "platform/gui/qt_bridge.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

constexpr long OrderLine = 15;   // with the fixed metrics

// The list of the running order dialog.
DragOutlineList& ListOf(ModalDialog* dialog) {
    QWidget* widget = GetQWidget(dialog)->findChild<QWidget*>("Control_524");
    // A missing widget and a window of another type both end as null here. The function returns a
    // reference, so it throws where a void helper could use ASSERT.
    auto* list = dynamic_cast<DragOutlineList*>(widget ? GetWindow(widget) : nullptr);
    if (!list) throw std::runtime_error("no list 524");
    return *list;
}

// Presses a button of the running dialog as a user's click does.
void PressButton(ModalDialog* dialog, const char* name) {
    QAbstractButton* button = GetQWidget(dialog)->findChild<QAbstractButton*>(name);
    // A failed ASSERT leaves only this helper; the caller's remaining steps still run.
    ASSERT_NE(button, nullptr) << name;
    // The click is handled before this returns, so the caller can check its effect at once.
    button->click();
}

// The text libraries, which object bases read their default names from.
struct TextLibraries {
    // The directory is declared before the services because their file paths are made from it; it
    // is also removed after them.
    TextLibraries() { app.OpenTextLibraries(); }
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
};

class OrderDialogTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        cls_ = new ModelClass(&base_);
        cls_->SetName("Shape");
        base_.GetClassList().Append(cls_);
        for (const char* name : {"alpha", "beta", "gamma"}) {
            auto* slot = new Slot(cls_);   // appends itself to the class's slots
            slot->SetName(name);
        }
        // Building the class must not count as a change, or the later checks of the flag would say
        // nothing about the dialog.
        base_.SetModified(false);
    }
    std::string SlotOrder() {
        std::string s;
        // Takes first letters only, "abg" for alpha, beta, gamma, so the slot names must start
        // differently.
        for (Object* o : cls_->GetSlotList().Items<Object>()) s += static_cast<Slot*>(o)->GetName().GetStr()[0];
        return s;
    }

    ScopedControlMetrics metrics_;
    // Stands before the object base, which needs the libraries when it is constructed.
    TextLibraries libraries_;
    ObjectBase base_;
    ModelClass* cls_;
};

TEST_F(OrderDialogTest, OkWritesTheNewSlotOrderAndMarksTheObjectBaseChanged) {
    WhenModal([](ModalDialog* dialog) {
        DragOutlineList& list = ListOf(dialog);
        list.Update();
        EXPECT_EQ(list.GetItemCount(), 3);
        // y is 37, in the third line (30 to 44).
        Click(list, Point(20, 2 * OrderLine + 7));   // gamma
        PressButton(dialog, "PushButton_611");  // Top
        EXPECT_EQ(list.GetSelectPos(0), 0) << "the list shows the new order, gamma still selected";
        PressButton(dialog, "OKButton_1");
    });
    EXPECT_EQ(RunSlotOrderDialog(nullptr, cls_), 1);
    EXPECT_EQ(SlotOrder(), "gab");
    EXPECT_TRUE(base_.IsModified());
}

TEST_F(OrderDialogTest, CancelAndAnUnchangedOrderLeaveTheObjectBaseAlone) {
    WhenModal([](ModalDialog* dialog) {
        Click(ListOf(dialog), Point(20, 2 * OrderLine + 7));
        PressButton(dialog, "PushButton_613");   // Bottom: gamma is there already
        // Now the list reads alpha, gamma, beta, so Cancel has a real change to discard.
        PressButton(dialog, "PushButton_541");   // Up
        PressButton(dialog, "CancelButton_2");
    });
    EXPECT_EQ(RunSlotOrderDialog(nullptr, cls_), 0);
    EXPECT_EQ(SlotOrder(), "abg");
    EXPECT_FALSE(base_.IsModified());

    WhenModal([](ModalDialog* dialog) { PressButton(dialog, "OKButton_1"); });
    // 1 reports that OK was pressed, not that anything changed.
    EXPECT_EQ(RunSlotOrderDialog(nullptr, cls_), 1);
    EXPECT_EQ(SlotOrder(), "abg");
    EXPECT_FALSE(base_.IsModified()) << "the same order is no change";
}

TEST_F(OrderDialogTest, SuperclassesAreSortedByTheirQualifiedNames) {
    for (const char* name : {"Zeta", "Beta", "Alpha"}) {
        auto* super = new ModelClass(&base_);
        super->SetName(name);
        base_.GetClassList().Append(super);
        cls_->GetSuperclassLinks().Append(new InheritanceLink(super, false, 1, ""));
    }
    // Adding classes and links came after SetUp cleared the flag, so it is cleared again.
    base_.SetModified(false);
    WhenModal([](ModalDialog* dialog) {
        DragOutlineList& list = ListOf(dialog);
        list.Update();
        // Nothing is selected when the dialog opens, and asking for the first selected text then
        // gives an empty one.
        EXPECT_EQ(std::string(list.GetSelectText(0).GetStr()), "");
        Click(list, Point(20, 7));
        Click(list, Point(20, 2 * OrderLine + 7), Qt::LeftButton, Qt::ShiftModifier);
        PressButton(dialog, "PushButton_614");   // Sort
        PressButton(dialog, "OKButton_1");
    });
    EXPECT_EQ(RunSuperclassOrderDialog(cls_), 1);
    std::string names;
    // Each name is followed by a blank, hence the one at the end of the expected text.
    for (Object* o : cls_->GetSuperclassLinks().Items<Object>())
        names += static_cast<InheritanceLink*>(o)->GetClass()->GetQualifiedNameText() + std::string(" ");
    EXPECT_EQ(names, "Alpha Beta Zeta ");
    EXPECT_TRUE(base_.IsModified());
}

}  // namespace
