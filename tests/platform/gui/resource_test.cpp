/*
 * Checks how dialogs and controls fill themselves from numbered form resources. Most tests build a
 * ModalDialog from form 9990 and then create controls with that dialog as parent and a bare
 * number, so the dialog has to come first. Results are read twice where it matters: through the
 * control's own getters and through the Qt widget behind it, which GetFrameWidget returns. Failed
 * lookups do not stop a test but are gathered in App().exceptions, which the fixture resets around
 * each test so that a test can compare the whole list.
 */
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui_test_support.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/gui/listbox.h"
#include "platform/gui/scrollbar.h"
#include "platform/tools/resmgr.h"

namespace {

class ResourceTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    // The reset comes before Pump, so that events still queued when the test ends are handled here
    // and not during the next test.
    void TearDown() override {
        App().Reset();
        Pump();
    }
};

TEST_F(ResourceTest, FormsAreRegisteredByNumber) {
    for (uint16_t id : {9990, 9991, 9992, 9993}) EXPECT_TRUE(HasDialogResource(id)) << id;
    // 9994 must stay unregistered, because MissingDialogResourceIsReported uses it as its missing
    // form.
    EXPECT_FALSE(HasDialogResource(9994));
    EXPECT_STREQ(GetDialogResourceName(9990), "9990_sample");
}

TEST_F(ResourceTest, DialogTakesTitleAndHelpIdFromItsResource) {
    ModalDialog dlg(nullptr, ResId(9990, RSC_MODALDIALOG));
    EXPECT_EQ(dlg.GetText(), String("Sample dialog"));
    EXPECT_EQ(dlg.GetHelpId(), 42u);
    EXPECT_EQ(dlg.GetResId(), 9990);
    EXPECT_TRUE(App().exceptions.empty());
}

TEST_F(ResourceTest, ControlsAreFoundByKindAndId) {
    ModalDialog dlg(nullptr, ResId(9990, RSC_MODALDIALOG));
    // Three kinds share the id 1; each member finds its own control.
    OKButton ok(&dlg, ResId(1));
    GroupBox group(&dlg, ResId(1));
    FixedText label(&dlg, ResId(1));
    EXPECT_NE(GetFrameWidget(&ok), GetFrameWidget(&group));
    EXPECT_NE(GetFrameWidget(&group), GetFrameWidget(&label));
    // The object name is the kind, an underscore and the number, which is what keeps the three
    // controls numbered 1 apart.
    EXPECT_EQ(GetFrameWidget(&ok)->objectName(), QString("OKButton_1"));
    EXPECT_EQ(GetFrameWidget(&group)->objectName(), QString("GroupBox_1"));
    EXPECT_EQ(GetFrameWidget(&label)->objectName(), QString("FixedText_1"));
    EXPECT_EQ(ok.GetResId(), 1);
    EXPECT_TRUE(App().exceptions.empty());
}

// In the controls' own texts a tilde marks the mnemonic, while Qt uses an ampersand. The test
// compares both sides: the widget must hold the Qt form and GetText must give back the tilde form.
TEST_F(ResourceTest, MnemonicsBecomeQtMnemonicsAndReadBackAsWritten) {
    ModalDialog dlg(nullptr, ResId(9990, RSC_MODALDIALOG));
    FixedText label(&dlg, ResId(1));
    GroupBox group(&dlg, ResId(1));
    PushButton amp(&dlg, ResId(15));
    FixedText trailing(&dlg, ResId(16));
    OKButton ok(&dlg, ResId(1));
    CancelButton cancel(&dlg, ResId(2));
    HelpButton help(&dlg, ResId(324));

    EXPECT_EQ(qobject_cast<QLabel*>(GetFrameWidget(&label))->text(), QString("&Name:"));
    EXPECT_EQ(label.GetText(), String("~Name:"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(GetFrameWidget(&group))->title(), QString("&Options"));
    // A literal ampersand has to be doubled for Qt, or it would be taken as a mnemonic mark.
    // GetText undoes the doubling.
    EXPECT_EQ(qobject_cast<QPushButton*>(GetFrameWidget(&amp))->text(), QString("A && B"));
    EXPECT_EQ(amp.GetText(), String("A & B"));
    // A tilde at the very end has no character after it to mark, so it stays in the text.
    EXPECT_EQ(trailing.GetText(), String("50~"));
    EXPECT_EQ(ok.GetText(), String("OK")) << "a standard button without text shows the standard caption";
    EXPECT_EQ(cancel.GetText(), String("Cancel"));
    EXPECT_EQ(help.GetText(), String("Help"));
    // The conversion also applies to texts set later. Each ampersand is doubled on its own, so the
    // two written here become four in the label and come back as two.
    label.SetText("~Class && more");
    EXPECT_EQ(qobject_cast<QLabel*>(GetFrameWidget(&label))->text(), QString("&Class &&&& more"));
    EXPECT_EQ(label.GetText(), String("~Class && more"));
}

TEST_F(ResourceTest, KindFlagsAndHelpTextsComeFromTheResource) {
    ModalDialog dlg(nullptr, ResId(9990, RSC_MODALDIALOG));
    Edit name(&dlg, ResId(508));
    Edit password(&dlg, ResId(509));
    CheckBox publicBox(&dlg, ResId(3));
    RadioButton first(&dlg, ResId(4)), second(&dlg, ResId(5));
    ListBox sorted(&dlg, ResId(10));
    MultiListBox multi(&dlg, ResId(17));
    ComboBox combo(&dlg, ResId(11));
    NumericField number(&dlg, ResId(12));
    TriStateBox tri(&dlg, ResId(20));
    ScrollBar bar(&dlg, ResId(18));

    EXPECT_EQ(name.GetText(), String("initial"));
    EXPECT_TRUE(name.IsReadOnly());
    EXPECT_EQ(name.GetHelpText(), String("The name"));
    EXPECT_TRUE(password.IsPassword());
    EXPECT_FALSE(password.IsReadOnly());
    EXPECT_EQ(password.GetMaxTextLen(), 9);
    EXPECT_TRUE(publicBox.IsChecked());
    // The two radio buttons show that the checked state comes from each control's own entry: 4
    // starts checked and 5 does not.
    EXPECT_TRUE(first.IsChecked());
    EXPECT_FALSE(second.IsChecked());
    EXPECT_TRUE(sorted.IsSorted());
    EXPECT_FALSE(multi.IsSorted());
    EXPECT_EQ(sorted.GetHelpText(), String("Choose one"));
    EXPECT_EQ(number.GetMin(), 1);
    EXPECT_EQ(number.GetMax(), 200);
    EXPECT_EQ(number.GetValue(), 5);
    // The third state is set by the program here; from the resource the box starts unchecked.
    EXPECT_EQ(tri.GetState(), STATE_NOCHECK);
    tri.SetState(STATE_DONTKNOW);
    EXPECT_EQ(tri.GetState(), STATE_DONTKNOW);
    EXPECT_EQ(bar.GetRange(), Range(0, 100));
    EXPECT_EQ(bar.GetPageSize(), 10);

    // Sorted: by text, ignoring case.
    EXPECT_EQ(sorted.InsertEntry("beta"), 0);
    EXPECT_EQ(sorted.InsertEntry("Alpha"), 0);
    EXPECT_EQ(sorted.InsertEntry("gamma"), 2);
    EXPECT_EQ(sorted.InsertEntry("BETA"), 1) << "an equal text goes before the entries with it";
    // The list is now Alpha, BETA, beta, gamma: BETA went in at 1, directly before its equal, and
    // pushed beta to 2.
    EXPECT_EQ(sorted.GetEntry(2), String("beta"));
    EXPECT_EQ(multi.InsertEntry("z"), 0);
    EXPECT_EQ(multi.InsertEntry("a"), 1) << "an unsorted list keeps the order of insertion";
    EXPECT_TRUE(App().exceptions.empty());
}

TEST_F(ResourceTest, MenuButtonTakesItsPopupItemsFromTheResource) {
    ModalDialog dlg(nullptr, ResId(9990, RSC_MODALDIALOG));
    MenuButton more(&dlg, ResId(13));
    EXPECT_EQ(more.GetText(), String("~More"));
    // This has to hold before the items are read by position below.
    ASSERT_EQ(more.GetItemCount(), 2);
    EXPECT_EQ(more.GetItemId(0), 8040);
    EXPECT_EQ(more.GetItemId(1), 8041);
    EXPECT_EQ(more.GetItemText(8041), String("S~econd"));
    std::vector<uint16_t> chosen;
    // The handler receives the button itself as its argument, and the chosen item's number can be
    // read from it while the handler runs.
    more.ChangeSelectHdl(Link([&](void* p) -> long {
        chosen.push_back(static_cast<MenuButton*>(p)->GetCurItemId());
        return 0;
    }));
    // Selecting from code calls the handler before SelectItem returns, so the result can be
    // checked without pumping events.
    more.SelectItem(8041);
    EXPECT_EQ(chosen, std::vector<uint16_t>{8041});
}

TEST_F(ResourceTest, SpinFieldPlaceholderBecomesASpinField) {
    ModalDialog dlg(nullptr, ResId(9990, RSC_MODALDIALOG));
    SpinField spin(&dlg, ResId(19));
    QWidget* w = GetFrameWidget(&spin);
    EXPECT_NE(qobject_cast<QAbstractSpinBox*>(w), nullptr);
    EXPECT_EQ(w->objectName(), QString("SpinField_19"));
    // The spin box has to hang directly in the dialog's widget, with its position and text taken
    // over from the form.
    EXPECT_EQ(w->parentWidget(), GetFrameWidget(&dlg));
    EXPECT_EQ(spin.GetText(), String("7"));
    EXPECT_EQ(spin.GetPosPixel(), Point(260, 250));
    int ups = 0, downs = 0;
    spin.ChangeUpHdl(Link([&](void*) -> long { return ++ups; }));
    spin.ChangeDownHdl(Link([&](void*) -> long { return ++downs; }));
    // One step up and two down give different counts, so swapped handlers would be noticed.
    qobject_cast<QAbstractSpinBox*>(w)->stepUp();
    qobject_cast<QAbstractSpinBox*>(w)->stepDown();
    qobject_cast<QAbstractSpinBox*>(w)->stepDown();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 2);
}

TEST_F(ResourceTest, ControlPositionsAreRelativeToTheDialog) {
    ModalDialog dlg(nullptr, ResId(9990, RSC_MODALDIALOG));
    CheckBox inGroup(&dlg, ResId(3));   // inside the group box's frame in the form
    // The form draws this box inside the group box, yet the position counts from the dialog's
    // corner and not from the group's.
    EXPECT_EQ(inGroup.GetPosPixel(), Point(20, 90));
    // Setting uses the same origin as reading, so a position read from a control can be written
    // back unchanged.
    inGroup.SetPosPixel(Point(30, 100));
    EXPECT_EQ(inGroup.GetPosPixel(), Point(30, 100));
}

TEST_F(ResourceTest, MissingControlIsReportedAsAResourceFailure) {
    ModalDialog dlg(nullptr, ResId(9990, RSC_MODALDIALOG));
    Edit missing(&dlg, ResId(4711));
    // The constructor records the failure and returns normally, leaving exactly one entry.
    ASSERT_EQ(App().exceptions, std::vector<short>{EXC_RSCNOTLOADED});
    missing.SetText("still usable");   // the program goes on with an empty control
    EXPECT_EQ(missing.GetText(), String("still usable"));
}

TEST_F(ResourceTest, MissingDialogResourceIsReported) {
    ModelessDialog dlg(nullptr, ResId(9994, RSC_MODELESSDIALOG));
    EXPECT_EQ(App().exceptions, std::vector<short>{EXC_RSCNOTLOADED});
}

TEST_F(ResourceTest, DialogUnitsAreConvertedWithTheApplicationFont) {
    ModalDialog dlg(nullptr, ResId(9992, RSC_MODALDIALOG));
    FixedText text(&dlg, ResId(1));
    // The form gives its sizes in dialog units, so the expected pixels are computed from the
    // current font instead of being written as fixed numbers.
    EXPECT_EQ(dlg.GetOutputSizePixel(), DialogUnitsToPixel(Size(100, 30)));
    EXPECT_EQ(text.GetPosPixel(), DialogUnitsToPixel(Point(5, 10)));
    EXPECT_EQ(text.GetSizePixel(), DialogUnitsToPixel(Size(90, 10)));
    // A dialog unit is a quarter of the average character width and an eighth of the height.
    const Size unit8 = DialogUnitsToPixel(Size(4, 8));
    const QFontMetrics fm(QApplication::font());
    EXPECT_EQ(unit8.Height(), fm.height());
    // The height must match exactly, while the width may be off by up to 2 pixels.
    EXPECT_NEAR(unit8.Width(), fm.averageCharWidth(), 2);
}

TEST_F(ResourceTest, ControlFromAResourceOfItsOwn) {
    // A button resource outside the dialog's form (as the message boxes use them): the
    // form registered under the control's number holds it.
    ModalDialog box(nullptr);
    OKButton ok(&box, ResId(9993));
    EXPECT_TRUE(App().exceptions.empty());
    QWidget* w = GetFrameWidget(&ok);
    // The button must end up as a child of the box it was created for, although its form is a
    // separate one.
    EXPECT_EQ(w->parentWidget(), GetFrameWidget(&box));
    EXPECT_EQ(w->objectName(), QString("OKButton_9993"));
    EXPECT_EQ(ok.GetText(), String("O~K"));
    EXPECT_EQ(ok.GetSizePixel(), Size(75, 23));
    OKButton missing(&box, ResId(8975));
    // The list was empty after the first button, so this single entry comes from the second one.
    EXPECT_EQ(App().exceptions, std::vector<short>{EXC_RSCNOTLOADED});
}

}  // namespace
