#pragma once
#include "platform/engine/AnimatorController.h"
#include "platform/engine/AnimatorStateInfo.h"
#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

class Lifetime;

// Plays an `AnimatorController` on the hierarchy below its object. At the engine's animator
// step, while enabled and active, it:
//   1. advances the current state by the frame's game time × `speed` × the state's speed and
//      poses the objects its clip names (`ClipPlayer::SampleClip`);
//   2. fires the clip events passed since the last step, in time order, once per pass (every
//      pass of a looping state, however many one long frame skips): each goes to
//      `SceneObject::SendMessage(name, argument)` of this object, then to the listeners;
//   3. calls OnStateUpdate of the state's behaviours;
//   4. switches state, if `Play` asked for one or else if a transition holds (the any-state
//      ones first, then the current state's, each in controller order; the first wins and
//      consumes the triggers it tests): OnStateExit of the old state's behaviours, then the new
//      state starts at its time 0 (posed at once) and OnStateEnter of its behaviours runs.
// A controller's default state is entered at the first step after it is set. A callback may
// set parameters, play, change the controller, disable or destroy the animator or its object:
// the step then stops before any further callback. Disabling keeps state and parameters.
// Main thread only.
class Animator : public Behaviour {
public:
    // Replaces the controller: parameters return to their defaults, the state behaviours are
    // made afresh, and the default state is entered at the next step with no exit for the
    // old one. Null stops the animator.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // Parameters. A name that is not a parameter of that type logs a warning and changes
    // nothing; without a controller the calls do nothing. A trigger stays set until a
    // transition consumes it or it is reset.
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, double value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // 0 or false for an unknown name.
    int GetInteger(std::string_view name) const;
    double GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // The state being played; none before the first step after `SetController`.
    std::optional<AnimatorStateInfo> GetCurrentState() const;
    // Switches to `state` at the next step, starting at `normalizedTime` of its first pass,
    // even when it is the current one; false (and a warning) for an unknown state.
    bool Play(std::string_view state, double normalizedTime = 0);

    // Multiplies every state's speed; not negative (read as 0).
    double speed = 1;

    // Also hears every clip event, after the object's message handlers, until `owner` ends.
    using EventListener = std::function<void(const AnimatorController::Event&)>;
    void ListenEvents(const Lifetime& owner, EventListener listener);

protected:
    void OnCreate() override;

private:
    struct Listener {
        std::weak_ptr<void> owner;
        EventListener callback;
    };
    using Hook = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&);

    void Step();
    void Sample();
    bool FireEvents(double before, double after, std::uint64_t generation);
    bool Fire(const AnimatorController::Event& event, std::uint64_t generation);
    bool Notify(Hook hook, std::uint64_t generation);
    int NextState();
    void Switch(int state, double normalizedTime);
    // False once a callback changed what the step was working on.
    bool Continues(const std::weak_ptr<Behaviour>& self, std::uint64_t generation) const;
    double* Parameter(std::string_view name, AnimatorController::ParameterType type, const char* setter);
    const double* Parameter(std::string_view name, AnimatorController::ParameterType type) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<double> _values;                                            // per parameter
    std::vector<std::vector<std::shared_ptr<StateBehaviour>>> _behaviours;  // per state
    std::vector<Listener> _listeners;
    int _current = -1;
    int _pending = -1;
    double _pendingTime = 0;
    double _time = 0;               // seconds played in the current state
    bool _fresh = false;            // no step has advanced the current state yet
    std::uint64_t _generation = 0;  // changes with the controller and at each switch
};

}  // namespace Ulvane::Platform
