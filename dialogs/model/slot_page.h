// The frame every slot page shares: a modeless dialog over one slot, kept by
// the slot as its properties dialog. The page fills itself from the slot
// (Refresh), is refilled when activated after the slot changed elsewhere,
// shows the slot's qualified name as its title, and on OK ends the edit
// cycles of its "Editor..." buttons, writes back what differs (Apply) and
// closes. A page states its controls, its fill and its write-back.
#pragma once

#include <initializer_list>
#include <vector>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/element_dialog.h"
#include "model/slot.h"

// The two flags a write-back raises: something of the class declaration
// (header) changed, or something of the slot's definition changed.
struct SlotChanges {
    bool declaration = false;
    bool definition = false;
};

// The end of a write-back: with a declaration change the class's header
// module is marked changed and the slot changed with notification; with a
// definition change the slot's definition module (made on demand) is marked
// changed, the slot stamped and the object base marked modified.
void FinishSlotWriteBack(Slot* slot, const SlotChanges& changes);

template <class Layout>
class SlotPage : public ElementDialog<Layout> {
public:
    explicit SlotPage(Slot* slot) : ElementDialog<Layout>(nullptr), slot_(slot) {
        this->SetForget([slot, this] { slot->ForgetPropertiesDialog(this); });
        this->okButton1.ChangeClickHdl(Link(this, &SlotPage::OnOk));
        this->cancelButton2.ChangeClickHdl(Link(this, &SlotPage::OnCancel));
    }

    Slot* GetSlot() const { return slot_; }
    // The fill (ModelessDialogBase's, not the window face's Refresh(int)).
    using Layout::Refresh;

    // The title is the slot's qualified name; then the refill check.
    void Activate() override {
        this->SetText(slot_->GetQualifiedName().AsString());
        ElementDialog<Layout>::Activate();
    }
    int32_t GetModelStamp() override { return this->StampOf(slot_); }

    // OK: the edit cycles end (or nothing happens), the write-back, the close.
    long OnOk(void*) {
        for (EditorButton* button : editorButtons_) {
            if (!button->EndEditing()) return 0;
        }
        // Ending an edit may have asked, and the slot gone meanwhile.
        if (this->IsDying()) return 0;
        // The texts go into the model only whole.
        if (!EditorControl::TextsFit(this)) return 0;
        Apply();
        this->Close();
        return 0;
    }
    long OnCancel(void*) {
        this->Close();
        return 0;
    }

    // The write-back of the page's controls.
    virtual void Apply() = 0;

protected:
    // Pairs an "Editor..." button with its editor; the editor window's title
    // is the slot's qualified name.
    void BindEditor(EditorButton& button, EditorControl& editor) {
        button.SetControl(&editor);
        button.SetTitle(slot_->GetQualifiedName().AsString());
        editorButtons_.push_back(&button);
    }
    // The end of the construction, after the page bound its controls: the
    // fill, OK disabled, the title.
    void FinishConstruction() {
        this->Refresh();
        this->okButton1.Disable();
        Activate();
    }

    Slot* slot_;

private:
    std::vector<EditorButton*> editorButtons_;
};
