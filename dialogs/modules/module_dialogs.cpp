/*
 * Connects the module dialogs to the model, which reaches them through hooks. Installing puts one
 * shared factory object into the model, registers three slot pages by resource id, registers the
 * popup menu resources and sets the maker of the modules list. Uninstalling takes back the
 * factory, the pages and the maker, while the menu resources stay registered. The modules list is
 * looked up in its object base first and made when there is none yet.
 */
#include "dialogs/modules/module_dialogs.h"

#include "dialogs/model/slot_page_registry.h"
#include "dialogs/modules/edit_module_dialog.h"
#include "dialogs/modules/edit_modules_dialog.h"
#include "dialogs/modules/module_element_dialogs.h"
#include "gui/item_orderer.h"
#include "gui/modeless_dialog.h"
#include "gui/order/item_order_dialogs.h"
#include "model/edit_dialogs.h"
#include "model/module.h"
#include "model/module_dialogs.h"
#include "model/object_base.h"
#include "services/message_box.h"
#include "platform/gui/menu.h"

namespace {

class ModuleDialogMaker : public ModuleDialogFactory {
public:
    ObjectBaseWindow* CreateModuleEditDialog(Window* parent, Module* module) override {
        return new EditModuleDialog(parent, module);
    }
    ObjectBaseWindow* CreateModuleCommentDialog(Window* parent, Module* module) override {
        return new EditModuleCommentDialog(parent, module);
    }
    ObjectBaseWindow* CreateElementEditDialog(Window* parent, ModuleElement* element) override {
        // Null comes back for a null element and for kinds without a dialog, so the caller must
        // allow for it.
        return MakeModuleElementDialog(parent, element);
    }
    int RunOrderItemsDialog(Window* parent, IndexedListBase& items, const std::function<StringI(Object*)>& name,
                            const std::function<int(Object*, Object*)>& compare) override {
        // The request holds the address of the items, not a copy, and wraps the two-argument
        // compare in the three-argument form the dialog takes; the third argument is ignored. The
        // leading :: reaches the global function, since the plain name would find this method.
        ItemOrderDescriptor request;
        request.items = &items;
        request.name = name;
        request.compare = [compare](Object* a, Object* b, void*) { return compare(a, b); };
        return ::RunOrderItemsDialog(parent, request);
    }
};

// Made on first use and the same object ever after, which lets UninstallModuleDialogs recognise
// its own factory by address.
ModuleDialogMaker& ModuleDialogs() {
    static ModuleDialogMaker maker;
    return maker;
}

// The module editor's element popup: "New..." with the five new elements,
// then Edit, Delete, Move in, Move out and Sort.
const MenuItemResource ModuleNewElementItems[] = {
    {8040, "~Comment", {}, "Insert a new comment."},
    {8041, "#~include ZUB module", {}, "Insert an include of another module."},
    {8042, "~preprocessor statement", {}, "Insert a new preprocessor statement."},
    {8043, "~Userdefined entry", {}, "Insert a new userdefined entry."},
    {8044, "~Meta command", {}, "Insert a new meta command."},
};
const MenuResource ModuleNewElementMenu{8924, ModuleNewElementItems};
const MenuItemResource ModuleElementMenuItems[] = {
    {8925, "~Edit...", {}, "Edit the selected element."},
    {8926, "~Delete", {}, "Delete the selected elements."},
    {8927, "Move ~in...", {}, "Move or copy elements of another module into this module."},
    {8928, "Move ~out...", {}, "Move the selected elements to another module."},
    {8929, "~Sort...", {}, "Change the order of the elements."},
    {8930, "~New...", {}, "Insert a new element.", &ModuleNewElementMenu},
};

void RegisterModuleElementMenu() {
    if (!FindMenuResource(ModuleNewElementMenu.id)) RegisterMenuResource(ModuleNewElementMenu);
    // An id that is already registered is skipped, so a second install adds nothing twice.
    for (const MenuItemResource& item : ModuleElementMenuItems)
        if (!FindMenuItemResource(item.id)) RegisterMenuItemResource(item);
}

}  // namespace

void InstallModuleDialogs() {
    SetModuleDialogFactory(&ModuleDialogs());
    RegisterSlotPage(EditIncludeSlotDialog::ResourceId,
                     [](Slot* slot, Datatype*) -> ObjectBaseWindow* { return new EditIncludeSlotDialog(slot); });
    RegisterSlotPage(EditPreprocessorSlotDialog::ResourceId,
                     [](Slot* slot, Datatype*) -> ObjectBaseWindow* { return new EditPreprocessorSlotDialog(slot); });
    RegisterSlotPage(EditUserEntrySlotDialog::ResourceId,
                     [](Slot* slot, Datatype*) -> ObjectBaseWindow* { return new EditUserEntrySlotDialog(slot); });
    RegisterModuleElementMenu();
    // The list outlives the dialog that asks for it: the application window
    // is its parent.
    GetModelDialogMakers().showModulesDialog = [](ObjectBase& base, Window*) {
        ShowModulesList(base, GetApplicationWindow());
    };
}

void UninstallModuleDialogs() {
    // A factory that someone else has set since then stays in place; the maker below is cleared
    // without such a test.
    if (GetModuleDialogFactory() == &ModuleDialogs()) SetModuleDialogFactory(nullptr);
    UnregisterSlotPage(EditIncludeSlotDialog::ResourceId);
    UnregisterSlotPage(EditPreprocessorSlotDialog::ResourceId);
    UnregisterSlotPage(EditUserEntrySlotDialog::ResourceId);
    GetModelDialogMakers().showModulesDialog = nullptr;
}

// The parent and the object base's filter count only when the dialog is made; a dialog that
// already exists keeps its own. If its window is waiting for deferred deletion, the deletion is
// called off before the dialog is shown again.
void ShowModulesList(ObjectBase& base, Window* parent) {
    ObjectBaseWindow* dialog = base.GetModulesDialog();
    if (!dialog) {
        dialog = new EditModulesDialog(parent, &base, base.GetModuleListFilter());
        base.SetModulesDialog(dialog);
    } else if (Window* window = dialog->GetWindow(); window && IsDeferredDeletePending(window)) {
        // Closed a moment ago: it stays.
        CancelDeferredDelete(window);
    }
    ShowAndFocus(dialog);
}
