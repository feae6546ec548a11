#include "SandboxFixture.h"
#include "platform/base/Clock.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <string>

namespace Ulvane::Sandbox {
namespace {

using RoomFeaturesTest = SandboxFixture;

// What a server refuses, with the status and the message the user sees.
TEST_F(RoomFeaturesTest, RefusesWhatAServerWouldWithAChineseMessage) {
    const auto owner = Login(1);
    const auto guest = Login(9);
    struct Case {
        const char* path;
        std::string body;
        std::string token;
        int status;
        const char* msg;
    };
    const Case cases[] = {
        {"/karaoke/karaoke/song/choose", R"({"room_id":101,"song_id":1001})", "", 401, "请先登录"},
        {"/karaoke/karaoke/song/choose", R"({"room_id":101,"song_id":1001})", "f00d", 401, "登录已失效，请重新登录"},
        {"/karaoke/karaoke/song/choose", R"({"room_id":101})", guest, 400, "参数错误：song_id"},
        {"/karaoke/karaoke/song/choose", R"({"room_id":101,"song_id":"1001"})", guest, 400, "参数错误：song_id"},
        {"/karaoke/karaoke/song/choose", R"({"room_id":999,"song_id":1001})", guest, 404, "房间不存在"},
        {"/karaoke/karaoke/song/choose", R"({"room_id":101,"song_id":99})", guest, 404, "歌曲不存在"},
        {"/karaoke/karaoke/song/top", R"({"room_id":101,"song_id":1001,"user_id":10009})", guest, 403,
         "只有房主或管理员可以置顶歌曲"},
        {"/karaoke/karaoke/room/update",
         R"({"id":101,"name":"改名","notice":"","next_song_type":null,"mute":null,"game_mode":null,"game_type":null,"chat_mode":0})",
         guest, 403, "只有房主或管理员可以修改房间设置"},
        {"/karaoke/karaoke/song/custom/add", R"({"room_id":101,"song_id":1001})", guest, 403,
         "只有房主或管理员可以编辑推荐歌单"},
        {"/karaoke/karaoke/room/user/leave", R"({"room_id":101,"user_id":10003})", guest, 403,
         "只有房主或管理员可以请人离开"},
        {"/karaoke/karaoke/room/blacklist", R"({"owner_id":10001,"page":1})", guest, 403,
         "只有房主或管理员可以管理黑名单"},
        {"/karaoke/karaoke/room/private/renew", R"({"room_id":103})", guest, 403, "只有房主可以续费包厢"},
        {"/karaoke/karaoke/gift/send/v2", R"({"room_id":101,"user_id":10001,"song_id":0,"recv_id":10003,"gift_id":6})",
         owner, 402, "钻石不足"},
        {"/karaoke/karaoke/gift/send/v2", R"({"room_id":101,"user_id":10001,"song_id":0,"recv_id":10003,"gift_id":2})",
         guest, 403, "参数错误：user_id"},
        {"/karaoke/karaoke/gift/send/v2", R"({"room_id":101,"user_id":10001,"song_id":0,"recv_id":10001,"gift_id":2})",
         owner, 400, "不能给自己送礼物"},
        {"/karaoke/karaoke/gift/send/batch",
         R"({"room_id":101,"user_id":10001,"song_id":0,"recv_ids":[10003,10005,10006],"gift_id":5})", owner, 402,
         "钻石不足"},
        {"/karaoke/karaoke/gift/send/outfit",
         R"({"room_id":101,"receive_id":10009,"outfit_id":91,"gift_id":9,"price":1,"expire":7})", owner, 409,
         "价格已变动，请重新选择"},
        {"/karaoke/karaoke/gift/changeOutfit", R"({"room_id":101,"outfit_id":92})", owner, 403, "你还没有这件服饰"},
        {"/main/main/diamond/pay_with_coin",
         R"({"act_fee":64800,"amount":6480,"transaction_id":"ulvane.diamond.6480"})", owner, 402, "金币不足"},
        {"/main/main/diamond/pay_with_coin", R"({"act_fee":1,"amount":60,"transaction_id":"ulvane.diamond.60"})", owner,
         409, "价格已变动，请刷新后重试"},
        {"/karaoke/karaoke/room/token/create", R"({"channel":"elsewhere"})", owner, 404, "频道不存在"},
        {"/karaoke/karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit",
         R"({"path":"../../secret.txt","offset":0,"has_earphone":true,"loudnorm":true})", owner, 400, "参数错误：path"},
        {"/karaoke/karaoke/proxy/ulvane/mv/render/commit",
         R"({"draft_id":1,"render_version":"v2","sing":true,"definition_type":1,"auto_publish":true})", owner, 404,
         "草稿不存在"},
        {"/karaoke/karaoke/room/create", R"({"scene":"Default","room_type":null})", "", 401, "请先登录"},
        {"/karaoke/karaoke/room/create", R"({"scene":"","room_type":1})", guest, 400, "参数错误：scene"},
        {"/karaoke/karaoke/room/create", R"({"scene":"Default","room_type":4})", guest, 400, "参数错误：room_type"},
        {"/karaoke/karaoke/room/create/live", R"({})", guest, 400, "参数错误：scene"},
        {"/main/main/event/debug/log",
         R"({"event_name":"点歌","succeed":"yes","start_time":1,"end_time":2,"expend_info":"","err_msg":""})", owner,
         400, "参数错误：succeed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        const auto answer = Post(c.path, c.body, c.token);
        EXPECT_EQ(answer["meta"]["status"], c.status);
        EXPECT_EQ(answer["meta"]["msg"], c.msg);
        EXPECT_TRUE(answer["data"].is_null());
    }
    // Nothing refused was charged.
    EXPECT_EQ(Post("/api/ulvane/diamond/getUserDiamondAccount", "", owner)["data"]["diamond_amount"], 500);
    EXPECT_EQ(Get("/main/main/diamond/product_info", owner)["data"]["coin_amount"], 2000);
}

TEST_F(RoomFeaturesTest, NewRoomsJoinTheListAndCanBeEntered) {
    const auto user = Login(9);
    const int created =
        Post("/karaoke/karaoke/room/create", R"({"scene":"ChatRoom","room_type":5})", user)["data"]["id"];
    const auto live = Post("/karaoke/karaoke/room/create/live", R"({"scene":"Live"})", user)["data"];
    EXPECT_EQ(live["id"], created + 1);
    EXPECT_EQ(live["channel"], "ulvane_room_" + std::to_string(created + 1));
    EXPECT_EQ(Get("/karaoke/karaoke/room/list/v2?count=1&seq=")["data"]["list"],
              nlohmann::json::parse(R"([{"id":101}])"));
    EXPECT_EQ(Get("/karaoke/karaoke/room/list/v2?count=5&seq=" + std::to_string(created - 1))["data"]["list"],
              nlohmann::json::parse(fmt::format(R"([{{"id":{}}},{{"id":{}}}])", created, created + 1)));
    EXPECT_EQ(Get("/karaoke/karaoke/room/list/v2?count=0&seq=")["meta"]["msg"], "参数错误：count");
    const auto joined =
        Post("/karaoke/karaoke/room/join/v2", fmt::format(R"({{"room_id":{},"code":0}})", created), user);
    EXPECT_EQ(joined["data"]["scene"], "ChatRoom");
    EXPECT_EQ(joined["data"]["is_owner"], true);
}

TEST_F(RoomFeaturesTest, ALuckyBagOpensOnceItsCountdownHasRun) {
    Platform::ManualClock clock(500);
    Platform::Clock::Install(&clock);
    const auto token = Login(4);
    const auto bag = Post("/karaoke/karaoke/room/luckybag", R"({"room_id":101})", token)["data"]["lucky_bag"];
    EXPECT_EQ(bag["seconds"], 60);
    const auto open = nlohmann::json{{"room_id", 101}, {"luckbag_id", bag["id"]}, {"luckbag_type", bag["type"]}}.dump();
    clock.Advance(59);
    EXPECT_EQ(Post("/karaoke/karaoke/room/luckybag", R"({"room_id":101})", token)["data"]["lucky_bag"]["seconds"], 1);
    EXPECT_EQ(Post("/karaoke/karaoke/room/luckybag/open", open, token)["meta"]["msg"], "福袋还没到开启时间");
    clock.Advance(1);
    const auto opened = Post("/karaoke/karaoke/room/luckybag/open", open, token)["data"];
    EXPECT_GT(opened["flower_count"], 0);
    EXPECT_EQ(opened["next_lucky_bag"]["seconds"], 120);
    EXPECT_NE(opened["next_lucky_bag"]["id"], bag["id"]);
    EXPECT_EQ(Post("/karaoke/karaoke/room/luckybag/open", open, token)["meta"]["status"], 404);
    EXPECT_EQ(Post("/api/ulvane/user/getUserFlowerAmount", "", token)["data"]["flower_amount"],
              40 + opened["flower_count"].get<int>());
    EXPECT_TRUE(Post("/karaoke/karaoke/room/luckybag", R"({"room_id":102})", token)["data"]["lucky_bag"].is_null());
    Platform::Clock::Install(nullptr);
}

TEST_F(RoomFeaturesTest, WorksJobsTurnDoneAfterAFewQueriesAndBelongToTheirUser) {
    const auto singer = Login(6);
    const auto other = Login(7);
    const auto task = Post("/karaoke/karaoke/proxy/ulvane/karaoke/solo/create",
                           R"({"song_id":1001,"path":"rec/a.aac","noise_path":"rec/n.aac","denoise_path":null,)"
                           R"("offset":0,"record":2,"earphone":2,"noiseVolumeRatio":0.8,"denoiseVolumeRatio":null})",
                           singer)["data"]["task_id"]
                          .get<std::string>();
    const auto query = "/karaoke/karaoke/proxy/ulvane/karaoke/solo/create/query?task_id=" + task;
    EXPECT_EQ(Get(query, other)["meta"]["msg"], "任务不存在");
    EXPECT_TRUE(Get(query, singer)["data"]["info"].is_null());
    EXPECT_TRUE(Get(query, singer)["data"]["info"].is_null());
    const auto draft = Get(query, singer)["data"]["info"];
    ASSERT_TRUE(draft.is_object());
    EXPECT_EQ(Get(query, singer)["data"]["info"], draft);
    nlohmann::json render{{"draft_id", draft["draft_id"]},
                          {"render_version", draft["render_version"]},
                          {"sing", true},
                          {"definition_type", 1},
                          {"auto_publish", true}};
    EXPECT_EQ(Post("/karaoke/karaoke/proxy/ulvane/mv/render/commit", render.dump(), other)["meta"]["status"], 404);
    EXPECT_EQ(Post("/karaoke/karaoke/proxy/ulvane/mv/render/commit", render.dump(), singer)["data"]["draft_id"],
              draft["draft_id"]);
}

TEST_F(RoomFeaturesTest, FollowsBlackListAndOutfitsKeepTheirState) {
    const auto owner = Login(1);
    const auto follow = [&](int id) {
        return Get("/api/user/holdUser?hold_id=" + std::to_string(id), owner)["data"]["attention_status"];
    };
    EXPECT_EQ(Get("/api/user/findHold?id=10002", owner)["data"]["attention_status"], 0);
    EXPECT_EQ(follow(10002), 2);  // account 2 follows account 1 already
    EXPECT_EQ(follow(10002), 0);  // and a second follow takes it back
    EXPECT_EQ(Get("/api/user/holdUser?hold_id=10001", owner)["meta"]["msg"], "不能关注自己");

    EXPECT_EQ(Post("/karaoke/karaoke/room/getInfo", R"({"room_id":101})")["data"]["black_user_amount"], 2);
    Post("/karaoke/karaoke/room/user/leave", R"({"room_id":101,"user_id":10003})", owner);
    EXPECT_EQ(Post("/karaoke/karaoke/room/getInfo", R"({"room_id":101})")["data"]["black_user_amount"], 3);
    Post("/karaoke/karaoke/room/blacklist/delete", R"({"owner_id":10001,"user_id":10003})", owner);
    const auto list = Post("/karaoke/karaoke/room/blacklist", R"({"owner_id":10001,"page":1})", owner)["data"]["list"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["id"], 10003);
    EXPECT_TRUE(list[0]["canceled"]);
    EXPECT_TRUE(
        Post("/karaoke/karaoke/room/blacklist", R"({"owner_id":10001,"page":2})", owner)["data"]["list"].empty());
    EXPECT_EQ(Get("/karaoke/karaoke/room/user/chatlist?room_id=101&count=8")["data"]["list"][0]["Id"], 0);

    // A gift of an outfit already owned adds its days; putting it on changes the account's outfit.
    Post("/karaoke/karaoke/gift/send/outfit",
         R"({"room_id":101,"receive_id":10001,"outfit_id":91,"gift_id":9,"price":199,"expire":7})", owner);
    const auto mine = Post("/karaoke/karaoke/gift/myOutfit", R"({"room_id":101})", owner)["data"]["list"];
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["expire"], 37);
    EXPECT_EQ(mine[0]["model"], "suit3_1_0_2");
    EXPECT_EQ(Post("/karaoke/karaoke/gift/changeOutfit", R"({"room_id":101,"outfit_id":91})", owner)["meta"]["status"],
              200);
    EXPECT_EQ(Get("/karaoke/karaoke/user/character", owner)["data"]["model"]["suit"], "suit3_1_0_2");
    EXPECT_EQ(Post("/api/ulvane/diamond/getUserDiamondAccount", "", owner)["data"]["diamond_amount"], 301);
}

// The black-list sheet pages only once it shows 11 rows or more, so a page holds more than that.
TEST_F(RoomFeaturesTest, ABlackListOfElevenFitsItsFirstPage) {
    const auto owner = Login(1);
    for (int number = 2; number <= 10; ++number) {
        const auto id = 10000 + number;
        Post("/karaoke/karaoke/room/join/v2", R"({"room_id":101,"code":0})", Login(number));
        ASSERT_EQ(Post("/karaoke/karaoke/room/user/leave", fmt::format(R"({{"room_id":101,"user_id":{}}})", id),
                       owner)["meta"]["status"],
                  200);
    }
    EXPECT_EQ(Post("/karaoke/karaoke/room/blacklist", R"({"owner_id":10001,"page":1})", owner)["data"]["list"].size(),
              11u);
    EXPECT_TRUE(
        Post("/karaoke/karaoke/room/blacklist", R"({"owner_id":10001,"page":2})", owner)["data"]["list"].empty());
}

// The gift sheet reads 1 as a woman and 0 as a man.
TEST_F(RoomFeaturesTest, RoomUsersCarryTheirSexAsTheGiftSheetReadsIt) {
    Post("/karaoke/karaoke/room/join/v2", R"({"room_id":101,"code":0})", Login(1));  // 林小满, female
    Post("/karaoke/karaoke/room/join/v2", R"({"room_id":101,"code":0})", Login(2));  // 周亦辰, male
    std::map<int, int> gender;
    const auto users = Get("/karaoke/karaoke/room/user/list?room_id=101");
    for (const auto& user : users["data"]["list"]) {
        gender[user["id"].get<int>()] = user["gender"].get<int>();
    }
    EXPECT_EQ(gender[10001], 1);
    EXPECT_EQ(gender[10002], 0);
}

// The payment provider's stand-in: app orders by id, mini-program payments by product, and
// declined settlements that leave the purchase unpaid.
TEST_F(RoomFeaturesTest, PaymentsSettleByOrderOrByProductUnlessDeclined) {
    const auto user = Login(3);
    const auto balance = [&] {
        return Post("/api/ulvane/diamond/getUserDiamondAccount", "", user)["data"]["diamond_amount"].get<int>();
    };
    const auto start = balance();
    const auto order = [&] {
        return Post("/main/main/diamond/create_alipay_order",
                    R"({"act_fee":600,"amount":60,"transaction_id":"ulvane.diamond.60"})", user)["data"]["order_id"]
            .get<std::int64_t>();
    };
    const auto paid = [&](std::int64_t id, const std::string& transaction = "") {
        return Get(fmt::format("/main/main/diamond/query_order_payment_result?order_id={}&transaction_id={}", id,
                               transaction),
                   user)["data"]["is_pay_succeed"]
            .get<bool>();
    };

    Post("/sandbox/payments", R"({"user_id":10003,"declines":1})");
    const auto declined = order();
    Post("/sandbox/pay", fmt::format(R"({{"order_id":{}}})", declined));
    EXPECT_FALSE(paid(declined));
    EXPECT_EQ(balance(), start);
    const auto taken = order();
    Post("/sandbox/pay", fmt::format(R"({{"order_id":{}}})", taken));
    EXPECT_TRUE(paid(taken));
    EXPECT_EQ(balance(), start + 60);

    EXPECT_EQ(Get("/main/main/diamond/product_info", user)["data"]["mini_wechat_pay_username"], "");
    Post("/sandbox/payments", R"({"user_id":10003,"mini_program":true})");
    const auto products = Get("/main/main/diamond/product_info", user)["data"];
    EXPECT_NE(products["mini_wechat_pay_username"], "");
    EXPECT_EQ(products["items"][1]["mini_wechat_pay_url"], "pages/pay/index?transaction_id=ulvane.diamond.300");
    EXPECT_FALSE(paid(0, "ulvane.diamond.300"));
    Post("/sandbox/pay", R"({"user_id":10003,"transaction_id":"ulvane.diamond.300"})");
    EXPECT_FALSE(paid(0, "ulvane.diamond.60"));
    EXPECT_TRUE(paid(0, "ulvane.diamond.300"));
    EXPECT_FALSE(paid(0, "ulvane.diamond.300")) << "one payment is seen paid once";
    EXPECT_EQ(balance(), start + 360);
}

}  // namespace
}  // namespace Ulvane::Sandbox
