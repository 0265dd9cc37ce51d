/*
 * Fills the method and map macro pages from their slot and writes the edited values back. Each
 * constructor first registers its controls, then ends with FinishPage or FinishMethodPage. Refresh
 * copies slot values into the controls, locks them when the slot may not be modified and stores
 * the model stamp last. Apply hands the controls to a MethodWriteBack, which collects what changed
 * and passes it on in Finish. The OWL and MFC pages only add one control each, through the hooks
 * of MethodPage.
 */
#include "dialogs/method_pages/method_pages_dialogs.h"

#include "dialogs/method_pages/method_write_back.h"
#include "model/slot.h"

// ---------------------------------------------------------------------------
// Constructor

EditConstructorDialog::EditConstructorDialog(Slot* slot) : CommentedSlotPage(slot) {
    Watch(edit496);
    Watch(checkBox8812);
    Watch(edit8811);
    Watch(checkBox597);
    AddEditor(editorButton8819, editorControl536);
    AddEditor(editorButton532, editorControl497);
    // A new method starts in the parameter edit, an existing one in its body. The cast gives both
    // branches of the conditional the common type Window.
    FinishPage(IsNewMethod(slot_) ? static_cast<Window&>(edit496) : editorControl497);
}

void EditConstructorDialog::Refresh() {
    // For a constructor the return type field holds the initializer list, so this editor reads it
    // there and Apply writes it back through Initializers.
    editorControl536.SetWholeText(slot_->GetReturnType().GetStr());
    editorControl497.SetWholeText(slot_->GetBody().GetStr());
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
    Watch(checkBox494);
    Watch(checkBox597);
    AddEditor(editorButton532, editorControl497);
    FinishPage(editorControl497);
}

void EditDestructorDialog::Refresh() {
    editorControl497.SetWholeText(slot_->GetBody().GetStr());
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
    // Compares the slot's pure state with the one noted when write was built, so it has to follow
    // the setters above. It must also follow Inline, which may assign a definition module that a
    // pure method has to lose again.
    write.PureVirtual();
    write.Finish();
}

// ---------------------------------------------------------------------------
// Method

EditMethodDialog::EditMethodDialog(Slot* slot) : MethodPage(slot) { FinishMethodPage(); }

// ---------------------------------------------------------------------------
// Method with OWL support: the DDVT index

OwlMethodDialog::OwlMethodDialog(Slot* slot) : MethodPage(slot) {
    Watch(edit381);
    // Called here and not left to the base constructor: while that one runs, a virtual call would
    // not reach this class's FillExtra. The extra control is watched before it.
    FinishMethodPage();
}

void OwlMethodDialog::FillExtra() { edit381.SetText(slot_->GetDdvtIndex().AsString()); }

void OwlMethodDialog::WriteAfterThrow(MethodWriteBack& write) { write.DdvtIndex(edit381); }

// ---------------------------------------------------------------------------
// Method with MFC support: the afx_msg marker

MfcMethodDialog::MfcMethodDialog(Slot* slot) : MethodPage(slot) {
    Watch(checkBox8608);
    FinishMethodPage();
}

void MfcMethodDialog::FillExtra() { checkBox8608.Check(slot_->IsAfxMsg()); }

void MfcMethodDialog::WriteAfterParameters(MethodWriteBack& write) { write.AfxMsg(checkBox8608); }

// ---------------------------------------------------------------------------
// MESSAGE_MAP: the map's entries only, all of them in the definition

EditMessageMapDialog::EditMessageMapDialog(Slot* slot) : CommentedSlotPage(slot) {
    AddEditor(editorButton532, editorControl497);
    FinishPage(editorControl497);
}

void EditMessageMapDialog::Refresh() {
    editorControl497.SetWholeText(slot_->GetBody().GetStr());
    // The map's entries are the page's only content, so the list of plain controls to lock is
    // empty.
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
    // The box gets its own handler instead of Watch, because a click must also switch the
    // parameter edit. The handler calls OnChanged itself.
    checkBox8904.ChangeClickHdl(Link(this, &EditResponseTableDialog::OnDefaultParameters));
    Watch(edit496);
    AddEditor(editorButton532, editorControl497);
    FinishPage(editorControl497);
}

void EditResponseTableDialog::Refresh() {
    editorControl497.SetWholeText(slot_->GetBody().GetStr());
    const StringI parameters = slot_->GetParameterText();
    // An empty stored text checks the box and leaves the edit blank; "-" unchecks it with a blank
    // edit; a text such as "a, b" unchecks it and is shown.
    checkBox8904.Check(parameters.IsEmpty());
    edit496.SetText(parameters == NoResponseTableParameters ? String() : parameters.AsString());
    OnDefaultParameters(nullptr);
    const bool mayModify = slot_->MayModify();
    LockControls(mayModify, {&checkBox8904}, {&editorControl497});
    // The edit is kept out of LockControls because its state also hangs on the check box. This
    // must come after OnDefaultParameters, which enables the edit whenever the box is off.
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
    // The reverse of Refresh: a checked box stores the empty text whatever the edit holds, and an
    // unchecked box with a blank edit stores "-", so that the two cases stay apart in one field.
    if (!checkBox8904.IsChecked()) {
        parameters = edit496.GetText();
        if (parameters.IsEmpty()) parameters = NoResponseTableParameters;
    }
    MethodWriteBack write(slot_);
    write.MacroParameters(parameters);
    write.Body(editorControl497);
    write.Finish();
}
