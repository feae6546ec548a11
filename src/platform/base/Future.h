#pragma once
#include "platform/base/MainScheduler.h"
#include "platform/base/Task.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace Ulvane::Platform {

namespace Detail {

struct Unit {};

template <typename T>
struct FutureState {
    using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;
    std::mutex mutex;
    bool ready = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    std::shared_ptr<CancelState> cancel;
    std::function<void()> onReady;  // main thread, for callers that do not await
};

}  // namespace Detail

// The result of work that ends on any thread, awaited on the main thread. Awaiting it
// always suspends at least until the next `MainScheduler::RunPending`, so a result set
// inline never re-enters the awaiting code. A destroyed waiter is never resumed.
template <typename T>
class Future {
public:
    using State = Detail::FutureState<T>;

    explicit Future(std::shared_ptr<State> state) : _state(std::move(state)) {}

    struct Awaiter {
        std::shared_ptr<State> state;

        bool await_ready() {
            std::lock_guard lock(state->mutex);
            return state->ready;
        }
        template <typename Promise>
        bool await_suspend(std::coroutine_handle<Promise> handle) {
            std::lock_guard lock(state->mutex);
            if (state->ready) {
                return false;
            }
            state->waiter = handle;
            state->cancel = handle.promise().cancel;
            return true;
        }
        decltype(auto) await_resume() {
            std::lock_guard lock(state->mutex);
            state->waiter = {};
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*state->value);
            }
        }
        Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            std::lock_guard lock(state->mutex);
            state->waiter = {};
        }
    };
    Awaiter operator co_await() const { return Awaiter(_state); }

    bool IsReady() const {
        std::lock_guard lock(_state->mutex);
        return _state->ready;
    }

    // Calls `callback` on the main thread once the result is there (at once if it is).
    void OnReady(std::function<void()> callback) const {
        {
            std::lock_guard lock(_state->mutex);
            if (!_state->ready) {
                _state->onReady = std::move(callback);
                return;
            }
        }
        MainScheduler::Instance().Post(std::move(callback));
    }

    // Reads a ready result; throws its error. Calling it before `IsReady` is a fault.
    decltype(auto) Get() const {
        std::lock_guard lock(_state->mutex);
        if (_state->error) {
            std::rethrow_exception(_state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return *_state->value;
        }
    }

private:
    std::shared_ptr<State> _state;
};

// The producing side of a `Future`. Set once, from any thread; later sets are ignored.
template <typename T>
class Completion {
public:
    using State = Detail::FutureState<T>;

    Completion() : _state(std::make_shared<State>()) {}

    Future<T> GetFuture() const { return Future<T>(_state); }

    template <typename... Value>
    void SetValue(Value&&... value) {
        Finish([&] { _state->value.emplace(std::forward<Value>(value)...); });
    }
    void SetException(std::exception_ptr error) {
        Finish([&] { _state->error = std::move(error); });
    }
    // Sets what `function()` returns, or the exception it throws.
    template <typename Function>
    void SetResultOf(Function& function) {
        try {
            if constexpr (std::is_void_v<T>) {
                function();
                SetValue();
            } else {
                SetValue(function());
            }
        } catch (...) {
            SetException(std::current_exception());
        }
    }

private:
    template <typename Store>
    void Finish(Store&& store) {
        // The callback leaves the state now: one that holds its own future would otherwise
        // keep the state alive for ever if the posted step is dropped unrun.
        std::function<void()> onReady;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->ready) {
                return;
            }
            store();
            _state->ready = true;
            onReady = std::move(_state->onReady);
        }
        MainScheduler::Instance().Post([state = _state, onReady = std::move(onReady)] {
            std::coroutine_handle<> waiter;
            std::shared_ptr<Detail::CancelState> cancel;
            {
                std::lock_guard lock(state->mutex);
                waiter = std::exchange(state->waiter, {});
                cancel = state->cancel;
            }
            if (waiter) {
                Detail::ResumeIfLive(waiter, cancel);
            }
            if (onReady) {
                onReady();
            }
        });
    }

    std::shared_ptr<State> _state;
};

// Suspends for `seconds`, counted from `MainScheduler::LogicalNow()`, on the main thread.
class Delay {
public:
    explicit Delay(double seconds) : _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        _timer = Timer::After(_seconds,
                              [handle, cancel = handle.promise().cancel] { Detail::ResumeIfLive(handle, cancel); });
    }
    void await_resume() const noexcept {}

private:
    double _seconds;
    Timer _timer;
};

// Suspends until the next `MainScheduler::RunPending`.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        MainScheduler::Instance().Post([handle, alive = std::weak_ptr<bool>(_alive), cancel = handle.promise().cancel] {
            if (alive.lock()) {
                Detail::ResumeIfLive(handle, cancel);
            }
        });
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Ulvane::Platform
