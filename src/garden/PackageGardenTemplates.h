#pragma once
#include "garden/GardenTemplates.h"

namespace Ulvane {

// The garden's templates from the garden asset package.
class PackageGardenTemplates final : public GardenTemplates {
public:
    Platform::Task<Platform::Ref<Platform::SceneObject>> Instantiate(std::string address) override;
};

}  // namespace Ulvane
