#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Sandbox {

struct Account;
struct Room;
class World;

// One request as a route sees it. The readers throw `Refusal` (status 400, naming the member)
// for a member that is missing or of the wrong kind, so routes read what they need and the
// caller gets an error envelope for a malformed request.
class ApiCall {
public:
    ApiCall(World& world, Account* user, nlohmann::json body, std::map<std::string, std::string> query)
        : world(world), user(user), body(std::move(body)), query(std::move(query)) {}

    // The signed-in user; refuses with "请先登录" when the request carried no token.
    Account& User() const;

    // Members of the JSON body (an object; {} for a request without one).
    int Int(std::string_view name) const;
    std::optional<int> OptionalInt(std::string_view name) const;
    std::int64_t Long(std::string_view name) const;
    bool Bool(std::string_view name) const;
    std::string Text(std::string_view name) const;
    std::optional<std::string> OptionalText(std::string_view name) const;
    std::optional<bool> OptionalBool(std::string_view name) const;
    double Number(std::string_view name) const;  // any JSON number
    std::vector<int> Ints(std::string_view name) const;

    // Query parameters, decoded.
    int QueryInt(std::string_view name) const;
    std::int64_t QueryLong(std::string_view name) const;
    std::string QueryText(std::string_view name) const;

    // The sample room of that id; refuses with "房间不存在" (404) for any other.
    Room& FindRoom(int id) const;

    World& world;
    Account* user;  // nullptr without a token
    nlohmann::json body;
    std::map<std::string, std::string> query;

private:
    const nlohmann::json& Member(std::string_view name) const;
};

}  // namespace Ulvane::Sandbox
