#pragma once
#include "foundation/Async.h"
#include "foundation/OwnerWatch.h"

#include <functional>
#include <memory>
#include <utility>

namespace Ulvane {

// One receiver that a screen puts into the room scene and the managers call. Held weakly:
// once the setter's lifetime has ended the slot reads as empty, so a rebuilt screen never
// hears the old one's calls. A later `Set` replaces the receiver. Main thread only.
template <typename... Args>
class SceneSlot {
public:
    using Receiver = std::function<void(Args...)>;

    void Set(const Lifetime& owner, Receiver receiver) {
        _owner = OwnerWatch(owner);
        _receiver = std::make_shared<Receiver>(std::move(receiver));
    }
    void Reset() {
        _owner = {};
        _receiver.reset();
    }
    bool IsSet() const { return _receiver && *_receiver && !_owner.Ended(); }

    // Calls the receiver when one is set; false when there was none. The receiver may
    // replace or reset the slot while it runs.
    bool Call(Args... args) const {
        if (!IsSet()) {
            return false;
        }
        const auto receiver = _receiver;
        (*receiver)(std::forward<Args>(args)...);
        return true;
    }

private:
    OwnerWatch _owner;
    std::shared_ptr<Receiver> _receiver;
};

}  // namespace Ulvane
