// The program's message boxes. A call site creates a box, sets its help id,
// runs it with ShowMessageBox and deletes it.
//
// Headless front: while the scripted responder is installed it answers; else
// the presenter installed by the window layer shows the box; with neither, the
// box returns its default button.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tools/string.h"

class Window;

// Kinds of MessageDialog.
enum MessageBoxKind : int {
    MessageBoxPlain = 0,
    MessageBoxInfo = 1,
    MessageBoxWarning = 2,
    MessageBoxQuery = 3,
    MessageBoxError = 4,
};

// Style bits.
enum MessageBoxStyle : uint16_t {
    MessageStyleOk = 0x10,
    MessageStyleOkCancel = 0x20,
    MessageStyleYesNo = 0x40,
    MessageStyleYesNoCancel = 0x80,
    MessageStyleRetryCancel = 0x100,
    MessageStyleDefOk = 0x200,
    MessageStyleDefCancel = 0x400,
    MessageStyleDefRetry = 0x800,
    MessageStyleDefYes = 0x1000,
    MessageStyleDefNo = 0x2000,
};

// Results of ShowMessageBox (the pressed button).
enum MessageBoxResult : int {
    MessageResultCancel = 0,
    MessageResultOk = 1,
    MessageResultYes = 2,
    MessageResultNo = 3,
    MessageResultRetry = 4,
};

// Buttons of a box and their states (0 absent, 1 present, 2 default button).
enum MessageBoxButton : int { ButtonHelp, ButtonOk, ButtonCancel, ButtonYes, ButtonNo, ButtonRetry, ButtonCount };

class MessageDialog {
public:
    MessageDialog(Window* parent, int kind, uint16_t style, const String& title, const String& text);
    virtual ~MessageDialog();
    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;

    Window* GetParent() const { return parent_; }
    int GetKind() const { return kind_; }
    uint16_t GetStyle() const { return style_; }
    const String& GetTitle() const { return title_; }
    const String& GetText() const { return text_; }
    void SetText(const String& text) { text_ = text; }

    void ChangeHelpId(uint32_t helpId) { helpId_ = helpId; }
    uint32_t GetHelpId() const { return helpId_; }

    // 0 absent, 1 present, 2 present and the default button.
    int GetButtonState(MessageBoxButton button) const { return buttons_[button]; }
    // The result of the default button (Cancel when the box has none).
    int GetDefaultResult() const;
    // The dialog resource: by kind, the Yes+No variant when (style & 0x1FF) == 0x40.
    int GetResourceId() const;

private:
    void SetupButtons();

    Window* parent_;
    int kind_;
    uint16_t style_;
    String title_;
    String text_;
    uint32_t helpId_ = 0;
    int buttons_[ButtonCount] = {};
};

// Kind 0 with the caller's title.
class PlainMessageBox : public MessageDialog {
public:
    PlainMessageBox(Window* parent, uint16_t style, const String& title, const String& text)
        : MessageDialog(parent, MessageBoxPlain, style, title, text) {}
};

// Kind 1, OK alone; the title is the application window's text.
class InfoMessageBox : public MessageDialog {
public:
    InfoMessageBox(Window* parent, const String& text);
};

class WarningMessageBox : public MessageDialog {
public:
    WarningMessageBox(Window* parent, uint16_t style, const String& text);
};

class QueryMessageBox : public MessageDialog {
public:
    QueryMessageBox(Window* parent, uint16_t style, const String& text);
};

class ErrorMessageBox : public MessageDialog {
public:
    ErrorMessageBox(Window* parent, uint16_t style, const String& text);
};

// Runs the box modally and returns the pressed button (MessageBoxResult).
int ShowMessageBox(MessageDialog* box);

// The window layer shows boxes through this presenter; an empty function removes it.
void SetMessageBoxPresenter(std::function<int(MessageDialog&)> presenter);

// The application window and its title text, as the window layer provides them
// (none and "" until it does).
void SetApplicationWindowProvider(std::function<Window*()> window, std::function<String()> title);
Window* GetApplicationWindow();
String GetApplicationWindowTitle();
