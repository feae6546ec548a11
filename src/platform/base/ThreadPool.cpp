/*
 * Runs queued jobs on a fixed set of threads. Submit appends under the mutex and wakes one worker;
 * Work takes a job out and runs it unlocked. The destructor sets `stopping`, wakes the workers and
 * joins them once the queue is drained.
 */
#include "platform/base/ThreadPool.h"

#include "platform/base/LiveCounter.h"

#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace Ulvane::Platform {

struct ThreadPool::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> workers;
    bool stopping = false;

    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                // The queue is empty here only when stopping, so jobs queued earlier still run.
                if (queue.empty()) {
                    return;
                }
                job = std::move(queue.front());
                queue.pop_front();
            }
            job();
        }
    }
};

ThreadPool::ThreadPool() : _impl(std::make_unique<Impl>()) {
    // Two to eight threads; an unknown core count, reported as 0, gives two.
    const unsigned count = std::max(2U, std::min(8U, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) {
        _impl->workers.emplace_back([this] { _impl->Work(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;
    }
    _impl->wake.notify_all();
    for (auto& worker : _impl->workers) {
        worker.join();
    }
}

ThreadPool& ThreadPool::Instance() {
    static ThreadPool pool;
    return pool;
}

void ThreadPool::Submit(std::function<void()> work) {
    {
        std::lock_guard lock(_impl->mutex);
        // `busy` counts this job from here until its function object is destroyed after running.
        _impl->queue.push_back([busy = BackgroundWork(), work = std::move(work)] { work(); });
    }
    _impl->wake.notify_one();
}

}  // namespace Ulvane::Platform
