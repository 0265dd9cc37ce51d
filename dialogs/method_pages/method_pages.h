// The pages of method slots and of the map macros, and the slot comment
// dialog they open, plug into the slot page registry.
#pragma once

// Registers the pages 269 (constructor), 270 (destructor), 271 (method),
// 8602 (method, OWL), 8603 (method, MFC), 8902 (MESSAGE_MAP) and 8903
// (RESPONSE_TABLE). They leave the registry with ClearSlotPages
// (UninstallModelDialogs).
void InstallMethodPages();
