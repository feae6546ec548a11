/*
 * Keeps the main thread's queue of posted actions and its timers. Post and AddTimer only store
 * work under the mutex; RunPending takes it out and runs it unlocked, first the queued actions,
 * then the due timers in order of deadline. A Timer and the scheduler share one TimerState, so
 * cancelling is a mark that RunPending reads later. While a timer fires, LogicalNow returns its
 * deadline, which keeps chained waits free of frame delays.
 */
#include "platform/base/MainScheduler.h"

#include "platform/base/Clock.h"
#include "platform/base/LiveCounter.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <vector>

namespace Ulvane::Platform {

struct MainScheduler::TimerState {
    double deadline = 0;
    double period = 0;  // 0: one shot
    std::function<void()> callback;
    bool cancelled = false;
    LiveCounter<LiveKind::Timer> counted;
};

struct MainScheduler::Impl {
    mutable std::mutex mutex;
    std::deque<std::function<void()>> actions;
    std::vector<std::shared_ptr<TimerState>> timers;
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
    std::optional<double> firingDeadline;
};

MainScheduler::MainScheduler() : _impl(std::make_unique<Impl>()) {}

MainScheduler& MainScheduler::Instance() {
    static MainScheduler scheduler;
    return scheduler;
}

void MainScheduler::BindToCurrentThread() {
    _impl->mainThread = std::this_thread::get_id();
}

bool MainScheduler::IsMainThread() const {
    return _impl->mainThread.load() == std::this_thread::get_id();
}

void MainScheduler::Post(std::function<void()> action) {
    std::lock_guard lock(_impl->mutex);
    _impl->actions.push_back(std::move(action));
}

void MainScheduler::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(_impl->mutex);
        // The swap leaves an empty queue for posts made by these actions, which run in the next
        // call, and lets them post without meeting a held mutex.
        batch.swap(_impl->actions);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& error) {
            Log::Exception(error, "Unhandled exception in a main-thread action");
        }
    }

    // Read once, so that the time callbacks take does not make further timers due in this pass.
    const double now = Clock::Current().Now();
    for (;;) {
        std::shared_ptr<TimerState> due;
        {
            std::lock_guard lock(_impl->mutex);
            auto& timers = _impl->timers;
            std::erase_if(timers, [](const auto& timer) { return timer->cancelled; });
            auto earliest = std::min_element(timers.begin(), timers.end(),
                                             [](const auto& a, const auto& b) { return a->deadline < b->deadline; });
            if (earliest == timers.end() || (*earliest)->deadline > now) {
                break;
            }
            due = *earliest;
            if (due->period > 0) {
                // Missed periods collapse into one firing; the phase is kept.
                const double deadline = due->deadline;
                // A deadline of 1.0 with a period of 0.5, seen at 2.2, moves on by floor(1.2 /
                // 0.5) + 1 = 3 periods to 2.5, while the callback sees 1.0 as the logical time.
                due->deadline += due->period * std::max(1.0, std::floor((now - deadline) / due->period) + 1);
                _impl->firingDeadline = deadline;
            } else {
                timers.erase(earliest);
                // Marked so that IsActive is already false inside the callback.
                due->cancelled = true;
                _impl->firingDeadline = due->deadline;
            }
        }
        // A copy, so that a callback may destroy its own timer.
        auto callback = due->callback;
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Exception(error, "Unhandled exception in a timer");
        }
        _impl->firingDeadline.reset();
    }
}

double MainScheduler::LogicalNow() const {
    return _impl->firingDeadline ? *_impl->firingDeadline : Clock::Current().Now();
}

std::size_t MainScheduler::PendingActions() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->actions.size();
}

std::size_t MainScheduler::PendingTimers() const {
    std::lock_guard lock(_impl->mutex);
    return std::count_if(_impl->timers.begin(), _impl->timers.end(), [](const auto& t) { return !t->cancelled; });
}

void MainScheduler::Reset() {
    std::lock_guard lock(_impl->mutex);
    _impl->actions.clear();
    _impl->timers.clear();
    _impl->firingDeadline.reset();
}

void MainScheduler::AddTimer(const std::shared_ptr<TimerState>& timer) {
    std::lock_guard lock(_impl->mutex);
    _impl->timers.push_back(timer);
}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        Cancel();
        _state = std::move(other._state);
    }
    return *this;
}

Timer::~Timer() {
    Cancel();
}

Timer Timer::After(double seconds, std::function<void()> callback) {
    auto& scheduler = MainScheduler::Instance();
    auto state = std::make_shared<MainScheduler::TimerState>();
    // A timer made in a late callback counts from the missed deadline: if the timer for 1.0 fires
    // at 1.3, After(0.2) is due at 1.2 and still runs in the same RunPending.
    state->deadline = scheduler.LogicalNow() + std::max(0.0, seconds);
    state->callback = std::move(callback);
    scheduler.AddTimer(state);
    return Timer(state);
}

Timer Timer::Every(double period, std::function<void()> callback) {
    auto& scheduler = MainScheduler::Instance();
    auto state = std::make_shared<MainScheduler::TimerState>();
    // Kept above zero because a period of 0 marks a one-shot timer.
    state->period = std::max(period, 1e-6);
    state->deadline = scheduler.LogicalNow() + state->period;
    state->callback = std::move(callback);
    scheduler.AddTimer(state);
    return Timer(state);
}

void Timer::Cancel() {
    if (_state) {
        // The next RunPending drops the marked entry; PendingTimers leaves it out meanwhile.
        _state->cancelled = true;
        _state.reset();
    }
}

bool Timer::IsActive() const {
    return _state && !_state->cancelled;
}

}  // namespace Ulvane::Platform
