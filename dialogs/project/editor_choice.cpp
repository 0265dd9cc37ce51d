/*
 * Keeps the program's one editor choice in a function-local static created on first use; choosing
 * the internal editor also clears the external command line.
 */
#include "dialogs/project/editor_choice.h"

namespace {

struct EditorChoice {
    bool external = false;
    String command;
};

EditorChoice& Choice() {
    static EditorChoice choice;
    return choice;
}

}  // namespace

bool IsExternalEditor() { return Choice().external; }

String GetExternalEditorName() { return Choice().command; }

void UseInternalEditor() {
    Choice().external = false;
    Choice().command = String();
}

void SetExternalEditor(const String& commandLine) {
    Choice().external = true;
    Choice().command = commandLine;
}
