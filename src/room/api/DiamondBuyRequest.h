#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// A purchase notice; required on the wire though nothing shows it.
struct NoticeResponse {
    std::string title;
    List<std::string> content;  // lines
};
ULVANE_RECORD(NoticeResponse, title, content)

// A diamond package. `price` is paid in the back end's unit through an order, `coin` in coins;
// `default_` marks the preselected package (the last one that has it).
struct FlowerPriceModel {
    int amount = 0;  // diamonds
    std::string amount_desc;
    int price = 0;
    std::string price_desc;
    std::string iap_product_id;
    bool default_ = false;
    std::string transaction_id;
    std::string mini_wechat_pay_url;
    int coin = 0;
};
ULVANE_RECORD(FlowerPriceModel, amount, amount_desc, price, price_desc, iap_product_id, default_, transaction_id,
              mini_wechat_pay_url, coin)

// Balances and packages. `mini_wechat_pay_username` empty: WeChat pays through an app order.
struct DiamondBuyResponse {
    int diamond_amount = 0;
    int coin_amount = 0;
    NoticeResponse notice;
    List<FlowerPriceModel> items;  // in the order shown
    std::string mini_wechat_pay_username;
};
ULVANE_RECORD(DiamondBuyResponse, diamond_amount, coin_amount, notice, items, mini_wechat_pay_username)

// The diamond packages on offer. Answer: DiamondBuyResponse.
class DiamondBuyRequest : public BaseMainRequireAccountRequest {
public:
    DiamondBuyRequest() : BaseMainRequireAccountRequest("main/diamond/product_info") {}
};

}  // namespace Ulvane
