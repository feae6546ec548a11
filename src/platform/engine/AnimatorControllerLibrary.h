#pragma once
#include "platform/engine/AnimatorController.h"
#include "platform/engine/StateBehaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

class ModelLibrary;

// Animator controllers by asset address, read once and shared by every animator. The JSON text
// comes from the loader (the module's asset packages), the clips from the models of `models`;
// an address is only handed to the loader, never opened here. State behaviour types are
// registered here by name before a controller that names them is loaded. Main thread only.
class AnimatorControllerLibrary {
public:
    // The text at `address`, or none for an unknown address.
    using Loader = std::function<std::optional<std::string>(std::string_view address)>;

    AnimatorControllerLibrary(Loader loader, std::shared_ptr<ModelLibrary> models);
    void SetLoader(Loader loader) { _loader = std::move(loader); }

    // A later registration of a name replaces the earlier one for controllers loaded later.
    void RegisterBehaviour(std::string typeName, StateBehaviourFactory factory);
    template <typename T>
    void RegisterBehaviour(std::string typeName) {
        RegisterBehaviour(std::move(typeName), [] { return std::make_shared<T>(); });
    }

    // The controller at `address`, read on first use; an error (not kept, so a later call tries
    // again) for an unknown address or a bad controller.
    AnimatorController::Loaded Load(std::string_view address);
    // Reads `json` as a controller named `name`, with this library's clips and behaviours.
    AnimatorController::Loaded Parse(std::string_view json, std::string_view name) const;
    void Clear() { _controllers.clear(); }

private:
    Loader _loader;
    std::shared_ptr<ModelLibrary> _models;
    std::map<std::string, StateBehaviourFactory, std::less<>> _behaviours;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _controllers;
};

}  // namespace Ulvane::Platform
