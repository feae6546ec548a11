#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// A data-stream message being sent: its command's wire string and its record, written as
// {"command":…,"data":{…}} and nothing else.
template <typename T>
struct RTCStreamMessageOf {
    std::string command;
    T data;
    ULVANE_RECORD_IN_BODY(RTCStreamMessageOf, command, data)
};

}  // namespace Ulvane
