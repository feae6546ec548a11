#pragma once
#include "foundation/Character3DData.h"
#include "foundation/Model.h"
#include "stage3d/Model.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ulvane {

class Package;

// The outfit catalogue "Config_face_data" of the common package: what the avatar editor offers
// per sex, and one default outfit per sex.
struct ModelData {
    Model male;
    Model female;

    static constexpr std::string_view Asset = "Config_face_data";

    // The loaded catalogue; empty before the first load. Holders keep the catalogue they took.
    // Main thread.
    static std::shared_ptr<const ModelData> Instance();
    // Reads `Asset` from the common package (or `package`) and replaces `Instance`. A missing
    // or malformed document is logged, keeps the previous catalogue and gives false.
    static bool Load();
    static bool Load(Package& package);
};
ULVANE_RECORD(ModelData, male, female)

// The outfit's face name with the face suffix of the suit it wears: the first suit of its
// sex's list named like `suit` gives it. Another sex text (letter case counts), an unlisted
// suit or a suit without suffix leaves the face as it is.
std::string GetFace(const Character3DData& outfit, const ModelData& modelData);

}  // namespace Ulvane
