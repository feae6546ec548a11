#pragma once
#include "foundation/Model.h"
#include "foundation/Package.h"

#include "platform/base/Log.h"

#include <memory>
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

// The catalogue T that its `Instance()` hands out: empty until a load succeeds.
template <Record T>
std::shared_ptr<const T>& CatalogueInstance() {
    static std::shared_ptr<const T> current = std::make_shared<const T>();
    return current;
}

// Loads T into its instance after `prepare` has finished the copy (its indexes); a failed load
// keeps the instance it had and answers false.
template <Record T, typename Prepare>
bool LoadCatalogueInstance(Package& package, std::string_view address, Prepare&& prepare) {
    auto loaded = LoadCatalogue<T>(package, address);
    if (!loaded) {
        return false;
    }
    auto catalogue = std::make_shared<T>(std::move(*loaded));
    prepare(*catalogue);
    CatalogueInstance<T>() = std::move(catalogue);
    return true;
}

template <Record T>
bool LoadCatalogueInstance(Package& package, std::string_view address) {
    return LoadCatalogueInstance<T>(package, address, [](T&) {});
}

}  // namespace Ulvane
