#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The body of a WeChat or an Alipay order for a package. The price is the client's, as the
// back end expects.
struct DiamondCreateOrderRequestBody {
    int act_fee = 0;  // the package's `price`
    int amount = 0;   // the package's diamonds
    std::string transaction_id;
};
ULVANE_RECORD(DiamondCreateOrderRequestBody, act_fee, amount, transaction_id)

}  // namespace Ulvane
