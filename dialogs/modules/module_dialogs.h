// The module dialogs plug into the model: the module editor, the module
// comment and the element dialogs through the model's module dialog factory
// (which also orders a module's elements in "Change order of items"), and the
// include, preprocessor and userdefined slot dialogs as slot pages.
#pragma once

class ObjectBase;
class Window;

// Installs the factory, registers the slot pages 8613, 8614 and 8615 and the
// items of the module editor's element popup menu.
void InstallModuleDialogs();
// Removes the factory and forgets the pages again.
void UninstallModuleDialogs();

// "Modules..." (command 767 and the "Modules..." buttons): the object base's
// modules list, made on first use with the object base's module-list filter
// and kept by the object base, shown and brought to the front.
void ShowModulesList(ObjectBase& base, Window* parent);
