// The modeler program run through the start-up main uses (RunModeler), over
// settings in a temporary directory. The test's steps run once the message
// loop starts; the program then exits as through File > Exit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/object_base.h"
#include "model/object_base_window.h"
#include "platform/gui/timer.h"
#include "platform/tools/scripted_responder.h"
#include "shell/main_window.h"
#include "shell/zub_app.h"
#include "tests/support/test_support.h"

class GraphWindow;
class Menu;

// Command id -> enabled, as the user finds them.
using CommandStates = std::map<uint16_t, bool>;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program with the arguments (object base files to open);
    // `steps` runs once the message loop has started and the start event
    // has been handled.
    void Run(const std::vector<std::string>& arguments, const std::function<void()>& steps);

    // Lets the program handle what is pending (user events, timers, paints).
    void Pump();
    MainWindow& Main() { return *app->GetMainWin(); }
    // The popup of the menu (or of its popups) that holds the item; none.
    static Menu* FindPopupOf(Menu& menu, uint16_t id);
    // Opens the popup (and the popups above it) as the user does: the
    // handlers that set its items' states run.
    static void OpenPopup(Menu& popup);
    // Chooses a command as the user does: through the menu bar when one of its
    // items has the id (false when that item is disabled), else through the
    // main window's command road.
    bool Choose(uint16_t id);
    // Activates the window as a click on its tab does.
    void ActivateWindow(Window* window);
    // The diagram windows of the object base.
    template <class W> W* FindWindow(ObjectBase* base) {
        for (ObjectBaseWindow* w : base->GetGraphWindows().Items<ObjectBaseWindow>())
            if (auto* found = dynamic_cast<W*>(w)) return found;
        return nullptr;
    }
    // Every command item of the installed menu bar, each popup opened as the
    // user opens it.
    CommandStates BarStates();
    // The tool box's buttons as they show when the pointer comes onto it.
    CommandStates ToolBoxStates();
    // The items of the popup a right click at the logical point of the
    // diagram opens; nothing is chosen.
    CommandStates PopupStates(GraphWindow& window, const Point& logical);
    // Presses the tool box's button of the command; false when it has none
    // or it is disabled.
    bool PressToolButton(uint16_t id);
    // A mouse click of the buttons at the logical point of the diagram.
    static void Click(GraphWindow& window, const Point& logical, uint16_t buttons, uint16_t modifier = 0);

    // Writes an object base file holding the classes of the rich test object
    // base (relationships, a view) and gives its path.
    std::filesystem::path WriteRichObjectBase(const std::string& name);

    testsupport::TempDir dir;
    ZubApp* app = nullptr;
};
