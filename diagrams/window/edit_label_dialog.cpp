/*
 * Edits one diagram label through a working copy: the constructor loads the label's text into the
 * editor and its font into font_, the two change handlers enable OK, and OkClicked writes text and
 * font back. Until then the label is untouched, so ending the dialog any other way drops the
 * edits. The dialog holds the label by reference and must not outlive it, which EditGraphLabel
 * ensures by running it as a local object.
 */
#include "diagrams/window/edit_label_dialog.h"

#include <string>

#include "diagrams/graph_label.h"
#include "dialogs/print/print_dialogs.h"
#include "gui/center_window.h"
#include "gui/dialog_base.h"
#include "platform/tools/output_device.h"
#include "print/print_job.h"
#include "services/zub_app_services.h"

namespace {

// The template variables offered in the label's editor.
constexpr int LabelVariableContext = 4;

}  // namespace

EditLabelDialog::EditLabelDialog(Window* parent, GraphLabel& label, OutputDevice* device)
    : EditLabelDialogLayout(parent), label_(label), device_(device), font_(label.GetFont()) {
    CenterWindow(this);
    const ZubAppServices* app = GetZubApp();
    editorControl421.SetWordWrap(app ? app->IsWordWrapEnabled() : true);
    editorControl421.SetVariableContext(LabelVariableContext);
    editorControl421.SetReadOnly(false);
    editorControl421.SetText(label.GetText().AsString());
    editorControl421.SetModifyHdl(Link(this, &EditLabelDialog::TextModified));
    editorButton532.SetControl(&editorControl421);
    editorButton532.SetTitle(GetText());
    okButton1.ChangeClickHdl(Link(this, &EditLabelDialog::OkClicked));
    pushButton429.ChangeClickHdl(Link(this, &EditLabelDialog::ChangeFontClicked));
    editorControl421.GrabFocus();
    ShowFont();
    // Comes last, after the initial text and font are in place; from here only TextModified and an
    // accepted font dialog enable it.
    okButton1.Disable();
}

void EditLabelDialog::ShowFont() {
    const long height = font_.GetSize().Height();
    // Without a device the logical height is shown unconverted. Only the displayed number depends
    // on this, font_ keeps its logical height.
    const long points = device_ ? LogicToPoints(Size(0, height), *device_).Height() : height;
    // A font without a name is drawn in the application font: that name is shown.
    String name = font_.GetName();
    if (name.IsEmpty()) name = OutputDevice::GetApplicationFont().GetName();
    fixedText547.SetText(String((std::string(name.GetStr()) + ", " + std::to_string(points)).c_str()));
    fixedText547.ChangeTextColor(font_.GetColor());
}

long EditLabelDialog::ChangeFontClicked(void*) {
    if (!RunFontDialog(this, nullptr, false, device_, font_)) return 0;
    ShowFont();
    okButton1.Enable();
    return 1;
}

long EditLabelDialog::TextModified(void*) {
    okButton1.Enable();
    return 0;
}

long EditLabelDialog::OkClicked(void*) {
    // The text of an outside edit comes back first; a text too long for the
    // label keeps the dialog open.
    if (!editorButton532.EndEditing() || !editorControl421.TextFits()) return 0;
    label_.SetFont(font_);
    label_.SetText(editorControl421.GetText());
    EndDialog(1);
    return 1;
}

bool EditGraphLabel(GraphLabel& label, Window* parent, OutputDevice* device) {
    EditLabelDialog dialog(parent, label, device);
    return RunModal(&dialog) == 1;
}
