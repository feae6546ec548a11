#pragma once
#include "foundation/EnumNames.h"
#include "foundation/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ulvane {

// The module's settings resources ("EnvironmentSettings", "SceneSettings", ...) by name. The
// engine owns the resource registry; the application installs a lookup into it at start, so
// the foundation needs no engine. Any thread once installed.
class SettingsResources {
public:
    // Returns the resource's JSON text, or none when there is no resource of that name.
    using Lookup = std::function<std::optional<std::string>(std::string_view name)>;

    static void SetLookup(Lookup lookup);
    // None without a lookup or without such a resource.
    static std::optional<std::string> Find(std::string_view name);

    // Whether a settings object is given: false for null or missing; throws
    // ModelConvertExecption when it is not an object.
    static bool IsGiven(const JsonNode& node) {
        if (node.IsNullOrMissing()) {
            return false;
        }
        if (node.GetKind() != JsonNode::Kind::Object) {
            node.Fail("Expected an object.");
        }
        return true;
    }

    // Settings are forgiving: a member that is missing or null keeps the default in `out`;
    // one of the wrong type throws ModelConvertExecption naming it.
    template <typename T>
    static void Read(const JsonNode& node, std::string_view name, T& out) {
        const auto child = node.Member(name);
        if (child.IsNullOrMissing()) {
            return;
        }
        if constexpr (std::is_enum_v<T>) {
            std::string text;
            child.Read(text);
            const auto value = EnumFromName<T>(text);
            if (!value) {
                child.Fail("Names no member.");
            }
            out = *value;
        } else {
            child.Read(out);
        }
    }
};

}  // namespace Ulvane
