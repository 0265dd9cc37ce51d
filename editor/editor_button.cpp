/*
 * Runs an edit cycle for a dialog's editor control: a click while idle hands the text to an editor
 * window or to an external program, and the next click, or EndEditing, brings it back. idle_ tells
 * which half of the cycle a click belongs to, and during a cycle window_ tells the two kinds
 * apart: it is null for the external program. The window reports its end through its close link,
 * whereas the program is not watched, so its file is read when the text is asked for. The names of
 * the temporary files are also kept in one list shared by the buttons.
 */
#include "editor/editor_button.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "editor/editor_button_window.h"
#include "editor/editor_control.h"
#include "editor/editor_service.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/sound.h"
#include "platform/tools/direntry.h"
#include "platform/win/winexec.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// The function-local static is built at its first use, so a launcher can be set before the other
// statics here exist. An empty launcher stands for LaunchWithWinExec.
EditorButton::Launcher& LauncherSlot() {
    static EditorButton::Launcher launcher;
    return launcher;
}

// WinExec reports an error with a value of 31 or less.
bool LaunchWithWinExec(const std::vector<String>& argv) { return WinExecArgs(argv, SW_SHOWNORMAL) > 31; }

// The temporary files of the external edit cycles under way; those left when
// the program ends are removed then.
class TempFiles {
public:
    ~TempFiles() { RemoveAll(); }
    void Add(const String& name) { names_.push_back(name); }
    // The name must not refer to an element of names_, because std::erase moves the elements while
    // it still compares with it.
    void Remove(const String& name) {
        DirEntry(name).Kill();
        Forget(name);
    }
    // Takes the name off the list but leaves the file on the disk, for a file the user is to keep.
    void Forget(const String& name) { std::erase(names_, name); }
    void RemoveAll() {
        for (const String& name : names_) DirEntry(name).Kill();
        names_.clear();
    }

private:
    std::vector<String> names_;
};

TempFiles& LiveTempFiles() {
    static TempFiles files;
    return files;
}

// A new, empty file in a private directory of the user: its name.
String CreateTempFile() {
    const char* base = std::getenv("TMPDIR");
    std::string dir = base && *base ? base : "/tmp";
    std::string pattern = dir + "/zubedit-XXXXXX.txt";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps fills in the X's in place, hence the writable, terminated copy. The 4 is the length
    // of ".txt" and must change with the pattern.
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) return String();
    close(fd);
    return String(std::string(name.data()));
}

}  // namespace

EditorButton::EditorButton(Window* parent, const ResId& resId)
    : PushButton(parent, resId), service_(EditorService::GetCurrent()) {
    SetControlKindName(this, "EditorButton");
}

EditorButton::EditorButton(Window* parent, WinBits style)
    : PushButton(parent, style), service_(EditorService::GetCurrent()) {
    SetControlKindName(this, "EditorButton");
}

EditorButton::~EditorButton() {
    // A dialog closed (Cancel, its frame) during an external edit cycle: the
    // element's text does not stay behind in a file.
    DeleteTempFile();
    if (window_) {
        // The close link is emptied first so that the dying window cannot call WindowClosed on a
        // button being destroyed. A deletion already posted by CloseWindow is cancelled, or the
        // window would be deleted twice.
        EditorButtonWindow* window = window_;
        window_ = nullptr;
        window->SetCloseHdl(Link());
        CancelDeferredDelete(window);
        delete window;
    }
}

void EditorButton::SetLauncher(Launcher launcher) { LauncherSlot() = std::move(launcher); }

void EditorButton::RemoveTempFiles() { LiveTempFiles().RemoveAll(); }

// Must be paired with EndCycle: a second call in between would save the "get!" label as the
// button's own.
void EditorButton::StartCycle() {
    idle_ = false;
    savedLabel_ = GetText();
    SetText(LoadResString(12045));
    if (control_) control_->Disable();
}

void EditorButton::EndCycle() {
    idle_ = true;
    SetText(savedLabel_);
    if (control_) control_->Enable();
}

void EditorButton::Click() {
    if (idle_) {
        if (!control_) {
            Sound::Beep();
            return;
        }
        if (!IsExternalEditor()) {
            // The window takes the text as one String: a longer one would come back cut.
            if (!control_->TextFits()) return;
            auto* window = new EditorButtonWindow(control_, service_, control_->GetText(), title_);
            // The opening can be cancelled inside the constructor. The button has not changed by
            // then, so deleting the window leaves it idle.
            if (window->IsOpenCancelled()) {
                delete window;
                return;
            }
            window->SetWordWrap(control_->GetWordWrap());
            window->SetCloseHdl(Link(this, &EditorButton::WindowClosed));
            window_ = window;
            StartCycle();
            window->SetSyntaxHighlighting(control_->IsSyntaxHighlighting());
            window->SetTypeQueryHdl(Link());
            window->SetSymbolQueryHdl(control_->GetSymbolQueryHdl());
            window->SetReadOnly(control_->IsReadOnly());
            window->SetVariableContext(control_->GetVariableContext());
            window->ChangeHelpId(55);
            window->ShowWindow();
            return;
        }
        if (!WriteTempFile()) return;
        if (!StartExternalEditor()) {
            DeleteTempFile();
            ErrorMessageBox box(this, MessageStyleOk, LoadResString(12300));
            box.ChangeHelpId(3235);
            ShowMessageBox(&box);
            return;
        }
        StartCycle();
        return;
    }
    // The qualified call goes past EditorButtonWindow::Close and so past QueryClose. WindowClosed
    // may clear window_ during it, so window_ is not used afterwards.
    if (window_) {
        // The window closes without a question; its close link does the rest.
        window_->EditorWindowHost::Close();
        return;
    }
    FinishExternal();
}

bool EditorButton::EndEditing() {
    if (!idle_) {
        if (window_) {
            if (!window_->Close()) return false;
        } else {
            FinishExternal();
        }
    }
    // The dialog takes the text into the model only whole.
    return !control_ || control_->TextFits();
}

// Does not delete the window, which posts its own deletion in CloseWindow. A null text leaves the
// control's text and modified state alone. SetModified comes last because it calls the modify
// handler, which should find the new text.
long EditorButton::WindowClosed(String* text) {
    window_ = nullptr;
    EndCycle();
    if (control_ && text) {
        control_->SetText(*text);
        control_->SetModified(true);
    }
    return 0;
}

void EditorButton::FinishExternal() {
    if (!tempFile_.IsEmpty() && control_) {
        // LoadFile reads into the live document, so the old text is copied first to be put back if
        // the load fails.
        const std::string before = control_->GetEngine()->GetDocument().GetWholeText();
        if (DirEntry(tempFile_).Exists() && control_->LoadFile(tempFile_)) {
            DeleteTempFile();
            control_->SetModified(true);
        } else {
            // The text stays as it was; the file (if any) is kept for the user.
            control_->SetWholeText(before);
            // Off the list, the file survives RemoveAll at program end; clearing tempFile_ below
            // keeps DeleteTempFile away from it too, once the message has used the name.
            LiveTempFiles().Forget(tempFile_);
            String message = LoadResString(1107);
            message += " ";
            message += tempFile_;
            ErrorMessageBox box(this, MessageStyleOk, message);
            ShowMessageBox(&box);
            tempFile_ = String();
        }
    }
    EndCycle();
}

bool EditorButton::WriteTempFile() {
    tempFile_ = CreateTempFile();
    if (tempFile_.IsEmpty()) return false;
    // The full path still holds if TMPDIR is relative and the program runs in another directory.
    // It is settled before Add because Forget later compares the names as strings.
    tempFile_ = DirEntry(tempFile_).GetFull();
    LiveTempFiles().Add(tempFile_);
    if (!control_->SaveFile(tempFile_)) {
        DeleteTempFile();
        return false;
    }
    return true;
}

bool EditorButton::StartExternalEditor() {
    if (tempFile_.IsEmpty() || !IsExternalEditor()) return false;
    std::vector<String> argv = SplitCommandLine(GetExternalEditorName());
    // Without this test an empty command would make the temporary file argv[0], the program to
    // run.
    if (argv.empty()) return false;
    argv.push_back(tempFile_);
    const Launcher& launcher = LauncherSlot();
    return launcher ? launcher(argv) : LaunchWithWinExec(argv);
}

void EditorButton::DeleteTempFile() {
    // An empty name means there is no file, so calling this again, as the destructor does after a
    // finished cycle, does nothing.
    if (tempFile_.IsEmpty()) return;
    LiveTempFiles().Remove(tempFile_);
    tempFile_ = String();
}
