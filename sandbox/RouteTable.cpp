/*
 * Keeps two separate lists, API routes by base and path and form routes by full path, and refuses
 * a second claim on a path when it is added. Lookups return pointers into the vectors, which stay
 * valid because adding ends before serving begins.
 */
#include "sandbox/RouteTable.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Ulvane::Sandbox {

std::string_view PrefixOf(Base base) {
    switch (base) {
        case Base::Api:
            return "/api/";
        case Base::Karaoke:
            return "/karaoke/";
        case Base::Main:
            return "/main/";
        case Base::Sandbox:
            return "/sandbox/";
    }
    return "/";
}

// Cuts the slash at either end: "/karaoke/" has 9 characters, so 7 are taken from index 1.
std::string_view NameOf(Base base) {
    const auto prefix = PrefixOf(base);
    return prefix.substr(1, prefix.size() - 2);
}

// The method plays no part in the check, so a GET and a POST cannot share a path on one base. That
// lets `HandleApi` tell a wrong method from an unknown path.
void RouteTable::Add(Route route) {
    if (Find(route.base, route.path) != nullptr) {
        throw std::logic_error("two features claim the path " + route.path);
    }
    _routes.push_back(std::move(route));
}

void RouteTable::Get(Base base, std::string path, Access access, Handler handler) {
    Add({base, Method::Get, std::move(path), access, std::move(handler)});
}

void RouteTable::Post(Base base, std::string path, Access access, Handler handler) {
    Add({base, Method::Post, std::move(path), access, std::move(handler)});
}

void RouteTable::AddForm(FormRoute route) {
    if (FindForm(route.path) != nullptr) {
        throw std::logic_error("two features claim the path " + route.path);
    }
    _forms.push_back(std::move(route));
}

const FormRoute* RouteTable::FindForm(std::string_view path) const {
    for (const auto& route : _forms) {
        if (route.path == path) {
            return &route;
        }
    }
    return nullptr;
}

const Route* RouteTable::Find(Base base, std::string_view path) const {
    for (const auto& route : _routes) {
        if (route.base == base && route.path == path) {
            return &route;
        }
    }
    return nullptr;
}

}  // namespace Ulvane::Sandbox
