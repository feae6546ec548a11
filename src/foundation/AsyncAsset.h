#pragma once
#include "foundation/AssetOf.h"

#include <functional>

namespace Ulvane {

// A typed asset that may still be loading. Copies share one handle. Main thread only.
template <typename T>
class AsyncAsset : public AssetOf<T> {
public:
    using Callback = std::function<void(const AsyncAsset<T>&)>;

    explicit AsyncAsset(std::shared_ptr<Detail::AssetState> state) : AssetOf<T>(std::move(state)) {}

    bool IsDone() const { return this->_state->done; }

    // Runs `callback` once loading has finished, succeeded or not: in this call when it has
    // already, otherwise when it does.
    void AddCompleted(Callback callback) {
        if (IsDone()) {
            callback(*this);
            return;
        }
        this->_state->completed.emplace_back([weak = std::weak_ptr(this->_state), callback = std::move(callback)] {
            if (const auto state = weak.lock()) {
                callback(AsyncAsset<T>(state));
            }
        });
    }
};

}  // namespace Ulvane
