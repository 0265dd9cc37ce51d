// The slot editor plugs into the model's dialog makers: Slot::ShowEditDialog
// then opens "Edit slot".
#pragma once

// Fills the maker editSlot.
void InstallSlotEditor();
// Empties it again.
void UninstallSlotEditor();
