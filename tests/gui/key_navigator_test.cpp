/*
 * Checks keyboard handling for a window's controls: Tab order, Return, Escape, help and the
 * letters marked by a tilde. Controls are registered with a navigator in Tab order, and Install
 * puts the window's keys into one accelerator that all navigators share, so one window's navigator
 * is removed before the next is installed. Some tests type keys at the focused widget and look at
 * the focus and the pressed names; others dispatch to the accelerator directly, because its result
 * tells whether a key was used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_test_support.h"
#include "gui/key_navigator.h"
#include "gui/object_list_box.h"
#include "gui/outline_list.h"
#include "gui/tree_list.h"
#include "gui_test_app.h"
#include "platform/gui/accel.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/gui/listbox.h"

namespace {

// An editor that takes its own keys.
class FakeEditor : public Control {
public:
    explicit FakeEditor(Window* parent) : Control(parent) {}
    // Keeps the codes and passes nothing on, so the list shows exactly which keys reached the
    // editor.
    void KeyInput(const KeyEvent& event) override { keys.push_back(event.GetKeyCode().GetFullCode()); }
    std::vector<uint16_t> keys;
};

// A window with ordinary controls, registered in this order:
//  0 list box (label "~Name:"), 1 outline list (no label: keeps "n"), 2 editor
//  (label "~Text:"), 3 combo box (label "Kind:" without mnemonic), 4 tree list,
//  5 check box "~Public", 6 push button "~Apply" (default), 7 cancel button,
//  8 help button.
class KeyNavigatorTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        // The texts come before registration and Install, which need the tildes to find the
        // letters.
        nameLabel.SetText(String("~Name:"));
        textLabel.SetText(String("~Text:"));
        kindLabel.SetText(String("Kind:"));
        check.SetText(String("~Public"));
        apply.SetText(String("~Apply"));
        cancel.SetText(String("Cancel"));
        help.SetText(String("Help"));
        int y = 0;
        for (Window* w : std::initializer_list<Window*>{box.GetListBox(), &list, &editor, &combo, &tree, &check, &apply,
                                                        &cancel, &help})
            Place(*w, Point(10, (y++) * 30), Size(120, 25));
        // A label applies to the controls added after it until another is set, so each SetLabel
        // must stand before its control. "~Name:" thus covers the outline list too, and "Kind:",
        // with no tilde, stops "~Text:" from reaching the combo box and tree list.
        nav.SetLabel(&nameLabel);
        nav.AddObjectListBox(box);
        nav.AddOutlineList(&list);
        nav.SetLabel(&textLabel);
        nav.AddEditor(&editor);
        nav.SetLabel(&kindLabel);
        nav.AddComboBox(&combo);
        nav.AddTreeList(&tree);
        nav.AddCheckBox(&check);
        nav.AddControl(&apply, true);
        nav.AddCancelButton(&cancel);
        nav.AddHelpButton(&help);
        for (auto [button, name] : {std::pair<Button*, const char*>{&apply, "apply"}, {&cancel, "cancel"}, {&help, "help"},
                                    {&check, "check"}})
            button->ChangeClickHdl(Link([this, name](void*) -> long {
                pressed.push_back(name);
                return 0;
            }));
        list.InsertItem(nullptr, String("item"));
        list.ChangeReturnHdl(Link([this](void*) -> long {
            pressed.push_back("list return");
            return 0;
        }));
        nav.Install();
    }
    void TearDown() override {
        // The shared accelerator outlives the fixture, so its keys must go before the controls
        // they act on are destroyed.
        nav.Remove();
        Pump();
    }
    // The index of the registered control that holds the focus, or -1.
    int Focused() {
        const auto& entries = nav.GetEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            Window* c = entries[i]->control;
            if (c == &tree ? tree.HasListFocus() : c->HasFocus()) return int(i);
        }
        return -1;
    }
    void Focus(Window& w) {
        w.GrabFocus();
        Pump(1);
    }

    // The host comes first and the navigator after the controls, so on destruction the navigator
    // goes before the controls and those before their parent.
    HostWindow host{Size(300, 320)};
    FixedText nameLabel{&host}, textLabel{&host}, kindLabel{&host};
    ObjectListBox box{&host, WinBits(0)};
    OutlineList list{&host};
    FakeEditor editor{&host};
    ComboBox combo{&host};
    TreeListControl tree{&host};
    CheckBox check{&host};
    PushButton apply{&host};
    CancelButton cancel{&host};
    HelpButton help{&host};
    KeyNavigator nav;
    std::vector<std::string> pressed;
};

TEST_F(KeyNavigatorTest, TheSharedAcceleratorHoldsTheFixedKeysThenTheMnemonics) {
    Accelerator* a = KeyNavigator::GetSharedAccelerator();
    std::vector<std::pair<uint16_t, uint16_t>> items;
    for (uint16_t i = 0; i < a->GetItemCount(); ++i)
        items.push_back({a->GetItemId(i), a->GetKeyCode(a->GetItemId(i)).GetFullCode()});
    // A mnemonic's id is 681 plus the control's index: the check box at index 5 gets 686. Indices
    // 3 and 4 have no letter, so 684 and 685 are absent, and the cancel and help buttons add none.
    // The letter is an offset from a, 15 for p, which makes 0x420F.
    const std::vector<std::pair<uint16_t, uint16_t>> want = {
        {666, 0x0502}, {667, 0x1502}, {669, 0x2502}, {670, 0x3502}, {672, 0x0500}, {668, 0x2500}, {673, 0x0300},
        {674, 0x0501},
        {681, 0x4200 + 'n' - 'a'},   // list box, "~Name:"
        {682, 0x4200 + 'n' - 'a'},   // outline list, still "~Name:"
        {683, 0x4200 + 't' - 'a'},   // editor
        // combo box and tree list: "Kind:" has no mnemonic
        {686, 0x4200 + 'p' - 'a'},   // check box
        {687, 0x4200 + 'a' - 'a'},   // push button
    };
    EXPECT_EQ(items, want);
}

TEST_F(KeyNavigatorTest, InstallingIsIdempotentAndTheLastActiveWindowsKeysWin) {
    Accelerator* a = KeyNavigator::GetSharedAccelerator();
    // Counts how often the application lists the accelerator; a second Install must not add it
    // again, and a second Remove must change nothing.
    auto inApp = [&] {
        const auto& accels = App().GetAccelerators();
        return std::count(accels.begin(), accels.end(), a);
    };
    nav.Install();
    EXPECT_EQ(inApp(), 1);
    nav.Remove();
    nav.Remove();
    EXPECT_EQ(inApp(), 0);

    // Window B with one button "~Run": A deactivated, B activated.
    PushButton run(&host);
    run.SetText(String("~Run"));
    KeyNavigator other;
    other.AddControl(&run);
    nav.Install();
    nav.Remove();
    other.Install();
    // Ids restart at 681 for each window, so B's only button takes the id A's list box had. 687,
    // A's push button, is past B's last id.
    EXPECT_TRUE(a->IsIdValid(681));
    EXPECT_EQ(a->GetKeyCode(681).GetFullCode(), 0x4200 + 'r' - 'a');
    EXPECT_FALSE(a->IsIdValid(687)) << "none of A's keys";
    other.Remove();
    nav.Install();
    EXPECT_EQ(a->GetKeyCode(681).GetFullCode(), 0x4200 + 'n' - 'a');
}

TEST_F(KeyNavigatorTest, TabMovesTheFocusOverUsableControlsAndTheEditorKeepsIt) {
    // Takes out indices 3 and 5, so the path from the outline list is 2, 4, 6, 7, 8 and then 0.
    combo.Disable();
    check.Hide();
    Focus(list);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int focused;
    } steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, 2},          // to the editor
        {Qt::Key_Tab, Qt::NoModifier, 2},          // the editor takes Tab itself
        {Qt::Key_Tab, Qt::ControlModifier, 4},     // Ctrl+Tab leaves it, over the disabled combo box
        {Qt::Key_Tab, Qt::NoModifier, 6},          // over the hidden check box
        {Qt::Key_Tab, Qt::NoModifier, 7},
        {Qt::Key_Tab, Qt::NoModifier, 8},
        {Qt::Key_Tab, Qt::NoModifier, 0},          // wraps
        {Qt::Key_Backtab, Qt::ShiftModifier, 8},   // and back
    };
    for (const Step& s : steps) {
        TypeKey(s.key, "", s.mods);
        Pump(1);
        EXPECT_EQ(Focused(), s.focused) << "key " << std::hex << s.key << " mods " << s.mods;
    }
    // One Tab only: the first went to the outline list and brought the focus here, and Ctrl+Tab
    // was used before it reached the editor.
    EXPECT_EQ(editor.keys, (std::vector<uint16_t>{KEY_TAB}));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(KeyNavigatorTest, ReturnGoesToListsOrPressesTheDefaultButton) {
    struct Case {
        Window* focus;
        std::vector<std::string> pressed;
    } cases[] = {
        {&list, {"list return"}},
        {&combo, {"apply"}},        // the default button
        {&cancel, {"cancel"}},      // a focused button is pressed itself
        {box.GetListBox(), {"apply"}},
    };
    for (const Case& c : cases) {
        pressed.clear();
        Focus(*c.focus);
        TypeKey(Qt::Key_Return);
        EXPECT_EQ(pressed, c.pressed);
    }
    // A disabled default button is not pressed, and the key is not used.
    apply.Disable();
    Focus(combo);
    pressed.clear();
    Accelerator* a = KeyNavigator::GetSharedAccelerator();
    // Dispatched directly, since false shows the key was left unused, which typing could not.
    EXPECT_FALSE(a->Dispatch(KeyCode(KEY_RETURN)));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(KeyNavigatorTest, EscapeHelpAndMnemonicsFocusAndPress) {
    Focus(list);
    TypeKey(Qt::Key_Escape);
    TypeKey(Qt::Key_F1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"cancel", "help"}));
    EXPECT_EQ(Focused(), 8);

    pressed.clear();
    // The outline list has the same letter; the control registered first gets the focus.
    TypeKey(Qt::Key_N, "", Qt::AltModifier);
    EXPECT_EQ(Focused(), 0) << "the list box after the label ~Name:";
    TypeKey(Qt::Key_P, "", Qt::AltModifier);
    EXPECT_TRUE(check.IsChecked());
    EXPECT_EQ(Focused(), 5);
    TypeKey(Qt::Key_A, "", Qt::AltModifier);
    EXPECT_EQ(pressed, (std::vector<std::string>{"check", "apply"}));
    // A disabled control's mnemonic is not used.
    check.Disable();
    EXPECT_FALSE(KeyNavigator::GetSharedAccelerator()->Dispatch(KeyCode(KEY_A + 'p' - 'a', KEY_MOD2)));
    // A used key would have cleared the mark.
    EXPECT_TRUE(check.IsChecked());
}

TEST_F(KeyNavigatorTest, AWindowWithoutControlsTakesTheMovingKeysOnly) {
    nav.Remove();
    KeyNavigator empty;
    empty.Install();
    Accelerator* a = KeyNavigator::GetSharedAccelerator();
    // With no controls, Tab and Return are still reported as used, though they have nothing to act
    // on. F1 and Escape are not, since no help or cancel button is registered.
    for (KeyCode key : {KeyCode(KEY_TAB), KeyCode(KEY_TAB, KEY_SHIFT), KeyCode(KEY_TAB, KEY_MOD1),
                        KeyCode(KEY_TAB, KEY_MOD1 | KEY_SHIFT), KeyCode(KEY_RETURN), KeyCode(KEY_RETURN, KEY_MOD1)})
        EXPECT_TRUE(a->Dispatch(key)) << std::hex << key.GetFullCode();
    EXPECT_FALSE(a->Dispatch(KeyCode(KEY_F1)));
    EXPECT_FALSE(a->Dispatch(KeyCode(KEY_ESCAPE)));
    empty.Remove();
}

}  // namespace
