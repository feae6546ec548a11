/*
 * Loads the beauty catalogue from a package into one shared optional, which stays empty until the
 * first successful load.
 */
#include "live/BeautyData.h"

#include "foundation/AssetsManager.h"
#include "foundation/Package.h"

#include <stdexcept>

namespace Ulvane {

std::optional<BeautyData>& BeautyData::Instance() {
    static std::optional<BeautyData> instance;
    return instance;
}

void BeautyData::Load(Package* package) {
    auto& source = package != nullptr ? *package : AssetsManager::Instance().CommonPackage();
    auto asset = source.LoadAssetSync<std::string>("Config_beauty_info");
    if (!asset.Success()) {
        // The error text is taken before the handle is released.
        const auto error = asset.Error();
        asset.Release();
        throw std::runtime_error("the beauty catalogue did not load: " + error);
    }
    const std::string text = asset.AssetObject();
    asset.Release();
    // Parsing comes before the assignment, so a document that does not fit leaves the earlier
    // catalogue in place.
    Instance() = FromJsonString<BeautyData>(text);
}

}  // namespace Ulvane
