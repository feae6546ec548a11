#pragma once
#include "platform/engine/Behaviour.h"

namespace Ulvane {

// Marks where a model stands in authored scenes; no behaviour of its own.
class Model3D : public Platform::Behaviour {};

}  // namespace Ulvane
