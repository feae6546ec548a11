#pragma once
#include "platform/base/Future.h"

#include <functional>
#include <utility>

namespace Ulvane::Platform {

// A running exchange of `HttpClient`. Await it (or poll `IsReady`) on the main thread; the
// result is always a value, never an exception. Destroying the call cancels the transfer, so a
// task that is dropped with its owner's `Lifetime` ends its download too. Move-only.
template <typename T>
class HttpCall {
public:
    HttpCall(Future<T> future, std::function<void()> cancel) : _future(std::move(future)), _cancel(std::move(cancel)) {}
    HttpCall(HttpCall&& other) noexcept : _future(other._future), _cancel(std::exchange(other._cancel, {})) {}
    HttpCall& operator=(HttpCall&& other) noexcept {
        if (this != &other) {
            Cancel();
            _future = other._future;
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;
    ~HttpCall() { Cancel(); }

    auto operator co_await() const { return _future.operator co_await(); }
    bool IsReady() const { return _future.IsReady(); }
    // The result; only once `IsReady`.
    decltype(auto) Get() const { return _future.Get(); }

    // Stops the transfer; a result that has not arrived yet reads as cancelled. Any thread.
    void Cancel() {
        if (auto cancel = std::exchange(_cancel, {})) {
            cancel();
        }
    }

private:
    Future<T> _future;
    std::function<void()> _cancel;
};

}  // namespace Ulvane::Platform
