#pragma once
#include "platform/engine/StateBehaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

struct AnimationClip;

// An animator's state machine as data, shared by every animator that plays it; immutable once
// read. One layer of states; a transition switches at once (no cross-fades). Written as JSON:
//   {"model": "<asset address of the clips' model>",
//    "parameters": [{"name": "singing_state", "type": "int|float|bool|trigger", "default": 0}],
//    "defaultState": "idle",                        // else the first state
//    "states": [{"name": "idle", "tag": "singing", "clip": "Idle", "model": "<address>",
//                "speed": 1, "loop": true, "behaviours": ["<registered type name>"],
//                "events": [{"name": "OnGiftPick", "time": 0.8, "argument": ""},
//                           {"name": "EnterAnimEnd", "normalizedTime": 1}]}],
//    "transitions": [{"from": "idle", "to": "sing", "exitTime": 0.9,
//                     "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 3}]},
//                    {"anyState": true, "to": "wave", "canTransitionToSelf": false,
//                     "conditions": [{"parameter": "wave", "mode": "if"}]}]}
// Only state and parameter names, a transition's "to" and a condition's "parameter" and "mode"
// are required. A state without "clip" poses nothing and lasts 1 s a pass. Event times are
// seconds into the clip ("time") or fractions of a pass ("normalizedTime"), within one pass.
// Condition modes: "equals", "notEquals", "greater", "less" on int and float parameters with a
// "value"; "if" on bool and trigger parameters, "ifNot" on bool ones. A transition needs
// conditions, an exit time or both; the exit time is normalised (1: one full pass).
class AnimatorController {
public:
    enum class ParameterType { Int, Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Int;
        double defaultValue = 0;  // bools and triggers: 0 or 1
    };
    struct Event {
        std::string name;  // the method called on the animator's object (`SceneObject::SendMessage`)
        double time = 0;   // seconds into the clip
        std::string argument;
    };
    struct State {
        std::string name;
        std::string tag;
        int hash = 0;
        std::shared_ptr<const AnimationClip> clip;  // may be null
        double speed = 1;                           // not negative
        bool loop = true;
        double length = 1;          // seconds of a pass
        std::vector<Event> events;  // by time
        std::vector<StateBehaviourFactory> behaviours;
    };
    struct Condition {
        enum class Mode { Equals, NotEquals, Greater, Less, If, IfNot };
        int parameter = 0;  // into `parameters`
        Mode mode = Mode::If;
        double value = 0;
    };
    struct Transition {
        int from = AnyState;  // into `states`
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<double> exitTime;
        bool canTransitionToSelf = false;  // for any-state transitions
    };
    static constexpr int AnyState = -1;

    // A controller, or null with the reason in `error`.
    struct Loaded {
        std::shared_ptr<const AnimatorController> controller;
        std::string error;
    };
    // Where a controller's names lead: the clip `clip` of the model at `model` (null with the
    // reason in `error` when there is none), and the maker of a state behaviour type (null when
    // the type is unknown).
    struct Lookups {
        std::function<std::shared_ptr<const AnimationClip>(std::string_view model, std::string_view clip,
                                                           std::string& error)>
            clip;
        std::function<StateBehaviourFactory(std::string_view type)> behaviour;
    };

    // Reads and checks `json`: an unknown state, parameter, clip or behaviour type, a malformed
    // member or a condition that does not fit its parameter is an error that names it, prefixed
    // with `name`. Main thread, as the lookups are.
    static Loaded Parse(std::string_view json, std::string_view name, const Lookups& lookups);

    // Stable across runs and processes: 32-bit FNV-1a of the text.
    static int Hash(std::string_view text);

    // -1 when absent.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;  // at least one
    std::vector<Transition> transitions;
    int defaultState = 0;
};

}  // namespace Ulvane::Platform
