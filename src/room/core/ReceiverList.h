#pragma once
#include "foundation/Async.h"
#include "foundation/OwnerWatch.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Ulvane {

// Receivers of one kind of change, called in the order they were added. Each registration
// hangs on its owner's lifetime and is skipped once that has ended; adding the same receiver
// twice calls it twice. Main thread only.
//
// A call walks a snapshot: a receiver removed meanwhile is skipped, one added meanwhile hears
// only later calls, and a receiver may destroy the list's owner, which ends the call.
template <typename... Args>
class ReceiverList {
public:
    using Receiver = std::function<void(Args...)>;

    ReceiverList() = default;
    ReceiverList(const ReceiverList&) = delete;
    ReceiverList& operator=(const ReceiverList&) = delete;
    ~ReceiverList() { Clear(); }

    // Answers the id to remove this registration by.
    int Add(const Lifetime& owner, Receiver receiver) {
        const int id = ++_nextId;
        _entries.push_back(std::make_shared<Entry>(Entry{id, OwnerWatch(owner), std::move(receiver)}));
        return id;
    }
    // An unknown id changes nothing.
    void Remove(int id) {
        std::erase_if(_entries, [id](const std::shared_ptr<Entry>& entry) {
            if (entry->id != id) {
                return false;
            }
            entry->removed = true;
            return true;
        });
    }
    void Clear() {
        for (const auto& entry : std::exchange(_entries, {})) {
            entry->removed = true;
        }
    }
    // Registrations whose owner still lives.
    bool Empty() const {
        return std::ranges::none_of(_entries, [](const auto& entry) { return !entry->owner.Ended(); });
    }

    void Call(const Args&... args) const {
        const auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (!entry->removed && !entry->owner.Ended()) {
                entry->receiver(args...);
            }
        }
    }

private:
    struct Entry {
        int id = 0;
        OwnerWatch owner;
        Receiver receiver;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextId = 0;
};

}  // namespace Ulvane
