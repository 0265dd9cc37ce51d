/*
 * Checks process-wide GUI services: menu bar, scroll bar and screen metrics, beeps, and the
 * blocking delay. Their overrides, hooks and clock are static state shared by the whole program,
 * so the fixture puts them back after a test and then resets the application and pumps what is
 * still queued. The tests compare a metric with what a real widget shows, or replace a service
 * with a fixed value, a recorder or a clock moved by hand.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMenuBar>

#include <vector>

#include "gui_test_support.h"
#include "platform/gui/menu.h"
#include "platform/gui/menu_impl.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/sound.h"
#include "platform/gui/system.h"
#include "platform/gui/timer.h"

namespace {

class SystemTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    // The hooks set here capture locals of a test by reference, so they must be gone before later
    // code beeps, waits or reads the clock.
    void TearDown() override {
        System::SetScreenSizeOverride(Size());
        System::SetMenuBarHeightOverride(0);
        System::SetScrollBarWidthOverride(0);
        Sound::SetBeepHook(nullptr);
        Timer::SetDelayHook(nullptr);
        Timer::SetClock(nullptr);
        App().Reset();
        Pump();
    }
};

TEST_F(SystemTest, MetricsMatchWhatIsShownAndTestsCanFixThem) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(400, 300));
    main.Show();
    MenuBar bar;
    bar.InsertItem(1, "~File");
    App().ChangeAppMenu(&bar);
    Pump();
    EXPECT_EQ(System::GetMenuBarHeightPixel(), GetQMenuBar(&bar)->height());

    ScrollBar vertical(&main, WB_VERT);
    ScrollBar horizontal(&main, WB_HORZ);
    const long width = System::GetScrollBarWidthPixel();
    EXPECT_GT(width, 0);
    EXPECT_EQ(vertical.GetSizePixel().Width(), width);
    EXPECT_EQ(horizontal.GetSizePixel().Height(), width);

    System::SetMenuBarHeightOverride(19);
    System::SetScrollBarWidthOverride(23);
    System::SetScreenSizeOverride(Size(1024, 768));
    EXPECT_EQ(System::GetMenuBarHeightPixel(), 19);
    EXPECT_EQ(System::GetScrollBarWidthPixel(), 23);
    EXPECT_EQ(System::GetScreenSizePixel(), Size(1024, 768));
    // Built after the override, so it takes its width of 23 from there.
    ScrollBar measured(&main, WB_VERT);
    EXPECT_EQ(measured.GetSizePixel().Width(), 23);
    // bar is a local of this test, so the application must let go of it before it is destroyed.
    App().ChangeAppMenu(nullptr);
}

TEST_F(SystemTest, BeepsCanBeCaught) {
    std::vector<SoundType> beeps;
    Sound::SetBeepHook([&](SoundType t) { beeps.push_back(t); });
    Sound::Beep();
    Sound::Beep(SOUND_ERROR);
    EXPECT_EQ(beeps, (std::vector<SoundType>{SOUND_DEFAULT, SOUND_ERROR}));
}

TEST_F(SystemTest, DelayRunsNoEventsAndTestsTakeItOnTheirClock) {
    uint64_t now = 5000;
    Timer::SetClock([&] { return now; });
    std::vector<uint32_t> delays;
    // Stands in for the sleep and moves the same clock, so a wait of seconds passes at once.
    Timer::SetDelayHook([&](uint32_t ms) {
        delays.push_back(ms);
        now += ms;
    });
    int ticks = 0;
    AutoTimer clock;
    clock.SetTimeout(450);
    clock.ChangeTimeoutHdl(Link([&](void*) -> long { return ++ticks; }));
    clock.Start();

    // The splash wait: whatever is left of seven seconds, without events.
    const uint64_t shown = Timer::Now();
    // 2500 ms have gone, so Delay is asked for 7000 - 2500 = 4500 and now ends at 12000.
    now += 2500;
    Timer::Delay(static_cast<uint32_t>(7000 - (Timer::Now() - shown)));
    EXPECT_EQ(delays, (std::vector<uint32_t>{4500}));
    EXPECT_EQ(Timer::Now() - shown, 7000u);
    EXPECT_EQ(ticks, 0) << "no timer runs during the wait";
    // The timer was due at 5450 and is now many periods late, yet one pass gives one tick: missed
    // periods are not made up.
    Timer::ProcessDue();
    EXPECT_EQ(ticks, 1);

    // The real wait takes its time and delivers nothing meanwhile.
    Timer::SetDelayHook(nullptr);
    Timer::SetClock(nullptr);
    bool delivered = false;
    App().onUserEvent = [&](uint32_t, void*) { delivered = true; };
    // Queued before the wait, so a Delay that ran the event loop would set the flag.
    App().PostUserEvent(77);
    QElapsedTimer elapsed;
    elapsed.start();
    Timer::Delay(40);
    EXPECT_GE(elapsed.elapsed(), 40);
    EXPECT_FALSE(delivered);
    Pump();
    EXPECT_TRUE(delivered);
}

}  // namespace
