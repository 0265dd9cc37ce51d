/*
 * Runs all timers from one list and a single Qt timer. Start and Stop change the list and re-arm
 * the Qt timer for the earliest due time; when that expires, ProcessDue fires what is due and arms
 * it again. Sequence numbers, handed out at each start and each repeat, settle the order of timers
 * due at the same time and limit a pass to timers started before it began.
 */
#include "platform/gui/timer.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/gui/qt_bridge.h"

// One Qt timer, armed for the earliest due timer; the layer's clock decides what is due.
class TimerScheduler {
public:
    static TimerScheduler& Get() {
        static TimerScheduler* s = new TimerScheduler;   // outlives static timers
        return *s;
    }

    void Add(Timer* t) {
        // A restarted timer may still be in the list; it must not be entered twice.
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
        Arm();
    }
    void Remove(Timer* t) {
        timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
        Arm();
    }

    int FireDue() {
        int fired = 0;
        // Each pass picks the earliest due timer, so handlers may start, stop or delete
        // any timer (themselves included).
        for (int guard = 0; guard < 10000; ++guard) {
            const uint64_t now = Timer::Now();
            Timer* next = nullptr;
            for (Timer* t : timers_) {
                if (t->active_ && t->due_ <= now &&
                    (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->sequence_ < next->sequence_)))
                    next = t;
            }
            // A timer started or repeated during this pass has a number above passStart_ and ends
            // it. Without this a repeating timer with timeout 0 would be due again at once and
            // keep firing up to the guard.
            if (!next || next->sequence_ > passStart_) break;
            next->Fire();
            ++fired;
        }
        Arm();
        return fired;
    }

    int ProcessDue() {
        passStart_ = sequenceCounter_;
        return FireDue();
    }

    uint64_t NextSequence() { return ++sequenceCounter_; }

    void Arm() {
        // A QTimer needs the application object, so timers started earlier just wait in the list
        // until a later call arms them.
        if (!QCoreApplication::instance()) return;
        if (!qtimer_) {
            qtimer_ = new QTimer();
            qtimer_->setSingleShot(true);
            qtimer_->setTimerType(Qt::PreciseTimer);
            QObject::connect(qtimer_, &QTimer::timeout, [this] { ProcessDue(); });
        }
        uint64_t earliest = UINT64_MAX;
        for (Timer* t : timers_)
            if (t->active_) earliest = std::min(earliest, t->due_);
        if (earliest == UINT64_MAX) {
            qtimer_->stop();
            return;
        }
        const uint64_t now = Timer::Now();
        // An overdue timer gets wait 0 and fires from the event loop, not from inside this call.
        const uint64_t wait = earliest > now ? earliest - now : 0;
        // The wait is capped at one day so that it fits an int; a longer one wakes early, finds
        // nothing due and is armed again.
        qtimer_->start(static_cast<int>(std::min<uint64_t>(wait, 24u * 3600u * 1000u)));
    }

    std::function<uint64_t()> clock;
    std::function<void(uint32_t)> delay;

private:
    std::vector<Timer*> timers_;
    QPointer<QTimer> qtimer_;
    uint64_t sequenceCounter_ = 0;
    uint64_t passStart_ = 0;
};

Timer::Timer() : alive_(std::make_shared<Timer*>(this)) {}

Timer::~Timer() {
    *alive_ = nullptr;
    TimerScheduler::Get().Remove(this);
}

// A running countdown keeps its due time; the new value counts from the next Start or repeat.
void Timer::SetTimeout(uint32_t ms) { timeout_ = ms; }

Link Timer::ChangeTimeoutHdl(const Link& handler) {
    Link old = handler_;
    handler_ = handler;
    return old;
}

void Timer::Start() {
    active_ = true;
    due_ = Now() + timeout_;
    // A fresh number puts a restarted timer behind others due at the same time.
    sequence_ = TimerScheduler::Get().NextSequence();
    TimerScheduler::Get().Add(this);
}

void Timer::Stop() {
    active_ = false;
    TimerScheduler::Get().Remove(this);
}

void Timer::Timeout() { handler_.Call(this); }

// Updates all state before the handler runs, so the handler may start, stop or delete this timer;
// no member is touched afterwards.
void Timer::Fire() {
    if (Repeats()) {
        // Counts from the moment of firing, not from the old due time: with timeout 100, a timer
        // due at 1000 but fired at 1030 is next due at 1130, and missed ticks are not made up.
        due_ = Now() + timeout_;
        sequence_ = TimerScheduler::Get().NextSequence();
    } else {
        active_ = false;
        TimerScheduler::Get().Remove(this);
    }
    std::shared_ptr<Timer*> alive = alive_;
    CallbackScope scope;
    Timeout();
    (void)alive;
}

void Timer::FireNow() { Fire(); }

int Timer::ProcessDue() { return TimerScheduler::Get().ProcessDue(); }

uint64_t Timer::Now() {
    auto& clock = TimerScheduler::Get().clock;
    if (clock) return clock();
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Timer::SetClock(std::function<uint64_t()> clock) {
    TimerScheduler::Get().clock = std::move(clock);
    // The pending wait was worked out on the old clock and has to be computed again.
    TimerScheduler::Get().Arm();
}

void Timer::Delay(uint32_t ms) {
    if (auto& hook = TimerScheduler::Get().delay) {
        // The copy lets the hook install another hook while it is running.
        auto copy = hook;
        copy(ms);
        return;
    }
    using namespace std::chrono;
    const auto end = steady_clock::now() + milliseconds(ms);
    for (auto now = steady_clock::now(); now < end; now = steady_clock::now()) std::this_thread::sleep_for(end - now);
}

void Timer::SetDelayHook(std::function<void(uint32_t)> hook) { TimerScheduler::Get().delay = std::move(hook); }
