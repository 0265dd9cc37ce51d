/*
 * Runs two dialogs: the list of an object base's modules, from which they are created, edited,
 * deleted and generated, and the editor for one module's comment. The list box entries carry the
 * module pointers themselves, so the button handlers get their modules from the current selection,
 * and refilling is followed by OnSelect to bring the buttons back in line. Where a handler waits
 * for an answer before deleting or generating, it holds the modules as ElementRef and tests
 * IsDying afterwards, since modules or the dialog may go meanwhile. The comment editor loads its
 * text in Refresh and writes it back on OK.
 */
#include "dialogs/modules/edit_modules_dialog.h"

#include <algorithm>
#include <string>

#include "codegen/module_generation.h"
#include "dialogs/project/generated_files_dialog.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/dialog_base.h"
#include "model/element_ref.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long ModulesTextGenerating = 1109;
constexpr long ModulesTextNewName = 1132;
constexpr long ModulesTextUpToDate = 1666;
constexpr long ModulesTextDeleteOne = 2096;
constexpr long ModulesTextDeleteSeveral = 2097;
constexpr long ModulesTextNoModuleAccess = 1576;
constexpr long ModulesTextClassesGoWith = 12312;
constexpr long ModulesTextMoreClasses = 12313;
constexpr uint32_t ModulesHelpUpToDate = 3073;
constexpr uint32_t ModulesHelpDelete = 3071;

// The absolute path of a module's file, as the generated-files list shows it.
String ModuleFilePath(const Module* module) { return DirEntry(module->GetFullPath(false).AsString()).GetFull(); }

// The classes declared in the modules, one qualified name a line ("" for
// none): the first ones, and how many more there are, so that the question
// keeps its buttons on the screen.
constexpr size_t NamedClasses = 10;

// Every line starts with its line break, so the result can be appended straight to a heading.
// Declarations without a class are neither named nor counted.
std::string DeclaredClassLines(const std::vector<Module*>& modules) {
    std::string lines;
    size_t count = 0;
    for (Module* module : modules) {
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
            if (element->GetKind() != ElementClassDeclaration) continue;
            ModelClass* cls = static_cast<ClassDeclarationElement*>(element)->GetClass();
            if (!cls) continue;
            // Counting goes on past the limit, as the closing line needs the total: with 13
            // classes the first 10 are named and the last line reports 3 more.
            if (++count <= NamedClasses) lines += "\n" + cls->GetQualifiedName().AsString().Std();
        }
    }
    if (count > NamedClasses)
        lines += "\n" + LoadResStringWith(ModulesTextMoreClasses, std::to_string(count - NamedClasses)).Std();
    return lines;
}

}  // namespace

// ---------------------------------------------------------------------------
// Modules list

EditModulesDialog::EditModulesDialog(Window* parent, ObjectBase* base, uint32_t filter)
    : ElementDialog(parent), base_(base), filter_(filter) {
    // The callback captures the object base and not the dialog, so running it touches no member of
    // this object.
    SetForget([base] { base->ModulesDialogClosed(); });
    pushButton430.ChangeClickHdl(Link(this, &EditModulesDialog::OnClose));
    pushButton415.ChangeClickHdl(Link(this, &EditModulesDialog::OnNew));
    pushButton525.ChangeClickHdl(Link(this, &EditModulesDialog::OnEdit));
    pushButton514.ChangeClickHdl(Link(this, &EditModulesDialog::OnDelete));
    pushButton8815.ChangeClickHdl(Link(this, &EditModulesDialog::OnGenerate));
    objectMultiListBox416.ChangeDoubleClickHdl(Link(this, &EditModulesDialog::OnEdit));
    // The boxes are set from the filter before their click handlers are attached, so setting them
    // cannot run OnFilter.
    checkBox8001.Check((filter & ModuleListLibraries) != 0);
    checkBox452.Check((filter & ModuleListHeaders) != 0);
    checkBox451.Check((filter & ModuleListSources) != 0);
    checkBox8001.ChangeClickHdl(Link(this, &EditModulesDialog::OnFilter));
    checkBox452.ChangeClickHdl(Link(this, &EditModulesDialog::OnFilter));
    checkBox451.ChangeClickHdl(Link(this, &EditModulesDialog::OnFilter));
    objectMultiListBox416.ChangeSelectHdl(Link(this, &EditModulesDialog::OnSelect));
    Refresh();
}

// The highest stamp among the base's modules stands for the whole list: stamps 4, 9 and 7 give 9,
// and a base without modules gives 0.
int32_t EditModulesDialog::GetModelStamp() {
    int32_t latest = 0;
    for (Module* module : base_->GetModuleList().Items<Module>()) latest = std::max(latest, StampOf(module));
    return latest;
}

void EditModulesDialog::FillList(bool keepSelection) {
    // The selection is found again by the module itself, so a module that
    // was renamed meanwhile stays selected (a module that went is only compared).
    std::vector<Module*> selected;
    // Has to be read before the refill below, which replaces the entries the selection belongs to.
    if (keepSelection) selected = SelectedModules();
    objectMultiListBox416.ChangeUpdateMode(false);
    base_->FillModuleList(objectMultiListBox416, false, filter_);
    Module* defaultModule = base_->GetDefaultModule();
    // The default module is added here whatever the filter says, so it stays reachable even with
    // all three boxes cleared.
    objectMultiListBox416.InsertObject(defaultModule->GetDisplayName().AsString(), defaultModule);
    for (Module* module : selected) {
        const int16_t pos = objectMultiListBox416.GetObjectPos(module);
        // A module that the filter now hides, or that is gone, has no position and simply drops
        // out of the selection.
        if (pos >= 0) objectMultiListBox416.SelectEntryPos(static_cast<uint16_t>(pos));
    }
    objectMultiListBox416.ChangeUpdateMode(true);
    objectMultiListBox416.Invalidate();
}

void EditModulesDialog::Refresh() {
    FillList(true);
    OnSelect(nullptr);
    StoreModelStamp();
}

// The arguments are ignored because the list is rebuilt from the base, which covers a rename as
// well as a removal.
void EditModulesDialog::UpdateModule(Module*, bool) {
    FillList(true);
    OnSelect(nullptr);
}

// The result is in list order, top entry first; OnEdit relies on this when it takes the front one.
// The cast holds because the entries are inserted with a Module as their object.
std::vector<Module*> EditModulesDialog::SelectedModules() const {
    std::vector<Module*> modules;
    for (uint16_t pos = 0; pos < objectMultiListBox416.GetEntryCount(); ++pos) {
        if (objectMultiListBox416.IsEntryPosSelected(pos))
            modules.push_back(static_cast<Module*>(objectMultiListBox416.GetObject(pos)));
    }
    return modules;
}

// Editing needs exactly one module, while deleting and generating take one or more. The argument
// is unused, so other methods call this directly with nullptr after changing the list or its
// selection.
long EditModulesDialog::OnSelect(void*) {
    const uint16_t count = objectMultiListBox416.GetSelectEntryCount();
    pushButton525.Enable(count == 1);
    pushButton514.Enable(count > 0);
    pushButton8815.Enable(count > 0);
    return 0;
}

// The three boxes are combined into one bit mask, 0 when none is checked. The base is given the
// mask too, so the choice is not held by this dialog alone.
long EditModulesDialog::OnFilter(void*) {
    filter_ = (checkBox8001.IsChecked() ? ModuleListLibraries : 0u) |
              (checkBox452.IsChecked() ? ModuleListHeaders : 0u) | (checkBox451.IsChecked() ? ModuleListSources : 0u);
    base_->SetModuleListFilter(filter_);
    Refresh();
    return 0;
}

long EditModulesDialog::OnClose(void*) {
    // The question is asked whatever the Warnings option says.
    const bool warnings = base_->AreWarningsEnabled();
    base_->SetWarningsEnabled(true);
    const int32_t before = base_->GetModuleList().GetCount();
    const bool close = DeleteEmptyModules(this, base_);
    // The count is compared whether or not the dialog may close: modules can have been deleted
    // before the closing was refused, and that still has to be saved.
    if (base_->GetModuleList().GetCount() != before) base_->SetModified();
    // The user's setting is put back before Close and on both outcomes, so the forced warnings do
    // not outlast this call.
    base_->SetWarningsEnabled(warnings);
    if (close) Close();
    return 0;
}

long EditModulesDialog::OnNew(void*) {
    const StringI stem = LoadResText(ModulesTextNewName);
    StringI name = stem;
    // Tries the plain stem first, then the stem with 1, 2 and so on: if the stem and stem1 are
    // taken, the result is stem2. The name restarts from the stem in each round, otherwise the
    // digits would pile up as stem12.
    for (long n = 1; base_->FindModule(name.GetStr()); ++n) {
        name = stem;
        name += String(n).GetStr();
    }
    auto* module = new Module(*base_->GetDefaultModule(), name);
    // A new module is a change to be saved, also when its editor is cancelled.
    base_->SetModified();
    module->ShowEditDialog(this);
    // The list may have been refilled with the module already, so it is inserted only when absent.
    // This also shows a new module that the current filter would leave out.
    if (objectMultiListBox416.GetObjectPos(module) < 0)
        objectMultiListBox416.InsertObject(module->GetDisplayName().AsString(), module);
    objectMultiListBox416.SetNoSelection();
    const int16_t pos = objectMultiListBox416.GetObjectPos(module);
    if (pos >= 0) objectMultiListBox416.SelectEntryPos(static_cast<uint16_t>(pos));
    OnSelect(nullptr);
    // Takes the stamp with the new module included, without the refill that Refresh would do and
    // that could filter the module out again.
    StoreModelStamp();
    return 0;
}

// Also serves the double click, which does not depend on the Edit button being enabled. With
// several modules selected the topmost one is opened, and with none nothing happens.
long EditModulesDialog::OnEdit(void*) {
    const std::vector<Module*> selected = SelectedModules();
    if (!selected.empty()) selected.front()->ShowEditDialog(this);
    return 0;
}

long EditModulesDialog::OnDelete(void*) {
    const std::vector<Module*> selected = SelectedModules();
    if (selected.empty()) return 0;
    // The default module stays anyway; every other one the user must be allowed to change.
    std::vector<Module*> doomed;
    for (Module* module : selected) {
        if (module->IsDefault()) continue;
        // One module that may not be changed stops the whole deletion. The check runs for the
        // complete selection before anything is deleted, so a refusal leaves every module in
        // place.
        if (!module->MayModify()) {
            ErrorMessageBox refusal(this, MessageStyleOk, LoadResString(ModulesTextNoModuleAccess));
            refusal.ChangeHelpId(ModulesHelpDelete);
            ShowMessageBox(&refusal);
            return 0;
        }
        doomed.push_back(module);
    }
    String text = LoadResString(selected.size() < 2 ? ModulesTextDeleteOne : ModulesTextDeleteSeveral);
    // The classes declared in a module go with it: the question names them.
    if (const std::string classes = DeclaredClassLines(doomed); !classes.empty())
        text += "\n\n" + LoadResStringWith(ModulesTextClassesGoWith, classes);
    QueryMessageBox question(this, MessageStyleYesNo | MessageStyleDefNo, text);
    question.ChangeHelpId(ModulesHelpDelete);
    // The question leaves the other windows usable: a module (or the object
    // base) may go while it is up.
    const std::vector<ElementRef<Module>> kept(doomed.begin(), doomed.end());
    // IsDying is tested right after the question, before base_ or the list is touched again,
    // because both may be on their way out by then.
    if (ShowMessageBox(&question) != MessageResultYes || IsDying()) return 0;
    bool deleted = false;
    for (const ElementRef<Module>& module : kept) {
        // A module's deletion may take another with it: each goes only while it lives.
        if (!module) continue;
        delete module.Get();
        deleted = true;
    }
    // If every chosen module had already gone while the question was up, nothing was deleted here
    // and the base is not marked.
    if (deleted) base_->SetModified();
    FillList(true);
    OnSelect(nullptr);
    return 0;
}

long EditModulesDialog::OnGenerate(void*) {
    std::vector<Module*> modules;
    for (Module* module : SelectedModules()) {
        // Libraries are left out of generation, so a selection made up of libraries alone ends in
        // the message below.
        if (!module->IsLibrary()) modules.push_back(module);
    }
    if (modules.empty()) {
        InfoMessageBox info(this, LoadResString(ModulesTextUpToDate));
        info.ChangeHelpId(ModulesHelpUpToDate);
        ShowMessageBox(&info);
        return 0;
    }
    GeneratedFilesDialog files(this);
    // The path is the key between the two steps: the same function builds it here and for the
    // IsListed test in the loop, so both strings have the same form.
    for (Module* module : modules) files.AddFile(ModuleFilePath(module));
    const std::vector<ElementRef<Module>> kept(modules.begin(), modules.end());
    if (RunModal(&files) != 1 || IsDying()) return 0;

    BusyIndicator& busy = GetBusyIndicator();
    // Shared between the busy phase, which gets its address, and the loop, which sets it when a
    // module fails. Either way the loop stops before the next module, and files already generated
    // stay.
    uint8_t abort = 0;
    BusyPhase phase(this, LoadResString(ModulesTextGenerating), false, &abort);
    base_->ChangeToBaseDirectory();
    for (const ElementRef<Module>& ref : kept) {
        if (abort) break;
        // What went while the files were chosen is passed over.
        Module* module = ref.Get();
        // The path is built anew, so a module whose file name changed while the dialog was open no
        // longer matches its entry and is skipped.
        if (!module || !files.IsListed(ModuleFilePath(module))) continue;
        // The name is passed as an argument and not as the format, so a percent sign in it is
        // shown as it stands.
        busy.SetStatusText("%s", module->GetName().GetStr());
        // The generator writes through a temporary file: a failed write keeps the old file.
        if (!GenerateModule(*module, false, this)) abort = 1;
    }
    phase.End();
    return 0;
}

// ---------------------------------------------------------------------------
// Module comment

EditModuleCommentDialog::EditModuleCommentDialog(Window* parent, Module* module)
    : ElementDialog(parent), module_(module) {
    SetForget([module] { module->CommentDialogClosed(); });
    if (const ZubAppServices* app = GetZubApp()) editorControl481.SetWordWrap(app->IsWordWrapEnabled());
    okButton1.ChangeClickHdl(Link(this, &EditModuleCommentDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditModuleCommentDialog::OnCancel));
    pushButton507.ChangeClickHdl(Link(this, &EditModuleCommentDialog::OnDefault));
    Watch(editorControl481);
    editorButton383.SetControl(&editorControl481);
    editorButton383.SetTitle(module->GetName().AsString());
    if (ObjectBase* base = module->GetObjectBase()) editorControl481.SetSymbolQueryHdl(base->QuerySymbolLink());
    Refresh();
    // Comes after Refresh, so that OK starts disabled whatever filling the watched editor did to
    // it.
    okButton1.Disable();
    editorControl481.GrabFocus();
}

void EditModuleCommentDialog::Refresh() {
    module_->ShowInLabels(&fixedText527, &fixedText528);
    editorControl481.SetWholeText(module_->GetComment().GetStr());
    // The right to modify is asked again at each refresh. OnDefault and OnOk go by the resulting
    // lock state.
    LockControls(module_->MayModify(), {&pushButton507}, {&editorControl481});
    StoreModelStamp();
}

// Replaces the text in the editor alone; the module keeps its comment until OK. OnChanged is
// called by hand so that the replacement counts as an edit.
long EditModuleCommentDialog::OnDefault(void*) {
    if (IsLocked()) return 0;
    if (ObjectBase* base = module_->GetObjectBase())
        editorControl481.SetWholeText(base->GetDefaultModuleComment().GetStr());
    OnChanged(nullptr);
    return 0;
}

long EditModuleCommentDialog::OnOk(void*) {
    // If the editing cannot be ended, the dialog stays open and nothing is written.
    if (!editorButton383.EndEditing()) return 0;
    if (!IsLocked()) {
        const String text = editorControl481.GetText();
        String stored = module_->GetComment().AsString();
        // Line ends are aligned before comparing: a stored "a\nb" and an editor text "a\r\nb"
        // count as equal, so pressing OK without an edit does not mark the module as changed.
        stored.ConvertLineEnd(LineEnd::CRLF);
        if (!(stored == text)) {
            module_->SetComment(text.GetStr());
            module_->MarkChanged(false);
            if (ObjectBase* base = module_->GetObjectBase()) base->SetModified();
        }
    }
    Close();
    return 0;
}

// Nothing has to be undone, since edits live in the editor control until OnOk stores them.
long EditModuleCommentDialog::OnCancel(void*) {
    Close();
    return 0;
}
