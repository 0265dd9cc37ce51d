// The last diagram window of an object base closed by its close button while
// a list window of the object base (query, quick reference, class window) is
// open and active: the object base goes with all its windows, and the start
// menu comes back, its commands working.
#include <QApplication>
#include <QCloseEvent>

#include <functional>

#include "diagrams/window/inheritance_window.h"
#include "model/model_class.h"
#include "platform/gui/menu.h"
#include "platform/gui/qt_bridge.h"
#include "tests/shell/program_fixture.h"

namespace {

class LastWindowTest : public ProgramTest {};

struct ListWindowCase {
    const char* name;
    std::function<bool(ObjectBase&)> open;
};

}  // namespace

TEST_F(LastWindowTest, ClosingTheLastDiagramWindowBringsBackTheStartMenuWhateverListWindowWasActive) {
    const ListWindowCase cases[] = {
        {"query", [this](ObjectBase&) { return Choose(8843); }},
        {"quick reference", [this](ObjectBase&) { return Choose(750); }},
        {"class window",
         [](ObjectBase& base) {
             ModelClass* shape = base.FindClass("Shape");
             return shape && shape->ShowClassWindow(nullptr);
         }},
    };
    const auto file = WriteRichObjectBase("rich.zub");
    for (const ListWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run({file.string()}, [&] {
            ASSERT_EQ(app->GetObjectBaseCount(), 1u);
            ObjectBase* base = app->GetObjectBase(0);
            ZubWin* inheritance = FindWindow<ZubWin>(base);
            ASSERT_NE(inheritance, nullptr);
            ASSERT_EQ(base->GetGraphWindows().Count(), 1);
            ASSERT_TRUE(c.open(*base));
            Pump();
            ASSERT_GE(app->GetVisibleWindowCount(), 2) << "the list window is open beside the diagram";
            EXPECT_FALSE(app->IsMenuMode(1));

            // The close button of the diagram window's frame.
            QCloseEvent close;
            QApplication::sendEvent(GetFrameWidget(inheritance), &close);
            Pump();

            EXPECT_EQ(app->GetObjectBaseCount(), 0u);
            EXPECT_EQ(app->GetVisibleWindowCount(), 0);
            EXPECT_TRUE(app->IsMenuMode(1)) << "the start menu is back";
            // Its File > Open is there and enabled.
            MenuBar* bar = app->GetInstalledMenuBar();
            ASSERT_NE(bar, nullptr);
            Menu* file = FindPopupOf(*bar, 693);
            ASSERT_NE(file, nullptr);
            OpenPopup(*file);
            EXPECT_TRUE(file->IsItemEnabled(693));
            EXPECT_EQ(FindPopupOf(*bar, 7900), nullptr) << "no File > Close of an object base";
        });
    }
}
