/*
 * Connects the class, query and search windows to the model through a table of maker functions.
 * Installing fills the four entries used here and uninstalling sets them back to null. The other
 * functions create or find a window and hand back the face that callers hold.
 */
#include "classwin/classwin_install.h"

#include "classwin/class_win.h"
#include "classwin/find_replace.h"
#include "classwin/query_win.h"
#include "classwin/quick_ref_win.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/object_base.h"

void InstallClassWindows() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.classWindow = [](ModelClass* cls) -> ObjectBaseWindow* { return cls ? MakeClassWindow(*cls) : nullptr; };
    makers.restoreWindow = [](ObjectBaseWindow* window) { RestoreListWindow(window); };
    makers.findAndReplace = [](ObjectBase& base, Window* parent) { return FindAndReplace(base, parent); };
    makers.querySymbol = [](ObjectBase& base, const String& word) { QuerySymbol(base, word); };
}

void UninstallClassWindows() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.classWindow = nullptr;
    makers.restoreWindow = nullptr;
    makers.findAndReplace = nullptr;
    makers.querySymbol = nullptr;
}

// A class that already has a window gets that one back, so asking twice does not construct a
// second ClassWin.
ObjectBaseWindow* MakeClassWindow(ModelClass& cls) {
    if (ObjectBaseWindow* open = cls.GetClassWindow()) return open;
    return (new ClassWin(&cls))->GetFace();
}

ObjectBaseWindow* MakeQueryWindow(ObjectBase& base) {
    QueryWin* window = GetOrMakeQueryWindow(base, true);
    window->Hide();
    return window->GetFace();
}

ObjectBaseWindow* MakeQuickReference(ObjectBase& base) { return GetOrMakeQuickReference(base)->GetFace(); }

// The cast yields null for a null pointer or another kind of window, and then nothing happens.
void RestoreListWindow(ObjectBaseWindow* window) {
    auto* face = dynamic_cast<ListWindowFace*>(window);
    ListWindow* list = face ? face->GetListWindow() : nullptr;
    if (list && list->IsMinimized()) list->Restore();
}

void FindDefinition(ObjectBase& base, const String& name) { QuerySymbol(base, name); }
