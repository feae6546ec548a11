#pragma once
#include "foundation/Json.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

// The bridge's envelopes as the mock host reads and writes them, with untyped contents.
namespace Ulvane {

struct MockActionParam {
    std::string path;
    std::optional<Json> arguments;
};
ULVANE_RECORD(MockActionParam, path, arguments)

// `code` 0 with `data` and `message` "" on success; 1 with the failure's `message` otherwise.
struct MockActionResult {
    int code = 0;
    std::optional<Json> data;
    std::optional<std::string> message;
};
ULVANE_RECORD(MockActionResult, code, data, message)

}  // namespace Ulvane
