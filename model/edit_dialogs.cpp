#include "model/edit_dialogs.h"

#include "model/object_base.h"
#include "model/object_base_window.h"

ModelDialogMakers& GetModelDialogMakers() {
    static ModelDialogMakers makers;
    return makers;
}

void ResetModelDialogMakers() { GetModelDialogMakers() = ModelDialogMakers(); }

void ShowAndFocus(ObjectBaseWindow* window) {
    if (!window) return;
    window->Show();
    window->ToTop();
    window->GrabFocus();
}

void ObjectBase::ShowModulesDialog(Window* parent) {
    if (auto& show = GetModelDialogMakers().showModulesDialog) show(*this, parent);
}

void ObjectBase::ShowDatatypesDialog(Window* parent) {
    if (auto& show = GetModelDialogMakers().showDatatypesDialog) show(*this, parent);
}

void ObjectBase::ShowViewsDialog(Window* parent) {
    if (auto& show = GetModelDialogMakers().showViewsDialog) show(*this, parent);
}

bool ObjectBase::FindAndReplace(Window* parent) {
    auto& run = GetModelDialogMakers().findAndReplace;
    return run && run(*this, parent);
}

bool ObjectBase::SelectView(ObjectBaseWindow* window) {
    auto& run = GetModelDialogMakers().selectView;
    return window && run && run(*this, window);
}
