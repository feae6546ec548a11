// Diamond packages and their payment: with coins at once, or through a WeChat or Alipay order
// that stays unpaid until POST /sandbox/pay {"order_id": …} marks it paid (standing in for the
// payment provider), which credits the diamonds once. Orders are numbered from 5000000000, so
// that their ids need 64 bits. The balances of the signed-in user.
// For tests, POST /sandbox/payments {"user_id": …, "mini_program": true, "declines": N} sends
// that user's WeChat purchases to the mini program, whose payment POST /sandbox/pay
// {"user_id": …, "transaction_id": …} settles, and has the provider decline the user's next N
// settlements, so that the order stays unpaid as when the user backs out of paying.
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/Refusal.h"
#include "sandbox/RouteTable.h"
#include "sandbox/Secrets.h"
#include "sandbox/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Ulvane::Sandbox {
namespace {

// Sells diamonds from a fixed table and keeps the orders and test settings behind those sales in
// memory. A coin purchase moves both balances in one request, while a WeChat or Alipay purchase
// only leaves an unpaid order that the "pay" route later settles. A mini-program payment has no
// order: "pay" credits it directly and notes the product, and the payment query then takes that
// note away. Both kinds of settlement ask Declined first, so one count of declines per user covers
// them. Package data comes from the table and never from the request, whose figures are only
// compared with it.
struct Package {
    int amount;  // diamonds
    int price;   // fen
    // Coins charged by pay_with_coin; equal to the price in fen in every row of the table.
    int coin;
    // Key by which requests name a package. Lookups take the first match, so it must be unique.
    const char* transaction_id;
};

// Every price is a whole number of yuan, which product_info relies on when it drops the fen.
constexpr Package packages[] = {
    {60, 600, 600, "ulvane.diamond.60"},         {300, 3000, 3000, "ulvane.diamond.300"},
    {680, 6800, 6800, "ulvane.diamond.680"},     {1280, 12800, 12800, "ulvane.diamond.1280"},
    {3280, 32800, 32800, "ulvane.diamond.3280"}, {6480, 64800, 64800, "ulvane.diamond.6480"},
};
// An index into packages, now the 300-diamond one; reordering the table moves the default.
constexpr std::size_t defaultPackage = 1;
constexpr std::int64_t firstOrder = 5000000000;
constexpr const char* miniProgram = "gh_ulvane_pay";

}  // namespace

// The route handlers capture this, so the object must live as long as they can be called.
class Diamonds : public Feature {
public:
    explicit Diamonds(World& world) : _world(world) {}

    void AddRoutes(RouteTable& routes) override {
        routes.Get(Base::Main, "main/diamond/product_info", Access::Account, [this](ApiCall& call) {
            const auto& user = call.User();
            // A user without settings gets the default entry here, which has the mini program off.
            const bool mini = _settings[user.id].miniProgram;
            auto items = nlohmann::json::array();
            for (std::size_t i = 0; i < std::size(packages); ++i) {
                const auto& package = packages[i];
                // Integer division turns 600 fen into ¥6. A price such as 650 would show as ¥6
                // too.
                items.push_back({{"amount", package.amount},
                                 {"amount_desc", fmt::format("{}钻石", package.amount)},
                                 {"price", package.price},
                                 {"price_desc", fmt::format("¥{}", package.price / 100)},
                                 {"iap_product_id", package.transaction_id},
                                 {"default", i == defaultPackage},
                                 {"transaction_id", package.transaction_id},
                                 {"mini_wechat_pay_url",
                                  mini ? fmt::format("pages/pay/index?transaction_id={}", package.transaction_id) : ""},
                                 {"coin", package.coin}});
            }
            return nlohmann::json{
                {"diamond_amount", user.diamonds},
                {"coin_amount", user.coins},
                {"notice", {{"title", "充值说明"}, {"content", {"钻石可用于赠送礼物和购买服饰", "充值后不支持退款"}}}},
                {"items", items},
                {"mini_wechat_pay_username", mini ? miniProgram : ""}};
        });
        routes.Post(Base::Main, "main/diamond/pay_with_coin", Access::Account, [](ApiCall& call) {
            auto& user = call.User();
            const auto& package = PackageOf(call);
            // The client sends back the price it showed, so a stale one is refused before any
            // balance changes.
            if (call.Int("act_fee") != package.coin) {
                throw Refusal(409, "价格已变动，请刷新后重试");
            }
            // Checked before either balance is touched, so a refusal leaves both as they were.
            // With 1000 coins, the 60-diamond package leaves 400.
            if (user.coins < package.coin) {
                throw Refusal(402, "金币不足");
            }
            user.coins -= package.coin;
            user.diamonds += package.amount;
            return nlohmann::json::object();
        });
        routes.Post(Base::Main, "main/diamond/create_wechat_order", Access::Account, [this](ApiCall& call) {
            const auto& order = Create(call);
            // Only prepayid is derived from the order; noncestr and sign are drawn at random for
            // each call.
            return nlohmann::json{{"order_id", order.id},
                                  {"params",
                                   {{"appid", "wx0ulvanesandbox"},
                                    {"partnerid", "1900000001"},
                                    {"prepayid", fmt::format("wx{}", order.id)},
                                    {"package", "Sign=WXPay"},
                                    {"noncestr", RandomHex(8)},
                                    {"timestamp", "1700000000"},
                                    {"sign", RandomHex(16)}}}};
        });
        routes.Post(Base::Main, "main/diamond/create_alipay_order", Access::Account, [this](ApiCall& call) {
            const auto& order = Create(call);
            // The amount is in yuan with two decimals: 600 fen gives 6.00, and {:02} would write
            // 605 as 6.05 and not 6.5.
            return nlohmann::json{
                {"order_id", order.id},
                {"order_str", fmt::format("app_id=2021000000000000&out_trade_no={}&total_amount={}.{:02}&sign={}",
                                          order.id, order.price / 100, order.price % 100, RandomHex(16))}};
        });
        // By transaction, a mini-program payment of that product settled since the last paid answer.
        routes.Get(Base::Main, "main/diamond/query_order_payment_result", Access::Account, [this](ApiCall& call) {
            const auto id = call.QueryLong("order_id");
            const auto transaction = call.QueryText("transaction_id");
            // An order id of 0 selects the lookup by product, which searches only the caller's own
            // settlements.
            if (id == 0) {
                auto& settled = _settings[call.User().id].settled;
                const auto found = std::ranges::find(settled, transaction);
                const bool paid = !transaction.empty() && found != settled.end();
                if (paid) {
                    // Removes one entry, not all of the same product: two payments for one package
                    // give two paid answers, then an unpaid one.
                    settled.erase(found);
                }
                return nlohmann::json{{"order_id", 0}, {"is_pay_succeed", paid}};
            }
            const auto found = _orders.find(id);
            // Another user's order gets the same answer as one that does not exist.
            if (found == _orders.end() || found->second.user_id != call.User().id) {
                throw Refusal(404, "订单不存在");
            }
            // Unlike the query by product, this changes nothing and can be repeated with the same
            // answer.
            return nlohmann::json{{"order_id", id}, {"is_pay_succeed", found->second.paid}};
        });
        routes.Post(Base::Sandbox, "pay", Access::Open, [this](ApiCall& call) {
            // A transaction_id selects the mini-program branch, and any order_id is then ignored.
            // The account comes from the body here and from the order below, not from a signed-in
            // user.
            if (const auto transaction = call.OptionalText("transaction_id")) {
                auto* user = _world.accounts.ById(call.Int("user_id"));
                if (user == nullptr) {
                    throw Refusal(404, "用户不存在");
                }
                const auto package =
                    std::ranges::find_if(packages, [&](const Package& p) { return p.transaction_id == *transaction; });
                if (package == std::end(packages)) {
                    throw Refusal(404, "商品不存在");
                }
                // Asked last, after user and product are known to exist, so that a refused request
                // uses up no decline.
                if (!Declined(user->id)) {
                    _settings[user->id].settled.push_back(*transaction);
                    user->diamonds += package->amount;
                }
                // A declined payment gets this same empty answer; only the payment query shows the
                // difference.
                return nlohmann::json::object();
            }
            const auto found = _orders.find(call.Long("order_id"));
            if (found == _orders.end()) {
                throw Refusal(404, "订单不存在");
            }
            auto& order = found->second;
            // The order of the two tests matters: paying a paid order again neither credits it
            // twice nor uses up a decline.
            if (!order.paid && !Declined(order.user_id)) {
                order.paid = true;
                _world.accounts.ById(order.user_id)->diamonds += order.amount;
            }
            return nlohmann::json::object();
        });
        routes.Post(Base::Sandbox, "payments", Access::Open, [this](ApiCall& call) {
            const auto id = call.Int("user_id");
            if (_world.accounts.ById(id) == nullptr) {
                throw Refusal(404, "用户不存在");
            }
            auto& settings = _settings[id];
            // A member left out keeps its present value, so the two settings can be changed
            // separately. A given count of declines replaces the old one and is not added to it.
            settings.miniProgram = call.OptionalBool("mini_program").value_or(settings.miniProgram);
            settings.declines = call.OptionalInt("declines").value_or(settings.declines);
            return nlohmann::json::object();
        });
        routes.Post(Base::Api, "ulvane/diamond/getUserDiamondAccount", Access::Account, [](ApiCall& call) {
            const auto& user = call.User();
            return nlohmann::json{{"diamond_amount", user.diamonds}, {"rich_grade", RichGrade(user)}};
        });
        routes.Post(Base::Api, "ulvane/user/getUserFlowerAmount", Access::Account, [](ApiCall& call) {
            return nlohmann::json{{"flower_amount", call.User().flowers}, {"expire_amount", 0}};
        });
    }

private:
    // Amount and price are copied from the package when the order is made, so settling needs no
    // second lookup.
    struct Order {
        std::int64_t id;
        int user_id;
        int amount;
        int price;
        bool paid;
    };

    // The package the body names by its transaction id, with the diamonds it must carry.
    static const Package& PackageOf(ApiCall& call) {
        const auto transaction = call.Text("transaction_id");
        const auto found = std::ranges::find_if(
            packages, [&](const Package& package) { return package.transaction_id == transaction; });
        // The end test must come first, as found is dereferenced after it. A known id with the
        // wrong amount, such as ulvane.diamond.60 with 300, is refused like an unknown one.
        if (found == std::end(packages) || call.Int("amount") != found->amount) {
            throw Refusal(404, "商品不存在");
        }
        return *found;
    }

    // Stores an unpaid order for the signed-in user. Each check throws before the insertion, so a
    // refused request takes no number. The returned reference stays valid as later orders arrive,
    // because a std::map does not move its elements.
    const Order& Create(ApiCall& call) {
        const auto& user = call.User();
        const auto& package = PackageOf(call);
        if (call.Int("act_fee") != package.price) {
            throw Refusal(409, "价格已变动，请刷新后重试");
        }
        // Numbered by the count so far: the first order gets 5000000000, the third 5000000002.
        // This is unique only while orders are never erased; a smaller map would give out a number
        // still in use.
        const auto id = firstOrder + static_cast<std::int64_t>(_orders.size());
        return _orders[id] = {id, user.id, package.amount, package.price, false};
    }

    // How the payment provider treats one user.
    struct Settings {
        bool miniProgram = false;
        int declines = 0;                  // settlements still to decline
        std::vector<std::string> settled;  // mini-program payments not yet seen paid, by product
    };

    // Whether the provider declines this settlement, which uses up one decline.
    bool Declined(int userId) {
        auto& declines = _settings[userId].declines;
        // A negative count from the test route works like zero.
        if (declines <= 0) {
            return false;
        }
        --declines;
        return true;
    }

    World& _world;
    std::map<std::int64_t, Order> _orders;
    // By user id; entries appear on first use through operator[].
    std::map<int, Settings> _settings;
};

ULVANE_SANDBOX_FEATURE(Diamonds)

}  // namespace Ulvane::Sandbox
