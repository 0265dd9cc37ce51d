// Edit fields and spin controls. The modify handler runs when the user changes the text
// (not when the program sets it); it gets the control as its argument.
#pragma once

#include <cstdint>

#include "platform/gui/window.h"

// A selection in a text: characters Min() up to (not including) Max().
using Selection = Range;

class Edit : public Control {
public:
    explicit Edit(Window* parent, WinBits style = 0);
    Edit(Window* parent, const ResId& resId);

    void SetText(const String& text) override;
    String GetText() const override;

    void SetMaxTextLen(uint16_t maxLen = 0);   // 0: no limit
    uint16_t GetMaxTextLen() const;
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;
    bool IsPassword() const;

    void SetSelection(const Selection& selection);
    Selection GetSelection() const;
    String GetSelected() const;
    void ReplaceSelected(const String& text);

    bool IsModified() const;
    void SetModifyFlag();
    void ClearModifyFlag();

    Link ChangeModifyHdl(const Link& handler);   // returns the previous handler
    virtual void Modify();

protected:
    Edit(WindowType type, Window* parent, WinBits style);
    Edit(WindowType type, Window* parent, const ResId& resId);
    void UserModified();
    void Setup();

private:
    Link modify_;
    bool modified_ = false;
    uint16_t maxLen_ = 0;
};

// Several lines; texts cross with LF line ends.
class MultiLineEdit : public Edit {
public:
    explicit MultiLineEdit(Window* parent, WinBits style = 0);
    MultiLineEdit(Window* parent, const ResId& resId);
};

// An edit field with up and down buttons; the program steps the value in the handlers.
class SpinField : public Edit {
public:
    explicit SpinField(Window* parent, WinBits style = 0);
    SpinField(Window* parent, const ResId& resId);

    Link ChangeUpHdl(const Link& handler);
    Link ChangeDownHdl(const Link& handler);
    virtual void Up();
    virtual void Down();

protected:
    SpinField(WindowType type, Window* parent, WinBits style);
    SpinField(WindowType type, Window* parent, const ResId& resId);

private:
    Link up_;
    Link down_;
};

// A number field with a value range; the buttons step the value by one.
class NumericField : public SpinField {
public:
    explicit NumericField(Window* parent, WinBits style = 0);
    NumericField(Window* parent, const ResId& resId);

    void SetMin(long min);
    long GetMin() const;
    void SetMax(long max);
    long GetMax() const;
    void SetValue(long value);   // clamped to the range
    long GetValue() const;

    void Up() override;
    void Down() override;

private:
    void Setup();
};

// A pair of up and down buttons.
class SpinButton : public Control {
public:
    explicit SpinButton(Window* parent, WinBits style = 0);
    SpinButton(Window* parent, const ResId& resId);

    Link ChangeUpHdl(const Link& handler);
    Link ChangeDownHdl(const Link& handler);
    virtual void Up();
    virtual void Down();

private:
    void Setup();
    Link up_;
    Link down_;
};
