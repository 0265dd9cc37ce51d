// The frame of the method pages (271, and 8602 and 8603 with OWL or MFC
// support): return type, parameters, throw, body, virtual, const and inline,
// watched, filled, locked and written back alike. A page with one control
// more watches it, then finishes with FinishMethodPage, and states the
// control's fill and write-back step through the hooks.
#pragma once

#include "dialogs/method_pages/commented_slot_page.h"
#include "dialogs/method_pages/method_write_back.h"
#include "model/slot.h"

// A new method starts at its signature, one with content at its body. The
// return-type field holds a constructor's initializer list.
inline bool IsNewMethod(const Slot* slot) {
    return slot->GetParameterText().IsEmpty() && slot->GetBody().IsEmpty() && slot->GetReturnType().IsEmpty();
}

inline void FillThrow(const Slot* slot, CheckBox& box, Edit& list) {
    list.SetText(slot->GetThrowList().AsString());
    box.Check(slot->HasThrowList());
}

template <class Layout>
class MethodPage : public CommentedSlotPage<Layout> {
public:
    void Refresh() final {
        const Slot* slot = this->slot_;
        this->editorControl497.SetText(slot->GetBody().AsString());
        this->edit496.SetText(slot->GetParameterText().AsString());
        this->checkBox597.Check(slot->IsInline());
        this->checkBox494.Check(slot->IsVirtual());
        this->checkBox598.Check(slot->IsConst());
        this->edit495.SetText(slot->GetReturnType().AsString());
        FillExtra();
        FillThrow(slot, this->checkBox8812, this->edit8811);
        const bool mayModify = slot->MayModify();
        this->LockControls(mayModify,
                           {&this->edit496, &this->checkBox597, &this->checkBox494, &this->checkBox598, &this->edit495,
                            &this->checkBox8812, &this->edit8811},
                           {&this->editorControl497});
        if (Window* extra = ExtraControl()) extra->Enable(mayModify);
        this->StoreModelStamp();
    }

    void Apply() final {
        MethodWriteBack write(this->slot_);
        write.Throw(this->checkBox8812, this->edit8811);
        WriteAfterThrow(write);
        write.ReturnType(this->edit495);
        write.Body(this->editorControl497);
        write.Parameters(this->edit496);
        WriteAfterParameters(write);
        write.Inline(this->checkBox597);
        write.Virtual(this->checkBox494);
        write.Const(this->checkBox598);
        write.PureVirtual();
        write.Finish();
    }

protected:
    // The shared fields watched, the body bound to its "Editor..." button.
    // The page then watches its own control and calls FinishMethodPage from
    // its constructor, where the fill reaches the page's hooks.
    explicit MethodPage(Slot* slot) : CommentedSlotPage<Layout>(slot) {
        this->Watch(this->edit495);
        this->Watch(this->edit496);
        this->Watch(this->checkBox8812);
        this->Watch(this->edit8811);
        this->Watch(this->checkBox494);
        this->Watch(this->checkBox598);
        this->Watch(this->checkBox597);
        this->AddEditor(this->editorButton532, this->editorControl497);
    }

    // The end of the page's construction: the fill, then the first focus on
    // the return type of a new method, else on the body.
    void FinishMethodPage() {
        this->FinishPage(IsNewMethod(this->slot_) ? static_cast<Window&>(this->edit495) : this->editorControl497);
    }

    // The hooks of the page's own control: enabled and disabled with the
    // others, filled after the return type, written after the throw list or
    // after the parameters.
    virtual Window* ExtraControl() { return nullptr; }
    virtual void FillExtra() {}
    virtual void WriteAfterThrow(MethodWriteBack&) {}
    virtual void WriteAfterParameters(MethodWriteBack&) {}
};
