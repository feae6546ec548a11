#pragma once

namespace Ulvane {

// Told once after a confirmed diamond purchase, right after the purchase sheet began to close.
class PaySuccessCallback {
public:
    virtual ~PaySuccessCallback() = default;
    virtual void PaySuccess() = 0;
};

}  // namespace Ulvane
