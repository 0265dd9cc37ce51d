// The dialogs that edit several model elements at once plug into the model's
// dialog makers: "Edit slots" and "Duplicate class names". "Edit multiple
// classes" is a command of the diagram windows and is run directly.
#pragma once

class ObjectBase;
class ObjectBaseWindow;
class Window;

// Fills the makers runEditSlots and runDuplicateClassNames.
void InstallMultipleDialogs();
// Empties them again.
void UninstallMultipleDialogs();

// "Edit multiple classes" (command 749 of the diagram windows) over the
// object base, modal; the graph window gives "Sel. class." its selection
// (none: the button stays disabled).
void RunEditMultipleClasses(ObjectBase& base, Window* parent, ObjectBaseWindow* graphWindow);
