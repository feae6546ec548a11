#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <cstdint>
#include <string>

namespace Ulvane {

// By order (`transaction_id` "") or, after a mini-program payment, by transaction (`order_id`
// 0); both parameters always travel.
struct QueryOrderPaymentResultRequestQueries {
    std::int64_t order_id = 0;
    std::string transaction_id;
};
ULVANE_RECORD(QueryOrderPaymentResultRequestQueries, order_id, transaction_id)

struct QueryOrderPaymentResultResponse {
    std::int64_t order_id = 0;
    bool is_pay_succeed = false;
};
ULVANE_RECORD(QueryOrderPaymentResultResponse, order_id, is_pay_succeed)

// Whether an order has been paid. Answer: QueryOrderPaymentResultResponse.
class QueryOrderPaymentResultRequest : public BaseMainRequireAccountRequest {
public:
    QueryOrderPaymentResultRequest(std::int64_t order_id, std::string transaction_id)
        : BaseMainRequireAccountRequest("main/diamond/query_order_payment_result",
                                        {.queries = QueryOrderPaymentResultRequestQueries{
                                             .order_id = order_id,
                                             .transaction_id = std::move(transaction_id),
                                         }}) {}
};

}  // namespace Ulvane
