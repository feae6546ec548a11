#pragma once

namespace Ulvane {

// A received-gift row's button: send a gift back to its sender.
class GiftSendBackCallback {
public:
    virtual ~GiftSendBackCallback() = default;
    virtual void sendBack(int receiverId) = 0;  // NOLINT(readability-identifier-naming)
};

}  // namespace Ulvane
