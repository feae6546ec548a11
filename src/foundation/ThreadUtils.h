#pragma once
#include "foundation/ThreadAction.h"

#include "platform/base/Future.h"
#include "platform/base/MainScheduler.h"
#include "platform/base/ThreadPool.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace Ulvane {

class MainHandler;

// The ways back to the main thread: the main scheduler's tasks, and a queue of actions that
// `MainHandler` drains at most `MainHandler::DefaultMaxActionPerFrame` per fixed step, each
// optionally after a delay in real time. Threads as stated per call.
class ThreadUtils {
public:
    // Makes the calling thread the main thread (for this class and the main scheduler) and puts
    // the queue's drainer on the kept object "MainHandler". Main thread, with an engine, once
    // at start-up.
    static void Setup();

    // False on every thread before `Setup`. Any thread.
    static bool IsMainThread();
    // Throws std::logic_error "Not Main Thread" off the main thread. Any thread.
    static void CheckMainThread();

    // Runs `action` before returning on the main thread; posts it without delay elsewhere.
    static void RunOnMainThread(std::function<void()> action);
    // Queues `action` (after `delay` seconds of real time, counted from the fixed step that takes
    // it), never running it inline. Any thread; actions of one thread keep their order.
    static void PostOnMainThread(std::function<void()> action, std::optional<float> delay = std::nullopt);
    // The oldest queued entry, or none. Main thread.
    static std::optional<ThreadAction> GetMainThreadAction();
    static std::size_t QueuedActions();

    // Drops every delayed action still waiting; queued ones run after the next fixed step.
    // Nothing before `Setup`. Main thread.
    static void StopMainThread();

    // `function()` on the main thread, at the scheduler's next turn; its result or exception
    // comes back through the future, awaited on the main thread. Any thread.
    template <typename Function>
    static auto StartNewTaskOnMain(Function function) -> Platform::Future<std::invoke_result_t<Function>> {
        using Result = std::invoke_result_t<Function>;
        Platform::Completion<Result> completion;
        auto future = completion.GetFuture();
        Platform::MainScheduler::Instance().Post(
            [completion, function = std::move(function)]() mutable { completion.SetResultOf(function); });
        return future;
    }
    // `function()` on the thread pool; it must touch no module state. Any thread.
    template <typename Function>
    static auto StartNewTask(Function function) -> Platform::Future<std::invoke_result_t<Function>> {
        return Platform::ThreadPool::Instance().Run(std::move(function));
    }

private:
    friend class MainHandler;
    // The handler registers itself when made and clears itself when destroyed.
    static void SetMainHandlerInstance(MainHandler* handler);
    static void ClearMainHandlerInstance(const MainHandler* handler);
};

}  // namespace Ulvane
