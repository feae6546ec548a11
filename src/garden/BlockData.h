#pragma once
#include "garden/api/GardenDataResponse.h"
#include "platform/engine/Behaviour.h"

namespace Ulvane {

// On the tappable part of a field model: the field it shows, for the tap that hits it.
class BlockData : public Platform::Behaviour {
public:
    FlowerFields flowerField;
};

}  // namespace Ulvane
