// The whole program run: start, login, tips, a menu command, Exit.
#include <cstdio>

#include "gui/modeless_dialog.h"
#include "objectbase/users.h"
#include "platform/gui/dialog.h"
#include "platform/gui/menu.h"
#include "platform/tools/config.h"
#include "shell/main_window.h"
#include "shell/tips_window.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Runs the test's own steps as user event 100 inside the message loop.
class ScriptedApp : public ZubApp {
public:
    using ZubApp::ZubApp;
    std::function<void()> script;
    void UserEvent(uint32_t event, void* data) override {
        if (event == 100) {
            if (script) script();
            return;
        }
        ZubApp::UserEvent(event, data);
    }
};

void WriteOneUser(const std::string& path) {
    IndexedList groups, users;
    groups.Append(new UserGroup("Staff", 1));
    auto* user = new User("Ann", "A", false);
    user->SetGroupName("Staff");
    users.Append(user);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WriteUsers(file, groups, users));
    std::fclose(file);
}

}  // namespace

TEST_F(ShellTest, StartLoginTipsMenuCommandAndExit) {
    SetFastPasswordHashing(true);
    WriteOneUser((dir / "users.zub").string());
    ScriptedApp scripted(String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                         String((dir / "users.zub").string()));
    int logins = 0;
    GetShellServices().runLogin = [&](Window* parent) {
        ++logins;
        ModalDialog dialog(parent);
        dialog.SetText("Login");
        return dialog.Execute() == 1;
    };
    ScriptedAnswer login;
    login.kind = DialogKind::Modal;
    login.code = 1;
    ScriptedResponder::Push(login);

    bool statusBarBefore = false, statusBarAfter = false, tipsShown = false, helpReached = false;
    std::vector<int> steps;
    scripted.SetStepObserver([&](int step) {
        steps.push_back(step);
        // Behind user event 1 (login, files, tips) in the queue.
        if (step == 33) scripted.PostUserEvent(100, nullptr);
    });
    scripted.script = [&] {
        tipsShown = GetTipsWindow() && GetTipsWindow()->IsVisible();
        MenuBar* bar = scripted.GetInstalledMenuBar();
        statusBarBefore = scripted.IsStatusBarShown();
        // Commands by id through the menu bar, as a click would choose them.
        bar->SelectItem(908);
        statusBarAfter = scripted.IsStatusBarShown();
        helpReached = bar->SelectItem(8997);
        bar->SelectItem(361);
    };
    static char prog[] = "modeler";
    static char* argv[] = {prog, nullptr};
    scripted.Main(1, argv);

    EXPECT_EQ(logins, 1);
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_TRUE(tipsShown);
    EXPECT_TRUE(statusBarBefore);
    EXPECT_FALSE(statusBarAfter);
    EXPECT_TRUE(helpReached);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 37);
    // Nothing is left running or open.
    EXPECT_EQ(scripted.GetMainWin(), nullptr);
    EXPECT_EQ(GetTipsWindow(), nullptr);
    EXPECT_TRUE(GetModelessDialogs().empty());
    EXPECT_FALSE(scripted.GetTimer().IsActive());
    EXPECT_EQ(scripted.GetObjectBaseCount(), 0u);
    EXPECT_EQ(scripted.GetAppMenu(), nullptr);
    // The tips stored their option before the settings file was closed.
    EXPECT_NE(testsupport::ReadFileBytes(dir / "zub.ini").find("ShowTips=1"), std::string::npos);
    EXPECT_NE(testsupport::ReadFileBytes(dir / "zub.ini").find("StatusBar=0"), std::string::npos);
}
