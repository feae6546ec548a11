/*
 * Checks room, gift, diamond and character requests against a sandbox server, driven by one table.
 * Each row pairs a request with its expected address, payload and answer; one test sends the rows
 * in order as a signed-in user, another sends them unsigned, and a third borrows only their
 * parsers to read answers written by hand. Rows change the sandbox's state and later rows rely on
 * it, so the order of the table matters. A separate test at the end reads the song queue's answer
 * without any session.
 */
#include "SandboxSession.h"
#include "platform/base/Clock.h"
#include "room/api/ChangeClothesRequest.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/api/DiamondBuyRequest.h"
#include "room/api/DiamondCreateAliPayOrderRequest.h"
#include "room/api/DiamondCreateWxPayOrderRequest.h"
#include "room/api/EmptyCmdData.h"
#include "room/api/FindHoldRequest.h"
#include "room/api/FollowUserRequest.h"
#include "room/api/ForceUserLeaveRequest.h"
#include "room/api/GetDefaultCharacterDataRequest.h"
#include "room/api/GetTokenRequest.h"
#include "room/api/GetUserDiamondAmountRequest.h"
#include "room/api/GetUserFlowerAmountRequest.h"
#include "room/api/GiftClothesRequest.h"
#include "room/api/GiftListRequest.h"
#include "room/api/LiveRoomCreateRequest.h"
#include "room/api/LiveRoomUserChatListRequest.h"
#include "room/api/LuckyBagOpenRequest.h"
#include "room/api/LuckyBagRequest.h"
#include "room/api/MyOutfitRequest.h"
#include "room/api/QueryOrderPaymentResultRequest.h"
#include "room/api/RemoveRoomUserChatRequest.h"
#include "room/api/RoomBlackListDeleteRequest.h"
#include "room/api/RoomBlackListRequest.h"
#include "room/api/RoomCreateRequest.h"
#include "room/api/RoomCreateTokenRequest.h"
#include "room/api/RoomLeaveRequst.h"
#include "room/api/RoomListRequest.h"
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
#include "room/api/UpdateCharacterDataRequest.h"
#include "room/api/UpdateRoomRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

using Testing::Reader;

// The base a request class derives from: its address and whether it refuses to go unsigned.
enum class Base { Api, ApiRequired, Karaoke, KaraokeRequired, MainRequired };

// Gives the base name that the sandbox records for an arrival. Karaoke and KaraokeRequired both
// give "karaoke", because insisting on a signature does not change the address.
std::string NameOf(Base base) {
    switch (base) {
        case Base::Api:
        case Base::ApiRequired:
            return "api";
        case Base::Karaoke:
        case Base::KaraokeRequired:
            return "karaoke";
        case Base::MainRequired:
            return "main";
    }
    return "";
}

// Reads `data` as the answer record T, the way NetworkManager reads an envelope.
using Parser = std::string (*)(const std::string& data);
template <Record T>
std::string ParseAnswer(const std::string& data) {
    // data is pasted in as raw JSON, not as a quoted string: null yields
    // {"data":null,"meta":{"status":200}}. The status is fixed at 200, so the outcome hangs on
    // data alone.
    const auto result = NetworkManager::ProcessData<T>(R"({"data":)" + data + R"(,"meta":{"status":200}})", nullptr);
    return result.IsSuccess() ? ToJsonString(result.Value().Data) : "error: " + result.Error()->Message();
}

// One row of the table: the request, what must reach the sandbox (the query of a GET, the body
// of a POST) and a text that the sandbox's answer, read into the answer record and written back,
// must hold ("" for any answer that reads). `before` arranges what the row depends on.
struct ApiCall {
    std::shared_ptr<const HttpRequest> request;
    Reader read;
    Parser parse;
    Base base;
    std::string method;
    std::string path;
    // Compared as exact text, so the order of members, members written as null and the letter case
    // of percent escapes all count. An empty text means that both the query and the body must be
    // empty.
    std::string sent;
    // A fragment is enough, which keeps values that the table cannot know, such as a new room's
    // id, out of the comparison: {"token":" matches whatever token follows.
    std::string holds;
    // Run directly before the row is sent, and only by the test that compares answers. It may
    // capture the fixture's this, so a row must not outlive the test that made it.
    std::function<void()> before;
};

// Answer is spelled out by the caller and R is deduced from the request, which is why Answer comes
// first in the template list. Leaving out before gives an empty std::function, which has to be
// tested before use, since calling an empty one throws std::bad_function_call.
template <Record Answer, std::derived_from<HttpRequest> R>
ApiCall Call(R request, Base base, std::string method, std::string path, std::string sent, std::string holds,
             std::function<void()> before = {}) {
    // Fills ApiCall by position, so this list must keep the order of its fields. The four strings
    // method, path, sent and holds would still compile if two of them were swapped.
    return {std::make_shared<R>(std::move(request)),
            &Testing::ReadAnswer<Answer>,
            &ParseAnswer<Answer>,
            base,
            std::move(method),
            std::move(path),
            std::move(sent),
            std::move(holds),
            std::move(before)};
}

class RoomApiRequestsTest : public Testing::SandboxSession {
protected:
    // Account 2, an administrator, chose songs 1001 to 1003 in room 101 and is in it (one room at
    // a time). The clock is stepped by hand, for the lucky bag's countdown.
    void SetUp() override {
        // The clock goes in ahead of the first call, so nothing in the session is made under real
        // time. Only a pointer is handed over, and TearDown takes it back.
        Platform::Clock::Install(&clock);
        SignIn(2);
        // The first two rows of the table move song 1003 to the top and then delete it, both for
        // user 10002. It is chosen last of the three, so moving it up has songs to pass.
        for (const int song : {1001, 1002, 1003}) {
            Call("/karaoke/karaoke/song/choose", {{"room_id", 101}, {"song_id", song}});
        }
        Call("/karaoke/karaoke/room/join/v2", {{"room_id", 101}, {"code", 0}});
    }

    // Made after signing in: a request takes its base address when made.
    std::vector<ApiCall> RoomApiCalls() {
        using B = Base;
        // Rows run from top to bottom against one sandbox, and several need an earlier one. The
        // second UpdateRoomRequest sets the name 新名字 and the notice 公告, which the share row
        // expects as "新名字：公告". GiftClothesRequest gives outfit 82, which the next two rows list
        // and put on. The payment query asks for order 5000000000, the id expected from the first
        // order row; the second expects 5000000001. UpdateCharacterDataRequest saves the icon and
        // suit that the last row reads back. Moving or inserting a row can therefore change what
        // another must expect.
        return {
            Call<EmptyModel>(SongTopRequest(101, 1003, 10002), B::Karaoke, "POST", "karaoke/song/top",
                             R"({"room_id":101,"song_id":1003,"user_id":10002})", "{}"),
            Call<EmptyModel>(SongDeleteRequest(101, 1003, 10002), B::Karaoke, "POST", "karaoke/song/delete",
                             R"({"room_id":101,"song_id":1003,"user_id":10002})", "{}"),
            Call<SongFeedbackListResponse>(SongFeedbackListRequest(), B::Karaoke, "GET",
                                           "karaoke/song/feedback/content/list", "",
                                           R"({"id":2,"content":"没有伴奏","selected":false})"),
            Call<EmptyModel>(SongFeedbackRequest("小城故事", "", {}), B::Karaoke, "POST", "karaoke/song/feedback",
                             R"({"song":"小城故事","artist":"","content_id":[]})", "{}"),
            Call<EmptyModel>(SongFeedbackRequest("Yesterday", "The Band", {2, 1}), B::Karaoke, "POST",
                             "karaoke/song/feedback", R"({"song":"Yesterday","artist":"The Band","content_id":[2,1]})",
                             "{}"),
            Call<EmptyModel>(
                UpdateRoomRequest(101, "", "", std::nullopt, std::nullopt, 1, 0, 2), B::Karaoke, "POST",
                "karaoke/room/update",
                R"({"id":101,"name":"","notice":"","next_song_type":null,"mute":null,"game_mode":1,"game_type":2,"chat_mode":0})",
                "{}"),
            Call<EmptyModel>(
                UpdateRoomRequest(101, "新名字", "公告", 1, false, 0, 1, 0), B::Karaoke, "POST", "karaoke/room/update",
                R"({"id":101,"name":"新名字","notice":"公告","next_song_type":1,"mute":false,"game_mode":0,"game_type":0,"chat_mode":1})",
                "{}"),
            Call<GiftListResponse>(GiftListRequest(101), B::KaraokeRequired, "GET", "karaoke/gift/list", "room_id=101",
                                   R"({"id":2,"name":"棒棒糖","price":10,"gift_type":2,"sub_type":0})"),
            Call<SendGiftResponse>(SendGiftRequest(101, 10002, 0, 10003, 2), B::KaraokeRequired, "POST",
                                   "karaoke/gift/send/v2",
                                   R"({"room_id":101,"user_id":10002,"song_id":0,"recv_id":10003,"gift_id":2})", "{}"),
            Call<SendGiftResponse>(SendGiftToAllSeatRequest(101, 10002, 1001, {10003}, 2), B::KaraokeRequired, "POST",
                                   "karaoke/gift/send/batch",
                                   R"({"room_id":101,"user_id":10002,"song_id":1001,"recv_ids":[10003],"gift_id":2})",
                                   "{}"),
            Call<SuitDetailResponse>(
                SuitDetailRequest(101, 8), B::KaraokeRequired, "POST", "karaoke/gift/outfitDetail",
                R"({"room_id":101,"gift_id":8})",
                R"("name":"白色西装","icon":"suit_white","sub_type":2,"price":[{"price":199,"expire":7})"),
            Call<EmptyCmdData>(
                GiftClothesRequest(101, 10002, 82, 8, 199, 7), B::KaraokeRequired, "POST", "karaoke/gift/send/outfit",
                R"({"room_id":101,"receive_id":10002,"outfit_id":82,"gift_id":8,"price":199,"expire":7})", "{}"),
            Call<MyOutfitResponse>(
                MyOutfitRequest(101), B::KaraokeRequired, "POST", "karaoke/gift/myOutfit", R"({"room_id":101})",
                R"({"id":82,"name":"白色西装","expire":7,"model":"suit4_1_1_2","icon":"suit_white"})"),
            Call<EmptyModel>(ChangeClothesRequest(101, 82), B::KaraokeRequired, "POST", "karaoke/gift/changeOutfit",
                             R"({"room_id":101,"outfit_id":82})", "{}"),
            Call<RoomUserListResponse>(RoomUserListRequest(101), B::Karaoke, "GET", "karaoke/room/user/list",
                                       "room_id=101", R"({"id":10002,"name":"周亦辰")"),
            Call<RoomUserChatListResponse>(RoomUserChatListRequest(101, 8), B::Karaoke, "GET",
                                           "karaoke/room/user/chatlist", "room_id=101&count=8",
                                           R"({"Id":10003,"Name":"苏晴")"),
            Call<LiveChatUserResponse>(LiveRoomUserChatListRequest(105), B::Karaoke, "POST",
                                       "karaoke/room/live/acceptGiftList", R"({"room_id":105})",
                                       R"({"id":10001,"name":"林小满")"),
            Call<RoomListResponse>(RoomListRequest(), B::Karaoke, "GET", "karaoke/room/list/v2",
                                   "count=1&seq=", R"({"list":[{"id":101}]})"),
            Call<RoomCreateResponse>(RoomCreateRequest("Default", std::nullopt), B::Karaoke, "POST",
                                     "karaoke/room/create", R"({"scene":"Default","room_type":null})", R"({"id":)"),
            Call<RoomCreateResponse>(RoomCreateRequest("ChatRoom", 5), B::Karaoke, "POST", "karaoke/room/create",
                                     R"({"scene":"ChatRoom","room_type":5})", R"({"id":)"),
            Call<LiveRoomCreateResponse>(LiveRoomCreateRequest("Live"), B::Karaoke, "POST", "karaoke/room/create/live",
                                         R"({"scene":"Live"})", R"(,"channel":"ulvane_room_)"),
            Call<EmptyModel>(RoomLeaveRequst(108), B::Karaoke, "POST", "karaoke/room/leave", R"({"room_id":108})",
                             "{}"),
            Call<EmptyModel>(ForceUserLeaveRequest(101, 10005), B::Karaoke, "POST", "karaoke/room/user/leave",
                             R"({"room_id":101,"user_id":10005})", "{}"),
            Call<EmptyModel>(RemoveRoomUserChatRequest(107), B::Karaoke, "POST", "karaoke/room/user/removeRoomUserChat",
                             R"({"room_id":107})", "{}"),
            Call<EmptyModel>(RoomOwnerReplaceRequest(107), B::Karaoke, "POST", "karaoke/room/owner/replace",
                             R"({"room_id":107})", "{}"),
            Call<FollowResponse>(FollowUserRequest(10003), B::Api, "GET", "user/holdUser", "hold_id=10003",
                                 R"({"attention_status":1})"),
            Call<FollowResponse>(FindHoldRequest(10001), B::Api, "GET", "user/findHold", "id=10001",
                                 R"({"attention_status":1})"),
            Call<RoomCreateTokenResponse>(RoomCreateTokenRequest("ulvane_room_101"), B::Karaoke, "POST",
                                          "karaoke/room/token/create", R"({"channel":"ulvane_room_101"})",
                                          R"({"token":")"),
            Call<TokenChorusResponse>(TokenChorusRequest("ulvane_room_101"), B::Karaoke, "POST",
                                      "karaoke/room/token/chorus", R"({"channel":"ulvane_room_101"})",
                                      R"("user_id":1010002})"),
            Call<RoomShareResponse>(RoomShareRequest(101), B::Karaoke, "GET", "karaoke/room/share", "room_id=101",
                                    R"("user_name":"周亦辰","desc":"新名字：公告")"),
            Call<DiamondBuyResponse>(
                DiamondBuyRequest(), B::MainRequired, "GET", "main/diamond/product_info", "",
                R"({"amount":300,"amount_desc":"300钻石","price":3000,"price_desc":"¥30","iap_product_id":"ulvane.diamond.300","default":true,)"),
            Call<DiamondCreateWxOrderResponse>(DiamondCreateWxPayOrderRequest(600, 60, "ulvane.diamond.60"),
                                               B::MainRequired, "POST", "main/diamond/create_wechat_order",
                                               R"({"act_fee":600,"amount":60,"transaction_id":"ulvane.diamond.60"})",
                                               R"({"order_id":5000000000,"params":{)"),
            Call<DiamondCreateAliPayOrderResponse>(
                DiamondCreateAliPayOrderRequest(600, 60, "ulvane.diamond.60"), B::MainRequired, "POST",
                "main/diamond/create_alipay_order",
                R"({"act_fee":600,"amount":60,"transaction_id":"ulvane.diamond.60"})",
                R"({"order_id":5000000001,"order_str":")"),
            Call<QueryOrderPaymentResultResponse>(
                QueryOrderPaymentResultRequest(5000000000, ""), B::MainRequired, "GET",
                "main/diamond/query_order_payment_result",
                "order_id=5000000000&transaction_id=", R"({"order_id":5000000000,"is_pay_succeed":false})"),
            Call<GetUserDiamondAmountResponse>(GetUserDiamondAmountRequest(), B::Api, "POST",
                                               "ulvane/diamond/getUserDiamondAccount", "", R"({"diamond_amount":)"),
            Call<GetUserFlowerAmountResponse>(GetUserFlowerAmountRequest(), B::Api, "POST",
                                              "ulvane/user/getUserFlowerAmount", "",
                                              R"({"flower_amount":20,"expire_amount":0})"),
            Call<LuckyBagResponse>(LuckyBagRequest(101), B::Karaoke, "POST", "karaoke/room/luckybag",
                                   R"({"room_id":101})", R"({"lucky_bag":{"id":1,"type":0,"seconds":60}})"),
            Call<LuckyBagOpenResponse>(LuckyBagOpenRequest(101, 1, 0), B::Karaoke, "POST", "karaoke/room/luckybag/open",
                                       R"({"room_id":101,"luckbag_id":1,"luckbag_type":0})",
                                       R"({"flower_count":4,"next_lucky_bag":{"id":2,"type":1,"seconds":120}})",
                                       [this] { clock.Advance(60); }),
            Call<RoomBlackListResponse>(RoomBlackListRequest(10001, 1), B::Karaoke, "POST", "karaoke/room/blacklist",
                                        R"({"owner_id":10001,"page":1})",
                                        R"({"list":[{"id":10005,"name":"夏果果","icon":")"),
            Call<EmptyModel>(RoomBlackListDeleteRequest(10001, 10012), B::Karaoke, "POST",
                             "karaoke/room/blacklist/delete", R"({"owner_id":10001,"user_id":10012})", "{}"),
            Call<GetTokenResponse>(GetTokenRequest(icon), B::ApiRequired, "GET", "user/getqiniuKey",
                                   "type=2&key=unity%2fface%2ficon_1b4e28ba-2fa1-11d2-883f-0016d3cca427.png",
                                   R"({"token":")"),
            Call<EmptyModel>(
                UpdateCharacterDataRequest({.model = saved, .icon = icon}), B::KaraokeRequired, "POST",
                "karaoke/user/character/update",
                R"({"model":{"sex":"female","face":"female_face_2","hair":"female_hair_5","eyebrow":"female_eyebrow_1",)"
                R"("beard":"","accessories":"","suit":"female_suit_3"},"icon":")" +
                    icon + R"("})",
                "{}", [this] { ASSERT_TRUE(UploadAs(icon, "\x89PNG icon")); }),
            Call<AvatarEditor::CharacterData>(
                GetDefaultCharacterDataRequest(), B::KaraokeRequired, "GET", "karaoke/user/default/character", "",
                R"(,"suit":"female_suit_3"},"icon":")" + sandbox->Origin() + "/files/" + icon + R"("})"),
        };
    }

    // Takes the manual clock out before the fixture's clock member is destroyed; otherwise the
    // installed pointer would outlive the object. TearDown runs even after a fatal failure in the
    // test body.
    void TearDown() override { Platform::Clock::Install(nullptr); }

    // Starts at 1000 and is moved on by Advance. The lucky bag row expects bag 1 with 60 seconds
    // to go, and the row that opens it first advances the clock by 60: at 1000 + 60 = 1060 the
    // countdown is over. A smaller step would leave it running.
    Platform::ManualClock clock{1000};
    // One key shared by three rows. GetTokenRequest puts it into a query, where each slash becomes
    // %2f in lower case; UpdateCharacterDataRequest sends it unchanged in a JSON body, after its
    // callback has uploaded bytes under that name; the last row expects it back behind the
    // sandbox's origin and /files/.
    const std::string icon = "unity/face/icon_1b4e28ba-2fa1-11d2-883f-0016d3cca427.png";
    // The same values stand written out in the body that UpdateCharacterDataRequest must send, and
    // the last row looks for female_suit_3, so a change here goes into those texts too. The empty
    // beard and accessories are sent as "", not left out.
    const Character3DData saved{.sex = "female",
                                .face = "female_face_2",
                                .hair = "female_hair_5",
                                .eyebrow = "female_eyebrow_1",
                                .beard = "",
                                .accessories = "",
                                .suit = "female_suit_3"};
};

TEST_F(RoomApiRequestsTest, EveryCallReachesItsAddressAndReadsTheSandboxAnswer) {
    for (const auto& call : RoomApiCalls()) {
        SCOPED_TRACE(call.path);
        if (call.before) {
            // Has to come right before Send: the lucky bag row moves the clock, and the character
            // row uploads the icon that its request names. A failed ASSERT inside the callback
            // leaves only the callback; the failure is recorded and the row is still sent.
            call.before();
        }
        const auto outcome = Send(call.request, call.read);
        EXPECT_NE(outcome.find(call.holds), std::string::npos) << outcome;
        const auto arrivals = Arrivals();
        // The count must be one in every round, so the list has to cover this row alone, and a
        // request sent twice fails here. ASSERT, because arrivals[0] is read next.
        ASSERT_EQ(arrivals.size(), 1U);
        const auto& arrival = arrivals[0];
        EXPECT_EQ(arrival.method, call.method);
        EXPECT_EQ(arrival.base, NameOf(call.base));
        EXPECT_EQ(arrival.path, call.path);
        // A GET carries its parameters in the query and a POST in its body, so sent stands for one
        // or the other, and the unused part must stay empty.
        EXPECT_EQ(call.method == "GET" ? arrival.query : arrival.body, call.sent);
        EXPECT_EQ(call.method == "GET" ? arrival.body : arrival.query, "");
        // Holds for each POST row, including the two amount requests whose body is empty.
        if (call.method == "POST") {
            EXPECT_EQ(arrival.type, "application/json; charset=utf-8");
        }
        EXPECT_EQ(arrival.user, accountId);
    }
}

TEST_F(RoomApiRequestsTest, OnlyTheRequiringBasesRefuseToGoUnsigned) {
    SignIn(0);
    // The before callbacks are not run here: no row's answer is compared, so neither the elapsed
    // countdown nor the uploaded icon is needed.
    for (const auto& call : RoomApiCalls()) {
        SCOPED_TRACE(call.path);
        // The enumerators are spelled out, so a new base that refuses unsigned use has to be added
        // here as well as to NameOf; if it is missing, its rows are expected to arrive.
        const bool required =
            call.base == Base::ApiRequired || call.base == Base::KaraokeRequired || call.base == Base::MainRequired;
        const auto outcome = Send(call.request, call.read);
        const auto arrivals = Arrivals();
        if (required) {
            // The refusal comes from the client: the request fails with this text and the sandbox
            // sees nothing of it. The error alone would not tell a local refusal from one the
            // server answered.
            EXPECT_EQ(outcome, "error: 请先登录");
            EXPECT_TRUE(arrivals.empty());
        } else {
            ASSERT_EQ(arrivals.size(), 1U);
            EXPECT_EQ(arrivals[0].user, 0);
        }
    }
}

TEST_F(RoomApiRequestsTest, AnswersFollowTheRequiredMemberRule) {
    // Kept in a local because find returns references into it. None of these requests is sent; the
    // rows serve only to map a path to the parser of its answer record.
    const auto calls = RoomApiCalls();
    const auto find = [&](const std::string& path) -> const ApiCall& {
        for (const auto& call : calls) {
            if (call.path == path) {
                return call;
            }
        }
        // Reached for a path that no row has, such as a misspelt one, and ends the test instead of
        // skipping the case. The lambda returns a reference, and gtest's ASSERT macros work only
        // in functions that return void.
        throw std::logic_error("no call of " + path);
    };
    // Three outcomes are told apart. A required member that is absent gives "not found in JSON",
    // one that is present but null gives "expects a value but got null", and an optional one that
    // is absent is written back as null. The rule belongs to each record: the entry with
    // follow_state 1 and no gender reads for karaoke/room/user/list but fails for
    // karaoke/room/live/acceptGiftList, where gender is required. It also reaches nested records,
    // as with the missing expire inside a price.
    const struct {
        const char* path;
        // The answer null reads like an object without members: user/findHold then misses
        // attention_status, while karaoke/room/luckybag reads, since lucky_bag is optional. The
        // first case also shows that id, name and icon are accepted for Id, Name and Icon, and
        // that writing uses the record's own spelling.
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
        {"karaoke/room/list/v2", R"({"list":[]})", R"({"list":[]})"},
        {"karaoke/room/list/v2", "{}", "error: Required property 'list' not found in JSON."},
        {"karaoke/room/create/live", R"({"id":9,"channel":"c","name":"n"})",
         "error: Required property 'icon' not found in JSON."},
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
        {"karaoke/user/default/character",
         R"({"model":{"sex":"male","face":"f","hair":"h","eyebrow":"e","beard":"b",)"
         R"("accessories":"a","suit":"s"}})",
         "error: Required property 'icon' not found in JSON."},
        {"karaoke/user/default/character",
         R"({"model":{"sex":"male","face":"f","hair":"h","eyebrow":"e","beard":"b",)"
         R"("accessories":"a"},"icon":"i"})",
         "error: Required property 'suit' not found in JSON."},
        {"user/getqiniuKey", R"({"token":null})", "error: Required property 'token' expects a value but got null."},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.answer);
        const auto outcome = find(item.path).parse(item.answer);
        // An error may go on after the expected words, so only as many characters as expected are
        // compared; a shorter outcome is taken whole and differs. The success cases lose nothing
        // by it: their expected text is a complete JSON object, and no valid object continues past
        // its closing brace.
        EXPECT_EQ(outcome.substr(0, std::string(item.outcome).size()), item.outcome) << outcome;
    }
}

// Needs no sandbox or account, hence TEST and not TEST_F. This record has no row in the table, so
// its required and optional members are checked here.
TEST(RoomApiAnswersTest, QueueAnswerNeedsItsCountButNoGift) {
    const auto read = [](const std::string& data) {
        const auto result = NetworkManager::ProcessData<ChoosenSongListRequestResonse>(
            R"({"data":)" + data + R"(,"meta":{"status":200}})", nullptr);
        return result.IsSuccess() ? ToJsonString(result.Value().Data) : "error: " + result.Error()->Message();
    };
    // An empty queue is a valid answer. The two gift ids are absent from the input and come back
    // as null, in the record's own member order.
    EXPECT_EQ(read(R"({"list":[],"next_song_type":1,"total":0})"),
              R"({"list":[],"selected_gift_id":null,"selected_chorus_gift_id":null,"next_song_type":1,"total":0})");
    // rfind with position 0 can match only at the start, so it returns 0 when the outcome begins
    // with this text and npos otherwise.
    EXPECT_EQ(
        read(R"({"list":[],"selected_gift_id":3,"next_song_type":0})").rfind("error: Required property 'total'", 0),
        0U);
    // Nulls are written out and members stand in the order the record writes them, because the
    // same text must come back unchanged. The duration 215.5 has an exact binary form, so no
    // rounding digits appear.
    const auto entry =
        R"({"song":{"id":11,"name":"s","artist":"a","url":"u","duration":215.5,"krc_url":"","lrc_url":"l","icon":"",)"
        R"("music_id":"m","mv":{"url":"v","is_default":true},"is_free":true,"song_type":1,"accompaniment_url":"",)"
        R"("choosen":true,"collected":false,"in_custom_list":null},"user":{"id":7,"name":"n","icon":"i","character":null,)"
        R"("microphone_state":null},"chrous_user":null})";
    // The std::string around the first literal is needed: entry is a const char*, and two of these
    // cannot be added. One gift id is null here while the other is 4, so each is read on its own.
    EXPECT_EQ(read(std::string(R"({"list":[)") + entry +
                   R"(],"selected_gift_id":null,"selected_chorus_gift_id":4,"next_song_type":0,"total":1})"),
              std::string(R"({"list":[)") + entry +
                  R"(],"selected_gift_id":null,"selected_chorus_gift_id":4,"next_song_type":0,"total":1})");
}

}  // namespace
}  // namespace Ulvane
