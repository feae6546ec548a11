#include "SandboxSession.h"
#include "room/api/BuyDiamondWithCoinRequest.h"
#include "room/api/ChooseSongRequest.h"
#include "room/api/ChoosenSongListRequest.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/api/DiamondBuyRequest.h"
#include "room/api/DiamondCreateWxPayOrderRequest.h"
#include "room/api/GetCharacterDataRequest.h"
#include "room/api/GetDefaultCharacterDataRequest.h"
#include "room/api/GetTokenRequest.h"
#include "room/api/GetUserDiamondAmountRequest.h"
#include "room/api/GetVisibleCharactersRequest.h"
#include "room/api/QueryOrderPaymentResultRequest.h"
#include "room/api/RecommendSongListRequest.h"
#include "room/api/RecommendSongListResponse.h"
#include "room/api/SendGiftRequest.h"
#include "room/api/SendGiftResponse.h"
#include "room/api/SongDeleteRequest.h"
#include "room/api/SongTopRequest.h"
#include "room/api/UpdateCharacterDataRequest.h"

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

TEST_F(RoomStateTest, ASavedAvatarIsWhatLaterCallsAnswer) {
    const std::string key = "unity/face/icon_0f8fad5b-d9cb-469f-a165-70867728950e.png";
    const Character3DData outfit{.sex = "male",
                                 .face = "male_face_4",
                                 .hair = "male_hair_2",
                                 .eyebrow = "male_eyebrow_3",
                                 .beard = "male_beard_1",
                                 .accessories = "",
                                 .suit = "male_suit_6"};
    const auto before = Ask<AvatarEditor::CharacterData>(GetDefaultCharacterDataRequest());
    ASSERT_TRUE(before) << error;
    EXPECT_NE(before->model, outfit);

    // Nothing is stored before its icon is uploaded, nor an outfit of no known sex.
    EXPECT_FALSE(Ask<EmptyModel>(UpdateCharacterDataRequest({.model = outfit, .icon = key})));
    EXPECT_EQ(error, "头像图片未上传");
    const auto token = Ask<GetTokenResponse>(GetTokenRequest(key));
    ASSERT_TRUE(token) << error;
    EXPECT_FALSE(token->token.empty());
    EXPECT_FALSE(Ask<GetTokenResponse>(GetTokenRequest("unity/../face.png")));
    EXPECT_EQ(error, "参数错误：key");
    ASSERT_TRUE(UploadAs(key, "\x89PNG avatar"));
    auto unknown = outfit;
    unknown.sex = "robot";
    EXPECT_FALSE(Ask<EmptyModel>(UpdateCharacterDataRequest({.model = unknown, .icon = key})));
    EXPECT_EQ(error, "参数错误：model.sex");
    EXPECT_EQ(Ask<AvatarEditor::CharacterData>(GetDefaultCharacterDataRequest())->model, before->model);

    ASSERT_TRUE(Ask<EmptyModel>(UpdateCharacterDataRequest({.model = outfit, .icon = key}))) << error;
    const auto icon = sandbox->Origin() + "/files/" + key;
    const auto saved = Ask<AvatarEditor::CharacterData>(GetDefaultCharacterDataRequest());
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->model, outfit);
    EXPECT_EQ(saved->icon, icon);
    const auto own = Ask<CharacterData>(GetCharacterDataRequest());
    ASSERT_TRUE(own) << error;
    EXPECT_EQ(own->model, outfit);
    EXPECT_EQ(own->icon, icon);
    const auto visible = Ask<GetVisibleCharactersResponse>(GetVisibleCharactersRequest(101, List<int>{accountId}));
    ASSERT_TRUE(visible) << error;
    ASSERT_EQ(visible->users.size(), 1U);
    EXPECT_EQ(visible->users[0].character, outfit);
    httplib::Client client("127.0.0.1", sandbox->Port());
    const auto served = client.Get("/files/" + key);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, "\x89PNG avatar");
}

}  // namespace
}  // namespace Ulvane
