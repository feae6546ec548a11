#pragma once

namespace Ulvane {

namespace Platform {
class AnimatorControllerLibrary;
class ComponentRegistry;
}  // namespace Platform

class PackageAvatarAssets;

// The 3D components of templates: the drawing ones ("Model", "Animator", …) with model and
// controller libraries that read the asset packages, and the avatar's ("Character3D",
// "PlayerController", "Model3D") with the controllers' state behaviours. Main thread only.
struct AvatarComponents {
    static void Register(Platform::ComponentRegistry& registry);
    // The package-backed avatar assets over the same libraries.
    static PackageAvatarAssets& PackageAssets();
    // The controllers' library, where other state behaviours register.
    static Platform::AnimatorControllerLibrary& Controllers();
};

}  // namespace Ulvane
