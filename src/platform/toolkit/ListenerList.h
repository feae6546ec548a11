#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Ulvane::Platform {

// Listeners of one kind of widget event, called in the order added; the id removes one.
// `Call` walks a snapshot, so a listener may add or remove listeners or destroy the owner.
template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        const int id = _next++;
        _entries.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
        return id;
    }
    void Remove(int id) {
        std::erase_if(_entries, [id](const auto& entry) { return entry.first == id; });
    }
    void Call(Args... args) const {
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(_entries.size());
        for (const auto& entry : _entries) {
            snapshot.push_back(entry.second);
        }
        for (const auto& listener : snapshot) {
            (*listener)(args...);
        }
    }

private:
    std::vector<std::pair<int, std::shared_ptr<Listener>>> _entries;
    int _next = 1;
};

}  // namespace Ulvane::Platform
