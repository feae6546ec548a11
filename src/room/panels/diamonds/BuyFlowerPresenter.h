#pragma once
#include "foundation/List.h"
#include "room/api/DiamondBuyRequest.h"
#include "room/panels/diamonds/DiamondPayHost.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/LiveData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ulvane {

// The diamond purchase: the products, and paying with coins or through the host's WeChat or
// Alipay payment, whose outcome a poll of the back end decides. It needs no room, so the
// garden opens it too. Tasks outlive the sheet and keep this presenter to their end.
// Main thread.
class BuyFlowerPresenter : public BaseNoneArgumentsPresenter {
public:
    static constexpr int PayWeChat = 1;
    static constexpr int PayAlipay = 2;
    static constexpr int PayCoin = 3;
    static constexpr int QueryCount = 10;
    static constexpr double QuerySeconds = 1;

    explicit BuyFlowerPresenter(std::shared_ptr<DiamondPayHost> host = DiamondPayHost::Native())
        : _host(std::move(host)) {}

    LiveData<int> SelectPayType{PayWeChat};
    LiveData<int> FlowerAmount{-1};  // the diamond balance; -1 until the products arrive
    std::string WXMiniParamName;     // empty: the WeChat app pays
    int UserCoinAmount = 0;
    LiveData<List<FlowerPriceModel>> PriceList;
    LiveData<int> selectPos{-1};  // NOLINT(readability-identifier-naming)
    bool IsPaying = false;        // an app payment went to the host and nobody asked yet
    DataEvent<bool> OrderResult{false};
    std::string TransactionId;  // a mini-program payment's key; cleared by app orders
    std::int64_t OrderId = 0;
    int queryMaxTime = QueryCount;  // NOLINT(readability-identifier-naming)

    DiamondPayHost& Host() { return *_host; }

    void GetFlowerData();  // task
    void DiamondWxPayCreateOrder(FlowerPriceModel item);
    void DiamondAliPayCreateOrder(FlowerPriceModel item);
    void CoinPay(FlowerPriceModel price);
    // Task: at most `QueryCount` queries, `QuerySeconds` apart, until the order reads paid.
    void QueryOrderResult();

private:
    std::shared_ptr<DiamondPayHost> _host;
};

}  // namespace Ulvane
