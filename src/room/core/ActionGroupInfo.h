#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// An action group a scene offers the user.
struct ActionGroupInfo {
    int id = 0;        // an `Action3DGroup` of the action catalogue
    std::string name;  // the entry's title in the action sheet
    std::string icon;  // a picture addressed as "GUI_" + icon
};
ULVANE_RECORD(ActionGroupInfo, id, name, icon)

}  // namespace Ulvane
