#pragma once
#include "platform/engine/Behaviour.h"

namespace Ulvane {

// Base of the behaviours that run a scene; `SceneUtils` puts one on a fresh object named after
// the scene at every load of that scene.
class BaseScene : public Platform::Behaviour {};

}  // namespace Ulvane
