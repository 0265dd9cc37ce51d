// Dialog-like keys for MDI child windows that hold ordinary controls: Tab and
// Shift+Tab move the focus through the registered controls, Ctrl+Tab goes to
// the next MDI window (or out of an editor, which takes Tab itself), Return
// presses the focused or the default button, Escape the cancel button, F1 the
// help button, and Alt with a label's underlined letter focuses (and presses)
// its control.
//
// A window registers its controls once, in tab order, labels read directly
// before the control they name, and installs its navigator while it is active.
// All navigators share one accelerator: installing refills it with this
// navigator's keys.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/object.h"
#include "platform/tools/string.h"

class Accelerator;
class ObjectListBox;
class Window;

enum KeyNavigatorKind : int32_t {
    KEYNAV_PUSHBUTTON,
    KEYNAV_CHECKBOX,
    KEYNAV_CANCELBUTTON,
    KEYNAV_HELPBUTTON,
    KEYNAV_EDITOR,
    KEYNAV_OUTLINELIST,
    KEYNAV_TREELIST,
    KEYNAV_OBJECTLISTBOX,
    KEYNAV_COMBOBOX,
};

class KeyNavigatorEntry : public Object {
public:
    KeyNavigatorEntry(Window* control, int32_t mnemonic, int32_t kind, bool isDefault)
        : control(control), mnemonic(mnemonic), kind(kind), isDefault(isDefault) {}

    Window* control;    // not owned
    int32_t mnemonic;   // 0 for a .. 25 for z, -1 for none
    int32_t kind;
    bool isDefault;
};

class KeyNavigator {
public:
    // Command ids of the shared accelerator's keys.
    enum : uint16_t {
        IdTab = 666,
        IdShiftTab = 667,
        IdCtrlReturn = 668,
        IdCtrlTab = 669,
        IdCtrlShiftTab = 670,
        IdReturn = 672,
        IdHelp = 673,
        IdEscape = 674,
        IdMnemonic = 680,   // + k for the k-th entry (from 1)
    };

    KeyNavigator();
    ~KeyNavigator();
    KeyNavigator(const KeyNavigator&) = delete;
    KeyNavigator& operator=(const KeyNavigator&) = delete;

    // The mnemonic of the label's text, for the controls registered after it.
    void SetLabel(Window* label);
    void AddControl(Window* button, bool isDefault = false);
    void AddCheckBox(Window* checkBox);
    void AddCancelButton(Window* button, bool isDefault = false);
    void AddHelpButton(Window* button, bool isDefault = false);
    void AddEditor(Window* editor);
    void AddOutlineList(Window* list);
    void AddTreeList(Window* tree);
    void AddObjectListBox(ObjectListBox& box);
    void AddComboBox(Window* comboBox);

    void Install();
    void Remove();
    bool IsInstalled() const { return installed_; }
    // The accelerator's select handler: 1 when it used the key.
    long Dispatch(Accelerator* accelerator);

    const std::vector<std::unique_ptr<KeyNavigatorEntry>>& GetEntries() const { return entries_; }

    // The accelerator every navigator uses (made by the first navigator); the
    // application deletes it at its end.
    static Accelerator* GetSharedAccelerator();
    static void DeleteSharedAccelerator();

    // The letter index of the character after the first '~' of a text, or -1.
    static int32_t MnemonicOf(const String& text);

private:
    void Add(Window* control, int32_t mnemonic, int32_t kind, bool isDefault);
    KeyNavigatorEntry* FocusedEntry() const;
    bool FocusOn(const KeyNavigatorEntry* from, bool forward);
    void Press(KeyNavigatorEntry& entry);
    void KeyToControl(Window* control, Accelerator* accelerator);

    Accelerator* accelerator_;
    bool installed_ = false;
    int32_t pendingMnemonic_ = -1;
    std::vector<std::unique_ptr<KeyNavigatorEntry>> entries_;
};
