// "Duplicate class names" (1388): asked by a class paste when a pasted class
// has the name of an existing one. Modal; ends with 2 (Yes: rename to the new
// name), 3 (No: overwrite), 50 (Replace All) or 51 (Replace None); closing the
// window ends it with 0.
#pragma once

#include "gui/layouts/duplicate_class_names_dialog_layout.h"

class DuplicateClassNamesDialog : public DuplicateClassNamesDialogLayout {
public:
    static constexpr short ResultYes = 2;
    static constexpr short ResultNo = 3;
    static constexpr short ResultReplaceAll = 50;
    static constexpr short ResultReplaceNone = 51;

    DuplicateClassNamesDialog(Window* parent, const String& oldName, const String& newName);

    // "New class name" as the user left it.
    String GetNewName() const { return edit1389.GetText(); }

    long OnYes(void*);
    long OnNo(void*);
    long OnReplaceAll(void*);
    long OnReplaceNone(void*);
    long OnNewNameModified(void*);
};
