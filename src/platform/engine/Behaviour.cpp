/*
 * Turns the wanted state of a behaviour (enabled, object active, not destroyed) into hook calls.
 * Refresh compares it with what was last reported and calls only the hooks that are due; TearDown
 * ends the behaviour for good. Flags are set before the hook they belong to, so a hook may call
 * back into SetEnabled.
 */
#include "platform/engine/Behaviour.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace Ulvane::Platform {

Behaviour::~Behaviour() = default;

Transform& Behaviour::GetTransform() const {
    return _object->GetTransform();
}

void Behaviour::SetEnabled(bool enabled) {
    _enabled = enabled;
    Refresh();
}

void Behaviour::Refresh() {
    if (_object == nullptr || _destroyed || _tearingDown) {
        return;
    }
    if (!_created) {
        if (!_object->ActiveInHierarchy() || _object->GetEngine().IsBuilding()) {
            return;
        }
        // Set before the call, so that a Refresh from inside OnCreate does not run it a second
        // time.
        _created = true;
        Call("OnCreate", &Behaviour::OnCreate);
    }
    // Read again: OnCreate may have disabled the behaviour or deactivated its object.
    const bool wanted = _enabled && _object->ActiveInHierarchy() && !_destroyed;
    if (wanted && !_live) {
        // If OnEnable disables the behaviour, the nested Refresh finds it live and calls OnDisable
        // at once.
        _live = true;
        Call("OnEnable", &Behaviour::OnEnable);
    } else if (!wanted && _live) {
        _live = false;
        Call("OnDisable", &Behaviour::OnDisable);
    }
}

void Behaviour::TearDown() {
    if (_destroyed) {
        return;
    }
    _destroying = true;
    _tearingDown = true;  // hooks from here on cannot enable it again
    if (_live) {
        _live = false;
        Call("OnDisable", &Behaviour::OnDisable);
    }
    // A behaviour whose object was never active gets no OnDestroy, as it had no OnCreate.
    if (_created) {
        Call("OnDestroy", &Behaviour::OnDestroy);
    }
    _destroyed = true;
    // The map is emptied before the routines die, so code that runs as they end does not meet
    // entries being erased.
    auto routines = std::move(_routines);
    _routines.clear();
    routines.clear();
    _lifetime.Clear();
    _messageHandlers.clear();
}

bool Behaviour::Call(const char* hook, void (Behaviour::*method)()) {
    try {
        (this->*method)();
        return true;
    } catch (const std::exception& exception) {
        Log::Exception(exception, fmt::format("{} of a behaviour of \"{}\" failed", hook, _object->Name()));
    } catch (...) {
        Log::Error("{} of a behaviour of \"{}\" failed", hook, _object->Name());
    }
    return false;
}

RoutineId Behaviour::NextRoutine() {
    // Finished routines stay in the map until the next start, which is why RunningRoutines counts
    // only those with tasks.
    std::erase_if(_routines, [](const auto& entry) { return entry.second->RunningTasks() == 0; });
    // Ids are not reused, so stopping an old one finds nothing.
    const auto id = ++_lastRoutine;
    _routines[id] = std::make_unique<Lifetime>();
    return id;
}

void Behaviour::StopRoutine(RoutineId id) {
    const auto found = _routines.find(id);
    if (found == _routines.end()) {
        return;
    }
    const auto stopped = std::move(found->second);
    _routines.erase(found);
}

void Behaviour::StopAllRoutines() {
    const auto stopped = std::move(_routines);
    _routines.clear();
}

std::size_t Behaviour::RunningRoutines() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                  [](const auto& entry) { return entry.second->RunningTasks() > 0; }));
}

void Behaviour::AddMessageHandler(std::string method, MessageHandler handler) {
    _messageHandlers[std::move(method)] = std::move(handler);
}

}  // namespace Ulvane::Platform
