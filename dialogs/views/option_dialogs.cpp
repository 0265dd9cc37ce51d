/*
 * Three modal dialogs edit existing options in place. Each constructor loads the controls from the
 * object it is given and then disables OK; the change handlers enable it again, so OK needs an
 * edit first. Nothing reaches the object before OnOk, which writes all the values and ends with 1,
 * so leaving in another way keeps the old ones. The dialogs hold plain pointers and own nothing,
 * so the edited object must outlive the modal run.
 */
#include "dialogs/views/option_dialogs.h"

#include <algorithm>

#include "gui/center_window.h"
#include "model/object_base.h"
#include "model/slot_list_options.h"
#include "model/view.h"

namespace {

// These limits serve both the fields and the clamp in OnOk, so the two ranges stay the same.
constexpr long GridMinStep = 1;
constexpr long GridMaxStep = 200;

}  // namespace

// ---------------------------------------------------------------------------
// Edit slotlist options

SlotListOptionsDialog::SlotListOptionsDialog(Window* parent, SlotListOptions* options)
    : SlotListOptionsDialogLayout(parent), options_(options) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &SlotListOptionsDialog::OnOk));
    // One handler is enough for all the controls, as it only enables OK; their states are read
    // together in OnOk.
    for (CheckBox* box : {&checkBox434, &checkBox435, &checkBox8948, &checkBox8949, &checkBox8950, &checkBox444,
                          &checkBox436, &checkBox437, &checkBox438})
        box->ChangeClickHdl(Link(this, &SlotListOptionsDialog::OnChanged));
    for (RadioButton* radio : {&radioButton439, &radioButton440, &radioButton441, &radioButton442, &radioButton443,
                               &radioButton617, &radioButton618, &radioButton619})
        radio->ChangeClickHdl(Link(this, &SlotListOptionsDialog::OnChanged));
    if (!options_->IsClassList()) checkBox444.Hide();
    Refresh();
    // Comes after Refresh, so that OK starts disabled whatever loading the controls may have
    // triggered.
    okButton1.Disable();
}

void SlotListOptionsDialog::Refresh() {
    const uint32_t filter = options_->GetDisplayFilter();
    checkBox434.Check(filter & ShowMethods);
    checkBox435.Check(filter & ShowAttributes);
    checkBox8948.Check(filter & ShowTypes);
    checkBox8949.Check(filter & ShowComments);
    checkBox8950.Check(filter & ShowOther);
    checkBox436.Check(filter & ShowPublic);
    checkBox437.Check(filter & ShowProtected);
    checkBox438.Check(filter & ShowPrivate);
    // This box works in reverse: checked means that ShowInherited is clear. OnOk turns it round
    // again.
    checkBox444.Check(!(filter & ShowInherited));
    RadioButton* sort[] = {&radioButton439, &radioButton440, &radioButton441, &radioButton442, &radioButton443};
    // The place in the array is the mode number, so mode 2 checks radioButton441. The order must
    // match the array in OnOk, or saving would store another mode than the one shown. A mode
    // outside 0 to 4 leaves all five unchecked.
    for (int32_t mode = 0; mode < 5; ++mode) sort[mode]->Check(options_->GetSortMode() == mode);
    RadioButton* display[] = {&radioButton617, &radioButton618, &radioButton619};
    for (int32_t mode = 0; mode < 3; ++mode) display[mode]->Check(options_->GetDisplayMode() == mode);
}

long SlotListOptionsDialog::OnChanged(void*) {
    okButton1.Enable();
    return 0;
}

long SlotListOptionsDialog::OnOk(void*) {
    // Bits the dialog has no box for are kept.
    uint32_t filter = options_->GetDisplayFilter() & ~static_cast<uint32_t>(SlotListFilterBits);
    const std::pair<CheckBox*, uint32_t> boxes[] = {
        {&checkBox434, ShowMethods}, {&checkBox435, ShowAttributes}, {&checkBox8948, ShowTypes},
        {&checkBox8949, ShowComments}, {&checkBox8950, ShowOther}, {&checkBox436, ShowPublic},
        {&checkBox437, ShowProtected}, {&checkBox438, ShowPrivate}};
    // The loop can only add bits. Clearing comes from the mask above, so a bit with a box must be
    // part of SlotListFilterBits, or unchecking its box would have no effect.
    for (const auto& [box, bit] : boxes)
        if (box->IsChecked()) filter |= bit;
    // A hidden box keeps the state Refresh gave it, so the bit comes back unchanged.
    if (!checkBox444.IsChecked()) filter |= ShowInherited;
    // Mode 0 stands when no button of the group is checked; the same holds for the sort mode
    // below.
    int32_t display = 0;
    RadioButton* displays[] = {&radioButton617, &radioButton618, &radioButton619};
    for (int32_t mode = 0; mode < 3; ++mode)
        if (displays[mode]->IsChecked()) display = mode;
    int32_t sort = 0;
    RadioButton* sorts[] = {&radioButton439, &radioButton440, &radioButton441, &radioButton442, &radioButton443};
    for (int32_t mode = 0; mode < 5; ++mode)
        if (sorts[mode]->IsChecked()) sort = mode;
    options_->SetDisplayFilter(filter);
    options_->SetDisplayMode(display);
    options_->SetSortMode(sort);
    EndDialog(1);
    return 1;
}

// ---------------------------------------------------------------------------
// Change grid

ChangeGridDialog::ChangeGridDialog(Window* parent, SnapGrid* grid) : ChangeGridDialogLayout(parent), grid_(grid) {
    CenterWindow(this);
    for (NumericField* field : {&numericField9094, &numericField9095}) {
        // The same limits apply to width and height.
        field->SetMin(GridMinStep);
        field->SetMax(GridMaxStep);
        field->ChangeModifyHdl(Link(this, &ChangeGridDialog::OnChanged));
    }
    okButton1.ChangeClickHdl(Link(this, &ChangeGridDialog::OnOk));
    checkBox9093.ChangeClickHdl(Link(this, &ChangeGridDialog::OnUseGrid));
    Refresh();
    // The modify handler is already connected while Refresh sets the texts, so OK is disabled only
    // afterwards.
    okButton1.Disable();
}

void ChangeGridDialog::Refresh() {
    checkBox9093.Check(grid_->IsEnabled());
    // Width belongs to numericField9094 and height to numericField9095; OnOk builds the Size in
    // this order.
    numericField9094.SetText(String(grid_->GetSize().Width()));
    numericField9095.SetText(String(grid_->GetSize().Height()));
    // With the grid off the sizes are still shown, but cannot be edited.
    numericField9094.Enable(grid_->IsEnabled());
    numericField9095.Enable(grid_->IsEnabled());
}

// Switching the grid off only disables the fields. Their texts stay and OnOk still writes them, so
// the step sizes are there when the grid is switched on again.
long ChangeGridDialog::OnUseGrid(void*) {
    numericField9094.Enable(checkBox9093.IsChecked());
    numericField9095.Enable(checkBox9093.IsChecked());
    okButton1.Enable();
    return 0;
}

long ChangeGridDialog::OnChanged(void*) {
    okButton1.Enable();
    return 0;
}

long ChangeGridDialog::OnOk(void*) {
    // A typed size outside the field's range is taken at its nearest end.
    auto step = [](const NumericField& field) {
        // Works on the text as typed: 0 becomes 1, 25 stays 25 and 500 becomes 200.
        return std::clamp<long>(field.GetText().ToLong(), GridMinStep, GridMaxStep);
    };
    grid_->Set(checkBox9093.IsChecked(), Size(step(numericField9094), step(numericField9095)));
    EndDialog(1);
    return 1;
}

// ---------------------------------------------------------------------------
// ObjectStore options

ObjectStoreOptionsDialog::ObjectStoreOptionsDialog(Window* parent, ObjectBase* base)
    : ObjectStoreOptionsDialogLayout(parent), base_(base) {
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &ObjectStoreOptionsDialog::OnOk));
    pushButton507.ChangeClickHdl(Link(this, &ObjectStoreOptionsDialog::OnDefault));
    for (Edit* edit : {&edit385, &edit386, &edit387, &edit388, &edit389, &edit390})
        edit->ChangeModifyHdl(Link(this, &ObjectStoreOptionsDialog::OnChanged));
    // The edits form three pairs of file and scheme: schema, typespec header and typespec source.
    // OnDefault and OnOk rely on the same order.
    edit385.SetText(base_->GetObjectStoreSchemaFile().AsString());
    edit386.SetText(base_->GetObjectStoreSchemaScheme().AsString());
    edit387.SetText(base_->GetObjectStoreTypespecHeaderFile().AsString());
    edit388.SetText(base_->GetObjectStoreTypespecHeaderScheme().AsString());
    edit389.SetText(base_->GetObjectStoreTypespecSourceFile().AsString());
    edit390.SetText(base_->GetObjectStoreTypespecSourceScheme().AsString());
    // Follows the SetText calls, because the modify handler connected above enables OK.
    okButton1.Disable();
}

long ObjectStoreOptionsDialog::OnChanged(void*) {
    okButton1.Enable();
    return 0;
}

// Changes only the edits; the object base keeps its values until OK. File names take the object
// base's extensions while the scheme names are fixed: with "cpp" and "h" the files are scheme.cpp,
// ostypes.h and ostypes.cpp.
long ObjectStoreOptionsDialog::OnDefault(void*) {
    const String source(base_->GetSourceExtension());
    const String header(base_->GetHeaderExtension());
    edit385.SetText(String("scheme.") + source);
    edit386.SetText(String("scheme.ctp"));
    edit387.SetText(String("ostypes.") + header);
    edit388.SetText(String("ostypes.htp"));
    edit389.SetText(String("ostypes.") + source);
    edit390.SetText(String("ostypes.ctp"));
    // Enabled directly, so that the defaults can be confirmed without relying on SetText to call
    // the modify handler.
    okButton1.Enable();
    return 0;
}

long ObjectStoreOptionsDialog::OnOk(void*) {
    // Texts are passed on without a check, empty ones too. Each GetStr pointer belongs to a
    // temporary String that lasts only to the end of its statement.
    base_->SetObjectStoreSchemaFile(edit385.GetText().GetStr());
    base_->SetObjectStoreSchemaScheme(edit386.GetText().GetStr());
    base_->SetObjectStoreTypespecHeaderFile(edit387.GetText().GetStr());
    base_->SetObjectStoreTypespecHeaderScheme(edit388.GetText().GetStr());
    base_->SetObjectStoreTypespecSourceFile(edit389.GetText().GetStr());
    base_->SetObjectStoreTypespecSourceScheme(edit390.GetText().GetStr());
    EndDialog(1);
    return 1;
}
