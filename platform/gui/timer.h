// Timers on the event loop. A Timer fires once per Start; an AutoTimer repeats until
// stopped. Both run on the layer's clock, which tests may replace; tests may also fire
// a timer at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tools/link.h"

class Timer {
public:
    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetTimeout(uint32_t ms);
    void ChangeTimeout(uint32_t ms) { SetTimeout(ms); }
    uint32_t GetTimeout() const { return timeout_; }

    // Returns the previous handler. The handler gets the timer as its argument.
    Link ChangeTimeoutHdl(const Link& handler);
    const Link& GetTimeoutHdl() const { return handler_; }

    void Start();   // (re)starts the countdown
    void Stop();
    bool IsActive() const { return active_; }

    // Called when the time is up; calls the handler.
    virtual void Timeout();

    // Tests: fire this timer now, as if its time were up (also when it is not running).
    void FireNow();

    // Runs every timer whose time is up on the clock; returns how many fired.
    static int ProcessDue();

    // The clock in milliseconds the timers run on. Installing a clock replaces the
    // steady system clock (an empty function restores it).
    static uint64_t Now();
    static void SetClock(std::function<uint64_t()> clock);

    // Waits the time on the layer's clock without running any event (the splash).
    // A delay hook installed by a test takes the wait instead (it usually moves the
    // test's clock); an empty function restores the real wait.
    static void Delay(uint32_t ms);
    static void SetDelayHook(std::function<void(uint32_t)> hook);

protected:
    virtual bool Repeats() const { return false; }

private:
    friend class TimerScheduler;
    void Fire();

    uint32_t timeout_ = 0;
    bool active_ = false;
    uint64_t due_ = 0;
    uint64_t sequence_ = 0;
    Link handler_;
    std::shared_ptr<Timer*> alive_;
};

class AutoTimer : public Timer {
protected:
    bool Repeats() const override { return true; }
};
