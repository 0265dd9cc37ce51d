// The base of the modeless dialogs that edit one model element (a class, a
// slot, a datatype ...). The element keeps the dialog as its open dialog; the
// base gives each dialog the same behaviour:
//   - show or raise: the element's show operation reaches Show, ToTop and
//     GrabFocus through the element's ObjectBaseWindow face;
//   - refill on activation: the model stamp is the element's change count,
//     so a change made elsewhere refills the dialog when it is activated again,
//     also within the same second;
//   - the OK-enabled rule: OK is disabled after the construction; every
//     watched control's change enables it again, unless the user may not
//     change the element;
//   - the rights rule: LockControls disables or makes read-only what the user
//     may not change;
//   - closing hides the dialog and deletes it later (user event 2);
//   - the element forgets the dialog in the base's destructor.
// A dialog states only its differences: its fill (Refresh), its write-back
// and the controls it watches.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "model/element_stamp.h"
#include "model/object_base_window.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"

// The editor control and button sit above this library (editor/); the
// layouts that hold them include their headers, so the members below that
// use them are checked where a dialog instantiates them.
class EditorButton;
class EditorControl;

// Makes an editor control read-only (or editable again). The editor library
// installs the operation when it makes its first control; until then there is
// no control to change.
using EditorReadOnlySetter = void (*)(EditorControl* editor, bool readOnly);
void InstallEditorReadOnlySetter(EditorReadOnlySetter setter);
void SetEditorReadOnly(EditorControl* editor, bool readOnly);

template <class Layout>
class ElementDialog : public Layout, public ObjectBaseWindow {
    // EditorControl and EditorButton, named so that they are looked up when
    // the template is instantiated.
    template <class T, class>
    struct Deferred {
        using type = T;
    };
    using EditorControlType = typename Deferred<EditorControl, Layout>::type;
    using EditorButtonType = typename Deferred<EditorButton, Layout>::type;

public:
    // The parent is not used: every modeless dialog belongs to the application window.
    explicit ElementDialog(Window* parent) : Layout(parent) {}
    ~ElementDialog() override {
        if (forget_) forget_();
    }

    // The ObjectBaseWindow face.
    int GetWindowType() const override { return WindowDialog; }
    Window* GetWindow() override { return this; }
    // Opened or brought forward by a running modal dialog, the dialog is usable
    // beside it.
    void Show() override {
        ReleaseForModalDialog(this);
        Window::Show();
    }
    void ToTop() override {
        ReleaseForModalDialog(this);
        Window::ToTop();
    }
    void GrabFocus() override { Window::GrabFocus(); }
    using Layout::Close;

    // The element goes. While a modal question of the dialog is up, that
    // question is ended and the dialog hidden and deleted after its handler
    // has returned; the handler sees IsDying and touches the element no more.
    // Every handler that runs a modal step (a message box, a modal dialog, a
    // model operation that asks) asks IsDying after it; what else it chose
    // before the step (a module, a list of slots) it keeps in an ElementRef.
    void Discard() override {
        if (!RunsModal(this)) {
            delete this;
            return;
        }
        forget_ = nullptr;
        dying_ = true;
        EndModalRunsOf(this);
        this->Hide();
        PostDeferredDelete(this);
    }
    bool IsDying() const { return dying_; }

    // OK as the controls' change notifications reach it: enabled unless the
    // dialog is locked.
    long OnChanged(void*) {
        if (!locked_) this->okButton1.Enable();
        return 0;
    }
    bool IsLocked() const { return locked_; }

protected:
    // What the element does when the dialog goes (it forgets its dialog).
    void SetForget(std::function<void()> forget) { forget_ = std::move(forget); }

    // The change count of an element, as model stamp.
    static int32_t StampOf(const ElementStamp* element) {
        return element ? static_cast<int32_t>(element->GetChangeCount()) : 0;
    }

    // Change notifications that enable OK.
    void Watch(Edit& edit) { edit.ChangeModifyHdl(Link(this, &ElementDialog::OnChanged)); }
    void Watch(EditorControlType& editor) { editor.SetModifyHdl(Link(this, &ElementDialog::OnChanged)); }
    void Watch(CheckBox& box) { box.ChangeClickHdl(Link(this, &ElementDialog::OnChanged)); }
    void Watch(ListBox& list) { list.ChangeSelectHdl(Link(this, &ElementDialog::OnChanged)); }
    void Watch(ObjectListBox& list) { list.ChangeSelectHdl(Link(this, &ElementDialog::OnChanged)); }
    void Watch(ComboBox& box) {
        box.ChangeSelectHdl(Link(this, &ElementDialog::OnChanged));
        box.ChangeModifyHdl(Link(this, &ElementDialog::OnChanged));
    }

    // The rights rule: without the right to modify, the controls are disabled,
    // the editors made read-only and OK disabled for good; with it, all of
    // them are enabled and editable again.
    void LockControls(bool mayModify, std::initializer_list<Window*> controls,
                      std::initializer_list<EditorControlType*> editors = {},
                      std::initializer_list<ObjectListBox*> lists = {}) {
        locked_ = !mayModify;
        for (Window* control : controls) control->Enable(mayModify);
        for (EditorControlType* editor : editors) SetEditorReadOnly(editor, !mayModify);
        for (ObjectListBox* list : lists) list->Enable(mayModify);
        if (locked_) this->okButton1.Disable();
    }

    // Ends the edit cycles of the "Editor..." buttons; false when one of them
    // cannot be ended now, or when the element went while ending one asked
    // (nothing may be written then).
    bool EndEditing(std::initializer_list<EditorButtonType*> buttons) const {
        for (EditorButtonType* button : buttons) {
            if (!button->EndEditing()) return false;
        }
        return !dying_;
    }

private:
    std::function<void()> forget_;
    bool locked_ = false;
    bool dying_ = false;
};
