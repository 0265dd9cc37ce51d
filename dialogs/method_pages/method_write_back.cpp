/*
 * Compares page controls with the slot, stores what differs and gathers the declaration and
 * definition flags that Finish later turns into notifications. Text, Flag and DefinitionText do
 * the comparing for the single steps, so an untouched control raises no flag. Inline and
 * PureVirtual also decide which module holds the definition, which makes their order matter.
 */
#include "dialogs/method_pages/method_write_back.h"

#include "dialogs/method_pages/slot_comment_dialog.h"
#include "editor/editor_control.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"

MethodWriteBack::MethodWriteBack(Slot* slot) : slot_(slot), wasPure_(slot->IsPureVirtual()) {}

void MethodWriteBack::Throw(const CheckBox& box, const Edit& list) {
    Flag(box, slot_->HasThrowList(), &Slot::SetHasThrowList);
    if (!box.IsChecked()) {
        // Emptying raises nothing by itself: if the box was switched off just now, Flag has
        // already raised both flags.
        slot_->SetThrowList("");
    } else {
        Text(list, slot_->GetThrowList(), &Slot::SetThrowList);
    }
}

void MethodWriteBack::ReturnType(const Edit& edit) { Text(edit, slot_->GetReturnType(), &Slot::SetReturnType); }

void MethodWriteBack::Initializers(const EditorControl& editor) {
    DefinitionText(editor, slot_->GetReturnType(), &Slot::SetReturnType);
}

void MethodWriteBack::Body(const EditorControl& editor) { DefinitionText(editor, slot_->GetBody(), &Slot::SetBody); }

void MethodWriteBack::Parameters(const Edit& edit) { Text(edit, slot_->GetParameterText(), &Slot::SetParameters); }

// The index is written after the method's declaration, in the header: a
// change raises both flags.
void MethodWriteBack::DdvtIndex(const Edit& edit) { Text(edit, slot_->GetDdvtIndex(), &Slot::SetDdvtIndex); }

void MethodWriteBack::MacroParameters(const StringI& parameters) {
    if (parameters == slot_->GetParameterText()) return;
    slot_->SetParameters(parameters.GetStr());
    changes_.definition = true;
}

void MethodWriteBack::AfxMsg(const CheckBox& box) { Flag(box, slot_->IsAfxMsg(), &Slot::SetAfxMsg); }

void MethodWriteBack::Inline(const CheckBox& box) {
    // Flag has stored the new value by now, and PlaceDefinition reads it back from the slot to
    // choose the module.
    if (Flag(box, slot_->IsInline(), &Slot::SetInline)) PlaceDefinition();
}

void MethodWriteBack::Virtual(const CheckBox& box) { Flag(box, slot_->IsVirtual(), &Slot::SetVirtual); }

void MethodWriteBack::Const(const CheckBox& box) { Flag(box, slot_->IsConst(), &Slot::SetConst); }

void MethodWriteBack::PureVirtual() {
    const bool pure = slot_->IsPureVirtual();
    if (pure != wasPure_) changes_.declaration = true;
    // Inline places a definition without looking at pureness, so this step has to run after it to
    // take the module away from a pure method.
    if (pure) slot_->SetDefinitionModule(nullptr);
    else if (wasPure_ && slot_->IsInline()) PlaceDefinition();
}

bool MethodWriteBack::Text(const Edit& edit, const StringI& stored, void (Slot::*set)(const char*)) {
    const String text = edit.GetText();
    if (StringI(text) == stored) return false;
    (slot_->*set)(text.GetStr());
    Both();
    return true;
}

bool MethodWriteBack::Flag(const CheckBox& box, bool stored, void (Slot::*set)(bool)) {
    if (box.IsChecked() == stored) return false;
    (slot_->*set)(box.IsChecked());
    Both();
    return true;
}

void MethodWriteBack::DefinitionText(const EditorControl& editor, const StringI& stored,
                                     void (Slot::*set)(const char*)) {
    const String text = editor.GetText();
    // The comparison is left to EditorTextDiffers, as a plain one would also report texts that
    // differ only in their line ends.
    if (!EditorTextDiffers(text, stored)) return;
    (slot_->*set)(text.GetStr());
    changes_.definition = true;
}

void MethodWriteBack::PlaceDefinition() {
    ModelClass* owner = slot_->GetOwnerClass();
    // A slot without an owner class has no header or source module to choose from, so its
    // definition module stays as it is.
    if (!owner) return;
    slot_->SetDefinitionModule(slot_->IsInline() ? owner->GetHeaderModule(true) : owner->GetSourceModule(true));
}
