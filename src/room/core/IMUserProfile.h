#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// What a user command's sender says about itself, as the messaging service carries it. Made
// afresh for every handler call; never read or written as JSON.
struct IMUserProfile {
    std::string name;
    std::string icon;
};
ULVANE_RECORD(IMUserProfile, name, icon)

}  // namespace Ulvane
