#pragma once
#include "foundation/Asset.h"

#include <memory>

namespace Ulvane {

// An asset read as a T (see `AssetReader`). Copies share one handle.
template <typename T>
class AssetOf : public Asset {
public:
    explicit AssetOf(std::shared_ptr<Detail::AssetState> state) : Asset(std::move(state)) {}

    // The asset as a T; throws `AssetException` with the reason unless `Success()`.
    const T& AssetObject() const {
        Check();
        return *std::static_pointer_cast<const T>(_state->object);
    }
};

}  // namespace Ulvane
