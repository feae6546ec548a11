/*
 * Loads the frame catalogue through the shared loader, handing it a step that builds the name
 * index, and answers lookups from that index with copies.
 */
#include "room/core/ActivityModel.h"

#include "foundation/AssetsManager.h"
#include "room/core/LoadCatalogue.h"

namespace Ulvane {

std::shared_ptr<const ActivityModel> ActivityModel::Instance() {
    return CatalogueInstance<ActivityModel>();
}

bool ActivityModel::Load() {
    return Load(AssetsManager::Instance().CommonPackage());
}

bool ActivityModel::Load(Package& package) {
    return LoadCatalogueInstance<ActivityModel>(package, Asset, [](ActivityModel& catalogue) {
        for (const auto& frame : catalogue.framelist) {
            catalogue._index.insert_or_assign(frame.name, frame);
        }
    });
}

std::optional<FrameModel> ActivityModel::GetFrameData(std::string_view name) const {
    if (name.empty()) {
        return std::nullopt;
    }
    // The map's `std::less<>` lets a `string_view` be searched directly, without building a
    // `std::string` first.
    const auto found = _index.find(name);
    if (found == _index.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace Ulvane
