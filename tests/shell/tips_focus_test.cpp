// The tips window the start shows takes the keyboard focus, also when the start
// opened an object base whose window asked for the focus first. Which window
// gets the focus is the window system's answer to the program's requests (the
// offscreen platform gives it to every window it shows), so the test runs
// itself once more on a virtual X server.
#include <QApplication>
#include <QKeyEvent>
#include <QThread>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/qt_bridge.h"
#include "shell/tips_window.h"
#include "tests/shell/program_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* OnXServer = "ZUB_TEST_ON_X_SERVER";

class TipsFocusTest : public ProgramTest {};

}  // namespace

TEST_F(TipsFocusTest, ReturnClosesTheTipsWindowOfTheStartAlsoWithAnObjectBaseOnTheCommandLine) {
    if (!std::getenv(OnXServer)) {
        testsupport::VirtualDisplay display;
        if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing or failing)";
        const pid_t child = testsupport::Spawn(
            {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=TipsFocusTest.*"},
            {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", std::string(OnXServer) + "=1"});
        ASSERT_GT(child, 0);
        EXPECT_EQ(testsupport::WaitExit(child), 0) << "the run on the X server failed (its output is above)";
        return;
    }
    const fs::path file = WriteRichObjectBase("rich.zub");
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {file.string()}}) {
        SCOPED_TRACE(arguments.empty() ? "without an object base" : "with an object base");
        Run(arguments, [&] {
            TipsWindow* tips = GetTipsWindow();
            ASSERT_NE(tips, nullptr);
            // The window system answers the program's requests with events.
            QWidget* frame = GetFrameWidget(tips);
            for (int i = 0; i < 200 && !frame->isActiveWindow(); ++i) {
                app->Reschedule();
                QThread::msleep(10);
            }
            Pump();
            // The key goes where the window system sends the keys.
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "no window of the program has the keyboard focus";
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(focus, &press);
            Pump();
            EXPECT_EQ(GetTipsWindow(), nullptr) << "the key went to " << focus->window()->windowTitle().toStdString();
        });
    }
}
