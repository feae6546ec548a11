#pragma once
#include <string>

namespace Ulvane {

// The sender of a chat line: its messaging user id and profile.
struct IMUser {
    std::string id;
    std::string name;
    std::string icon;

    bool operator==(const IMUser&) const = default;
};

}  // namespace Ulvane
