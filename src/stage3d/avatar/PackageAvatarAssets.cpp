/*
 * Serves avatar templates, materials and controllers by address. Templates are instantiated
 * asynchronously from one of two packages, while materials and controllers come synchronously from
 * the shared libraries handed to the constructor. A material or controller that fails to load is
 * logged and comes back as null, so callers test the result; an exception from a template load
 * passes through to the awaiting caller.
 */
#include "stage3d/avatar/PackageAvatarAssets.h"

#include "foundation/AssetsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/AnimatorControllerLibrary.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Model.h"

namespace Ulvane {

PackageAvatarAssets::PackageAvatarAssets(std::shared_ptr<Platform::ModelLibrary> models,
                                         std::shared_ptr<Platform::AnimatorControllerLibrary> controllers)
    : _models(std::move(models)), _controllers(std::move(controllers)) {}

Platform::Task<Platform::Ref<Platform::SceneObject>> PackageAvatarAssets::Instantiate(Source source,
                                                                                      std::string address) {
    auto& assets = AssetsManager::Instance();
    auto& package = source == Source::Suit ? assets.SuitPackage() : assets.DefaultPackage();
    co_return co_await package.InstantiateSceneObjectTask(std::move(address));
}

std::shared_ptr<const Platform::Material> PackageAvatarAssets::LoadMaterial(const std::string& address) {
    const auto loaded = _models->Load(address);
    // A material is addressed as a model, and the first material of its first mesh is taken. The
    // tests run from the outside in, because front() needs a non-empty list.
    if (!loaded.model || loaded.model->meshes.empty() || loaded.model->meshes.front().materials.empty()) {
        Platform::Log::Warning("material \"{}\" did not load: {}", address, loaded.error);
        return nullptr;
    }
    return loaded.model->meshes.front().materials.front();
}

std::shared_ptr<const Platform::AnimatorController> PackageAvatarAssets::LoadController(const std::string& address) {
    auto loaded = _controllers->Load(address);
    if (!loaded.controller) {
        Platform::Log::Error("animator controller \"{}\" did not load: {}", address, loaded.error);
    }
    return loaded.controller;
}

}  // namespace Ulvane
