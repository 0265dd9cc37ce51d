/*
 * Checks who may change users and groups by logging in four sample users in turn and asking the
 * rights functions. Those functions take no acting user: they judge by whoever app.LogIn named
 * last, so each test logs in before it asks. Edits are made on a copy of a record, which
 * ApplyUserEdit either carries over to the live one or refuses, leaving the live one as it was.
 * Deleting is tried with and without the right, and the list counts show whether anything went.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objectbase/users.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

class UserRightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cheap hashing keeps the password checks quick. The switch is set through a free function
        // and not held by the fixture, so TearDown has to turn it off again for the tests that
        // follow.
        SetFastPasswordHashing(true);
        app.GetGroupList().Append(new UserGroup("Dev", 1));
        app.GetGroupList().Append(new UserGroup("Empty", 1));
        boss = Add("Boss", "BO", true, false, true);
        adder = Add("Adder", "AD", false, true, true);
        plain = Add("Plain", "PL", false, false, true);
        fixed = Add("Fixed", "FI", false, false, false);
    }
    void TearDown() override { SetFastPasswordHashing(false); }

    User* Add(const char* name, const char* initials, bool supervisor, bool canAdd, bool canChange) {
        auto* user = new User(name, initials, supervisor);
        user->SetGroupName("Dev");
        user->SetCanAddUsers(canAdd);
        user->SetCanChangePassword(canChange);
        app.GetUserList().Append(user);
        return user;
    }

public:
    testsupport::TempDir dir;
    // Must stand after dir: members are built in the order of declaration, and the three paths
    // come from dir. Destruction runs the other way, so app is gone before its directory is.
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    User* boss = nullptr;
    User* adder = nullptr;
    User* plain = nullptr;
    User* fixed = nullptr;
};

TEST_F(UserRightsTest, RightsTable) {
    struct Case {
        User* UserRightsTest::*who;
        bool groups, create;
        // may edit: boss, adder, plain, fixed
        bool edit[4];
        bool remove;
    } cases[] = {
        {&UserRightsTest::boss, true, true, {true, true, true, true}, true},
        // Can add users: other non-supervisors, never a supervisor's record.
        {&UserRightsTest::adder, false, true, {false, true, true, true}, false},
        // Only his own record, for the password.
        {&UserRightsTest::plain, false, false, {false, false, true, false}, false},
        // Not even that when his record forbids it.
        {&UserRightsTest::fixed, false, false, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        User* me = this->*c.who;
        app.LogIn(*me);
        const char* name = me->GetName().GetStr();
        EXPECT_EQ(MayEditGroups(), c.groups) << name;
        EXPECT_EQ(MayCreateUser(), c.create) << name;
        const User* targets[4] = {boss, adder, plain, fixed};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(MayEditUser(targets[i]), c.edit[i]) << name << " edits " << targets[i]->GetName().GetStr();
        EXPECT_EQ(MayDeleteUser(plain), c.remove) << name;
    }
}

TEST_F(UserRightsTest, OnlyASupervisorGrantsTheTwoFlags) {
    app.LogIn(*adder);
    // A user made by one who can add users is no supervisor.
    std::unique_ptr<User> fresh(MakeNewUser());
    EXPECT_FALSE(fresh->IsSupervisor());
    EXPECT_TRUE(fresh->CanChangePassword());
    EXPECT_FALSE(fresh->CanAddUsers());

    User edited = *plain;
    edited.SetSupervisor(true);
    EXPECT_FALSE(ApplyUserEdit(*plain, edited));
    EXPECT_FALSE(plain->IsSupervisor());
    // Copied afresh so that the supervisor flag set above is gone and the refusal can come only
    // from the one flag changed here.
    edited = *plain;
    edited.SetCanAddUsers(true);
    EXPECT_FALSE(ApplyUserEdit(*plain, edited));
    EXPECT_FALSE(plain->CanAddUsers());
    // He cannot take his own flag away either, nor touch a supervisor.
    edited = *adder;
    edited.SetCanAddUsers(false);
    EXPECT_FALSE(ApplyUserEdit(*adder, edited));
    edited = *boss;
    edited.SetPassword("mine");
    EXPECT_FALSE(ApplyUserEdit(*boss, edited));
    EXPECT_FALSE(boss->CheckPassword("mine"));
    // Everything else of another user he may change.
    edited = *plain;
    edited.SetName("Plainer");
    edited.SetLocked(true);
    edited.SetPassword("pw");
    EXPECT_TRUE(ApplyUserEdit(*plain, edited));
    EXPECT_STREQ(plain->GetName().GetStr(), "Plainer");
    EXPECT_TRUE(plain->IsLocked());
    EXPECT_TRUE(plain->CheckPassword("pw"));

    app.LogIn(*boss);
    std::unique_ptr<User> bossMade(MakeNewUser());
    EXPECT_TRUE(bossMade->IsSupervisor());
    // plain now carries the name, lock and password that adder gave him, and the fresh copy holds
    // them too, so only the two flags differ.
    edited = *plain;
    edited.SetSupervisor(true);
    edited.SetCanAddUsers(true);
    EXPECT_TRUE(ApplyUserEdit(*plain, edited));
    EXPECT_TRUE(plain->IsSupervisor());
    EXPECT_TRUE(plain->CanAddUsers());
}

TEST_F(UserRightsTest, OwnRecordOnlyThePassword) {
    app.LogIn(*plain);
    EXPECT_TRUE(MayEditOnlyPassword(plain));
    User edited = *plain;
    edited.SetPassword("new");
    EXPECT_TRUE(ApplyUserEdit(*plain, edited));
    EXPECT_TRUE(plain->CheckPassword("new"));
    edited = *plain;
    // The group exists, so the refusal is about the right and not about an unknown group name.
    edited.SetGroupName("Empty");
    EXPECT_FALSE(ApplyUserEdit(*plain, edited));
    EXPECT_STREQ(plain->GetGroupName().GetStr(), "Dev");
    edited = *plain;
    edited.SetCanChangePassword(false);
    EXPECT_FALSE(ApplyUserEdit(*plain, edited));
    // Others' records stay closed.
    edited = *fixed;
    edited.SetPassword("x");
    EXPECT_FALSE(ApplyUserEdit(*fixed, edited));

    app.LogIn(*adder);
    // The right to add users does not open one's own record: there adder is held to the password,
    // while plain's record is open to him beyond that.
    EXPECT_TRUE(MayEditOnlyPassword(adder));
    EXPECT_FALSE(MayEditOnlyPassword(plain));
}

TEST_F(UserRightsTest, DeletingGroupsAndUsers) {
    app.LogIn(*adder);
    // The group has no users, so only the missing right can refuse this; the same call succeeds
    // for boss below.
    EXPECT_FALSE(DeleteGroup(FindGroup("Empty")));
    EXPECT_FALSE(DeleteUser(plain));
    EXPECT_EQ(app.GetUserList().Count(), 4);
    app.LogIn(*boss);
    // A group with users stays.
    EXPECT_FALSE(DeleteGroup(FindGroup("Dev")));
    EXPECT_TRUE(DeleteGroup(FindGroup("Empty")));
    EXPECT_EQ(FindGroup("Empty"), nullptr);
    EXPECT_TRUE(DeleteUser(plain));
    // Looked up by name, since the pointer plain must not be followed once the user is deleted.
    EXPECT_EQ(FindUserByName("Plain"), nullptr);
    EXPECT_EQ(app.GetUserList().Count(), 3);
}

}  // namespace
