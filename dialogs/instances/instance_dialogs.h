// The instance and container class dialogs: "Edit instance" plugs into the
// model's dialog makers; the container classes command calls
// RunContainerClasses.
#pragma once

class ObjectBase;
class Window;

// Fills the maker editInstance.
void InstallInstanceDialogs();
// Empties it again.
void UninstallInstanceDialogs();

// "Edit container classes" of the object base, run modally (the command
// "Container classes..."); the result is of no interest.
void RunContainerClasses(ObjectBase& base, Window* parent);
