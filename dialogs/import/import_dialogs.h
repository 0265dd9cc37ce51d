// The windows of the source import: "Select files to import" (7890), the
// open-file dialog its Add button opens (with "All": every file of the
// chosen file's kind in its directory), and the progress window "Import from
// source" (311) with its Stop button.
#pragma once

#include <string>
#include <vector>

#include "gui/layouts/import_source_dialog_layout.h"
#include "gui/layouts/select_import_files_dialog_layout.h"
#include "parser/import_progress.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/listbox.h"

class ObjectBase;

// Makes the import use these windows.
void InstallImportDialogs();
void UninstallImportDialogs();

class SourceImportWindow : public ImportSourceDialogLayout, public ImportProgressWindow {
public:
    SourceImportWindow(Window* parent, ObjectBase& base);

    void AddToParse(const String& path) override;
    void AddParsing(const String& path) override;
    void MarkParsed(const String& path) override;
    void SetCurrentFile(const String& path) override;
    void SetLine(uint32_t line) override;
    uint32_t GetLine() const override { return line_; }
    void EndRun() override { Hide(); }
    int32_t GetModelStamp() override { return 0; }
    // The close box acts as Stop; the window stays the run's.
    bool Close() override;

    // The lists' entries, for the tests.
    ObjectListBox& GetToParse() { return objectListBox543; }
    ObjectListBox& GetParsing() { return objectListBox545; }
    ObjectListBox& GetParsed() { return objectListBox544; }
    String GetCurrentFileText() const { return fixedText1386.GetText(); }
    String GetLineText() const { return fixedText1387.GetText(); }
    long OnStop(void*);

private:
    ObjectBase& base_;
    uint32_t line_ = 0;
};

class ImportFileDialog : public FileDialog {
public:
    explicit ImportFileDialog(Window* parent);
    // The chosen path; with "All" checked the directory and the names of the
    // files there with the chosen file's extension: "dir/|a.cpp|x.cpp".
    String GetSelection() const;
    CheckBox& GetAllBox() { return all_; }
    void Resize() override;

private:
    void PlaceAllBox();

    CheckBox all_;
};

class SelectImportFilesDialog : public SelectImportFilesDialogLayout {
public:
    // files: the caller's list, which the dialog fills; initial: files to
    // start with, or none.
    SelectImportFilesDialog(Window* parent, std::vector<String>& files, ObjectBase& base,
                            const std::vector<String>* initial);

    // A path (lower-cased), a project file's entries, or "dir/|a|b".
    void AddFile(const String& text);
    void RefreshList();
    void LoadOptions();
    void StoreOptions();

    long OnStart(void*);
    long OnAdd(void*);
    long OnRemove(void*);
    long OnModules(void*);
    long OnNewModules(void*);
    long OnSelect(void*);
    // Files dropped on the list (from the DragServer).
    long OnQueryDrop(void*);
    long OnDrop(void*);
    // Dropped files: all but object base files are added.
    void Drop(const std::vector<String>& paths);

    DragOutlineList& GetFileList() { return dragOutlineList7892; }
    PushButton& GetStartButton() { return okButton1; }
    PushButton& GetAddButton() { return pushButton513; }
    PushButton& GetRemoveButton() { return pushButton7891; }

private:
    std::vector<String>& files_;
    ObjectBase& base_;
    // The full paths of the project files being expanded.
    std::vector<std::string> expanding_;
};
