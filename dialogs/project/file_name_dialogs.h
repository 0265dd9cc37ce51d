// The object base's build settings: "Edit global filenames" (288), "Edit
// makefile options" (292), and "Execute..." (289).
#pragma once

#include <functional>

#include "gui/layouts/edit_global_filenames_dialog_layout.h"
#include "gui/layouts/execute_dialog_layout.h"
#include "gui/layouts/makefile_options_dialog_layout.h"

class ObjectBase;

class EditGlobalFilenamesDialog : public EditGlobalFilenamesDialogLayout {
public:
    EditGlobalFilenamesDialog(Window* parent, ObjectBase* base);

    long OnModify(void*);
    long OnDefault(void*);
    long OnOk(void*);

    Edit& GetSchemeEdit() { return edit599; }
    Edit& GetMakefileEdit() { return edit533; }
    Edit& GetDatatypeModuleEdit() { return edit512; }
    Edit& GetHeaderPathEdit() { return edit471; }
    Edit& GetSourcePathEdit() { return edit472; }
    Edit& GetHeaderExtensionEdit() { return edit473; }
    Edit& GetSourceExtensionEdit() { return edit474; }
    FixedText& GetSchemeLabel() { return fixedText422; }
    FixedText& GetMakefileLabel() { return fixedText423; }
    OKButton& GetOkButton() { return okButton1; }
    PushButton& GetDefaultButton() { return pushButton507; }

private:
    void Fill();
    void Apply();

    ObjectBase* base_;
};

class MakefileOptionsDialog : public MakefileOptionsDialogLayout {
public:
    MakefileOptionsDialog(Window* parent, ObjectBase* base);

    long OnModify(void*);
    long OnOk(void*);

    // The eight edits in the order of their settings: compiler name, compiler
    // options, linker name, linker options, .EXE, .MAP, libraries, .DEF.
    Edit& GetEdit(int index);
    OKButton& GetOkButton() { return okButton1; }

private:
    ObjectBase* base_;
};

// Starts a command line as typed; false when it could not be started.
using CommandLineStarter = std::function<bool(const String& commandLine)>;

class ExecuteDialog : public ExecuteDialogLayout {
public:
    ExecuteDialog(Window* parent, CommandLineStarter start);

    long OnModify(void*);
    // Starts the command line; the dialog ends only when it started.
    long OnExecute(void*);

    Edit& GetCommandEdit() { return edit534; }
    OKButton& GetExecuteButton() { return okButton1; }

private:
    CommandLineStarter start_;
};
