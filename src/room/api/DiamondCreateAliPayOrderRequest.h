#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/DiamondCreateOrderRequestBody.h"

#include <cstdint>
#include <string>

namespace Ulvane {

// `order_str` goes unchanged to the host's Alipay payment; never logged.
struct DiamondCreateAliPayOrderResponse {
    std::int64_t order_id = 0;
    std::string order_str;
};
ULVANE_RECORD(DiamondCreateAliPayOrderResponse, order_id, order_str)

// An Alipay order for a package. Answer: DiamondCreateAliPayOrderResponse.
class DiamondCreateAliPayOrderRequest : public BaseMainRequireAccountRequest {
public:
    DiamondCreateAliPayOrderRequest(int act_fee, int amount, std::string transaction_id)
        : BaseMainRequireAccountRequest("main/diamond/create_alipay_order",
                                        {.body = DiamondCreateOrderRequestBody{
                                             .act_fee = act_fee,
                                             .amount = amount,
                                             .transaction_id = std::move(transaction_id),
                                         }}) {}
};

}  // namespace Ulvane
