#pragma once
#include "platform/base/Future.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Ulvane::Platform {

// Workers for blocking or heavy work (decoding, hashing, file writes). Results come back to
// the main thread through a `Future`; the work itself must touch no module state.
class ThreadPool {
public:
    static ThreadPool& Instance();
    ~ThreadPool();

    void Submit(std::function<void()> work);

    template <typename Function>
    auto Run(Function function) -> Future<std::invoke_result_t<Function>> {
        using Result = std::invoke_result_t<Function>;
        Completion<Result> completion;
        auto future = completion.GetFuture();
        Submit([completion, function = std::move(function)]() mutable { completion.SetResultOf(function); });
        return future;
    }

private:
    ThreadPool();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Ulvane::Platform
