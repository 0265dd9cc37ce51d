/*
 * Checks the control classes against the Qt widgets behind them. Controls are built on a dialog
 * that the fixture owns, set up through their own methods, and then operated through the widget
 * that GetFrameWidget returns, by its actions, signals or events, as a user would. The rule that
 * runs through the tests is that a change made by the program calls no handler, while the same
 * change made at the widget does. Counters and logs captured by the handlers show which of the two
 * happened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "gui_test_support.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/scrollbar.h"

namespace {

class ControlTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        // Parent of the controls in the tests. Those that live on a test's stack are destroyed
        // before TearDown deletes the dialog.
        dlg = std::make_unique<ModelessDialog>(nullptr);
        dlg->SetSizePixel(Size(300, 300));
    }
    void TearDown() override {
        dlg.reset();
        App().Reset();
        // Runs what is still queued, such as the delayed deletion of widgets, so that it does not
        // spill into the next test.
        Pump();
    }
    std::unique_ptr<ModelessDialog> dlg;
};

// The calls of a bar's scroll and end-scroll handlers.
struct ScrollLog {
    // The links keep a pointer to this object, so it must stay at its address for as long as the
    // bar can scroll.
    explicit ScrollLog(ScrollBar& bar) {
        bar.ChangeScrollHdl(Link(this, &ScrollLog::OnScroll));
        bar.ChangeEndScrollHdl(Link(this, &ScrollLog::OnEndScroll));
    }
    std::vector<std::string> calls;
    std::vector<long> deltas;
    long OnScroll(ScrollBar* b) {
        calls.push_back("scroll");
        deltas.push_back(b->GetDelta());
        return 0;
    }
    long OnEndScroll(ScrollBar*) {
        calls.push_back("end");
        return 0;
    }
};

TEST_F(ControlTest, ScrollBarHandlersRunOnlyForUserActions) {
    ScrollBar bar(dlg.get(), WB_VERT | WB_DRAG);
    ScrollLog log(bar);
    bar.ChangeRange(Range(0, 1000));
    bar.ChangeVisibleSize(200);
    bar.ChangeLineSize(10);
    bar.ChangePageSize(150);
    // Range and visible size are set first because they limit the thumb: 100 lies within 0 to 800
    // and is kept as given.
    bar.ChangeThumbPos(100);
    EXPECT_TRUE(log.calls.empty()) << "the program moving the thumb calls no handler";
    EXPECT_EQ(bar.GetThumbPos(), 100);

    auto* q = qobject_cast<QScrollBar*>(GetFrameWidget(&bar));
    // Acts on the widget as a click on the arrow does, so the handlers run: one line of 10 takes
    // the thumb from 100 to 110.
    q->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.GetThumbPos(), 110);
    EXPECT_EQ(bar.GetDelta(), 10);
    EXPECT_EQ(bar.GetScrollType(), SCROLL_LINEDOWN);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"scroll", "end"}));
    q->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(bar.GetThumbPos(), 0) << "a page up from 110 by 150 stops at the range start";
    // The delta is the distance really moved, so it is -110 and not the page size of 150.
    EXPECT_EQ(bar.GetDelta(), -110);
    EXPECT_EQ(q->value(), 0);

    // Dragging: scroll calls while moving, end-scroll when released.
    log.calls.clear();
    // While the slider is held down, a move is a scroll without an end; the end follows at the
    // release further down.
    q->setSliderDown(true);
    q->setSliderPosition(300);
    EXPECT_EQ(log.calls, std::vector<std::string>{"scroll"});
    EXPECT_EQ(bar.GetThumbPos(), 300);
    EXPECT_EQ(bar.GetScrollType(), SCROLL_DRAG);
    q->setSliderDown(false);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"scroll", "end"}));
}

// A wheel turn over the bar is a whole scroll: its end follows at once, as
// after a click (no release ever ends it).
TEST_F(ControlTest, AWheelTurnOverTheBarEndsItsScroll) {
    ScrollBar bar(dlg.get(), WB_VERT | WB_DRAG);
    ScrollLog log(bar);
    bar.ChangeRange(Range(0, 1000));
    bar.ChangeVisibleSize(200);
    bar.ChangeLineSize(10);
    auto* q = qobject_cast<QScrollBar*>(GetFrameWidget(&bar));
    // An angle of -120 is one notch of a common wheel, turned towards the user, which scrolls
    // down.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(q, &wheel);
    // How many lines a notch scrolls is a toolkit setting, so the test asks for movement and not
    // for an exact position.
    EXPECT_GT(bar.GetThumbPos(), 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"scroll", "end"}));
}

TEST_F(ControlTest, ScrollBarThumbStaysInsideRangeMinusVisibleSize) {
    ScrollBar bar(dlg.get(), WB_HORZ);
    bar.ChangeRange(Range(0, 1000));
    bar.ChangeVisibleSize(200);
    bar.ChangeThumbPos(5000);
    // The highest position is the range end less the visible size: 1000 - 200 = 800.
    EXPECT_EQ(bar.GetThumbPos(), 800);
    bar.ChangeThumbPos(-5);
    EXPECT_EQ(bar.GetThumbPos(), 0);
    bar.ChangeThumbPos(700);
    bar.ChangeVisibleSize(500);   // a larger visible part pulls the thumb back
    // The limit is now 1000 - 500 = 500, so the thumb at 700 has to give way.
    EXPECT_EQ(bar.GetThumbPos(), 500);
    bar.ChangeVisibleSize(2000);
    // When more is visible than the range holds, the limit stops at the range start and does not
    // turn negative.
    EXPECT_EQ(bar.GetThumbPos(), 0);
    bar.DoScroll(SCROLL_LINEDOWN);
    EXPECT_EQ(bar.GetThumbPos(), 0);
    // There is no room to move, so the scroll leaves the thumb in place and reports a delta of 0.
    EXPECT_EQ(bar.GetDelta(), 0);
    EXPECT_EQ(qobject_cast<QScrollBar*>(GetFrameWidget(&bar))->orientation(), Qt::Horizontal);
}

TEST_F(ControlTest, ScrollHandlerMayMoveTheThumbItself) {
    ScrollBar bar(dlg.get());
    bar.ChangeRange(Range(0, 100));
    bar.ChangeLineSize(1);
    bar.ChangeScrollHdl(Link([](void* p) -> long {
        static_cast<ScrollBar*>(p)->ChangeThumbPos(50);   // snaps to a grid
        return 0;
    }));
    qobject_cast<QScrollBar*>(GetFrameWidget(&bar))->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The step alone would give 1. The position set inside the handler has to win, and wrapper and
    // widget must agree on it afterwards.
    EXPECT_EQ(bar.GetThumbPos(), 50);
    EXPECT_EQ(qobject_cast<QScrollBar*>(GetFrameWidget(&bar))->value(), 50);
}

TEST_F(ControlTest, ListBoxReportsUserSelectionsOnly) {
    ListBox list(dlg.get());
    int selects = 0, doubles = 0;
    list.ChangeSelectHdl(Link([&](void*) -> long { return ++selects; }));
    list.ChangeDoubleClickHdl(Link([&](void*) -> long { return ++doubles; }));
    EXPECT_EQ(list.InsertEntry("one"), 0);
    EXPECT_EQ(list.InsertEntry("three"), 1);
    // An explicit position pushes later entries down: "two" moves "three" to 2, then "zero" moves
    // them all, which gives zero, one, two, three.
    EXPECT_EQ(list.InsertEntry("two", 1), 1);
    EXPECT_EQ(list.InsertEntry("zero", 0), 0);
    EXPECT_EQ(list.GetEntryCount(), 4);
    EXPECT_EQ(list.GetEntry(2), String("two"));
    EXPECT_EQ(list.GetEntryPos("three"), 3);
    EXPECT_EQ(list.GetEntryPos("four"), LISTBOX_ENTRY_NOTFOUND);
    int payload = 0;
    list.SetEntryData(2, &payload);
    EXPECT_EQ(list.GetEntryData(2), &payload);
    // A position past the end gives null.
    EXPECT_EQ(list.GetEntryData(9), nullptr);

    list.SelectEntryPos(1);
    EXPECT_EQ(selects, 0) << "selecting in code calls no handler";
    EXPECT_EQ(list.GetSelectEntryPos(), 1);
    EXPECT_EQ(list.GetSelectEntry(), String("one"));
    EXPECT_EQ(list.GetSelectEntryCount(), 1);

    auto* q = qobject_cast<QListWidget*>(GetFrameWidget(&list));
    q->setCurrentRow(3);   // as the user's click does
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(list.GetSelectEntry(), String("three"));
    // Emitting the signal by hand runs the double-click handler alone; the selection count stays
    // at 1, as checked further down.
    Q_EMIT q->itemDoubleClicked(q->item(3));
    EXPECT_EQ(doubles, 1);

    list.RemoveEntry("three");
    // Removing the selected entry leaves nothing selected instead of moving on to a neighbour, and
    // this too calls no select handler.
    EXPECT_EQ(list.GetSelectEntryCount(), 0);
    list.SetNoSelection();
    EXPECT_EQ(list.GetSelectEntryPos(), LISTBOX_ENTRY_NOTFOUND);
    EXPECT_EQ(selects, 1);
    list.Clear();
    EXPECT_EQ(list.GetEntryCount(), 0);
}

TEST_F(ControlTest, MultiListBoxKeepsSeveralSelections) {
    MultiListBox list(dlg.get());
    for (const char* t : {"a", "b", "c", "d"}) list.InsertEntry(t);
    list.SelectEntryPos(3);
    list.SelectEntry("b");
    EXPECT_EQ(list.GetSelectEntryCount(), 2);
    // Selected entries are numbered by their place in the list, not by when they were selected: 3
    // was chosen first but comes second.
    EXPECT_EQ(list.GetSelectEntryPos(0), 1);
    EXPECT_EQ(list.GetSelectEntryPos(1), 3);
    EXPECT_EQ(list.GetSelectEntry(1), String("d"));
    // Passing false takes this one entry out of the selection and leaves the other.
    list.SelectEntryPos(1, false);
    EXPECT_EQ(list.GetSelectEntryCount(), 1);
    EXPECT_TRUE(list.IsEntryPosSelected(3));
    EXPECT_FALSE(list.IsEntrySelected("b"));
}

TEST_F(ControlTest, ComboBoxEntriesEditTextAndHandlers) {
    ComboBox combo(dlg.get(), WB_SORT);
    combo.SetText("typed");
    EXPECT_EQ(combo.InsertEntry("pear"), 0);
    // The box sorts, so the returned position is where the entry landed: "Apple" goes before
    // "pear" and moves it to 1.
    EXPECT_EQ(combo.InsertEntry("Apple"), 0);
    EXPECT_EQ(combo.GetText(), String("typed")) << "inserting keeps the edit text";
    EXPECT_EQ(combo.GetSelectEntryPos(), LISTBOX_ENTRY_NOTFOUND);
    int selects = 0, modifies = 0;
    combo.ChangeSelectHdl(Link([&](void*) -> long { return ++selects; }));
    combo.ChangeModifyHdl(Link([&](void*) -> long { return ++modifies; }));
    combo.SelectEntryPos(1);
    EXPECT_EQ(combo.GetText(), String("pear"));
    EXPECT_EQ(combo.GetSelectEntry(), String("pear"));
    EXPECT_EQ(selects, 0);
    auto* q = qobject_cast<QComboBox*>(GetFrameWidget(&combo));
    // Qt sends this signal when the user picks an entry, not when the program changes the current
    // one.
    Q_EMIT q->activated(0);
    EXPECT_EQ(selects, 1);
    // Qt sends textEdited for the user's edits and not for setText, which is how typing can be
    // told from a change in code.
    Q_EMIT q->lineEdit()->textEdited("x");
    EXPECT_EQ(modifies, 1);
    combo.SetText("Apple");
    EXPECT_EQ(combo.GetEntryPos(combo.GetText()), 0);
}

// Keys as the user types them, sent to the widget.
void TypeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        // The line edit inserts the text that the event carries, so the key code can stay 0.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}
// Sends a key without text, for keys such as Return that give a command. Delivery is direct, so
// the events may live on the stack.
void PressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The text of an editable combo box stays as typed: no completion from the
// entries, and ending the edit (Return, leaving the box) is no choice.
TEST_F(ControlTest, EditableComboBoxKeepsTheTypedTextAndEndingTheEditIsNoChoice) {
    ComboBox combo(dlg.get(), 0);
    combo.InsertEntry("long double");
    combo.InsertEntry("long");
    combo.InsertEntry("int");
    combo.SelectEntryPos(2);
    int selects = 0;
    combo.ChangeSelectHdl(Link([&](void*) -> long { return ++selects; }));
    dlg->Show();
    auto* q = qobject_cast<QComboBox*>(GetFrameWidget(&combo));
    EXPECT_EQ(q->completer(), nullptr);
    q->lineEdit()->setFocus();
    // With the old text "int" selected, the first typed letter replaces it.
    q->lineEdit()->selectAll();
    TypeInto(q->lineEdit(), "lon");
    EXPECT_EQ(combo.GetText(), String("lon")) << "no completion to an entry";
    q->lineEdit()->clear();
    TypeInto(q->lineEdit(), "long");
    // The typed text now equals entry 1 exactly, the case in which ending the edit could most
    // easily pass for a choice.
    PressKey(q->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo.GetText(), String("long"));
    EXPECT_EQ(selects, 0) << "Return ends the edit; it chooses nothing";
    // Lets queued work run first: a late report of a choice would raise the count below to 2.
    Pump();
    Q_EMIT q->activated(1);
    EXPECT_EQ(selects, 1) << "a choice from the list still reports";
}

TEST_F(ControlTest, DropDownComboBoxChoosesFromItsList) {
    ComboBox combo(dlg.get(), WB_DROPDOWN);
    combo.InsertEntry("first");
    combo.InsertEntry("second");
    combo.SetText("second");
    // The text matches an entry, so setting it selects that entry.
    EXPECT_EQ(combo.GetSelectEntryPos(), 1);
    EXPECT_FALSE(qobject_cast<QComboBox*>(GetFrameWidget(&combo))->isEditable());
}

TEST_F(ControlTest, ButtonsCallTheirClickHandlerWithThemselves) {
    CheckBox check(dlg.get());
    RadioButton r1(dlg.get(), WB_CHECKED), r2(dlg.get());
    std::vector<std::pair<void*, bool>> clicks;
    check.ChangeClickHdl(Link([&](void* p) -> long {
        // Reads the state inside the handler, which proves that it changes before the call.
        clicks.emplace_back(p, static_cast<CheckBox*>(p)->IsChecked());
        return 0;
    }));
    qobject_cast<QCheckBox*>(GetFrameWidget(&check))->click();   // the user's click
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, &check);
    EXPECT_TRUE(clicks[0].second) << "the handler sees the new state";
    check.Check(false);
    EXPECT_EQ(clicks.size(), 1u) << "checking in code is no click";

    EXPECT_TRUE(r1.IsChecked());
    r2.Check();
    EXPECT_TRUE(r2.IsChecked());
    EXPECT_FALSE(r1.IsChecked()) << "one radio button of a group is checked";
    // Qt ignores unchecking the checked button of an exclusive group, so the wrapper cannot simply
    // pass this on to the widget.
    r2.Check(false);
    EXPECT_FALSE(r2.IsChecked()) << "the program may clear every radio button";
}

TEST_F(ControlTest, EditSelectionAndLimits) {
    Edit edit(dlg.get());
    edit.SetText("hello world");
    edit.SetSelection(Selection(6, 11));
    // A selection runs from its first position up to but not including its second: 6 to 11 covers
    // the five letters of "world".
    EXPECT_EQ(edit.GetSelection(), Selection(6, 11));
    EXPECT_EQ(edit.GetSelected(), String("world"));
    edit.ReplaceSelected("there");
    EXPECT_EQ(edit.GetText(), String("hello there"));
    // Replacing text from code does not mark the field as modified.
    EXPECT_FALSE(edit.IsModified());
    edit.SetMaxTextLen(5);
    EXPECT_EQ(edit.GetMaxTextLen(), 5);
    edit.SetText("toolong");
    EXPECT_EQ(edit.GetText(), String("toolo"));
    edit.SetSelection(Selection(40, 2));   // reversed and past the end
    // 40 is cut to the text length of 5 and the ends are put in order, which gives 2 to 5.
    EXPECT_EQ(edit.GetSelection(), Selection(2, 5));

    MultiLineEdit lines(dlg.get());
    lines.SetText("a\r\nb");
    // A CR LF pair becomes one line feed, so the text counts three characters and the selection 0
    // to 3 covers it whole.
    EXPECT_EQ(lines.GetText(), String("a\nb"));
    lines.SetSelection(Selection(0, 3));
    EXPECT_EQ(lines.GetSelected(), String("a\nb"));

    Edit password(dlg.get(), WB_PASSWORD | WB_READONLY);
    EXPECT_TRUE(password.IsPassword());
    EXPECT_TRUE(password.IsReadOnly());
}

TEST_F(ControlTest, NumericFieldClampsToItsRange) {
    NumericField n(dlg.get());
    n.SetMin(1);
    n.SetMax(200);
    n.SetValue(500);
    EXPECT_EQ(n.GetValue(), 200);
    n.SetValue(0);
    EXPECT_EQ(n.GetValue(), 1);
    int modifies = 0;
    n.ChangeModifyHdl(Link([&](void*) -> long { return ++modifies; }));
    n.SetValue(10);
    // Setting a value in code is no modification by the user.
    EXPECT_EQ(modifies, 0);
    n.Up();
    EXPECT_EQ(n.GetValue(), 11);
}

TEST_F(ControlTest, SpinButtonCallsUpAndDown) {
    SpinButton spin(dlg.get());
    std::string calls;
    spin.ChangeUpHdl(Link([&](void*) -> long {
        calls += "u";
        return 0;
    }));
    spin.ChangeDownHdl(Link([&](void*) -> long {
        calls += "d";
        return 0;
    }));
    auto buttons = GetFrameWidget(&spin)->findChildren<QAbstractButton*>();
    // Guards the indexing below. The button for up comes first among the children and the one for
    // down second.
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->click();
    buttons[1]->click();
    EXPECT_EQ(calls, "ud");
}

TEST_F(ControlTest, ControlDeletedByItsOwnClickHandler) {
    auto* button = new PushButton(dlg.get());
    button->Show();
    // This pointer turns null by itself when the widget is destroyed, so it can still be asked
    // after the wrapper is gone.
    QPointer<QWidget> w = GetFrameWidget(button);
    button->ChangeClickHdl(Link([&](void*) -> long {
        // The widget is still inside its own click() here, so deleting the wrapper must not
        // destroy the widget at once. The widget goes when Pump runs the queued work, which the
        // last check confirms.
        delete button;
        button = nullptr;
        return 0;
    }));
    qobject_cast<QAbstractButton*>(w.data())->click();
    EXPECT_EQ(button, nullptr);
    Pump();
    EXPECT_TRUE(w.isNull());
}

}  // namespace
