/*
 * Lets the model open dialogs without knowing their classes: the object base's requests go to
 * functions kept in one process-wide set. A request whose function isn't set does nothing or
 * answers false.
 */
#include "model/edit_dialogs.h"

#include "model/object_base.h"
#include "model/object_base_window.h"
#include "platform/tools/string.h"

ModelDialogMakers& GetModelDialogMakers() {
    // Made on the first call, so makers can be installed even during static initialization.
    static ModelDialogMakers makers;
    return makers;
}

// Assigning a fresh set empties every entry, while references to the set stay valid.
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

void ObjectBase::QuerySymbol(const String& word) {
    auto& query = GetModelDialogMakers().querySymbol;
    // A word may still arrive while the object base is being destroyed; it is dropped then.
    if (query && !IsBeingDestroyed()) query(*this, word);
}

long ObjectBase::QuerySymbolWord(String* word) {
    if (!word) return 0;
    // A copy: the editor's word may change while dialogs run.
    const String copy(*word);
    QuerySymbol(copy);
    // The answer is 1 even when no function handled the word.
    return 1;
}
