/*
 * Loads the outfit catalogue through the shared catalogue helpers and works out the face name that
 * a worn suit calls for.
 */
#include "stage3d/ModelData.h"

#include "foundation/AssetsManager.h"
#include "room/core/LoadCatalogue.h"

namespace Ulvane {

std::shared_ptr<const ModelData> ModelData::Instance() {
    return CatalogueInstance<ModelData>();
}

bool ModelData::Load() {
    return Load(AssetsManager::Instance().CommonPackage());
}

bool ModelData::Load(Package& package) {
    return LoadCatalogueInstance<ModelData>(package, Asset);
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
    // The search ends at the first suit of this name even when it has no suffix, so a later
    // duplicate is not consulted.
    for (const auto& item : catalogue->suit) {
        if (item.model == outfit.suit) {
            return item.face_suffix ? outfit.face + *item.face_suffix : outfit.face;
        }
    }
    return outfit.face;
}

}  // namespace Ulvane
