/*
 * Remembers which thread is the main one and carries actions to it through a locked queue.
 * Producers append with `PostOnMainThread`; the registered `MainHandler` is the consumer, taking
 * entries through `GetMainThreadAction`. The thread id is atomic and the queue has its mutex,
 * while the handler reference has no lock and belongs to the main thread.
 */
#include "foundation/ThreadUtils.h"

#include "foundation/MainHandler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Ulvane {
namespace {

// A default id names no thread, so nothing is the main thread before `Setup`.
std::atomic<std::thread::id> mainThreadId;

// Producers hold the lock only to append, so a post never waits on an action being run.
std::mutex queueMutex;
std::deque<ThreadAction> actionQueue;

Platform::Ref<MainHandler> mainHandler;

}  // namespace

void ThreadUtils::Setup() {
    auto& object = Platform::Engine::Current().CreateObject("MainHandler");
    object.AddBehaviour<MainHandler>();
    mainThreadId = std::this_thread::get_id();
    Platform::MainScheduler::Instance().BindToCurrentThread();
}

bool ThreadUtils::IsMainThread() {
    return mainThreadId.load() == std::this_thread::get_id();
}

void ThreadUtils::CheckMainThread() {
    if (!IsMainThread()) {
        throw std::logic_error("Not Main Thread");
    }
}

void ThreadUtils::RunOnMainThread(std::function<void()> action) {
    if (IsMainThread()) {
        // Runs at once, ahead of entries already queued; a caller that needs queue order must use
        // `PostOnMainThread` even on the main thread.
        action();
    } else {
        PostOnMainThread(std::move(action));
    }
}

void ThreadUtils::PostOnMainThread(std::function<void()> action, std::optional<float> delay) {
    std::lock_guard lock(queueMutex);
    actionQueue.push_back({.action = std::move(action), .delay = delay});
}

std::optional<ThreadAction> ThreadUtils::GetMainThreadAction() {
    std::lock_guard lock(queueMutex);
    if (actionQueue.empty()) {
        return std::nullopt;
    }
    // The entry is moved out and popped under the lock, but run by the caller after it is
    // released, so an action may post further actions.
    auto entry = std::move(actionQueue.front());
    actionQueue.pop_front();
    return entry;
}

std::size_t ThreadUtils::QueuedActions() {
    std::lock_guard lock(queueMutex);
    return actionQueue.size();
}

void ThreadUtils::StopMainThread() {
    if (auto* handler = mainHandler.Get()) {
        handler->StopRunDelay();
    }
}

void ThreadUtils::SetMainHandlerInstance(MainHandler* handler) {
    mainHandler = Platform::Ref<MainHandler>(handler);
}

void ThreadUtils::ClearMainHandlerInstance(const MainHandler* handler) {
    // Compared first, so that a handler destroyed after another has registered does not remove its
    // successor.
    if (mainHandler.Get() == handler) {
        mainHandler.Reset();
    }
}

}  // namespace Ulvane
