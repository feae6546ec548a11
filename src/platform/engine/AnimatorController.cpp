#include "platform/engine/AnimatorController.h"

#include "platform/render/AnimationClip.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Ulvane::Platform {
namespace {

using Json = nlohmann::json;

// A member that cannot be used; its message names where it stands.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reads of one JSON object's members, with the object's path for messages.
class Reader {
public:
    Reader(const Json& json, std::string path) : _json(json), _path(std::move(path)) {
        if (!_json.is_object()) {
            throw ReadError(fmt::format("{}: expected an object", _path));
        }
    }

    const std::string& Path() const { return _path; }
    bool Has(const char* member) const { return Find(member) != nullptr; }

    std::string String(const char* member, std::optional<std::string> fallback = std::nullopt) const {
        const auto* value = Find(member);
        if (value == nullptr) {
            return Fallback(member, std::move(fallback));
        }
        if (!value->is_string()) {
            Fail(member, "a string");
        }
        return value->get<std::string>();
    }
    double Number(const char* member, std::optional<double> fallback = std::nullopt) const {
        const auto* value = Find(member);
        if (value == nullptr) {
            return Fallback(member, fallback);
        }
        if (!value->is_number()) {
            Fail(member, "a number");
        }
        return value->get<double>();
    }
    bool Bool(const char* member, bool fallback) const {
        const auto* value = Find(member);
        if (value == nullptr) {
            return fallback;
        }
        if (!value->is_boolean()) {
            Fail(member, "true or false");
        }
        return value->get<bool>();
    }
    // The member's items (none when absent).
    std::vector<const Json*> Array(const char* member) const {
        const auto* value = Find(member);
        std::vector<const Json*> items;
        if (value == nullptr) {
            return items;
        }
        if (!value->is_array()) {
            Fail(member, "a list");
        }
        for (const auto& item : *value) {
            items.push_back(&item);
        }
        return items;
    }
    [[noreturn]] void Fail(const char* member, std::string_view expected) const {
        throw ReadError(fmt::format("{}.{}: expected {}", _path, member, expected));
    }

private:
    const Json* Find(const char* member) const {
        const auto found = _json.find(member);
        return found == _json.end() || found->is_null() ? nullptr : &*found;
    }
    template <typename T>
    T Fallback(const char* member, std::optional<T> fallback) const {
        if (!fallback) {
            throw ReadError(fmt::format("{}.{}: missing", _path, member));
        }
        return *std::move(fallback);
    }

    const Json& _json;
    std::string _path;
};

AnimatorController::ParameterType ReadType(const Reader& reader) {
    using Type = AnimatorController::ParameterType;
    const auto type = reader.String("type");
    if (type == "int") {
        return Type::Int;
    }
    if (type == "float") {
        return Type::Float;
    }
    if (type == "bool") {
        return Type::Bool;
    }
    if (type == "trigger") {
        return Type::Trigger;
    }
    throw ReadError(fmt::format("{}.type: unknown parameter type \"{}\"", reader.Path(), type));
}

AnimatorController::Condition::Mode ReadMode(const Reader& reader) {
    using Mode = AnimatorController::Condition::Mode;
    const auto mode = reader.String("mode");
    static const std::pair<const char*, Mode> modes[] = {
        {"equals", Mode::Equals}, {"notEquals", Mode::NotEquals}, {"greater", Mode::Greater}, {"less", Mode::Less},
        {"if", Mode::If},         {"ifNot", Mode::IfNot},
    };
    for (const auto& [text, value] : modes) {
        if (mode == text) {
            return value;
        }
    }
    throw ReadError(fmt::format("{}.mode: unknown condition mode \"{}\"", reader.Path(), mode));
}

void ReadParameters(const Reader& root, AnimatorController& controller) {
    using Type = AnimatorController::ParameterType;
    const auto items = root.Array("parameters");
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Reader reader(*items[index], fmt::format("{}.parameters[{}]", root.Path(), index));
        AnimatorController::Parameter parameter{.name = reader.String("name"), .type = ReadType(reader)};
        if (controller.FindParameter(parameter.name) >= 0) {
            throw ReadError(fmt::format("{}: parameter \"{}\" appears twice", reader.Path(), parameter.name));
        }
        if (parameter.type == Type::Bool) {
            parameter.defaultValue = reader.Bool("default", false) ? 1 : 0;
        } else if (parameter.type == Type::Trigger) {
            parameter.defaultValue = 0;
        } else {
            parameter.defaultValue = reader.Number("default", 0);
            if (parameter.type == Type::Int) {
                parameter.defaultValue = std::trunc(std::clamp(parameter.defaultValue, -2147483648.0, 2147483647.0));
            }
        }
        controller.parameters.push_back(std::move(parameter));
    }
}

void ReadEvents(const Reader& reader, AnimatorController::State& state) {
    const auto items = reader.Array("events");
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Reader event(*items[index], fmt::format("{}.events[{}]", reader.Path(), index));
        AnimatorController::Event read{.name = event.String("name"), .argument = event.String("argument", "")};
        if (event.Has("normalizedTime")) {
            read.time = event.Number("normalizedTime") * state.length;
        } else {
            read.time = event.Number("time");
        }
        if (read.time < 0 || read.time > state.length * (1 + 1e-9)) {
            throw ReadError(fmt::format("{}: \"{}\" at {} s lies outside the state's {} s", event.Path(), read.name,
                                        read.time, state.length));
        }
        // Kept by time; events at the same time fire in the order written.
        const auto at = std::ranges::upper_bound(state.events, read.time, {}, &AnimatorController::Event::time);
        state.events.insert(at, std::move(read));
    }
}

void ReadStates(const Reader& root, AnimatorController& controller, const AnimatorController::Lookups& lookups) {
    const auto defaultModel = root.String("model", "");
    const auto items = root.Array("states");
    if (items.empty()) {
        throw ReadError(fmt::format("{}: no states", root.Path()));
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Reader reader(*items[index], fmt::format("{}.states[{}]", root.Path(), index));
        AnimatorController::State state{
            .name = reader.String("name"),
            .tag = reader.String("tag", ""),
            .speed = reader.Number("speed", 1),
            .loop = reader.Bool("loop", true),
        };
        state.hash = AnimatorController::Hash(state.name);
        if (controller.FindState(state.name) >= 0) {
            throw ReadError(fmt::format("{}: state \"{}\" appears twice", reader.Path(), state.name));
        }
        if (state.speed < 0) {
            throw ReadError(fmt::format("{}.speed: must not be negative", reader.Path()));
        }
        if (const auto clip = reader.String("clip", ""); !clip.empty()) {
            const auto model = reader.String("model", defaultModel);
            if (model.empty()) {
                throw ReadError(fmt::format("{}: clip \"{}\" needs a \"model\"", reader.Path(), clip));
            }
            std::string error;
            state.clip = lookups.clip ? lookups.clip(model, clip, error) : nullptr;
            if (!state.clip) {
                throw ReadError(fmt::format("{}: unknown clip \"{}\" in \"{}\"{}{}", reader.Path(), clip, model,
                                            error.empty() ? "" : ": ", error));
            }
            if (state.clip->duration > 0) {
                state.length = state.clip->duration;
            }
        }
        ReadEvents(reader, state);
        const auto behaviours = reader.Array("behaviours");
        for (std::size_t slot = 0; slot < behaviours.size(); ++slot) {
            if (!behaviours[slot]->is_string()) {
                throw ReadError(fmt::format("{}.behaviours[{}]: expected a type name", reader.Path(), slot));
            }
            const auto type = behaviours[slot]->get<std::string>();
            auto factory = lookups.behaviour ? lookups.behaviour(type) : nullptr;
            if (!factory) {
                throw ReadError(
                    fmt::format("{}.behaviours[{}]: unknown state behaviour \"{}\"", reader.Path(), slot, type));
            }
            state.behaviours.push_back(std::move(factory));
        }
        controller.states.push_back(std::move(state));
    }
}

int StateNamed(const Reader& reader, const char* member, const AnimatorController& controller) {
    const auto name = reader.String(member);
    const auto index = controller.FindState(name);
    if (index < 0) {
        throw ReadError(fmt::format("{}.{}: unknown state \"{}\"", reader.Path(), member, name));
    }
    return index;
}

AnimatorController::Condition ReadCondition(const Reader& reader, const AnimatorController& controller) {
    using Mode = AnimatorController::Condition::Mode;
    using Type = AnimatorController::ParameterType;
    const auto name = reader.String("parameter");
    AnimatorController::Condition condition{.parameter = controller.FindParameter(name), .mode = ReadMode(reader)};
    if (condition.parameter < 0) {
        throw ReadError(fmt::format("{}.parameter: unknown parameter \"{}\"", reader.Path(), name));
    }
    const auto type = controller.parameters[static_cast<std::size_t>(condition.parameter)].type;
    const bool numeric = type == Type::Int || type == Type::Float;
    const bool compares = condition.mode != Mode::If && condition.mode != Mode::IfNot;
    if (compares != numeric || (condition.mode == Mode::IfNot && type == Type::Trigger)) {
        throw ReadError(
            fmt::format("{}.mode: \"{}\" does not fit parameter \"{}\"", reader.Path(), reader.String("mode"), name));
    }
    if (compares) {
        condition.value = reader.Number("value");
    }
    return condition;
}

void ReadTransitions(const Reader& root, AnimatorController& controller) {
    const auto items = root.Array("transitions");
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Reader reader(*items[index], fmt::format("{}.transitions[{}]", root.Path(), index));
        AnimatorController::Transition transition;
        if (reader.Bool("anyState", false)) {
            if (reader.Has("from")) {
                throw ReadError(fmt::format("{}: both \"from\" and \"anyState\"", reader.Path()));
            }
        } else {
            transition.from = StateNamed(reader, "from", controller);
        }
        transition.to = StateNamed(reader, "to", controller);
        transition.canTransitionToSelf = reader.Bool("canTransitionToSelf", false);
        if (reader.Has("exitTime")) {
            transition.exitTime = reader.Number("exitTime");
            if (*transition.exitTime < 0) {
                throw ReadError(fmt::format("{}.exitTime: must not be negative", reader.Path()));
            }
        }
        const auto conditions = reader.Array("conditions");
        for (std::size_t slot = 0; slot < conditions.size(); ++slot) {
            transition.conditions.push_back(ReadCondition(
                Reader(*conditions[slot], fmt::format("{}.conditions[{}]", reader.Path(), slot)), controller));
        }
        if (transition.conditions.empty() && !transition.exitTime) {
            throw ReadError(fmt::format("{}: neither conditions nor an exit time", reader.Path()));
        }
        controller.transitions.push_back(std::move(transition));
    }
}

}  // namespace

AnimatorController::Loaded AnimatorController::Parse(std::string_view json, std::string_view name,
                                                     const Lookups& lookups) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::string(name);
    try {
        const auto document = Json::parse(json);
        const Reader root(document, std::string(name));
        ReadParameters(root, *controller);
        ReadStates(root, *controller, lookups);
        if (root.Has("defaultState")) {
            controller->defaultState = StateNamed(root, "defaultState", *controller);
        }
        ReadTransitions(root, *controller);
    } catch (const Json::exception& exception) {
        return {nullptr, fmt::format("{}: not JSON: {}", name, exception.what())};
    } catch (const ReadError& error) {
        return {nullptr, error.what()};
    }
    return {std::move(controller), {}};
}

int AnimatorController::Hash(std::string_view text) {
    std::uint32_t hash = 2166136261U;
    for (const char character : text) {
        hash ^= static_cast<std::uint8_t>(character);
        hash *= 16777619U;
    }
    return static_cast<int>(hash);
}

int AnimatorController::FindState(std::string_view stateName) const {
    const auto found = std::ranges::find(states, stateName, &State::name);
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    const auto found = std::ranges::find(parameters, parameterName, &Parameter::name);
    return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}

}  // namespace Ulvane::Platform
