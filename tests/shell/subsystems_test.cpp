// The program's start-up connects the subsystems: an object base opened
// through the menu, and menu items enabled exactly for the built commands.
#include <filesystem>

#include "commands/object_base_commands.h"
#include "diagrams/window/inheritance_window.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "platform/gui/window.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/menu.h"
#include "platform/tools/config.h"
#include "shell/main_window.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

// The program started with its subsystems, and an empty object base file.
class ConnectedShellTest : public ShellTest {
protected:
    fs::path StartWithAFile() {
        const fs::path file = dir / "model.zub";
        Make();
        app->SetConnectSubsystems(true);
        Start();
        ObjectBase written;
        EXPECT_TRUE(ObjectBaseDocument::Save(written, nullptr, String(file.string())));
        return file;
    }
};

TEST_F(ConnectedShellTest, ConnectedStartOpensABaseFromTheMenuAndEnablesOnlyBuiltCommands) {
    const fs::path file = StartWithAFile();
    MenuBar* bar = app->GetInstalledMenuBar();
    ASSERT_NE(bar, nullptr);
    // "New..." has its dialog now.
    EXPECT_TRUE(bar->IsItemEnabled(8609));
    EXPECT_TRUE(bar->IsItemEnabled(654));

    ScriptedResponder::PushFile(String(file.string()));
    EXPECT_TRUE(bar->SelectItem(693));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    ASSERT_EQ(app->GetObjectBaseCount(), 1u);
    ObjectBase* base = app->GetObjectBase(0);
    EXPECT_EQ(app->GetCurrentObjectBase(), base);
    EXPECT_EQ(ObjectBaseDocument::FindOpen(String(file.string())), base);
    ASSERT_FALSE(app->GetHistory().empty());
    EXPECT_EQ(app->GetHistory()[0].Std(), file.string());

    // The bar of an object base window: Save, the dialog commands and the
    // quick reference are built.
    app->SetZubWinMenu();
    bar = app->GetInstalledMenuBar();
    for (uint16_t id : {669, 686, 740, 764, 767, 750}) {
        EXPECT_TRUE(IsCommandAnnounced(id)) << id;
        EXPECT_TRUE(bar->IsItemEnabled(id)) << id;
    }
    // The inheritance window can be made; the relationship window not yet.
    EXPECT_TRUE(IsObjectBaseCommandBuilt(9070));
    EXPECT_TRUE(IsCommandAnnounced(9070));
    // Close reaches the object base's own command through the menu.
    EXPECT_TRUE(bar->IsItemEnabled(7900));
    bar->SelectItem(7900);
    EXPECT_EQ(app->GetObjectBaseCount(), 0u);
}

TEST_F(ConnectedShellTest, NewRelationshipWindowOpensItWithItsMenuBar) {
    const fs::path file = StartWithAFile();
    ScriptedResponder::PushFile(String(file.string()));
    ASSERT_TRUE(app->GetInstalledMenuBar()->SelectItem(693));
    ASSERT_EQ(app->GetObjectBaseCount(), 1u);
    ObjectBase* base = app->GetObjectBase(0);
    // Both diagram windows are built.
    EXPECT_TRUE(IsCommandAnnounced(9040));
    EXPECT_TRUE(IsCommandAnnounced(9070));
    const int before = base->GetGraphWindows().Count();
    const uint16_t tabsBefore = app->GetMainWin()->GetTabBar().GetTabCount();
    ASSERT_TRUE(static_cast<MainWindow*>(app->GetMainWindow())->ExecuteCommand(9040));
    for (int i = 0; i < 5; ++i) app->Reschedule();
    ASSERT_EQ(base->GetGraphWindows().Count(), before + 1);
    base->GetGraphWindows().Last();
    auto* window = static_cast<ObjectBaseWindow*>(base->GetGraphWindows().Current());
    EXPECT_EQ(window->GetWindowType(), 1);
    auto* kel = dynamic_cast<MDIWindow*>(window);
    ASSERT_NE(kel, nullptr);
    kel->Activate();
    EXPECT_EQ(app->GetMenuMode(), 3);
    // The window's own commands are enabled on its bar.
    EXPECT_TRUE(app->GetInstalledMenuBar()->IsItemEnabled(846));
    EXPECT_TRUE(IsCommandAnnounced(660));

    // New inheritance window: a window of type 0 whose activation installs its bar (mode 2).
    ASSERT_TRUE(static_cast<MainWindow*>(app->GetMainWindow())->ExecuteCommand(9070));
    for (int i = 0; i < 5; ++i) app->Reschedule();
    ASSERT_EQ(base->GetGraphWindows().Count(), before + 2);
    base->GetGraphWindows().Last();
    auto* inheritance = static_cast<ObjectBaseWindow*>(base->GetGraphWindows().Current());
    EXPECT_EQ(inheritance->GetWindowType(), 0);
    // Each diagram window has its tab in the main window.
    EXPECT_EQ(app->GetMainWin()->GetTabBar().GetTabCount(), tabsBefore + 2);
    auto* zub = dynamic_cast<MDIWindow*>(inheritance);
    ASSERT_NE(zub, nullptr);
    zub->Activate();
    EXPECT_EQ(app->GetMenuMode(), 2);
}

TEST_F(ConnectedShellTest, InheritanceFontCommandSetsTheProgramsClassFont) {
    const fs::path file = StartWithAFile();
    ScriptedResponder::PushFile(String(file.string()));
    ASSERT_TRUE(app->GetInstalledMenuBar()->SelectItem(693));
    ASSERT_EQ(app->GetObjectBaseCount(), 1u);
    ObjectBase* base = app->GetObjectBase(0);
    ASSERT_TRUE(static_cast<MainWindow*>(app->GetMainWindow())->ExecuteCommand(9070));
    for (int i = 0; i < 5; ++i) app->Reschedule();
    base->GetGraphWindows().Last();
    auto* zub = dynamic_cast<MDIWindow*>(static_cast<ObjectBaseWindow*>(base->GetGraphWindows().Current()));
    ASSERT_NE(zub, nullptr);
    zub->Activate();
    MenuBar* bar = app->GetInstalledMenuBar();
    ASSERT_TRUE(bar->IsItemEnabled(710));
    EXPECT_TRUE(bar->IsItemEnabled(766)) << "Edit access reaches its dialog";

    ScriptedAnswer answer;
    answer.kind = DialogKind::Font;
    answer.code = 1;
    answer.values = {{"name", String("Liberation Serif")}};
    ScriptedResponder::Push(answer);
    EXPECT_TRUE(bar->SelectItem(710));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    const Font kept = app->GetClassFont();
    EXPECT_EQ(kept.GetName().Std(), "Liberation Serif");
    EXPECT_TRUE(kept.IsTransparent());
    ASSERT_NE(app->GetColor(5), nullptr);
    EXPECT_TRUE(kept.GetFillColor() == *app->GetColor(5));
    auto* window = dynamic_cast<ZubWin*>(zub);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetClassFont().GetName().Std(), "Liberation Serif");
}
