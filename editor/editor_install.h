// Connects the editor to the application at start-up: the editor service, the
// external-editor setting, the internal editor windows of "~Editor..." and of
// the application's open-in-editor operation.
#pragma once

class EditorService;

// Creates the editor service (over the application's "zub.ini") and fills the
// editor entries of the shell services.
void InstallEditor();
EditorService* GetInstalledEditorService();
