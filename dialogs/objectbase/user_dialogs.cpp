/*
 * Logs a user in by name and password, and lets users and groups be created, edited and deleted.
 * EditUsers and EditGroups open the same list dialog in one of two modes, and that dialog opens an
 * edit dialog for a single record. The dialogs share raw pointers to the records, so a record must
 * outlive the dialog that edits it. The edit dialogs check their fields before they change the
 * record, and Cancel puts back the values taken at opening. The list dialog notes changes in a
 * flag and writes the users file when it closes.
 */
#include "dialogs/objectbase/user_dialogs.h"

#include <memory>
#include <string>

#include "gui/center_window.h"
#include "objectbase/users.h"
#include "platform/tools/config.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextGroupsTitle = 959;
constexpr long TextDeleteGroup = 961;
// Used for user names and group names alike; the help id passed along tells the two cases apart
// (3063 for a user, 3066 for a group).
constexpr long TextNameNotUnique = 962;
constexpr long TextLevelRange = 963;
constexpr long TextUsersTitle = 994;
constexpr long TextDeleteUser = 996;
constexpr long TextInitialsNotUnique = 997;
constexpr long TextNoGroup = 998;
constexpr long TextNoUserName = 1661;
constexpr long TextUnknownUser = 1662;
constexpr long TextWrongPassword = 1663;
constexpr long TextLocked = 1664;
constexpr long TextGroupInUse = 1532;

// The box lives only for this call: ShowMessageBox gets a borrowed pointer, and the unique_ptr
// deletes the box once it returns. The help id has to be set before the box is shown.
void Error(Window* parent, long text, uint32_t helpId) {
    auto box = std::make_unique<ErrorMessageBox>(parent, MessageStyleOk, LoadResString(text));
    box->ChangeHelpId(helpId);
    ShowMessageBox(box.get());
}

void Info(Window* parent, long text, uint32_t helpId) {
    auto box = std::make_unique<InfoMessageBox>(parent, LoadResString(text));
    box->ChangeHelpId(helpId);
    ShowMessageBox(box.get());
}

// Any result other than Yes counts as a refusal, so callers can simply return on false.
bool AskYesNo(Window* parent, long text, uint32_t helpId) {
    auto box = std::make_unique<QueryMessageBox>(parent, MessageStyleYesNo, LoadResString(text));
    box->ChangeHelpId(helpId);
    return ShowMessageBox(box.get()) == MessageResultYes;
}

// These two dereference GetZubApp() directly and so need an existing application object; RunLogin
// tests the pointer itself before it uses the list.
IndexedList& Groups() { return GetZubApp()->GetGroupList(); }
IndexedList& Users() { return GetZubApp()->GetUserList(); }

}  // namespace

// ---------------------------------------------------------------------------
// Login

LoginDialog::LoginDialog(Window* parent) : LoginDialogLayout(parent) {
    CenterWindow(this);
    pushButton424.ChangeClickHdl(Link(this, &LoginDialog::OnLogin));
    pushButton425.ChangeClickHdl(Link(this, &LoginDialog::OnQuit));
    objectComboBox508.ChangeModifyHdl(Link(this, &LoginDialog::OnModify));
    edit516.ChangeModifyHdl(Link(this, &LoginDialog::OnModify));
    if (ZubAppServices* app = GetZubApp()) {
        FillUserNameChoices(objectComboBox508, app->GetUserList());
        Config& settings = app->GetUserSettings();
        // ReadKey and WriteKey work within the group selected last, so the group is chosen before
        // each use; OnLogin does the same before it stores the name.
        settings.SetGroup("ZUB");
        const String last = settings.ReadKey("LastUser");
        objectComboBox508.SetText(last);
        // With a remembered name only the password is left to type, so the focus goes there.
        // Without one, or without an application object, it goes to the name box.
        passwordFocused_ = !last.IsEmpty();
    }
    if (passwordFocused_)
        edit516.GrabFocus();
    else
        objectComboBox508.GrabFocus();
    pushButton424.Enable();
}

// Only ever enables the button. Empty or unknown names are not filtered here but refused in
// OnLogin.
long LoginDialog::OnModify(void*) {
    pushButton424.Enable();
    return 1;
}

// Checks run from name to lock to password, and each failure returns 0 with the dialog still open.
// The lock comes before the password, so a locked user gets the lock message whatever he typed.
long LoginDialog::OnLogin(void*) {
    const String name = objectComboBox508.GetText();
    if (name.IsEmpty()) {
        Error(this, TextNoUserName, 3059);
        objectComboBox508.GrabFocus();
        return 0;
    }
    User* user = FindUserByName(name.GetStr());
    if (!user) {
        Error(this, TextUnknownUser, 3060);
        objectComboBox508.GrabFocus();
        return 0;
    }
    if (user->IsLocked()) {
        Error(this, TextLocked, 3062);
        return 0;
    }
    String password = edit516.GetText();
    const bool matches = user->CheckPassword(password.GetStr());
    // The field is emptied only after its text was read and checked, and before the result is
    // acted on, so a wrong password leaves an empty field for the next try.
    edit516.SetText(String());
    if (!matches) {
        Error(this, TextWrongPassword, 3061);
        edit516.GrabFocus();
        return 0;
    }
    // The upgrade below runs before LogIn, so the record handed over is already in its new form.
    // It can only happen here, after a successful check, and the file is written only if
    // UpgradePassword reports success.
    ZubAppServices* app = GetZubApp();
    // An old, reversibly stored password is replaced by its hash at once.
    if (user->HasLegacyPassword() && user->UpgradePassword()) WriteUsersFile();
    app->LogIn(*user);
    Config& settings = app->GetUserSettings();
    settings.SetGroup("ZUB");
    settings.WriteKey("LastUser", user->GetName().AsString());
    settings.Flush();
    EndDialog(1);
    return 1;
}

long LoginDialog::OnQuit(void*) {
    EndDialog(0);
    return 1;
}

bool RunLogin(Window* parent) {
    ZubAppServices* app = GetZubApp();
    // With no application object or an empty user list there is nobody to log in as, so the login
    // is skipped and counts as passed.
    if (!app || app->GetUserList().Count() == 0) return true;
    LoginDialog dialog(parent);
    // Only OnLogin ends the dialog with 1; OnQuit ends it with 0.
    return RunModal(&dialog) == 1;
}

// ---------------------------------------------------------------------------
// List of groups / users

UserGroupListDialog::UserGroupListDialog(Window* parent, bool usersMode)
    : UserGroupListDialogLayout(parent), usersMode_(usersMode) {
    CenterWindow(this);
    SetText(LoadResString(usersMode ? TextUsersTitle : TextGroupsTitle));
    ChangeHelpId(usersMode ? 45 : 26);
    objectListBox524.ChangeSelectHdl(Link(this, &UserGroupListDialog::OnSelect));
    objectListBox524.ChangeDoubleClickHdl(Link(this, &UserGroupListDialog::OnEdit));
    pushButton513.ChangeClickHdl(Link(this, &UserGroupListDialog::OnNew));
    pushButton525.ChangeClickHdl(Link(this, &UserGroupListDialog::OnEdit));
    pushButton514.ChangeClickHdl(Link(this, &UserGroupListDialog::OnDelete));
    okButton1.ChangeClickHdl(Link(this, &UserGroupListDialog::OnClose));
    // The mode also fixes the type behind the void pointers in the list box: User entries here,
    // UserGroup entries in the other case. Each later static_cast relies on usersMode_ not
    // changing after construction.
    if (usersMode_)
        FillUserEntries(objectListBox524, Users());
    else
        FillGroupEntries(objectListBox524, Groups());
    UpdateButtons();
}

void UserGroupListDialog::UpdateButtons() {
    pushButton513.Enable(usersMode_ ? MayCreateUser() : MayEditGroups());
    // The position is asked for only when something is selected; otherwise the not-found value
    // leads to a null object, which turns Edit and Delete off.
    const uint16_t pos = objectListBox524.GetSelectEntryCount() ? objectListBox524.GetSelectEntryPos() : LISTBOX_ENTRY_NOTFOUND;
    void* object = pos != LISTBOX_ENTRY_NOTFOUND ? objectListBox524.GetObject(pos) : nullptr;
    if (!object) {
        pushButton525.Disable();
        pushButton514.Disable();
    } else if (usersMode_) {
        // Rights on users depend on the selected user, so they are asked again on each selection;
        // for groups one right covers new, edit and delete.
        pushButton525.Enable(MayEditUser(static_cast<User*>(object)));
        pushButton514.Enable(MayDeleteUser(static_cast<User*>(object)));
    } else {
        pushButton525.Enable(MayEditGroups());
        pushButton514.Enable(MayEditGroups());
    }
}

String UserGroupListDialog::EntryText(uint16_t pos) {
    void* object = objectListBox524.GetObject(pos);
    return usersMode_ ? GetUserEntryText(*static_cast<User*>(object))
                      : GetGroupEntryText(*static_cast<UserGroup*>(object));
}

long UserGroupListDialog::OnSelect(void*) {
    UpdateButtons();
    return 1;
}

long UserGroupListDialog::OnNew(void*) {
    if (usersMode_) {
        if (!MayCreateUser()) return 0;
        // Until OK is given the new record belongs to this unique_ptr, so a cancelled dialog
        // deletes it again. It is declared before the dialog, which holds a raw pointer to it and
        // is therefore destroyed first.
        std::unique_ptr<User> user(MakeNewUser());
        EditUserDialog dialog(this, user.get());
        if (RunModal(&dialog) != 1 || !dialog.IsAccepted()) return 0;
        // Ownership is given up only after acceptance. The same pointer then goes into the
        // application's list and into the list box, so both refer to one object.
        User* added = user.release();
        Users().Append(added);
        objectListBox524.InsertObject(GetUserEntryText(*added), added);
    } else {
        if (!MayEditGroups()) return 0;
        auto group = std::make_unique<UserGroup>("", 0);
        EditGroupDialog dialog(this, group.get());
        if (RunModal(&dialog) != 1 || !dialog.IsAccepted()) return 0;
        UserGroup* added = group.release();
        Groups().Append(added);
        objectListBox524.InsertObject(GetGroupEntryText(*added), added);
    }
    changed_ = true;
    UpdateButtons();
    return 1;
}

long UserGroupListDialog::OnEdit(void*) {
    // Also reached by a double click, which does not pass through the enabled state of the Edit
    // button; that is why selection, object and right are checked again here.
    if (!objectListBox524.GetSelectEntryCount()) return 0;
    const uint16_t pos = objectListBox524.GetSelectEntryPos();
    void* object = objectListBox524.GetObject(pos);
    if (!object) return 0;
    if (usersMode_) {
        User* user = static_cast<User*>(object);
        if (!MayEditUser(user)) return 0;
        EditUserDialog dialog(this, user);
        RunModal(&dialog);
        if (GetZubApp()->IsCurrentUser(user)) GetZubApp()->RefreshCurrentUser();
    } else {
        if (!MayEditGroups()) return 0;
        EditGroupDialog dialog(this, static_cast<UserGroup*>(object));
        RunModal(&dialog);
    }
    const String text = EntryText(pos);
    // The entry is taken out and put back at the same position with its new text, since name or
    // level may have changed. Removing it loses the selection, hence the SelectEntryPos that
    // follows.
    objectListBox524.RemoveEntryPos(pos);
    objectListBox524.InsertObject(text, object, pos);
    objectListBox524.SelectEntryPos(pos);
    changed_ = true;
    UpdateButtons();
    return 1;
}

long UserGroupListDialog::OnDelete(void*) {
    if (!objectListBox524.GetSelectEntryCount()) return 0;
    const uint16_t pos = objectListBox524.GetSelectEntryPos();
    void* object = objectListBox524.GetObject(pos);
    if (!object) return 0;
    if (usersMode_) {
        User* user = static_cast<User*>(object);
        if (!MayDeleteUser(user) || !AskYesNo(this, TextDeleteUser, 3068)) return 0;
        if (!DeleteUser(user)) return 0;
    } else {
        UserGroup* group = static_cast<UserGroup*>(object);
        if (!MayEditGroups() || !AskYesNo(this, TextDeleteGroup, 3069)) return 0;
        // A group that is still in use is kept, even though the user has already answered Yes to
        // the question.
        if (group->IsInUse()) {
            Error(this, TextGroupInUse, 3070);
            return 0;
        }
        if (!DeleteGroup(group)) return 0;
    }
    // Reached only if the deletion succeeded, so list box and application list stay in step. The
    // entry is removed by position; the object pointer is not used again after the deletion.
    objectListBox524.RemoveEntryPos(pos);
    // With no selection, UpdateButtons turns Edit and Delete off until another entry is picked.
    objectListBox524.SetNoSelection();
    changed_ = true;
    UpdateButtons();
    return 1;
}

long UserGroupListDialog::OnClose(void*) {
    // A failed write is reported; the dialog stays open so nothing is lost
    // without the user knowing.
    if (changed_ && !WriteUsersFile()) return 0;
    changed_ = false;
    EndDialog(1);
    return 1;
}

void EditGroups(Window* parent) {
    UserGroupListDialog dialog(parent, false);
    RunModal(&dialog);
}

void EditUsers(Window* parent) {
    UserGroupListDialog dialog(parent, true);
    RunModal(&dialog);
}

// ---------------------------------------------------------------------------
// Edit user

EditUserDialog::EditUserDialog(Window* parent, User* user) : EditUserDialogLayout(parent), user_(user), copy_(*user) {
    CenterWindow(this);
    edit508.ChangeModifyHdl(Link(this, &EditUserDialog::OnNameModify));
    okButton1.ChangeClickHdl(Link(this, &EditUserDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditUserDialog::OnCancel));
    edit508.SetText(user->GetName().AsString());
    // Set after the name, so the stored initials stand even if setting the name ran OnNameModify,
    // which derives initials from the name.
    edit518.SetText(user->GetInitials().AsString());
    // The stored password is a hash and cannot be shown: a user who has one
    // sees a mask no keyboard types. OK keeps the password while the mask is
    // there, removes it when the field is empty, stores any other text.
    if (user->HasPassword()) {
        edit516.SetText(String(std::string(PasswordMaskLength, PasswordMaskChar)));
        // Read back from the field rather than kept from the string above, so OnOk compares
        // against exactly what the field returns for an untouched mask.
        passwordMask_ = edit516.GetText();
    } else {
        edit516.SetText(String());
    }
    FillGroupEntries(objectListBox523, Groups());
    if (UserGroup* group = FindGroup(user->GetGroupName().GetStr())) {
        const int16_t pos = objectListBox523.GetObjectPos(group);
        // A negative position means the group is not in the list. Nothing is selected then, and
        // OnOk refuses until a group is chosen.
        if (pos >= 0) objectListBox523.SelectEntryPos(static_cast<uint16_t>(pos));
    }
    checkBox519.Check(user->CanChangePassword());
    checkBox520.Check(user->IsSupervisor());
    checkBox521.Check(user->CanAddUsers());
    checkBox522.Check(user->IsLocked());
    const User* current = GetZubApp()->GetCurrentUser();
    // Someone without the supervisor right who edits his own record can change only the password:
    // name, initials, group and all four check boxes are turned off.
    if (!current->IsSupervisor() && GetZubApp()->IsCurrentUser(user)) {
        edit508.Disable();
        edit518.Disable();
        objectListBox523.Disable();
        for (int i = 0; i < 4; ++i) GetCheckBox(i).Disable();
    } else if (!current->IsSupervisor()) {
        // Only a supervisor gives or takes the supervisor and can-add-users rights.
        checkBox520.Disable();
        checkBox521.Disable();
    }
}

// Indices 0 to 3 follow the order of the check boxes in the dialog's constructor; any other index
// yields the last one, so callers must stay in that range.
CheckBox& EditUserDialog::GetCheckBox(int index) {
    switch (index) {
    case 0: return checkBox519;
    case 1: return checkBox520;
    case 2: return checkBox521;
    default: return checkBox522;
    }
}

// Runs on each change of the name and replaces the initials, including any typed by hand.
// Different initials have to be entered after the name.
long EditUserDialog::OnNameModify(void*) {
    edit518.SetText(MakeInitials(edit508.GetText().GetStr()).AsString());
    return 1;
}

// The checks come first and return with the focus on the field at fault. The new values then go
// into a copy, and only ApplyUserEdit carries them over to the real record.
long EditUserDialog::OnOk(void*) {
    const String name = edit508.GetText();
    const String initials = edit518.GetText();
    User* other = FindUserByName(name.GetStr());
    // An unchanged name always passes. A changed one is refused only if the lookup finds a
    // different user, so finding this same record is no conflict.
    if (name != user_->GetName().AsString() && other && other != user_) {
        Info(this, TextNameNotUnique, 3063);
        edit508.GrabFocus();
        return 0;
    }
    other = FindUserByInitials(initials.GetStr());
    if (initials != user_->GetInitials().AsString() && other && other != user_) {
        Info(this, TextInitialsNotUnique, 3064);
        edit518.GrabFocus();
        return 0;
    }
    // An entry without an object is refused like a missing selection, so the cast below has a
    // group to work with.
    if (!objectListBox523.GetSelectEntryCount() || !objectListBox523.GetObject(objectListBox523.GetSelectEntryPos())) {
        Info(this, TextNoGroup, 3065);
        objectListBox523.GrabFocus();
        return 0;
    }
    auto* group = static_cast<UserGroup*>(objectListBox523.GetObject(objectListBox523.GetSelectEntryPos()));
    // The current user's own record: he goes on under what it says now.
    const bool current = GetZubApp()->IsCurrentUser(user_);
    // Starts as a copy of the record, so whatever the dialog does not show keeps its value.
    User edited(*user_);
    edited.SetName(name.GetStr());
    edited.SetInitials(initials.GetStr());
    const String password = edit516.GetText();
    // Without a mask the field is always taken over. With one, only a text that differs from it is
    // stored; an untouched mask must never reach SetPassword, or it would become the password.
    if (passwordMask_.IsEmpty() || password != passwordMask_) edited.SetPassword(password.GetStr());
    edited.SetGroupName(group->GetName().GetStr());
    edited.SetCanChangePassword(checkBox519.IsChecked());
    edited.SetSupervisor(checkBox520.IsChecked());
    edited.SetCanAddUsers(checkBox521.IsChecked());
    edited.SetLocked(checkBox522.IsChecked());
    // On failure the dialog stays open with its fields as they are, and Cancel can still restore
    // the record from copy_.
    if (!ApplyUserEdit(*user_, edited)) return 0;
    edit516.SetText(String());
    passwordMask_ = String();
    if (current) {
        // The stored password is replaced in a second copy, so the record in the list keeps its
        // own.
        User self(*user_);
        self.SetStoredPassword("");
        GetZubApp()->SetCurrentUser(self);
    }
    // A user not yet in the list is written by the list dialog when it closes.
    if (GetZubApp()->GetUserList().Contains(user_)) WriteUsersFile();
    accepted_ = true;
    EndDialog(1);
    return 1;
}

// The record goes back to the copy taken in the constructor.
long EditUserDialog::OnCancel(void*) {
    *user_ = copy_;
    EndDialog(0);
    return 1;
}

// ---------------------------------------------------------------------------
// Edit group

EditGroupDialog::EditGroupDialog(Window* parent, UserGroup* group)
    : EditGroupDialogLayout(parent), group_(group), name_(group->GetName().AsString()), level_(group->GetLevel()) {
    CenterWindow(this);
    spinButton1380.ChangeUpHdl(Link(this, &EditGroupDialog::OnUp));
    spinButton1380.ChangeDownHdl(Link(this, &EditGroupDialog::OnDown));
    okButton1.ChangeClickHdl(Link(this, &EditGroupDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditGroupDialog::OnCancel));
    edit508.SetText(name_);
    edit517.SetText(String(static_cast<long>(level_)));
    // Without the right the dialog only displays the group: the fields and OK are off, and Cancel
    // stays usable.
    if (!MayEditGroups()) {
        edit508.Disable();
        edit517.Disable();
        spinButton1380.Disable();
        okButton1.Disable();
    }
}

// Steps by 10 and stops at 990: 25 gives 35, 985 gives 990. Only the upper end is tested here, so
// a typed -5000 becomes -4990 and is left for OnOk to refuse.
long EditGroupDialog::OnUp(void*) {
    const long level = edit517.GetText().ToLong() + 10;
    edit517.SetText(String(level > 990 ? 990L : level));
    return 1;
}

// The mirror image of OnUp: 25 gives 15, -985 gives -990.
long EditGroupDialog::OnDown(void*) {
    const long level = edit517.GetText().ToLong() - 10;
    edit517.SetText(String(level < -990 ? -990L : level));
    return 1;
}

long EditGroupDialog::OnOk(void*) {
    const String name = edit508.GetText();
    if (name != name_ && FindGroup(name.GetStr())) {
        Info(this, TextNameNotUnique, 3066);
        edit508.GrabFocus();
        return 0;
    }
    // Typed levels may go up to 999 either way, further than the 990 the spin button reaches. Name
    // and level are both checked before the group is touched, so a refused OK changes nothing.
    const long level = edit517.GetText().ToLong();
    if (level < -999 || level > 999) {
        Info(this, TextLevelRange, 3067);
        edit517.GrabFocus();
        return 0;
    }
    group_->SetName(name.GetStr());
    group_->SetLevel(static_cast<int32_t>(level));
    accepted_ = true;
    EndDialog(1);
    return 1;
}

long EditGroupDialog::OnCancel(void*) {
    group_->SetName(name_.GetStr());
    group_->SetLevel(level_);
    EndDialog(0);
    return 1;
}
