// The class dialogs plug into the model's dialog makers: "Edit class",
// "Edit class information" and "SQL class options".
#pragma once

// Fills the makers editClass, editClassInfo and runSqlClassOptions.
void InstallClassDialogs();
// Empties them again.
void UninstallClassDialogs();
