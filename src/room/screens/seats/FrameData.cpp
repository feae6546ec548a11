/*
 * Loads the CP frame catalogue and answers lookups by grade from an index built once per load. A
 * load prepares a separate object and swaps it in at the end, so code holding an earlier Instance
 * keeps a complete catalogue.
 */
#include "room/screens/seats/FrameData.h"

#include "foundation/AssetsManager.h"
#include "room/core/LoadCatalogue.h"

namespace Ulvane {

namespace {
std::shared_ptr<const FrameData>& Current() {
    // Starts as an empty catalogue, so Instance has an object to return before the first load.
    static std::shared_ptr<const FrameData> current = std::make_shared<const FrameData>();
    return current;
}
}  // namespace

std::shared_ptr<const FrameData> FrameData::Instance() {
    return Current();
}

void FrameData::Load() {
    Load(AssetsManager::Instance().CommonPackage());
}

void FrameData::Load(Package& package) {
    auto loaded = LoadCatalogue<FrameData>(package, Asset);
    if (!loaded) {
        return;
    }
    auto catalogue = std::make_shared<FrameData>(std::move(*loaded));
    for (const auto& entry : catalogue->framelist) {
        for (const int level : entry.level) {
            // A later entry overwrites an earlier one: with grades {1, 2} and then {2, 3}, grade 2
            // gets the second entry.
            catalogue->_frameDataDic.insert_or_assign(level, entry);
        }
    }
    Current() = std::move(catalogue);
}

std::optional<FrameSettingData> FrameData::GetFrameData(int level) const {
    const auto found = _frameDataDic.find(level);
    if (found == _frameDataDic.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace Ulvane
