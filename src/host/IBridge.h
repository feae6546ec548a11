#pragma once
#include "host/Callback.h"

#include <string>

namespace Ulvane {

// A transport of the bridge: carries request texts to the host. Answers of asynchronous
// requests come back later through the receiver, under the request's id.
class IBridge {
public:
    virtual ~IBridge() = default;
    // Passes one request text to the host and returns its answer text. Blocks the calling thread.
    virtual std::string Command(std::string param) = 0;
    // Passes one request text and its id to the host. `callback` is handed over for in-process
    // transports; a host app answers through the receiver instead.
    virtual void AsyncCommand(std::string param, std::string id, Callback<> callback) = 0;
};

}  // namespace Ulvane
