#pragma once
#include <functional>
#include <memory>
#include <thread>

namespace Ulvane::Platform {

// The main thread's run queue and timers. Any thread may post; the main thread runs what
// was posted once a frame, in posting order, then the timers that are due.
class MainScheduler {
public:
    static MainScheduler& Instance();

    // Makes the calling thread the main thread.
    void BindToCurrentThread();
    bool IsMainThread() const;

    // Queues `action` for the next `RunPending`; never runs it inline. Any thread.
    void Post(std::function<void()> action);

    // Runs the actions posted before this call (later posts wait for the next call), then
    // every timer whose deadline has passed on the installed clock. Main thread only.
    void RunPending();

    // The time that waits count from: while a timer fires, its own deadline, otherwise the
    // clock's time. Chained waits therefore accumulate their deadlines and never drift by
    // the frame length.
    double LogicalNow() const;

    // Number of actions queued and timers pending, for tests and leak checks.
    std::size_t PendingActions() const;
    std::size_t PendingTimers() const;

    // Drops every queued action and timer; for tests that start from nothing.
    void Reset();

    struct TimerState;
    void AddTimer(const std::shared_ptr<TimerState>& timer);

private:
    MainScheduler();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A one-shot or repeating callback on the main thread. Destroying the timer cancels it,
// also from inside its own callback.
class Timer {
public:
    Timer() = default;
    Timer(Timer&&) noexcept = default;
    Timer& operator=(Timer&&) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    // Runs `callback` once, `seconds` after `MainScheduler::LogicalNow()`.
    static Timer After(double seconds, std::function<void()> callback);
    // Runs `callback` every `period` seconds; each deadline is the previous one plus `period`,
    // and a deadline missed by several periods fires once.
    static Timer Every(double period, std::function<void()> callback);

    void Cancel();
    bool IsActive() const;

private:
    explicit Timer(std::shared_ptr<MainScheduler::TimerState> state) : _state(std::move(state)) {}
    std::shared_ptr<MainScheduler::TimerState> _state;
};

}  // namespace Ulvane::Platform
