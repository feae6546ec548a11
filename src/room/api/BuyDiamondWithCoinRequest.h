#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>
#include <utility>

namespace Ulvane {

// A diamond package of the product list, paid with coins.
struct BuyDiamondWithCoinRequestBody {
    int act_fee = 0;  // the package's coin price
    int amount = 0;   // diamonds bought
    std::string transaction_id;
};
ULVANE_RECORD(BuyDiamondWithCoinRequestBody, act_fee, amount, transaction_id)

class BuyDiamondWithCoinRequest : public BaseMainRequireAccountRequest {
public:
    BuyDiamondWithCoinRequest(int act_fee, int amount, std::string transaction_id)
        : BaseMainRequireAccountRequest(
              "main/diamond/pay_with_coin",
              {.body = BuyDiamondWithCoinRequestBody{
                   .act_fee = act_fee, .amount = amount, .transaction_id = std::move(transaction_id)}}) {}
};

}  // namespace Ulvane
