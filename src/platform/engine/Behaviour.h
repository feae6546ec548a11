#pragma once
#include "platform/base/Lifetime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

class Engine;
class SceneObject;
class Transform;

using RoutineId = std::uint64_t;

// A piece of behaviour attached to a scene object, which owns it. Made only through
// `SceneObject::AddBehaviour`. The engine calls the hooks on the main thread:
//   OnCreate      once, when the object is first active in the hierarchy (at once when it is);
//   OnEnable      each time the behaviour becomes enabled on an active object;
//   OnStart       once, before its first fixed step or update;
//   OnFixedStep   every fixed step; OnUpdate and OnLateUpdate once a frame;
//   OnPostRender  once a frame, after the cameras and the UI;
//   OnPause       when the host pauses (true) or resumes (false) the module;
//   OnDisable     when it stops being enabled and active, and before OnDestroy;
//   OnDestroy     once, when its destruction takes effect at the end of the frame.
// A behaviour that is being destroyed gets no further update hooks. An exception that
// escapes a hook is logged as an error; the frame goes on.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    // The owning object; valid as long as this behaviour exists.
    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }
    // Destroy was called; the destruction takes effect at the end of the frame.
    bool IsDestroying() const { return _destroying; }
    // The destruction has taken effect; `Ref` handles read as absent.
    bool IsDestroyed() const { return _destroyed; }

    // Starts a routine: `function()` returns `Task<>` and runs at once up to its first wait.
    // Routines await `Wait::FixedStep()`, `Wait::Frame()`, `Wait::Seconds(s)`,
    // `Wait::RealSeconds(s)`, other tasks and futures. They end with the behaviour's
    // destruction or when stopped, and a stopped routine never resumes. Routines keep
    // running while the behaviour is disabled or its object inactive.
    template <typename Function>
    RoutineId StartRoutine(Function function) {
        const auto id = NextRoutine();
        _routines[id]->Start(std::move(function));
        return id;
    }
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    std::size_t RunningRoutines() const;

    // Tasks, timers, tweens and subscriptions that must end with this behaviour.
    Lifetime& GetLifetime() { return _lifetime; }

    // Receives host messages sent to the object by method name (`SceneObject::SendMessage`).
    using MessageHandler = std::function<void(const std::string& argument)>;
    void AddMessageHandler(std::string method, MessageHandler handler);

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPostRender() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class SceneObject;

    RoutineId NextRoutine();
    // Brings the hooks in line with the wanted state: creation, enabling, disabling.
    void Refresh();
    void TearDown();
    bool Call(const char* hook, void (Behaviour::*method)());

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _live = false;
    bool _destroying = false;
    bool _destroyed = false;
    bool _tearingDown = false;
    RoutineId _lastRoutine = 0;
    std::map<RoutineId, std::unique_ptr<Lifetime>> _routines;
    std::map<std::string, MessageHandler, std::less<>> _messageHandlers;
    Lifetime _lifetime;
};

}  // namespace Ulvane::Platform
