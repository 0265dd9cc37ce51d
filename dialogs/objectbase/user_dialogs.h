// "Login" (281), "List of groups / users" (284), "Edit user" (282) and
// "Edit group" (283).
#pragma once

#include <cstddef>

#include "gui/layouts/edit_group_dialog_layout.h"
#include "gui/layouts/edit_user_dialog_layout.h"
#include "gui/layouts/login_dialog_layout.h"
#include "gui/layouts/user_group_list_dialog_layout.h"
#include "dialogs/objectbase/object_base_dialogs.h"
#include "services/users.h"

class LoginDialog : public LoginDialogLayout {
public:
    explicit LoginDialog(Window* parent);

    long OnModify(void*);
    // Checks name, lock and password; on success the user becomes the
    // current user and the dialog ends with 1.
    long OnLogin(void*);
    long OnQuit(void*);

    ObjectComboBox& GetNameBox() { return objectComboBox508; }
    Edit& GetPasswordEdit() { return edit516; }
    PushButton& GetLoginButton() { return pushButton424; }
    bool IsPasswordFocused() const { return passwordFocused_; }

private:
    bool passwordFocused_ = false;
};

class UserGroupListDialog : public UserGroupListDialogLayout {
public:
    UserGroupListDialog(Window* parent, bool usersMode);

    long OnSelect(void*);
    long OnNew(void*);
    long OnEdit(void*);
    long OnDelete(void*);
    long OnClose(void*);

    ObjectListBox& GetList() { return objectListBox524; }
    PushButton& GetNewButton() { return pushButton513; }
    PushButton& GetEditButton() { return pushButton525; }
    PushButton& GetDeleteButton() { return pushButton514; }
    bool IsChanged() const { return changed_; }

private:
    void UpdateButtons();
    String EntryText(uint16_t pos);

    bool usersMode_;
    bool changed_ = false;
};

class EditUserDialog : public EditUserDialogLayout {
public:
    EditUserDialog(Window* parent, User* user);

    long OnNameModify(void*);
    long OnOk(void*);
    long OnCancel(void*);

    Edit& GetNameEdit() { return edit508; }
    Edit& GetInitialsEdit() { return edit518; }
    Edit& GetPasswordEdit() { return edit516; }
    ObjectListBox& GetGroupList() { return objectListBox523; }
    // Can change password, supervisor, can add users, locked.
    CheckBox& GetCheckBox(int index);
    // True once OK took the values.
    bool IsAccepted() const { return accepted_; }

private:
    static constexpr size_t PasswordMaskLength = 8;
    static constexpr char PasswordMaskChar = '\x7F';

    User* user_;
    User copy_;
    // The field's text while it shows the stored password; empty without one.
    String passwordMask_;
    bool accepted_ = false;
};

class EditGroupDialog : public EditGroupDialogLayout {
public:
    EditGroupDialog(Window* parent, UserGroup* group);

    long OnUp(void*);
    long OnDown(void*);
    long OnOk(void*);
    long OnCancel(void*);

    Edit& GetNameEdit() { return edit508; }
    Edit& GetLevelEdit() { return edit517; }
    SpinButton& GetSpinButton() { return spinButton1380; }
    OKButton& GetOkButton() { return okButton1; }
    bool IsAccepted() const { return accepted_; }

private:
    bool accepted_ = false;
    UserGroup* group_;
    String name_;
    int32_t level_;
};

