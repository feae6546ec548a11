#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The outcome part of the back end's answer envelope: success when `status` is 200 to 299.
struct ResponseMeta {
    int status = 0;
    std::optional<std::string> msg;
};
ULVANE_RECORD(ResponseMeta, status, msg)

// The envelope of every answer of the back end.
struct ResponseData {
    std::optional<Json> data;
    ResponseMeta meta;
};
ULVANE_RECORD(ResponseData, data, meta)

}  // namespace Ulvane
