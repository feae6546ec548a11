/*
 * Builds the one set of model and controller libraries that the 3D components and the avatar
 * assets share, and feeds it from the asset packages. Shared creates the set on first use;
 * Register, PackageAssets and Controllers all work on that same set. Files are read through
 * ReadFromPackages when a library asks for them.
 */
#include "stage3d/avatar/AvatarComponents.h"

#include "foundation/AssetsManager.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/AssetPackage.h"
#include "platform/engine/AnimatorControllerLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/RenderComponents.h"
#include "stage3d/avatar/Character3D.h"
#include "stage3d/avatar/Character3DResetStateMachineBehaviour.h"
#include "stage3d/avatar/Character3DStateMachineBehaviour.h"
#include "stage3d/avatar/Model3D.h"
#include "stage3d/avatar/PackageAvatarAssets.h"
#include "stage3d/avatar/PlayerController.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {

namespace {

// The bytes at `address` in the first package whose manifest lists it; with `owner`, only in
// the first package that lists `owner`, so that a model's own files come from its package.
std::optional<std::string> ReadFromPackages(std::string_view address, std::string_view owner = {}) {
    auto& assets = AssetsManager::Instance();
    // The named packages below are reached only once the manager lists some; before that a read
    // simply finds nothing.
    if (assets.Packages().empty()) {
        return std::nullopt;
    }
    // The order decides when two packages hold the same address: default first, then suit, common
    // and garden.
    for (auto* package :
         {&assets.DefaultPackage(), &assets.SuitPackage(), &assets.CommonPackage(), &assets.GardenPackage()}) {
        if (!owner.empty()) {
            if (package->Store().Manifest().Find(owner) == nullptr) {
                continue;
            }
            // The first package listing the owner settles the read. If the file does not load from
            // it, the result is empty and the later packages are not tried, even if one holds the
            // same address.
            const auto asset = package->LoadAssetSync<std::string>(address);
            return asset.Success() ? std::optional<std::string>(asset.AssetObject()) : std::nullopt;
        }
        const auto asset = package->LoadAssetSync<std::string>(address);
        if (asset.Success()) {
            return asset.AssetObject();
        }
    }
    return std::nullopt;
}

// An absent file stays absent while an empty one becomes an empty vector, so callers can tell them
// apart.
std::optional<std::vector<std::uint8_t>> Bytes(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

struct Libraries {
    // Members are initialised in this order, and the controllers and the assets take the models
    // made before them, so the declarations must not be rearranged.
    std::shared_ptr<Platform::ModelLibrary> models;
    std::shared_ptr<Platform::AnimatorControllerLibrary> controllers;
    PackageAvatarAssets assets;

    Libraries()
        : models(std::make_shared<Platform::ModelLibrary>(
              [](std::string_view address) { return Bytes(ReadFromPackages(address)); },
              [](std::string_view address, std::string_view path) {
                  return Bytes(ReadFromPackages(Platform::ModelLibrary::Beside(address, path), address));
              })),
          controllers(std::make_shared<Platform::AnimatorControllerLibrary>(
              [](std::string_view address) { return ReadFromPackages(address); }, models)),
          assets(models, controllers) {
        // Registered inside the constructor, before Shared can hand the library out, so no
        // controller is loaded while these behaviours are still unknown.
        controllers->RegisterBehaviour<Character3DStateMachineBehaviour>(Character3DStateMachineBehaviour::TypeName);
        controllers->RegisterBehaviour<Character3DResetStateMachineBehaviour>(
            Character3DResetStateMachineBehaviour::TypeName);
    }
};

Libraries& Shared() {
    static Libraries libraries;
    return libraries;
}

}  // namespace

void AvatarComponents::Register(Platform::ComponentRegistry& registry) {
    auto& libraries = Shared();
    // One set of libraries for the process: models and controllers are read once.
    Platform::RenderComponents::Register(registry, libraries.models, libraries.controllers);
    registry.Register<Character3D>("Character3D");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<Model3D>("Model3D");
}

PackageAvatarAssets& AvatarComponents::PackageAssets() {
    return Shared().assets;
}

Platform::AnimatorControllerLibrary& AvatarComponents::Controllers() {
    return *Shared().controllers;
}

}  // namespace Ulvane
