/*
 * Checks where CenterWindow puts a dialog: centred on the main window if there is a usable one,
 * else on the screen, and kept within the screen. The fixture fixes the screen at 1000 by 800
 * pixels, so that the expected positions do not depend on the machine, and undoes this after each
 * test.
 */
#include <gtest/gtest.h>

#include "gui/center_window.h"
#include "gui_test_app.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/system.h"

namespace {

class CenterWindowTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        System::SetScreenSizeOverride(Size(1000, 800));
    }
    void TearDown() override {
        System::SetScreenSizeOverride(Size());
        App().Reset();
        Pump();
    }
};

}  // namespace

TEST_F(CenterWindowTest, Cases) {
    WorkWindow main(nullptr);
    // Each axis is start + (outer - window) / 2, then pulled onto the screen. On the main window x
    // is 100 + (600 - 200) / 2 = 300. At the right edge 700 + (400 - 300) / 2 = 750 would end at
    // 1050, so x becomes 1000 - 300 = 700. A window wider than the screen gets 0.
    const struct {
        const char* name;
        bool withMain;
        Point mainPos;
        Size mainSize;
        Size window;
        Point expected;
    } cases[] = {
        {"no main window: the screen", false, {}, {}, {200, 100}, {400, 350}},
        {"on the main window", true, {100, 50}, {600, 400}, {200, 100}, {300, 200}},
        {"pulled back at the right and bottom", true, {700, 600}, {400, 300}, {300, 200}, {700, 600}},
        {"not left of or above the screen", true, {-300, -200}, {200, 100}, {300, 200}, {0, 0}},
        {"wider than the screen", true, {100, 50}, {600, 400}, {1200, 100}, {0, 200}},
        {"higher than the screen", true, {100, 50}, {600, 400}, {200, 800}, {300, 0}},
    };
    for (const auto& c : cases) {
        App().SetAppWindow(c.withMain ? &main : nullptr);
        main.SetPosSizePixel(c.mainPos, c.mainSize);
        ModelessDialog dialog(nullptr);
        dialog.SetSizePixel(c.window);
        CenterWindow(&dialog);
        EXPECT_EQ(dialog.GetPosPixel(), c.expected) << c.name;
    }
    CenterWindow(nullptr);   // nothing happens
}

TEST_F(CenterWindowTest, MinimisedMainWindowCentresOnTheScreen) {
    WorkWindow main(nullptr);
    // Centring on this window would give (50, 50), so the expected (400, 350) can only come from
    // the screen.
    main.SetPosSizePixel(Point(0, 0), Size(300, 200));
    App().SetAppWindow(&main);
    main.Show();
    main.Minimize();
    Pump();
    ASSERT_TRUE(main.IsMinimized());
    ModelessDialog dialog(nullptr);
    dialog.SetSizePixel(Size(200, 100));
    CenterWindow(&dialog);
    EXPECT_EQ(dialog.GetPosPixel(), Point(400, 350));
}
