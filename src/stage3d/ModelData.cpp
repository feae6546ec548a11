#include "stage3d/ModelData.h"

#include "foundation/AssetsManager.h"
#include "room/core/LoadCatalogue.h"

namespace Ulvane {

namespace {
std::shared_ptr<const ModelData>& Current() {
    static std::shared_ptr<const ModelData> current = std::make_shared<const ModelData>();
    return current;
}
}  // namespace

std::shared_ptr<const ModelData> ModelData::Instance() {
    return Current();
}

bool ModelData::Load() {
    return Load(AssetsManager::Instance().CommonPackage());
}

bool ModelData::Load(Package& package) {
    auto loaded = LoadCatalogue<ModelData>(package, Asset);
    if (!loaded) {
        return false;
    }
    Current() = std::make_shared<const ModelData>(std::move(*loaded));
    return true;
}

std::string GetFace(const Character3DData& outfit, const ModelData& modelData) {
    const Model* catalogue = nullptr;
    if (outfit.sex == "male") {
        catalogue = &modelData.male;
    } else if (outfit.sex == "female") {
        catalogue = &modelData.female;
    } else {
        return outfit.face;
    }
    for (const auto& item : catalogue->suit) {
        if (item.model == outfit.suit) {
            return item.face_suffix ? outfit.face + *item.face_suffix : outfit.face;
        }
    }
    return outfit.face;
}

}  // namespace Ulvane
