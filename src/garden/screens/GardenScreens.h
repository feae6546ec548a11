#pragma once

namespace Ulvane {

// Makes `GardenViewController` the garden world's main screen. Called once at start-up.
class GardenScreens {
public:
    static void Install();
};

}  // namespace Ulvane
