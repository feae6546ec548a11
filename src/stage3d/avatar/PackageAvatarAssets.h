#pragma once
#include "stage3d/avatar/AvatarAssets.h"

#include <memory>
#include <string>

namespace Ulvane {

namespace Platform {
class AnimatorControllerLibrary;
class ModelLibrary;
}  // namespace Platform

// The asset packages' avatar assets: templates from the default and suit packages, materials
// and controllers through the libraries that templates use.
class PackageAvatarAssets : public AvatarAssets {
public:
    PackageAvatarAssets(std::shared_ptr<Platform::ModelLibrary> models,
                        std::shared_ptr<Platform::AnimatorControllerLibrary> controllers);
    Platform::Task<Platform::Ref<Platform::SceneObject>> Instantiate(Source source, std::string address) override;
    std::shared_ptr<const Platform::Material> LoadMaterial(const std::string& address) override;
    std::shared_ptr<const Platform::AnimatorController> LoadController(const std::string& address) override;

private:
    std::shared_ptr<Platform::ModelLibrary> _models;
    std::shared_ptr<Platform::AnimatorControllerLibrary> _controllers;
};

}  // namespace Ulvane
