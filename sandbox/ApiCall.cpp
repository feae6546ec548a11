/*
 * Reads typed values out of a request's JSON body and query parameters, and turns what does not
 * fit into a refusal that names the member. Required body readers go through one lookup that
 * rejects missing and null members, then check the JSON kind before converting. Optional readers
 * handle absence first and pass what is present to the required reader, so a wrong kind is still
 * refused. Query values arrive as text and are parsed strictly. Nothing here changes the request,
 * so routes may read members in any order and more than once.
 */
#include "sandbox/ApiCall.h"

#include "sandbox/Refusal.h"
#include "sandbox/World.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace Ulvane::Sandbox {
namespace {

// Ends by throwing, which `[[noreturn]]` tells the compiler; the callers rely on it and use the
// checked value right after the call.
[[noreturn]] void BadMember(std::string_view name) {
    throw Refusal(400, fmt::format("参数错误：{}", name));
}

}  // namespace

Account& ApiCall::User() const {
    if (user == nullptr) {
        throw Refusal(401, "请先登录");
    }
    return *user;
}

// An explicit null counts as missing. The reference points into `body`, so it must not outlive
// this call object or a change to that member.
const nlohmann::json& ApiCall::Member(std::string_view name) const {
    const auto found = body.find(name);
    if (found == body.end() || found->is_null()) {
        BadMember(name);
    }
    return *found;
}

std::int64_t ApiCall::Long(std::string_view name) const {
    const auto& value = Member(name);
    // Only JSON integers pass: 5 is accepted, while 5.0 and "5" are refused.
    if (!value.is_number_integer()) {
        BadMember(name);
    }
    return value.get<std::int64_t>();
}

int ApiCall::Int(std::string_view name) const {
    const auto value = Long(name);
    // The range is checked before the cast, so 2147483648 is refused and not wrapped to a negative
    // number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        BadMember(name);
    }
    return static_cast<int>(value);
}

// Absent and null both give nothing, but a present value of the wrong kind or range still ends in
// a 400.
std::optional<int> ApiCall::OptionalInt(std::string_view name) const {
    const auto found = body.find(name);
    if (found == body.end() || found->is_null()) {
        return std::nullopt;
    }
    return Int(name);
}

bool ApiCall::Bool(std::string_view name) const {
    const auto& value = Member(name);
    // Numbers and strings are not converted, so 1 and "true" are refused.
    if (!value.is_boolean()) {
        BadMember(name);
    }
    return value.get<bool>();
}

std::string ApiCall::Text(std::string_view name) const {
    const auto& value = Member(name);
    if (!value.is_string()) {
        BadMember(name);
    }
    return value.get<std::string>();
}

std::optional<std::string> ApiCall::OptionalText(std::string_view name) const {
    const auto found = body.find(name);
    if (found == body.end() || found->is_null()) {
        return std::nullopt;
    }
    return Text(name);
}

std::optional<bool> ApiCall::OptionalBool(std::string_view name) const {
    const auto found = body.find(name);
    if (found == body.end() || found->is_null()) {
        return std::nullopt;
    }
    return Bool(name);
}

double ApiCall::Number(std::string_view name) const {
    const auto& value = Member(name);
    // Integers count as numbers as well, so 3 reads as 3.0.
    if (!value.is_number()) {
        BadMember(name);
    }
    return value.get<double>();
}

// One unfit item refuses the whole list, and the refusal names the list, not the item. An empty
// array gives an empty vector.
std::vector<int> ApiCall::Ints(std::string_view name) const {
    const auto& value = Member(name);
    if (!value.is_array()) {
        BadMember(name);
    }
    std::vector<int> numbers;
    for (const auto& item : value) {
        // The kind is tested first, because reading a string item as an integer would throw a JSON
        // exception and not a `Refusal`.
        if (!item.is_number_integer() || item.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            item.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            BadMember(name);
        }
        numbers.push_back(item.get<int>());
    }
    return numbers;
}

Room& ApiCall::FindRoom(int id) const {
    auto* room = world.rooms.Find(id);
    if (room == nullptr) {
        throw Refusal(404, "房间不存在");
    }
    return *room;
}

int ApiCall::QueryInt(std::string_view name) const {
    const auto value = QueryLong(name);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        BadMember(name);
    }
    return static_cast<int>(value);
}

std::int64_t ApiCall::QueryLong(std::string_view name) const {
    const auto text = QueryText(name);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12a" stops early, "" and "+5" do not parse, and a
    // number beyond 64 bits reports an error. All of these are refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        BadMember(name);
    }
    return value;
}

// A parameter that is present but empty is returned as "", not refused.
std::string ApiCall::QueryText(std::string_view name) const {
    const auto found = query.find(std::string(name));
    if (found == query.end()) {
        BadMember(name);
    }
    return found->second;
}

}  // namespace Ulvane::Sandbox
