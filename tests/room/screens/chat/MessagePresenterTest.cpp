/*
 * Feeds room commands and typed messages to the presenter and compares the text of the lines it
 * hands out, in order. Make builds managers and presenter for a room and observes the message
 * event; the observer plays the chat list, keeping each line's content and asking for the next.
 * PushToRoom sends a server command through the command manager, and Take runs the main loop for
 * half a second and empties the collected lines. Presenter and managers are rebuilt for each table
 * case, so no hold or queue carries over.
 */
#include "room/screens/RoomFixture.h"
#include "room/screens/chat/MessagePresenter.h"

#include "foundation/AccountManager.h"
#include "room/core/Gift3DInfo.h"
#include "room/core/IMServerCommand.h"
#include "support/CataloguePackage.h"

#include <gmock/gmock.h>

namespace Ulvane::Testing {
namespace {

using ::testing::ElementsAre;

// Entry 2 names a sprite outside the sprite list loaded in SetUp, so its line falls back to
// "gift_default". Entry 53 is the one that the outfit of gift 5 in colour 3 finds.
constexpr const char* Gifts = R"({"gifts":[
    {"id":1,"name":"玫瑰","sprite":"rose","icon":"rose.png","animation_type":2},
    {"id":2,"name":"火箭","sprite":"no such sprite","icon":"rocket.png","animation_type":2},
    {"id":53,"name":"礼服","sprite":"rose","icon":"dress.png","animation_type":3}]})";

// The presenter with a chat list that takes each line as it comes, so the order shows.
class MessagePresenterTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        ASSERT_TRUE(Gift3DInfo::Load(catalogue.Get(), AppEnvironment::Online,
                                     R"({"default_sprite":"gift_default","sprites":["rose"]})"));
    }
    // The presenter was built on the managers, so it goes first, and both go before the base
    // fixture takes down what they run on.
    void TearDown() override {
        presenter.reset();
        managers.reset();
        RoomFixture::TearDown();
    }

    MessagePresenter& Make(GetRoomInfoResult room) {
        managers = std::make_unique<KaraokeManagers>(Options(std::move(room)));
        // The id must equal the groupId that PushToRoom puts in its reports.
        managers->GetImManager().CommandManager().SetGroupId(Group);  // as the group's join does
        presenter = std::make_shared<MessagePresenter>(*managers);
        // Each line is acknowledged as added before the next is requested. Lines therefore land in
        // the vector one by one, in the order the presenter releases them.
        presenter->MessageEvent.Observe(&observer, [this](Observer&, const MessagePresenter::Item& item) {
            lines.push_back(item->Content());
            presenter->AddedMessage();
            presenter->AddNextMessage();
        });
        return *presenter;
    }
    // The data is pasted into the envelope unquoted, so it has to be JSON text already. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    void PushToRoom(std::string_view command, const std::string& data) {
        const auto envelope = R"({"command":")" + std::string(command) + R"(","recv_id":0,"data":)" + data + "}";
        ASSERT_TRUE(
            managers->GetImManager().CommandManager().ProcessSystemReport({.groupId = Group, .data = envelope}));
    }
    // Costs half a second of the presenter's time, which tests of the hold must count. The
    // exchange leaves the vector empty, so each call returns just the lines since the last one.
    std::vector<std::string> Take() {
        Run(0.5);  // each delivery is a main-thread step of its own
        return std::exchange(lines, {});
    }

    CataloguePackage catalogue{{{"Gift_gift_info_Online", Gifts}}, "GiftPackage"};
    std::unique_ptr<KaraokeManagers> managers;
    std::shared_ptr<MessagePresenter> presenter;
    Observer observer;
    std::vector<std::string> lines;
};

TEST_F(MessagePresenterTest, TheNoticeShowsFirstAndHoldsEverythingElseForFiveSeconds) {
    struct Case {
        const char* name;
        bool owner;
        std::string notice, system;
        std::vector<std::string> atOnce, afterHold;
    };
    const std::string song = R"({"user_name":"小明","user_icon":"u.png","song_name":"月亮"})";
    const std::string songLine = "<color=#FFE500>小明 </color> 点歌《月亮》";
    // A visitor gets the notice at once, and the system message and the song after the hold. The
    // owner gets the system message in the notice's place. Where neither applies there is no hold,
    // and the song comes at once.
    for (const auto& c : {
             Case{"a visitor",
                  false,
                  "欢迎来唱歌",
                  "文明聊天",
                  {"<color=#FFE500>公告：</color> 欢迎来唱歌"},
                  {"<color=#FFE500>公告：</color> 文明聊天", songLine}},
             Case{"the owner", true, "欢迎来唱歌", "文明聊天", {"<color=#FFE500>公告：</color> 文明聊天"}, {songLine}},
             Case{"the owner without a system message", true, "欢迎来唱歌", "", {songLine}, {}},
             Case{"a visitor of a room without notice", false, "", "", {songLine}, {}},
         }) {
        SCOPED_TRACE(c.name);
        // The old presenter must go before the old managers. Make replaces the managers first, so
        // without these resets the previous presenter would outlive the managers it was built on.
        presenter.reset();
        managers.reset();
        auto room = Room(c.owner ? 0 : 2);
        room.notice = c.notice;
        room.system_message = c.system;
        Make(room);
        PushToRoom(IMServerCommand::SongChoose, song);
        EXPECT_EQ(Take(), c.atOnce);
        // With a hold of 5 s, the first Take ends at 0.5 s, this run at 4 s and the next Take at
        // 4.5 s, still inside the hold. Another 0.6 s reaches 5.1 s, so the last Take sees what
        // was held.
        Run(MessagePresenter::NoticeHoldSeconds - 1.5);  // Take() itself runs 0.5 s
        EXPECT_TRUE(Take().empty());
        Run(0.6);
        EXPECT_EQ(Take(), c.afterHold);
    }
}

TEST_F(MessagePresenterTest, EventsBecomeLinesInArrivalOrder) {
    auto room = Room(2);
    // With both texts empty nothing is held, so one Take collects all the lines.
    room.notice = "";
    room.system_message = "";
    room.owner_online = false;
    auto& messages = Make(room);
    PushToRoom(IMServerCommand::UserJoin, JoinData());
    PushToRoom(
        IMServerCommand::UpdateCpState,
        R"({"initiator":{"id":5,"name":"a","icon":"a.png"},"receive":{"id":6,"name":"b","icon":"b.png"},"cp_grade":2,"message":"结成CP"})");
    messages.SendUserMessage("大家好 <color=#FF8376>@小红</color> ");
    const auto own = AccountManager::Instance().GetAccount()->UserName;
    // Three events and four lines: the arrival gives its own line and the host's greeting. The CP
    // message is shown as it came, and the typed one gets the account's name in front and keeps
    // its tags.
    EXPECT_THAT(Take(),
                ElementsAre("<line-indent=109><color=#FFE500>小红</color> 进入了歌厅</line-indent>",
                            "<color=#FFE500>主持人：</color><color=#FF8376>@小红</color> "
                            "欢迎您的到来，请点歌排麦留下您的好声音",
                            "结成CP", "<color=#FFE500>" + own + "：</color> 大家好 <color=#FF8376>@小红</color> "));
}

TEST_F(MessagePresenterTest, GiftsAndOutfitsNeedTheirCatalogueEntryButIntimacyDoesNot) {
    struct Case {
        const char* name;
        std::string_view command;
        nlohmann::json data;
        std::vector<std::string> lines;
    };
    const std::string line = "<color=#FFE500>小红</color> 送给 <color=#FFE500> 小明 </color> ";
    const std::string rose = R"(玫瑰 <size=150%><sprite="gift" name="rose">)";
    const nlohmann::json roseGift = {{"id", 1}, {"name", "玫瑰"}, {"selected_id", 0}};
    // The name is left empty, so the one in the expected line can only come from the catalogue.
    const auto outfit = [](int giftId, int colour) {
        return nlohmann::json{{"id", 1},    {"gift_id", giftId}, {"name", ""},
                              {"icon", ""}, {"model", "m"},      {"colour", colour}};
    };
    const auto bag = [](bool say) { return nlohmann::json{{"id", 1}, {"name", "福袋"}, {"send_message", say}}; };
    // An unknown gift silences its whole command, lucky bag and intimacy included, while an
    // unknown outfit loses only its own line and still reports intimacy. A lucky bag adds a line
    // only when send_message is true.
    for (const auto& c : {
             Case{"a gift", IMServerCommand::GiftSend, {{"gift", roseGift}}, {line + rose}},
             Case{"a gift whose sprite is missing",
                  IMServerCommand::GiftSend,
                  {{"gift", {{"id", 2}, {"name", "火箭"}, {"selected_id", 0}}}, {"intimacy_amount", -3}},
                  {line + R"(火箭 <size=150%><sprite="gift" name="gift_default">)",
                   "亲密值 <color=#FFE500>+-3</color>"}},
             Case{"a gift out of the catalogue",
                  IMServerCommand::GiftSend,
                  {{"gift", {{"id", 9}, {"name", "?"}, {"selected_id", 0}}},
                   {"lucky_bag", bag(true)},
                   {"intimacy_amount", 5}},
                  {}},
             Case{"a lucky bag",
                  IMServerCommand::GiftSend,
                  {{"gift", roseGift}, {"lucky_bag", bag(true)}},
                  {line + rose, "<color=#FFE500>系统：</color> 恭喜 <color=#FFE500>小红</color>福袋抽到" + rose}},
             Case{"a silent lucky bag",
                  IMServerCommand::GiftSend,
                  {{"gift", roseGift}, {"lucky_bag", bag(false)}},
                  {line + rose}},
             Case{"an outfit",
                  IMServerCommand::OutfitUpdate,
                  {{"outfit", outfit(5, 3)}},
                  {line + R"(礼服 <size=150%><sprite="gift" name="rose">)"}},
             Case{"an outfit out of the catalogue",
                  IMServerCommand::OutfitUpdate,
                  {{"outfit", outfit(7, 0)}, {"intimacy_amount", 5}},
                  {"亲密值 <color=#FFE500>+5</color>"}},
             Case{"an outfit of a huge id", IMServerCommand::OutfitUpdate, {{"outfit", outfit(2147483647, 9)}}, {}},
             Case{"a gift without gift", IMServerCommand::GiftSend, nlohmann::json::object(), {}},
         }) {
        SCOPED_TRACE(c.name);
        presenter.reset();
        managers.reset();
        auto room = Room();
        // An empty system message keeps a hold from delaying the lines past the single Take below.
        room.system_message = "";
        Make(room);
        PushToRoom(c.command, GiftData(c.data));
        EXPECT_EQ(Take(), c.lines);
    }
}

}  // namespace
}  // namespace Ulvane::Testing
