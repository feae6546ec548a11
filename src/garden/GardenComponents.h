#pragma once

namespace Ulvane {

namespace Platform {
class ComponentRegistry;
}

// Registers the garden's template components: "GardenSceneManager", "GardenBlock", "BlockData",
// "GardenTextCanvas", "GardenDogAnimation", "GardenCamera", "GardenCanvas" and
// "GardenSpriteAnimator".
class GardenComponents {
public:
    static void Register(Platform::ComponentRegistry& registry);
};

}  // namespace Ulvane
