#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// One part the avatar editor offers: its name as the outfit record stores it and its
// thumbnail "GUI_<icon>".
struct ModelItem {
    std::string model;
    std::string icon;
    std::optional<std::string> face_suffix;  // suits: appended to the face name while worn
};
ULVANE_RECORD(ModelItem, model, icon, face_suffix)

}  // namespace Ulvane
