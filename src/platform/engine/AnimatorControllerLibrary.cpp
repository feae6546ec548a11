#include "platform/engine/AnimatorControllerLibrary.h"

#include "platform/engine/ModelLibrary.h"

#include <fmt/format.h>

namespace Ulvane::Platform {

AnimatorControllerLibrary::AnimatorControllerLibrary(Loader loader, std::shared_ptr<ModelLibrary> models)
    : _loader(std::move(loader)), _models(std::move(models)) {}

void AnimatorControllerLibrary::RegisterBehaviour(std::string typeName, StateBehaviourFactory factory) {
    _behaviours[std::move(typeName)] = std::move(factory);
}

AnimatorController::Loaded AnimatorControllerLibrary::Load(std::string_view address) {
    if (const auto found = _controllers.find(address); found != _controllers.end()) {
        return {found->second, {}};
    }
    if (!_loader) {
        return {nullptr, fmt::format("no controller loader for \"{}\"", address)};
    }
    const auto text = _loader(address);
    if (!text) {
        return {nullptr, fmt::format("no controller at \"{}\"", address)};
    }
    auto loaded = Parse(*text, address);
    if (loaded.controller) {
        _controllers.emplace(std::string(address), loaded.controller);
    }
    return loaded;
}

AnimatorController::Loaded AnimatorControllerLibrary::Parse(std::string_view json, std::string_view name) const {
    const AnimatorController::Lookups lookups{
        .clip = [this](std::string_view model, std::string_view clip,
                       std::string& error) -> std::shared_ptr<const AnimationClip> {
            if (!_models) {
                error = "no model library";
                return nullptr;
            }
            auto loaded = _models->Load(model);
            if (!loaded.model) {
                error = loaded.error;
                return nullptr;
            }
            return loaded.model->FindClip(clip);
        },
        .behaviour = [this](std::string_view type) -> StateBehaviourFactory {
            const auto found = _behaviours.find(type);
            return found != _behaviours.end() ? found->second : nullptr;
        },
    };
    return AnimatorController::Parse(json, name, lookups);
}

}  // namespace Ulvane::Platform
