/*
 * Provides the windows of the source import: a progress window, an open-file dialog with an "All"
 * box and the dialog that collects the files. InstallImportDialogs hands the import two functions
 * that create them, so the import reaches them only through these hooks. Files from the open-file
 * dialog, from the model's modules, from project files or from a drop all pass through AddFile,
 * which writes straight into the caller's vector. The list on screen is rebuilt from that vector
 * by RefreshList.
 */
#include "dialogs/import/import_dialogs.h"

#include <algorithm>
#include <memory>

#include "foundation/file_utils.h"
#include "gui/center_window.h"
#include "gui/dialog_base.h"
#include "dialogs/import/import_model_side.h"
#include "parser/borland_project_file.h"
#include "parser/source_import.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/datetime.h"
#include "platform/tools/direntry.h"
#include "services/text_loader.h"

namespace {

// The last component of a path, lower-cased, as the lists show it.
String ShownName(const String& path) { return DirEntry(path).GetName().Lower(); }

// Together with RemoveIfThere this keeps an entry at most once in a list, so the progress calls
// may repeat a file without harm.
void AddUnique(ObjectListBox& list, const String& text) {
    if (list.GetEntryPos(text) == LISTBOX_ENTRY_NOTFOUND) list.InsertEntry(text);
}

void RemoveIfThere(ObjectListBox& list, const String& text) {
    const uint16_t pos = list.GetEntryPos(text);
    if (pos != LISTBOX_ENTRY_NOTFOUND) list.RemoveEntryPos(pos);
}

String Extension(const String& path) { return DirEntry(path).GetExtension().Lower(); }

// Filters the entries of a project file: compiled objects, libraries, resources and definition
// files are no sources to parse. The extension comes in lower case, so "MAIN.OBJ" is skipped too.
bool IsObjectOrResource(const String& name) {
    const String extension = Extension(name);
    for (const char* skipped : {"obj", "lib", "rc", "res", "def"})
        if (extension == String(skipped)) return true;
    return false;
}

// The filter last chosen in the open-file dialog, for the program's run.
String& LastFilter() {
    // Empty until an open-file dialog has been confirmed once. Returned by reference, so OnAdd can
    // both read and replace it.
    static String filter;
    return filter;
}

}  // namespace

// ---------------------------------------------------------------------------
// "Import from source"

SourceImportWindow::SourceImportWindow(Window* parent, ObjectBase& base)
    : ImportSourceDialogLayout(parent), base_(base) {
    CenterWindow(this);
    cancelButton2.SetText(String("~Stop"));
    // The dialog's cancel button is turned into Stop: a click asks the import to end instead of
    // closing the window.
    cancelButton2.ChangeClickHdl(Link(this, &SourceImportWindow::OnStop));
    fixedText1386.SetText(String());
    fixedText1387.SetText(String());
}

void SourceImportWindow::AddToParse(const String& path) { AddUnique(objectListBox543, ShownName(path)); }

void SourceImportWindow::AddParsing(const String& path) { AddUnique(objectListBox545, ShownName(path)); }

// Moves a file to the list of parsed ones. It is removed from both other lists because it may
// stand in either, in both or in neither. The lists hold only the lower-cased last component, so
// "/a/Main.cpp" is found as "main.cpp".
void SourceImportWindow::MarkParsed(const String& path) {
    const String name = ShownName(path);
    RemoveIfThere(objectListBox543, name);
    RemoveIfThere(objectListBox545, name);
    AddUnique(objectListBox544, name);
}

void SourceImportWindow::SetCurrentFile(const String& path) {
    fixedText1386.SetText(path.IsEmpty() ? String() : ShownName(path));
}

void SourceImportWindow::SetLine(uint32_t line) {
    line_ = line;
    fixedText1387.SetText(String(static_cast<unsigned long>(line)));
}

// Only leaves a request with the model side; the window stays open while the import comes to its
// end.
long SourceImportWindow::OnStop(void*) {
    import_model::RequestStop(base_);
    return 1;
}

// Closing the window means Stop and nothing more. It returns false without closing, because the
// window belongs to the import that received it and goes when that owner releases it.
bool SourceImportWindow::Close() {
    OnStop(nullptr);
    return false;
}

// ---------------------------------------------------------------------------
// The open-file dialog with "All"

ImportFileDialog::ImportFileDialog(Window* parent) : FileDialog(parent, WB_OPEN | WB_STDDIALOG), all_(this) {
    all_.SetText(String(International::GetDefault().GetLanguage() == LANGUAGE_GERMAN ? "~Alle" : "~All"));
    all_.Check(false);
    PlaceAllBox();
    all_.Show();
}

// At the foot of the places column, above the file name row.
void ImportFileDialog::PlaceAllBox() {
    // The position is counted from the lower edge: a height of 400 gives y = 300. The minimum of 8
    // keeps the box inside a very low window, where 90 - 100 would be negative.
    const Size size = GetSizePixel();
    all_.SetPosSizePixel(Point(16, std::max<long>(8, size.Height() - 100)), Size(60, 20));
}

// The base class arranges its own controls first; then the box is placed again, since its distance
// from the lower edge has changed.
void ImportFileDialog::Resize() {
    FileDialog::Resize();
    PlaceAllBox();
}

String ImportFileDialog::GetSelection() const {
    const String path = GetPath();
    if (!all_.IsChecked() || path.IsEmpty()) return path;
    const DirEntry chosen(path);
    const DirEntry directory = chosen.GetPath();
    Dir listing(directory, String("*." + chosen.GetExtension().Std()));
    std::vector<String> names;
    for (uint16_t i = 0; i < listing.Count(); ++i)
        if (listing[i].Exists() && !listing[i].IsDir()) names.push_back(listing.GetName(i));
    if (names.empty()) return String();
    // Sorted so that the import order does not depend on the order in which the folder is listed.
    std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return a.Std() < b.Std(); });
    std::string text = directory.GetFull().Std() + "/";
    for (const String& name : names) text += "|" + name.Std();
    return String(text);
}

// ---------------------------------------------------------------------------
// "Select files to import"

SelectImportFilesDialog::SelectImportFilesDialog(Window* parent, std::vector<String>& files, ObjectBase& base,
                                                 const std::vector<String>* initial)
    : SelectImportFilesDialogLayout(parent), files_(files), base_(base) {
    // The vector belongs to the caller and is changed as files are added or removed, not only at
    // the start of the import. The caller must therefore look at the dialog's result, which is 1
    // only after OnStart.
    CenterWindow(this);
    okButton1.ChangeClickHdl(Link(this, &SelectImportFilesDialog::OnStart));
    pushButton513.ChangeClickHdl(Link(this, &SelectImportFilesDialog::OnAdd));
    pushButton7891.ChangeClickHdl(Link(this, &SelectImportFilesDialog::OnRemove));
    pushButton7902.ChangeClickHdl(Link(this, &SelectImportFilesDialog::OnModules));
    pushButton8813.ChangeClickHdl(Link(this, &SelectImportFilesDialog::OnNewModules));
    dragOutlineList7892.ChangeSelectHdl(Link(this, &SelectImportFilesDialog::OnSelect));
    dragOutlineList7892.ChangeQueryDropHdl(Link(this, &SelectImportFilesDialog::OnQueryDrop));
    dragOutlineList7892.ChangeDropHdl(Link(this, &SelectImportFilesDialog::OnDrop));
    // Both buttons start disabled: there is nothing to import until RefreshList finds files, and
    // nothing to remove until OnSelect sees a selection.
    okButton1.Disable();
    pushButton7891.Disable();
    if (initial) {
        for (const String& path : *initial) AddFile(path);
        RefreshList();
    }
    checkBox1385.Hide();
    LoadOptions();
}

// Takes three kinds of text: a project file, which is replaced by its entries; a folder with names
// separated by "|"; or a single path. A .prj file that cannot be read as a project falls through
// and is listed as an ordinary file.
void SelectImportFilesDialog::AddFile(const String& given) {
    // Paths keep their case on disk; a path that differs from a listed one
    // only in case is the same file.
    const String text = given;
    if (Extension(text) == String("prj")) {
        // A project being expanded is not expanded again: one that lists
        // itself, or two that list each other, give their files once.
        const std::string full = MakeFullPath(text).Std();
        // If a.prj lists b.prj and x.cpp, and b.prj lists a.prj and y.cpp, then a.prj is met again
        // while still in expanding_ and skipped; the result is y.cpp, x.cpp.
        if (std::find(expanding_.begin(), expanding_.end(), full) != expanding_.end()) return;
        BorlandProjectFile project(text.Std().c_str(), text.Std().c_str());
        if (project.Read()) {
            expanding_.push_back(full);
            const int32_t count = project.CountListedEntries();
            for (int32_t i = 0; i < count; ++i) {
                const String name(project.GetEntryName(i));
                // Calls itself, so projects inside a project are opened as well.
                if (!name.IsEmpty() && !IsObjectOrResource(name)) AddFile(name);
            }
            // Taken off again when its entries are done: expanding_ holds only the projects now
            // open, so the same project can be added again later in the dialog.
            expanding_.pop_back();
            return;
        }
    }
    auto append = [&](const String& path) {
        // The spelling that came first is kept: after "/src/Main.cpp", a later "/src/main.cpp" is
        // dropped.
        for (const String& listed : files_)
            if (listed.EqualsIgnoreCase(path)) return;
        files_.push_back(path);
    };
    const std::string s = text.Std();
    const size_t bar = s.find('|');
    if (bar == std::string::npos) {
        append(text);
        return;
    }
    const std::string directory = s.substr(0, bar);
    size_t at = bar + 1;
    // The end position itself is allowed, for a text that ends in "|": substr then gives an empty
    // name, which is not added, and the loop ends. The folder part keeps its separator, so
    // "/src/|a.cpp" gives "/src/a.cpp".
    while (at <= s.size()) {
        const size_t next = s.find('|', at);
        const std::string name = s.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (!name.empty()) append(String(directory + name));
        if (next == std::string::npos) break;
        at = next + 1;
    }
}

void SelectImportFilesDialog::RefreshList() {
    dragOutlineList7892.Clear();
    for (const String& path : files_) dragOutlineList7892.InsertItem(nullptr, path);
    if (files_.empty()) okButton1.Disable();
    else okButton1.Enable();
}

// The include mode and path come from the model; the two check boxes show settings that are not
// tied to a model.
void SelectImportFilesDialog::LoadOptions() {
    const uint32_t mode = import_model::GetIncludeMode(base_);
    radioButton624.Check(mode == ImportAll);
    radioButton625.Check(mode == ExecuteIncludes);
    radioButton626.Check(mode == SelectedOnly);
    edit546.SetText(import_model::GetIncludePath(base_));
    checkBox402.Check(IsSourceInOemFont());
    checkBox466.Check(IsImportAsLibrary());
}

void SelectImportFilesDialog::StoreOptions() {
    // Stands as the answer if none of the three buttons is checked.
    uint32_t mode = SelectedOnly;
    if (radioButton625.IsChecked()) mode = ExecuteIncludes;
    else if (radioButton626.IsChecked()) mode = SelectedOnly;
    else if (radioButton624.IsChecked()) mode = ImportAll;
    import_model::SetIncludeMode(base_, mode);
    import_model::SetIncludePath(base_, edit546.GetText());
    SetSourceInOemFont(checkBox402.IsChecked());
    SetImportAsLibrary(checkBox466.IsChecked());
}

long SelectImportFilesDialog::OnStart(void*) {
    // The options are written only here, so leaving the dialog another way keeps the old ones.
    StoreOptions();
    EndDialog(1);
    return 1;
}

long SelectImportFilesDialog::OnAdd(void*) {
    ImportFileDialog dialog(this);
    dialog.ChangeHelpId(89);
    AddFileFilters(dialog, LoadResText(1175));
    // The filters must have been added before one of them can be made current.
    if (!LastFilter().IsEmpty()) dialog.SetCurFilter(LastFilter());
    // One choice per click: the list shows it at once, "~Add" asks again.
    if (dialog.Execute()) {
        LastFilter() = dialog.GetCurFilter();
        const String selection = dialog.GetSelection();
        // AddFile knows a project only by its .prj extension. A single file with another extension
        // is therefore tried as a project here first; if that fails, it is added as a plain file.
        if (selection.Std().find('|') == std::string::npos && Extension(selection) != String("prj")) {
            BorlandProjectFile project(selection.Std().c_str(), selection.Std().c_str());
            if (project.Read()) {
                // A project file under another extension: its entries, once each.
                expanding_.push_back(MakeFullPath(selection).Std());
                const int32_t count = project.CountListedEntries();
                for (int32_t i = 0; i < count; ++i) {
                    const String name(project.GetEntryName(i));
                    if (!name.IsEmpty() && !IsObjectOrResource(name)) AddFile(name);
                }
                expanding_.pop_back();
            } else {
                AddFile(selection);
            }
        } else {
            AddFile(selection);
        }
        RefreshList();
    }
    return 1;
}

long SelectImportFilesDialog::OnRemove(void*) {
    // Works on selected entry 0 each time, because removing an item shrinks the selection and
    // shifts the positions. The path is erased from files_ in the same step, so the list and the
    // vector stay equal.
    while (dragOutlineList7892.GetSelectCount() > 0) {
        const String path = dragOutlineList7892.GetSelectText(0);
        files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
        dragOutlineList7892.RemoveItemPos(dragOutlineList7892.GetSelectPos(0));
    }
    if (files_.empty()) okButton1.Disable();
    // Nothing is selected any more; OnSelect enables the button again with the next selection.
    pushButton7891.Disable();
    return 1;
}

long SelectImportFilesDialog::OnModules(void*) {
    // Modules already listed are not doubled, since AddFile drops paths it knows.
    for (const String& path : import_model::ModuleFiles(base_)) AddFile(path);
    RefreshList();
    return 1;
}

long SelectImportFilesDialog::OnNewModules(void*) {
    for (const String& path : import_model::ChangedModuleFiles(base_)) AddFile(path);
    RefreshList();
    return 1;
}

long SelectImportFilesDialog::OnSelect(void*) {
    if (dragOutlineList7892.GetSelectCount() > 0) pushButton7891.Enable();
    return 1;
}

long SelectImportFilesDialog::OnQueryDrop(void*) {
    // Looks at the first item only, to decide whether a drop is accepted; OnDrop then tests each
    // item and takes just the files.
    return DragServer::GetItemCount() > 0 && DragServer::HasFormat(0, FORMAT_FILE);
}

long SelectImportFilesDialog::OnDrop(void*) {
    std::vector<String> paths;
    for (uint32_t i = 0; i < DragServer::GetItemCount(); ++i)
        if (DragServer::HasFormat(i, FORMAT_FILE)) paths.push_back(DragServer::PasteFile(i));
    if (paths.empty()) return 0;
    Drop(paths);
    return 1;
}

// Adds dropped files apart from the drag server, which OnDrop has read already. Files with the
// extension "zub" are left out, and the list is rebuilt once after the last path.
void SelectImportFilesDialog::Drop(const std::vector<String>& paths) {
    for (const String& path : paths)
        if (Extension(path) != String("zub")) AddFile(path);
    RefreshList();
}

// ---------------------------------------------------------------------------

void InstallImportDialogs() {
    // The import owns the window it gets. It is shown without a modal loop, so the call returns at
    // once and parsing can go on while the lists fill.
    SetImportProgressMaker([](ObjectBase& base, Window* parent) -> std::unique_ptr<ImportProgressWindow> {
        auto window = std::make_unique<SourceImportWindow>(parent, base);
        window->Show();
        return window;
    });
    SetImportFileSelection(
        [](ObjectBase& base, Window* parent, std::vector<String>& files, const std::vector<String>* initial) {
            // The dialog lives only for this call, but the chosen files remain, as they were
            // written into the caller's vector. The modal result is passed on so that the import
            // can tell Start from Cancel.
            SelectImportFilesDialog dialog(parent, files, base, initial);
            return static_cast<int>(RunModal(&dialog));
        });
}

void UninstallImportDialogs() {
    // Clears both hooks set by InstallImportDialogs, so the import no longer holds functions that
    // create these windows.
    SetImportProgressMaker(nullptr);
    SetImportFileSelection(nullptr);
}
