/*
 * Finds gift and entrance animations that would stall, by following the JSON from scene templates
 * to animator controllers. Slot types found in a template are turned into positions in the
 * avatars' controller lists, which give the names of the controllers to examine. For gifts, each
 * animator value must match a transition; for cars, each clip must announce its end and not loop.
 * The helpers treat missing entries as empty, and members of the wrong type raise a JSON exception
 * that `Check` turns into one more problem.
 */
#include "AnimatorStateChecker.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <set>

namespace Ulvane::Packer {
namespace {

using Json = nlohmann::json;

// Addresses of the templates whose slots are searched: the first for gifts, the second for cars.
constexpr const char* GiftRoom = "Prefabs_giftRoom";
constexpr const char* Entrance = "Prefabs_RC";
constexpr int CarPrivilegeEntries[] = {6, 7, 8};  // the male entries that car privileges 2 to 4 pick

// The entry's JSON object; an empty one when it is missing or no object.
Json Parse(const std::map<std::string, std::string>& json, const std::string& address) {
    const auto found = json.find(address);
    // The last argument turns off exceptions, so broken text gives a discarded value, which is no
    // object. Callers thus see a missing, broken or non-object entry alike, as an object without
    // members.
    auto parsed = found == json.end() ? Json() : Json::parse(found->second, nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

// The slot types of the PlayerController components anywhere in a template.
void SlotTypes(const Json& node, std::set<int>& types) {
    // Calling `value` on something that is not an object throws, so such nodes end the descent
    // here.
    if (!node.is_object()) {
        return;
    }
    for (const auto& component : node.value("components", Json::array())) {
        if (component.is_object() && component.value("type", "") == "PlayerController") {
            // A slot without a type counts as 0. Less the offset of 2 applied by the callers this
            // is a negative index, which `Entries` passes over.
            types.insert(component.value("playerType", 0));
        }
    }
    for (const auto& child : node.value("children", Json::array())) {
        SlotTypes(child, types);
    }
}

// The controller lists of both avatars, as their templates give them.
std::vector<Json> ControllerLists(const std::map<std::string, std::string>& json) {
    std::vector<Json> lists;
    for (const char* avatar : {"Prefabs_male", "Prefabs_female"}) {
        for (const auto& component : Parse(json, avatar).value("components", Json::array())) {
            if (component.is_object() && component.value("type", "") == "Character3D") {
                // The order matters: each component adds its male list and then its female one, so
                // male lists sit at even positions. `Entries` depends on this to tell them apart.
                lists.push_back(component.value("maleController", Json::array()));
                lists.push_back(component.value("femaleController", Json::array()));
            }
        }
    }
    return lists;
}

// Collects the controller names at one position across the lists, without duplicates. Lists that
// are too short, negative indices and entries that are not strings add nothing; for example, index
// 6 in a list of six names is skipped.
std::set<std::string> Entries(const std::vector<Json>& lists, int index, bool maleOnly) {
    std::set<std::string> names;
    for (std::size_t list = 0; list < lists.size(); ++list) {
        if (maleOnly && list % 2 == 1) {
            continue;
        }
        if (index >= 0 && static_cast<std::size_t>(index) < lists[list].size() && lists[list][index].is_string()) {
            names.insert(lists[list][index].get<std::string>());
        }
    }
    return names;
}

// Both comparisons are strict: 'greater' with 3 does not hold for 3. A missing value counts as 0,
// and an unknown mode never holds.
bool Holds(const Json& condition, double value) {
    const double wanted = condition.value("value", 0.0);
    const auto mode = condition.value("mode", "");
    if (mode == "equals") {
        return value == wanted;
    }
    if (mode == "notEquals") {
        return value != wanted;
    }
    if (mode == "greater") {
        return value > wanted;
    }
    if (mode == "less") {
        return value < wanted;
    }
    return false;
}

// True when some transition that tests `parameter` is taken for `value` as far as that
// parameter decides.
bool Enters(const Json& controller, const std::string& parameter, int value) {
    for (const auto& transition : controller.value("transitions", Json::array())) {
        // Conditions on the same parameter must all hold within one transition: 'greater' 2 and
        // 'less' 5 accept 4 but not 5. Conditions on other parameters are ignored, as their values
        // are not known here.
        bool tests = false;
        bool holds = true;
        for (const auto& condition : transition.value("conditions", Json::array())) {
            if (condition.value("parameter", "") == parameter) {
                tests = true;
                holds = holds && Holds(condition, value);
            }
        }
        // A transition that does not test the parameter is no evidence; counting it would make a
        // value pass that nothing reacts to.
        if (tests && holds) {
            return true;
        }
    }
    return false;
}

void CheckGifts(const std::map<std::string, std::string>& json, const std::vector<Json>& lists,
                std::vector<std::string>& problems) {
    std::set<int> types;
    SlotTypes(Parse(json, GiftRoom), types);
    std::set<std::string> controllers;
    for (const int type : types) {
        // Slot types start at 2 for the first entry of a list, so type 2 reads index 0 and type 5
        // reads index 3. Both male and female lists are used.
        const auto names = Entries(lists, type - 2, false);
        controllers.insert(names.begin(), names.end());
    }
    for (const auto& [address, text] : json) {
        if (!address.starts_with("Gift_gift_info_")) {
            continue;
        }
        const auto catalogue = Parse(json, address);
        for (const auto& gift : catalogue.value("gifts", Json::array())) {
            // Of the gifts, just those with animation type 1 are checked; a missing type reads as
            // -1 and is skipped.
            if (!gift.is_object() || gift.value("animation_type", -1) != 1) {
                continue;
            }
            const auto id = gift.value("id", 0);
            const auto config = gift.value("animation_config", Json::object());
            const auto state = config.is_object() ? config.value("state", Json()) : Json();
            if (!state.is_object()) {
                problems.push_back(fmt::format("{}: 3D gift {} has no animator states", address, id));
                continue;
            }
            // Reported when avatars have controller lists but the room's slots pick nothing from
            // them. Without any lists there is nothing to compare with, and the gift passes
            // quietly.
            if (controllers.empty() && !lists.empty()) {
                problems.push_back(fmt::format("{}: 3D gift {} plays in no gift room", address, id));
            }
            // Four values per gift: the sending side drives 'state' and the receiving side
            // 'gift_state', each for male and female.
            for (const auto& [side, parameter] : {std::pair{"send", "state"}, std::pair{"recv", "gift_state"}}) {
                for (const char* sex : {"male", "female"}) {
                    const auto value = state.value(side, Json::object()).value(sex, 0);
                    for (const auto& name : controllers) {
                        const auto controller = Parse(json, name);
                        // A missing value reads as 0 and is reported without looking at
                        // transitions. A controller whose JSON is missing has no transitions, so
                        // every value fails on it.
                        if (value == 0 || !Enters(controller, parameter, value)) {
                            problems.push_back(fmt::format("{}: 3D gift {} {}.{} = {} enters no state of {}", address,
                                                           id, side, sex, value, name));
                        }
                    }
                }
            }
        }
    }
}

void CheckCars(const std::map<std::string, std::string>& json, const std::vector<Json>& lists,
               std::vector<std::string>& problems) {
    std::set<int> types;
    SlotTypes(Parse(json, Entrance), types);
    // Without slots or avatar lists there is no entrance to judge, and nothing is reported.
    if (types.empty() || lists.empty()) {
        return;
    }
    std::set<std::string> controllers;
    for (const int type : types) {
        const auto names = Entries(lists, type - 2, false);
        controllers.insert(names.begin(), names.end());
    }
    // Car privileges add their controllers on top of those the slots pick, taken from the male
    // lists alone.
    for (const int index : CarPrivilegeEntries) {
        const auto names = Entries(lists, index, true);
        controllers.insert(names.begin(), names.end());
    }
    if (controllers.empty()) {
        problems.push_back(fmt::format("{}: its avatars get no controller", Entrance));
    }
    for (const auto& name : controllers) {
        const auto controller = Parse(json, name);
        int clips = 0;
        for (const auto& state : controller.value("states", Json::array())) {
            // A state without a clip plays nothing, so it is neither counted nor checked.
            if (!state.is_object() || !state.contains("clip")) {
                continue;
            }
            ++clips;
            bool ends = false;
            for (const auto& event : state.value("events", Json::array())) {
                ends = ends || (event.is_object() && event.value("name", "") == "EnterAnimEnd");
            }
            // A state that does not mention 'loop' counts as looping. When both faults apply, the
            // message names the missing event.
            if (!ends || state.value("loop", true)) {
                problems.push_back(fmt::format("{}: the car clip {} of state {} {}", name, state.value("clip", ""),
                                               state.value("name", ""),
                                               ends ? "loops, so it never ends" : "has no EnterAnimEnd event"));
            }
        }
        // Also catches a controller whose JSON is missing or broken, since that reads as one
        // without states.
        if (clips == 0) {
            problems.push_back(fmt::format("{}: a car controller without clips never ends its entrance", name));
        }
    }
}

}  // namespace

std::vector<std::string> AnimatorStateChecker::Check(const std::map<std::string, std::string>& json) {
    // Declared outside the `try` so that problems found before an exception are still returned. An
    // exception in the gift check also ends the run before the cars are looked at.
    std::vector<std::string> problems;
    try {
        const auto lists = ControllerLists(json);
        CheckGifts(json, lists, problems);
        CheckCars(json, lists, problems);
    } catch (const Json::exception& error) {
        // A member of the wrong kind in a catalogue, template or controller.
        problems.push_back(fmt::format("the gift and entrance animations cannot be checked: {}", error.what()));
    }
    return problems;
}

}  // namespace Ulvane::Packer
