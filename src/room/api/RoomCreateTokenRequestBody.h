#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The body of both channel token requests.
struct RoomCreateTokenRequestBody {
    std::string channel;
};
ULVANE_RECORD(RoomCreateTokenRequestBody, channel)

}  // namespace Ulvane
