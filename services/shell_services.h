// What the application shell asks of the subsystems that are built apart from
// it: the object base commands and dialogs, the diagram windows, the MDI window
// base and the editor. Each subsystem fills its entries when the program starts
// (its install function); the shell calls them and treats an empty entry as a
// command nobody handles. The menus show a command only enabled when some
// stage has announced it (AnnounceCommands), so nothing pretends to work.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>

#include "platform/tools/string.h"

class Menu;
class ObjectBase;
class Window;

struct ShellServices {
    // `ObjectBase::ExecuteCommand`: true when the object base handled it.
    std::function<bool(ObjectBase* base, uint16_t command)> objectBaseCommand;
    // One minute of the object base's autosave countdown.
    std::function<void(ObjectBase* base)> autoSaveTick;
    // Opens an object base file with its windows, enters it in the history and
    // makes it current: false when it could not be opened (message shown).
    std::function<bool(const String& path, Window* parent)> openObjectBase;
    // Reads the object base's desktop file and reopens its windows.
    std::function<void(ObjectBase* base, const String& path)> readDesktop;
    // The login dialog, run modally: false when it was cancelled.
    std::function<bool(Window* parent)> runLogin;
    // The user (true) or group (false) list dialog, run modally.
    std::function<void(Window* parent, bool users)> runUserGroupList;
    // The new object base dialog: the object base it made (none when
    // cancelled) and its two window check boxes.
    std::function<ObjectBase*(Window* parent, bool& inheritanceWindow, bool& relationshipWindow)> runNewObjectBase;
    std::function<void(Window* parent)> runAbout;
    std::function<void(Window* parent)> runEditorOptions;
    // A new inheritance or relationship window on the object base, shown.
    std::function<void(ObjectBase* base)> newInheritanceWindow;
    std::function<void(ObjectBase* base)> newRelationshipWindow;
    // The MDI window base: a child's command (non-zero when handled) and the
    // object base it shows.
    std::function<long(Window* child, uint16_t command)> mdiCommand;
    std::function<ObjectBase*(Window* child)> mdiObjectBase;
    // The editor: external editor chosen and its command line, and an internal
    // editor window (false when it could not open the file).
    std::function<bool()> isExternalEditor;
    std::function<String()> externalEditorName;
    std::function<void(const String& commandLine)> setExternalEditor;
    std::function<bool(Window* parent, const String& path, const String& description, const String& text)>
        openInternalEditor;
    // Before the program ends: every editor with unsaved changes (the windows
    // of the "Editor..." buttons included) asks its save question; false when
    // the user cancelled one.
    std::function<bool()> queryCloseEditors;
    // The editor service takes its two handlers at start: an editor window
    // installed its own menu bar; the last editor window closed.
    std::function<void(std::function<void()> menuInstalled, std::function<void()> lastClosed)> installEditorHandlers;

    // The main window's handlers of the program's own popup menus: the
    // highlighted item's help text in the status bar, and the status bar's
    // items hidden while the popup is open.
    std::function<long(Menu* menu)> popupHighlight;
    std::function<long(Menu* menu)> popupActivate;
    std::function<long(Menu* menu)> popupDeactivate;

    // Command ids that some stage handles.
    std::set<uint16_t> commands;
};

ShellServices& GetShellServices();
// Empties every entry (tests).
void ResetShellServices();

// A stage tells the shell which commands it handles.
void AnnounceCommands(std::initializer_list<uint16_t> ids);
void AnnounceCommandRange(uint16_t first, uint16_t last);
bool IsCommandAnnounced(uint16_t id);
