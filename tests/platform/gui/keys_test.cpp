/*
 * Sends key presses through Qt and checks who gets them: the focused window, an accelerator
 * inserted into the application, or a control of a dialog. The fixture sets up an application
 * window with a focused canvas that records its key events, and the helper types here log
 * accelerator ids and button presses in the same way, so a test sends keys and then compares the
 * logs. A select handler's result decides the path: 1 ends the key there, 0 lets it go on. The
 * accelerators hang on the one App() object that the tests share, so each test takes out what it
 * put in.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/accel.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/resmgr.h"

namespace {

// Logs a key instead of handing it to the base class, so a key that arrives here goes no further
// up the parent chain.
class KeyWindow : public Window {
public:
    using Window::Window;
    std::vector<KeyEvent> keys;
    void KeyInput(const KeyEvent& e) override { keys.push_back(e); }
};

// The active document window's keys, inserted for the object's lifetime: the
// ids of those it takes.
struct DocumentKeys {
    // Each item's id is its key code without modifiers, so Ctrl+1 shows up in taken as plain
    // KEY_1. Two keys that differ only in their modifiers would share an id and could not be told
    // apart in the log.
    explicit DocumentKeys(std::initializer_list<KeyCode> keys) {
        for (const KeyCode& key : keys) accel.InsertItem(key.GetCode(), key);
        accel.ChangeSelectHdl(Link([this](void* p) -> long {
            taken.push_back(static_cast<Accelerator*>(p)->GetCurItemId());
            // Returning 1 marks the key as handled, which keeps it from the focused window.
            return 1;
        }));
        App().InsertAccel(&accel);
    }
    ~DocumentKeys() { App().RemoveAccel(&accel); }
    // The handler has captured this and the application holds the address of accel, so a copy
    // would log into the original object.
    DocumentKeys(const DocumentKeys&) = delete;
    DocumentKeys& operator=(const DocumentKeys&) = delete;

    Accelerator accel;
    std::vector<uint16_t> taken;
};

class KeyTest : public testing::Test {
protected:
    // App() outlives a single test, so it is reset before anything is built on it. A failed
    // assertion in SetUp makes gtest skip the test body, so no test runs with the focus somewhere
    // other than on the canvas.
    void SetUp() override {
        App().Reset();
        main = std::make_unique<WorkWindow>(nullptr);
        App().SetAppWindow(main.get());
        main->SetSizePixel(Size(300, 200));
        main->Show();
        canvas = std::make_unique<KeyWindow>(main.get());
        canvas->SetSizePixel(Size(100, 100));
        canvas->Show();
        canvas->GrabFocus();
        ASSERT_TRUE(canvas->HasFocus());
    }
    // The canvas goes before main, which is its parent, and the application is reset only once
    // both windows are gone.
    void TearDown() override {
        canvas.reset();
        main.reset();
        App().Reset();
        Pump();
    }
    std::unique_ptr<WorkWindow> main;
    std::unique_ptr<KeyWindow> canvas;
};

// Seven keys are sent and six arrive, because the lone Shift is dropped. The indexes below
// therefore shift by one after it: Ctrl+Y is the sixth key sent but keys[4].
TEST_F(KeyTest, KeysReachTheFocusedWindowWithCodesAndCharacters) {
    SendKey(Qt::Key_A, Qt::NoModifier, "a");
    SendKey(Qt::Key_F6, Qt::ShiftModifier);
    SendKey(Qt::Key_Backtab, Qt::ShiftModifier);
    SendKey(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    SendKey(Qt::Key_Shift, Qt::ShiftModifier);   // a lone modifier is no key for the program
    SendKey(Qt::Key_Y, Qt::ControlModifier, QString(QChar(0x19)));   // Ctrl types the control character
    SendKey(Qt::Key_BracketLeft, Qt::ControlModifier, QString(QChar(0x1b)));
    // Fatal on purpose of the indexing that follows: with fewer entries, keys[5] would read past
    // the end.
    ASSERT_EQ(canvas->keys.size(), 6u);
    EXPECT_EQ(canvas->keys[0].GetKeyCode().GetFullCode(), KEY_A);
    EXPECT_EQ(canvas->keys[0].GetCharCode(), 'a');
    EXPECT_EQ(canvas->keys[1].GetKeyCode().GetFullCode(), KEY_F6 | KEY_SHIFT);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. The program sees Tab with the Shift
    // bit instead.
    EXPECT_EQ(canvas->keys[2].GetKeyCode().GetFullCode(), KEY_TAB | KEY_SHIFT);
    // The keypad modifier leaves no bit in the code; only Ctrl does, as KEY_MOD1.
    EXPECT_EQ(canvas->keys[3].GetKeyCode().GetFullCode(), KEY_ADD | KEY_MOD1);
    EXPECT_EQ(canvas->keys[4].GetKeyCode().GetFullCode(), KEY_Y | KEY_MOD1);
    EXPECT_EQ(canvas->keys[4].GetCharCode(), '\x19');
    // The bracket has no key code here, so the full code is the bare Ctrl bit and the key can be
    // told only by its character, 0x1b.
    EXPECT_EQ(canvas->keys[5].GetKeyCode().GetFullCode(), KEY_MOD1);
    EXPECT_EQ(canvas->keys[5].GetCharCode(), '\x1b');
}

TEST_F(KeyTest, AKeyTheWindowKeepsReachesNoApplicationKeyNorQtShortcut) {
    DocumentKeys application{KeyCode(KEY_5, KEY_MOD1), KeyCode(KEY_1, KEY_MOD1)};   // the program's own
    int closes = 0;
    // A QShortcut's default context is its parent's whole window, so this one can fire while the
    // canvas, a child of main, has the focus.
    QShortcut close(QKeySequence(Qt::CTRL | Qt::Key_W), GetFrameWidget(main.get()));   // as an MDI child has it
    QObject::connect(&close, &QShortcut::activated, [&] { ++closes; });
    // The claim is asked with the key event and answers nonzero for a key the window wants for
    // itself. It keeps Ctrl+5 and Ctrl+W and leaves Ctrl+1, which gives the test one claimed
    // accelerator key, one claimed Qt shortcut and one unclaimed key.
    SetAccelKeyClaim(canvas.get(), Link([](void* p) -> long {
        const KeyCode& key = static_cast<KeyEvent*>(p)->GetKeyCode();
        return key.GetFullCode() == (KEY_5 | KEY_MOD1) || key.GetFullCode() == (KEY_W | KEY_MOD1);
    }));
    // Clears the three logs first, so each expectation below speaks of one key press only. QTest
    // tries Qt's shortcuts before it delivers the press to the widget, which is what gives Ctrl+W
    // a chance to close.
    auto type = [&](Qt::Key key, const char* text) {
        canvas->keys.clear();
        application.taken.clear();
        closes = 0;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString::fromLatin1(text), Qt::ControlModifier);
    };

    type(Qt::Key_5, "\x1d");
    EXPECT_TRUE(application.taken.empty());
    ASSERT_EQ(canvas->keys.size(), 1u);
    EXPECT_EQ(canvas->keys[0].GetKeyCode().GetFullCode(), KEY_5 | KEY_MOD1);
    type(Qt::Key_W, "\x17");
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(canvas->keys.size(), 1u);
    type(Qt::Key_1, "1");   // not kept: the application's
    EXPECT_EQ(application.taken, std::vector<uint16_t>{KEY_1});
    EXPECT_TRUE(canvas->keys.empty());

    // An empty link withdraws the claim. The same two keys now take the other path: Ctrl+5 to the
    // accelerator, Ctrl+W to the shortcut.
    SetAccelKeyClaim(canvas.get(), Link());
    type(Qt::Key_5, "\x1d");
    EXPECT_EQ(application.taken, std::vector<uint16_t>{KEY_5});
    type(Qt::Key_W, "\x17");
    EXPECT_EQ(closes, 1);
}

TEST_F(KeyTest, AcceleratorTakesTheKeyBeforeTheWindowWhenItHandlesIt) {
    Accelerator accel;
    accel.InsertItem(361, KeyCode(KEY_S, KEY_MOD1));
    // Captured by reference, so the one handler can take the key on the first press and decline it
    // on the second without being replaced.
    long result = 1;
    std::vector<uint16_t> ids;
    accel.ChangeSelectHdl(Link([&](void* p) -> long {
        auto* a = static_cast<Accelerator*>(p);
        ids.push_back(a->GetCurItemId());
        EXPECT_EQ(a->GetCurKeyCode().GetFullCode(), KEY_S | KEY_MOD1);
        return result;
    }));
    App().InsertAccel(&accel);
    SendKey(Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
    EXPECT_EQ(ids, std::vector<uint16_t>{361});
    EXPECT_TRUE(canvas->keys.empty()) << "a handled key does not reach the window";

    result = 0;   // not handled: the key goes on to the window
    SendKey(Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
    // The count rises to 2 although the window gets the key as well: the accelerator is asked
    // first either way, and only its answer differs.
    EXPECT_EQ(ids.size(), 2u);
    ASSERT_EQ(canvas->keys.size(), 1u);
    EXPECT_EQ(canvas->keys[0].GetKeyCode().GetFullCode(), KEY_S | KEY_MOD1);

    SendKey(Qt::Key_D, Qt::ControlModifier);   // no item for this key
    EXPECT_EQ(ids.size(), 2u);
    App().RemoveAccel(&accel);
    SendKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ids.size(), 2u) << "a removed accelerator is not asked";
}

// Both accelerators hold F7. While second answers 0 the key passes on to first, giving the order
// second, first; once it answers 1 the search ends there and first is not asked.
TEST_F(KeyTest, MostRecentlyInsertedAcceleratorIsAskedFirst) {
    std::vector<std::string> order;
    long firstResult = 1, secondResult = 0;
    Accelerator first, second;
    first.InsertItem(1, KeyCode(KEY_F7));
    second.InsertItem(2, KeyCode(KEY_F7));
    first.ChangeSelectHdl(Link([&](void*) -> long {
        order.push_back("first");
        return firstResult;
    }));
    second.ChangeSelectHdl(Link([&](void*) -> long {
        order.push_back("second");
        return secondResult;
    }));
    App().InsertAccel(&first);
    App().InsertAccel(&second);
    SendKey(Qt::Key_F7);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    order.clear();
    secondResult = 1;
    SendKey(Qt::Key_F7);
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
    // The destructor takes an accelerator out of the application.
    {
        // As the latest one inserted it would be asked ahead of second, so a registration that
        // outlived this block would leave the application with a pointer to a dead object.
        Accelerator temporary;
        temporary.InsertItem(3, KeyCode(KEY_F7));
        App().InsertAccel(&temporary);
    }
    order.clear();
    SendKey(Qt::Key_F7);
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
    App().RemoveAccel(&first);
    App().RemoveAccel(&second);
}

TEST_F(KeyTest, PushedSelectHandlerWinsUntilPopped) {
    Accelerator accel;
    accel.InsertItem(673, KeyCode(KEY_F1));
    std::vector<std::string> calls;
    accel.ChangeSelectHdl(Link([&](void*) -> long {
        calls.push_back("base");
        return 1;
    }));
    // Kept in a variable so that the link returned by the pop can be compared with the one pushed.
    Link pushed([&](void*) -> long {
        calls.push_back("pushed");
        return 1;
    });
    accel.PushSelectHdl(pushed);
    App().InsertAccel(&accel);
    SendKey(Qt::Key_F1);
    // The pop is a step of the test as well as a check: it hands back the pushed link and puts the
    // base handler in force again for the next F1.
    EXPECT_TRUE(accel.PopSelectHdl() == pushed);
    SendKey(Qt::Key_F1);
    EXPECT_EQ(calls, (std::vector<std::string>{"pushed", "base"}));
    App().RemoveAccel(&accel);
}

// The child is a plain Window that does nothing with the key, so Down ends up in the log of its
// parent. The child is declared after the parent and so is destroyed before it.
TEST_F(KeyTest, UnusedKeyOfADrawingChildGoesToItsParent) {
    KeyWindow parent(nullptr);
    parent.SetSizePixel(Size(100, 100));
    parent.Show();
    Window child(&parent);
    child.SetSizePixel(Size(50, 50));
    child.Show();
    child.GrabFocus();
    ASSERT_TRUE(child.HasFocus());
    SendKey(Qt::Key_Down);
    ASSERT_EQ(parent.keys.size(), 1u);
    EXPECT_EQ(parent.keys[0].GetKeyCode().GetCode(), KEY_DOWN);
}

// The keys dialog of the test resources with its members.
class KeysDialog : public ModelessDialog {
public:
    // Members are built in the order of their declaration, which makes label directly before
    // value; the mnemonic test relies on "~Value:" leading to the edit behind it. Ids repeat
    // between controls of different kinds: label and value are both 1, keep and cancel both 2.
    explicit KeysDialog(Window* parent)
        : ModelessDialog(parent, ResId(9991, RSC_MODELESSDIALOG)),
          label(this, ResId(1)),
          value(this, ResId(1)),
          keep(this, ResId(2)),
          apply(this, ResId(10)),
          go(this, ResId(11)),
          cancel(this, ResId(2)) {
        apply.ChangeClickHdl(Link(this, &KeysDialog::OnButton));
        go.ChangeClickHdl(Link(this, &KeysDialog::OnButton));
        cancel.ChangeClickHdl(Link(this, &KeysDialog::OnButton));
        keep.ChangeClickHdl(Link(this, &KeysDialog::OnKeep));
    }
    // Serves all three buttons and logs the resource id, so 10 stands for apply, 11 for go and 2
    // for cancel. The check box also has id 2 but reports to OnKeep, so a 2 in pressed can only be
    // cancel.
    long OnButton(PushButton* b) {
        pressed.push_back(b->GetResId());
        return 0;
    }
    long OnKeep(CheckBox* c) {
        // Reads the state at the time of the click, after the toggle: clicking an unchecked box
        // logs true.
        keepClicks.push_back(c->IsChecked());
        return 0;
    }
    FixedText label;
    Edit value;
    CheckBox keep;
    PushButton apply;
    PushButton go;
    CancelButton cancel;
    std::vector<uint16_t> pressed;
    std::vector<bool> keepClicks;
};

// The log is not cleared between steps, so each expected list is the whole history: 10 from Return
// in the edit, nothing while apply is disabled, 11 once go has the focus, and 2 from Escape.
TEST_F(KeyTest, ReturnPressesTheDefaultButtonButNeverADisabledOne) {
    KeysDialog dlg(main.get());
    dlg.Show();
    dlg.value.GrabFocus();
    ASSERT_TRUE(dlg.value.HasFocus());
    SendKey(Qt::Key_Return);
    EXPECT_EQ(dlg.pressed, std::vector<uint16_t>{10});
    dlg.apply.Disable();
    SendKey(Qt::Key_Return);
    EXPECT_EQ(dlg.pressed, std::vector<uint16_t>{10}) << "a disabled default button is not pressed";
    // Return with a disabled default button must not close the dialog either.
    EXPECT_TRUE(dlg.IsVisible());
    dlg.go.GrabFocus();
    SendKey(Qt::Key_Return);
    EXPECT_EQ(dlg.pressed, (std::vector<uint16_t>{10, 11})) << "the focused button is pressed";
    SendKey(Qt::Key_Escape);
    EXPECT_EQ(dlg.pressed, (std::vector<uint16_t>{10, 11, 2}));
}

// The accelerator holds all the keys sent here, so the test turns on who is asked first. Tab,
// Return and Escape mean something to the dialog and stay out of document.taken; F5 does not and
// arrives there.
TEST_F(KeyTest, AModelessDialogsKeysComeBeforeTheApplicationsAccelerators) {
    // As the active document window's keys: Return, Escape and Tab among them.
    DocumentKeys document{KeyCode(KEY_RETURN), KeyCode(KEY_ESCAPE), KeyCode(KEY_TAB), KeyCode(KEY_F5)};
    KeysDialog dlg(main.get());
    dlg.Show();
    dlg.value.GrabFocus();
    SendKey(Qt::Key_Tab);
    EXPECT_TRUE(dlg.keep.HasFocus());
    // The focus has moved to the check box by now, yet Return still presses the default button,
    // 10.
    SendKey(Qt::Key_Return);
    SendKey(Qt::Key_Escape);
    EXPECT_EQ(dlg.pressed, (std::vector<uint16_t>{10, 2}));
    SendKey(Qt::Key_F5);
    EXPECT_EQ(document.taken, std::vector<uint16_t>{KEY_F5}) << "a key the dialog does not use stays the application's";
}

TEST_F(KeyTest, WhatIsTypedIntoAModelessDialogIsNotTheActiveDocumentWindowsKey) {
    // The document window's plain keys (a diagram's Space, arrows, Delete):
    // typed into the dialog's edit they edit the text; a key with Ctrl or a
    // function key stays the application's.
    DocumentKeys document{KeyCode(KEY_SPACE), KeyCode(KEY_LEFT), KeyCode(KEY_HOME),       KeyCode(KEY_DELETE),
                          KeyCode(KEY_A),     KeyCode(KEY_F5),   KeyCode(KEY_1, KEY_MOD1)};
    KeysDialog dlg(main.get());
    dlg.Show();
    dlg.value.GrabFocus();
    // From "bc", Home and Delete leave "c", then "a" and a space typed at the front make "a c".
    // The two Left presses only move the cursor and select, so the text stays as it is.
    dlg.value.SetText(String("bc"));
    SendKey(Qt::Key_Home);
    SendKey(Qt::Key_Delete);
    SendKey(Qt::Key_A, Qt::NoModifier, "a");
    SendKey(Qt::Key_Space, Qt::NoModifier, " ");
    SendKey(Qt::Key_Left);
    SendKey(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(dlg.value.GetText().Std(), "a c");
    EXPECT_TRUE(document.taken.empty()) << document.taken.size() << " typed keys were the document window's";
    SendKey(Qt::Key_F5);
    SendKey(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(document.taken, (std::vector<uint16_t>{KEY_F5, KEY_1}));
}

// A document window that puts its keys into the application while it is the
// active one, as the diagram windows do: the ids of those it takes.
class KeyDocument : public MDIWindow {
public:
    // The constructor only fills the accelerator. It enters the application through Activate and
    // leaves it through Deactivate, so its keys count only while this is the active document
    // window.
    KeyDocument(Window* parent, std::initializer_list<KeyCode> keys) : MDIWindow(parent), view(this) {
        for (const KeyCode& key : keys) accel.InsertItem(key.GetCode(), key);
        accel.ChangeSelectHdl(Link([this](void* p) -> long {
            taken.push_back(static_cast<Accelerator*>(p)->GetCurItemId());
            return 1;
        }));
        view.SetSizePixel(Size(80, 60));
        view.Show();
    }
    // Covers a window destroyed while it is still active, when no Deactivate has taken the
    // accelerator out. After a Deactivate it simply asks for the removal a second time.
    ~KeyDocument() override { App().RemoveAccel(&accel); }
    void Activate() override { App().InsertAccel(&accel); }
    void Deactivate() override { App().RemoveAccel(&accel); }

    KeyWindow view;
    Accelerator accel;
    std::vector<uint16_t> taken;
};

// A top-level window taking text, as the editor windows: a drawn text area
// and an edit field, with a key of its own put in while it is active.
class TextWindow : public WorkWindow {
public:
    // Escape is taken by the window's own accelerator, which counts it and returns 1, so it should
    // not turn up in text.keys. The accelerator is in force only between Activate and Deactivate,
    // as with KeyDocument.
    TextWindow() : WorkWindow(nullptr), text(this), field(this) {
        own.InsertItem(KEY_ESCAPE, KeyCode(KEY_ESCAPE));
        own.ChangeSelectHdl(Link([this](void*) -> long {
            ++escapes;
            return 1;
        }));
        SetSizePixel(Size(300, 200));
        text.SetPosSizePixel(Point(0, 0), Size(200, 100));
        field.SetPosSizePixel(Point(0, 120), Size(200, 24));
        text.Show();
        field.Show();
    }
    ~TextWindow() override { App().RemoveAccel(&own); }
    void Activate() override { App().InsertAccel(&own); }
    void Deactivate() override { App().RemoveAccel(&own); }

    KeyWindow text;
    Edit field;
    Accelerator own;
    int escapes = 0;
};

// Types the same nine keys in five places while one document window stays active. F5 and Ctrl+1
// must reach the program's accelerator from each place; the document's keys may act only in the
// main window, and elsewhere they must arrive as typing.
TEST_F(KeyTest, TheActiveDocumentWindowsKeysActOnlyWhereTheyAreTyped) {
    KeyDocument document(main.get(), {KeyCode(KEY_SPACE), KeyCode(KEY_LEFT), KeyCode(KEY_F2), KeyCode(KEY_UP, KEY_MOD1)});
    document.SetSizePixel(Size(160, 120));
    document.Show();
    // Brings the document window to the front and makes it the active one, which is what inserts
    // its accelerator; without that none of its keys could act anywhere.
    document.ToTop();
    ASSERT_TRUE(document.IsMDIActivate());
    DocumentKeys application{KeyCode(KEY_F5), KeyCode(KEY_1, KEY_MOD1)};   // the program's own
    TextWindow editor;
    editor.Show();
    KeysDialog dlg(main.get());
    dlg.Show();
    // Ids without modifiers, in the order typed: two spaces, Left, F2, and Ctrl+Up as KEY_UP. The
    // letters x and y are missing because the document holds no item for them.
    const std::vector<uint16_t> documentKeys{KEY_SPACE, KEY_SPACE, KEY_LEFT, KEY_F2, KEY_UP};

    struct Place {
        const char* name;
        Window* focus;
        bool document;   // the document window's keys act there
        // Returns the text that arrived at that place. A null function marks a place where no text
        // is compared.
        std::function<std::string()> typed;
    };
    const std::vector<Place> places{
        {"the document window", &document.view, true, nullptr},
        {"its frame window beside the document windows", canvas.get(), true, nullptr},
        {"a top-level editor window's text", &editor.text, false,
         [&] {
             // Keeps characters from the space upwards, so keys that type nothing printable, such
             // as Left or F2, add nothing and the result can be compared with an edit field's
             // text.
             std::string chars;
             for (const KeyEvent& k : editor.text.keys)
                 if (k.GetCharCode() >= ' ') chars += k.GetCharCode();
             return chars;
         }},
        {"a top-level window's edit field", &editor.field, false, [&] { return editor.field.GetText().Std(); }},
        {"a modeless dialog's edit field", &dlg.value, false, [&] { return dlg.value.GetText().Std(); }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        // The logs are emptied for each place, but the two edit fields are not. Listing one of
        // them twice would leave the first round's text in it and break the comparison with "x
        // y".
        document.taken.clear();
        application.taken.clear();
        editor.text.keys.clear();
        place.focus->GrabFocus();
        ASSERT_TRUE(place.focus->HasFocus());
        // The document must still be the active one wherever the focus is. Otherwise its keys
        // could be missing just because it was deactivated, and the test would prove nothing about
        // the place of typing.
        ASSERT_TRUE(document.IsMDIActivate());
        SendKey(Qt::Key_X, Qt::NoModifier, "x");
        SendKey(Qt::Key_Space, Qt::NoModifier, " ");
        SendKey(Qt::Key_Space, Qt::NoModifier, " ");
        SendKey(Qt::Key_Y, Qt::NoModifier, "y");
        SendKey(Qt::Key_Left);
        SendKey(Qt::Key_F2);
        SendKey(Qt::Key_Up, Qt::ControlModifier);
        SendKey(Qt::Key_F5);
        SendKey(Qt::Key_1, Qt::ControlModifier);
        EXPECT_EQ(document.taken, place.document ? documentKeys : std::vector<uint16_t>{});
        EXPECT_EQ(application.taken, (std::vector<uint16_t>{KEY_F5, KEY_1})) << "the program's keys stay global";
        if (place.typed) {
            EXPECT_EQ(place.typed(), "x  y");
        }
    }
    // The editor window's own key, put in by its activation.
    editor.text.GrabFocus();
    SendKey(Qt::Key_Escape);
    EXPECT_EQ(editor.escapes, 1);
    // The last round of the loop cleared this log, so it is normally empty here; the check for
    // that must come first because back() needs an entry.
    EXPECT_TRUE(editor.text.keys.empty() || editor.text.keys.back().GetKeyCode().GetCode() != KEY_ESCAPE);
}

TEST_F(KeyTest, TabAndMnemonicsMoveTheFocusInADialog) {
    KeysDialog dlg(main.get());
    dlg.Show();
    dlg.value.GrabFocus();
    SendKey(Qt::Key_Tab);
    EXPECT_TRUE(dlg.keep.HasFocus());
    SendKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(dlg.value.HasFocus());
    SendKey(Qt::Key_K, Qt::AltModifier);   // "~Keep": focus, toggle and click
    EXPECT_TRUE(dlg.keep.HasFocus());
    // The box starts unchecked, so a single click logs a single true. The earlier Tab onto it gave
    // it the focus without a click and logged nothing.
    EXPECT_EQ(dlg.keepClicks, std::vector<bool>{true});
    SendKey(Qt::Key_V, Qt::AltModifier);   // "~Value:" labels the edit after it
    EXPECT_TRUE(dlg.value.HasFocus());
    SendKey(Qt::Key_G, Qt::AltModifier);   // "~Go"
    EXPECT_EQ(dlg.pressed, std::vector<uint16_t>{11});
    // The log still holds just the 11 from "~Go", which shows that an unknown mnemonic presses
    // nothing.
    SendKey(Qt::Key_Q, Qt::AltModifier);   // no control has it
    EXPECT_EQ(dlg.pressed, std::vector<uint16_t>{11});
}

// The focus starts in first, so it has to move for the test to pass. The label stands between the
// two edits in creation order, and its mnemonic must pick the edit after it, not the one before.
TEST_F(KeyTest, LabelMnemonicInADialogBuiltInCode) {
    ModelessDialog dlg(main.get());
    dlg.SetSizePixel(Size(200, 100));
    Edit first(&dlg);
    FixedText label(&dlg);
    label.SetText("~Name");
    Edit named(&dlg);
    for (Window* w : std::initializer_list<Window*>{&first, &label, &named}) w->Show();
    dlg.Show();
    first.GrabFocus();
    SendKey(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(named.HasFocus());
    // The "~" marks the mnemonic but stays part of the text the program reads back.
    EXPECT_EQ(label.GetText(), String("~Name"));
}

// A fixed text paints what it was given: an "&" is no escape, markup is text.
TEST_F(KeyTest, AFixedTextPaintsItsTextAsGiven) {
    // Compares pixels: the label under test and a plain QLabel with the same text must paint the
    // same picture. Reading the text back would not be enough, since it can be right while an "&"
    // or a tag is painted wrongly.
    ModelessDialog dlg(main.get());
    dlg.SetSizePixel(Size(300, 100));
    FixedText label(&dlg);
    FixedText noLabel(&dlg, WB_NOLABEL);
    for (const char* text : {"Slots & methods", "<b>bold</b>", "a &lt; b", "x && y"}) {
        for (FixedText* fixed : {&label, &noLabel}) {
            SCOPED_TRACE(std::string(text) + (fixed == &label ? "" : " (no label)"));
            fixed->SetText(text);
            EXPECT_EQ(fixed->GetText(), String(text));
            auto* shown = qobject_cast<QLabel*>(GetFrameWidget(fixed));
            ASSERT_NE(shown, nullptr);
            shown->setGeometry(0, 0, 280, 40);
            // Gets the same parent, wrapping, alignment and geometry as the tested label, so a
            // difference between the two pictures can come only from how the text is treated.
            QLabel expected(shown->parentWidget());
            // A QLabel guesses the format by default and would take "<b>bold</b>" for rich text;
            // plain text shows the tags as characters.
            expected.setTextFormat(Qt::PlainText);
            expected.setWordWrap(shown->wordWrap());
            expected.setAlignment(shown->alignment());
            expected.setText(QString::fromUtf8(text));
            expected.setGeometry(shown->geometry());
            EXPECT_EQ(shown->grab().toImage(), expected.grab().toImage());
        }
    }
}

TEST_F(KeyTest, TypedCharactersReachANativeEditField) {
    KeysDialog dlg(main.get());
    dlg.Show();
    dlg.value.GrabFocus();
    // Counts one call for each typed character, so "xy" gives 2. The SetText further down must
    // leave it there.
    int modified = 0;
    dlg.value.ChangeModifyHdl(Link([&](void*) -> long {
        ++modified;
        return 0;
    }));
    SendKey(Qt::Key_X, Qt::NoModifier, "x");
    SendKey(Qt::Key_Y, Qt::NoModifier, "y");
    EXPECT_EQ(dlg.value.GetText(), String("xy"));
    EXPECT_EQ(modified, 2);
    EXPECT_TRUE(dlg.value.IsModified());
    dlg.value.SetText("set by the program");
    EXPECT_EQ(modified, 2) << "program changes are no modification";
}

// An accelerator inserted before the modal dialog must be silent while the dialog runs and work
// again afterwards, while one inserted for the dialog works inside it.
TEST_F(KeyTest, ModalDialogKeysAndAcceleratorsInsertedForIt) {
    Accelerator before;
    before.InsertItem(1, KeyCode(KEY_Y));
    int beforeCalls = 0;
    before.ChangeSelectHdl(Link([&](void*) -> long {
        ++beforeCalls;
        return 1;
    }));
    App().InsertAccel(&before);

    ModalDialog dlg(main.get(), ResId(9991, RSC_MODALDIALOG));
    Edit value(&dlg, ResId(1));
    PushButton apply(&dlg, ResId(10));
    apply.Disable();
    Accelerator boxKeys;   // like a message box's Y/N keys
    boxKeys.InsertItem(2, KeyCode(KEY_N));
    boxKeys.ChangeSelectHdl(Link([&](void* p) -> long {
        // Ends the dialog with the item id plus one: N has id 2, so Execute returns 3. That result
        // also proves that N, not Return, closed the dialog.
        dlg.EndDialog(static_cast<short>(static_cast<Accelerator*>(p)->GetCurItemId() + 1));
        return 1;
    }));
    App().InsertAccel(&boxKeys);
    // Execute does not return until the dialog ends, so the keys are sent from a user event posted
    // beforehand and handled while it runs. The last key, N, must end the dialog or the test would
    // hang.
    App().onUserEvent = [&](uint32_t, void*) {
        value.GrabFocus();
        SendKey(Qt::Key_Y, Qt::NoModifier, "y");   // the earlier accelerator is not asked
        SendKey(Qt::Key_Return);                   // the default button is disabled
        SendKey(Qt::Key_N, Qt::NoModifier, "n");
    };
    App().PostUserEvent(1);
    EXPECT_EQ(dlg.Execute(), 3);
    EXPECT_EQ(beforeCalls, 0);
    EXPECT_EQ(value.GetText(), String("y"));
    App().RemoveAccel(&boxKeys);
    // Puts the focus back into the main window, so that Y is now typed outside the dialog.
    canvas->GrabFocus();
    SendKey(Qt::Key_Y, Qt::NoModifier, "y");
    EXPECT_EQ(beforeCalls, 1) << "outside the dialog the accelerator works again";
    App().RemoveAccel(&before);
}

}  // namespace
