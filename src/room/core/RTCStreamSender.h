#pragma once
#include <string_view>

namespace Ulvane {

// The room's one ordered data stream, as the router sends on it. The channel implements it.
class RTCStreamSender {
public:
    virtual ~RTCStreamSender() = default;

    // Main thread. Sends the bytes of one message as they are; false when they could not go.
    virtual bool SendStreamMessage(std::string_view payload) = 0;
};

}  // namespace Ulvane
