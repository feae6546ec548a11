#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The common answer of garden operations; a refusal is `result` false with a `message`.
struct DataResultResponse {
    bool result = false;
    std::string message;
    std::optional<int> flower_amount;  // flowers gained by a harvest
};
ULVANE_RECORD(DataResultResponse, result, message, flower_amount)

}  // namespace Ulvane
