// The slot pages with a "Comment..." button (420), the method and map pages:
// the button runs "Edit comment" over the slot's implementation comment.
#pragma once

#include "dialogs/method_pages/slot_comment_dialog.h"
#include "dialogs/model/slot_page.h"
#include "model/object_base.h"
#include "model/slot.h"

template <class Layout>
class CommentedSlotPage : public SlotPage<Layout> {
public:
    explicit CommentedSlotPage(Slot* slot) : SlotPage<Layout>(slot) {
        this->pushButton420.ChangeClickHdl(Link(this, &CommentedSlotPage::OnComment));
    }

    // The page's own controls stay as they are: the stamp a changed comment
    // gives the slot does not refill a page that showed the slot's state.
    long OnComment(void*) {
        const bool current = this->GetFillStamp() == this->GetModelStamp();
        // The slot may go while the comment dialog runs.
        if (EditImplementationComment(this, this->slot_) && !this->IsDying() && current) this->StoreModelStamp();
        return 0;
    }

    // The model shows a new page and then focuses it: the first field chosen
    // at the construction gets the focus then, not the page itself.
    void GrabFocus() override {
        Window* field = firstFocus_;
        firstFocus_ = nullptr;
        Window::GrabFocus();
        if (field) field->GrabFocus();
    }

protected:
    // An editor of these pages: watched, in insert mode, with the symbol
    // query, and paired with its "Editor..." button (OK ends the buttons in
    // the order of these calls).
    void AddEditor(EditorButton& button, EditorControl& editor) {
        this->Watch(editor);
        this->BindEditor(button, editor);
        editor.SetInsertMode(true);
        if (ObjectBase* base = this->slot_->GetObjectBase()) editor.SetSymbolQueryHdl(base->QuerySymbolLink());
    }

    // The end of the construction (the fill, OK disabled, the title), then
    // the field that gets the focus first.
    void FinishPage(Window& firstFocus) {
        this->FinishConstruction();
        firstFocus_ = &firstFocus;
        firstFocus.GrabFocus();
    }

private:
    Window* firstFocus_ = nullptr;
};
