/*
 * Passes each address to the garden package held by AssetsManager and returns the object it
 * instantiates.
 */
#include "garden/PackageGardenTemplates.h"

#include "foundation/AssetsManager.h"

namespace Ulvane {

Platform::Task<Platform::Ref<Platform::SceneObject>> PackageGardenTemplates::Instantiate(std::string address) {
    co_return co_await AssetsManager::Instance().GardenPackage().InstantiateSceneObjectTask(std::move(address));
}

}  // namespace Ulvane
