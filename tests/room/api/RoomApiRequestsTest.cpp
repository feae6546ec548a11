#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/FakeHostServices.h"
#include "foundation/NetworkManager.h"
#include "room/api/ChangeClothesRequest.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/api/DiamondBuyRequest.h"
#include "room/api/DiamondCreateAliPayOrderRequest.h"
#include "room/api/DiamondCreateWxPayOrderRequest.h"
#include "room/api/EmptyCmdData.h"
#include "room/api/FindHoldRequest.h"
#include "room/api/FollowUserRequest.h"
#include "room/api/ForceUserLeaveRequest.h"
#include "room/api/GetUserDiamondAmountRequest.h"
#include "room/api/GetUserFlowerAmountRequest.h"
#include "room/api/GiftClothesRequest.h"
#include "room/api/GiftListRequest.h"
#include "room/api/LiveRoomUserChatListRequest.h"
#include "room/api/LuckyBagOpenRequest.h"
#include "room/api/LuckyBagRequest.h"
#include "room/api/MyOutfitRequest.h"
#include "room/api/QueryOrderPaymentResultRequest.h"
#include "room/api/RemoveRoomUserChatRequest.h"
#include "room/api/RoomBlackListDeleteRequest.h"
#include "room/api/RoomBlackListRequest.h"
#include "room/api/RoomCreateTokenRequest.h"
#include "room/api/RoomLeaveRequst.h"
#include "room/api/RoomOwnerReplaceRequest.h"
#include "room/api/RoomShareRequest.h"
#include "room/api/RoomUserChatListRequest.h"
#include "room/api/RoomUserListRequest.h"
#include "room/api/SendGiftRequest.h"
#include "room/api/SendGiftResponse.h"
#include "room/api/SendGiftToAllSeatRequest.h"
#include "room/api/SongDeleteRequest.h"
#include "room/api/SongFeedbackListRequest.h"
#include "room/api/SongFeedbackRequest.h"
#include "room/api/SongTopRequest.h"
#include "room/api/SuitDetailRequest.h"
#include "room/api/TokenChorusRequest.h"
#include "room/api/UpdateRoomRequest.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

// The base a request class derives from: its address and whether it refuses to go unsigned.
enum class Base { Api, Karaoke, KaraokeRequired, MainRequired };

// What the back end saw of one call.
struct Arrival {
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    std::string contentType;
    std::string authorization;
};

using Reader = Task<std::string> (*)(std::shared_ptr<const HttpRequest>);

// Sends the call and yields its answer record written back as JSON, or "error: " and the message.
template <Record T>
Task<std::string> ReadAnswer(std::shared_ptr<const HttpRequest> request) {
    const auto result = co_await NetworkManager::Instance().SendAsync<T>(std::move(request));
    if (!result.IsSuccess()) {
        co_return "error: " + result.Error()->Message();
    }
    co_return ToJsonString(result.Value().Data);
}

// One row of the table: the request, what must reach the back end (the query of a GET, the
// body of a POST), and a canned answer's data ("" sends an envelope without data) that must read
// into the answer record and write back as `readsAs` (the answer itself when empty). Pointed at a
// real back end, only `answer` and `readsAs` lose their meaning.
struct ApiCall {
    std::shared_ptr<const HttpRequest> request;
    Reader read;
    Base base;
    std::string method;
    std::string path;
    std::string sent;
    std::string answer;
    std::string readsAs;
};

template <Record Answer, std::derived_from<HttpRequest> R>
ApiCall Call(R request, Base base, std::string method, std::string path, std::string sent, std::string answer,
             std::string readsAs = "") {
    if (readsAs.empty()) {
        readsAs = answer;
    }
    return {std::make_shared<R>(std::move(request)),
            &ReadAnswer<Answer>,
            base,
            std::move(method),
            std::move(path),
            std::move(sent),
            std::move(answer),
            std::move(readsAs)};
}

// Made after the fixture has configured the addresses: a request takes its base when made.
std::vector<ApiCall> RoomApiCalls() {
    using B = Base;
    return {
        Call<EmptyModel>(SongTopRequest(3, 11, 7), B::Karaoke, "POST", "karaoke/song/top",
                         R"({"room_id":3,"song_id":11,"user_id":7})", R"({"moved":true})", "{}"),
        Call<EmptyModel>(SongDeleteRequest(3, 11, 7), B::Karaoke, "POST", "karaoke/song/delete",
                         R"({"room_id":3,"song_id":11,"user_id":7})", "{}"),
        Call<SongFeedbackListResponse>(
            SongFeedbackListRequest(), B::Karaoke, "GET", "karaoke/song/feedback/content/list", "",
            R"({"list":[{"id":1,"content":"没有伴奏","selected":false},{"id":2,"content":"歌词不对","selected":true}]})"),
        Call<EmptyModel>(SongFeedbackRequest("小城故事", "", {}), B::Karaoke, "POST", "karaoke/song/feedback",
                         R"({"song":"小城故事","artist":"","content_id":[]})", "{}"),
        Call<EmptyModel>(SongFeedbackRequest("Yesterday", "The Band", {2, 1}), B::Karaoke, "POST",
                         "karaoke/song/feedback", R"({"song":"Yesterday","artist":"The Band","content_id":[2,1]})",
                         "{}"),
        Call<EmptyModel>(
            UpdateRoomRequest(7, "", "", std::nullopt, std::nullopt, 1, 0, 2), B::Karaoke, "POST",
            "karaoke/room/update",
            R"({"id":7,"name":"","notice":"","next_song_type":null,"mute":null,"game_mode":1,"game_type":2,"chat_mode":0})",
            "{}"),
        Call<EmptyModel>(
            UpdateRoomRequest(7, "新名字", "公告", 1, false, 0, 1, 0), B::Karaoke, "POST", "karaoke/room/update",
            R"({"id":7,"name":"新名字","notice":"公告","next_song_type":1,"mute":false,"game_mode":0,"game_type":0,"chat_mode":1})",
            "{}"),
        Call<GiftListResponse>(
            GiftListRequest(12), B::KaraokeRequired, "GET", "karaoke/gift/list", "room_id=12",
            R"({"list":[{"id":7,"name":"玫瑰","price":1,"gift_type":1,"sub_type":0},{"id":8,"name":"西装","price":520,"gift_type":3,"sub_type":2}]})"),
        Call<SendGiftResponse>(SendGiftRequest(12, 7, 0, 9, 8), B::KaraokeRequired, "POST", "karaoke/gift/send/v2",
                               R"({"room_id":12,"user_id":7,"song_id":0,"recv_id":9,"gift_id":8})", "", "{}"),
        Call<SendGiftResponse>(
            SendGiftToAllSeatRequest(12, 7, 445, {9}, 8), B::KaraokeRequired, "POST", "karaoke/gift/send/batch",
            R"({"room_id":12,"user_id":7,"song_id":445,"recv_ids":[9],"gift_id":8})", R"({"combo":2})", "{}"),
        Call<SuitDetailResponse>(
            SuitDetailRequest(12, 8), B::KaraokeRequired, "POST", "karaoke/gift/outfitDetail",
            R"({"room_id":12,"gift_id":8})",
            R"({"list":[{"id":81,"gift_id":8,"name":"西装","icon":"suit_81","sub_type":2,"price":[{"price":520,"expire":7},{"price":1314,"expire":30}]}]})"),
        Call<EmptyCmdData>(
            GiftClothesRequest(12, 9, 81, 8, 0, 0), B::KaraokeRequired, "POST", "karaoke/gift/send/outfit",
            R"({"room_id":12,"receive_id":9,"outfit_id":81,"gift_id":8,"price":0,"expire":0})", "", "{}"),
        Call<MyOutfitResponse>(MyOutfitRequest(12), B::KaraokeRequired, "POST", "karaoke/gift/myOutfit",
                               R"({"room_id":12})",
                               R"({"list":[{"id":81,"name":"西装","expire":0,"model":"suit_01_1","icon":"suit_81"}]})"),
        Call<EmptyModel>(ChangeClothesRequest(12, 81), B::KaraokeRequired, "POST", "karaoke/gift/changeOutfit",
                         R"({"room_id":12,"outfit_id":81})", "{}"),
        Call<RoomUserListResponse>(
            RoomUserListRequest(12), B::Karaoke, "GET", "karaoke/room/user/list", "room_id=12",
            R"({"list":[{"id":9,"name":"小雨","icon":"http://pictures/9.png","gender":null,"cp_info":{"id":10,"name":"阿杰","icon":"http://pictures/10.png","character":null},"follow_state":2}]})"),
        Call<RoomUserChatListResponse>(
            RoomUserChatListRequest(12, 8), B::Karaoke, "GET", "karaoke/room/user/chatlist", "room_id=12&count=8",
            R"({"list":[{"Id":9,"Name":"小雨","Icon":"i9","follow_state":0,"character":{"sex":"female","face":"f1","hair":"h2","eyebrow":"","beard":"","accessories":"","suit":"s3"},"microphone_state":1,"cp_info":null,"is_cp":false,"cp_grade":2,"receive_diamond_amount":0,"offset_position":5,"avatar_frame_name":""},)"
            R"({"Id":0,"Name":"","Icon":"","follow_state":0,"character":null,"microphone_state":null,"cp_info":null,"is_cp":null,"cp_grade":null,"receive_diamond_amount":null,"offset_position":null,"avatar_frame_name":null}]})"),
        Call<LiveChatUserResponse>(LiveRoomUserChatListRequest(12), B::Karaoke, "POST",
                                   "karaoke/room/live/acceptGiftList", R"({"room_id":12})",
                                   R"({"list":[{"id":9,"name":"小雨","icon":"i9","follow_state":1,"gender":0}]})"),
        Call<EmptyModel>(RoomLeaveRequst(12), B::Karaoke, "POST", "karaoke/room/leave", R"({"room_id":12})", "null",
                         "{}"),
        Call<EmptyModel>(ForceUserLeaveRequest(12, 9), B::Karaoke, "POST", "karaoke/room/user/leave",
                         R"({"room_id":12,"user_id":9})", "{}"),
        Call<EmptyModel>(RemoveRoomUserChatRequest(0), B::Karaoke, "POST", "karaoke/room/user/removeRoomUserChat",
                         R"({"room_id":0})", "{}"),
        Call<EmptyModel>(RoomOwnerReplaceRequest(12), B::Karaoke, "POST", "karaoke/room/owner/replace",
                         R"({"room_id":12})", "{}"),
        Call<FollowResponse>(FollowUserRequest(77), B::Api, "GET", "user/holdUser", "hold_id=77",
                             R"({"attention_status":1})"),
        Call<FollowResponse>(FindHoldRequest(77), B::Api, "GET", "user/findHold", "id=77", R"({"attention_status":3})"),
        Call<RoomCreateTokenResponse>(RoomCreateTokenRequest("room_12"), B::Karaoke, "POST",
                                      "karaoke/room/token/create", R"({"channel":"room_12"})",
                                      R"({"token":"rtc-token"})"),
        Call<TokenChorusResponse>(TokenChorusRequest("room_12"), B::Karaoke, "POST", "karaoke/room/token/chorus",
                                  R"({"channel":"room_12"})", R"({"token":"chorus-token","user_id":1000007})"),
        Call<RoomShareResponse>(
            RoomShareRequest(12), B::Karaoke, "GET", "karaoke/room/share", "room_id=12",
            R"({"user_icon":"http://pictures/1.png","user_name":"主人","desc":"来唱歌","url":"https://share.example/12"})"),
        Call<DiamondBuyResponse>(
            DiamondBuyRequest(), B::MainRequired, "GET", "main/diamond/product_info", "",
            R"({"diamond_amount":30,"coin_amount":100,"notice":{"title":"说明","content":["一","二"]},"items":[)"
            R"({"amount":60,"amount_desc":"60钻","price":600,"price_desc":"¥6","iap_product_id":"d60","default":true,"transaction_id":"t60","mini_wechat_pay_url":"/pay?t=60","coin":60}],)"
            R"("mini_wechat_pay_username":""})"),
        Call<DiamondCreateWxOrderResponse>(
            DiamondCreateWxPayOrderRequest(600, 60, "t60"), B::MainRequired, "POST", "main/diamond/create_wechat_order",
            R"({"act_fee":600,"amount":60,"transaction_id":"t60"})",
            R"({"order_id":5000000000,"params":{"appid":"wx1","partnerid":"p1","prepayid":"pp1","package":"Sign=WXPay","noncestr":"n1","timestamp":"1700000000","sign":"s1"}})"),
        Call<DiamondCreateAliPayOrderResponse>(DiamondCreateAliPayOrderRequest(600, 60, "t60"), B::MainRequired, "POST",
                                               "main/diamond/create_alipay_order",
                                               R"({"act_fee":600,"amount":60,"transaction_id":"t60"})",
                                               R"({"order_id":5000000001,"order_str":"app_id=1&sign=x"})"),
        Call<QueryOrderPaymentResultResponse>(
            QueryOrderPaymentResultRequest(5000000000, ""), B::MainRequired, "GET",
            "main/diamond/query_order_payment_result",
            "order_id=5000000000&transaction_id=", R"({"order_id":5000000000,"is_pay_succeed":true})"),
        Call<GetUserDiamondAmountResponse>(GetUserDiamondAmountRequest(), B::Api, "POST",
                                           "ulvane/diamond/getUserDiamondAccount", "",
                                           R"({"diamond_amount":30,"rich_grade":2})"),
        Call<GetUserFlowerAmountResponse>(GetUserFlowerAmountRequest(), B::Api, "POST",
                                          "ulvane/user/getUserFlowerAmount", "",
                                          R"({"flower_amount":5,"expire_amount":1})"),
        Call<LuckyBagResponse>(LuckyBagRequest(12), B::Karaoke, "POST", "karaoke/room/luckybag", R"({"room_id":12})",
                               R"({"lucky_bag":{"id":5,"type":1,"seconds":90}})"),
        Call<LuckyBagOpenResponse>(LuckyBagOpenRequest(12, 5, 1), B::Karaoke, "POST", "karaoke/room/luckybag/open",
                                   R"({"room_id":12,"luckbag_id":5,"luckbag_type":1})",
                                   R"({"flower_count":3,"next_lucky_bag":null})"),
        Call<RoomBlackListResponse>(RoomBlackListRequest(9, 1), B::Karaoke, "POST", "karaoke/room/blacklist",
                                    R"({"owner_id":9,"page":1})",
                                    R"({"list":[{"id":4,"name":"路人","icon":"i4","canceled":true}]})"),
        Call<EmptyModel>(RoomBlackListDeleteRequest(9, 4), B::Karaoke, "POST", "karaoke/room/blacklist/delete",
                         R"({"owner_id":9,"user_id":4})", "{}"),
    };
}

class RoomApiRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            const auto question = request.target.find('?');
            _arrivals.push_back({request.method, request.path,
                                 question == std::string::npos ? "" : request.target.substr(question + 1), request.body,
                                 request.get_header_value("Content-Type"), request.get_header_value("Authorization")});
            const auto data = _answer.empty() ? "" : R"("data":)" + _answer + ",";
            response.set_content("{" + data + R"("meta":{"status":200}})", "application/json");
        };
        _server.Get(".*", record);
        _server.Post(".*", record);
        SignIn(true);
    }

    // Separate prefixes, so that the path a call arrives at shows which base it took.
    void SignIn(bool signedIn) {
        _host.environment =
            GetEnviormentResult{.environment = "Dev",
                                .host = {Prefix(Base::Api), Prefix(Base::Karaoke), Prefix(Base::MainRequired)},
                                .assets_mode = "Host",
                                .build_type = "Debug"};
        if (signedIn) {
            _host.account = GetAccountResult{.id = 7, .token = "secret-token", .user_name = "n", .user_image = ""};
        } else {
            _host.account.reset();
            Testing::ExpectErrorLog("nobody signed in");
        }
        for (BaseComponent* service : std::initializer_list<BaseComponent*>{
                 &BuildConfigManager::Instance(), &AccountManager::Instance(), &NetworkManager::Instance()}) {
            service->Unload();
        }
        BuildConfigManager::Instance().Setup();
        NetworkManager::Instance().Setup();
        if (signedIn) {
            AccountManager::Instance().Setup();
        }
    }

    std::string Prefix(Base base) const {
        switch (base) {
            case Base::Api:
                return _server.Url("/a/");
            case Base::Karaoke:
            case Base::KaraokeRequired:
                return _server.Url("/k/");
            case Base::MainRequired:
                return _server.Url("/m/");
        }
        return "";
    }

    // Sends `call` with `answer` as the envelope's data; yields the written-back record or the error.
    std::string Send(const ApiCall& call, const std::string& answer) {
        {
            std::lock_guard lock(_mutex);
            _arrivals.clear();
            _answer = answer;
        }
        std::optional<std::string> outcome;
        _lifetime.Start([&]() -> Task<> { outcome = co_await call.read(call.request); });
        EXPECT_TRUE(Testing::PollUntil([&] { return outcome.has_value(); }, 15)) << call.path;
        return outcome.value_or("no answer");
    }

    std::vector<Arrival> Arrivals() {
        std::lock_guard lock(_mutex);
        return _arrivals;
    }

    const ApiCall& Find(const std::vector<ApiCall>& calls, const std::string& path) {
        for (const auto& call : calls) {
            if (call.path == path) {
                return call;
            }
        }
        throw std::logic_error("no call of " + path);
    }

    Testing::FakeHostServices _host;
    Testing::LoopbackServer _server;
    Lifetime _lifetime;
    std::mutex _mutex;
    std::vector<Arrival> _arrivals;
    std::string _answer;
};

std::string PathOf(const std::string& url) {
    return url.substr(url.find('/', std::string("http://").size()));
}

TEST_F(RoomApiRequestsTest, EveryCallReachesItsAddressAndReadsItsAnswer) {
    const auto calls = RoomApiCalls();
    for (const auto& call : calls) {
        SCOPED_TRACE(call.path);
        EXPECT_EQ(Send(call, call.answer), call.readsAs);
        const auto arrivals = Arrivals();
        ASSERT_EQ(arrivals.size(), 1U);
        const auto& arrival = arrivals[0];
        EXPECT_EQ(arrival.method, call.method);
        EXPECT_EQ(arrival.path, PathOf(Prefix(call.base)) + call.path);
        EXPECT_EQ(call.method == "GET" ? arrival.query : arrival.body, call.sent);
        EXPECT_EQ(call.method == "GET" ? arrival.body : arrival.query, "");
        if (call.method == "POST") {
            EXPECT_EQ(arrival.contentType, "application/json; charset=utf-8");
        }
        EXPECT_EQ(arrival.authorization, "secret-token");
    }
}

TEST_F(RoomApiRequestsTest, OnlyTheRequiringBasesRefuseToGoUnsigned) {
    SignIn(false);
    for (const auto& call : RoomApiCalls()) {
        SCOPED_TRACE(call.path);
        const bool required = call.base == Base::KaraokeRequired || call.base == Base::MainRequired;
        const auto outcome = Send(call, call.answer);
        const auto arrivals = Arrivals();
        if (required) {
            EXPECT_EQ(outcome, "error: 请先登录");
            EXPECT_TRUE(arrivals.empty());
        } else {
            EXPECT_EQ(outcome, call.readsAs);
            ASSERT_EQ(arrivals.size(), 1U);
            EXPECT_EQ(arrivals[0].authorization, "");
        }
    }
}

TEST_F(RoomApiRequestsTest, AnswersFollowTheRequiredMemberRule) {
    const auto calls = RoomApiCalls();
    const struct {
        const char* path;
        const char* answer;
        const char* outcome;  // the written-back record, or the start of the error
    } cases[] = {
        {"karaoke/room/user/chatlist", R"({"list":[{"id":9,"name":"小雨","icon":"i9","follow_state":0}]})",
         R"({"list":[{"Id":9,"Name":"小雨","Icon":"i9","follow_state":0,"character":null,"microphone_state":null,"cp_info":null,)"
         R"("is_cp":null,"cp_grade":null,"receive_diamond_amount":null,"offset_position":null,"avatar_frame_name":null}]})"},
        {"karaoke/room/user/chatlist", R"({"list":[{"Id":9,"Name":null,"Icon":"i9","follow_state":0}]})",
         "error: Required property 'Name' expects a value but got null."},
        {"karaoke/room/user/list", R"({"list":[{"id":9,"name":"小雨","icon":"i9","follow_state":1}]})",
         R"({"list":[{"id":9,"name":"小雨","icon":"i9","gender":null,"cp_info":null,"follow_state":1}]})"},
        {"karaoke/room/user/list", R"({"list":[{"id":9,"name":"小雨","icon":"i9","gender":1}]})",
         "error: Required property 'follow_state' not found in JSON."},
        {"karaoke/room/live/acceptGiftList", R"({"list":[{"id":9,"name":"小雨","icon":"i9","follow_state":1}]})",
         "error: Required property 'gender' not found in JSON."},
        {"karaoke/song/feedback/content/list", R"({"list":[{"id":1,"content":"没有伴奏"}]})",
         "error: Required property 'selected' not found in JSON."},
        {"karaoke/gift/list", R"({"list":[{"id":7,"name":"玫瑰","price":1,"gift_type":1}]})",
         "error: Required property 'sub_type' not found in JSON."},
        {"karaoke/gift/outfitDetail",
         R"({"list":[{"id":81,"gift_id":8,"name":"西装","icon":"suit_81","sub_type":2,"price":[{"price":520}]}]})",
         "error: Required property 'expire' not found in JSON."},
        {"karaoke/room/token/chorus", R"({"token":"chorus-token"})",
         "error: Required property 'user_id' not found in JSON."},
        {"karaoke/room/share", R"({"user_icon":"u","user_name":"n","desc":null,"url":"l"})",
         "error: Required property 'desc' expects a value but got null."},
        {"user/findHold", "null", "error: Required property 'attention_status' not found in JSON."},
        {"karaoke/room/blacklist", R"({"list":[{"id":4,"name":"路人","icon":"i4"}]})",
         "error: Required property 'canceled' not found in JSON."},
        {"karaoke/room/luckybag", "null", R"({"lucky_bag":null})"},
        {"karaoke/room/luckybag", R"({"lucky_bag":{"id":5,"type":1}})",
         "error: Required property 'seconds' not found in JSON."},
        {"karaoke/room/luckybag/open", R"({"next_lucky_bag":null})",
         "error: Required property 'flower_count' not found in JSON."},
        {"main/diamond/product_info",
         R"({"diamond_amount":1,"coin_amount":1,"notice":{"title":"","content":[]},"items":null,"mini_wechat_pay_username":""})",
         "error: Required property 'items' expects a value but got null."},
        {"main/diamond/create_wechat_order", R"({"order_id":5000000000})",
         "error: Required property 'params' not found in JSON."},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.answer);
        const auto outcome = Send(Find(calls, item.path), item.answer);
        EXPECT_EQ(outcome.substr(0, std::string(item.outcome).size()), item.outcome) << outcome;
    }
}

TEST_F(RoomApiRequestsTest, QueueAnswerNeedsItsCountButNoGift) {
    const auto read = [](const std::string& data) {
        const auto result = NetworkManager::ProcessData<ChoosenSongListRequestResonse>(
            R"({"data":)" + data + R"(,"meta":{"status":200}})", nullptr);
        return result.IsSuccess() ? ToJsonString(result.Value().Data) : "error: " + result.Error()->Message();
    };
    EXPECT_EQ(read(R"({"list":[],"next_song_type":1,"total":0})"),
              R"({"list":[],"selected_gift_id":null,"selected_chorus_gift_id":null,"next_song_type":1,"total":0})");
    EXPECT_EQ(
        read(R"({"list":[],"selected_gift_id":3,"next_song_type":0})").rfind("error: Required property 'total'", 0),
        0U);
    const auto entry =
        R"({"song":{"id":11,"name":"s","artist":"a","url":"u","duration":215.5,"krc_url":"","lrc_url":"l","icon":"",)"
        R"("music_id":"m","mv":{"url":"v","is_default":true},"is_free":true,"song_type":1,"accompaniment_url":"",)"
        R"("choosen":true,"collected":false,"in_custom_list":null},"user":{"id":7,"name":"n","icon":"i","character":null,)"
        R"("microphone_state":null},"chrous_user":null})";
    EXPECT_EQ(read(std::string(R"({"list":[)") + entry +
                   R"(],"selected_gift_id":null,"selected_chorus_gift_id":4,"next_song_type":0,"total":1})"),
              std::string(R"({"list":[)") + entry +
                  R"(],"selected_gift_id":null,"selected_chorus_gift_id":4,"next_song_type":0,"total":1})");
}

}  // namespace
}  // namespace Ulvane
