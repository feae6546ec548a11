/*
 * Sets up and unloads the registered services, using a per-component flag to make repeated calls
 * harmless.
 */
#include "foundation/BaseComponent.h"

namespace Ulvane {
namespace {

std::vector<BaseComponent*>& Registered() {
    static std::vector<BaseComponent*> components;
    return components;
}

}  // namespace

void BaseComponent::Setup() {
    if (_hasSetup) {
        return;
    }
    // A dependency shared by several components is set up once, by whichever reaches it first.
    // Dependencies must not form a cycle, because the flag that stops the recursion is set only at
    // the end.
    for (auto* dependency : Dependencies()) {
        dependency->Setup();
    }
    DoSetup();
    _hasSetup = true;
}

void BaseComponent::Unload() {
    if (_hasSetup) {
        DoUnload();
        _hasSetup = false;
    }
}

void BaseComponent::SetComponents(std::vector<BaseComponent*> components) {
    Registered() = std::move(components);
}

const std::vector<BaseComponent*>& BaseComponent::Components() {
    return Registered();
}

void BaseComponent::SetupComponents() {
    for (auto* component : Registered()) {
        component->Setup();
    }
}

void BaseComponent::UnloadComponents() {
    for (auto* component : Registered()) {
        component->Unload();
    }
}

}  // namespace Ulvane
