/*
 * Runs a state machine over a shared, read-only controller: once a frame the current state's time
 * advances, its clip poses the object, events and behaviour hooks run, and then at most one state
 * change happens. Parameters, time and behaviours belong to this component. Setters and Play only
 * leave values for the next step to act on. Callbacks may replace the controller or end the
 * component in the middle of a step, so a generation number and a weak self-reference tell the
 * running step when to stop.
 */
#include "platform/engine/Animator.h"

#include "platform/base/Lifetime.h"
#include "platform/base/Log.h"
#include "platform/engine/ClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Ulvane::Platform {

namespace {

using Type = AnimatorController::ParameterType;

const char* TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "";
}

// Every parameter type is held as a double, so one comparison serves them all. If and IfNot ignore
// the condition's own value.
bool Holds(const AnimatorController::Condition& condition, double value) {
    using Mode = AnimatorController::Condition::Mode;
    switch (condition.mode) {
        case Mode::Equals:
            return value == condition.value;
        case Mode::NotEquals:
            return value != condition.value;
        case Mode::Greater:
            return value > condition.value;
        case Mode::Less:
            return value < condition.value;
        case Mode::If:
            return value != 0;
        case Mode::IfNot:
            return value == 0;
    }
    return false;
}

}  // namespace

void Animator::OnCreate() {
    Object().GetEngine().AddFrameStep(FrameStep::Animators, GetLifetime(), [this] { Step(); });
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Makes a step that is still running callbacks for the old controller stop at its next check.
    ++_generation;
    _current = -1;
    _pending = -1;
    _time = 0;
    _values.clear();
    _behaviours.clear();
    if (!_controller) {
        return;
    }
    for (const auto& parameter : _controller->parameters) {
        _values.push_back(parameter.defaultValue);
    }
    for (const auto& state : _controller->states) {
        // A state without behaviours still gets its empty list, because the lists are indexed by
        // state number.
        auto& made = _behaviours.emplace_back();
        for (const auto& factory : state.behaviours) {
            if (auto behaviour = factory()) {
                made.push_back(std::move(behaviour));
            }
        }
    }
    // The default state is entered by the next step, not here; until then GetCurrentState is
    // empty.
    _pending = _controller->defaultState;
    _pendingTime = 0;
}

// The setters' lookup: a wrong name or type is logged and gives null, while having no controller
// gives null silently. The const overload for the getters never logs.
double* Animator::Parameter(std::string_view name, Type type, const char* setter) {
    if (!_controller) {
        return nullptr;
    }
    const auto index = _controller->FindParameter(name);
    if (index < 0 || _controller->parameters[static_cast<std::size_t>(index)].type != type) {
        Log::Warning("{} on \"{}\": controller \"{}\" has no {} parameter \"{}\"", setter, Object().Name(),
                     _controller->name, TypeName(type), name);
        return nullptr;
    }
    return &_values[static_cast<std::size_t>(index)];
}

const double* Animator::Parameter(std::string_view name, Type type) const {
    const auto index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0 || _controller->parameters[static_cast<std::size_t>(index)].type != type) {
        return nullptr;
    }
    return &_values[static_cast<std::size_t>(index)];
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* slot = Parameter(name, Type::Int, "SetInteger")) {
        *slot = value;
    }
}

void Animator::SetFloat(std::string_view name, double value) {
    if (auto* slot = Parameter(name, Type::Float, "SetFloat")) {
        *slot = value;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* slot = Parameter(name, Type::Bool, "SetBool")) {
        *slot = value ? 1 : 0;
    }
}

// The trigger stays set over any number of frames until a transition that tests it is taken, or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (auto* slot = Parameter(name, Type::Trigger, "SetTrigger")) {
        *slot = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* slot = Parameter(name, Type::Trigger, "ResetTrigger")) {
        *slot = 0;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const auto* slot = Parameter(name, Type::Int);
    return slot != nullptr ? static_cast<int>(*slot) : 0;
}

double Animator::GetFloat(std::string_view name) const {
    const auto* slot = Parameter(name, Type::Float);
    return slot != nullptr ? *slot : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* slot = Parameter(name, Type::Bool);
    return slot != nullptr && *slot != 0;
}

std::optional<AnimatorStateInfo> Animator::GetCurrentState() const {
    if (!_controller || _current < 0) {
        return std::nullopt;
    }
    const auto& state = _controller->states[static_cast<std::size_t>(_current)];
    // The normalised time is not wrapped: 5 seconds into a state of length 2 gives 2.5, the middle
    // of the third pass.
    return AnimatorStateInfo{
        .name = state.name,
        .tag = state.tag,
        .fullPathHash = state.hash,
        .normalizedTime = _time / state.length,
        .length = state.length,
        .speed = state.speed,
        .loop = state.loop,
    };
}

bool Animator::Play(std::string_view state, double normalizedTime) {
    const auto index = _controller ? _controller->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Play on \"{}\": no state \"{}\"", Object().Name(), state);
        return false;
    }
    // Only a request: the next step carries it out, and a second Play before then replaces the
    // first.
    _pending = index;
    _pendingTime = std::max(0.0, normalizedTime);
    return true;
}

void Animator::ListenEvents(const Lifetime& owner, EventListener listener) {
    _listeners.push_back({owner.Token(), std::move(listener)});
}

// The weak pointer must be tested first: once the component is gone, reading any member after it
// would be invalid.
bool Animator::Continues(const std::weak_ptr<Behaviour>& self, std::uint64_t generation) const {
    return !self.expired() && _generation == generation && IsActiveAndEnabled() && !IsDestroying() &&
           !Object().IsDestroying();
}

void Animator::Step() {
    if (!_controller || !IsActiveAndEnabled()) {
        return;
    }
    const auto self = weak_from_this();
    const auto generation = _generation;
    if (_current >= 0) {
        const auto& state = _controller->states[static_cast<std::size_t>(_current)];
        const double before = _time;
        // Time never runs backwards, even with a negative speed; FireEvents relies on before <=
        // after.
        _time += std::max(0.0, Object().GetEngine().DeltaTime() * speed * state.speed);
        Sample();
        if (!FireEvents(before, _time, generation) || !Notify(&StateBehaviour::OnStateUpdate, generation)) {
            return;
        }
    }
    // Read before the exchange below clears the request. A pending Play wins over the transitions,
    // which are then not evaluated, so their triggers stay set for a later step.
    const double start = _pending >= 0 ? _pendingTime : 0;
    const int next = _pending >= 0 ? std::exchange(_pending, -1) : NextState();
    // FireEvents and Notify make this check only after a callback, so a step that had none is
    // tested here.
    if (next >= 0 && Continues(self, generation)) {
        Switch(next, start);
    }
}

void Animator::Sample() {
    const auto& state = _controller->states[static_cast<std::size_t>(_current)];
    if (!state.clip) {
        return;
    }
    const double duration = state.clip->duration;
    // Looping wraps at the clip's duration, not the state's length: time 5 with duration 2 samples
    // at 1. A duration of 0 skips fmod, which would give NaN.
    ClipPlayer::SampleClip(Object(), *state.clip, state.loop && duration > 0 ? std::fmod(_time, duration) : _time);
}

// Fires the events in the window after `before` up to and including `after`, so one that lies on a
// frame boundary fires once. False means a callback ended this step.
bool Animator::FireEvents(double before, double after, std::uint64_t generation) {
    // The controller stays alive while its events are walked, even if a callback replaces it.
    const auto controller = _controller;
    const auto& state = controller->states[static_cast<std::size_t>(_current)];
    // In the first step after a switch the window includes its start; otherwise an event at
    // exactly the entry time would be missed.
    const bool fresh = std::exchange(_fresh, false);
    const auto passed = [&](double time) { return (time > before || (fresh && time >= before)) && time <= after; };
    // A long frame can span several passes. With length 1, an event at 0.25 and time going from
    // 0.9 to 2.3, passes 0 to 2 are walked and the event fires at 1.25 and 2.25.
    const double firstPass = state.loop ? std::floor(before / state.length) : 0;
    const double lastPass = state.loop ? std::floor(after / state.length) : 0;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& event : state.events) {
            if (passed(pass * state.length + event.time) && !Fire(event, generation)) {
                return false;
            }
        }
    }
    return true;
}

bool Animator::Fire(const AnimatorController::Event& event, std::uint64_t generation) {
    const auto self = weak_from_this();
    auto& object = Object();
    object.SendMessage(event.name, event.argument);
    if (!Continues(self, generation)) {
        return false;
    }
    std::erase_if(_listeners, [](const Listener& listener) { return listener.owner.expired(); });
    // The walk uses a copy because a callback may call ListenEvents and reallocate the list. An
    // owner may also end during the walk, hence the second expiry test in the loop.
    const auto listeners = _listeners;
    for (const auto& listener : listeners) {
        if (listener.owner.expired()) {
            continue;
        }
        try {
            listener.callback(event);
        } catch (const std::exception& exception) {
            Log::Exception(exception, fmt::format("Animator event \"{}\" on \"{}\" failed", event.name, object.Name()));
        }
        if (!Continues(self, generation)) {
            return false;
        }
    }
    return true;
}

// Needs a current state. A hook that throws is logged and the next behaviour still runs; false
// means the caller must touch nothing more.
bool Animator::Notify(Hook hook, std::uint64_t generation) {
    const auto self = weak_from_this();
    // Copied because a hook may call SetController, which clears the lists.
    const auto behaviours = _behaviours[static_cast<std::size_t>(_current)];
    const auto info = *GetCurrentState();
    for (const auto& behaviour : behaviours) {
        try {
            ((*behaviour).*hook)(*this, info);
        } catch (const std::exception& exception) {
            Log::Exception(exception,
                           fmt::format("State behaviour of \"{}\" in \"{}\" failed", Object().Name(), info.name));
        }
        if (!Continues(self, generation)) {
            return false;
        }
    }
    return true;
}

// Picks the first transition that is ready, in list order, but tries those from any state before
// those of the current one. Answers -1 when none is ready.
int Animator::NextState() {
    // An exit time of 0.75 in a state of length 2 is reached at 1.5 seconds, and in a looping
    // state it stays reached on later passes.
    const double normalized = _time / _controller->states[static_cast<std::size_t>(_current)].length;
    for (const bool anyState : {true, false}) {
        for (const auto& transition : _controller->transitions) {
            if ((transition.from == AnimatorController::AnyState) != anyState ||
                (!anyState && transition.from != _current) ||
                (anyState && transition.to == _current && !transition.canTransitionToSelf) ||
                (transition.exitTime && normalized < *transition.exitTime)) {
                continue;
            }
            // A transition without conditions holds at once, so its exit time alone decides.
            const bool holds = std::ranges::all_of(transition.conditions, [&](const auto& condition) {
                return Holds(condition, _values[static_cast<std::size_t>(condition.parameter)]);
            });
            if (!holds) {
                continue;
            }
            // Only the taken transition uses up its triggers; those tested by rejected ones remain
            // set.
            for (const auto& condition : transition.conditions) {
                if (_controller->parameters[static_cast<std::size_t>(condition.parameter)].type == Type::Trigger) {
                    _values[static_cast<std::size_t>(condition.parameter)] = 0;
                }
            }
            return transition.to;
        }
    }
    return -1;
}

void Animator::Switch(int state, double normalizedTime) {
    // The exit hooks run while the old state is still current. If one of them replaces the
    // controller, the generation moves on and `state` must not be used as an index any more.
    const auto generation = ++_generation;
    if (_current >= 0 && !Notify(&StateBehaviour::OnStateExit, generation)) {
        return;
    }
    _current = state;
    _time = normalizedTime * _controller->states[static_cast<std::size_t>(state)].length;
    _fresh = true;
    // Poses the object at the entry time before the enter hooks run, so they see the new state's
    // pose.
    Sample();
    Notify(&StateBehaviour::OnStateEnter, ++_generation);
}

}  // namespace Ulvane::Platform
