#include "dialogs/method_pages/method_write_back.h"

#include "dialogs/method_pages/slot_comment_dialog.h"
#include "gui/editor_control.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"

namespace {

bool EditDiffers(const Edit& edit, const StringI& stored) { return StringI(edit.GetText()) != stored; }

}  // namespace

MethodWriteBack::MethodWriteBack(Slot* slot) : slot_(slot), wasPure_(slot->IsPureVirtual()) {}

void MethodWriteBack::Throw(const CheckBox& box, const Edit& list) {
    if (box.IsChecked() != slot_->HasThrowList()) {
        slot_->SetHasThrowList(box.IsChecked());
        Both();
    }
    if (!box.IsChecked()) {
        slot_->SetThrowList("");
    } else if (EditDiffers(list, slot_->GetThrowList())) {
        slot_->SetThrowList(list.GetText().GetStr());
        Both();
    }
}

void MethodWriteBack::ReturnType(const Edit& edit) {
    if (!EditDiffers(edit, slot_->GetReturnType())) return;
    slot_->SetReturnType(edit.GetText().GetStr());
    Both();
}

void MethodWriteBack::Initializers(const EditorControl& editor) {
    const String text = editor.GetText();
    if (!EditorTextDiffers(text, slot_->GetReturnType())) return;
    slot_->SetReturnType(text.GetStr());
    changes_.definition = true;
}

void MethodWriteBack::Body(const EditorControl& editor) {
    const String text = editor.GetText();
    if (!EditorTextDiffers(text, slot_->GetBody())) return;
    slot_->SetBody(text.GetStr());
    changes_.definition = true;
}

void MethodWriteBack::Parameters(const Edit& edit) {
    if (!EditDiffers(edit, slot_->GetParameterText())) return;
    slot_->SetParameters(edit.GetText().GetStr());
    Both();
}

void MethodWriteBack::DdvtIndex(const Edit& edit) {
    if (!EditDiffers(edit, slot_->GetDdvtIndex())) return;
    slot_->SetDdvtIndex(edit.GetText().GetStr());
    // The index is written after the method's declaration, in the header.
    Both();
}

void MethodWriteBack::AfxMsg(const CheckBox& box) {
    if (box.IsChecked() == slot_->IsAfxMsg()) return;
    slot_->SetAfxMsg(box.IsChecked());
    Both();
}

void MethodWriteBack::Inline(const CheckBox& box) {
    if (box.IsChecked() == slot_->IsInline()) return;
    slot_->SetInline(box.IsChecked());
    PlaceDefinition();
    Both();
}

void MethodWriteBack::Virtual(const CheckBox& box) {
    if (box.IsChecked() == slot_->IsVirtual()) return;
    slot_->SetVirtual(box.IsChecked());
    Both();
}

void MethodWriteBack::Const(const CheckBox& box) {
    if (box.IsChecked() == slot_->IsConst()) return;
    slot_->SetConst(box.IsChecked());
    Both();
}

void MethodWriteBack::PureVirtual() {
    const bool pure = slot_->IsPureVirtual();
    if (pure != wasPure_) changes_.declaration = true;
    if (pure) slot_->SetDefinitionModule(nullptr);
    else if (wasPure_ && slot_->IsInline()) PlaceDefinition();
}

void MethodWriteBack::PlaceDefinition() {
    ModelClass* owner = slot_->GetOwnerClass();
    if (!owner) return;
    slot_->SetDefinitionModule(slot_->IsInline() ? owner->GetHeaderModule(true) : owner->GetSourceModule(true));
}
