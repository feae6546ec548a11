#pragma once
#include "platform/base/MainScheduler.h"
#include "platform/base/Task.h"

#include <list>
#include <memory>
#include <type_traits>

namespace Ulvane::Platform {

// What an owner's work hangs on. An owner keeps one `Lifetime` as a member; the tasks it
// starts and the resources it keeps here (timers, subscriptions) end when the owner is
// destroyed, and a task that was waiting never resumes. Feature code therefore needs no
// "still alive?" checks. Main thread only.
class Lifetime {
public:
    Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime();

    // Starts `function()` (a callable returning `Task<>`) at once, up to its first wait. The
    // callable is kept alive as long as its task, since a lambda coroutine's captures live
    // in the lambda object, not in the coroutine frame.
    template <typename Function>
    void Start(Function function) {
        auto holder = std::make_shared<Function>(std::move(function));
        StartRoot((*holder)(), holder);
    }
    void Start(Task<> task) { StartRoot(std::move(task), nullptr); }

    // Keeps `resource` until this lifetime ends.
    void Keep(std::shared_ptr<void> resource);
    void Keep(Timer timer);

    // Ends every task and drops every resource now, as destruction would; the lifetime can
    // be used again afterwards.
    void Clear();

    // A token that expires with this lifetime (or at `Clear`), for callbacks held elsewhere.
    std::weak_ptr<void> Token() const { return _token; }

    // `function` as a callback for others to hold: once this lifetime has ended (or been
    // cleared) a call does nothing and returns a default value, so the callback may safely
    // capture its owner.
    template <typename Function>
    auto Bind(Function function) const {
        return [alive = Token(), function = std::move(function)](auto&&... arguments) mutable {
            using Result = decltype(function(std::forward<decltype(arguments)>(arguments)...));
            if (alive.expired()) {
                return Result();
            }
            return function(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    std::size_t RunningTasks() const;

private:
    struct Root;
    struct State;
    void StartRoot(Task<> task, std::shared_ptr<void> holder);

    std::shared_ptr<State> _state;
    std::shared_ptr<void> _token;
};

// A lifetime that lasts as long as the process, for work that must outlive whoever started
// it (a room switch, event reports).
Lifetime& ApplicationLifetime();

}  // namespace Ulvane::Platform
