#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// An object an avatar holds in one hand while an action or a 3D gift plays. Built with only a
// `name` (or nothing: a hand that holds nothing), it has an empty material list and empty
// `pick` and `place`; read from a file, absent members stay absent.
struct Prop3DData {
    std::string name;  // the prop shown in that hand, the others hidden; "" hides them all
    std::optional<List<std::string>> materials = List<std::string>();  // put on the shown object, in order
    std::optional<std::string> pick = "";   // gift scenes: shown under the right hand on pick-up
    std::optional<std::string> place = "";  // gift scenes: hidden under the left hand on put-down
};
ULVANE_RECORD(Prop3DData, name, materials, pick, place)

}  // namespace Ulvane
