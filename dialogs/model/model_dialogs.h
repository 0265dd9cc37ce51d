// The class, slot and slot page dialogs plug into the model's dialog makers.
#pragma once

// Fills the makers of the class editor, the class information and SQL class
// options dialogs, the slot editor and the slot pages.
void InstallModelDialogs();
// Empties them again and forgets the registered pages.
void UninstallModelDialogs();
