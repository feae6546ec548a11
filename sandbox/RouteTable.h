#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Sandbox {

class ApiCall;

// The services the module reaches, each under its own prefix of the one server, so that a
// request sent to the wrong base address is not found: api "/api/", karaoke "/karaoke/",
// main "/main/". `Sandbox` ("/sandbox/") holds the development aids, which check no token and
// are not recorded.
enum class Base { Api, Karaoke, Main, Sandbox };
enum class Method { Get, Post };
// `Open`: a token is optional, but a token that is sent must be valid. `Account`: required.
enum class Access { Open, Account };

std::string_view PrefixOf(Base base);  // "/karaoke/"
std::string_view NameOf(Base base);    // "karaoke"

// A route answers the envelope's data, or throws `Refusal`.
using Handler = std::function<nlohmann::json(ApiCall&)>;

struct Route {
    Base base;
    Method method;
    std::string path;  // relative to the base, as the module's request gives it: "karaoke/room/join/v2"
    Access access;
    Handler handler;
};

// The routes of every feature. Filled at start, read only afterwards.
class RouteTable {
public:
    // Throws `std::logic_error` when the path is already taken on that base.
    void Add(Route route);
    void Get(Base base, std::string path, Access access, Handler handler);
    void Post(Base base, std::string path, Access access, Handler handler);

    // The route of `path` on `base` with any method, or nullptr.
    const Route* Find(Base base, std::string_view path) const;
    const std::vector<Route>& All() const { return _routes; }

private:
    std::vector<Route> _routes;
};

}  // namespace Ulvane::Sandbox
