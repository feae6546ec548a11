#pragma once
#include "platform/base/Task.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Ulvane {

namespace Platform {
class AnimatorController;
class SceneObject;
struct Material;
}  // namespace Platform

// Where avatars get their parts: templates built from the asset packages, materials and
// animator controllers. Addresses are only looked up in a package's manifest; an unknown one
// is a failed load. The packages serve by default; tests install their own. Main thread only.
class AvatarAssets {
public:
    enum class Source { Default, Suit };

    virtual ~AvatarAssets() = default;

    // Builds the template at `address` as a new root of the active scene, never within the
    // call; throws when the address is unknown or the template broken.
    virtual Platform::Task<Platform::Ref<Platform::SceneObject>> Instantiate(Source source, std::string address) = 0;
    // The first material of the material model at `address` of the default package; null
    // when there is none.
    virtual std::shared_ptr<const Platform::Material> LoadMaterial(const std::string& address) = 0;
    // The animator controller at `address`; null (and logged) when it does not load.
    virtual std::shared_ptr<const Platform::AnimatorController> LoadController(const std::string& address) = 0;

    // The installed assets; the packages' when none was installed.
    static AvatarAssets& Current();
    // Installs `assets` (not owned; nullptr goes back to the packages' own).
    static void Install(AvatarAssets* assets);
};

}  // namespace Ulvane
