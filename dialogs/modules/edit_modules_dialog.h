// "Edit modules" (293): the modules of one object base, filtered by kind
// (library, header, source; the default module always listed), with New,
// Edit, Delete and Generate of the selected modules. Modeless, one per object
// base; the object base keeps it and refills it whenever a module changes.
//
// "Edit module comment" (295): the comment of one module, kept by the module.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_module_comment_dialog_layout.h"
#include "gui/layouts/edit_modules_dialog_layout.h"

class Module;
class ObjectBase;

class EditModulesDialog : public ElementDialog<EditModulesDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditModulesDialog(Window* parent, ObjectBase* base, uint32_t filter);

    ObjectBase* GetObjectBase() const { return base_; }
    uint32_t GetFilter() const { return filter_; }

    using EditModulesDialogLayout::Refresh;
    void Refresh() override;
    // The latest change among the object base's modules.
    int32_t GetModelStamp() override;
    // A module changed or is going: the list is filled again, keeping the selection.
    void UpdateModule(Module* module, bool removed) override;
    void FillList(bool keepSelection);

    // The selected modules, in list order.
    std::vector<Module*> SelectedModules() const;

    long OnClose(void*);
    long OnNew(void*);
    long OnEdit(void*);
    long OnDelete(void*);
    long OnGenerate(void*);
    long OnFilter(void*);
    long OnSelect(void*);

private:
    ObjectBase* base_;
    uint32_t filter_;
};

class EditModuleCommentDialog : public ElementDialog<EditModuleCommentDialogLayout> {
public:
    EditModuleCommentDialog(Window* parent, Module* module);

    Module* GetModule() const { return module_; }
    using EditModuleCommentDialogLayout::Refresh;
    void Refresh() override;
    // Activation never refills the comment.
    int32_t GetModelStamp() override { return 0; }

    long OnOk(void*);
    long OnCancel(void*);
    long OnDefault(void*);

private:
    Module* module_;
};
