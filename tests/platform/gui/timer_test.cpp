/*
 * Checks one-shot and repeating timers, mostly without waiting. The fixture installs a clock that
 * reads its own counter; Advance moves that counter and then lets Timer::ProcessDue run the
 * handlers that are due. The last test uses the real clock and shows that the Qt event loop drives
 * timers too.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "gui_test_support.h"
#include "platform/gui/timer.h"

namespace {

// Timers on a clock the test moves by hand.
class TimerTest : public testing::Test {
protected:
    // The clock reads now through this, so a change to the field counts at once. It must be
    // removed before the fixture is destroyed, which TearDown does.
    void SetUp() override {
        Timer::SetClock([this] { return now; });
    }
    void TearDown() override { Timer::SetClock(nullptr); }
    // One call is one pass, however far the clock jumps.
    void Advance(uint64_t ms) {
        now += ms;
        Timer::ProcessDue();
    }
    uint64_t now = 1000000;
};

// A handler target that also keeps the timer it was called with, so a test can check the sender.
struct Counter {
    int count = 0;
    Timer* last = nullptr;
    long OnTimeout(Timer* t) {
        ++count;
        last = t;
        return 0;
    }
};

TEST_F(TimerTest, TimerFiresOncePerStart) {
    Counter c;
    Timer t;
    t.SetTimeout(60000);
    t.ChangeTimeoutHdl(Link(&c, &Counter::OnTimeout));
    t.Start();
    EXPECT_TRUE(t.IsActive());
    // One millisecond short of the 60000, to pin the exact moment of firing.
    Advance(59999);
    EXPECT_EQ(c.count, 0);
    Advance(1);
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.last, &t);
    EXPECT_FALSE(t.IsActive());
    Advance(120000);
    EXPECT_EQ(c.count, 1) << "a timer does not repeat by itself";
    t.Start();   // the handler's restart
    Advance(60000);
    EXPECT_EQ(c.count, 2);
}

TEST_F(TimerTest, AutoTimerRepeatsUntilStopped) {
    Counter c;
    AutoTimer t;
    t.SetTimeout(450);
    t.ChangeTimeoutHdl(Link(&c, &Counter::OnTimeout));
    t.Start();
    // One period and one pass per step, so three steps give three calls.
    for (int i = 0; i < 3; ++i) Advance(450);
    EXPECT_EQ(c.count, 3);
    t.Stop();
    Advance(2000);
    EXPECT_EQ(c.count, 3);
}

TEST_F(TimerTest, StopBeforeTimeoutPreventsFiring) {
    Counter c;
    Timer t;
    t.SetTimeout(100);
    t.ChangeTimeoutHdl(Link(&c, &Counter::OnTimeout));
    t.Start();
    t.Stop();
    Advance(1000);
    EXPECT_EQ(c.count, 0);
}

TEST_F(TimerTest, FireNowRunsTheHandlerWithoutWaiting) {
    Counter c;
    Timer t;
    t.SetTimeout(60000);
    t.ChangeTimeoutHdl(Link(&c, &Counter::OnTimeout));
    t.Start();
    t.FireNow();
    EXPECT_EQ(c.count, 1);
    EXPECT_FALSE(t.IsActive());
    Advance(60000);
    EXPECT_EQ(c.count, 1) << "a fired one-shot timer is spent";
}

TEST_F(TimerTest, HandlerMayDeleteItsTimer) {
    auto* t = new Timer;
    int calls = 0;
    t->SetTimeout(10);
    // The link hands over the timer as void*. Nothing may touch the timer after this handler
    // returns, and the later Advance would reach freed memory if the timer were still registered.
    t->ChangeTimeoutHdl(Link([&](void* p) -> long {
        ++calls;
        delete static_cast<Timer*>(p);
        return 0;
    }));
    t->Start();
    Advance(10);
    EXPECT_EQ(calls, 1);
    Advance(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, ZeroTimeoutAutoTimerFiresOncePerPass) {
    Counter c;
    AutoTimer t;
    t.SetTimeout(0);
    t.ChangeTimeoutHdl(Link(&c, &Counter::OnTimeout));
    t.Start();
    // A timeout of zero is due again right after firing, so a pass that ran until nothing was due
    // would not end.
    Timer::ProcessDue();
    EXPECT_EQ(c.count, 1);
    Timer::ProcessDue();
    EXPECT_EQ(c.count, 2);
}

TEST(TimerRealClockTest, TimerFiresInsideTheEventLoop) {
    Counter c;
    Timer t;
    t.SetTimeout(20);
    t.ChangeTimeoutHdl(Link(&c, &Counter::OnTimeout));
    QElapsedTimer elapsed;   // started first: a busy machine may pause between the two
    elapsed.start();
    t.Start();
    while (c.count == 0 && elapsed.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The loop gives up after 5000 ms, so a timer that does not fire fails here instead of hanging
    // the test.
    EXPECT_EQ(c.count, 1);
    // 15 and not 20 leaves room for a timer that wakes slightly early.
    EXPECT_GE(elapsed.elapsed(), 15);
}

}  // namespace
