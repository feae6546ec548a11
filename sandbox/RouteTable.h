#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Sandbox {

class ApiCall;
class World;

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

// One part of a multipart/form-data body.
struct FormField {
    std::string content;
    std::string fileName;  // empty for a plain field
    std::string contentType;
};
// The fields by name; of a repeated name the first counts.
using FormFields = std::map<std::string, FormField, std::less<>>;

// What a form route answers: its own HTTP status and JSON text, not the envelope, as a service
// apart from the API does.
struct FormAnswer {
    int status = 200;
    std::string body;
};

// A POST of a multipart form to a path outside the bases ("/upload"), for the services that the
// module reaches with forms. It checks no account token; the handler checks what it needs.
struct FormRoute {
    std::string path;  // from the root: "/upload"
    std::function<FormAnswer(World&, const FormFields&)> handler;
};

// The routes of every feature. Filled at start, read only afterwards.
class RouteTable {
public:
    // Throws `std::logic_error` when the path is already taken on that base.
    void Add(Route route);
    void Get(Base base, std::string path, Access access, Handler handler);
    void Post(Base base, std::string path, Access access, Handler handler);
    // Throws `std::logic_error` when the path is already taken.
    void AddForm(FormRoute route);

    // The route of `path` on `base` with any method, or nullptr.
    const Route* Find(Base base, std::string_view path) const;
    const std::vector<Route>& All() const { return _routes; }
    // The form route of `path` (from the root), or nullptr.
    const FormRoute* FindForm(std::string_view path) const;

private:
    std::vector<Route> _routes;
    std::vector<FormRoute> _forms;
};

}  // namespace Ulvane::Sandbox
