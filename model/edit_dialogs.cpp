#include "model/edit_dialogs.h"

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
