// The diamond purchase against a scripted back end and a recording host: coins, app orders,
// the mini program and the order poll, paid and unpaid. No room is involved.
#include "room/panels/diamonds/BuyFlowerPresenter.h"

#include "room/panels/PanelFixture.h"

#include "host/NativeException.h"
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

// Records each payment call as one line of text, such as "wx pre-1", so that a test can compare
// the whole sequence. With `refuseAlipay` set, the Alipay call throws before it is recorded and
// leaves no entry in `calls`.
class RecordingPayHost final : public DiamondPayHost {
public:
    bool IsInstallWX() override { return true; }
    void WXMiniProgramPay(const std::string& path, const std::string& userName) override {
        calls.push_back("mini " + path + " " + userName);
    }
    void AndroidWXPay(const PaymentParam& param) override { calls.push_back("wx " + param.prepayid); }
    void AndroidAlipay(const std::string& orderString) override {
        if (refuseAlipay) {
            throw NativeException(3, "refused");
        }
        calls.push_back("alipay " + orderString);
    }
    std::vector<std::string> calls;
    bool refuseAlipay = false;
};

// The price (600) and the coin cost (300) differ on purpose for the checks: an app order must send
// 600 as its act_fee and a coin payment 300, so a mix-up of the two shows.
FlowerPriceModel Product() {
    return {.amount = 60, .price = 600, .price_desc = "¥6", .transaction_id = "p60", .coin = 300};
}

class BuyFlowerPresenterTest : public PanelFixture {
protected:
    static constexpr const char* Query = "/main/main/diamond/query_order_payment_result";
    std::vector<std::string> Paths() const override {
        return {"/main/main/diamond/product_info", "/main/main/diamond/pay_with_coin",
                "/main/main/diamond/create_wechat_order", "/main/main/diamond/create_alipay_order", Query};
    }
    // The manual clock replaces the platform's before a test starts anything, so time on it passes
    // only when Until() advances it and the poll needs no real waiting.
    void SetUp() override {
        PanelFixture::SetUp();
        Platform::Clock::Install(&clock);
    }
    // The clock is a member of this fixture, so it is uninstalled before the fixture is destroyed;
    // otherwise the platform would keep a dangling pointer. It stays installed while the presenter
    // and the managers are taken down.
    void TearDown() override {
        presenter.reset();
        PanelFixture::TearDown();
        Platform::Clock::Install(nullptr);
    }
    // Runs the main thread, a second of the poll's clock at a time, until `done`.
    bool Until(const std::function<bool()>& done) {
        return PollUntil([&] {
            // Each turn adds a quarter of a second, so four turns make one second on the poll's
            // clock. The condition is checked after the advance.
            clock.Advance(0.25);
            return done();
        });
    }
    // The order id does not fit in 32 bits (the unsigned maximum is 4294967295), so an id narrowed
    // on its way from the order to the query would fail the comparison.
    static nlohmann::json Paid(bool paid) { return {{"order_id", 5000000001}, {"is_pay_succeed", paid}}; }

    Platform::ManualClock clock;
    std::shared_ptr<RecordingPayHost> host = std::make_shared<RecordingPayHost>();
    // Initialised from `host`, so it must stay declared after it: members are initialised in
    // declaration order.
    std::shared_ptr<BuyFlowerPresenter> presenter = std::make_shared<BuyFlowerPresenter>(host);
};

TEST_F(BuyFlowerPresenterTest, TheProductsFillTheSheetState) {
    Answer("/main/main/diamond/product_info", {{"diamond_amount", 500},
                                               {"coin_amount", 2000},
                                               {"notice", {{"title", ""}, {"content", nlohmann::json::array()}}},
                                               {"items",
                                                {{{"amount", 60},
                                                  {"amount_desc", ""},
                                                  {"price", 600},
                                                  {"price_desc", "¥6"},
                                                  {"iap_product_id", ""},
                                                  {"default", true},
                                                  {"transaction_id", "p60"},
                                                  {"mini_wechat_pay_url", ""},
                                                  {"coin", 300}}}},
                                               {"mini_wechat_pay_username", "gh_pay"}});
    presenter->GetFlowerData();
    // If the list never fills, the message prints the last toast, which may tell why the request
    // failed.
    ASSERT_TRUE(Until([&] { return presenter->PriceList.Value().size() == 1; }))
        << (toasts->shown.empty() ? "" : toasts->shown.back());
    EXPECT_EQ(presenter->FlowerAmount.Value(), 500);
    EXPECT_EQ(presenter->UserCoinAmount, 2000);
    EXPECT_EQ(presenter->WXMiniParamName, "gh_pay");
}

TEST_F(BuyFlowerPresenterTest, AnAppOrderIsPolledByItsOrderIdUntilPaid) {
    Answer("/main/main/diamond/create_wechat_order", {{"order_id", 5000000001},
                                                      {"params",
                                                       {{"appid", "wx"},
                                                        {"partnerid", "1"},
                                                        {"prepayid", "pre-1"},
                                                        {"package", "Sign=WXPay"},
                                                        {"noncestr", "n"},
                                                        {"timestamp", "1"},
                                                        {"sign", "s"}}}});
    // A leftover id that creating an app order must clear: the query checked at the end carries
    // the order id and an empty transaction_id.
    presenter->TransactionId = "left from a mini program";
    presenter->DiamondWxPayCreateOrder(Product());
    // Waiting for IsPaying covers both the order's answer and the hand-over to the host, so the
    // recorded call can be read right after.
    ASSERT_TRUE(Until([&] { return presenter->IsPaying; }));
    EXPECT_EQ(host->calls, std::vector<std::string>{"wx pre-1"});
    EXPECT_EQ(Asked("/main/main/diamond/create_wechat_order")[0],
              (nlohmann::json{{"act_fee", 600}, {"amount", 60}, {"transaction_id", "p60"}}));

    // Both answers are queued before polling starts. The first is unpaid and must lead to a second
    // query; the second is paid and must stop the poll, so the count stays at 2.
    Answer(Query, Paid(false));
    Answer(Query, Paid(true));
    presenter->QueryOrderResult();
    ASSERT_TRUE(Until([&] { return presenter->OrderResult.Value(); }));
    ASSERT_EQ(Count(Query), 2U) << "the first paid answer ends the poll";
    // The number from the order goes out as a string.
    EXPECT_EQ(Asked(Query)[0], (nlohmann::json{{"order_id", "5000000001"}, {"transaction_id", ""}}));
}

TEST_F(BuyFlowerPresenterTest, TenUnpaidAnswersEndThePollUnpaid) {
    // Set directly, with no order created, so the query identifies the payment by transaction_id
    // and sends "0" as its order_id.
    presenter->TransactionId = "p60";  // a mini-program payment
    for (int query = 0; query < 10; ++query) {
        Answer(Query, Paid(false));
    }
    presenter->QueryOrderResult();
    // The count matters as much as the result here: OrderResult alone could be false before the
    // poll has asked ten times.
    ASSERT_TRUE(Until([&] { return Count(Query) == 10 && !presenter->OrderResult.Value(); }));
    Settle();
    EXPECT_EQ(Count(Query), 10U);
    EXPECT_EQ(Asked(Query)[9], (nlohmann::json{{"order_id", "0"}, {"transaction_id", "p60"}}));
}

TEST_F(BuyFlowerPresenterTest, RefusedPurchasesNeverLookPaid) {
    Refuse("/main/main/diamond/pay_with_coin", "金币不足");
    presenter->CoinPay(Product());
    // Here the back end accepts the order and it is the host that throws, so the purchase fails
    // one step later than the coin payment above. The exception must be handled inside the
    // presenter and leave IsPaying false.
    Answer("/main/main/diamond/create_alipay_order", {{"order_id", 7}, {"order_str", "alipay-order"}});
    host->refuseAlipay = true;
    presenter->DiamondAliPayCreateOrder(Product());
    Refuse(Query);
    presenter->QueryOrderResult();
    ASSERT_TRUE(Until([&] { return Count(Query) == 1 && Count("/main/main/diamond/pay_with_coin") == 1; }));
    // The counts rise when the requests arrive, before their answers are handled; settling lets
    // the refusals reach the presenter before the flags are read.
    Settle();
    EXPECT_FALSE(presenter->OrderResult.Value());
    EXPECT_FALSE(presenter->IsPaying) << "a refused host order asks no question";
    EXPECT_EQ(Asked("/main/main/diamond/pay_with_coin")[0],
              (nlohmann::json{{"act_fee", 300}, {"amount", 60}, {"transaction_id", "p60"}}));

    // The scripted refusal is used up, so this payment gets the default successful answer and sets
    // OrderResult. That shows the false above came from the refusals and not from a result that
    // never changes.
    presenter->CoinPay(Product());
    ASSERT_TRUE(Until([&] { return presenter->OrderResult.Value(); }));
}

}  // namespace
}  // namespace Ulvane::Testing
