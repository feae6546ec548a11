/*
 * Registers a factory that makes a new `GardenViewController` each time it is called.
 */
#include "garden/screens/GardenScreens.h"

#include "garden/GardenSceneManager.h"
#include "garden/screens/GardenViewController.h"

namespace Ulvane {

void GardenScreens::Install() {
    GardenSceneManager::SetMainScreenFactory([] { return std::make_shared<GardenViewController>(); });
}

}  // namespace Ulvane
