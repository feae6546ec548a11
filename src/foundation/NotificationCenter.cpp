#include "foundation/NotificationCenter.h"

#include "foundation/BaseException.h"
#include "platform/base/Log.h"

namespace Ulvane {
namespace {

template <typename Entries, typename Predicate>
void Remove(Entries& entries, Predicate predicate) {
    std::erase_if(entries, [&](const auto& entry) {
        if (predicate(*entry)) {
            entry->removed = true;
            return true;
        }
        return false;
    });
}

}  // namespace

NotificationCenter& NotificationCenter::Default() {
    static auto* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::AddObserver(NotificationObserver* observer, std::string_view notification) {
    std::lock_guard lock(_mutex);
    auto entry = std::make_shared<ObserverEntry>(ObserverEntry{observer, observer->Watch()});
    auto found = _observers.find(notification);
    if (found == _observers.end()) {
        found = _observers.emplace(std::string(notification), std::vector<std::shared_ptr<ObserverEntry>>()).first;
    }
    found->second.push_back(std::move(entry));
}

void NotificationCenter::RemoveObserver(NotificationObserver* observer, std::string_view notification) {
    std::lock_guard lock(_mutex);
    if (const auto found = _observers.find(notification); found != _observers.end()) {
        Remove(found->second,
               [&](const ObserverEntry& entry) { return entry.observer == observer || entry.owner.Ended(); });
    }
}

void NotificationCenter::RemoveObserver(NotificationObserver* observer) {
    std::lock_guard lock(_mutex);
    for (auto& [name, entries] : _observers) {
        Remove(entries, [&](const ObserverEntry& entry) { return entry.observer == observer || entry.owner.Ended(); });
    }
}

int NotificationCenter::AddActions(Action action, std::string_view notification) {
    std::lock_guard lock(_mutex);
    const int id = _nextAction++;
    auto found = _actions.find(notification);
    if (found == _actions.end()) {
        found = _actions.emplace(std::string(notification), std::vector<std::shared_ptr<ActionEntry>>()).first;
    }
    found->second.push_back(std::make_shared<ActionEntry>(ActionEntry{id, std::move(action)}));
    return id;
}

void NotificationCenter::RemoveAction(int action, std::string_view notification) {
    std::lock_guard lock(_mutex);
    if (const auto found = _actions.find(notification); found != _actions.end()) {
        Remove(found->second, [&](const ActionEntry& entry) { return entry.id == action; });
    }
}

void NotificationCenter::RemoveAction(int action) {
    std::lock_guard lock(_mutex);
    for (auto& [name, entries] : _actions) {
        Remove(entries, [&](const ActionEntry& entry) { return entry.id == action; });
    }
}

void NotificationCenter::Post(std::string name, std::any data) {
    Post(Notification{.Name = std::move(name), .UserData = std::move(data)});
}

void NotificationCenter::Post(const Notification& notification) {
    std::lock_guard lock(_mutex);
    if (const auto found = _observers.find(notification.Name); found != _observers.end()) {
        const auto snapshot = found->second;
        bool sawDead = false;
        for (const auto& entry : snapshot) {
            if (entry->removed) {
                continue;
            }
            if (entry->owner.Ended()) {
                sawDead = true;
                continue;
            }
            try {
                entry->observer->OnNotification(notification);
            } catch (...) {
                Platform::Log::Error("notification {}: an observer failed: {}", notification.Name,
                                     MessageOf(std::current_exception()));
            }
        }
        if (sawDead) {
            // Map entries are never erased, so `found` still holds the live list.
            Remove(found->second, [](const ObserverEntry& entry) { return entry.owner.Ended(); });
        }
    }
    if (const auto found = _actions.find(notification.Name); found != _actions.end()) {
        const auto snapshot = found->second;
        for (const auto& entry : snapshot) {
            if (!entry->removed) {
                entry->action(notification);
            }
        }
    }
}

std::size_t NotificationCenter::ObserverCount(std::string_view notification) const {
    std::lock_guard lock(_mutex);
    const auto found = _observers.find(notification);
    return found == _observers.end() ? 0 : found->second.size();
}

}  // namespace Ulvane
