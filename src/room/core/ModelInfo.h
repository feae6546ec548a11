#pragma once
#include "foundation/Character3DData.h"
#include "foundation/List.h"
#include "foundation/Model.h"

namespace Ulvane {

// Outfits carried with a scene; nothing depends on them.
struct ModelInfo {
    List<Character3DData> male;
    List<Character3DData> female;
};
ULVANE_RECORD(ModelInfo, male, female)

}  // namespace Ulvane
