#pragma once
#include "foundation/OwnerWatch.h"

#include <memory>

namespace Ulvane {

struct Notification;

// Receives posted notifications. The centre holds observers weakly through the token kept
// here, so an observer destroyed without unregistering is skipped, never called.
class NotificationObserver {
public:
    NotificationObserver() = default;
    // A copy is a new observer with a token of its own.
    NotificationObserver(const NotificationObserver&) {}
    // Assignment keeps this observer's own token, so it is safe for self-assignment too.
    NotificationObserver& operator=(const NotificationObserver&) {  // NOLINT(bugprone-unhandled-self-assignment)
        return *this;
    }
    virtual ~NotificationObserver() = default;

    virtual void OnNotification(const Notification& notification) = 0;

    OwnerWatch Watch() const { return OwnerWatch(std::weak_ptr<const void>(_token)); }

private:
    std::shared_ptr<const char> _token = std::make_shared<const char>('\0');
};

}  // namespace Ulvane
