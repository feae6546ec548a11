// The room's sheets tried as users would, in desktop programs on a sandbox of the test's own:
// gifts of every kind to one receiver and to all guests play on every device and cost what
// they cost, the sex and stage rules refuse, an outfit is bought and put on for all to see;
// diamonds are bought with coins and through each of the host's payments, paid and unpaid;
// refused purchases never look like success, and a sheet closed while its request is out
// leaves nothing behind; a chat mention is picked from the room's users.
#include "RoomProcessesTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;

class RoomSheetsEndToEndTest : public Testing::RoomProcessesTest {
protected:
    // Runs a driver command; false, with the answer and the program's log, when it fails.
    static ::testing::AssertionResult Do(DriverClient& desktop, const std::string& command, double seconds = 30) {
        const auto answer = desktop.Command(command, seconds);
        if (answer.is_object() && answer["ok"] == true) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << command << ": " << answer.dump();
    }
    // The text of the first visible element of that name; "" when none shows.
    static std::string Text(DriverClient& desktop, const std::string& name) {
        const auto tree = desktop.Command("tree");
        for (const auto& element : tree["elements"]) {
            if (element["name"] == name) {
                return element["text"].get<std::string>();
            }
        }
        return {};
    }
    static bool Shows(DriverClient& desktop, const std::string& name) {
        const auto tree = desktop.Command("tree");
        for (const auto& element : tree["elements"]) {
            if (element["name"] == name) {
                return true;
            }
        }
        return false;
    }
    // How many lines of the program's log so far hold `text`, and `also` after it.
    static int Logged(DriverClient& desktop, const std::string& text, const std::string& also = "") {
        const auto log = desktop.StandardError();
        int count = 0;
        for (std::size_t start = 0; start < log.size();) {
            const auto end = std::min(log.find('\n', start), log.size());
            const std::string_view line(log.data() + start, end - start);
            const auto at = line.find(text);
            count += at != std::string_view::npos && line.find(also, at) != std::string_view::npos ? 1 : 0;
            start = end + 1;
        }
        return count;
    }

    // A POST to one of the sandbox's aids for tests.
    void Aid(const std::string& path, const nlohmann::json& body) {
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Post("/sandbox/" + path, body.dump(), "application/json");
        ASSERT_TRUE(answer && answer->status == 200) << path;
    }
    // The bodies of the requests whose path ends with `path`, oldest first.
    std::vector<nlohmann::json> Bodies(const std::string& path) {
        std::vector<nlohmann::json> bodies;
        httplib::Client client("127.0.0.1", port);
        if (const auto answer = client.Get("/sandbox/requests")) {
            const auto log = nlohmann::json::parse(answer->body);
            for (const auto& request : log["data"]["list"]) {
                if (request["path"].get<std::string>().ends_with(path)) {
                    const auto body = request["body"].get<std::string>();
                    bodies.push_back(body.empty() ? nlohmann::json() : nlohmann::json::parse(body));
                }
            }
        }
        return bodies;
    }
    // Opens the gift sheet and picks the receiver by name.
    static ::testing::AssertionResult GiftSheetFor(DriverClient& desktop, const std::string& receiver) {
        if (auto opened = Do(desktop, "tap gift_button"); !opened) {
            return opened;
        }
        desktop.Command("wait-for 10 send_button");
        desktop.Command("sleep 1");  // the slide and the lists
        return PickReceiver(desktop, receiver);
    }
    static ::testing::AssertionResult PickReceiver(DriverClient& desktop, const std::string& receiver) {
        if (auto picking = Do(desktop, "tap recv_container"); !picking) {
            return picking;
        }
        desktop.Command("sleep 1");
        // The picker's rows are drawn last, over any gift bubble that names the same user.
        const auto rowOf = [&] {
            int row = -1;
            int count = 0;
            const auto tree = desktop.Command("tree");
            for (const auto& element : tree["elements"]) {
                if (element["name"] == "user_name_label") {
                    row = element["text"] == receiver ? count : row;
                    ++count;
                }
            }
            return row;
        };
        int row = rowOf();
        if (row < 0) {
            // Further down the list: the name filter brings it up.
            if (auto searching = Do(desktop, "tap search_name_label"); !searching) {
                return searching;
            }
            desktop.Command("type " + receiver);
            desktop.Command("sleep 1");
            row = rowOf();
        }
        if (row < 0) {
            return ::testing::AssertionFailure() << "the picker does not list " << receiver;
        }
        if (auto picked = Do(desktop, fmt::format("tap user_name_label {}", row)); !picked) {
            return picked;
        }
        desktop.Command("sleep 1");
        if (Text(desktop, "recv_name") != receiver) {
            return ::testing::AssertionFailure() << "the receiver shown is " << Text(desktop, "recv_name");
        }
        return ::testing::AssertionSuccess();
    }
    // Closes the sheet shown with a tap on the dimmed room above it.
    static ::testing::AssertionResult CloseSheet(DriverClient& desktop) {
        if (auto tapped = Do(desktop, "tap-at 180 60"); !tapped) {
            return tapped;
        }
        desktop.Command("sleep 1");  // the slide
        if (Shows(desktop, "send_button") || Shows(desktop, "ok_button")) {
            return ::testing::AssertionFailure() << "the sheet is still shown";
        }
        return ::testing::AssertionSuccess();
    }
    // The diamonds that the gift sheet shows, or -1.
    static int Balance(DriverClient& desktop) {
        const auto text = Text(desktop, "money_label");
        return text.empty() ? -1 : std::stoi(text);
    }
};

TEST_F(RoomSheetsEndToEndTest, GiftsOfEveryKindPlayOnEveryDeviceCostWhatTheyCostAndTheRulesRefuse) {
    // 老王 (male, 4000 diamonds) gives; the owner 林小满 and 糖糖 watch; the three sample
    // guests 苏晴, 夏果果 and 顾北 sit on the seats.
    const auto giver = Enter(8);
    const auto owner = Enter(1);
    const auto watcher = Enter(7);
    ASSERT_TRUE(giver && owner && watcher);

    // An image gift and a movie gift to the owner: each plays on every device, and the
    // balance goes down by its price.
    ASSERT_TRUE(GiftSheetFor(*giver, "林小满"));
    const int start = Balance(*giver);
    EXPECT_EQ(start, 4000);
    ASSERT_TRUE(Do(*giver, "tap-text 棒棒糖"));
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    for (auto* desktop : {giver.get(), owner.get(), watcher.get()}) {
        EXPECT_TRUE(Waits(*desktop, "赠送林小满")) << desktop->StandardError();
    }
    EXPECT_FALSE(Shows(*giver, "send_button")) << "a successful send closes the sheet";
    giver->Command("sleep 6");  // the bubble's time
    ASSERT_TRUE(GiftSheetFor(*giver, "林小满"));
    EXPECT_EQ(Balance(*giver), start - 10);
    ASSERT_TRUE(Do(*giver, "tap-text 跑车"));
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    for (auto* desktop : {owner.get(), watcher.get()}) {
        EXPECT_TRUE(Waits(*desktop, "赠送林小满")) << desktop->StandardError();
        EXPECT_EQ(Logged(*desktop, "添加礼物 5 "), 1) << "the movie gift is queued once";
    }

    // The stage rule: with nobody singing a stage gift goes to nobody, in an alert.
    giver->Command("sleep 6");
    ASSERT_TRUE(GiftSheetFor(*giver, "林小满"));
    EXPECT_EQ(Balance(*giver), start - 10 - 520);
    const auto sent = Bodies("karaoke/gift/send/v2").size();
    ASSERT_TRUE(Do(*giver, "tap-text 星星相伴"));
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    EXPECT_TRUE(Waits(*giver, "不能给台下用户送台上礼物！", 5));
    EXPECT_TRUE(Waits(*giver, "提示", 1)) << "an alert, which stays until it is read";
    giver->Command("sleep 3");
    ASSERT_TRUE(Do(*giver, "tap-text 我知道了"));
    // The sex rule: this ring goes only to the other sex, which a man's gift to a man is not.
    giver->Command("sleep 1");
    ASSERT_TRUE(PickReceiver(*giver, "顾北"));
    ASSERT_TRUE(Do(*giver, "tap-text 真爱戒指"));
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    EXPECT_TRUE(Waits(*giver, "礼物只能送给异性!", 5));
    EXPECT_EQ(Bodies("karaoke/gift/send/v2").size(), sent) << "a refused gift is not sent";
    EXPECT_TRUE(Shows(*giver, "send_button")) << "the sheet stays after a refusal";

    // A refused send never looks like success: the sheet stays and nothing is charged.
    Aid("fault", {{"path", "gift/send/v2"}, {"action", "refuse"}, {"status", 402}, {"msg", "钻石不足"}});
    ASSERT_TRUE(Do(*giver, "tap-text 棒棒糖"));
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    EXPECT_TRUE(Waits(*giver, "钻石不足", 5));
    giver->Command("sleep 1");
    EXPECT_TRUE(Shows(*giver, "send_button")) << "a failed send keeps the sheet open";
    EXPECT_EQ(Balance(*giver), start - 10 - 520);

    // A lucky bag to all guests: the owner and the three guests, each on every device.
    ASSERT_TRUE(PickReceiver(*giver, "赠送所有贵宾"));
    ASSERT_TRUE(Do(*giver, "tap-text 福袋"));
    EXPECT_TRUE(Shows(*giver, "luckybag_rule_label")) << "a lucky bag shows its odds";
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    for (const auto* name : {"赠送林小满", "赠送苏晴", "赠送夏果果", "赠送顾北"}) {
        EXPECT_TRUE(Waits(*watcher, name)) << watcher->StandardError();
    }
    const auto batches = Bodies("karaoke/gift/send/batch");
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_EQ(batches[0]["recv_ids"].size(), 4U);
    EXPECT_EQ(batches[0]["gift_id"], 7);
    // One that the giver cannot pay for is refused whole.
    giver->Command("sleep 8");
    ASSERT_TRUE(GiftSheetFor(*giver, "赠送所有贵宾"));
    EXPECT_EQ(Balance(*giver), start - 10 - 520 - 4 * 66);
    ASSERT_TRUE(Do(*giver, "tap-text 城堡"));
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    EXPECT_TRUE(Waits(*giver, "钻石不足", 5));
    EXPECT_TRUE(Shows(*giver, "send_button"));
    // Outfits never go to all guests.
    ASSERT_TRUE(Do(*giver, "tap clothes_button"));
    giver->Command("sleep 1");
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    EXPECT_TRUE(Waits(*giver, "不允许送服装给所有贵宾!", 5));

    // An outfit bought for oneself plays as an outfit show everywhere, and once put on, the
    // others' rooms dress the buyer in it.
    ASSERT_TRUE(CloseSheet(*giver));
    ASSERT_TRUE(GiftSheetFor(*giver, "老王"));
    const int beforeOutfit = Balance(*giver);
    ASSERT_TRUE(Do(*giver, "tap clothes_button"));
    giver->Command("sleep 1");
    EXPECT_EQ(Text(*giver, "send_button"), "购买");
    ASSERT_TRUE(Do(*giver, "tap send_button"));
    ASSERT_TRUE(Do(*giver, "wait-for 10 giftclothes_button"));
    ASSERT_TRUE(Do(*giver, "tap clothes_view 0"));  // the black suit; 老王 wears a white one
    ASSERT_TRUE(Do(*giver, "tap threeday_button"));
    EXPECT_EQ(Text(*giver, "diamond_label"), "499");
    ASSERT_TRUE(Do(*giver, "tap giftclothes_button"));
    // The show takes the whole screen, over the bubble: the queues tell that it plays.
    for (auto* desktop : {owner.get(), watcher.get()}) {
        for (int tries = 0; tries < 20 && Logged(*desktop, "添加礼物 81 ") == 0; ++tries) {
            desktop->Command("sleep 0.5");
        }
        EXPECT_EQ(Logged(*desktop, "添加礼物 81 "), 1) << desktop->StandardError();
    }
    const auto outfits = Bodies("karaoke/gift/send/outfit");
    ASSERT_EQ(outfits.size(), 1U);
    EXPECT_EQ(outfits[0]["outfit_id"], 81);
    EXPECT_EQ(outfits[0]["expire"], 30);
    giver->Command("sleep 8");  // the outfit show
    ASSERT_TRUE(Do(*giver, "tap gift_button"));
    giver->Command("sleep 2");
    EXPECT_EQ(Balance(*giver), beforeOutfit - 499);
    ASSERT_TRUE(Do(*giver, "tap clothes_gift_label"));
    giver->Command("sleep 2");
    ASSERT_TRUE(Do(*giver, "tap-text 黑色西装"));
    EXPECT_EQ(Text(*giver, "remainingtime"), "有效期剩余:30天");
    ASSERT_TRUE(Do(*giver, "tap changeclothes_button"));
    for (auto* desktop : {owner.get(), watcher.get()}) {
        // The change names the outfit, which the room puts on the buyer's figure.
        for (int tries = 0; tries < 20 && Logged(*desktop, "收到换装", R"("id":81)") == 0; ++tries) {
            desktop->Command("sleep 0.5");
        }
        EXPECT_EQ(Logged(*desktop, "收到换装", R"("id":81)"), 1) << desktop->StandardError();
    }
    for (auto* desktop : {giver.get(), owner.get(), watcher.get()}) {
        EXPECT_EQ(desktop->Command("stats")["errors"], 0) << desktop->StandardError();
    }
}

TEST_F(RoomSheetsEndToEndTest, DiamondsAreBoughtWithCoinsAndThroughEachHostPaymentPaidOrNot) {
    // 白露: 4500 diamonds and 2000 coins.
    const auto buyer = Enter(9);
    ASSERT_TRUE(buyer);
    const auto openPurchase = [&] {
        ASSERT_TRUE(Do(*buyer, "tap gift_button"));
        ASSERT_TRUE(Do(*buyer, "wait-for 10 buy_button"));
        buyer->Command("sleep 1");
        ASSERT_TRUE(Do(*buyer, "tap buy_button"));
        ASSERT_TRUE(Do(*buyer, "wait-for 10 diamond_container"));
        buyer->Command("sleep 1");
        ASSERT_TRUE(Do(*buyer, "tap-text 60钻"));
    };
    const auto balance = [&] { return std::stoi(Text(*buyer, "flower_amount_label")); };

    // Coins: at once, no question; the gift sheet comes back with the new balance.
    openPurchase();
    EXPECT_EQ(balance(), 4500);
    EXPECT_EQ(Text(*buyer, "coin_pay_tip_label"), "需扣除600金币");
    ASSERT_TRUE(Do(*buyer, "tap coin_pay_container"));
    ASSERT_TRUE(Do(*buyer, "tap ok_button"));
    EXPECT_TRUE(Waits(*buyer, "购买成功", 10));
    ASSERT_TRUE(Do(*buyer, "wait-for 10 money_label"));
    buyer->Command("sleep 1");
    EXPECT_EQ(Balance(*buyer), 4560);

    // The WeChat app: the app leaves for the payment, and back in the foreground asks once.
    ASSERT_TRUE(CloseSheet(*buyer));
    openPurchase();
    ASSERT_TRUE(Do(*buyer, "tap ok_button"));
    EXPECT_TRUE(Waits(*buyer, "您支付完成了么？", 10));
    ASSERT_TRUE(Do(*buyer, "tap right_button"));  // "确定"
    EXPECT_TRUE(Waits(*buyer, "购买成功", 15));
    const auto wechat = Bodies("main/diamond/create_wechat_order");
    ASSERT_EQ(wechat.size(), 1U);
    EXPECT_EQ(wechat[0]["act_fee"], 600);
    ASSERT_TRUE(Do(*buyer, "wait-for 10 money_label"));
    buyer->Command("sleep 1");
    EXPECT_EQ(Balance(*buyer), 4620);

    // Alipay, with the payment declined: ten unpaid answers, the failure text, and the sheet
    // stays for another try.
    Aid("payments", {{"user_id", 10009}, {"declines", 1}});
    ASSERT_TRUE(CloseSheet(*buyer));
    openPurchase();
    ASSERT_TRUE(Do(*buyer, "tap alipay_pay_container"));
    const int queries = CountRequests("main/diamond/query_order_payment_result");
    ASSERT_TRUE(Do(*buyer, "tap ok_button"));
    EXPECT_TRUE(Waits(*buyer, "您支付完成了么？", 10));
    ASSERT_TRUE(Do(*buyer, "tap right_button"));
    EXPECT_TRUE(Waits(*buyer, "未查询到订单支付信息，请稍后重试!", 25));
    EXPECT_EQ(CountRequests("main/diamond/query_order_payment_result"), queries + 10);
    EXPECT_TRUE(Shows(*buyer, "ok_button")) << "an unpaid order keeps the sheet";
    EXPECT_EQ(balance(), 4620);
    EXPECT_NE(Text(*buyer, "tips"), "加载中") << "the poll's overlay is gone";
    // "取消" asks nothing more, though this time the payment went through.
    ASSERT_TRUE(Do(*buyer, "tap ok_button"));
    EXPECT_TRUE(Waits(*buyer, "您支付完成了么？", 10));
    ASSERT_TRUE(Do(*buyer, "tap left_button"));
    buyer->Command("sleep 2");
    EXPECT_EQ(CountRequests("main/diamond/query_order_payment_result"), queries + 10);
    EXPECT_FALSE(Waits(*buyer, "购买成功", 1));
    EXPECT_EQ(balance(), 4620) << "the sheet shows the balance it loaded";

    // The mini program: the question comes at once, and the poll asks by the product.
    Aid("payments", {{"user_id", 10009}, {"mini_program", true}});
    ASSERT_TRUE(CloseSheet(*buyer));
    openPurchase();
    ASSERT_TRUE(Do(*buyer, "tap wx_pay_container"));
    ASSERT_TRUE(Do(*buyer, "tap ok_button"));
    EXPECT_TRUE(Waits(*buyer, "您支付完成了么？", 10));
    buyer->Command("sleep 2");  // the payment, away from the app
    ASSERT_TRUE(Do(*buyer, "tap right_button"));
    EXPECT_TRUE(Waits(*buyer, "购买成功", 15));
    ASSERT_TRUE(Do(*buyer, "wait-for 10 money_label"));
    buyer->Command("sleep 1");
    EXPECT_EQ(Balance(*buyer), 4740);
    EXPECT_EQ(Bodies("main/diamond/create_wechat_order").size(), 1U) << "no app order for the mini program";

    // Sheets closed while their request is out: nothing is left over the room, and it goes on.
    ASSERT_TRUE(CloseSheet(*buyer));
    Aid("fault", {{"path", "diamond/product_info"}, {"action", "stall"}, {"seconds", 4}});
    ASSERT_TRUE(Do(*buyer, "tap gift_button"));
    ASSERT_TRUE(Do(*buyer, "wait-for 10 buy_button"));
    buyer->Command("sleep 1");
    ASSERT_TRUE(Do(*buyer, "tap buy_button"));
    buyer->Command("sleep 1");
    ASSERT_TRUE(Do(*buyer, "tap-at 180 60"));  // the dimmed room above the sheet
    Aid("fault", {{"path", "gift/list"}, {"action", "stall"}, {"seconds", 4}});
    Aid("fault", {{"path", "diamond/getUserDiamondAccount"}, {"action", "stall"}, {"seconds", 4}});
    buyer->Command("sleep 5");
    EXPECT_FALSE(Shows(*buyer, "tips")) << "no loading overlay is left";
    ASSERT_TRUE(Do(*buyer, "tap gift_button"));
    buyer->Command("sleep 1");
    ASSERT_TRUE(Do(*buyer, "tap-at 180 60"));
    buyer->Command("sleep 5");
    EXPECT_FALSE(Shows(*buyer, "tips"));
    EXPECT_FALSE(Shows(*buyer, "send_button"));
    ASSERT_TRUE(Do(*buyer, "tap gift_button"));
    ASSERT_TRUE(Do(*buyer, "wait-for 10 money_label"));
    buyer->Command("sleep 1");
    EXPECT_EQ(Balance(*buyer), 4740);
    EXPECT_EQ(buyer->Command("stats")["errors"], 0) << buyer->StandardError();
}

TEST_F(RoomSheetsEndToEndTest, TheOwnerSettlesTheRoomOthersSeeItAndALuckyBagCountsDownAndOpens) {
    const auto owner = Enter(1);
    const auto visitor = Enter(7);
    ASSERT_TRUE(owner && visitor);
    // The visitor's first lucky bag counts down from a minute from the entry on.
    const auto countdown = Text(*visitor, "count_down_label");
    EXPECT_TRUE(countdown.starts_with("00:5")) << countdown;

    // Name and notice: both are sent and every device shows them.
    const auto openSettings = [&] {
        ASSERT_TRUE(Do(*owner, "tap more_button"));
        ASSERT_TRUE(Do(*owner, "wait-for 10 room_name_container"));
        owner->Command("sleep 1");
    };
    openSettings();
    ASSERT_TRUE(Do(*owner, "tap room_name_container"));
    ASSERT_TRUE(Do(*owner, "type 夜半歌声"));
    EXPECT_TRUE(Waits(*visitor, "夜半歌声")) << visitor->StandardError();
    EXPECT_EQ(Text(*visitor, "user_name_label"), "夜半歌声");
    ASSERT_TRUE(Do(*owner, "tap room_notice_container"));
    ASSERT_TRUE(Do(*owner, "type 今晚主题：老歌新唱"));
    EXPECT_TRUE(Waits(*visitor, "今晚主题：老歌新唱")) << visitor->StandardError();
    EXPECT_EQ(Text(*owner, "room_notice_label"), "今晚主题：老歌新唱");
    // The recommended-songs mode goes to the room at once.
    ASSERT_TRUE(Do(*owner, "tap switch_button"));
    owner->Command("sleep 2");
    const auto updates = Bodies("karaoke/room/update");
    ASSERT_EQ(updates.size(), 3U) << "name, notice and mode go apart";
    EXPECT_EQ(updates[2]["next_song_type"], 1);

    // The recommended songs: a song chosen in the editor joins the room's own list.
    ASSERT_TRUE(Do(*owner, "tap choose_recommend_song_container"));
    ASSERT_TRUE(Do(*owner, "wait-for 10 select_button"));
    owner->Command("sleep 1");
    ASSERT_TRUE(Do(*owner, "tap select_button 1"));
    owner->Command("sleep 2");
    const auto added = Bodies("karaoke/song/custom/add");
    ASSERT_EQ(added.size(), 1U);
    ASSERT_TRUE(Do(*owner, "tap choosen_song_label"));
    ASSERT_TRUE(Do(*owner, "wait-for 10 delete_button"));
    long rows = 0;
    const auto tree = owner->Command("tree");
    for (const auto& element : tree["elements"]) {
        rows += element["name"] == "delete_button" ? 1 : 0;
    }
    EXPECT_EQ(rows, 1) << "the room's own list shows the song chosen";
    {
        // The list every device reads from the room.
        httplib::Client client("127.0.0.1", port);
        const auto answer =
            client.Post("/karaoke/karaoke/song/custom/list", R"({"room_id":101,"page":1})", "application/json");
        ASSERT_TRUE(answer);
        const auto list = nlohmann::json::parse(answer->body)["data"]["list"];
        ASSERT_EQ(list.size(), 1U);
        EXPECT_EQ(list[0]["id"], added[0]["song_id"]);
    }
    ASSERT_TRUE(Do(*owner, "tap close_container"));
    owner->Command("sleep 1");

    // The black list: one user taken off stays listed as "已取消", and the settings count one fewer.
    ASSERT_TRUE(Do(*owner, "tap black_list_container"));
    ASSERT_TRUE(Do(*owner, "wait-for 10 cancel_button"));
    owner->Command("sleep 1");
    EXPECT_EQ(Text(*owner, "cancel_button"), "取消拉黑");
    ASSERT_TRUE(Do(*owner, "tap cancel_button 0"));
    owner->Command("sleep 2");
    EXPECT_EQ(Text(*owner, "cancel_button"), "已取消");
    EXPECT_EQ(Bodies("karaoke/room/blacklist/delete").size(), 1U);
    ASSERT_TRUE(Do(*owner, "tap close_container"));
    owner->Command("sleep 1");
    ASSERT_TRUE(CloseSheet(*owner));
    openSettings();
    EXPECT_EQ(Text(*owner, "black_list_label"), "已踢出歌厅1人");
    EXPECT_EQ(Text(*owner, "room_name_label"), "夜半歌声");
    ASSERT_TRUE(CloseSheet(*owner));

    // The lucky bag opens once its minute has run: flowers, then the next bag's countdown.
    ASSERT_TRUE(Do(*visitor, "wait-for 70 activity_button", 80));
    for (int tries = 0; tries < 70 && Shows(*visitor, "count_down_label"); ++tries) {
        visitor->Command("sleep 1");
    }
    ASSERT_FALSE(Shows(*visitor, "count_down_label")) << visitor->StandardError();
    visitor->Command("sleep 1");  // the bag grows
    ASSERT_TRUE(Do(*visitor, "tap activity_button"));
    EXPECT_TRUE(Waits(*visitor, "领取成功", 10)) << visitor->StandardError();
    EXPECT_TRUE(Waits(*visitor, "朵鲜花", 1));
    ASSERT_TRUE(Do(*visitor, "tap-text 开心收下"));
    visitor->Command("sleep 2");
    const auto next = Text(*visitor, "count_down_label");
    EXPECT_TRUE(next.starts_with("01:5") || next == "02:00") << next;
    EXPECT_EQ(Bodies("karaoke/room/luckybag/open").size(), 1U);

    for (auto* desktop : {owner.get(), visitor.get()}) {
        EXPECT_EQ(desktop->Command("stats")["errors"], 0) << desktop->StandardError();
    }
}

TEST_F(RoomSheetsEndToEndTest, AnAtInTheChatInputPicksAUserWhomTheOthersSeeMentioned) {
    const auto writer = Enter(7);
    const auto owner = Enter(1);
    ASSERT_TRUE(writer && owner);
    ASSERT_TRUE(Do(*writer, "tap message_button"));
    // The "@" alone, unconfirmed, is what opens the picker over the room's users.
    ASSERT_TRUE(Do(*writer, "type-raw @"));
    ASSERT_TRUE(Do(*writer, "wait-for 10 user_list_view"));
    writer->Command("sleep 1");  // the slide and the list
    int row = -1;
    int rows = 0;
    const auto tree = writer->Command("tree");
    for (const auto& element : tree["elements"]) {
        if (element["name"] == "user_name_label") {
            row = element["text"] == "林小满" ? rows : row;
            ++rows;
        }
    }
    ASSERT_GE(row, 0) << "the picker lists the owner";
    ASSERT_TRUE(Do(*writer, fmt::format("tap user_name_label {}", row)));
    writer->Command("sleep 1");
    EXPECT_FALSE(Shows(*writer, "user_list_view")) << "a pick closes the picker";
    // The keyboard is back with the mention, and the rest of the line follows it.
    ASSERT_TRUE(Do(*writer, "type 唱得真好"));
    for (auto* desktop : {owner.get(), writer.get()}) {
        EXPECT_TRUE(Waits(*desktop, "@林小满 唱得真好")) << desktop->StandardError();
    }
    // Dismissed without a pick, the picker leaves nothing over the room.
    ASSERT_TRUE(Do(*writer, "tap message_button"));
    ASSERT_TRUE(Do(*writer, "type-raw 晚上好@"));
    ASSERT_TRUE(Do(*writer, "wait-for 10 user_list_view"));
    writer->Command("sleep 1");
    ASSERT_TRUE(Do(*writer, "tap-at 180 60"));
    writer->Command("sleep 1");
    EXPECT_FALSE(Shows(*writer, "user_list_view"));
    EXPECT_TRUE(Do(*writer, "tap message_button")) << "the room takes taps again";
    for (auto* desktop : {owner.get(), writer.get()}) {
        EXPECT_EQ(desktop->Command("stats")["errors"], 0) << desktop->StandardError();
    }
}

}  // namespace
}  // namespace Ulvane
