#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The outfit of one avatar: its sex and the names of the six parts it wears. A wire format
// shared with the back end and the other clients of a room; the empty text names no part.
struct Character3DData {
    std::string sex;
    std::string face;
    std::string hair;
    std::string eyebrow;
    std::string beard;
    std::string accessories;
    std::string suit;
};
ULVANE_RECORD(Character3DData, sex, face, hair, eyebrow, beard, accessories, suit)

}  // namespace Ulvane
