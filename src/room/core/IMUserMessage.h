#pragma once
#include "room/core/IMUser.h"

#include <string>

namespace Ulvane {

// One plain chat line for the room's chat list.
struct IMUserMessage {
    IMUser user;
    std::string content;

    bool operator==(const IMUserMessage&) const = default;
};

}  // namespace Ulvane
