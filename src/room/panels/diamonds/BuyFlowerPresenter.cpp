/*
 * Loads the products and runs the three ways of paying as main-thread tasks that publish through
 * live data and events. Coins settle in one request, while the app payments store an order key,
 * hand the order to the host and raise `IsPaying` for the screen to ask about later.
 * `QueryOrderResult` then polls with whichever key was stored. A failure in a task ends it with a
 * toast.
 */
#include "room/panels/diamonds/BuyFlowerPresenter.h"

#include "platform/base/Future.h"
#include "room/api/BuyDiamondWithCoinRequest.h"
#include "room/api/DiamondCreateAliPayOrderRequest.h"
#include "room/api/DiamondCreateWxPayOrderRequest.h"
#include "room/api/QueryOrderPaymentResultRequest.h"

namespace Ulvane {

void BuyFlowerPresenter::GetFlowerData() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<DiamondBuyResponse>(DiamondBuyRequest());
            auto data = std::move(answer).Value().Data;
            // These plain fields notify nobody, so they are filled before `PriceList` is posted:
            // its observers lead to code that compares `UserCoinAmount` with a product's coin
            // price.
            WXMiniParamName = data.mini_wechat_pay_username;
            UserCoinAmount = data.coin_amount;
            FlowerAmount.Post(data.diamond_amount);
            PriceList.Post(data.items);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void BuyFlowerPresenter::DiamondWxPayCreateOrder(FlowerPriceModel item) {
    MainScope([this, item = std::move(item)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<DiamondCreateWxOrderResponse>(
                DiamondCreateWxPayOrderRequest(item.price, item.amount, item.transaction_id));
            const auto order = std::move(answer).Value().Data;
            // `QueryOrderResult` prefers a non-empty `TransactionId`, so a key left from a
            // mini-program payment would hide this order's `OrderId`.
            TransactionId.clear();
            OrderId = order.order_id;
            _host->AndroidWXPay(order.params);
            IsPaying = true;
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void BuyFlowerPresenter::DiamondAliPayCreateOrder(FlowerPriceModel item) {
    MainScope([this, item = std::move(item)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<DiamondCreateAliPayOrderResponse>(
                DiamondCreateAliPayOrderRequest(item.price, item.amount, item.transaction_id));
            const auto order = std::move(answer).Value().Data;
            TransactionId.clear();
            OrderId = order.order_id;
            _host->AndroidAlipay(order.order_str);
            // Set after the host call, so a refused order that throws does not raise the flag.
            IsPaying = true;
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

// No order key or poll is involved: a successful answer posts `OrderResult` at once.
void BuyFlowerPresenter::CoinPay(FlowerPriceModel price) {
    MainScope([this, price = std::move(price)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(BuyDiamondWithCoinRequest(price.coin, price.amount, price.transaction_id)))
                .Value();
            OrderResult.Post(true);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void BuyFlowerPresenter::QueryOrderResult() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        // The key is copied before the first wait, so an order created during the poll cannot
        // change what is asked. Just one key is filled in; the other goes out as 0 or empty.
        const bool byTransaction = !TransactionId.empty();
        const std::int64_t orderId = byTransaction ? 0 : OrderId;
        const std::string transactionId = byTransaction ? TransactionId : "";
        queryMaxTime = QueryCount;
        try {
            for (;;) {
                auto answer = co_await Send<QueryOrderPaymentResultResponse>(
                    QueryOrderPaymentResultRequest(orderId, transactionId));
                if (std::move(answer).Value().Data.is_pay_succeed) {
                    OrderResult.Post(true);
                    co_return;
                }
                // Checked after the query: the counter reads 10 at the first query and 1 at the
                // tenth, which posts false without another delay. That makes ten queries with nine
                // one-second waits.
                if (queryMaxTime <= 1) {
                    OrderResult.Post(false);
                    co_return;
                }
                co_await Platform::Delay(QuerySeconds);
                --queryMaxTime;
            }
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

}  // namespace Ulvane
