#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

// The envelopes of every text that crosses the bridge.
namespace Ulvane {

// The request of an action, module to host. `arguments` is null for actions without any.
template <typename T>
struct ActionParam {
    std::string path;
    std::optional<T> arguments;
    ULVANE_RECORD_IN_BODY(ActionParam, path, arguments)
};

// The answer of an action, host to module. `code` 0 is success, and then `data` must be
// present ("{}" for actions without a result); any other code is the host's failure code.
template <typename T>
struct ActionResult {
    int code = 0;
    std::optional<T> data;
    std::optional<std::string> message;
    ULVANE_RECORD_IN_BODY(ActionResult, code, data, message)
};

// The late answer of an asynchronous action: `result` is the text of an `ActionResult`.
struct NativeCallbackData {
    std::string id;
    std::string result;
};
ULVANE_RECORD(NativeCallbackData, id, result)

// A message from the host; `arguments` is JSON carried as text, absent or null meaning "{}".
struct NativeMessageData {
    std::string id;
    std::string path;
    std::optional<std::string> arguments;
};
ULVANE_RECORD(NativeMessageData, id, path, arguments)

// The reply to a host message: `result` (JSON as text) on success, `message` on failure.
// `id` is "" when the message itself could not be read.
struct NativeMessageResult {
    std::string id;
    int code = 0;
    std::optional<std::string> result;
    std::optional<std::string> message;
};
ULVANE_RECORD(NativeMessageResult, id, code, result, message)

}  // namespace Ulvane
