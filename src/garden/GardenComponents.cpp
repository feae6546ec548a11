/*
 * Enters the garden's behaviours in the component registry, each under a string equal to its class
 * name.
 */
#include "garden/GardenComponents.h"

#include "garden/BlockData.h"
#include "garden/GardenBlock.h"
#include "garden/GardenCamera.h"
#include "garden/GardenCanvas.h"
#include "garden/GardenDogAnimation.h"
#include "garden/GardenSceneManager.h"
#include "garden/GardenSpriteAnimator.h"
#include "garden/GardenTextCanvas.h"
#include "platform/engine/ComponentRegistry.h"

namespace Ulvane {

// The string is written out apart from the type, so renaming a class does not change the name it
// is registered under. A new behaviour that is to be found by name needs its own line here.
void GardenComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<GardenSceneManager>("GardenSceneManager");
    registry.Register<GardenBlock>("GardenBlock");
    registry.Register<BlockData>("BlockData");
    registry.Register<GardenTextCanvas>("GardenTextCanvas");
    registry.Register<GardenDogAnimation>("GardenDogAnimation");
    registry.Register<GardenCamera>("GardenCamera");
    registry.Register<GardenCanvas>("GardenCanvas");
    registry.Register<GardenSpriteAnimator>("GardenSpriteAnimator");
}

}  // namespace Ulvane
