#include "room/core/ActivityModel.h"

#include "foundation/AssetsManager.h"
#include "room/core/LoadCatalogue.h"

namespace Ulvane {

namespace {
std::shared_ptr<const ActivityModel>& Current() {
    static std::shared_ptr<const ActivityModel> current = std::make_shared<const ActivityModel>();
    return current;
}
}  // namespace

std::shared_ptr<const ActivityModel> ActivityModel::Instance() {
    return Current();
}

bool ActivityModel::Load() {
    return Load(AssetsManager::Instance().CommonPackage());
}

bool ActivityModel::Load(Package& package) {
    auto loaded = LoadCatalogue<ActivityModel>(package, Asset);
    if (!loaded) {
        return false;
    }
    auto catalogue = std::make_shared<ActivityModel>(std::move(*loaded));
    for (const auto& frame : catalogue->framelist) {
        catalogue->_index.insert_or_assign(frame.name, frame);
    }
    Current() = std::move(catalogue);
    return true;
}

std::optional<FrameModel> ActivityModel::GetFrameData(std::string_view name) const {
    if (name.empty()) {
        return std::nullopt;
    }
    const auto found = _index.find(name);
    if (found == _index.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace Ulvane
