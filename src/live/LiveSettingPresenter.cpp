/*
 * Loads the beauty catalogue, keeps it for lookups by tab, and signals when the strip should
 * reload.
 */
#include "live/LiveSettingPresenter.h"

namespace Ulvane {

void LiveSettingPresenter::LoadData() {
    BeautyData::Load(_package);
    _beautyData = BeautyData::Instance();
    // Reached only when Load has not thrown, so a failed load signals no reload.
    BeautyModelList.NotifyAsync();
}

List<TypeData> LiveSettingPresenter::GetBeautyItems(BeautyType type) const {
    if (!_beautyData) {
        return {};
    }
    const auto& setting = _beautyData->livesetting;
    switch (type) {
        case BeautyType::Face:
            return setting.face;
        case BeautyType::Reshape:
            return setting.reshape;
        case BeautyType::Filter:
            return setting.filter;
    }
    return {};
}

}  // namespace Ulvane
