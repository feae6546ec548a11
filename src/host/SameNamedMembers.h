#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string_view>
#include <type_traits>

namespace Ulvane {

namespace Detail {

template <typename T>
struct OptionalValue {
    using Type = void;
};
template <typename T>
struct OptionalValue<std::optional<T>> {
    using Type = T;
};

template <typename To, typename From>
void AssignSameNamed(To& to, const From& from) {
    using ToValue = typename OptionalValue<To>::Type;
    using FromValue = typename OptionalValue<From>::Type;
    if constexpr (std::is_same_v<To, From> && std::is_arithmetic_v<ToValue>) {
        to = from.value_or(ToValue{});
    } else if constexpr (std::is_same_v<To, From> || std::is_same_v<ToValue, From>) {
        to = from;
    } else if constexpr (std::is_same_v<To, FromValue>) {
        to = from.value_or(To{});
    } else {
        static_assert(std::is_same_v<To, From>, "members of one name must hold the same kind of value");
    }
}

}  // namespace Detail

// A `Target` whose members take the values of the members of `source` that have their names;
// the others keep their defaults. An absent optional becomes the default of a required
// member, and an optional number or truth value comes out present (0 or false when absent),
// while an optional text is copied as it stands.
template <typename Target, typename Source>
Target WithSameNamedMembers(const Source& source) {
    Target target{};
    boost::mp11::mp_for_each<Detail::Members<Target>>([&](auto to) {
        boost::mp11::mp_for_each<Detail::Members<Source>>([&](auto from) {
            if constexpr (std::string_view(decltype(to)::name) == std::string_view(decltype(from)::name)) {
                Detail::AssignSameNamed(target.*decltype(to)::pointer, source.*decltype(from)::pointer);
            }
        });
    });
    return target;
}

}  // namespace Ulvane
