#pragma once
#include "platform/engine/Behaviour.h"

namespace Ulvane {

// Marks the garden's screen-space canvases in templates; it has no behaviour of its own.
class GardenCanvas : public Platform::Behaviour {};

}  // namespace Ulvane
