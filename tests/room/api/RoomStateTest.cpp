#include "SandboxSession.h"
#include "room/api/BuyDiamondWithCoinRequest.h"
#include "room/api/ChooseSongRequest.h"
#include "room/api/ChoosenSongListRequest.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/api/DiamondBuyRequest.h"
#include "room/api/DiamondCreateWxPayOrderRequest.h"
#include "room/api/GetUserDiamondAmountRequest.h"
#include "room/api/QueryOrderPaymentResultRequest.h"
#include "room/api/RecommendSongListRequest.h"
#include "room/api/RecommendSongListResponse.h"
#include "room/api/SendGiftRequest.h"
#include "room/api/SendGiftResponse.h"
#include "room/api/SongDeleteRequest.h"
#include "room/api/SongTopRequest.h"

#include "support/Polling.h"

#include <httplib.h>

#include <optional>

namespace Ulvane {
namespace {

class RoomStateTest : public Testing::SandboxSession {
protected:
    void SetUp() override { SignIn(1); }

    template <Record T, std::derived_from<HttpRequest> R>
    std::optional<T> Ask(R request) {
        std::optional<NetworkManager::SendResult<T>> outcome;
        lifetime.Start([&]() -> Task<> {
            outcome = co_await NetworkManager::Instance().SendAsync<T>(std::make_shared<R>(std::move(request)));
        });
        EXPECT_TRUE(Testing::PollUntil([&] { return outcome.has_value(); }, 15));
        if (!outcome) {
            return std::nullopt;
        }
        if (!outcome->IsSuccess()) {
            error = outcome->Error()->Message();
            return std::nullopt;
        }
        error.clear();
        return outcome->Value().Data;
    }

    std::vector<int> Queue() {
        std::vector<int> songs;
        if (const auto queue = Ask<ChoosenSongListRequestResonse>(ChoosenSongListRequest(101, 0))) {
            for (const auto& entry : queue->list) {
                songs.push_back(entry.song.id);
            }
            EXPECT_EQ(queue->total, static_cast<int>(songs.size()));
        }
        return songs;
    }

    int Diamonds() { return Ask<GetUserDiamondAmountResponse>(GetUserDiamondAmountRequest())->diamond_amount; }

    std::string error;
};

TEST_F(RoomStateTest, QueueGiftsAndPurchasesChangeWhatLaterCallsAnswer) {
    for (const int song : {1001, 1002, 1003}) {
        ASSERT_TRUE(Ask<ChooseSongResponse>(ChooseSongRequest(101, song))) << error;
    }
    EXPECT_EQ(Queue(), (std::vector<int>{1001, 1002, 1003}));
    EXPECT_FALSE(Ask<ChooseSongResponse>(ChooseSongRequest(101, 1002)));
    EXPECT_EQ(error, "这首歌已经点过了");
    const auto page = Ask<RecommendSongListResponse>(RecommendSongListRequest(101, 0, 1, 1, 4));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->list.size(), 4U);
    EXPECT_TRUE(page->list[2]->choosen);
    EXPECT_FALSE(page->list[3]->choosen);

    ASSERT_TRUE(Ask<EmptyModel>(SongTopRequest(101, 1003, accountId))) << error;
    EXPECT_EQ(Queue(), (std::vector<int>{1001, 1003, 1002}));
    ASSERT_TRUE(Ask<EmptyModel>(SongDeleteRequest(101, 1001, accountId))) << error;
    EXPECT_EQ(Queue(), (std::vector<int>{1003, 1002}));
    EXPECT_FALSE(Ask<EmptyModel>(SongDeleteRequest(101, 1001, accountId)));

    // Account 1 starts with 500 diamonds and 2000 coins; the microphone costs 52, the castle 1314.
    EXPECT_EQ(Diamonds(), 500);
    ASSERT_TRUE(Ask<SendGiftResponse>(SendGiftRequest(101, accountId, 1003, 10003, 3))) << error;
    EXPECT_EQ(Diamonds(), 448);
    EXPECT_FALSE(Ask<SendGiftResponse>(SendGiftRequest(101, accountId, 1003, 10003, 6)));
    EXPECT_EQ(error, "钻石不足");
    EXPECT_EQ(Diamonds(), 448);

    ASSERT_TRUE(Ask<EmptyModel>(BuyDiamondWithCoinRequest(600, 60, "ulvane.diamond.60"))) << error;
    const auto order =
        Ask<DiamondCreateWxOrderResponse>(DiamondCreateWxPayOrderRequest(3000, 300, "ulvane.diamond.300"));
    ASSERT_TRUE(order) << error;
    EXPECT_GE(order->order_id, 5000000000);
    EXPECT_FALSE(
        Ask<QueryOrderPaymentResultResponse>(QueryOrderPaymentResultRequest(order->order_id, ""))->is_pay_succeed);
    EXPECT_EQ(Diamonds(), 508);
    httplib::Client client("127.0.0.1", sandbox->Port());
    ASSERT_TRUE(client.Post("/sandbox/pay", nlohmann::json{{"order_id", order->order_id}}.dump(), "application/json"));
    const auto paid = Ask<QueryOrderPaymentResultResponse>(QueryOrderPaymentResultRequest(order->order_id, ""));
    ASSERT_TRUE(paid);
    EXPECT_TRUE(paid->is_pay_succeed);
    EXPECT_EQ(paid->order_id, order->order_id);
    const auto products = Ask<DiamondBuyResponse>(DiamondBuyRequest());
    ASSERT_TRUE(products);
    EXPECT_EQ(products->diamond_amount, 808);
    EXPECT_EQ(products->coin_amount, 1400);
}

}  // namespace
}  // namespace Ulvane
