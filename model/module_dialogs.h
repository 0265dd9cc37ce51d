// How modules and their elements reach their dialogs: the dialog layer
// installs a factory; without one no dialog is shown.
#pragma once

#include <functional>

#include "foundation/indexed_list.h"
#include "foundation/stringi.h"

class Module;
class ModuleElement;
class ObjectBaseWindow;
class Window;

class ModuleDialogFactory {
public:
    virtual ~ModuleDialogFactory() = default;
    // The modeless "Edit module" and module comment dialogs of a module. The
    // dialog calls Module::ForgetEditDialog / ForgetCommentDialog when it goes.
    virtual ObjectBaseWindow* CreateModuleEditDialog(Window* parent, Module* module) = 0;
    virtual ObjectBaseWindow* CreateModuleCommentDialog(Window* parent, Module* module) = 0;
    // The modeless dialog of a plain element (by its kind: user entry,
    // comment, meta command, preprocessor, include); it calls
    // ModuleElement::ForgetEditDialog when it goes.
    virtual ObjectBaseWindow* CreateElementEditDialog(Window* parent, ModuleElement* element) = 0;
    // The modal ordering dialog over a list, naming and comparing the items
    // with the given functions; the dialog's result.
    virtual int RunOrderItemsDialog(Window* parent, IndexedListBase& items, const std::function<StringI(Object*)>& name,
                                    const std::function<int(Object*, Object*)>& compare) = 0;
};

void SetModuleDialogFactory(ModuleDialogFactory* factory);
ModuleDialogFactory* GetModuleDialogFactory();
