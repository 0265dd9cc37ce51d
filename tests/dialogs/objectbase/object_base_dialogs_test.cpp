// The object base dialogs offscreen: login, users and groups with their
// rights, automatic save and backups, edit access, statistics and about.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/objectbase/new_object_base_dialog.h"
#include "dialogs/objectbase/object_base_bridge.h"
#include "dialogs/objectbase/report_dialogs.h"
#include "dialogs/objectbase/save_options_dialogs.h"
#include "dialogs/objectbase/user_dialogs.h"
#include "model/element_stamp.h"
#include "objectbase/doc_table.h"
#include "objectbase/statistics.h"
#include "objectbase/users.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/system.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"
#include "tests/dialogs/objectbase/model_side.h"
#include "tests/gui/gui_test_app.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace obdialogtest;

// Builds a string as the users file stores it: a 32-bit length, low byte first, that counts the
// closing zero, then the text and that zero. "Dev" becomes 04 00 00 00, the three letters and 00.
std::string Str(const std::string& text) {
    const uint32_t n = static_cast<uint32_t>(text.size() + 1);
    std::string s;
    for (int shift = 0; shift < 32; shift += 8) s += static_cast<char>((n >> shift) & 0xFF);
    return s + text + std::string(1, '\0');
}
// Two bytes, low byte first: 1 gives 01 00. Bits above the sixteenth are dropped.
std::string U16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// Gives each test its own application services on files in a temporary folder, plus a responder
// that answers the dialogs. Tests fill the user and group lists in memory, call the dialogs'
// handlers directly and then look at the lists, the log or the files.
class ObjectBaseDialogTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the services can be set up here. The
    // default user is the one a test works as until it logs another in;
    // LoginRefusesInOrderAndRemembersTheUser sees it as "ZUB".
    ObjectBaseDialogTest() {
        SetFastPasswordHashing(true);
        app.OpenTextLibraries();
        app.SetDefaultUser();
    }
    // The body runs before the members are destroyed, so the object bases go while the services
    // still exist. The hashing switch is not part of the fixture and has to be put back for
    // whatever runs next.
    ~ObjectBaseDialogTest() override {
        for (ObjectBase* base : bases) DeleteObjectBase(base);
        SetFastPasswordHashing(false);
    }
    // The fixture keeps the pointer and deletes the base at the end, so a test must not delete it
    // as well.
    ObjectBase* Base() {
        bases.push_back(NewObjectBase());
        return bases.back();
    }
    // Saves a picture of the dialog in the folder named by the environment variable, or in the
    // temporary one. The size limit catches a file that was made but holds next to nothing. A
    // failed ASSERT here leaves this helper, not the calling test.
    void Shot(Window& dialog, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : dir.Path()) / (std::string(name) + ".png");
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(fs::file_size(path), 1000u);
    }
    UserGroup* AddGroup(const char* name, int level) {
        auto* group = new UserGroup(name, level);
        app.GetGroupList().Append(group);
        return group;
    }
    // The name is passed twice, the second time as the initials, so a user made here as "Anna"
    // also has the initials "Anna" until a test sets others.
    User* AddUser(const char* name, const char* group, bool supervisor, bool canAdd, bool canChange,
                  const char* password = "") {
        auto* user = new User(name, name, supervisor);
        user->SetGroupName(group);
        user->SetCanAddUsers(canAdd);
        user->SetCanChangePassword(canChange);
        user->SetPassword(password);
        app.GetUserList().Append(user);
        return user;
    }
    // Calls Modify after setting the text, so that the field reacts as it does to typing. Tests
    // that use SetText alone leave that reaction out on purpose or do not depend on it.
    static void Type(Edit& edit, const char* text) {
        edit.SetText(String(text));
        edit.Modify();
    }
    // Keeps the message boxes of the log and skips other dialogs, so a test that also opens modal
    // dialogs can still count the messages. ClearLog starts the count afresh.
    std::vector<std::string> LoggedTexts() {
        std::vector<std::string> texts;
        for (const AskedDialog& asked : ScriptedResponder::Log())
            if (asked.kind == DialogKind::MessageBox) texts.push_back(asked.text.Std());
        return texts;
    }

    // The order of the members matters: the folder comes first because the services take their
    // file paths from it, and as members are destroyed in reverse, it also outlives them.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    std::vector<ObjectBase*> bases;
    ScopedResponder responder;
};

// ---------------------------------------------------------------------------
// Login

TEST_F(ObjectBaseDialogTest, LoginRefusesInOrderAndRemembersTheUser) {
    AddGroup("Dev", 10);
    AddUser("Anna", "Dev", false, false, true, "right");
    // The locked user has a valid password, so the lock alone must keep him out.
    User* locked = AddUser("Lock", "Dev", false, false, true, "right");
    locked->SetLocked(true);

    LoginDialog dialog(nullptr);
    Shot(dialog, "281_login");
    // No user has logged in through the dialog yet, so there is no name to propose and the focus
    // is not on the password. The last lines of the test show the opposite case.
    EXPECT_FALSE(dialog.IsPasswordFocused());
    // Both users are offered, the locked one too; the lock is told at the login.
    EXPECT_EQ(dialog.GetNameBox().GetEntryCount(), 2u);
    struct Attempt {
        const char* name;
        const char* password;
        const char* message;
    };
    const Attempt attempts[] = {
        {"", "x", "You must specify an user."},
        {"Nobody", "right", "Unknown user."},
        {"Lock", "wrong", "The user is locked."},   // locked is told before the password is tested
        {"Anna", "wrong", "Wrong password!"},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.message);
        // With an empty log before each attempt, the comparison with a list of one text proves
        // that exactly one message came up.
        ScriptedResponder::ClearLog();
        // The answer has to be queued before OnLogin, since the box is asked for and answered
        // while the handler runs.
        ScriptedResponder::PushButton(MessageResultOk);
        dialog.GetNameBox().SetText(String(attempt.name));
        Type(dialog.GetPasswordEdit(), attempt.password);
        EXPECT_EQ(dialog.OnLogin(nullptr), 0);
        EXPECT_EQ(LoggedTexts(), std::vector<std::string>{attempt.message});
        // A refused login leaves the default user in place.
        EXPECT_STREQ(app.GetCurrentUserName(), "ZUB");
    }
    dialog.GetNameBox().SetText(String("Anna"));
    Type(dialog.GetPasswordEdit(), "right");
    EXPECT_EQ(dialog.OnLogin(nullptr), 1);
    EXPECT_STREQ(app.GetCurrentUserName(), "Anna");
    EXPECT_STREQ(app.GetCurrentGroup()->GetName().GetStr(), "Dev");
    // The password is not kept in the field.
    EXPECT_TRUE(dialog.GetPasswordEdit().GetText().IsEmpty());

    // A second dialog takes over the name from the login before, which leaves the password as the
    // next thing to type.
    LoginDialog next(nullptr);
    EXPECT_EQ(next.GetNameBox().GetText().Std(), "Anna");
    EXPECT_TRUE(next.IsPasswordFocused());
}

TEST_F(ObjectBaseDialogTest, OldScrambledPasswordLogsInOnceAndIsStoredAsHash) {
    const StringI scrambled = ScramblePassword("geheim");
    // The file is put together by hand because its password field must hold the scrambled form. It
    // has the group "Dev" and the user "Old" with the initials "OL", who belongs to that group;
    // the remaining fields are 16-bit numbers.
    testsupport::WriteFileBytes(dir / "users.zub", U16(1) + Str("Dev") + U16(0) + U16(1) + Str("Old") + Str("OL") +
                                                       Str(scrambled.GetStr()) + Str("Dev") + U16(0) + U16(0) +
                                                       U16(1) + U16(0));
    // Reading fills the group and user lists that the login dialog works on, so it has to come
    // before the dialog.
    ASSERT_EQ(ReadUsersFile(), UsersFileState::Read);
    LoginDialog dialog(nullptr);
    dialog.GetNameBox().SetText(String("Old"));
    Type(dialog.GetPasswordEdit(), "geheim");
    ASSERT_EQ(dialog.OnLogin(nullptr), 1);
    // The login itself has rewritten the file: the scrambled text is gone from the bytes and an
    // Argon2id hash stands there instead.
    const std::string bytes = testsupport::ReadFileBytes(dir / "users.zub");
    EXPECT_EQ(bytes.find(scrambled.GetStr()), std::string::npos);
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);

    // The next start reads the hash; the password still works, no other does.
    app.GetUserList().DeleteAll();
    app.GetGroupList().DeleteAll();
    // Both lists were emptied first, so what is tested from here on comes from the file and not
    // from objects left in memory.
    ASSERT_EQ(ReadUsersFile(), UsersFileState::Read);
    EXPECT_FALSE(FindUserByName("Old")->HasLegacyPassword());
    LoginDialog again(nullptr);
    again.GetNameBox().SetText(String("Old"));
    ScriptedResponder::PushButton(MessageResultOk);
    // Types the scrambled text itself as the password. It must be refused, or anyone who had read
    // the old file could log in with what stood there. The queued OK answers that refusal; the
    // correct password that follows needs no answer.
    Type(again.GetPasswordEdit(), scrambled.GetStr());
    EXPECT_EQ(again.OnLogin(nullptr), 0);
    Type(again.GetPasswordEdit(), "geheim");
    EXPECT_EQ(again.OnLogin(nullptr), 1);
}

// ---------------------------------------------------------------------------
// Users and groups: the rights table

TEST_F(ObjectBaseDialogTest, ListButtonsFollowTheRightsTable) {
    AddGroup("Dev", 10);
    // The flags are supervisor, may add users and may change the password. Boss lacks the right to
    // add and still gets New in the table below, so the supervisor flag is enough for it.
    User* boss = AddUser("Boss", "Dev", true, false, true);
    User* adder = AddUser("Adder", "Dev", false, true, true);
    User* self = AddUser("Self", "Dev", false, false, true);
    User* mute = AddUser("Mute", "Dev", false, false, false);
    // Current user, list mode, selected entry: New, Edit, Delete enabled.
    struct Row {
        User* current;
        bool users;
        User* selected;   // none in groups mode: the first group
        bool newOn, editOn, deleteOn;
    };
    // In groups mode the supervisor alone may do anything. In users mode Adder may edit Self but
    // not delete him, and may not edit Boss, who is a supervisor. Self may edit his own record and
    // no other. Mute may not change his password, so even his own record stays closed to him.
    const Row rows[] = {
        {boss, false, nullptr, true, true, true},     {adder, false, nullptr, false, false, false},
        {self, false, nullptr, false, false, false},  {boss, true, self, true, true, true},
        {boss, true, boss, true, true, true},         {adder, true, self, true, true, false},
        {adder, true, boss, true, false, false},      {self, true, self, false, true, false},
        {self, true, adder, false, false, false},     {mute, true, mute, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.current->GetName().GetStr()) + (row.users ? " users " : " groups ") +
                     (row.selected ? row.selected->GetName().GetStr() : ""));
        // The login comes before the dialog is made, so each row's dialog is built under that
        // row's user.
        app.LogIn(*row.current);
        UserGroupListDialog dialog(nullptr, row.users);
        // Nothing is selected yet, so Edit and Delete are off for every user, the supervisor
        // included.
        EXPECT_FALSE(dialog.GetEditButton().IsEnabled());
        EXPECT_FALSE(dialog.GetDeleteButton().IsEnabled());
        // The position is signed and is checked before the cast: a negative one would turn into a
        // large valid-looking uint16_t.
        const int16_t pos = row.users ? dialog.GetList().GetObjectPos(row.selected) : 0;
        ASSERT_GE(pos, 0);
        dialog.GetList().SelectEntryPos(static_cast<uint16_t>(pos));
        // The selection was made by code, so the test calls the handler itself to bring the
        // buttons up to date.
        dialog.OnSelect(nullptr);
        EXPECT_EQ(dialog.GetNewButton().IsEnabled(), row.newOn);
        EXPECT_EQ(dialog.GetEditButton().IsEnabled(), row.editOn);
        EXPECT_EQ(dialog.GetDeleteButton().IsEnabled(), row.deleteOn);
    }
}

TEST_F(ObjectBaseDialogTest, UserWhoMayOnlyAddUsersCannotMakeASupervisor) {
    AddGroup("Dev", 10);
    User* adder = AddUser("Adder", "Dev", false, true, true);
    User* boss = AddUser("Boss", "Dev", true, false, true);
    app.LogIn(*adder);
    UserGroupListDialog list(nullptr, true);
    Shot(list, "284_users");

    // A new user starts without the supervisor flag, which he cannot set.
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    // The dialog ends with 1, the value OnOk returns elsewhere in these tests when it accepts, so
    // OnNew sees a confirmed dialog.
    answer.code = 1;
    // Starts as true so that the check after OnNew fails if the action was never run.
    bool supervisorBoxEnabled = true;
    answer.action = [&](void* d) {
        // The untyped pointer goes back to ModalDialog first and then down to the real class. A
        // cast straight from void would skip any pointer adjustment between the two.
        auto* dialog = static_cast<EditUserDialog*>(static_cast<ModalDialog*>(d));
        supervisorBoxEnabled = dialog->GetCheckBox(1).IsEnabled() || dialog->GetCheckBox(2).IsEnabled();
        EXPECT_FALSE(dialog->GetCheckBox(1).IsChecked());
        dialog->GetNameEdit().SetText(String("Newbie"));
        dialog->GetInitialsEdit().SetText(String("NB"));
        dialog->GetGroupList().SelectEntryPos(0);
        // Even a box ticked behind the dialog's back changes nothing.
        dialog->GetCheckBox(1).Check(true);
    };
    ScriptedResponder::Push(answer);
    list.OnNew(nullptr);
    EXPECT_FALSE(supervisorBoxEnabled);
    // The ticked box makes the whole record fail: no user is added, not even one without the flag.
    EXPECT_EQ(FindUserByName("Newbie"), nullptr);

    // The same entries without the tick. Kind and code are still set from the first answer, so
    // replacing the action is enough.
    answer.action = [&](void* d) {
        auto* dialog = static_cast<EditUserDialog*>(static_cast<ModalDialog*>(d));
        dialog->GetNameEdit().SetText(String("Newbie"));
        dialog->GetInitialsEdit().SetText(String("NB"));
        dialog->GetGroupList().SelectEntryPos(0);
    };
    ScriptedResponder::Push(answer);
    list.OnNew(nullptr);
    ASSERT_NE(FindUserByName("Newbie"), nullptr);
    EXPECT_FALSE(FindUserByName("Newbie")->IsSupervisor());
    // He cannot edit the supervisor's record.
    EXPECT_FALSE(MayEditUser(boss));
    // The added user counts as a change, and closing the changed list returns 1 and leaves the
    // users file on disk.
    EXPECT_TRUE(list.IsChanged());
    EXPECT_EQ(list.OnClose(nullptr), 1);
    EXPECT_TRUE(fs::exists(dir / "users.zub"));
}

TEST_F(ObjectBaseDialogTest, UserDialogChecksAndCancelRestores) {
    AddGroup("Dev", 10);
    AddUser("Anna", "Dev", false, false, true);
    User* bert = AddUser("Bert", "Dev", false, false, true);
    bert->SetInitials("BE");
    EditUserDialog dialog(nullptr, bert);
    Shot(dialog, "282_edit_user");
    // Goes through Type because the proposal is a reaction to typing: the first letters of the
    // three words give "COP".
    Type(dialog.GetNameEdit(), "Carl Otto Paul");
    EXPECT_EQ(dialog.GetInitialsEdit().GetText().Std(), "COP");   // proposed from the name
    // Set without Modify, so the initials stay "COP" and the name, already Anna's, is the one
    // thing in conflict. The second try turns this round with a free name and initials that are
    // taken.
    dialog.GetNameEdit().SetText(String("Anna"));
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(dialog.OnOk(nullptr), 0);
    dialog.GetNameEdit().SetText(String("Bertram"));
    dialog.GetInitialsEdit().SetText(String("Anna"));   // Anna's initials
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(dialog.OnOk(nullptr), 0);
    // One message for each refused OK, and none from the proposal of initials.
    EXPECT_EQ(LoggedTexts().size(), 2u);
    // Two refused attempts must leave no trace in the record: after Cancel the name and initials
    // are those from before the dialog.
    dialog.OnCancel(nullptr);
    EXPECT_STREQ(bert->GetName().GetStr(), "Bert");
    EXPECT_STREQ(bert->GetInitials().GetStr(), "BE");

    // His own record, without supervisor rights: the password only.
    app.LogIn(*bert);
    EditUserDialog own(nullptr, bert);
    EXPECT_FALSE(own.GetNameEdit().IsEnabled());
    EXPECT_FALSE(own.GetCheckBox(1).IsEnabled());
    EXPECT_TRUE(own.GetPasswordEdit().IsEnabled());
    // No Modify here, and OnOk still takes the new password from the field.
    own.GetPasswordEdit().SetText(String("new secret"));
    EXPECT_EQ(own.OnOk(nullptr), 1);
    EXPECT_TRUE(bert->CheckPassword("new secret"));
}

TEST_F(ObjectBaseDialogTest, PasswordFieldKeepsChangesOrRemovesThePassword) {
    AddGroup("Dev", 10);
    User* anna = AddUser("Anna", "Dev", false, false, true, "old");
    // Opened and confirmed untouched: the password stays.
    {
        EditUserDialog dialog(nullptr, anna);
        // The field shows something when a password exists, but confirming it untouched must not
        // store that text as a new password; the check for "old" afterwards proves it.
        EXPECT_FALSE(dialog.GetPasswordEdit().GetText().IsEmpty());   // there is one
        EXPECT_EQ(dialog.OnOk(nullptr), 1);
    }
    EXPECT_TRUE(anna->CheckPassword("old"));
    // A new text replaces it.
    {
        EditUserDialog dialog(nullptr, anna);
        Type(dialog.GetPasswordEdit(), "new");
        EXPECT_EQ(dialog.OnOk(nullptr), 1);
    }
    EXPECT_TRUE(anna->CheckPassword("new"));
    // An emptied field removes it: the empty password logs in.
    {
        EditUserDialog dialog(nullptr, anna);
        Type(dialog.GetPasswordEdit(), "");
        EXPECT_EQ(dialog.OnOk(nullptr), 1);
    }
    // Having no password and accepting the empty one go together, so both are checked.
    EXPECT_FALSE(anna->HasPassword());
    EXPECT_TRUE(anna->CheckPassword(""));
    // A user without a password shows an empty field, and stays without one.
    {
        // Here the field is empty from the start, unlike the step before, where it was emptied.
        // Confirming must give the same result and not create a password.
        EditUserDialog dialog(nullptr, anna);
        EXPECT_TRUE(dialog.GetPasswordEdit().GetText().IsEmpty());
        EXPECT_EQ(dialog.OnOk(nullptr), 1);
    }
    EXPECT_FALSE(anna->HasPassword());
    // Cancel after typing changes nothing.
    {
        EditUserDialog dialog(nullptr, anna);
        Type(dialog.GetPasswordEdit(), "typed");
        dialog.OnCancel(nullptr);
    }
    EXPECT_FALSE(anna->HasPassword());
}

TEST_F(ObjectBaseDialogTest, ASupervisorWhoRenamesHimselfWorksUnderTheNewNameAtOnce) {
    AddGroup("Admin", 100);
    User* boss = AddUser("Boss", "Admin", true, true, true);
    boss->SetInitials("BO");
    AddUser("Other", "Admin", false, false, true);
    app.LogIn(*boss);
    // The supervisor edits the record he is logged in with, so OnOk must also bring the
    // application's current user up to date, or it would go on under "Boss".
    EditUserDialog dialog(nullptr, boss);
    Type(dialog.GetNameEdit(), "Chief");
    dialog.GetInitialsEdit().SetText(String("CH"));
    ASSERT_EQ(dialog.OnOk(nullptr), 1);
    EXPECT_STREQ(app.GetCurrentUserName(), "Chief");
    EXPECT_STREQ(app.GetCurrentUser()->GetInitials().GetStr(), "CH");
    EXPECT_TRUE(app.GetCurrentUser()->IsSupervisor());
    // The record still counts as the current user although its name has changed.
    EXPECT_TRUE(app.IsCurrentUser(boss));
    // A stamp made now takes its creator from the current user's initials and its owner from his
    // group, so new elements carry "CH" at once, not "BO".
    const ElementStamp stamp;
    EXPECT_STREQ(stamp.GetCreator().GetStr(), "CH");
    EXPECT_STREQ(stamp.GetOwnerGroup().GetStr(), "Admin");
    // Renaming another user leaves the current one alone.
    User* other = FindUserByName("Other");
    ASSERT_NE(other, nullptr);
    EditUserDialog second(nullptr, other);
    Type(second.GetNameEdit(), "Another");
    ASSERT_EQ(second.OnOk(nullptr), 1);
    EXPECT_STREQ(app.GetCurrentUserName(), "Chief");
}

TEST_F(ObjectBaseDialogTest, GroupLevelButtonsStopAt990AndGroupsInUseStay) {
    // Starts just below the limit of the buttons: the first step up from 985 gives 990, the second
    // leaves it there.
    UserGroup* dev = AddGroup("Dev", 985);
    AddUser("Anna", "Dev", false, false, true);
    EditGroupDialog dialog(nullptr, dev);
    Shot(dialog, "283_edit_group");
    dialog.OnUp(nullptr);
    EXPECT_EQ(dialog.GetLevelEdit().GetText().Std(), "990");
    dialog.OnUp(nullptr);
    EXPECT_EQ(dialog.GetLevelEdit().GetText().Std(), "990");
    // The field accepts more than the buttons reach: 999 is stored, while 1000 is refused below
    // and the group keeps 999.
    dialog.GetLevelEdit().SetText(String("999"));
    EXPECT_EQ(dialog.OnOk(nullptr), 1);
    EXPECT_EQ(dev->GetLevel(), 999);
    EditGroupDialog again(nullptr, dev);
    again.GetLevelEdit().SetText(String("1000"));
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(again.OnOk(nullptr), 0);
    again.OnCancel(nullptr);
    EXPECT_EQ(dev->GetLevel(), 999);

    UserGroupListDialog list(nullptr, false);
    list.GetList().SelectEntryPos(0);
    list.OnSelect(nullptr);
    // Two answers in the order of the boxes: Yes to the question whether to delete, then OK to the
    // message that refuses because Anna is still in the group.
    ScriptedResponder::PushButton(MessageResultYes);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(list.OnDelete(nullptr), 0);
    EXPECT_EQ(app.GetGroupList().Count(), 1);
    EXPECT_EQ(LoggedTexts().back(), "There are users in this group. Delete these users first.");
}

// ---------------------------------------------------------------------------
// Automatic save and backups

TEST_F(ObjectBaseDialogTest, AutoSaveDialogStepsChecksAndStores) {
    ObjectBase* base = Base();
    AutoSaveDialog dialog(nullptr, base);
    Shot(dialog, "8966_auto_save");
    // The arrows wrap round at the ends of the range: up from 60 gives 5, down from 5 gives 60.
    // The repeat field does the same with 1 as its lower end, so down from 1 gives 60.
    dialog.GetIntervalField().SetText(String("60"));
    dialog.OnIntervalUp(nullptr);
    EXPECT_EQ(dialog.GetIntervalField().GetText().Std(), "5");
    dialog.OnIntervalDown(nullptr);
    EXPECT_EQ(dialog.GetIntervalField().GetText().Std(), "60");
    dialog.GetRepeatField().SetText(String("1"));
    dialog.OnRepeatDown(nullptr);
    EXPECT_EQ(dialog.GetRepeatField().GetText().Std(), "60");

    // A value below the range is told and replaced by the limit, so 4 becomes 5 in the field.
    // Validate still returns false and the object base keeps its 10, so the user sees the
    // corrected value before it is stored.
    dialog.GetIntervalField().SetText(String("4"));
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(dialog.GetIntervalField().GetText().Std(), "5");
    EXPECT_EQ(LoggedTexts().back(), "Smallest allowed value is 5");
    EXPECT_EQ(AutoSaveFrequency(*base), 10);
    dialog.GetRepeatField().SetText(String("61"));
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(LoggedTexts().back(), "Largest allowed value is 60");
    // The repeat field is not set again after the refused 61, yet Validate now succeeds and stores
    // 60: the field was corrected to its upper limit.
    dialog.GetQueryBox().Check(false);
    EXPECT_TRUE(dialog.Validate());
    EXPECT_EQ(AutoSaveFrequency(*base), 5);
    EXPECT_EQ(AutoSaveRepeat(*base), 60);
    EXPECT_FALSE(QueryAutoSave(*base));
    // Storing these settings does not mark the object base as modified.
    EXPECT_FALSE(IsModified(*base));

    // Switching it off warns each time while Warnings are on.
    SetWarnings(*base, true);
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultOk);
    // Check sets the button, and the test then calls the handler itself.
    dialog.GetDeactivatedButton().Check(true);
    dialog.OnActivation(nullptr);
    EXPECT_EQ(LoggedTexts().size(), 1u);
    EXPECT_FALSE(dialog.GetIntervalField().IsEnabled());
    SetWarnings(*base, false);
    // No answer is queued this time: with warnings off no box may come up, and the log still holds
    // the one from before.
    dialog.OnActivation(nullptr);
    EXPECT_EQ(LoggedTexts().size(), 1u);
    EXPECT_TRUE(dialog.Validate());
    EXPECT_FALSE(AutoSaveOn(*base));
}

TEST_F(ObjectBaseDialogTest, BackupCountMustBeOneTo999) {
    BackupFilesDialog dialog(nullptr, true, 999);
    Shot(dialog, "9108_backup_files");
    // The numbers just outside the range at both ends, a number with a letter after it, an empty
    // field and a negative number. Each must be refused with a message of its own, hence one
    // queued OK per pass.
    for (const char* bad : {"0", "1000", "12a", "", "-1"}) {
        SCOPED_TRACE(bad);
        dialog.GetCountEdit().SetText(String(bad));
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_EQ(dialog.OnOk(nullptr), 0);
    }
    dialog.GetOffButton().Check(true);
    dialog.UpdateControls(nullptr);
    EXPECT_FALSE(dialog.GetCountEdit().IsEnabled());
    // The loop left "-1" in the field, so a valid count is put back before OK. With backups off
    // the dialog still gives this count.
    dialog.GetCountEdit().SetText(String("999"));
    EXPECT_EQ(dialog.OnOk(nullptr), 1);
    EXPECT_FALSE(dialog.IsOn());
    EXPECT_EQ(dialog.GetCount(), 999);
}

// ---------------------------------------------------------------------------
// Edit access

TEST_F(ObjectBaseDialogTest, AssignGivesGroupsOnlyWhereTheUserMay) {
    AddGroup("Low", 5);
    AddGroup("High", 50);
    AddGroup("Other", 1);
    User* low = AddUser("Lou", "Low", false, false, true);
    app.LogIn(*low);
    ObjectBase* base = Base();
    // One class belongs to the user's own group, of level 5, the other to a group of level 50. He
    // may give away the first but not the second.
    AddOwnedElements(*base, "Mine", "Low");
    AddOwnedElements(*base, "Theirs", "High");
    // Clears the flag after the setup, so that a set flag later can come from OnAssign alone.
    SetModified(*base, false);
    EditAccessDialog dialog(nullptr, base, nullptr);
    Shot(dialog, "303_edit_access");
    // Both classes are listed, also the one whose owner he may not change.
    EXPECT_EQ(dialog.GetObjectList().GetEntryCount(), 2u);
    EXPECT_FALSE(dialog.GetSelectedClassesButton().IsEnabled());

    // Without a chosen group OnAssign shows a message and returns 0.
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(dialog.OnAssign(nullptr), 0);   // no group chosen
    EXPECT_EQ(LoggedTexts().size(), 1u);
    dialog.GetGroupList().SelectEntryPos(2);   // Other
    dialog.OnAssign(nullptr);   // nothing selected: nothing marked
    EXPECT_FALSE(IsModified(*base));
    dialog.GetObjectList().SelectEntryPos(0);
    // Adds to the selection instead of replacing it, so the next OnAssign meets one class it may
    // change and one it must skip. The refused class does not stop the other from being assigned.
    dialog.GetObjectList().SelectEntryPos(1);
    dialog.OnAssign(nullptr);
    EXPECT_TRUE(IsModified(*base));
    EXPECT_EQ(OwnerOfClass(*base, "Mine"), "Other");
    EXPECT_EQ(OwnerOfClass(*base, "Theirs"), "High");   // not his to give away

    // "Other" is still the chosen group, so the selection becomes the class it now owns: "Mine"
    // stays selected and "Theirs" is dropped.
    dialog.OnSelectObjects(nullptr);
    ASSERT_EQ(dialog.GetObjectList().GetSelectEntryCount(), 1u);
    EXPECT_EQ(dialog.GetObjectList().GetSelectEntry().Std(), "Mine");
    dialog.GetKindButton(1).Check(true);
    dialog.ShowModules(nullptr);
    EXPECT_EQ(dialog.GetMode(), 645);
    EXPECT_FALSE(dialog.GetSelectedClassesButton().IsEnabled());
}

// ---------------------------------------------------------------------------
// Statistics, about, new object base

TEST_F(ObjectBaseDialogTest, StatisticsDialogShowsTheWholeTableInAGrid) {
    DocTable table(3, 4);
    // The other three columns keep the weight 1, so the weights add up to 5.
    table.ColumnWidth(0) = 2;
    table.SetCell(0, 0, "Number of:", 200);
    table.SetCell(1, 0, "all classes", 201);
    table.SetCell(1, 3, "12", 207);
    table.SetCell(2, 1, "5\r\n3 public\r\n1 protected\r\n1 private", 203);
    StatisticsDialog dialog(nullptr, table);
    GridList& grid = dialog.GetTable();

    // The grid fills the dialog less a menu bar's height both ways.
    const long bar = System::GetMenuBarHeightPixel();
    const Size inner = dialog.GetOutputSizePixel();
    EXPECT_EQ(grid.GetPosPixel(), Point(0, 0));
    EXPECT_EQ(grid.GetSizePixel(), Size(inner.Width() - bar, inner.Height() - bar));
    EXPECT_TRUE(grid.IsVisible());

    // Columns share the width by their weights 2, 1, 1, 1.
    ASSERT_EQ(grid.GetColumnCount(), 4);
    const long w = grid.GetViewSizePixel().Width();
    // Multiplies before dividing, as the rounding depends on the order: with a width of 503 the
    // first column gets 1006 / 5 = 201, while twice a single share of 100 would be 200.
    EXPECT_EQ(grid.GetColumnWidth(0), uint16_t(w * 2 / 5));
    for (uint16_t c = 1; c < 4; ++c) EXPECT_EQ(grid.GetColumnWidth(c), uint16_t(w / 5)) << c;

    // One row per table row, the cell texts copied.
    ASSERT_EQ(grid.GetItemCount(), 3);
    EXPECT_EQ(grid.GetCellText(0, 0).Std(), "Number of:");
    EXPECT_EQ(grid.GetCellText(1, 3).Std(), "12");
    EXPECT_EQ(grid.GetCellText(2, 1).Std(), "5\r\n3 public\r\n1 protected\r\n1 private");
    // The four-line cell makes its row the tallest.
    EXPECT_GT(grid.GetItemRect(2).GetHeight(), 3 * grid.GetItemRect(1).GetHeight() / 2);
    // Selects a row so that the picture also shows a selection.
    grid.SelectItemPos(1);
    Shot(dialog, "statistics");

    // The object base's own 35 x 4 table.
    ObjectBaseStatistics stats;
    stats.classes.Add(false, 12);
    stats.classes.Add(true, 3);
    const std::unique_ptr<DocTable> full = BuildStatisticsTable(stats);
    StatisticsDialog statistics(nullptr, *full);
    EXPECT_EQ(statistics.GetTable().GetItemCount(), 35);
    EXPECT_EQ(statistics.GetTable().GetColumnCount(), 4);
    // Compares every cell with its source, so a swapped row or column would show up, too.
    for (int32_t r = 0; r < 35; ++r)
        for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(statistics.GetTable().GetCellText(r, c).Std(), full->GetCell(r, c));
    Shot(statistics, "statistics_35x4");
}

TEST_F(ObjectBaseDialogTest, AboutAndNewObjectBaseDialogsLookRight) {
    AboutDialog about(nullptr);
    Shot(about, "287_about");
    fs::create_directories(dir / "template");
    testsupport::WriteFileBytes(dir / "template" / "base.zub", "x");
    // The catalogue maps a template's file name to its description; the dialog joins the two to
    // "base.zub: A basic layout".
    Config catalogue(String((dir / "template" / "contents.ini").string()));
    catalogue.SetGroup(String("Templates"));
    catalogue.WriteKey(String("base.zub"), String("A basic layout"));
    // Writes the keys to disk before the dialog is made, which reads the folder's contents.
    catalogue.Flush();
    NewObjectBaseDialog::SetTemplateDirectory(String((dir / "template").string()));
    NewObjectBaseDialog dialog(nullptr);
    // The directory is a static setting and can be cleared right after the constructor, because
    // the list has been filled by then.
    NewObjectBaseDialog::SetTemplateDirectory(String());
    Shot(dialog, "8827_new_object_base");
    // The one template stands at position 1. Position 0 is the choice without a template, selected
    // at first, which leaves the database and settings controls enabled.
    ASSERT_EQ(dialog.GetTemplateList().GetEntryCount(), 2u);
    EXPECT_EQ(dialog.GetTemplateList().GetEntry(1).Std(), "base.zub: A basic layout");
    EXPECT_EQ(dialog.GetTemplateList().GetSelectEntryPos(), 0u);
    EXPECT_TRUE(dialog.GetDatabaseButton(0).IsChecked());
    EXPECT_TRUE(dialog.GetSettingsButton(0).IsEnabled());
    dialog.GetTemplateList().SelectEntryPos(1);
    dialog.OnTemplateSelect(nullptr);
    // With a template chosen, the database and settings controls are locked, while the backup box
    // remains free.
    EXPECT_FALSE(dialog.GetDatabaseButton(0).IsEnabled());
    EXPECT_FALSE(dialog.GetSettingsButton(4).IsEnabled());
    EXPECT_TRUE(dialog.GetBackupBox().IsEnabled());
}

// The proposed file is a fixed text: shown as the path is written (a "~" or
// "&" in a folder name is no mnemonic), without the frame of an input field,
// and the keys typed in the dialog never reach it: the letter after the "~"
// with Alt leads nowhere, least of all to "Select..." and its file dialog.
TEST_F(ObjectBaseDialogTest, NewObjectBaseShowsItsFileAsAFixedTextThatKeysDoNotReach) {
    const fs::path folder = dir / "R&D~sketches";
    fs::create_directories(folder);
    // The current folder belongs to the whole process, so it is remembered here and restored at
    // the end, before the temporary folder is removed.
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    NewObjectBaseDialog::SetTemplateDirectory(String((dir / "none").string()));
    {
        NewObjectBaseDialog dialog(nullptr);
        // Takes the folder from current_path instead of the variable above, as the system may
        // report a temporary folder reached through a link under its real path.
        const std::string expected = (fs::current_path() / "unnamed.zub").string();
        // Goes down to the Qt widget to check what is really shown: the dialog's own GetText could
        // give the plain path even if the label had altered it.
        auto* label = qobject_cast<QLabel*>(GetFrameWidget(&dialog.GetFileNameText()));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), expected);
        EXPECT_EQ(dialog.GetFileNameText().GetText().Std(), expected);
        EXPECT_EQ(label->frameWidth(), 0) << "framed as an input field";
        dialog.Show();
        dialog.GetOkButton().GrabFocus();
        // Lets the waiting events run, so that the focus has settled before it is read.
        Pump();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // No control of the dialog has the mnemonic S.
        TypeKey(Qt::Key_S, "", Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), focus) << "Alt+S moved the focus";
        EXPECT_EQ(label->text().toStdString(), expected);
        // The file dialog behind "Select..." would have left an entry in the log.
        EXPECT_TRUE(ScriptedResponder::Log().empty()) << "a dialog was asked for";
        dialog.Hide();
    }
    NewObjectBaseDialog::SetTemplateDirectory(String());
    fs::current_path(previous);
}

TEST_F(ObjectBaseDialogTest, DefaultInheritanceButtonRunsTheInstalledDialogOnTheNewBase) {
    NewObjectBaseDialog::SetTemplateDirectory(String((dir / "none").string()));
    {
        NewObjectBaseDialog dialog(nullptr);
        EXPECT_FALSE(dialog.GetSettingsButton(2).IsEnabled()) << "nothing to run";
    }
    ObjectBase* seen = nullptr;
    // The runner is a static setting that holds a reference to a local variable, so it must be
    // cleared before this test ends. It is installed before the second dialog is made, whose
    // button is then enabled.
    NewObjectBaseDialog::DefaultInheritanceRunner() = [&seen](ObjectBase& base, Window*) { seen = &base; };
    {
        NewObjectBaseDialog dialog(nullptr);
        ASSERT_TRUE(dialog.GetSettingsButton(2).IsEnabled());
        dialog.GetSettingsButton(2).Click();
        // The runner gets the object base the dialog is working on, not another one.
        EXPECT_EQ(seen, dialog.GetObjectBase());
    }
    NewObjectBaseDialog::DefaultInheritanceRunner() = nullptr;
    NewObjectBaseDialog::SetTemplateDirectory(String());
}

TEST_F(ObjectBaseDialogTest, NewObjectBaseRefusesAnOpenFileAndMovesToTheTemplateFolder) {
    const fs::path startFolder = fs::current_path();
    fs::create_directories(dir / "template");
    NewObjectBaseDialog::SetTemplateDirectory(String((dir / "none").string()));
    const fs::path firstPath = dir / "first.zub";
    ObjectBase* first = nullptr;
    {
        NewObjectBaseDialog dialog(nullptr);
        // The path is a static value, set after the constructor and before OK, so the file is made
        // here and not under the proposed name.
        NewObjectBaseDialog::NewObjectBasePath() = DirEntry(String(firstPath.string()));
        dialog.GetOkButton().Click();
        // The new object base outlives its dialog. It is not in the fixture's list, so the test
        // discards it itself at the end.
        first = dialog.GetObjectBase();
    }
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(fs::exists(firstPath));
    // Kept to prove below that a refused attempt does not touch the file.
    const std::string written = testsupport::ReadFileBytes(firstPath);

    // The file of the open object base, also spelt otherwise, is refused.
    for (const fs::path& spelling : {firstPath, dir / "template" / ".." / "first.zub"}) {
        SCOPED_TRACE(spelling.string());
        NewObjectBaseDialog dialog(nullptr);
        ObjectBase* working = dialog.GetObjectBase();
        NewObjectBaseDialog::NewObjectBasePath() = DirEntry(String(spelling.string()));
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(MessageResultOk);
        dialog.GetOkButton().Click();
        const std::vector<std::string> texts = LoggedTexts();
        ASSERT_EQ(texts.size(), 1u);
        // Looks for the resource text within the message instead of comparing the whole, as the
        // message may hold more than that text.
        EXPECT_NE(texts[0].find(LoadResString(2051).Std()), std::string::npos) << texts[0];
        EXPECT_EQ(dialog.GetObjectBase(), working) << "nothing was made";
        EXPECT_TRUE(dialog.GetOkButton().IsEnabled()) << "another path can be chosen";
        EXPECT_EQ(testsupport::ReadFileBytes(firstPath), written);
    }

    // A template's folder becomes the current folder.
    fs::copy_file(firstPath, dir / "template" / "base.zub");
    // The template is a copy of a file the dialog itself has written, so it can really be loaded
    // when OK is clicked.
    NewObjectBaseDialog::SetTemplateDirectory(String((dir / "template").string()));
    ObjectBase* second = nullptr;
    {
        NewObjectBaseDialog dialog(nullptr);
        dialog.GetTemplateList().SelectEntryPos(1);
        dialog.OnTemplateSelect(nullptr);
        NewObjectBaseDialog::NewObjectBasePath() = DirEntry(String((dir / "second.zub").string()));
        dialog.GetOkButton().Click();
        second = dialog.GetObjectBase();
    }
    EXPECT_TRUE(fs::exists(dir / "second.zub"));
    // Both sides are made canonical, so that links in the temporary path make no difference.
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir / "template"));
    // Leaves the template folder before the fixture removes it.
    fs::current_path(startFolder);
    NewObjectBaseDialog::SetTemplateDirectory(String());
    DiscardObjectBase(second);
    DiscardObjectBase(first);
}

// Needs no application services, just a folder to look in, so it does without the fixture.
TEST(NewObjectBaseNameTest, DefaultNameKeepsSevenCharacters) {
    testsupport::TempDir dir;
    EXPECT_EQ(NewObjectBaseDialog::DefaultFileName(String(dir.Str())).Std(), "unnamed.zub");
    testsupport::WriteFileBytes(dir / "unnamed.zub", "");
    EXPECT_EQ(NewObjectBaseDialog::DefaultFileName(String(dir.Str())).Std(), "unname1.zub");
    // Fills all the names with one digit. The number takes the place of the last letters to keep
    // the length: "unname" and 1 make seven characters, and so do "unnam" and 10.
    for (int n = 1; n <= 9; ++n) testsupport::WriteFileBytes(dir / ("unname" + std::to_string(n) + ".zub"), "");
    EXPECT_EQ(NewObjectBaseDialog::DefaultFileName(String(dir.Str())).Std(), "unnam10.zub");
}

}  // namespace
