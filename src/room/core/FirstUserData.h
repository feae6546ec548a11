#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The room's first-place user.
struct FirstUserData {
    int id = 0;  // 0 for none
    std::string name;
    std::string icon;
};
ULVANE_RECORD(FirstUserData, id, name, icon)

}  // namespace Ulvane
