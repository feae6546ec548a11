#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "host/NativeRecords.h"
#include "room/api/DiamondCreateOrderRequestBody.h"

#include <cstdint>
#include <string>

namespace Ulvane {

// `params` goes unchanged to the host's WeChat payment; never logged.
struct DiamondCreateWxOrderResponse {
    std::int64_t order_id = 0;
    PaymentParam params;
};
ULVANE_RECORD(DiamondCreateWxOrderResponse, order_id, params)

// A WeChat app order for a package. Answer: DiamondCreateWxOrderResponse.
class DiamondCreateWxPayOrderRequest : public BaseMainRequireAccountRequest {
public:
    DiamondCreateWxPayOrderRequest(int act_fee, int amount, std::string transaction_id)
        : BaseMainRequireAccountRequest("main/diamond/create_wechat_order",
                                        {.body = DiamondCreateOrderRequestBody{
                                             .act_fee = act_fee,
                                             .amount = amount,
                                             .transaction_id = std::move(transaction_id),
                                         }}) {}
};

}  // namespace Ulvane
