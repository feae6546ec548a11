/*
 * Reads typed values out of one component's JSON object while a template is being built. The
 * getters look a member up through `Member`, which treats absent and null alike, then check its
 * type and either convert it or throw through `Fail`. References go through `Resolve`, which maps
 * an id to the object built for it. Nothing is copied from the JSON or the id map at construction,
 * so both must outlive this object.
 */
#include "platform/engine/TemplateFields.h"

#include "platform/engine/TemplateError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace Ulvane::Platform {
namespace {

using Json = nlohmann::json;

// The header passes JSON as `const void*` to stay free of the JSON library. The cast is valid only
// for pointers that really came from a `Json` value.
const Json& AsJson(const void* value) {
    return *static_cast<const Json*>(value);
}

}  // namespace

const void* TemplateFields::Member(std::string_view name) const {
    const auto& members = AsJson(_members);
    const auto found = members.find(std::string(name));
    // The pointer leads into the component's JSON and is valid as long as that is neither changed
    // nor destroyed.
    return found == members.end() || found->is_null() ? nullptr : &*found;
}

// With path "hero: components[0]" and name "speed", the message reads "hero: components[0].speed:
// expected a number". It never returns, which is why callers go straight on after it and `Int` can
// end with it.
void TemplateFields::Fail(std::string_view name, std::string_view expected) const {
    throw TemplateError(fmt::format("{}.{}: expected {}", _path, name, expected));
}

bool TemplateFields::Has(std::string_view name) const {
    return Member(name) != nullptr;
}

double TemplateFields::Number(std::string_view name, double fallback) const {
    const auto* value = Member(name);
    if (value == nullptr) {
        return fallback;
    }
    // Integers pass as well as fractions, so 2 and 2.5 are both accepted.
    if (!AsJson(value).is_number()) {
        Fail(name, "a number");
    }
    return AsJson(value).get<double>();
}

int TemplateFields::Int(std::string_view name, int fallback) const {
    const auto* value = Member(name);
    if (value == nullptr) {
        return fallback;
    }
    const auto& json = AsJson(value);
    // The parser stores non-negative integers as unsigned. The range is checked at 64 bits before
    // narrowing, so 3000000000 ends in the error instead of wrapping; 2.0 is a floating-point
    // value and is refused too.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
        return static_cast<int>(json.get<std::uint64_t>());
    }
    // `is_number_integer` is also true for unsigned values, so they are excluded here:
    // 18446744073709551615 read as signed would become -1 and pass the range check.
    if (json.is_number_integer() && !json.is_number_unsigned() &&
        json.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
        json.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
        return static_cast<int>(json.get<std::int64_t>());
    }
    Fail(name, "a 32-bit integer");
}

bool TemplateFields::Bool(std::string_view name, bool fallback) const {
    const auto* value = Member(name);
    if (value == nullptr) {
        return fallback;
    }
    if (!AsJson(value).is_boolean()) {
        Fail(name, "true or false");
    }
    return AsJson(value).get<bool>();
}

std::string TemplateFields::String(std::string_view name, std::string fallback) const {
    const auto* value = Member(name);
    if (value == nullptr) {
        return fallback;
    }
    if (!AsJson(value).is_string()) {
        Fail(name, "a text");
    }
    return AsJson(value).get<std::string>();
}

std::vector<std::string> TemplateFields::Strings(std::string_view name) const {
    const auto* value = Member(name);
    std::vector<std::string> result;
    if (value == nullptr) {
        return result;
    }
    if (!AsJson(value).is_array()) {
        Fail(name, "an array of texts");
    }
    for (const auto& element : AsJson(value)) {
        // One element of another type, null included, fails the whole list. An empty array gives
        // the same result as an absent member.
        if (!element.is_string()) {
            Fail(name, "an array of texts");
        }
        result.push_back(element.get<std::string>());
    }
    return result;
}

glm::vec3 TemplateFields::Vector3(std::string_view name, glm::vec3 fallback) const {
    const auto* value = Member(name);
    if (value == nullptr) {
        return fallback;
    }
    const auto& json = AsJson(value);
    // The size is tested before the elements, since indexing a constant JSON array past its end is
    // undefined.
    if (!json.is_array() || json.size() != 3 || !json[0].is_number() || !json[1].is_number() || !json[2].is_number()) {
        Fail(name, "an array of three numbers");
    }
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}

SceneObject* TemplateFields::Resolve(std::string_view name, const void* value) const {
    const auto& json = AsJson(value);
    // `Member` already filters out a null member, so this serves null elements inside the arrays
    // read by `Objects`.
    if (json.is_null()) {
        return nullptr;
    }
    // Exactly one key is allowed, so a reference with extra members is refused. `contains` must
    // come before the lookup, as indexing a constant object by a missing key is undefined.
    if (!json.is_object() || json.size() != 1 || !json.contains("ref") || !json["ref"].is_string()) {
        Fail(name, "a reference {\"ref\": \"<id>\"}");
    }
    // Every reference was checked against the template's ids when it was read.
    const auto found = _objects.find(json["ref"].get<std::string>());
    return found != _objects.end() ? found->second : nullptr;
}

SceneObject* TemplateFields::Object(std::string_view name) const {
    const auto* value = Member(name);
    return value != nullptr ? Resolve(name, value) : nullptr;
}

std::vector<SceneObject*> TemplateFields::Objects(std::string_view name) const {
    const auto* value = Member(name);
    std::vector<SceneObject*> result;
    if (value == nullptr) {
        return result;
    }
    if (!AsJson(value).is_array()) {
        Fail(name, "an array of references");
    }
    for (const auto& element : AsJson(value)) {
        // A null element stays in the list as nullptr, so positions match the JSON: [null, {"ref":
        // "a"}] gives two entries. Callers have to check each one.
        result.push_back(Resolve(name, &element));
    }
    return result;
}

std::string TemplateFields::Json(std::string_view name) const {
    const auto* value = Member(name);
    // A null member also gives the empty string, not "null". A text member keeps its JSON quotes
    // and escapes, unlike the result of `String`.
    return value != nullptr ? AsJson(value).dump() : std::string();
}

}  // namespace Ulvane::Platform
