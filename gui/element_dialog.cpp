/*
 * Holds one function pointer through which dialogs change an editor's read-only state without
 * depending on the editor's code.
 */
#include "gui/element_dialog.h"

namespace {
EditorReadOnlySetter readOnlySetter = nullptr;
}  // namespace

void InstallEditorReadOnlySetter(EditorReadOnlySetter setter) { readOnlySetter = setter; }

void SetEditorReadOnly(EditorControl* editor, bool readOnly) {
    if (readOnlySetter && editor) readOnlySetter(editor, readOnly);
}
