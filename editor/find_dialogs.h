// The editor's find and replace dialogs: "find text" and "replace text" show
// the find options with the history of earlier find texts and check the texts
// before they end; "confirm replacement" asks about one match.
#pragma once

#include <cstdint>

#include "editor/engine/find_state.h"
#include "editor/find_dialogs_layout.h"
#include "platform/tools/string.h"

class FindTextDialog : public FindTextDialogLayout {
public:
    // The controls show `options`; the find text starts empty.
    FindTextDialog(Window* parent, const FindOptions& options);
    ~FindTextDialog() override;

    // After OK: the chosen settings (the history is left as it is).
    void TakeOptions(FindOptions& options) const;
    String GetFindText() const { return comboBox1.GetText(); }

    long OnOk(void*);
};

class ReplaceTextDialog : public ReplaceTextDialogLayout {
public:
    ReplaceTextDialog(Window* parent, const FindOptions& options);
    ~ReplaceTextDialog() override;

    void TakeOptions(FindOptions& options) const;
    String GetFindText() const { return comboBox1.GetText(); }
    String GetReplaceText() const { return comboBox2.GetText(); }

    long OnOk(void*);           // ends with 1 (FindState::Ok)
    long OnReplaceAll(void*);   // ends with 20 (FindState::ReplaceAll)

private:
    void EndIfAccepted(short result);
};

class ConfirmReplacementDialog : public ConfirmReplacementDialogLayout {
public:
    // Asks about one occurrence of `findText`; "~Confirmation" starts checked.
    ConfirmReplacementDialog(Window* parent, const String& findText);
    ~ConfirmReplacementDialog() override;

    bool IsConfirmationChecked() const { return checkBox1.IsChecked(); }

    long OnYes(void*);   // ends with 2 (FindState::Yes)
    long OnNo(void*);    // ends with 3 (FindState::No)
};

// The three dialogs run modally on `parent` for an editor host: the find and
// replace dialogs leave the texts and the options (the find text joined to
// the history by the find state) only when they end with OK or "replace all".
int RunFindTextDialog(Window* parent, FindOptions& options, String& findText);
int RunReplaceTextDialog(Window* parent, FindOptions& options, String& findText, String& replaceText);
int RunConfirmReplacementDialog(Window* parent, const String& findText, bool& confirm);
