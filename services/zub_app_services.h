// The part of the application object that needs no windows: the two settings
// files, the text libraries, the path style, the current user and group with
// the user and group lists, the open object bases and the current one, the
// autosave permission and the file history.
//
// The application object of the program derives from this class and overrides
// the operations that need windows (main window, editor, program start, menu).
// Exactly one object exists at a time; GetZubApp() returns it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/indexed_list.h"
#include "foundation/stringi.h"
#include "platform/tools/string.h"
#include "services/users.h"

class Brush;
class Color;
class Config;
class EditorService;
class Font;
class ObjectBase;
class Pen;
class Printer;
class ResMgr;
class Window;

class ZubAppServices {
public:
    // userSettings: "zub.ini" (a bare name lives in the settings directory).
    // systemSettings: "" for "zubsys.ini" in the program's directory.
    // usersFile: "" for "users.zub" in the program's directory.
    explicit ZubAppServices(const String& userSettings = "zub.ini", const String& systemSettings = "",
                            const String& usersFile = "");
    virtual ~ZubAppServices();
    ZubAppServices(const ZubAppServices&) = delete;
    ZubAppServices& operator=(const ZubAppServices&) = delete;

    // --- Settings files -------------------------------------------------
    // Where "zubsys.ini" lives: beside the program while the program's folder
    // may be written; otherwise (an installed program) in the user's settings
    // folder, which is read from then on and, when it has no copy yet, gets
    // the program's copy first.
    static String SystemSettingsPath(const String& programDir, const String& settingsDir, bool programDirWritable);
    // True when a file can be created in the folder (tried, not guessed from
    // the permission bits).
    static bool IsFolderWritable(const String& dir);

    Config& GetUserSettings() { return *userSettings_; }        // "zub.ini"
    Config& GetSystemSettings() { return *systemSettings_; }    // "zubsys.ini"
    Config* GetConfig() { return userSettings_.get(); }
    Config* GetSysConfig() { return systemSettings_.get(); }
    // The path of the users file ("users.zub" beside the program).
    const String& GetUsersFilePath() const { return usersFilePath_; }
    void SetUsersFilePath(const String& path) { usersFilePath_ = path; }

    // Start-up reads of "zub.ini": [CodeGen] PathStyle (0 taken as 3, not
    // written back) and [Editor] EnableWordWrap (default 1, written back).
    void ReadStartSettings();
    int GetPathStyle() const { return pathStyle_; }
    void SetPathStyle(int style) { pathStyle_ = style == 0 ? 3 : style; }
    bool IsWordWrapEnabled() const { return wordWrap_; }

    // --- Text libraries ---------------------------------------------------
    // Loads "zubres.dll", "zubres1.dll" and "zubres2.dll" from the program's
    // directory, hands them to the text loader, and chooses German number and
    // date conventions when text 2050 reads "Deutsch", English otherwise.
    void OpenTextLibraries();
    ResMgr* GetResMgr1() const { return resMgr_[0].get(); }
    ResMgr* GetResMgr2() const { return resMgr_[1].get(); }
    ResMgr* GetResMgr3() const { return resMgr_[2].get(); }

    // --- Users and groups ---------------------------------------------------
    // The lists of the users file, in file order, owning their records.
    IndexedList& GetGroupList() { return groups_; }
    IndexedList& GetUserList() { return users_; }
    // The current user and group: records of the application, never null. They
    // are copies, so editing or deleting list entries leaves them valid.
    User* GetCurrentUser() { return &currentUser_; }
    const User* GetCurrentUser() const { return &currentUser_; }
    UserGroup* GetCurrentGroup() { return &currentGroup_; }
    const UserGroup* GetCurrentGroup() const { return &currentGroup_; }
    void SetCurrentUser(const User& user) { currentUser_ = user; }
    void SetCurrentGroup(const UserGroup& group);
    // The current group when its name is in the group list, else none (the
    // group of the logged-in user was deleted, or he names a group that does
    // not exist).
    const UserGroup* GetCurrentListedGroup() const;
    // Makes the user current, with the group of his group name; when no group
    // has that name the current group is a stand-in of that name that grants
    // no rights beyond the user's own elements.
    void LogIn(const User& user);
    // The user "ZUB" (initials "ZUB") of the group "ZUB" (level 0), who is a
    // supervisor unless `supervisor` is false.
    void SetDefaultUser(bool supervisor = true);
    // Copies the list entry of the current user's name into the current user
    // again (after his record was edited).
    void RefreshCurrentUser();
    // True when the record has the current user's name.
    bool IsCurrentUser(const User* user) const;
    const char* GetCurrentUserName() const { return currentUser_.GetName().GetStr(); }

    // --- Object bases ---------------------------------------------------------
    // Appends an object base to the open object bases, which then own it (it is
    // deleted with the application unless it removed itself before).
    template <class OB = ObjectBase> void AppendObjectBase(OB* base) {
        objectBases_.push_back({base, [](ObjectBase* b) { delete static_cast<OB*>(b); }});
    }
    // Takes the object base out of the list without deleting it (its
    // destructor calls this); false when it was not listed.
    bool RemoveObjectBase(ObjectBase* base);
    size_t GetObjectBaseCount() const { return objectBases_.size(); }
    ObjectBase* GetObjectBase(size_t index) const;   // none past the end
    bool IsObjectBaseOpen(const ObjectBase* base) const;
    ObjectBase* GetCurrentObjectBase() const { return currentObjectBase_; }
    void SetCurrentObjectBase(ObjectBase* base) { currentObjectBase_ = base; }
    // Clears the current object base when it is this one.
    void ForgetObjectBase(ObjectBase* base);

    // --- Autosave permission ----------------------------------------------------
    void SuspendAutoSave() { --autoSavePermission_; }
    void ResumeAutoSave() { ++autoSavePermission_; }
    bool IsIdle() const { return autoSavePermission_ > 0; }
    int32_t GetAutoSavePermission() const { return autoSavePermission_; }

    // --- File history ([History] of "zub.ini") ----------------------------------
    // The largest MaxHistoryCount taken: the menu ids of the entries (8500 +
    // index) stay below the ids of other commands.
    static constexpr int32_t MaxHistoryCountLimit = 99;
    // Appends MaxHistoryCount (0 or absent: 4; above the limit: the limit),
    // HistoryCount and the paths
    // "History0".. to the list (not cleared first), then UpdateHistoryMenu.
    void ReadHistory();
    // Puts the path at the top (an equal entry goes), rewrites [History] and
    // reads it back.
    virtual void AddToHistory(const String& path);
    // Drops the entry from the list (the settings keep it) and rebuilds the menu.
    void RemoveFromHistory(const String& path);
    const std::vector<String>& GetHistory() const { return history_; }
    int32_t GetMaxHistoryCount() const { return maxHistoryCount_; }

    // --- Operations the window layer provides (least bodies here) ---------------
    // The main window; none before it exists (and always none without windows).
    virtual Window* GetMainWindow() const { return nullptr; }
    // The active document window (MDI child); none when none is active.
    virtual Window* GetActiveDocumentWindow() const { return nullptr; }
    // Shows the object base file name in the main window's status bar;
    // nothing here.
    virtual void ShowFileName(const String& /*fileName*/) {}
    virtual Printer* GetPrinter() const { return nullptr; }
    virtual EditorService* GetEditorService() const { return nullptr; }
    virtual Pen* GetPen11() const { return nullptr; }
    virtual Brush* GetBrush2() const { return nullptr; }
    virtual const Color* GetColor5() const { return nullptr; }
    virtual void SetClassFont(const Font& font);
    // Rebuilds the history entries of the File menu (no menu here).
    virtual void UpdateHistoryMenu() {}
    // Opens an object base file with its windows; false here (no windows).
    virtual bool OpenObjectBase(const String& path);
    // Opens the file in the external or an internal editor; false here.
    virtual bool OpenInEditor(const String& path, const String& title, const String& initialText);
    // Starts a program without waiting; false here.
    virtual bool StartProgram(const String& commandLine);

private:
    struct OpenBase {
        ObjectBase* base;
        void (*destroy)(ObjectBase*);
    };

    std::unique_ptr<Config> userSettings_;
    std::unique_ptr<Config> systemSettings_;
    String usersFilePath_;
    int pathStyle_ = 3;
    bool wordWrap_ = true;
    std::unique_ptr<ResMgr> resMgr_[3];
    IndexedList groups_;
    IndexedList users_;
    User currentUser_;
    UserGroup currentGroup_;
    std::vector<OpenBase> objectBases_;
    ObjectBase* currentObjectBase_ = nullptr;
    int32_t autoSavePermission_ = 1;
    std::vector<String> history_;
    int32_t maxHistoryCount_ = 4;
};

// The application object; none when no object exists.
ZubAppServices* GetZubApp();

// The application's main window; none without an application object.
Window* ZubMainWindow();
