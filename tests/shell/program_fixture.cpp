/*
 * Starts the whole modeler inside a test, lets the test's steps act as a user from within the
 * message loop, and ends the program again. SetUp has to come first, as it brings up the toolkit
 * and the scripted dialog answers. Run keeps the program object on its own stack and lends it out
 * through `app`, so the helpers that go through `app` work only from inside the steps. Menus are
 * opened before they are read, because the handlers run at opening set what is enabled.
 */
#include "tests/shell/program_fixture.h"

#include "diagrams/window/graph_window.h"
#include "objectbase/object_base_document.h"
#include <QToolButton>

#include "platform/gui/event.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/toolbox.h"
#include "platform/tools/keycode.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"
#include "shell/modeler_main.h"
#include "tests/objectbase/object_base_test_support.h"

void ProgramTest::SetUp() {
    Application::InitToolkit();
    ScriptedResponder::Install();
    // The splash waits are the only delays; the test does not sit them out.
    Timer::SetDelayHook([](uint32_t) {});
}

void ProgramTest::TearDown() {
    Timer::SetDelayHook(nullptr);
    ScriptedResponder::Uninstall();
}

void ProgramTest::Run(const std::vector<std::string>& arguments, const std::function<void()>& steps) {
    ZubApp program(String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                   String((dir / "users.zub").string()));
    app = &program;
    program.SetStepObserver([&](int step) {
        // The observer is told of other start-up steps too; the test's steps run at 33 alone.
        if (step != 33) return;
        Pump();
        steps();
        Pump();
        // File > Exit: every object base closes (asking what the test queued).
        if (program.GetMainWin()) program.GetMainWin()->ExecuteCommand(361);
        // Without a main window, or when the exit command did not lead to a quit, the program is
        // told to quit directly, so that RunModeler can return.
        if (!program.IsQuitRequested()) program.Quit();
    });
    std::vector<std::string> storage = {"modeler"};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `storage`, which must not grow or change after this.
    // The closing null is not counted: one file gives an argc of 2 and three entries in argv.
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    RunModeler(program, int(storage.size()), argv.data());
    app = nullptr;
}

void ProgramTest::Pump() {
    for (int i = 0; i < 5; ++i) app->Reschedule();
}

Menu* ProgramTest::FindPopupOf(Menu& menu, uint16_t id) {
    for (uint16_t pos = 0; pos < menu.GetItemCount(); ++pos) {
        const uint16_t item = menu.GetItemId(pos);
        // Id 0 marks an entry that is no command. An entry with a popup is searched but never
        // compared itself, so asking for a popup's own id gives null.
        if (item == 0) continue;
        if (Menu* popup = menu.GetPopupMenu(item)) {
            if (Menu* holder = FindPopupOf(*popup, id)) return holder;
        } else if (item == id) {
            return &menu;
        }
    }
    return nullptr;
}

void ProgramTest::OpenPopup(Menu& popup) {
    // The chain of popups down to this one opens, each told as the toolkit
    // tells it: its own handler, then its parents' until one reports handled.
    if (Menu* parent = popup.GetParentMenu(); parent && parent->GetParentMenu()) OpenPopup(*parent);
    // An ancestor's handler is also given the popup being opened, not the ancestor.
    for (Menu* m = &popup; m; m = m->GetParentMenu()) {
        const Link& handler = m->GetActivateHdl();
        if (handler.IsSet() && handler.Call(&popup)) break;
    }
}

bool ProgramTest::Choose(uint16_t id) {
    MenuBar* bar = app->GetInstalledMenuBar();
    if (Menu* holder = bar ? FindPopupOf(*bar, id) : nullptr) {
        OpenPopup(*holder);
        const bool chosen = holder->SelectItem(id);
        Pump();
        return chosen;
    }
    const bool handled = Main().ExecuteCommand(id);
    Pump();
    return handled;
}

void ProgramTest::ActivateWindow(Window* window) {
    FolderTab& tabs = Main().GetTabBar();
    const short pos = tabs.GetTabPos(window);
    // A failed assertion leaves this function only; the calling test goes on. The tab at position
    // 2 is reached by command 9173.
    ASSERT_GE(pos, 0);
    Main().ExecuteCommand(uint16_t(9171 + pos));
    Pump();
}

std::filesystem::path ProgramTest::WriteRichObjectBase(const std::string& name) {
    ResMgr t0("zubres.dll"), t1("zubres1.dll"), t2("zubres2.dll");
    SetTextLibraries(&t0, &t1, &t2);
    const std::filesystem::path path = dir / name;
    {
        // The inner block destroys the object base while the text libraries are still registered.
        // They are unregistered after it, before the local ResMgr objects go out of scope.
        ObjectBase base;
        testob::FillRichObjectBase(&base);
        EXPECT_TRUE(ObjectBaseDocument::Save(base, nullptr, String(path.string())));
        base.CloseObjectBaseFile();
    }
    SetTextLibraries(nullptr, nullptr, nullptr);
    return path;
}

namespace {

void ReadItems(Menu& menu, CommandStates& states, const std::function<void(Menu&)>& open) {
    for (uint16_t pos = 0; pos < menu.GetItemCount(); ++pos) {
        const uint16_t id = menu.GetItemId(pos);
        if (id == 0) continue;
        if (Menu* popup = menu.GetPopupMenu(id)) {
            if (open) open(*popup);
            ReadItems(*popup, states, open);
        } else {
            // The map is keyed by id, so an id met twice keeps the state read last.
            states[id] = menu.IsItemEnabled(id);
        }
    }
}

}  // namespace

CommandStates ProgramTest::BarStates() {
    CommandStates states;
    if (MenuBar* bar = app->GetInstalledMenuBar()) ReadItems(*bar, states, [](Menu& popup) { OpenPopup(popup); });
    return states;
}

CommandStates ProgramTest::ToolBoxStates() {
    ToolBox& box = *Main().GetToolBox();
    // The pointer comes onto the tool box, and leaves it.
    box.Activate();
    box.Deactivate();
    CommandStates states;
    for (uint16_t pos = 0; pos < box.GetItemCount(); ++pos)
        if (const uint16_t id = box.GetItemId(pos)) states[id] = box.IsItemEnabled(id);
    return states;
}

void ProgramTest::Click(GraphWindow& window, const Point& logical, uint16_t buttons, uint16_t modifier) {
    Window* canvas = window.GetCanvasWindow();
    const Point pixel = canvas->LogicToPixel(logical);
    canvas->MouseButtonDown(MouseEvent(pixel, 1, MousePressMode(modifier), buttons, modifier));
    canvas->MouseButtonUp(MouseEvent(pixel, 1, MousePressMode(modifier), buttons, modifier));
}

CommandStates ProgramTest::PopupStates(GraphWindow& window, const Point& logical) {
    CommandStates states;
    ScriptedAnswer answer;
    answer.kind = DialogKind::PopupMenu;
    answer.code = 0;
    // The items are read while the popup is open, from inside the click below.
    answer.action = [&states](void* popup) { ReadItems(*static_cast<PopupMenu*>(popup), states, nullptr); };
    ScriptedResponder::Push(answer);
    Click(window, logical, MOUSE_RIGHT);
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "no popup opened";
    Pump();
    return states;
}

bool ProgramTest::PressToolButton(uint16_t id) {
    ToolBox& box = *Main().GetToolBox();
    // The states are brought up to date first, since the check below reads the tool box's own idea
    // of what is enabled.
    Main().UpdateToolBoxStates();
    auto* button = GetFrameWidget(&box)->findChild<QToolButton*>(QString("ToolBoxItem_%1").arg(id));
    if (!button || !box.IsItemEnabled(id)) return false;
    button->click();
    Pump();
    return true;
}
