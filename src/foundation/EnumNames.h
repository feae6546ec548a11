#pragma once
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

// The member name of a described enumeration; a value that names no member gives its number,
// so that a log or a path never shows an empty segment by accident.
template <typename E>
std::string NameOf(E value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<long long>(value));
}

// The member named exactly `name` (letter case counts), or none.
template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (!found && name == member.name) {
            found = member.value;
        }
    });
    return found;
}

}  // namespace Ulvane
