// Buttons, check boxes and radio buttons. Texts use "~" to mark the mnemonic. The click
// handler runs when the user (or the program through Click) presses the control; it gets
// the control as its argument.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/window.h"

class Button : public Control {
public:
    Link ChangeClickHdl(const Link& handler);   // returns the previous handler
    const Link& GetClickHdl() const;
    // Presses the control: the click handler, or the kind's own action without one.
    virtual void Click();

    void SetText(const String& text) override;
    String GetText() const override;

protected:
    Button(WindowType type, Window* parent, WinBits style);
    Button(WindowType type, Window* parent, const ResId& resId);
    void SetupButton();

private:
    Link click_;
};

class PushButton : public Button {
public:
    explicit PushButton(Window* parent, WinBits style = 0);
    PushButton(Window* parent, const ResId& resId);

    // The default button: Return in its dialog presses it.
    void SetDefaultButton(bool on = true);
    bool IsDefaultButton() const;

protected:
    PushButton(WindowType type, Window* parent, WinBits style);
    PushButton(WindowType type, Window* parent, const ResId& resId);
};

// Without a click handler: ends a running modal dialog with 1 (closes a modeless one).
class OKButton : public PushButton {
public:
    explicit OKButton(Window* parent, WinBits style = 0);
    OKButton(Window* parent, const ResId& resId);
    void Click() override;
};

// Without a click handler: the dialog's Close (a running modal dialog ends with 0).
class CancelButton : public PushButton {
public:
    explicit CancelButton(Window* parent, WinBits style = 0);
    CancelButton(Window* parent, const ResId& resId);
    void Click() override;
};

// Without a click handler: starts help for the dialog's help id.
class HelpButton : public PushButton {
public:
    explicit HelpButton(Window* parent, WinBits style = 0);
    HelpButton(Window* parent, const ResId& resId);
    void Click() override;
};

// A button that opens a popup menu of items; choosing one sets the current item id and
// calls the select handler (with the button).
class MenuButton : public PushButton {
public:
    explicit MenuButton(Window* parent, WinBits style = 0);
    MenuButton(Window* parent, const ResId& resId);

    void InsertItem(uint16_t id, const String& text);
    void RemoveAllItems();
    uint16_t GetItemCount() const;
    uint16_t GetItemId(uint16_t pos) const;
    String GetItemText(uint16_t id) const;
    void EnableItem(uint16_t id, bool enable = true);

    uint16_t GetCurItemId() const { return curItemId_; }
    Link ChangeSelectHdl(const Link& handler);
    virtual void Select();
    // Chooses an item as the user would (also for tests).
    void SelectItem(uint16_t id);

private:
    void Setup();
    uint16_t curItemId_ = 0;
    Link select_;
};

enum TriState : uint16_t { STATE_NOCHECK = 0, STATE_CHECK = 1, STATE_DONTKNOW = 2 };

class CheckBox : public Button {
public:
    explicit CheckBox(Window* parent, WinBits style = 0);
    CheckBox(Window* parent, const ResId& resId);

    void Check(bool check = true);
    bool IsChecked() const;

protected:
    CheckBox(WindowType type, Window* parent, WinBits style);
    CheckBox(WindowType type, Window* parent, const ResId& resId);
};

class TriStateBox : public CheckBox {
public:
    explicit TriStateBox(Window* parent, WinBits style = 0);
    TriStateBox(Window* parent, const ResId& resId);

    void SetState(TriState state);
    TriState GetState() const;
};

// Checking a radio button clears the others of its group.
class RadioButton : public Button {
public:
    explicit RadioButton(Window* parent, WinBits style = 0);
    RadioButton(Window* parent, const ResId& resId);

    void Check(bool check = true);
    bool IsChecked() const;
};
