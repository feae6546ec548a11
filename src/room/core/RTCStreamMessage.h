#pragma once
#include "foundation/Json.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// A received data-stream message as read from its UTF-8 JSON text, `data` still undecoded:
// each handler reads it into its own record.
struct RTCStreamMessage {
    std::string command;       // a wire string of `RTCStreamCommand`
    std::optional<Json> data;  // an object, or absent or null
};
ULVANE_RECORD(RTCStreamMessage, command, data)

}  // namespace Ulvane
