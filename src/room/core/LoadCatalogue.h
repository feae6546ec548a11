#pragma once
#include "foundation/Model.h"
#include "foundation/Package.h"

#include "platform/base/Log.h"

#include <optional>
#include <string_view>

namespace Ulvane {

// Reads the JSON catalogue T at `address` of `package` and releases the handle. A missing
// asset or a malformed document is logged as an error and gives none: a broken catalogue
// must leave the scene running, with the catalogue it had. Main thread.
template <Record T>
std::optional<T> LoadCatalogue(Package& package, std::string_view address) {
    auto asset = package.LoadAssetSync<T>(address);
    std::optional<T> catalogue;
    if (asset.Success()) {
        catalogue = asset.AssetObject();
    } else {
        Platform::Log::Error("catalogue {} of {} did not load: {}", address, package.PackageName(), asset.Error());
    }
    asset.Release();
    return catalogue;
}

}  // namespace Ulvane
