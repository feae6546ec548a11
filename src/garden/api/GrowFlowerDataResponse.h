#pragma once
#include "foundation/Model.h"
#include "garden/api/GardenDataResponse.h"

#include <optional>
#include <string>

namespace Ulvane {

struct GrowFlowerDataResponse {
    bool result = false;
    std::string message;
    std::optional<GrowInfo> grow_info;  // the sown field's new growth
};
ULVANE_RECORD(GrowFlowerDataResponse, result, message, grow_info)

}  // namespace Ulvane
