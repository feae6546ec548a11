#pragma once
#include "foundation/BaseScene.h"

#include "platform/engine/SceneObject.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace Ulvane {

// Binds scene names to the behaviours that run them. After `Start`, every load of a bound
// scene (whatever the name's load number) makes a new root object named after the scene and
// adds the bound behaviour; the object goes with its scene. Main thread.
class SceneUtils {
public:
    // Adds the scene's behaviour to the fresh object.
    using Attach = std::function<void(Platform::SceneObject& object)>;

    // Binds `name` (exact match); a later call for the same name replaces the binding.
    static void RegisterScene(std::string name, Attach attach);
    template <std::derived_from<BaseScene> T>
    static void RegisterScene(std::string name) {
        RegisterScene(std::move(name), [](Platform::SceneObject& object) { object.AddBehaviour<T>(); });
    }

    // Listens to the current engine's scene loads; later calls do nothing.
    static void Start();

    // Empties the table and stops listening, for tests that start again on a new engine.
    static void Reset();
};

}  // namespace Ulvane
