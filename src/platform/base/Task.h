#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace Ulvane::Platform {

template <typename T = void>
class Task;

namespace Detail {

// Shared by every frame of one chain of tasks, from its root down. A cancelled chain never
// resumes; `running` tells whether one of its frames is executing right now.
struct CancelState {
    bool cancelled = false;
    int running = 0;
};

// Work that a root task reports when it ends; set only on roots (see Lifetime).
struct RootHooks {
    virtual ~RootHooks() = default;
    virtual void Finished(std::exception_ptr error) noexcept = 0;
};

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    RootHooks* root = nullptr;
    std::shared_ptr<CancelState> cancel;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            auto& promise = handle.promise();
            if (promise.continuation) {
                return promise.continuation;
            }
            if (promise.root != nullptr) {
                promise.root->Finished(promise.error);
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T Take() {
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void Take() {
        if (error) {
            std::rethrow_exception(error);
        }
    }
};

}  // namespace Detail

// A lazy coroutine: nothing runs until it is awaited or started by a `Lifetime`. The task
// object owns its frame; destroying it destroys the frame and, with it, the task it awaits,
// so a whole chain ends with its root and never resumes. Awaitables of this layer resume
// only on the main thread and check, on that thread, that their waiter still exists.
// Coroutine parameters are taken by value: a reference would outlive its caller.
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <typename AwaitingPromise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<AwaitingPromise> awaiting) noexcept {
        auto& promise = _handle.promise();
        promise.continuation = awaiting;
        promise.cancel = awaiting.promise().cancel;
        return _handle;
    }
    T await_resume() { return _handle.promise().Take(); }

    bool IsDone() const { return !_handle || _handle.done(); }
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Destroy() {
        if (_handle) {
            std::exchange(_handle, {}).destroy();
        }
    }
    Handle _handle;
};

namespace Detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

// Resumes `handle` unless its chain was cancelled meanwhile. Main thread only.
inline void ResumeIfLive(std::coroutine_handle<> handle, const std::shared_ptr<CancelState>& cancel) {
    if (cancel && cancel->cancelled) {
        return;
    }
    // A strong copy: resuming may destroy the frame that holds `cancel`.
    const auto keep = cancel;  // NOLINT(performance-unnecessary-copy-initialization)
    if (keep) {
        ++keep->running;
    }
    handle.resume();
    if (keep) {
        --keep->running;
    }
}

}  // namespace Detail

}  // namespace Ulvane::Platform
