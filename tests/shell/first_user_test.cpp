// What a first user meets in the running program: the Window menu's view
// entries, files named on the command line or dropped with non-ASCII names,
// the automatic save, the external editor setting, the settings files, the
// tool box and the tips window.
#include <filesystem>
#include <string>
#include <vector>

#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/view.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/dragdrop.h"
#include "platform/gui/menu.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/config.h"
#include "platform/tools/direntry.h"
#include "platform/tools/resmgr.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "shell/main_window.h"
#include "shell/panes/class_list_win.h"
#include "shell/menu_tables.h"
#include "shell/tips_window.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// Writes an empty object base file (the text libraries are needed for it).
void WriteEmptyBase(const fs::path& path) {
    ResMgr t0("zubres.dll"), t1("zubres1.dll"), t2("zubres2.dll");
    const bool own = GetTextLibrary(0) == nullptr;
    if (own) SetTextLibraries(&t0, &t1, &t2);
    // Written under a plain name, then given the name the file system holds.
    const std::filesystem::path plain = path.parent_path() / "plain-name.zub";
    ObjectBase base;
    EXPECT_TRUE(ObjectBaseDocument::Save(base, nullptr, String(plain.string())));
    base.CloseObjectBaseFile();
    std::filesystem::rename(plain, path);
    if (own) SetTextLibraries(nullptr, nullptr, nullptr);
}

std::string NewestView(ObjectBase& base) {
    IndexedList& windows = base.GetGraphWindows();
    if (windows.Count() == 0) return "(none)";
    auto* window = static_cast<ObjectBaseWindow*>(windows.GetObject(windows.Count()));
    return window && window->GetView() ? window->GetView()->GetName().GetStr() : "";
}

class FirstUserTest : public ShellTest {
protected:
    // The program as it starts, with its subsystems, and one object base open.
    ObjectBase* StartConnectedWithABase(const std::string& ini = "") {
        const fs::path file = dir / "model.zub";
        WriteEmptyBase(file);
        Make(ini);
        app->SetConnectSubsystems(true);
        Start();
        EXPECT_TRUE(app->OpenObjectBase(String(file.string())));
        return app->GetObjectBaseCount() ? app->GetObjectBase(0) : nullptr;
    }
};

}  // namespace

TEST_F(FirstUserTest, WindowMenuViewEntriesOpenTheViewTheyShow) {
    ObjectBase* base = StartConnectedWithABase();
    ASSERT_NE(base, nullptr);
    app->SetCurrentObjectBase(base);
    // Upper and lower case mixed: the byte order and the order without
    // regard to case differ.
    for (const char* name : {"beta", "Alpha", "Gamma", "delta"}) {
        auto* view = new View(base);
        view->SetName(name);
        base->GetViewList().Append(view);
    }
    // The menu as the user opens it, each time anew (a new window brings its own bar).
    auto openedSubmenu = [&](uint16_t sub) -> Menu* {
        MenuBar* bar = app->GetInstalledMenuBar();
        Menu* window = bar ? bar->GetPopupMenu(POPUP_WINDOW) : nullptr;
        if (!window) return nullptr;
        app->GetMainWin()->MenuActivate(window);
        return window->GetPopupMenu(sub);
    };
    for (uint16_t sub : {uint16_t(9070), uint16_t(9040)}) {
        Menu* popup = openedSubmenu(sub);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetItemCount(), 5);
        EXPECT_EQ(popup->GetItemText(uint16_t(sub + 1)), "Alpha");
        EXPECT_EQ(popup->GetItemText(uint16_t(sub + 2)), "beta");
        for (uint16_t k = 1; k <= 4; ++k) {
            const uint16_t id = uint16_t(sub + k);
            SCOPED_TRACE(id);
            popup = openedSubmenu(sub);
            ASSERT_NE(popup, nullptr);
            const std::string label = popup->GetItemText(id).Std();
            ASSERT_TRUE(app->GetInstalledMenuBar()->SelectItem(id));
            EXPECT_EQ(NewestView(*base), label);
        }
    }
}

TEST_F(FirstUserTest, CommandLineFilesWithNonAsciiNamesOpen) {
    // One name in the program's own code page, one beyond it.
    const std::vector<std::string> names = {"M\xC3\xBCller Stra\xC3\x9F" "e.zub", "\xCE\xA9mega.zub"};
    for (const std::string& name : names) WriteEmptyBase(dir / name);
    Make("[Options]\r\nShowTips=0\r\n");
    static std::vector<std::string> args;
    args = {"modeler"};
    for (const std::string& name : names) args.push_back((dir / name).string());
    static std::vector<char*> argv;
    argv.clear();
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    app->StartUp(int(args.size()), argv.data());
    started = true;
    app->Reschedule();   // the start event opens the arguments
    EXPECT_TRUE(ScriptedResponder::Log().empty()) << ScriptedResponder::Log()[0].text.ToUtf8();
    ASSERT_EQ(app->GetObjectBaseCount(), 2u);
    EXPECT_STREQ(app->GetObjectBase(0)->GetFileName().GetStr(), "M\xFCller Stra\xDF" "e.zub");
    EXPECT_TRUE(app->CloseAll());
}

TEST_F(FirstUserTest, DroppedFilesWithNonAsciiNamesOpen) {
    Start();
    const std::vector<std::string> names = {"\xC3\x9C" "bersicht.zub", "\xCE\xA9mega.zub"};
    std::vector<String> dropped;
    for (const std::string& name : names) {
        WriteEmptyBase(dir / name);
        dropped.push_back(FromDiskName((dir / name).string()));
    }
    FillDragServerFromFiles(dropped);
    EXPECT_NE(SimulateDrop(app->GetMainWin(), Point(40, 40), DROP_COPY), DROP_NONE);
    EXPECT_TRUE(ScriptedResponder::Log().empty()) << ScriptedResponder::Log()[0].text.ToUtf8();
    EXPECT_EQ(app->GetObjectBaseCount(), 2u);
    EXPECT_TRUE(app->CloseAll());
}

TEST_F(FirstUserTest, AutosaveCountsTheTimerMinutesOfTheCurrentModifiedBaseAndSavesThroughTheMainWindow) {
    ObjectBase* base = StartConnectedWithABase();
    ASSERT_NE(base, nullptr);
    std::vector<uint16_t> reached;
    ShellServices& services = GetShellServices();
    auto objectBaseCommand = services.objectBaseCommand;
    services.objectBaseCommand = [&](ObjectBase* b, uint16_t id) {
        reached.push_back(id);
        return objectBaseCommand(b, id);
    };
    base->SetAutoSaveOn(true);
    base->SetQueryAutoSave(false);
    base->SetAutoSaveFrequency(3);
    base->SetAutoSaveCountdown(3);
    Timer& timer = app->GetTimer();
    // Minutes in which the base is not current do not count.
    base->SetModified(true);
    app->SetCurrentObjectBase(nullptr);
    for (int i = 0; i < 5; ++i) timer.FireNow();
    EXPECT_EQ(base->GetAutoSaveCountdown(), 3);
    // Nor do minutes in which it is current but unmodified.
    app->SetCurrentObjectBase(base);
    base->SetModified(false);
    for (int i = 0; i < 5; ++i) timer.FireNow();
    EXPECT_EQ(base->GetAutoSaveCountdown(), 3);
    // Each minute current and modified counts once.
    base->SetModified(true);
    timer.FireNow();
    timer.FireNow();
    EXPECT_EQ(base->GetAutoSaveCountdown(), 1);
    EXPECT_TRUE(base->IsModified());
    timer.FireNow();
    EXPECT_FALSE(base->IsModified());
    EXPECT_EQ(reached, std::vector<uint16_t>{669});
    EXPECT_EQ(base->GetAutoSaveCountdown(), 3);
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(FirstUserTest, TheExternalEditorIsKeptAcrossShutdown) {
    Start("[Editor]\r\nExternalEditorName=my-editor --wait\r\n");
    app->ShutDown();
    started = false;
    EXPECT_NE(testsupport::ReadFileBytes(dir / "zub.ini").find("ExternalEditorName=my-editor --wait\r\n"),
              std::string::npos);
}

TEST_F(FirstUserTest, WithoutTipsNextAndPreviousAreDisabled) {
    Start();
    ShowTipsWindow(true);
    TipsWindow* tips = GetTipsWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->GetLastTip(), -1);
    EXPECT_FALSE(tips->GetNextButton().IsEnabled());
    EXPECT_FALSE(tips->GetPreviousButton().IsEnabled());
    EXPECT_TRUE(tips->GetOkButton().IsEnabled());
}

TEST_F(FirstUserTest, SettingsThatCannotBeWrittenAreReported) {
    // A folder nobody may create files in, not even the administrator.
    app = std::make_unique<ZubApp>(String((dir / "zub.ini").string()), String("/proc/self/zubsys.ini"),
                                   String((dir / "users.zub").string()));
    Start();
    app->GetSystemSettings().SetGroup("Make");
    app->GetSystemSettings().WriteKey("MakeCmd", "make -f%s");
    ScriptedResponder::PushButton(MessageResultOk);
    app->ShutDown();
    started = false;
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::MessageBox);
    EXPECT_NE(ScriptedResponder::Log()[0].text.Std().find("/proc/self/zubsys.ini"), std::string::npos);
}

namespace {

// The diagram window a class list belongs to, reduced to what the popup needs.
class ListOwnerStandIn : public ClassListOwner {
public:
    ListOwnerStandIn() : window(nullptr) {}
    Window* GetDiagramWindow() override { return &window; }
    View* GetView() const override { return nullptr; }
    bool HasClassNode(ModelClass*) const override { return false; }
    bool IsClassNodeSelected(ModelClass*) const override { return false; }
    void SetClassNodeSelected(ModelClass*, bool) override {}
    bool CenterOnClass(ModelClass*) override { return false; }
    void SetView(View*) override {}
    void SetViewExclusive(bool) override {}
    void Refresh(int) override {}
    long ExecuteCommand(uint16_t id) override {
        commands.push_back(id);
        return 1;
    }

    WorkWindow window;
    std::vector<uint16_t> commands;
};

}  // namespace

TEST_F(FirstUserTest, ClassListPopupItemsShowTheirHelpInTheStatusBar) {
    Make();
    app->SetConnectSubsystems(true);
    Start();
    ObjectBase base;
    ListOwnerStandIn owner;
    ClassListWin pane(&owner, &base);
    PopupMenu reference;
    reference.InsertItem(ResId(746, RSC_MENUITEM));
    const String help = reference.GetHelpText(746);
    ASSERT_FALSE(help.IsEmpty());
    std::string shown;
    ScriptedAnswer answer;
    answer.kind = DialogKind::PopupMenu;
    answer.code = 746;
    ScriptedResponder::Push(answer);
    pane.ContextMenuHdl(&pane.GetList());
    EXPECT_EQ(owner.commands, std::vector<uint16_t>{746});
    EXPECT_EQ(app->GetMainWin()->GetStatusBar()->GetText(), help);
}

TEST_F(FirstUserTest, ToolBoxButtonsLookAsTheirMenuItemsAre) {
    ObjectBase* base = StartConnectedWithABase();
    ASSERT_NE(base, nullptr);
    app->SetCurrentObjectBase(base);
    // A relationship window with nothing in it and nothing on the clipboard.
    Clipboard::Clear();
    ASSERT_TRUE(app->GetInstalledMenuBar()->SelectItem(9040));
    MainWindow* main = app->GetMainWin();
    main->GetToolBoxStateTimer().FireNow();
    ToolBox* box = main->GetToolBox();
    ASSERT_GT(box->GetItemCount(), 0);
    // Cut, Copy and Paste have nothing to work on: their menu items are
    // disabled when the Edit popup opens, and so are their buttons.
    MenuBar* bar = app->GetInstalledMenuBar();
    Menu* edit = bar->GetPopupMenu(894);   // "Edit" of the relationship window
    ASSERT_NE(edit, nullptr);
    bar->GetActivateHdl().Call(edit);
    for (uint16_t id : {uint16_t(657), uint16_t(658), uint16_t(659)}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(edit->IsItemEnabled(id));
        EXPECT_FALSE(box->IsItemEnabled(id));
    }
    // A button of a command nobody handles is disabled as well.
    for (uint16_t pos = 0; pos < box->GetItemCount(); ++pos) {
        const uint16_t id = box->GetItemId(pos);
        if (id != 0 && !ZubApp::IsCommandAvailable(id)) {
            EXPECT_FALSE(box->IsItemEnabled(id)) << id;
        }
    }
}
