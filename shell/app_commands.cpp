// The application's user events and commands, the opening and closing of
// object bases and the file history of the File menu.
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "foundation/file_utils.h"
#include "gui/modeless_dialog.h"
#include "model/object_base.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/menu.h"
#include "platform/tools/datetime.h"
#include "platform/gui/printer.h"
#include "platform/tools/direntry.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/shell_services.h"
#include "services/text_loader.h"
#include "shell/main_window.h"
#include "shell/menu_tables.h"
#include "shell/tips_window.h"
#include "shell/zub_app.h"

// The same ids as the cases of ExecuteCommand, without the history range. A new application
// command goes into both switches, or it runs without being offered, or the other way round.
bool ZubApp::IsAppCommand(uint16_t id) {
    switch (id) {
    case 359: case 361: case 372: case 373: case 374: case 375: case 376: case 377: case 654: case 655:
    case 673: case 682: case 691: case 692: case 693: case 711: case 712: case 717: case 743: case 806: case 906: case 908: case 8609:
    case 8866: case 8952: case 8997: case 9194:
    case 726: case 727: case 728: case 729: case 730: case 731: case 732: case 733: case 776: case 777:
    case 778: case 8852:
        return true;
    default:
        return false;
    }
}

// Answers in three steps: ids that pass without a check, ids that depend on a service, then the
// general lists. The service cases return directly, so 654 is unavailable without runAbout
// although IsAppCommand lists it.
bool ZubApp::IsCommandAvailable(uint16_t id) {
    if (id == 0) return true;
    if (id >= 9171 && id <= 9180) return true;
    if (id >= kHistoryFirstId && id < kHistoryFirstId + kMaxHistoryCount) return true;
    ShellServices& services = GetShellServices();
    switch (id) {
    // Application commands that need another subsystem's part.
    case 654: return bool(services.runAbout);
    case 655: return bool(services.runLogin);
    case 682: return bool(services.openInternalEditor) || bool(services.isExternalEditor);
    // "Edit makefile...", "Edit makefile scheme...", "Edit linkfile...": only an
    // editor opens their files.
    case 696: case 742: case 8814:
        // Setting the isExternalEditor callback is not enough here: it must also answer true,
        // unless there is an internal editor. The command must be announced as well.
        return (bool(services.openInternalEditor) || (services.isExternalEditor && services.isExternalEditor())) &&
               IsCommandAnnounced(id);
    case 691: case 692: return bool(services.runUserGroupList);
    case 743: return bool(services.runEditorOptions);
    case 8609: return bool(services.runNewObjectBase);
    default: break;
    }
    return IsAppCommand(id) || IsCommandAnnounced(id);
}

// The question is the closing itself: when this returns true, the object bases are already closed.
bool ZubApp::QueryExit() { return CloseAll(); }

// Event 1 is the start of the session, event 2 a deferred delete, event 3 a posted command. For
// event 3 the pointer is no address but carries the command id as its value, and it must not be
// dereferenced.
void ZubApp::UserEvent(uint32_t event, void* data) {
    switch (event) {
    case 1:
        if (!startEventPending_) break;
        // Cleared before the login runs, so a second event 1 handled while the dialog is open does
        // not start the session again.
        startEventPending_ = false;
        RunLoginAtStart();
        break;
    case 2:
        HandleDeferredDelete(data);
        break;
    case 3:
        // A command still in the queue during shutdown is dropped, because its windows and object
        // bases may be going away.
        if (!shuttingDown_) ExecuteCommand(uint16_t(reinterpret_cast<uintptr_t>(data)));
        break;
    default:
        break;
    }
}

// With an empty user list there is nobody to log in, and the session starts directly. A failed
// login quits before a file from the command line is opened.
void ZubApp::RunLoginAtStart() {
    if (GetUserList().Count() > 0) {
        if (!RunLogin()) {
            Quit();
            return;
        }
    }
    // Starts at 1 because argv_[0] is the program's name. The result of each open is ignored, so
    // one unreadable file does not keep the next from opening.
    for (int i = 1; i < argc_; ++i)
        if (argv_ && argv_[i]) OpenObjectBase(FromDiskName(argv_[i]));   // the file system's bytes
    ShowTipsWindow(false);
}

bool ZubApp::RunLogin() {
    ShellServices& services = GetShellServices();
    // Without the login dialog nobody can prove who he is: no one gets in.
    if (!services.runLogin) return false;
    return services.runLogin(mainWindow_.get());
}

// Returns true when the id is known here, even if a missing service or a refused close meant that
// nothing happened. False means the id belongs to somebody else.
bool ZubApp::ExecuteCommand(uint16_t id) {
    if (id >= kHistoryFirstId && id < kHistoryFirstId + GetMaxHistoryCount()) {
        // The item kHistoryFirstId + 2 gives index 2, the entry that UpdateHistoryMenu numbers 3.
        // An index past the end of a shorter history does nothing but still counts as handled.
        const size_t index = id - kHistoryFirstId;
        if (index < GetHistory().size()) {
            // A copy, because OpenObjectBase can change the history while it still uses the path.
            const String path = GetHistory()[index];
            OpenObjectBase(path);
        }
        return true;
    }
    ShellServices& services = GetShellServices();
    Window* main = mainWindow_.get();
    switch (id) {
    case 359: RunPrinterSelection(); return true;
    case 673: RunPrinterConfiguration(); return true;
    case 361:
        // One refused close cancels the exit; object bases closed before the refusal stay closed.
        if (CloseAll()) Quit();
        return true;
    case 372: Cascade(); return true;
    case 373: Tile(); return true;
    case 374: Horizontal(); return true;
    case 375: Vertical(); return true;
    case 376: Arrange(); return true;
    case 377: CloseAll(); return true;
    case 654:
        if (services.runAbout) services.runAbout(main);
        return true;
    case 655:
        // A change of user needs users to choose from and closes everything first, so the next
        // user does not take over open object bases. If the new login fails, the program ends.
        if (GetUserList().Count() > 0 && CloseAll()) {
            if (!RunLogin()) Quit();
        }
        return true;
    case 682: OpenEditor(); return true;
    case 691: EditUsers(main); return true;
    case 692: EditGroups(main); return true;
    case 693: RunOpenDialog(); return true;
    case 711: GetHelp()->Start(HELP_INDEX); return true;
    case 712:
    case 806:   // the relationship bar's id for the same item
        GetHelp()->Start(HELP_HELPONHELP);
        return true;
    case 717: {
        // Without an active window, or with one whose help id is 0, help starts at topic 1.
        Window* active = MDIApplication::GetActiveWindow();
        GetHelp()->Start(active && active->GetHelpId() ? active->GetHelpId() : 1);
        return true;
    }
    case 726: case 727: case 728: case 729: case 730: case 731: case 732: case 733:
    case 776: case 777: case 778: case 8852:
        return true;
    case 743: ShowEditorOptions(main); return true;
    case 906: SwitchToolBar(); return true;
    case 908: SwitchStatusBar(); return true;
    case 8609: RunNewObjectBaseDialog(); return true;
    case 8866: EnableBalloonHelp(!IsBalloonHelpEnabled()); return true;
    case 8952: UpdateHistoryMenu(); return true;
    case 8997: SetWriteDesktop(!GetWriteDesktop()); return true;
    case 9194: ShowTipsWindow(true); return true;
    default: return false;
    }
}

void ZubApp::RunOpenDialog() {
    FileDialog dialog(mainWindow_.get(), 0x1024);
    dialog.ChangeHelpId(74);
    dialog.SetDefaultExt("zub");
    // For example, "A|*.a|B|*.b" becomes four parts and then two filters, A with *.a and B with
    // *.b.
    const String filters = LoadResString(1173);
    // Name and pattern pairs separated by '|'.
    std::vector<String> parts;
    std::string cur;
    for (char c : filters.Std()) {
        if (c == '|') {
            parts.push_back(String(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part has no '|' behind it, so the loop leaves it in cur.
    if (!cur.empty()) parts.push_back(String(cur));
    // Steps over whole pairs; the bound i + 1 drops a name without a pattern, so five parts give
    // two filters.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) dialog.AddFilter(parts[i], parts[i + 1]);
    if (!parts.empty()) dialog.SetCurFilter(parts[0]);
    // The filter of the previous call wins over the first one of the list. It is remembered below
    // even when the dialog was cancelled.
    if (!lastFilter_.IsEmpty()) dialog.SetCurFilter(lastFilter_);
    bool ok;
    {
        // The block ends the modal level before OpenObjectBase can show its own message boxes.
        ModalLevel level(&dialog);
        ok = dialog.Execute() != 0;
    }
    lastFilter_ = dialog.GetCurFilter();
    if (ok) OpenObjectBase(dialog.GetPath());
}

void ZubApp::RunPrinterSelection() {
    if (!printer_) return;
    PrinterSetupDialog dialog(mainWindow_.get(), WinBits(0x24), printer_.get());
    dialog.ChangeHelpId(84);
    // Declared after the dialog, so the level ends before the dialog it refers to is destroyed.
    ModalLevel level(&dialog);
    dialog.Execute();
}

void ZubApp::RunPrinterConfiguration() {
    if (!printer_) return;
    // The page set-up runs as a modal dialog of the main window.
    ModalLevel level(mainWindow_.get());
    printer_->Setup(mainWindow_.get());
}

void ZubApp::RunNewObjectBaseDialog() {
    ShellServices& services = GetShellServices();
    if (!services.runNewObjectBase) return;
    bool inheritance = false, relationship = false;
    // The service sets the two flags to say which windows to open first. A null result means there
    // is no new object base, and the flags are then ignored.
    ObjectBase* base = services.runNewObjectBase(mainWindow_.get(), inheritance, relationship);
    if (!base) return;
    if (inheritance && services.newInheritanceWindow) services.newInheritanceWindow(base);
    if (relationship && services.newRelationshipWindow) services.newRelationshipWindow(base);
    base->UpdateGraphWindows(0, nullptr, nullptr);
}

// Refuses a file that is already open, tries to read it, moves to its directory and then loads it,
// through the service if there is one. Returns true only if the object base was opened.
bool ZubApp::OpenObjectBase(const String& path) {
    // Made before the chdir below, since a relative path would afterwards point into another
    // directory. The full form also lets FindOpen recognise one file under two spellings.
    const String full = MakeFullPath(path);
    if (ObjectBaseDocument::FindOpen(full)) {
        InfoMessageBox box(mainWindow_.get(), full + ": " + LoadResString(2051));
        box.ChangeHelpId(3214);
        ShowMessageBox(&box);
        return false;
    }
    // Only a trial: the file is closed again at once. A file that cannot be read is reported
    // before an object base exists for it, and its entry leaves the history.
    FILE* test = OpenReadFile(path, 0x8002, 0);
    if (!test) {
        ErrorMessageBox box(mainWindow_.get(), 16, path + ": " + LoadResString(1107));
        box.ChangeHelpId(3002);
        ShowMessageBox(&box);
        RemoveFromHistory(path);
        return false;
    }
    std::fclose(test);
    const String directory = DirEntry(full).GetPath().GetFull();
    if (::chdir(ToDiskName(directory).c_str()) != 0) {
        // The working directory only matters for relative paths typed later.
    }
    if (GetShellServices().openObjectBase) {
        // The open enters the file in the history itself.
        return GetShellServices().openObjectBase(full, mainWindow_.get());
    }
    auto* base = new ObjectBase;
    // The base joins the application's list before it is loaded, so a failed load has to go
    // through ObjectBaseDocument::Close. The modified mark is cleared first, as there is nothing
    // worth saving.
    AppendObjectBase(base);
    if (!ObjectBaseDocument::Open(*base, full, mainWindow_.get())) {
        base->SetModified(false);
        ObjectBaseDocument::Close(*base, false);
        return false;
    }
    if (GetShellServices().readDesktop) GetShellServices().readDesktop(base, full);
    base->UpdateGraphWindows(0, nullptr, nullptr);
    AddToHistory(path);
    return true;
}

// Stops at the first refusal and returns false; what was closed up to then is not reopened.
bool ZubApp::CloseAll() {
    // The editors first: the windows of the "Editor..." buttons go with their
    // dialogs when the object bases close.
    ShellServices& services = GetShellServices();
    if (services.queryCloseEditors && !services.queryCloseEditors()) return false;
    // Takes the first base each time, because the list shrinks as bases close.
    while (GetObjectBaseCount() > 0) {
        ObjectBase* base = GetObjectBase(0);
        if (!ObjectBaseDocument::Close(*base, true)) return false;
        // If the closed base is still at the front, it is taken out here; otherwise the loop would
        // meet the same base again and never end.
        if (GetObjectBaseCount() > 0 && GetObjectBase(0) == base) RemoveObjectBase(base);
    }
    return MDIApplication::CloseAll();
}

void ZubApp::EditUsers(Window* parent) {
    if (GetShellServices().runUserGroupList) GetShellServices().runUserGroupList(parent, true);
}

void ZubApp::EditGroups(Window* parent) {
    if (GetShellServices().runUserGroupList) GetShellServices().runUserGroupList(parent, false);
}

// Takes out the items of the last call and inserts the current history, so it can be called
// repeatedly without doubling entries.
void ZubApp::UpdateHistoryMenu() {
    Menu* popup = nullptr;
    if (MenuBar* bar = GetAppMenu()) {
        popup = bar->GetPopupMenu(POPUP_FILE);
        if (!popup) popup = bar->GetPopupMenu(POPUP_EDITOR_FILE);
    }
    // Only the items this history put in go; a command of another popup with
    // an id in the history range stays.
    if (historyMenu_) {
        // The remembered popup is only compared, not used: when the menu bar has changed, the old
        // popup may no longer exist.
        if (historyMenu_ == popup) {
            for (uint16_t id : historyItems_) {
                const uint16_t pos = popup->GetItemPos(id);
                if (pos != MENU_ITEM_NOTFOUND) popup->RemoveItem(pos);
            }
        }
    }
    // Forgotten even when there is no popup now, so the next call does not look for items of an
    // earlier menu.
    historyItems_.clear();
    historyMenu_ = popup;
    if (!popup) return;
    // The inner max matters: a negative limit converted to size_t would become huge. Nine entries
    // with a limit of 4 give 4 items, and a limit of -1 gives none.
    const size_t n = std::min<size_t>(GetHistory().size(), size_t(std::max(0, GetMaxHistoryCount())));
    for (size_t i = 0; i < n; ++i) {
        const String& path = GetHistory()[i];
        String date;
        const char first = path.GetChar(0);
        // For paths on drives a: and b: no file time is asked for, so building the menu does not
        // wait for a floppy drive.
        const bool floppy = path.GetChar(1) == ':' && (first == 'a' || first == 'A' || first == 'b' || first == 'B');
        if (!floppy) {
            const uint32_t modTime = GetFileModTime(path);
            // A time of 0 means it could not be had; the entry then appears without a date.
            if (modTime != 0) {
                Date d;
                Time t;
                SplitLocalTime(std::time_t(modTime), d, t);
                date = International::GetDefault().GetDate(d);
            }
        }
        // The id counts from 0 and the visible number from 1: the third entry has kHistoryFirstId
        // + 2 and starts with "~3", where '~' marks the access key.
        const uint16_t id = uint16_t(kHistoryFirstId + i);
        popup->InsertItem(id, String("~") + String(static_cast<unsigned long>(i + 1)) + "  " + path + "  " + date);
        historyItems_.push_back(id);
    }
}
