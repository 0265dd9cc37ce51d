// The editor control that dialogs embed for multi-line texts (comments, method
// bodies, initial values). Until the text editor exists it is a plain
// multi-line text field filling the control's place; the operations below are
// the editor host's that the dialogs use, so the dialogs do not change when
// the editor takes its place.
//
// In a dialog resource it is a plain control: a QWidget named "Control_<id>"
// with the dynamic property zubKind = "EditorControl".
#pragma once

#include <cstdint>

#include "platform/gui/edit.h"
#include "platform/gui/window.h"

class EditorControl : public Control {
public:
    EditorControl(Window* parent, const ResId& resId);
    ~EditorControl() override;

    // The whole text; lines end with CR LF. SetText takes CR LF, CR or LF.
    void SetText(const String& text) override;
    String GetText() const override;

    // The modify link is called with the control when the user changes the text.
    Link SetModifyHdl(const Link& handler);
    bool IsModified() const { return modified_; }
    // true calls the modify link; false clears the flag only.
    void SetModified(bool modified);

    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;
    // The plain field always inserts; kept for the editor's overwrite mode.
    void SetInsertMode(bool insert) { insertMode_ = insert; }
    bool IsInsertMode() const { return insertMode_; }
    void SetWordWrap(bool wrap);
    bool GetWordWrap() const { return wordWrap_; }
    // The word query of the editor (F11); the plain field keeps the link only.
    void SetSymbolQueryHdl(const Link& handler) { symbolQuery_ = handler; }
    const Link& GetSymbolQueryHdl() const { return symbolQuery_; }
    // The template-variable context of the text (comments 5 and 7, bodies...).
    void SetVariableContext(int context) { variableContext_ = context; }
    int GetVariableContext() const { return variableContext_; }

    void Resize() override;
    void GetFocus() override;

    // The text field inside (tests type into it).
    MultiLineEdit& GetField() { return field_; }

private:
    long OnFieldModified(void*);

    MultiLineEdit field_;
    Link modify_;
    Link symbolQuery_;
    bool modified_ = false;
    bool insertMode_ = true;
    bool wordWrap_ = false;
    int variableContext_ = 0;
};
