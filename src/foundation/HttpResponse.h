#pragma once
#include "foundation/HttpRequest.h"

#include <memory>

namespace Ulvane {

// A successful answer: the record read from the envelope's `data`, and the call it answers.
template <typename T>
struct HttpResponse {
    T Data;
    std::shared_ptr<const HttpRequest> Request;
    // The envelope's `data` was missing or null and `Data` was read from {}; only an answer
    // whose null means something of its own looks at it.
    bool NoData = false;
};

}  // namespace Ulvane
