#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// An outfit; its gift-catalogue entry is `gift_id` × 10 + `colour`.
struct OutfitCmdData {
    int id = 0;
    int gift_id = 0;    // the room gift-list entry that gives its price
    std::string name;   // carried only
    std::string icon;   // carried only
    std::string model;  // replaces the wearer's `suit`
    int colour = 0;     // the colour variant
};
ULVANE_RECORD(OutfitCmdData, id, gift_id, name, icon, model, colour)

}  // namespace Ulvane
