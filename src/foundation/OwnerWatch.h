#pragma once
#include "platform/base/Lifetime.h"

#include <memory>
#include <utility>

namespace Ulvane {

// The owner of a registration in a list of handlers that others keep (the command routers,
// the receiver lists, the observables' slots), held without keeping it alive: the list skips
// and drops a registration whose owner has ended. The one place outside the platform that
// looks at a lifetime's token. A default watch has ended.
class OwnerWatch {
public:
    OwnerWatch() = default;
    explicit OwnerWatch(const Platform::Lifetime& owner) : _token(owner.Token()) {}
    // For owners that keep a token of their own, such as the notification observers.
    explicit OwnerWatch(std::weak_ptr<const void> token) : _token(std::move(token)) {}

    bool Ended() const { return _token.expired(); }

private:
    std::weak_ptr<const void> _token;
};

}  // namespace Ulvane
