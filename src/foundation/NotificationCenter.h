#pragma once
#include "foundation/Notification.h"
#include "foundation/NotificationObserver.h"

#include "platform/base/LiveCounter.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// The process-wide notification centre. `Post` delivers synchronously on the posting thread
// (in the module always the main thread) under one re-entrant lock, so posts from two threads
// never interleave and an observer may post again from inside its delivery.
//
// Delivery walks a snapshot of the observers: an observer removed (or destroyed) meanwhile is
// skipped, and one added meanwhile receives only later posts.
class NotificationCenter {
public:
    using Action = std::function<void(const Notification&)>;

    static NotificationCenter& Default();

    // Registering twice gives two entries, so that observer is called twice per post.
    // `observer` is not owned; it may be destroyed without unregistering.
    void AddObserver(NotificationObserver* observer, std::string_view notification);
    // Removes every entry of `observer` for the name, and every dead entry.
    void RemoveObserver(NotificationObserver* observer, std::string_view notification);
    void RemoveObserver(NotificationObserver* observer);  // for every name

    // Actions are called after the observers, unguarded: one that throws ends the delivery
    // and the exception reaches the poster. Returns an id for `RemoveAction`.
    int AddActions(Action action, std::string_view notification);
    void RemoveAction(int action, std::string_view notification);
    void RemoveAction(int action);  // for every name

    void Post(std::string name, std::any data = {});
    void Post(const Notification& notification);

    // Entries registered for a name, dead ones included until the next post; for tests.
    std::size_t ObserverCount(std::string_view notification) const;

private:
    struct ObserverEntry {
        NotificationObserver* observer;
        OwnerWatch owner;
        bool removed = false;
        Platform::LiveCounter<Platform::LiveKind::Handler> counted;
    };
    struct ActionEntry {
        int id;
        Action action;
        bool removed = false;
        Platform::LiveCounter<Platform::LiveKind::Handler> counted;
    };

    mutable std::recursive_mutex _mutex;
    std::map<std::string, std::vector<std::shared_ptr<ObserverEntry>>, std::less<>> _observers;
    std::map<std::string, std::vector<std::shared_ptr<ActionEntry>>, std::less<>> _actions;
    int _nextAction = 1;
};

}  // namespace Ulvane
