/*
 * Turns the keys a shared accelerator catches into focus moves, button clicks or key events for
 * registered controls. Registration appends to entries_ in tab order; Install then loads the keys
 * into the accelerator and pushes Dispatch as its handler, and Remove pops it again. Dispatch
 * looks up the entry that holds the focus and acts through FocusOn, Press or KeyToControl. A
 * control registered after Install has no letter key until the navigator is removed and installed
 * anew. Entries keep plain pointers, so a control must live as long as keys can reach its entry.
 */
#include "gui/key_navigator.h"

#include "gui/object_list_box.h"
#include "gui/tree_list.h"
#include "platform/gui/accel.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/event.h"
#include "platform/gui/listbox.h"

namespace {

Accelerator* g_shared = nullptr;

// Check boxes are left out on purpose of this test: Return on a focused check box goes on to the
// default button instead of toggling the box.
bool IsPushKind(int32_t kind) {
    return kind == KEYNAV_PUSHBUTTON || kind == KEYNAV_CANCELBUTTON || kind == KEYNAV_HELPBUTTON;
}

bool Usable(const KeyNavigatorEntry& e) { return e.control->IsVisible() && e.control->IsEnabled(); }

// The focus is on the control or on a window inside it (the tree list's list
// window, a combo box's edit field).
bool HoldsFocus(const KeyNavigatorEntry& e) {
    // The cast is unchecked, so whatever is registered with AddTreeList must really be a
    // TreeListControl.
    if (e.kind == KEYNAV_TREELIST) return static_cast<TreeListControl*>(e.control)->HasListFocus();
    if (e.control->HasFocus()) return true;
    for (Window* w = GetFocusWindow(); w; w = w->GetParent())
        if (w == e.control) return true;
    return false;
}

}  // namespace

KeyNavigator::KeyNavigator() {
    if (!g_shared) g_shared = new Accelerator;
    accelerator_ = g_shared;
}

KeyNavigator::~KeyNavigator() {
    // The handler must be off the accelerator before the entries it reads are gone.
    Remove();
    entries_.clear();
}

Accelerator* KeyNavigator::GetSharedAccelerator() { return g_shared; }

// Each navigator keeps its own copy of this pointer, so call this only when no navigator will use
// it again. One constructed later makes a new accelerator.
void KeyNavigator::DeleteSharedAccelerator() {
    delete g_shared;
    g_shared = nullptr;
}

int32_t KeyNavigator::MnemonicOf(const String& text) {
    const uint16_t tilde = text.Search(String("~"));
    // "Save ~As" has its tilde at 5, so the 'A' at 6 is lowered and gives 0; "~Close" gives 2. A
    // tilde at the very end, or one before a digit or another tilde, gives -1.
    if (tilde == String::NotFound || tilde + 1 >= text.Len()) return -1;
    const char c = String::LowerChar(text.GetStr()[tilde + 1]);
    return c >= 'a' && c <= 'z' ? int32_t(c - 'a') : -1;
}

// The letter stays pending until the next call, so two editors added after one label both get it.
// Pass null to clear it before a control without a label.
void KeyNavigator::SetLabel(Window* label) { pendingMnemonic_ = label ? MnemonicOf(label->GetText()) : -1; }

void KeyNavigator::Add(Window* control, int32_t mnemonic, int32_t kind, bool isDefault) {
    if (!control) return;
    entries_.push_back(std::make_unique<KeyNavigatorEntry>(control, mnemonic, kind, isDefault));
}

void KeyNavigator::AddControl(Window* button, bool isDefault) {
    if (button) Add(button, MnemonicOf(button->GetText()), KEYNAV_PUSHBUTTON, isDefault);
}
void KeyNavigator::AddCheckBox(Window* checkBox) {
    if (checkBox) Add(checkBox, MnemonicOf(checkBox->GetText()), KEYNAV_CHECKBOX, false);
}
void KeyNavigator::AddCancelButton(Window* button, bool isDefault) {
    if (button) Add(button, MnemonicOf(button->GetText()), KEYNAV_CANCELBUTTON, isDefault);
}
void KeyNavigator::AddHelpButton(Window* button, bool isDefault) {
    if (button) Add(button, MnemonicOf(button->GetText()), KEYNAV_HELPBUTTON, isDefault);
}
void KeyNavigator::AddEditor(Window* editor) { Add(editor, pendingMnemonic_, KEYNAV_EDITOR, false); }
void KeyNavigator::AddOutlineList(Window* list) { Add(list, pendingMnemonic_, KEYNAV_OUTLINELIST, false); }
void KeyNavigator::AddTreeList(Window* tree) { Add(tree, pendingMnemonic_, KEYNAV_TREELIST, false); }
void KeyNavigator::AddObjectListBox(ObjectListBox& box) {
    Add(box.GetListBox(), pendingMnemonic_, KEYNAV_OBJECTLISTBOX, false);
}
void KeyNavigator::AddComboBox(Window* comboBox) { Add(comboBox, pendingMnemonic_, KEYNAV_COMBOBOX, false); }

void KeyNavigator::Install() {
    // A second push would need a second pop, but Remove pops just once.
    if (installed_) return;
    Accelerator& a = *accelerator_;
    // The accelerator may still hold the keys of the navigator installed before.
    a.Clear();
    a.InsertItem(IdTab, KeyCode(KEY_TAB));
    a.InsertItem(IdShiftTab, KeyCode(KEY_TAB, KEY_SHIFT));
    a.InsertItem(IdCtrlTab, KeyCode(KEY_TAB, KEY_MOD1));
    a.InsertItem(IdCtrlShiftTab, KeyCode(KEY_TAB, KEY_MOD1 | KEY_SHIFT));
    a.InsertItem(IdReturn, KeyCode(KEY_RETURN));
    a.InsertItem(IdCtrlReturn, KeyCode(KEY_RETURN, KEY_MOD1));
    a.InsertItem(IdHelp, KeyCode(KEY_F1));
    a.InsertItem(IdEscape, KeyCode(KEY_ESCAPE));
    uint16_t k = 1;
    for (const auto& e : entries_) {
        if (e->mnemonic != -1) a.InsertItem(uint16_t(IdMnemonic + k), KeyCode(uint16_t(KEY_A + e->mnemonic), KEY_MOD2));
        // Counts entries without a letter too, so that the id leads straight back to the index in
        // Dispatch: the third entry gets 683 even if the first two have no letter.
        ++k;
    }
    a.PushSelectHdl(Link(this, &KeyNavigator::Dispatch));
    if (Application* app = GetpApp()) app->InsertAccel(accelerator_, 0);
    installed_ = true;
}

void KeyNavigator::Remove() {
    if (!installed_) return;
    accelerator_->PopSelectHdl();
    if (Application* app = GetpApp()) app->RemoveAccel(accelerator_);
    installed_ = false;
}

// A hidden or disabled control is passed over even if it holds the focus; null means the focus is
// on none of the usable entries.
KeyNavigatorEntry* KeyNavigator::FocusedEntry() const {
    for (const auto& e : entries_)
        if (Usable(*e) && HoldsFocus(*e)) return e.get();
    return nullptr;
}

bool KeyNavigator::FocusOn(const KeyNavigatorEntry* from, bool forward) {
    const size_t n = entries_.size();
    size_t at = 0;
    while (at < n && entries_[at].get() != from) ++at;
    if (at == n) return false;
    // Wraps round at both ends: with 4 entries, going back from index 1 tries 0, 3, 2 and lastly 1
    // itself. The start comes last, so a sole usable control just gets the focus again.
    for (size_t step = 1; step <= n; ++step) {
        const size_t i = forward ? (at + step) % n : (at + n - step % n) % n;
        KeyNavigatorEntry& e = *entries_[i];
        if (Usable(e)) {
            e.control->GrabFocus();
            return true;
        }
    }
    return false;
}

// Also used for check boxes; the control must derive from Button. Dispatch returns right after
// each call without touching an entry again, which matters if the click handler closes the window.
void KeyNavigator::Press(KeyNavigatorEntry& entry) {
    Button* button = static_cast<Button*>(entry.control);
    Link click = button->GetClickHdl();
    click.Call(button);
}

// Hands on a key the accelerator has already taken. The character is 0, so the control has to go
// by the key code.
void KeyNavigator::KeyToControl(Window* control, Accelerator* accelerator) {
    control->KeyInput(KeyEvent(0, accelerator->GetCurKeyCode(), accelerator->GetCurRepeat()));
}

long KeyNavigator::Dispatch(Accelerator* accelerator) {
    const uint16_t id = accelerator->GetCurItemId();
    KeyNavigatorEntry* focused = FocusedEntry();
    switch (id) {
    case IdTab:
    case IdShiftTab:
        // With the focus elsewhere the key is still used up, as for Ctrl+Tab, Return and
        // Ctrl+Return below.
        if (!focused) return 1;
        if (focused->kind == KEYNAV_EDITOR)
            KeyToControl(focused->control, accelerator);
        else
            FocusOn(focused, id == IdTab);
        return 1;
    case IdCtrlTab:
    case IdCtrlShiftTab:
        if (!focused) return 1;
        if (focused->kind == KEYNAV_EDITOR) {
            FocusOn(focused, id == IdCtrlTab);
        } else if (auto* app = dynamic_cast<MDIApplication*>(GetpApp())) {
            app->ActivateNextWindow();
        }
        return 1;
    case IdReturn:
        if (!focused) return 1;
        switch (focused->kind) {
        case KEYNAV_EDITOR:
        case KEYNAV_OUTLINELIST:
        case KEYNAV_TREELIST: KeyToControl(focused->control, accelerator); return 1;
        default: break;
        }
        if (IsPushKind(focused->kind)) {
            Press(*focused);
            return 1;
        }
        // The default button, visible or not; a disabled one is not pressed.
        for (const auto& e : entries_)
            if (IsPushKind(e->kind) && e->isDefault && e->control->IsEnabled()) {
                Press(*e);
                return 1;
            }
        // Reports Return as unused when no enabled default button exists.
        return 0;
    case IdCtrlReturn:
        if (!focused) return 1;
        if (focused->kind == KEYNAV_PUSHBUTTON)
            Press(*focused);
        else
            KeyToControl(focused->control, accelerator);
        return 1;
    case IdHelp:
        for (const auto& e : entries_)
            if (e->kind == KEYNAV_HELPBUTTON && Usable(*e)) {
                e->control->GrabFocus();
                Press(*e);
                return 1;
            }
        return 0;
    case IdEscape:
        for (const auto& e : entries_)
            if (e->kind == KEYNAV_CANCELBUTTON && Usable(*e)) {
                // Moves the focus first, so that a control being edited loses it before the click
                // handler runs.
                e->control->GrabFocus();
                Press(*e);
                return 1;
            }
        if (!focused) return 0;
        KeyToControl(focused->control, accelerator);
        return 1;
    default: break;
    }
    if (id > IdMnemonic && size_t(id - IdMnemonic) <= entries_.size()) {
        // Reverses the numbering of Install: 683 - 680 - 1 is index 2.
        KeyNavigatorEntry& e = *entries_[id - IdMnemonic - 1];
        if (!Usable(e)) return 0;
        e.control->GrabFocus();
        if (e.kind == KEYNAV_CHECKBOX) {
            CheckBox* box = static_cast<CheckBox*>(e.control);
            // Check is set before the click handler is called, so the handler sees the new state.
            box->Check(!box->IsChecked());
            Press(e);
        } else if (e.kind == KEYNAV_PUSHBUTTON) {
            Press(e);
        }
        return 1;
    }
    return 0;
}
