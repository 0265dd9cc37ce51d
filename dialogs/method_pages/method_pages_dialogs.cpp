#include "dialogs/method_pages/method_pages_dialogs.h"

#include "dialogs/method_pages/method_write_back.h"
#include "model/slot.h"

namespace {

// A new method starts at its signature, one with content at its body. The
// return-type field holds a constructor's initializer list.
bool IsNewMethod(const Slot* slot) {
    return slot->GetParameterText().IsEmpty() && slot->GetBody().IsEmpty() && slot->GetReturnType().IsEmpty();
}

void FillThrow(const Slot* slot, CheckBox& box, Edit& list) {
    list.SetText(slot->GetThrowList().AsString());
    box.Check(slot->HasThrowList());
}

}  // namespace

// ---------------------------------------------------------------------------
// Constructor

EditConstructorDialog::EditConstructorDialog(Slot* slot) : CommentedSlotPage(slot) {
    Watch(edit496);
    Watch(editorControl536);
    Watch(checkBox8812);
    Watch(edit8811);
    Watch(checkBox597);
    Watch(editorControl497);
    BindEditor(editorButton8819, editorControl536);
    BindEditor(editorButton532, editorControl497);
    editorControl536.SetInsertMode(true);
    editorControl497.SetInsertMode(true);
    FinishConstruction();
    SetFirstFocus(IsNewMethod(slot_) ? static_cast<Window&>(edit496) : editorControl497);
}

void EditConstructorDialog::Refresh() {
    editorControl536.SetText(slot_->GetReturnType().AsString());
    editorControl497.SetText(slot_->GetBody().AsString());
    edit496.SetText(slot_->GetParameterText().AsString());
    checkBox597.Check(slot_->IsInline());
    FillThrow(slot_, checkBox8812, edit8811);
    LockControls(slot_->MayModify(), {&edit496, &checkBox597, &checkBox8812, &edit8811},
                 {&editorControl536, &editorControl497});
    StoreModelStamp();
}

void EditConstructorDialog::Apply() {
    MethodWriteBack write(slot_);
    write.Throw(checkBox8812, edit8811);
    write.Initializers(editorControl536);
    write.Body(editorControl497);
    write.Parameters(edit496);
    write.Inline(checkBox597);
    write.Finish();
}

// ---------------------------------------------------------------------------
// Destructor

EditDestructorDialog::EditDestructorDialog(Slot* slot) : CommentedSlotPage(slot) {
    Watch(checkBox8812);
    Watch(edit8811);
    Watch(editorControl497);
    Watch(checkBox494);
    Watch(checkBox597);
    BindEditor(editorButton532, editorControl497);
    editorControl497.SetInsertMode(true);
    FinishConstruction();
    SetFirstFocus(editorControl497);
}

void EditDestructorDialog::Refresh() {
    editorControl497.SetText(slot_->GetBody().AsString());
    checkBox597.Check(slot_->IsInline());
    checkBox494.Check(slot_->IsVirtual());
    FillThrow(slot_, checkBox8812, edit8811);
    LockControls(slot_->MayModify(), {&checkBox597, &checkBox494, &checkBox8812, &edit8811}, {&editorControl497});
    StoreModelStamp();
}

void EditDestructorDialog::Apply() {
    MethodWriteBack write(slot_);
    write.Throw(checkBox8812, edit8811);
    write.Body(editorControl497);
    write.Inline(checkBox597);
    write.Virtual(checkBox494);
    write.PureVirtual();
    write.Finish();
}

// ---------------------------------------------------------------------------
// Method

EditMethodDialog::EditMethodDialog(Slot* slot) : CommentedSlotPage(slot) {
    Watch(edit495);
    Watch(edit496);
    Watch(checkBox8812);
    Watch(edit8811);
    Watch(editorControl497);
    Watch(checkBox494);
    Watch(checkBox598);
    Watch(checkBox597);
    BindEditor(editorButton532, editorControl497);
    editorControl497.SetInsertMode(true);
    FinishConstruction();
    SetFirstFocus(IsNewMethod(slot_) ? static_cast<Window&>(edit495) : editorControl497);
}

void EditMethodDialog::Refresh() {
    editorControl497.SetText(slot_->GetBody().AsString());
    edit496.SetText(slot_->GetParameterText().AsString());
    checkBox597.Check(slot_->IsInline());
    checkBox494.Check(slot_->IsVirtual());
    checkBox598.Check(slot_->IsConst());
    edit495.SetText(slot_->GetReturnType().AsString());
    FillThrow(slot_, checkBox8812, edit8811);
    LockControls(slot_->MayModify(),
                 {&edit496, &checkBox597, &checkBox494, &checkBox598, &edit495, &checkBox8812, &edit8811},
                 {&editorControl497});
    StoreModelStamp();
}

void EditMethodDialog::Apply() {
    MethodWriteBack write(slot_);
    write.Throw(checkBox8812, edit8811);
    write.ReturnType(edit495);
    write.Body(editorControl497);
    write.Parameters(edit496);
    write.Inline(checkBox597);
    write.Virtual(checkBox494);
    write.Const(checkBox598);
    write.PureVirtual();
    write.Finish();
}

// ---------------------------------------------------------------------------
// Method with OWL support: the DDVT index

OwlMethodDialog::OwlMethodDialog(Slot* slot) : CommentedSlotPage(slot) {
    Watch(edit496);
    Watch(edit495);
    Watch(edit381);
    Watch(checkBox8812);
    Watch(edit8811);
    Watch(editorControl497);
    Watch(checkBox494);
    Watch(checkBox598);
    Watch(checkBox597);
    BindEditor(editorButton532, editorControl497);
    editorControl497.SetInsertMode(true);
    FinishConstruction();
    SetFirstFocus(IsNewMethod(slot_) ? static_cast<Window&>(edit495) : editorControl497);
}

void OwlMethodDialog::Refresh() {
    editorControl497.SetText(slot_->GetBody().AsString());
    edit496.SetText(slot_->GetParameterText().AsString());
    checkBox597.Check(slot_->IsInline());
    checkBox494.Check(slot_->IsVirtual());
    checkBox598.Check(slot_->IsConst());
    edit495.SetText(slot_->GetReturnType().AsString());
    edit381.SetText(slot_->GetDdvtIndex().AsString());
    FillThrow(slot_, checkBox8812, edit8811);
    LockControls(slot_->MayModify(),
                 {&edit496, &checkBox597, &checkBox494, &checkBox598, &edit495, &edit381, &checkBox8812, &edit8811},
                 {&editorControl497});
    StoreModelStamp();
}

void OwlMethodDialog::Apply() {
    MethodWriteBack write(slot_);
    write.Throw(checkBox8812, edit8811);
    write.DdvtIndex(edit381);
    write.ReturnType(edit495);
    write.Body(editorControl497);
    write.Parameters(edit496);
    write.Inline(checkBox597);
    write.Virtual(checkBox494);
    write.Const(checkBox598);
    write.PureVirtual();
    write.Finish();
}

// ---------------------------------------------------------------------------
// Method with MFC support: the afx_msg marker

MfcMethodDialog::MfcMethodDialog(Slot* slot) : CommentedSlotPage(slot) {
    Watch(edit495);
    Watch(edit496);
    Watch(checkBox8812);
    Watch(edit8811);
    Watch(editorControl497);
    Watch(checkBox494);
    Watch(checkBox598);
    Watch(checkBox8608);
    Watch(checkBox597);
    BindEditor(editorButton532, editorControl497);
    editorControl497.SetInsertMode(true);
    FinishConstruction();
    SetFirstFocus(IsNewMethod(slot_) ? static_cast<Window&>(edit495) : editorControl497);
}

void MfcMethodDialog::Refresh() {
    editorControl497.SetText(slot_->GetBody().AsString());
    edit496.SetText(slot_->GetParameterText().AsString());
    checkBox597.Check(slot_->IsInline());
    checkBox494.Check(slot_->IsVirtual());
    checkBox598.Check(slot_->IsConst());
    edit495.SetText(slot_->GetReturnType().AsString());
    checkBox8608.Check(slot_->IsAfxMsg());
    FillThrow(slot_, checkBox8812, edit8811);
    LockControls(
        slot_->MayModify(),
        {&edit496, &checkBox597, &checkBox494, &checkBox598, &edit495, &checkBox8608, &checkBox8812, &edit8811},
        {&editorControl497});
    StoreModelStamp();
}

void MfcMethodDialog::Apply() {
    MethodWriteBack write(slot_);
    write.Throw(checkBox8812, edit8811);
    write.ReturnType(edit495);
    write.Body(editorControl497);
    write.Parameters(edit496);
    write.AfxMsg(checkBox8608);
    write.Inline(checkBox597);
    write.Virtual(checkBox494);
    write.Const(checkBox598);
    write.PureVirtual();
    write.Finish();
}

// ---------------------------------------------------------------------------
// MESSAGE_MAP: the map's entries only, all of them in the definition

EditMessageMapDialog::EditMessageMapDialog(Slot* slot) : CommentedSlotPage(slot) {
    Watch(editorControl497);
    BindEditor(editorButton532, editorControl497);
    editorControl497.SetInsertMode(true);
    FinishConstruction();
    SetFirstFocus(editorControl497);
}

void EditMessageMapDialog::Refresh() {
    editorControl497.SetText(slot_->GetBody().AsString());
    LockControls(slot_->MayModify(), {}, {&editorControl497});
    StoreModelStamp();
}

void EditMessageMapDialog::Apply() {
    MethodWriteBack write(slot_);
    write.Body(editorControl497);
    write.Finish();
}

// ---------------------------------------------------------------------------
// RESPONSE_TABLE: the entries and the DEFINE_RESPONSE_TABLE parameters

namespace {

// The stored parameter text that stands for "no parameters".
constexpr const char* NoResponseTableParameters = "-";

}  // namespace

EditResponseTableDialog::EditResponseTableDialog(Slot* slot) : CommentedSlotPage(slot) {
    checkBox8904.ChangeClickHdl(Link(this, &EditResponseTableDialog::OnDefaultParameters));
    Watch(edit496);
    Watch(editorControl497);
    BindEditor(editorButton532, editorControl497);
    editorControl497.SetInsertMode(true);
    FinishConstruction();
    SetFirstFocus(editorControl497);
}

void EditResponseTableDialog::Refresh() {
    editorControl497.SetText(slot_->GetBody().AsString());
    const StringI parameters = slot_->GetParameterText();
    checkBox8904.Check(parameters.IsEmpty());
    edit496.SetText(parameters == NoResponseTableParameters ? String() : parameters.AsString());
    OnDefaultParameters(nullptr);
    const bool mayModify = slot_->MayModify();
    LockControls(mayModify, {&checkBox8904}, {&editorControl497});
    if (!mayModify) edit496.Disable();
    StoreModelStamp();
}

long EditResponseTableDialog::OnDefaultParameters(void*) {
    edit496.Enable(!checkBox8904.IsChecked());
    OnChanged(nullptr);
    return 0;
}

void EditResponseTableDialog::Apply() {
    StringI parameters;
    if (!checkBox8904.IsChecked()) {
        parameters = edit496.GetText();
        if (parameters.IsEmpty()) parameters = NoResponseTableParameters;
    }
    SlotChanges changes;
    if (parameters != slot_->GetParameterText()) {
        slot_->SetParameters(parameters.GetStr());
        changes.definition = true;
    }
    MethodWriteBack write(slot_);
    write.Body(editorControl497);
    changes.definition = changes.definition || write.Changes().definition;
    FinishSlotWriteBack(slot_, changes);
}
