// The "Editor..." push button paired with an EditorControl: it opens the
// control's text in a bigger editor (a top-level editor window, or the
// external editor program on a temporary file). While the edit cycle runs the
// control is disabled and the button reads "get!"; clicking it again, or
// EndEditing when the dialog closes, takes the text back.
//
// In a dialog resource it is a push button: a QPushButton named
// "PushButton_<id>" with the dynamic property zubKind = "EditorButton".
#pragma once

#include <functional>
#include <vector>

#include "platform/gui/button.h"

class EditorButtonWindow;
class EditorControl;
class EditorService;

class EditorButton : public PushButton {
public:
    EditorButton(Window* parent, const ResId& resId);
    EditorButton(Window* parent, WinBits style);
    ~EditorButton() override;

    // The control whose text the button edits, and the editor window's title.
    void SetControl(EditorControl* control) { control_ = control; }
    EditorControl* GetControl() const { return control_; }
    void SetTitle(const String& title) { title_ = title; }
    const String& GetTitle() const { return title_; }

    void Click() override;
    // Takes the text of an edit cycle back before the dialog closes; false
    // when the user chose to keep editing, or when the control's text is too
    // long to be taken (a message said so).
    bool EndEditing();

    bool IsIdle() const { return idle_; }
    EditorButtonWindow* GetWindow() const { return window_; }
    const String& GetTempFileName() const { return tempFile_; }

    // How the external editor is started (tests put a fake here): the
    // program's arguments, the temporary file last; true when it started.
    using Launcher = std::function<bool(const std::vector<String>& argv)>;
    static void SetLauncher(Launcher launcher);
    // Removes the temporary files of external edit cycles still under way
    // (the program ends; also done when the program's static objects go).
    static void RemoveTempFiles();

    long WindowClosed(String* text);

private:
    bool WriteTempFile();
    bool StartExternalEditor();
    void DeleteTempFile();
    void FinishExternal();
    void StartCycle();
    void EndCycle();

    EditorControl* control_ = nullptr;
    String title_;
    bool idle_ = true;
    String savedLabel_;
    EditorService* service_;
    EditorButtonWindow* window_ = nullptr;
    String tempFile_;
};
