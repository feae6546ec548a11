#pragma once
#include <memory>

namespace Ulvane::Platform {

class AnimatorControllerLibrary;
class ComponentRegistry;
class ModelLibrary;

// Registers the drawing components for templates:
//   "Model"      {"address": "<asset address>"} builds that model under the object;
//   "Primitive"  {"shape": "cube|sphere|cylinder|plane|quad", "color": [r, g, b], "alpha": 1,
//                 "emissive": [r, g, b], "unlit": false};
//   "Camera", "Light", "WorldText" (see their `ReadFields`);
//   "ClipPlayer" {"clip": "<name>", "from": "<asset address>", "loop": true, "speed": 1} plays a
//                 clip of the model at "from", or else of the nearest model at or above the object;
//   "Animator"   {"controller": "<asset address>", "speed": 1}, when `controllers` is given: an
//                 `Animator` playing that controller (none without "controller").
// A model or controller that cannot be loaded is logged as an error and leaves its object
// empty or its animator without a controller; the rest of the template is built.
class RenderComponents {
public:
    static void Register(ComponentRegistry& registry, std::shared_ptr<ModelLibrary> models,
                         std::shared_ptr<AnimatorControllerLibrary> controllers = nullptr);
};

}  // namespace Ulvane::Platform
