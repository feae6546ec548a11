// The diamond purchase sheet in the running module at 720 × 1560, over the sandbox's products,
// driven by taps: cards, pay options, a coin purchase, and closing mid-request.
#include "room/panels/SheetScreenFixture.h"
#include "room/panels/diamonds/BuyFlowerBottomPopupView.h"
#include "sandbox/SandboxServer.h"

#include <nlohmann/json.hpp>

namespace Ulvane::Testing {
namespace {

// The sheet is handed no separate callback, only the host, so the report of a successful payment
// has to reach the test through the host. That is why one object both shows the sheet and counts
// the reports.
class PayingHost : public BareSheetHost, public PaySuccessCallback {
public:
    void PaySuccess() override { ++paid; }
    int paid = 0;
};

// Each payment route leaves one tagged entry in `calls`, such as "wx " followed by the prepay id,
// so a test can tell which route was taken and how often. Nothing here completes a payment: a test
// plays the user's return itself, by calling `Resume` on the controller.
class RecordingPayHost final : public DiamondPayHost {
public:
    bool IsInstallWX() override { return installed; }
    void WXMiniProgramPay(const std::string& path, const std::string&) override { calls.push_back("mini " + path); }
    void AndroidWXPay(const PaymentParam& param) override { calls.push_back("wx " + param.prepayid); }
    void AndroidAlipay(const std::string& orderString) override { calls.push_back("alipay " + orderString); }
    std::vector<std::string> calls;
    bool installed = true;
};

class BuyFlowerSheetScreensTest : public SheetScreenFixture<PayingHost> {
protected:
    // A failed ASSERT can leave a test with its sheet still open, so the sheet is destroyed here,
    // before the base fixture takes down what lies under it. The pointer is null when a test never
    // made a sheet or has already let go of it.
    void TearDown() override {
        if (sheet) {
            sheet->Destroy();
        }
        sheet.reset();
        SheetScreenFixture::TearDown();
    }

    void Show() {
        sheet = BuyFlowerBottomPopupView::Create(false, host, payHost);
        host->ShowBottomPopupView(sheet);
        app->Step(12);  // the slide
    }
    std::shared_ptr<RecordingPayHost> payHost = std::make_shared<RecordingPayHost>();
    std::shared_ptr<BuyFlowerBottomPopupView> sheet;
};

TEST_F(BuyFlowerSheetScreensTest, TheCardsShowTheProductsInRowsOfThreeWithTheDefaultChosen) {
    Show();
    ASSERT_TRUE(Shows("diamond_amount_label"));
    auto& presenter = sheet->Controller().Presenter();
    const auto products = presenter.PriceList.Value();
    ASSERT_FALSE(products.empty());
    // Rounds up to whole rows: 7 products give (7 + 2) / 3 = 3 rows and so 9 cards, of which the
    // last 2 are spare.
    const int rows = (static_cast<int>(products.size()) + 2) / 3;
    ASSERT_EQ(sheet->Controller().Cards().size(), static_cast<std::size_t>(rows * 3));
    EXPECT_EQ(Count("diamond_amount_label"), static_cast<int>(products.size())) << "spare cards are hidden";
    EXPECT_EQ(Text("diamond_price_label"), products[0].price_desc);
    // The loop has no break, so a later default replaces an earlier one. With no default at all,
    // -1 is the expected selection.
    int chosen = -1;
    for (std::size_t index = 0; index < products.size(); ++index) {
        if (products[index].default_) {
            chosen = static_cast<int>(index);
        }
    }
    EXPECT_EQ(presenter.selectPos.Value(), chosen);
    EXPECT_EQ(Text("flower_amount_label"), std::to_string(presenter.FlowerAmount.Value()));
    Shot("diamond_sheet");

    ASSERT_EQ(Tap("diamond_container", 0), "");
    app->Step(2);
    EXPECT_EQ(presenter.selectPos.Value(), 0);
    ASSERT_EQ(Tap("alipay_pay_container"), "");
    app->Step(2);
    EXPECT_EQ(presenter.SelectPayType.Value(), BuyFlowerPresenter::PayAlipay);
}

// Four products carry the default mark at 1 and 2. Expecting 2 tells the last default apart both
// from the first one (1) and from the last product (3).
TEST_F(BuyFlowerSheetScreensTest, OfTwoDefaultProductsTheLastIsChosen) {
    nlohmann::json items = nlohmann::json::array();
    for (int index = 0; index < 4; ++index) {
        items.push_back({{"amount", 60 * (index + 1)},
                         {"amount_desc", ""},
                         {"price", 6 * (index + 1)},
                         {"price_desc", "¥" + std::to_string(6 * (index + 1))},
                         {"iap_product_id", ""},
                         {"default", index == 1 || index == 2},
                         {"transaction_id", ""},
                         {"mini_wechat_pay_url", ""},
                         {"coin", 0}});
    }
    // The scripted answer has to be in place before `Show`, because showing the sheet already
    // sends the product request.
    app->Server().AddFault({.path = "diamond/product_info",
                            .action = Sandbox::FaultAction::Answer,
                            .data = nlohmann::json{{"diamond_amount", 5},
                                                   {"coin_amount", 0},
                                                   {"notice", {{"title", ""}, {"content", nlohmann::json::array()}}},
                                                   {"items", items},
                                                   {"mini_wechat_pay_username", ""}}
                                        .dump()});
    Show();
    ASSERT_TRUE(Shows("diamond_amount_label"));
    auto& presenter = sheet->Controller().Presenter();
    ASSERT_EQ(presenter.PriceList.Value().size(), 4U);
    EXPECT_EQ(presenter.selectPos.Value(), 2);
}

TEST_F(BuyFlowerSheetScreensTest, ACoinPurchaseClosesTheSheetAndTellsTheOpener) {
    Show();
    ASSERT_TRUE(Shows("diamond_amount_label"));
    auto& presenter = sheet->Controller().Presenter();
    // The cheapest card in coins, which the sample user can afford or not: both ways are checked.
    const auto products = presenter.PriceList.Value();
    // The strict comparison keeps the first of several equally cheap cards. Index 0 is valid
    // because the amount label seen above means there is at least one product.
    int cheapest = 0;
    for (std::size_t index = 0; index < products.size(); ++index) {
        if (products[index].coin < products[static_cast<std::size_t>(cheapest)].coin) {
            cheapest = static_cast<int>(index);
        }
    }
    ASSERT_EQ(Tap("diamond_container", cheapest), "");
    app->Step(2);
    // The skip comes after this branch's checks, so a user with too few coins is still tested for
    // the tip and for the tap that must change nothing. Only the purchase itself is left out.
    if (presenter.UserCoinAmount < products[static_cast<std::size_t>(cheapest)].coin) {
        EXPECT_EQ(Text("coin_pay_tip_label"), "金币余额不足");
        ASSERT_EQ(Tap("coin_pay_container"), "");
        EXPECT_EQ(presenter.SelectPayType.Value(), BuyFlowerPresenter::PayWeChat) << "a short balance takes no taps";
        GTEST_SKIP() << "the sample user has too few coins";
    }
    EXPECT_EQ(Text("coin_pay_tip_label"), "需扣除" + std::to_string(products[cheapest].coin) + "金币");
    ASSERT_EQ(Tap("coin_pay_container"), "");
    EXPECT_EQ(presenter.SelectPayType.Value(), BuyFlowerPresenter::PayCoin);
    Shot("diamond_sheet_coins");
    ASSERT_EQ(Tap("ok_button"), "");
    // The purchase needs an answer from the server, so the test waits for the host's count instead
    // of reading it straight after the tap. The dismissal is read only once that report has come.
    ASSERT_TRUE(app->WaitUntil([&] { return host->paid == 1; }, 10));
    EXPECT_TRUE(sheet->IsDismissing());
    EXPECT_TRUE(payHost->calls.empty()) << "coins need no host payment";
}

TEST_F(BuyFlowerSheetScreensTest, AnAppPaymentAsksOnceAfterTheReturnToTheForeground) {
    Show();
    ASSERT_TRUE(Shows("diamond_amount_label"));
    auto& presenter = sheet->Controller().Presenter();
    presenter.WXMiniParamName.clear();  // the app payment, whatever the sandbox says
    ASSERT_EQ(Tap("diamond_container", 0), "");
    ASSERT_EQ(Tap("wx_pay_container"), "");
    ASSERT_EQ(Tap("ok_button"), "");
    // `IsPaying` rises only after the tap's order has been answered, hence the wait. From then on
    // the sheet owes the user one question, which the next `Resume` asks.
    ASSERT_TRUE(app->WaitUntil([&] { return presenter.IsPaying; }, 10));
    ASSERT_EQ(payHost->calls.size(), 1U);
    EXPECT_TRUE(Visible("您支付完成了么？").empty());
    // The check above sees only the current moment. This one watches for a while, to catch a
    // question that would come up by itself.
    EXPECT_FALSE(app->WaitForText("您支付完成了么？", 0.5)) << "no question before the app returns";

    sheet->Controller().Resume();
    EXPECT_TRUE(app->WaitForText("您支付完成了么？", 5));
    EXPECT_FALSE(presenter.IsPaying);
    sheet->Controller().Resume();  // a second return asks nothing more
    EXPECT_FALSE(presenter.IsPaying);
}

TEST_F(BuyFlowerSheetScreensTest, WithoutWeChatNoOrderIsMade) {
    // Set before the sheet opens, so that the whole flow sees a device without WeChat.
    payHost->installed = false;
    Show();
    ASSERT_TRUE(Shows("diamond_amount_label"));
    ASSERT_EQ(Tap("wx_pay_container"), "");
    ASSERT_EQ(Tap("ok_button"), "");
    EXPECT_TRUE(app->WaitForText("请先安装微信，再发起微信支付!", 5));
    EXPECT_TRUE(payHost->calls.empty());
    // A flag left set here would make the next `Resume` ask about a payment that never began.
    EXPECT_FALSE(sheet->Controller().Presenter().IsPaying);
}

TEST_F(BuyFlowerSheetScreensTest, ClosingTheSheetDuringItsRequestLeavesNoOverlay) {
    // The test does not use the `Show` helper, because its 12 steps could let the product request
    // finish before the sheet is closed.
    sheet = BuyFlowerBottomPopupView::Create(false, host, payHost);
    host->ShowBottomPopupView(sheet);
    sheet->Dismiss();  // the product request is still out
    // The steps let the closing run to its end, and the time after them lets the late product
    // answer arrive. That answer must not bring back the overlay, the cards or the button.
    app->Step(30);
    app->Pass(2.0);
    EXPECT_EQ(Count("tips"), 0) << "the loading overlay is gone";
    EXPECT_EQ(Count("diamond_amount_label"), 0);
    EXPECT_EQ(Count("ok_button"), 0);
    // Letting go of the sheet here means `TearDown` finds a null pointer and does not destroy a
    // sheet that has already been dismissed.
    sheet.reset();
}

}  // namespace
}  // namespace Ulvane::Testing
