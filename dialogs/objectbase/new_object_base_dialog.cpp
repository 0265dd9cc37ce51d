/*
 * Lets the user set up a new object base and writes it to a file. The constructor makes an object
 * base at once, and the settings buttons edit it directly. OK either applies the chosen options to
 * it or replaces it with a loaded template, then writes the result to the target path. That path,
 * the template folder override and the last folder are function statics, so they outlive one
 * dialog. The dialog owns the object base until a successful OK hands it to the caller; otherwise
 * it is discarded.
 */
#include "dialogs/objectbase/new_object_base_dialog.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/objectbase/object_base_bridge.h"
#include "dialogs/project/project_dialogs.h"
#include "gui/center_window.h"
#include "platform/gui/filedialog.h"
#include "platform/tools/config.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextNone = 2122;
constexpr long TextCannotOpen = 1107;
constexpr long TextAlreadyOpen = 2051;
constexpr uint32_t HelpAlreadyOpen = 3214;
constexpr long TextFileFilters = 1173;
constexpr const char* TemplateGroup = "objectbase template";

// Null when there is no application object; callers then go on without stored settings.
Config* UserSettings() {
    ZubAppServices* app = GetZubApp();
    return app ? &app->GetUserSettings() : nullptr;
}

void WriteLastTemplate(const String& name) {
    if (Config* settings = UserSettings()) {
        settings->SetGroup(TemplateGroup);
        settings->WriteKey("default", name);
        settings->Flush();
    }
}

// Filter pairs "name|pattern|name|pattern|".
void AddFileFilters(FileDialog& dialog, const String& filters) {
    const uint16_t count = filters.GetTokenCount('|');
    // Stepping by two with the i + 1 bound takes whole pairs only: of five tokens it uses 0-1 and
    // 2-3 and leaves the unpaired last one.
    for (uint16_t i = 0; i + 1 < count; i += 2) {
        const String name = filters.GetToken(i, '|');
        if (!name.IsEmpty()) dialog.AddFilter(name, filters.GetToken(i + 1, '|'));
    }
}

}  // namespace

// Shared by all runs of the dialog; the constructor sets it anew each time, and the file dialog
// replaces it.
DirEntry& NewObjectBaseDialog::NewObjectBasePath() {
    static DirEntry path(String("."));
    return path;
}

// Returns a bare file name that is not yet taken in the directory; the caller puts the folder in
// front.
String NewObjectBaseDialog::DefaultFileName(const String& directory) {
    std::string name = "unnamed";
    for (int n = 0; n < 10000000; ++n) {
        if (n > 0) {
            const std::string digits = std::to_string(n);
            // Digits replace the end of the word so that the name stays seven characters long: 1
            // gives "unname1", 12 gives "unnam12", and a seven-digit number leaves no letters.
            name = std::string("unnamed").substr(0, 7 - std::min<size_t>(digits.size(), 7)) + digits;
        }
        if (!DirEntry(directory + "/" + String(name) + ".zub").Exists()) break;
    }
    return String(name) + ".zub";
}

namespace {
String& TemplateDirectoryOverride() {
    static String directory;
    return directory;
}
}  // namespace

String NewObjectBaseDialog::TemplateDirectory() {
    const String& directory = TemplateDirectoryOverride();
    return directory.IsEmpty() ? GetProgramDir() + "/template" : directory;
}

void NewObjectBaseDialog::SetTemplateDirectory(const String& directory) { TemplateDirectoryOverride() = directory; }

NewObjectBaseDialog::NewObjectBaseDialog(Window* parent) : NewObjectBaseDialogLayout(parent) {
    // Must exist before any settings button is clicked, because their handlers dereference it. The
    // :: picks the free function over the method of the same name.
    base_ = ::CreateObjectBase();
    CenterWindow(this);
    pushButton3.ChangeClickHdl(Link(this, &NewObjectBaseDialog::OnSelectFile));
    objectListBox9110.ChangeSelectHdl(Link(this, &NewObjectBaseDialog::OnTemplateSelect));
    pushButton8834.ChangeClickHdl(Link(this, &NewObjectBaseDialog::OnComments));
    pushButton408.ChangeClickHdl(Link(this, &NewObjectBaseDialog::OnFilenames));
    pushButton414.ChangeClickHdl(Link(this, &NewObjectBaseDialog::OnDefaultModule));
    pushButton8836.ChangeClickHdl(Link(this, &NewObjectBaseDialog::OnMakefileOptions));
    okButton1.ChangeClickHdl(Link(this, &NewObjectBaseDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &NewObjectBaseDialog::OnCancel));

    // The default name is looked for in the current directory.
    const String current = DirEntry(String(".")).GetFull();
    NewObjectBasePath() = DirEntry(current + "/" + DefaultFileName(current));
    fixedText502.SetText(NewObjectBasePath().GetFull());

    checkBox8837.Check(true);
    checkBox8831.Check(true);
    checkBox8833.Check(false);
    checkBox8838.Check(true);
    // With support for several databases the order of the tests decides: index 2 comes before 3,
    // and 3 before 1. Without any, index 0 is checked.
    int database = 0;
    if (HasObjectStoreSupport(*base_))
        database = 2;
    else if (HasPoetSupport(*base_))
        database = 3;
    else if (HasSqlSupport(*base_))
        database = 1;
    GetDatabaseButton(database).Check(true);
    // Steps in only when neither of the other two buttons is checked already.
    if (!GetGuiButton(1).IsChecked() && !GetGuiButton(2).IsChecked()) GetGuiButton(0).Check(true);

    // Has to go in first: the rest of the dialog takes position 0 to mean that no template is
    // chosen.
    objectListBox9110.InsertEntry(LoadResString(TextNone));
    String last = LoadResString(TextNone);
    if (Config* settings = UserSettings()) {
        settings->SetGroup(TemplateGroup);
        last = settings->ReadKey("default", last);
    }
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a template folder that cannot be opened gives an empty range instead of
    // an exception, and the list then holds just the first entry.
    for (const auto& entry : std::filesystem::directory_iterator(TemplateDirectory().Std(), error)) {
        if (!entry.is_regular_file(error)) continue;
        std::string name = entry.path().filename().string();
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // The ending is compared in lower case, but the name is kept as the disk spells it. A file
        // called just ".zub" is passed over by the length test.
        if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".zub") == 0) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    Config catalogue(TemplateDirectory() + "/contents.ini");
    catalogue.SetGroup("Templates");
    bool selected = false;
    for (const std::string& file : files) {
        const String description = catalogue.ReadKey(String(file));
        String entry(file);
        if (!description.IsEmpty()) entry += String(": ") + description;
        const uint16_t pos = objectListBox9110.InsertEntry(entry);
        // Compares the bare file name, not the entry with its description, since the bare name is
        // what gets stored. The stored "none" text normally matches no file, which leads to
        // position 0 below.
        if (!selected && String(file).EqualsIgnoreCase(last)) {
            objectListBox9110.SelectEntryPos(pos);
            selected = true;
        }
    }
    if (!selected) objectListBox9110.SelectEntryPos(0);
    pushButton8835.ChangeClickHdl(Link(this, &NewObjectBaseDialog::OnDefaultInheritance));
    // Brings the buttons in line with the preselected entry before the dialog is shown.
    OnTemplateSelect(nullptr);
}

NewObjectBaseDialog::~NewObjectBaseDialog() {
    // Cancel has already set the pointer to null, so nothing is discarded twice.
    if (base_ && !handedOver_) DiscardObjectBase(base_);
}

RadioButton& NewObjectBaseDialog::GetDatabaseButton(int index) {
    switch (index) {
    case 1: return radioButton9030;
    case 2: return radioButton8821;
    case 3: return radioButton8822;
    default: return radioButton8830;
    }
}

RadioButton& NewObjectBaseDialog::GetGuiButton(int index) {
    switch (index) {
    case 1: return radioButton8823;
    case 2: return radioButton8824;
    default: return radioButton8826;
    }
}

PushButton& NewObjectBaseDialog::GetSettingsButton(int index) {
    switch (index) {
    case 1: return pushButton408;
    case 2: return pushButton8835;
    case 3: return pushButton414;
    case 4: return pushButton8836;
    default: return pushButton8834;
    }
}

// The options and settings buttons act on the fresh object base, which a template would replace,
// so they are enabled only while position 0 is selected. Button 2 also needs an installed runner.
long NewObjectBaseDialog::OnTemplateSelect(void*) {
    const bool none = objectListBox9110.GetSelectEntryPos() == 0;
    for (int i = 0; i < 4; ++i) GetDatabaseButton(i).Enable(none);
    for (int i = 0; i < 3; ++i) GetGuiButton(i).Enable(none);
    for (int i = 0; i < 5; ++i) GetSettingsButton(i).Enable(none && (i != 2 || DefaultInheritanceRunner()));
    return 1;
}

namespace {

// The folder of the object base file chosen last; the next file dialog
// starts there.
String& LastFolder() {
    static String folder;
    return folder;
}

// A file dialog for object base files; the scripted responder answers it in tests.
bool AskFile(Window* parent, bool save, uint32_t helpId, const String& start, String& chosen) {
    bool ok = false;
    // The level is declared in the if, so it lasts through the else branch too and covers the real
    // file dialog as well as the scripted answer.
    if (ModalLevel level(parent); ScriptedResponder::IsActive()) {
        AskedDialog asked;
        asked.kind = DialogKind::File;
        asked.helpId = helpId;
        if (auto answer = ScriptedResponder::Take(asked); answer && answer->code != 0) {
            chosen = answer->fileName;
            ok = !chosen.IsEmpty();
        }
    } else {
        FileDialog dialog(parent, (save ? WB_SAVEAS : WB_OPEN) | WB_STDDIALOG);
        dialog.ChangeHelpId(helpId);
        dialog.SetDefaultExt("zub");
        AddFileFilters(dialog, LoadResString(TextFileFilters));
        // A given start path wins over the remembered folder. The open question passes none and so
        // begins in the folder used last.
        if (!start.IsEmpty())
            dialog.SetPath(start);
        else if (!LastFolder().IsEmpty())
            dialog.SetPath(LastFolder() + "/");
        if (dialog.Execute() == 1) {
            chosen = dialog.GetPath();
            ok = true;
        }
    }
    // Remembered only after an accepted choice; a cancelled dialog leaves the folder as it was.
    if (ok) LastFolder() = DirEntry(chosen).GetPath().GetFull();
    return ok;
}

}  // namespace

bool AskObjectBaseFile(Window* parent, String& path) { return AskFile(parent, false, 63, String(), path); }

long NewObjectBaseDialog::OnSelectFile(void*) {
    String chosen;
    if (AskFile(this, true, 75, NewObjectBasePath().GetFull(), chosen)) {
        NewObjectBasePath() = DirEntry(chosen);
        fixedText502.SetText(NewObjectBasePath().GetFull());
    }
    return 1;
}

// Empty until someone assigns a function through the returned reference. The constructor reads it
// when it sets the buttons, so it should be installed before the dialog is made.
std::function<void(ObjectBase&, Window*)>& NewObjectBaseDialog::DefaultInheritanceRunner() {
    static std::function<void(ObjectBase&, Window*)> runner;
    return runner;
}

long NewObjectBaseDialog::OnDefaultInheritance(void*) {
    // Calling an empty std::function would throw, hence the test.
    if (DefaultInheritanceRunner()) DefaultInheritanceRunner()(*base_, this);
    return 1;
}

long NewObjectBaseDialog::OnComments(void*) {
    EditInformation(*base_, this);
    return 1;
}

long NewObjectBaseDialog::OnFilenames(void*) {
    EditGlobalFilenames(*base_, this);
    return 1;
}

long NewObjectBaseDialog::OnDefaultModule(void*) {
    ShowDefaultModuleEditor(*base_, this);
    return 1;
}

long NewObjectBaseDialog::OnMakefileOptions(void*) {
    EditMakefileOptions(*base_, this);
    return 1;
}

// Overwrites the pointer without discarding, so the old object base must be gone already.
void NewObjectBaseDialog::FreshObjectBase() { base_ = ::CreateObjectBase(); }

// Prepares base_ for writing. False keeps the dialog open, and base_ is then still a valid object
// base, which the settings buttons and the next OK rely on.
bool NewObjectBaseDialog::CreateObjectBase() {
    const uint16_t pos = objectListBox9110.GetSelectEntryPos();
    if (pos != 0 && pos != LISTBOX_ENTRY_NOTFOUND) {
        // The fresh object base goes first, with all edits made to it. From here on each failure
        // path has to make a new one.
        DiscardObjectBase(base_);
        base_ = nullptr;
        String name = objectListBox9110.GetEntry(pos);
        const std::string text = name.Std();
        // Cuts the description off again: "shop.zub: Small shop" becomes "shop.zub". Entries
        // without a colon are used whole.
        if (const size_t colon = text.find(':'); colon != std::string::npos) name = String(text.substr(0, colon));
        WriteLastTemplate(name);
        const String path = TemplateDirectory() + "/" + name;
        // A trial opening that reports an unusable file by name before the loader sees it. The
        // mode asks for reading and writing and does not create a missing file.
        FILE* probe = OpenFile(path, "r+b", ShareDenyNone);
        if (!probe) {
            auto box = std::make_unique<ErrorMessageBox>(this, MessageStyleOk, path + ": " + LoadResString(TextCannotOpen));
            box->ChangeHelpId(3002);
            ShowMessageBox(box.get());
            FreshObjectBase();
            return false;
        }
        std::fclose(probe);
        // The template's folder becomes the current one, so the next run's
        // default name is found there.
        const DirEntry folder(TemplateDirectory());
        if (!(folder.GetFull() == DirEntry::GetCWD().GetFull())) folder.SetCWD();
        base_ = LoadTemplate(path, this);
        if (!base_) {
            FreshObjectBase();
            return false;
        }
        return true;
    }
    int database = 0;
    for (int i = 1; i < 4; ++i)
        if (GetDatabaseButton(i).IsChecked()) database = i;
    const int gui = radioButton8824.IsChecked() ? 2 : radioButton8823.IsChecked() ? 1 : 0;
    ApplyNewObjectBaseOptions(*base_, database, gui, checkBox8838.IsChecked(), checkBox8837.IsChecked());
    WriteLastTemplate(LoadResString(TextNone));
    // Without a template, at least one of these two boxes must be checked, or OK does not go
    // through.
    if (!checkBox8831.IsChecked() && !checkBox8833.IsChecked()) return false;
    // The test keeps an object base from entering the list twice.
    if (!IsOpenObjectBase(base_)) AddToOpenObjectBases(base_);
    return true;
}

// The order matters: the target is checked before CreateObjectBase, which may already discard the
// current object base, and the hand-over is marked only once the file is written.
long NewObjectBaseDialog::OnOk(void*) {
    // The file of an object base open in the program is not written over.
    const String target = NewObjectBasePath().GetFull();
    if (IsPathOfOpenObjectBase(target)) {
        auto box = std::make_unique<InfoMessageBox>(this, target + ": " + LoadResString(TextAlreadyOpen));
        box->ChangeHelpId(HelpAlreadyOpen);
        ShowMessageBox(box.get());
        return 0;
    }
    if (!CreateObjectBase()) return 0;
    // The template's own backup and warning settings give way to the dialog's.
    SetBackupsAndWarnings(*base_, checkBox8837.IsChecked(), checkBox8838.IsChecked());
    const String path = NewObjectBasePath().GetFull();
    if (!WriteNewObjectBase(*base_, path, this)) {
        // The dialog stays open after a failed write and still owns the object base, so leaving it
        // discards that.
        okButton1.Disable();
        return 0;
    }
    // From here the destructor leaves the object base alone; the caller has it.
    handedOver_ = true;
    EndDialog(1);
    return 1;
}

long NewObjectBaseDialog::OnCancel(void*) {
    DiscardObjectBase(base_);
    base_ = nullptr;
    EndDialog(0);
    return 1;
}

// Returns null after a cancel and leaves both flags untouched. After OK the caller takes over the
// object base, which outlives the dialog on the stack.
ObjectBase* RunNewObjectBaseDialog(Window* parent, bool& inheritanceWindow, bool& relationshipWindow) {
    NewObjectBaseDialog dialog(parent);
    if (RunModal(&dialog) != 1) return nullptr;
    inheritanceWindow = dialog.IsInheritanceWindow();
    relationshipWindow = dialog.IsRelationshipWindow();
    return dialog.GetObjectBase();
}
