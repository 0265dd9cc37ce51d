/*
 * Edits the file names and makefile options of an object base and starts typed command lines. The
 * two settings dialogs copy the base's values into their edits when built and write them back
 * together on OK, so a cancel changes nothing. In all three dialogs OK starts disabled and the
 * modify handlers enable it.
 */
#include "dialogs/project/file_name_dialogs.h"

#include <utility>

#include "dialogs/project/object_base_settings.h"
#include "gui/center_window.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/text_loader.h"

namespace {

// The longest text a fixed-size setting of N bytes takes.
constexpr uint16_t FixedLength(size_t size) { return static_cast<uint16_t>(size - 1); }

}  // namespace

// ---------------------------------------------------------------------------
// Edit global filenames

EditGlobalFilenamesDialog::EditGlobalFilenamesDialog(Window* parent, ObjectBase* base)
    : EditGlobalFilenamesDialogLayout(parent), base_(base) {
    CenterWindow(this);
    for (Edit* edit : {&edit599, &edit533, &edit512, &edit471, &edit472, &edit473, &edit474})
        edit->ChangeModifyHdl(Link(this, &EditGlobalFilenamesDialog::OnModify));
    // Leaves room for the terminating zero: a limit of 128 bytes takes 127 characters.
    edit599.SetMaxTextLen(FixedLength(128));
    edit533.SetMaxTextLen(FixedLength(128));
    edit473.SetMaxTextLen(FixedLength(10));
    edit474.SetMaxTextLen(FixedLength(12));
    pushButton507.ChangeClickHdl(Link(this, &EditGlobalFilenamesDialog::OnDefault));
    okButton1.ChangeClickHdl(Link(this, &EditGlobalFilenamesDialog::OnOk));
    Fill();
    // Comes after Fill so that OK is off whatever handlers the filling has called.
    okButton1.Disable();
}

void EditGlobalFilenamesDialog::Fill() {
    if (!base_) return;
    const FileNameSettings settings = ReadFileNameSettings(*base_);
    // The same two edits serve both modes, as project template and project file or as makefile
    // scheme and makefile; only their labels tell which.
    fixedText422.SetText(LoadResString(settings.projectMode ? 1195 : 1196));
    fixedText423.SetText(LoadResString(settings.projectMode ? 1197 : 1198));
    edit599.SetText(settings.scheme);
    edit533.SetText(settings.makefile);
    edit471.SetText(settings.headerPath);
    edit472.SetText(settings.sourcePath);
    edit473.SetText(settings.headerExtension);
    edit474.SetText(settings.sourceExtension);
    edit512.SetText(settings.typesModule);
}

long EditGlobalFilenamesDialog::OnModify(void*) {
    okButton1.Enable();
    return 1;
}

// Fills the edits only; the base keeps its values until OK.
long EditGlobalFilenamesDialog::OnDefault(void*) {
    if (base_ && ReadFileNameSettings(*base_).projectMode) {
        DirEntry project(ReadFileNameSettings(*base_).baseFileName);
        // The project file takes the object base's own name: a base file with the stem "orders"
        // gives "orders.prj".
        project.ChangeExtension("prj");
        edit533.SetText(project.GetText());
        edit599.SetText(DirEntry(GetProgramDir() + "/def.prj").GetFull());
    } else {
        edit599.SetText("makefile.mtp");
        edit533.SetText("makefile.");
    }
    edit512.SetText("Global types");
    edit471.SetText(String());
    edit472.SetText(String());
    edit473.SetText("hxx");
    edit474.SetText("cxx");
    // Enabled directly, so it does not depend on SetText calling the modify handler.
    okButton1.Enable();
    return 1;
}

void EditGlobalFilenamesDialog::Apply() {
    if (!base_) return;
    // The mode and the base's file name stay unset here, because WriteFileNameSettings asks the
    // base for its mode.
    FileNameSettings settings;
    settings.scheme = edit599.GetText();
    settings.makefile = edit533.GetText();
    settings.typesModule = edit512.GetText();
    settings.headerPath = edit471.GetText();
    settings.sourcePath = edit472.GetText();
    settings.headerExtension = edit473.GetText();
    settings.sourceExtension = edit474.GetText();
    WriteFileNameSettings(*base_, settings);
}

long EditGlobalFilenamesDialog::OnOk(void*) {
    Apply();
    EndDialog(1);
    return 1;
}

// ---------------------------------------------------------------------------
// Edit makefile options

MakefileOptionsDialog::MakefileOptionsDialog(Window* parent, ObjectBase* base)
    : MakefileOptionsDialogLayout(parent), base_(base) {
    CenterWindow(this);
    for (int i = 0; i < 8; ++i) GetEdit(i).ChangeModifyHdl(Link(this, &MakefileOptionsDialog::OnModify));
    // The compiler name and options, indexes 0 and 1, get no length limit here; the others take up
    // to 199 characters.
    for (int i : {2, 3, 4, 5, 6, 7}) GetEdit(i).SetMaxTextLen(FixedLength(200));
    okButton1.ChangeClickHdl(Link(this, &MakefileOptionsDialog::OnOk));
    if (base_) {
        const MakefileSettings settings = ReadMakefileSettings(*base_);
        for (int i = 0; i < 8; ++i) GetEdit(i).SetText(settings[static_cast<size_t>(i)]);
    }
    okButton1.Disable();
}

Edit& MakefileOptionsDialog::GetEdit(int index) {
    // The position in this array is the index into MakefileSettings, so its order must match
    // ReadMakefileSettings and WriteMakefileSettings. An index outside 0 to 7 gives the first
    // edit.
    Edit* edits[] = {&edit548, &edit549, &edit550, &edit551, &edit552, &edit553, &edit554, &edit555};
    return *edits[index < 0 || index > 7 ? 0 : index];
}

long MakefileOptionsDialog::OnModify(void*) {
    okButton1.Enable();
    return 1;
}

long MakefileOptionsDialog::OnOk(void*) {
    if (base_) {
        MakefileSettings settings;
        for (int i = 0; i < 8; ++i) settings[static_cast<size_t>(i)] = GetEdit(i).GetText();
        WriteMakefileSettings(*base_, settings);
    }
    EndDialog(1);
    return 1;
}

// ---------------------------------------------------------------------------
// Execute

ExecuteDialog::ExecuteDialog(Window* parent, CommandLineStarter start)
    : ExecuteDialogLayout(parent), start_(std::move(start)) {
    CenterWindow(this);
    edit534.ChangeModifyHdl(Link(this, &ExecuteDialog::OnModify));
    okButton1.ChangeClickHdl(Link(this, &ExecuteDialog::OnExecute));
    edit534.SetText(String());
    okButton1.Disable();
}

long ExecuteDialog::OnModify(void*) {
    okButton1.Enable();
    return 1;
}

long ExecuteDialog::OnExecute(void*) {
    // A missing starter counts as a failed start. The dialog then stays open with the typed text,
    // ready for another try.
    if (!start_ || !start_(edit534.GetText())) return 0;
    EndDialog(1);
    return 1;
}
