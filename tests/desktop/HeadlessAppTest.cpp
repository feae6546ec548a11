// The module in-process on a manual clock, over the desktop's host object and a sandbox.
#include "support/app/HeadlessApp.h"

#include "host/Bridge.h"
#include "host/NativeAction.h"
#include "host/NativeUtils.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "sandbox/SandboxServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Ulvane {
namespace {

using Testing::HeadlessApp;

// Boots the module once and follows it from the loading screen to the room scene. The order of the
// checks matters: the tap and pixel checks need the loading screen still up, and the room setting
// and the host's action log are read only after the scene has changed.
TEST(HeadlessAppTest, BootsThroughRealDownloadsIntoTheJoinedRoom) {
    HeadlessApp app;
    ASSERT_TRUE(app.WaitForText("稍等～ 美好歌声正在路上...", 5));
    // Tap answers with a sentence saying why it failed, so both refusals can be told apart: an
    // unknown name here, and an element that exists but lies under another one below.
    EXPECT_EQ(app.Tap("no_such_element"), "there is no visible element 'no_such_element' number 0");
    // The loading screen covers the screen, so its background under the text cannot be tapped.
    EXPECT_NE(app.Tap("ktvbg").find("is covered"), std::string::npos);

    // A frame of one flat colour would have equal pixels everywhere, so a point in the middle
    // column, a third of the way down, is compared with the corner.
    const auto& frame = app.Paint();
    EXPECT_NE(frame.PixelAt(frame.Width() / 2, frame.Height() / 3), frame.PixelAt(0, 0));

    ASSERT_TRUE(app.WaitUntil([&] { return app.SceneName() == "ktv"; }, 60));
    const auto& room = BuildConfigManager::Instance().GetRoomSetting();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->id, 101);
    // Only presence is checked: the order of the boot's requests and any repeats or extra actions
    // do not matter.
    const auto asked = app.Host().Actions();
    for (const auto path : {NativeAction::GetEnvironment, NativeAction::GetAccount, NativeAction::GetSceneInfo,
                            NativeAction::GetRoomInfo, NativeAction::GetDpi}) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), path), asked.end()) << path;
    }
    app.Close();
}

// Every host action the module may send, with arguments, answered with code 0.
TEST(HeadlessAppTest, TheHostAnswersEveryAction) {
    HeadlessApp app;
    struct Case {
        // The arguments are raw JSON text pasted unquoted into the request, so "null" becomes a
        // JSON null and not a string. The async flag picks the bridge call: Command returns its
        // answer at once, AsyncCommand hands it to a callback later.
        std::string_view path;
        std::string arguments;
        bool async;
    };
    const Case cases[] = {
        {NativeAction::Close, "null", false},
        {NativeAction::GetVersion, "null", false},
        {NativeAction::GetAccount, "null", false},
        {NativeAction::GetEnvironment, "null", false},
        {NativeAction::GetCommonHeaders, "null", false},
        {NativeAction::GetSceneInfo, "null", false},
        {NativeAction::GetRoomInfo, "null", false},
        {NativeAction::GetHeadsetStatus, "null", false},
        {NativeAction::IsInstallWX, "null", false},
        {NativeAction::IOSWXPay, R"({"path":"pages/pay","user_name":"gh_1"})", true},
        {NativeAction::WXMiniProgramPay, R"({"path":"pages/pay","user_name":"gh_1"})", true},
        {NativeAction::AndroidWXPay,
         R"({"appid":"a","partnerid":"p","prepayid":"wx1","package":"Sign=WXPay","noncestr":"n","timestamp":"1","sign":"s"})",
         true},
        {NativeAction::AndroidAlipay, R"({"param":"out_trade_no=1"})", false},
        {NativeAction::GetShareData,
         R"({"path":"https://share/1","user_name":"n","user_icon":"i","desc":"d","background":"/tmp/b.png"})", true},
        {NativeAction::ShareImagePath, R"({"path":"/tmp/share.png"})", true},
        {NativeAction::GetDpi, "null", false},
        {NativeAction::GetCpuCapability, "null", false},
        {NativeAction::EventPoint, R"({"name":"open_room","attributes":{"room":"101"}})", true},
        {NativeAction::ReportException, R"({"name":"E","reason":"r","stackTrace":"s","terminate":false})", false},
        {NativeAction::OpenLuckyBagRule, R"({"id":3})", false},
        {NativeAction::SharePrivateRoom, R"({"text":"来我的包厢"})", false},
        {NativeAction::BuyVip, "null", false},
        {NativeAction::GetGardenInfo, "null", false},
        {NativeAction::GetKaraokeRecordUploadDir, "null", false},
    };
    // Pins the table's length, so adding or removing a row means changing this number, and the 6
    // awaited below if the row is async.
    ASSERT_EQ(std::size(cases), 24U);
    // Orders 1 do not exist, so the sandbox's refusal to settle them is only a warning.
    std::map<std::string, nlohmann::json> late;
    for (const auto& entry : cases) {
        // Doubled braces are fmt's escape for single ones; a row without arguments gives
        // {"path":"...","arguments":null}.
        const auto request = fmt::format(R"({{"path":"{}","arguments":{}}})", entry.path, entry.arguments);
        if (!entry.async) {
            const auto answer = nlohmann::json::parse(Bridge::Instance().Command(request));
            EXPECT_EQ(answer["code"], 0) << entry.path << ": " << answer.dump();
            EXPECT_TRUE(answer.contains("data")) << entry.path;
            continue;
        }
        // The answers are keyed by path, so a repeated answer to one action overwrites the first
        // and cannot make up for a missing one. The lambda owns its copy of the path and refers to
        // the map.
        Bridge::Instance().AsyncCommand(request, [&late, path = std::string(entry.path)](std::string result) {
            late[path] = nlohmann::json::parse(result);
        });
    }
    // Six rows are marked async. The lambda after the assertion runs only on failure and lists the
    // paths that did answer.
    ASSERT_TRUE(app.WaitUntil([&] { return late.size() == 6; }, 5)) << [&] {
        std::string arrived;
        for (const auto& [path, answer] : late) {
            arrived += path + " ";
        }
        return arrived;
    }();
    for (const auto& [path, answer] : late) {
        EXPECT_EQ(answer["code"], 0) << path << ": " << answer.dump();
    }
    // The answer's path is the background image passed in, not the "path" link of the same
    // request.
    EXPECT_EQ(late[std::string(NativeAction::GetShareData)]["data"]["path"], "/tmp/b.png");
    // The table's first row asked for the close, yet the later rows still had to be answered.
    EXPECT_TRUE(app.CloseAsked());
    EXPECT_EQ(GetSceneInfoResult{NativeUtils::GetSceneInfo()}.scene, "Karaoke");
    EXPECT_EQ(NativeUtils::GetGardenInfo().owner_user_id, AccountManager::Instance().GetAccount()->Id);
}

// A payment leaves the app and comes back: paused, the order settled, resumed, then answered.
TEST(HeadlessAppTest, APaymentPausesSettlesTheOrderAndResumes) {
    HeadlessApp app;
    // The order is created and queried over HTTP with the token of the app's own account.
    const auto token = AccountManager::Instance().GetAccount()->Token;
    httplib::Client client("127.0.0.1", app.Server().Port());
    const httplib::Headers headers{{"Authorization", token}};
    const auto created =
        client.Post("/main/main/diamond/create_wechat_order", headers,
                    R"({"transaction_id":"ulvane.diamond.60","amount":60,"act_fee":600})", "application/json");
    ASSERT_TRUE(created);
    // A reply without "data" yields a null here, which the next check reports together with the
    // body.
    const auto order = nlohmann::json::parse(created->body)["data"];
    ASSERT_TRUE(order.contains("params")) << created->body;

    // Empty until the answer comes, so "not answered yet" stays distinct from "answered while
    // running".
    std::optional<bool> pausedWhenAnswered;
    const auto request =
        fmt::format(R"({{"path":"{}","arguments":{}}})", NativeAction::AndroidWXPay, order["params"].dump());
    Bridge::Instance().AsyncCommand(request, [&](std::string) { pausedWhenAnswered = app.Engine().IsPaused(); });
    bool paused = false;
    ASSERT_TRUE(app.WaitUntil(
        [&] {
            // The pause is over before the answer arrives, so it is sampled on every poll and
            // latched; looking only after the wait would miss it.
            paused = paused || app.Engine().IsPaused();
            return pausedWhenAnswered.has_value();
        },
        5));
    EXPECT_TRUE(paused);
    // An empty optional does not equal false, so this holds only if the callback ran with the
    // engine already resumed.
    EXPECT_EQ(pausedWhenAnswered, false);
    const auto result =
        client.Get(fmt::format("/main/main/diamond/query_order_payment_result?order_id={}&transaction_id=x",
                               order["order_id"].get<std::int64_t>()),
                   headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(nlohmann::json::parse(result->body)["data"]["is_pay_succeed"], true) << result->body;
}

}  // namespace
}  // namespace Ulvane
