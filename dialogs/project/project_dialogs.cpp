/*
 * Opens the project's settings dialogs for the menu commands and registers two of the dialogs with
 * lower layers, which cannot name them directly. The commands build their dialog on the stack, run
 * it modally and let it go on return, so no dialog outlives its call. InstallProjectDialogs has to
 * run before code generation or the object base asks for its dialog, and UninstallProjectDialogs
 * takes both makers back.
 */
#include "dialogs/project/project_dialogs.h"

#include <memory>

#include "codegen/generation_dialogs.h"
#include "dialogs/project/file_name_dialogs.h"
#include "dialogs/project/generated_files_dialog.h"
#include "dialogs/project/option_dialogs.h"
#include "dialogs/project/sql_dialogs.h"
#include "gui/dialog_base.h"
#include "model/edit_dialogs.h"

namespace {

// The generated-files dialog as code generation uses it.
class GeneratedFilesDialogList : public GeneratedFilesList {
public:
    // The one dialog held here receives the files, answers whether a path is listed and is then
    // run, so the list and its window share one lifetime.
    explicit GeneratedFilesDialogList(Window* parent) : dialog_(parent) {}
    void AddFile(const String& path) override { dialog_.AddFile(path); }
    bool IsListed(const String& path) const override { return dialog_.IsListed(path); }
    int Run() override { return RunModal(&dialog_); }

private:
    GeneratedFilesDialog dialog_;
};

// Drops the dialog's result; a command that needs it runs its dialog itself, as RunSqlOptions
// does.
template <class Dialog, class... Args> void RunDialog(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    RunModal(&dialog);
}

}  // namespace

void InstallProjectDialogs() {
    SetGeneratedFilesListMaker([](Window* parent) { return std::make_unique<GeneratedFilesDialogList>(parent); });
    // Without an object base no dialog opens and the result is 0, the same as a cancelled
    // dialog's.
    GetModelDialogMakers().runSqlOptions = [](Window* parent, ObjectBase* base) {
        return base ? RunSqlOptions(*base, parent) : 0;
    };
}

void UninstallProjectDialogs() {
    SetGeneratedFilesListMaker(nullptr);
    GetModelDialogMakers().runSqlOptions = nullptr;
}

void EditGlobalFilenames(ObjectBase& base, Window* parent) { RunDialog<EditGlobalFilenamesDialog>(parent, &base); }
void EditMakefileOptions(ObjectBase& base, Window* parent) { RunDialog<MakefileOptionsDialog>(parent, &base); }
void ExecuteProgram(Window* parent, const std::function<bool(const String& commandLine)>& start) {
    RunDialog<ExecuteDialog>(parent, start);
}
void EditCodeGeneratorOptions(ObjectBase& base, Window* parent) { RunDialog<CodeGeneratorOptionsDialog>(parent, &base); }
void EditDefaultComments(ObjectBase& base, Window* parent) { RunDialog<EditDefaultCommentsDialog>(parent, &base); }
void EditInformation(ObjectBase& base, Window* parent) { RunDialog<ObjectBaseInfoDialog>(parent, &base); }
void EditEditorOptions(Window* parent) { RunDialog<EditorOptionsDialog>(parent); }

int RunSqlOptions(ObjectBase& base, Window* parent) {
    SqlOptionsDialog dialog(parent, &base);
    return RunModal(&dialog);
}
