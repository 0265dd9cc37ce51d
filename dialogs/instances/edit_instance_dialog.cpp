/*
 * Edits one instance in a modeless dialog. Refresh copies the instance into the controls and
 * stores its change stamp, and Activate renews the module lists before the base class takes its
 * turn. On OK, Apply checks the chosen modules and the name, writes the fields that differ, marks
 * the modules those fields affect and touches the stamp. A rename may put up a question during
 * which other windows can delete things, so the steps after it first find out whether the instance
 * and the chosen modules are still there.
 */
#include "dialogs/instances/edit_instance_dialog.h"

#include "editor/editor_control.h"
#include "model/edit_dialogs.h"
#include "model/element_ref.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// The template-variable context of instance comments.
constexpr int InstanceCommentContext = 6;
// Every module: libraries, headers and sources.
constexpr uint32_t InstanceModuleFlags = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

}  // namespace

EditInstanceDialog::EditInstanceDialog(Window* parent, Instance* instance)
    : ElementDialog(parent), instance_(instance) {
    // The callback captures the instance pointer and not the dialog, so it does not depend on the
    // dialog's members when it runs.
    SetForget([instance] { instance->DialogClosed(); });
    if (const ZubAppServices* app = GetZubApp()) editorControl481.SetWordWrap(app->IsWordWrapEnabled());

    okButton1.ChangeClickHdl(Link(this, &EditInstanceDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditInstanceDialog::OnCancel));
    Watch(edit500);
    Watch(edit433);
    Watch(edit496);
    Watch(editorControl481);
    Watch(objectListBox7901);
    Watch(objectListBox7910);
    if (ObjectBase* base = instance->GetObjectBase()) editorControl481.SetSymbolQueryHdl(base->QuerySymbolLink());
    editorControl481.SetVariableContext(InstanceCommentContext);
    // The object base's modules list, while it is installed.
    pushButton7902.ChangeClickHdl(Link(this, &EditInstanceDialog::OnModules));
    pushButton7902.Enable(bool(GetModelDialogMakers().showModulesDialog));

    Refresh();
    // Comes after the fill, because setting the watched controls may count as an edit and enable
    // OK.
    okButton1.Disable();
    edit500.GrabFocus();
}

void EditInstanceDialog::FillModuleLists() {
    if (ObjectBase* base = instance_->GetObjectBase()) {
        base->FillModuleList(objectListBox7901, false, InstanceModuleFlags);
        base->FillModuleList(objectListBox7910, false, InstanceModuleFlags);
    } else {
        // Without an object base there is no module to choose; Apply then reads null for both
        // lists and leaves the instance's modules as they are.
        objectListBox7901.Clear();
        objectListBox7910.Clear();
    }
}

Module* EditInstanceDialog::SelectedModule(const ObjectListBox& list) {
    if (!list.GetSelectEntryCount()) return nullptr;
    return static_cast<Module*>(list.GetObject(list.GetSelectEntryPos()));
}

void EditInstanceDialog::SelectModule(ObjectListBox& list, Module* module) {
    if (!module) return;
    const int16_t pos = list.GetObjectPos(module);
    if (pos >= 0) list.SelectEntryPos(static_cast<uint16_t>(pos));
}

void EditInstanceDialog::Refresh() {
    edit500.SetText(instance_->GetName().AsString());
    edit433.SetText(instance_->GetTemplateParameters().AsString());
    edit496.SetText(instance_->GetConstructorParameters().AsString());
    editorControl481.SetWholeText(instance_->GetComment().GetStr());
    instance_->ShowInLabels(&fixedText527, &fixedText528);

    FillModuleLists();
    SelectModule(objectListBox7901, instance_->GetDeclarationModule());
    SelectModule(objectListBox7910, instance_->GetDefinitionModule());

    LockControls(instance_->MayModify(), {&edit500, &edit433, &edit496}, {&editorControl481},
                 {&objectListBox7901, &objectListBox7910});
    StoreModelStamp();
}

int32_t EditInstanceDialog::GetModelStamp() { return StampOf(instance_); }

void EditInstanceDialog::Activate() {
    // Modules may have come, gone or been renamed meanwhile; the chosen ones
    // are found again by themselves, not by their display names.
    Module* declaration = SelectedModule(objectListBox7901);
    Module* definition = SelectedModule(objectListBox7910);
    FillModuleLists();
    SelectModule(objectListBox7901, declaration);
    SelectModule(objectListBox7910, definition);
    // Runs last: if the base class refills the dialog through Refresh, the instance's own modules
    // replace the choices restored here.
    ElementDialog::Activate();
}

void EditInstanceDialog::ShowError(long textNumber, uint32_t helpId) {
    ErrorMessageBox box(this, MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

bool EditInstanceDialog::Apply() {
    ObjectBase* base = instance_->GetObjectBase();
    Module* declarationModule = SelectedModule(objectListBox7901);
    Module* definitionModule = SelectedModule(objectListBox7910);
    // The right to modify is needed even when the choice is unchanged, because a changed field
    // makes Apply mark the module further down. No choice passes.
    if (declarationModule && !declarationModule->MayModify()) {
        ShowError(1576, 3053);
        objectListBox7901.GrabFocus();
        return false;
    }
    if (definitionModule && !definitionModule->MayModify()) {
        ShowError(1576, 3054);
        objectListBox7910.GrabFocus();
        return false;
    }

    // The question below leaves the other windows usable: the chosen modules
    // may go while it is up.
    const ElementRef<Module> declarationRef(declarationModule);
    const ElementRef<Module> definitionRef(definitionModule);

    bool declarationChanged = false;
    bool definitionChanged = false;
    bool stored = false;

    // The fields as the dialog found them: a rename's replacement may change
    // them below, and only what the user edited overwrites that.
    const StringI oldConstructorParameters = instance_->GetConstructorParameters();
    const StringI oldTemplateParameters = instance_->GetTemplateParameters();
    String oldComment = instance_->GetComment().AsString();
    // Brings the stored comment into the form the editor returns: "a", LF, "b" becomes "a", CR LF,
    // "b", which equals the text of an untouched editor.
    oldComment.ConvertLineEnd(LineEnd::CRLF);

    const String name = edit500.GetText();
    if (!(instance_->GetName() == name.GetStr())) {
        // The last check of the input stands before the first setter, so a name already taken
        // leaves the instance unwritten.
        if (base && base->FindInstance(name.GetStr())) {
            ShowError(967, 3055);
            edit500.GrabFocus();
            return false;
        }
        // Copied before SetName, since the replacement below needs the old name as well as the new
        // one.
        const StringI oldName = instance_->GetName();
        instance_->SetName(name.GetStr());
        declarationChanged = definitionChanged = stored = true;
        if (base) {
            base->UpdateGraphWindows(0, instance_->GetClass(), nullptr);
            // With warnings off the replacement runs unasked. The name is already set by now, so
            // answering No declines only the replacement in other texts, not the rename.
            bool replace = true;
            if (base->AreWarningsEnabled()) {
                QueryMessageBox query(this, MessageStyleYesNo, LoadResString(1420));
                query.ChangeHelpId(3056);
                replace = ShowMessageBox(&query) == MessageResultYes;
                // The instance went while the question was up: nothing more of it.
                if (IsDying()) return false;
                // A chosen module that went meanwhile is not taken.
                if (declarationRef.Went()) declarationModule = nullptr;
                // A null choice is passed over below, so the instance keeps the module it has by
                // then.
                if (definitionRef.Went()) definitionModule = nullptr;
            }
            if (replace) base->ReplaceText(oldName.GetStr(), name.GetStr(), true, false);
        }
    }

    const String constructorParameters = edit496.GetText();
    // The field is compared with the value from before the rename. If the replacement turned a
    // stored "a, 1" into "b, 1" while the field still shows "a, 1", the field counts as unedited
    // and "b, 1" stays.
    if (!(oldConstructorParameters == constructorParameters.GetStr())) {
        instance_->SetConstructorParameters(constructorParameters.GetStr());
        definitionChanged = stored = true;
    }

    const String templateParameters = edit433.GetText();
    if (!(oldTemplateParameters == templateParameters.GetStr())) {
        instance_->SetTemplateParameters(templateParameters.GetStr());
        // Template arguments belong to the type, which both the extern declaration and the
        // definition name; constructor arguments concern the definition alone, and the comment
        // marks only the declaration.
        declarationChanged = definitionChanged = stored = true;
    }

    // The editor's lines end with CR LF; line ends alone are no change.
    const String comment = editorControl481.GetText();
    if (!(comment == oldComment)) {
        instance_->SetComment(comment.GetStr());
        declarationChanged = stored = true;
    }

    // No selection means no change here, so this dialog cannot take a module away from an
    // instance, only exchange it.
    if (declarationModule && declarationModule != instance_->GetDeclarationModule()) {
        instance_->SetDeclarationModule(declarationModule);
        stored = true;
    }
    if (definitionModule && definitionModule != instance_->GetDefinitionModule()) {
        instance_->SetDefinitionModule(definitionModule);
        stored = true;
    }

    // The module is asked from the instance after the setters, so the mark falls on a newly chosen
    // one. A new choice of module alone sets only stored and marks no module here.
    if (declarationChanged) {
        if (Module* module = instance_->GetDeclarationModule()) module->MarkChanged(false);
    }
    if (definitionChanged) {
        if (Module* module = instance_->GetDefinitionModule()) module->MarkChanged(false);
    }
    // The stamp alone: the instance's own Touch would mark both modules.
    instance_->ElementStamp::Touch();
    // The stamp moves even if no field differed, but the object base counts as modified only when
    // something was stored.
    if (stored && base) base->SetModified(true);
    return true;
}

long EditInstanceDialog::OnModules(void*) {
    if (ObjectBase* base = instance_->GetObjectBase()) base->ShowModulesDialog(this);
    return 1;
}

long EditInstanceDialog::OnOk(void*) {
    // Texts that do not fit end OK before anything is written, and the dialog stays open.
    if (!EditorControl::TextsFit(this)) return 0;
    if (Apply()) Close();
    return 0;
}

long EditInstanceDialog::OnCancel(void*) {
    Close();
    return 0;
}
