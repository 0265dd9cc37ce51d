// The makers of the class, query and quick-reference windows and the
// find-and-replace command, for the model and the application shell.
#pragma once

class ModelClass;
class ObjectBase;
class ObjectBaseWindow;
class String;
class Window;

// The model's class window maker; Uninstall empties it.
void InstallClassWindows();
void UninstallClassWindows();

// A new class window on a class that has none (it registers itself).
ObjectBaseWindow* MakeClassWindow(ModelClass& cls);
// The object base's query window, hidden until the caller shows it.
ObjectBaseWindow* MakeQueryWindow(ObjectBase& base);
// The object base's quick reference, shown.
ObjectBaseWindow* MakeQuickReference(ObjectBase& base);
// Restores a minimised window of these kinds.
void RestoreListWindow(ObjectBaseWindow* window);
// The word looked up among the object base's definitions (F11 in the texts).
void FindDefinition(ObjectBase& base, const String& name);
