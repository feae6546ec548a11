/*
 * Runs the chat list on a laid-out stage with a real presenter behind it and checks what a member
 * would see: pace and number of lines, fading, mentions, keyboard, badges and painted colours.
 * ChatHost embeds the controller in a fixed-height container, Say and PushToRoom queue lines, and
 * Settle runs frames until the queue is empty. Texts and Opacities then read the lines from oldest
 * to newest. The notice is the first line and holds the others back, so most tests first wait out
 * NoticeHoldSeconds and count the notice at index 0.
 */
#include "room/screens/RoomScreenFixture.h"
#include "room/screens/chat/MessageViewController.h"
#include "room/screens/chat/UserMessageItem.h"

#include "foundation/AccountManager.h"
#include "room/core/IMServerCommand.h"
#include "ui/BottomPopup.h"
#include "ui/OnScreenKeyboard.h"

#include <gmock/gmock.h>

namespace Ulvane::Testing {
namespace {

// A sheet that only keeps what it would answer with.
class PickerSheet final : public BottomPopup {
public:
    // The test calls the kept function itself, in place of a user picking a name.
    explicit PickerSheet(std::function<void(std::string)> chosen) : chosen(std::move(chosen)) {}
    View& PopupView() override { return *view; }
    void Show() override { ++shows; }
    std::function<void(std::string)> chosen;
    std::shared_ptr<View> view = std::make_shared<View>();
    int shows = 0;
};

// The main screen as far as the chat list needs one: a container near the bottom of the stage.
class ChatHost final : public BaseViewController {
public:
    explicit ChatHost(KaraokeManagers& managers) : _managers(managers) { SetContentView("layout_chat_host"); }
    std::shared_ptr<MessageViewController> chat;

protected:
    void ViewDidLoad() override {
        BaseViewController::ViewDidLoad();
        // The chat is made only when the host's view loads, so the host's chat member is empty
        // until then. The lookup below is used unchecked: the layout must contain
        // "chat_container".
        chat = std::make_shared<MessageViewController>(_managers);
        AddChildViewController(chat);
        GetView().FindViewByName<View>("chat_container")->AddSubView(chat->GetView());
    }

private:
    KaraokeManagers& _managers;
};

class MessageViewControllerTest : public RoomScreenFixture {
protected:
    void TearDown() override {
        // The picker is static and would outlast the test, whose lambda refers to a local
        // variable, so it is cleared here.
        MessageViewController::SetReceiverPicker(nullptr);
        RoomScreenFixture::TearDown();
    }
    std::shared_ptr<BaseViewController> MakeScreen() override {
        // The height of 330 is the figure that the test of the oversized line compares the list
        // with.
        layouts.extra["GUI_layout_chat_host"] = R"(<Layout class="screen"><Style src="theme"/>
            <Box class="screen stage"><Box style="flex-grow: 1"/>
            <Box name="chat_container" style="height: 330px; margin: 0 12px 96px 12px"/></Box></Layout>)";
        host = std::make_shared<ChatHost>(*managers);
        return host;
    }
    MessageViewController& Chat() { return *host->chat; }
    // Frames until every waiting line is shown.
    void Settle() {
        // Gives up after 900 frames, 30 s at 30 frames a second, without failing; a stuck queue
        // shows in the caller's own checks. The 0.3 s afterwards give the last line time to be
        // placed.
        for (int frame = 0; frame < 30 * 30 && Chat().Presenter().Waiting() > 0; ++frame) {
            Frame();
        }
        Frames(0.3);
    }

    // Goes straight to the presenter's queue, without a server command. The number makes both the
    // name and the picture address, so Say(6, ...) speaks as 用户6.
    void Say(int user, std::string text) {
        Chat().Presenter().PostMessage(std::make_shared<UserMessageItem>(
            "用户" + std::to_string(user), server.Url("/pictures/" + std::to_string(user) + ".png"), std::move(text)));
    }

    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& line : Chat().Items()) {
            // A line without a content label gives an empty text, so that the indexes still match
            // those of Items().
            texts.push_back(line->ContentLabel() ? line->ContentLabel()->Text() : "");
        }
        return texts;
    }

    std::vector<float> Opacities() {
        std::vector<float> opacities;
        for (const auto& line : Chat().Items()) {
            opacities.push_back(line->Alpha());
        }
        return opacities;
    }

    std::shared_ptr<ChatHost> host;
};

TEST_F(MessageViewControllerTest, LinesComeOneAtATimeAfterTheNoticeAndTheOldestGoPastFifteen) {
    ASSERT_EQ(Texts().size(), 1U);
    EXPECT_THAT(Texts()[0], ::testing::HasSubstr("公告"));
    for (int n = 1; n <= 20; ++n) {
        Say(n, "第" + std::to_string(n) + "句");
    }
    Frames(MessagePresenter::NoticeHoldSeconds - 0.5);
    EXPECT_EQ(Texts().size(), 1U);  // held behind the notice
    Frames(0.5);
    // From now on one line at a time, one each 100 ms (three frames) by the clock: a frame's
    // lateness is not added to the next step, so ten lines a second never build a backlog.
    std::vector<int> added;
    // Each text differs from the one before it, so a change of the last text marks the frame in
    // which a line was added.
    std::string last = Texts().back();
    for (int frame = 0; frame < 30 * 10 && Chat().Presenter().Waiting() > 0; ++frame) {
        Frame();
        if (Texts().back() != last) {
            last = Texts().back();
            added.push_back(frame);
        }
    }
    Settle();
    const auto texts = Texts();
    // The notice and 20 messages make 21 lines. The limit of 15 drops the six oldest, the notice
    // and messages 1 to 5, which leaves 6 in front and 20 at the end.
    ASSERT_EQ(texts.size(), MessageViewController::MaxItemCount);
    EXPECT_EQ(texts.front(), "<color=#FFE500>用户6：</color> 第6句");
    EXPECT_EQ(texts.back(), "<color=#FFE500>用户20：</color> 第20句");
    ASSERT_GE(added.size(), 10U);
    for (std::size_t n = 1; n < added.size(); ++n) {
        // Three frames is the nominal gap; two allows for a line that came a frame late and was
        // followed by one on time.
        EXPECT_GE(added[n] - added[n - 1], 2) << "line " << n;
    }
    // Bounds the whole run, so small delays may not add up: ten lines have nine gaps and must fit
    // in 3 * 9 + 1 = 28 frames.
    EXPECT_LE(added.back() - added.front(), static_cast<int>(3 * (added.size() - 1) + 1));
    // Counts the elements in the scroll view too, since a dropped line must leave the panel and
    // not just Items().
    EXPECT_EQ(Panel().Root().FindByName("message_scrollview")->Children().front()->Children().size(),
              MessageViewController::MaxItemCount);
}

TEST_F(MessageViewControllerTest, IdleLinesFadeLeavingTheNewestTwoAndATouchBringsThemAllBack) {
    Frames(MessagePresenter::NoticeHoldSeconds);
    for (int n = 1; n <= 9; ++n) {
        Say(n, "第" + std::to_string(n) + "句");
    }
    Settle();
    // The notice and nine messages: indexes 0 to 4 vanish at once, 5 to 7 fade one after another,
    // and 8 and 9 stay.
    ASSERT_EQ(Opacities().size(), 10U);
    EXPECT_THAT(Opacities(), ::testing::Each(1.0F));
    Frames(MessageViewController::IdleSeconds + 0.2);
    // The five oldest at once; of the next three the oldest has begun to fade, the newest not.
    auto opacity = Opacities();
    EXPECT_THAT(std::vector<float>(opacity.begin(), opacity.begin() + 5), ::testing::Each(0.0F));
    EXPECT_GT(opacity[5], 0);
    EXPECT_LT(opacity[5], 1);
    EXPECT_EQ(opacity[7], 1);
    Frames(MessageViewController::FadeSeconds);
    EXPECT_THAT(Opacities(), ::testing::ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 1, 1));

    // A new line leaves the hidden ones hidden.
    Say(10, "又来了");
    Settle();
    EXPECT_THAT(Opacities(), ::testing::ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1));

    const auto rect = ShownRect(*Panel().Root().FindByName("message_scrollview"));
    // A move without a press is enough to count as a touch. The point lies just inside the lower
    // left corner of the list.
    Panel().SendPointer(PointerEventType::Move, rect.x + 20, rect.y + rect.height - 10);
    EXPECT_THAT(Opacities(), ::testing::Each(1.0F));
    Frames(MessageViewController::IdleSeconds - 0.5);
    EXPECT_THAT(Opacities(), ::testing::Each(1.0F));  // the timer started again with the touch
}

TEST_F(MessageViewControllerTest, TwoLinesNeverFadeAndALineDuringTheFadeRestoresPartlyFadedOnes) {
    Frames(MessagePresenter::NoticeHoldSeconds);
    Say(1, "一");
    Settle();
    // The notice and one message are the two newest lines, so even well past the idle time neither
    // may fade.
    Frames(MessageViewController::IdleSeconds + 2);
    EXPECT_THAT(Opacities(), ::testing::ElementsAre(1, 1));

    // A third line leaves the notice outside the newest two, so index 0 is the one that fades.
    Say(2, "二");
    Settle();
    Frames(MessageViewController::IdleSeconds + 0.1 + 0.9);  // into the last 0.4 s of the tween
    EXPECT_LT(Opacities()[0], 1);
    EXPECT_GT(Opacities()[0], 0);
    Say(3, "三");
    Settle();
    // The notice was caught between 0 and 1, so the new line brings it back to full; lines already
    // at 0 stay hidden when one arrives, as the test above shows.
    EXPECT_THAT(Opacities(), ::testing::Each(1.0F));
}

TEST_F(MessageViewControllerTest, HostileNamesAndTextsNeitherCrashNorWedgeTheList) {
    // 600 rounds of three tags leave 1800 open at once with a single character inside, which tries
    // deep nesting.
    const std::string nested = [] {
        std::string text;
        for (int n = 0; n < 600; ++n) {
            text += "<color=#FF0000><size=40><line-indent=3>";
        }
        return text + "深";
    }();
    // Unclosed and unopened tags, numbers too large to hold, invalid UTF-8 and very long runs. The
    // string with a zero byte states its length of 10, because otherwise it would end at that
    // byte.
    const std::vector<std::string> nasty = {
        "<color=#FFE500",
        "</color></color></size>",
        "<sprite=99999999999999999999>",
        "<sprite name=\"\">",
        "<sprite "
        "name=\"1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-1F600-"
        "1F600\">",
        "<sprite name=\"D800\">",
        "<size=999999999999999999999999>大</size>",
        "<line-indent=-1e38>缩进</line-indent>",
        "<color=#GGGGGG>x</color>",
        "\xff\xfe\xed\xa0\x80 broken bytes",
        std::string("nul\0inside", 10),
        "\u202e\u0635\u0648\u062a right to left",
        std::string(6000, 'w'),
        std::string(3000, '<'),
        nested,
        "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀",
        "{{}} {0} %s %n",
    };
    Frames(MessagePresenter::NoticeHoldSeconds);
    // Each text enters by three routes: as a member's message, as both names of a chosen song, and
    // as the name of an arriving user whose grades are far out of range.
    for (std::size_t n = 0; n < nasty.size(); ++n) {
        SCOPED_TRACE(n);
        Say(static_cast<int>(n), nasty[n]);
        // By default dump throws on invalid UTF-8. The replace handler puts in U+FFFD instead, so
        // the song command stays valid JSON, while Say above passes the raw bytes.
        const auto name = nlohmann::json(nasty[n]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        PushToRoom(IMServerCommand::SongChoose,
                   R"({"user_name":)" + name + R"(,"user_icon":"","song_name":)" + name + "}");
        PushToRoom(IMServerCommand::UserJoin,
                   JoinData({{"name", nasty[n]}, {"singer_grade", -5}, {"rich_grade", 2147483647}}));
        Settle();
        for (const auto& text : Texts()) {
            // The size is in bytes, so the 6000-letter text cannot pass uncut.
            EXPECT_LT(text.size(), 2100U);  // a huge text is cut
        }
    }
    // Payloads of the wrong shape come last, followed by an ordinary message. That message has to
    // appear as the newest line, which shows that the queue still moves.
    PushToRoom(IMServerCommand::UserJoin, "[not a record]");
    PushToRoom(IMServerCommand::SongChoose, R"({"user_name":null})");
    Say(99, "最后一句");
    Settle();
    EXPECT_EQ(Texts().back(), "<color=#FFE500>用户99：</color> 最后一句");
    EXPECT_EQ(Chat().Items().size(), MessageViewController::MaxItemCount);
    // Painting takes the remaining odd texts through drawing as well as layout.
    Paint();
}

TEST_F(MessageViewControllerTest, TheKeyboardSendsTextsAndTurnsAnAtIntoAMentionOfAPickedUser) {
    std::shared_ptr<PickerSheet> sheet;
    // Stands in for the real picker and keeps the sheet, so the test can see it shown and answer
    // it later.
    MessageViewController::SetReceiverPicker([&](KaraokeManagers&, std::function<void(std::string)> chosen) {
        sheet = std::make_shared<PickerSheet>(std::move(chosen));
        return sheet;
    });
    Frames(MessagePresenter::NoticeHoldSeconds);

    Chat().ShowKeyboard("");
    ASSERT_TRUE(OnScreenKeyboard::Current());
    EXPECT_EQ(OnScreenKeyboard::Current()->CharacterLimit(), MessageViewController::KeyboardLimit);
    // Submitting an empty text gives the toast asking for input.
    OnScreenKeyboard::Current()->Submit();
    Frames(0.1);
    EXPECT_THAT(toasts->shown, ::testing::ElementsAre("请输入数据!"));

    Chat().ShowKeyboard("");
    // A text ending in "@" closes the keyboard and shows the picker once. The answer opens the
    // keyboard again with "ab" kept and the sign and the name coloured, each in its own tag.
    OnScreenKeyboard::Current()->SetText("ab@");
    Frames(0.1);
    EXPECT_EQ(OnScreenKeyboard::Current(), nullptr);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->shows, 1);
    sheet->chosen("小红");
    ASSERT_TRUE(OnScreenKeyboard::Current());
    const std::string mention = "ab<color=#FF8376>@</color><color=#FF8376>小红</color> ";
    EXPECT_EQ(OnScreenKeyboard::Current()->Text(), mention);
    OnScreenKeyboard::Current()->Submit();
    Settle();
    EXPECT_EQ(Texts().back(),
              "<color=#FFE500>" + AccountManager::Instance().GetAccount()->UserName + "：</color> " + mention);
}

TEST_F(MessageViewControllerTest, HoldingALineForASecondMentionsItsUserAndAMoveCancelsIt) {
    Frames(MessagePresenter::NoticeHoldSeconds);
    Say(1, "按住我");
    Settle();
    // Index 0 is the notice, which has no user to mention; index 1 is the message from 用户1.
    auto& notice = *Chat().Items()[0];
    auto& line = *Chat().Items()[1];

    Press(line, PointerEventType::Down);
    Frames(0.5);
    // The press lasts 1.5 s in all, long enough for a mention, so it is the move of 8 that cancels
    // it.
    Press(line, PointerEventType::Move, 8);
    Frames(1);
    Press(line, PointerEventType::Up, 8);
    Press(notice, PointerEventType::Down);
    Frames(1.2);
    Press(notice, PointerEventType::Up);
    EXPECT_TRUE(scene->calls.empty());

    Press(line, PointerEventType::Down);
    // Just over the one second needed, with no move in between. The whole mention, sign and name,
    // is in one colour tag here, unlike the one from the picker.
    Frames(1.1);
    Press(line, PointerEventType::Up);
    EXPECT_THAT(scene->calls, ::testing::ElementsAre("OpenSendMessage <color=#FF8376>@用户1</color> "));
}

TEST_F(MessageViewControllerTest, LinesShowChineseEmojiBadgesAndPictures) {
    Frames(MessagePresenter::NoticeHoldSeconds);
    PushToRoom(IMServerCommand::UserJoin, JoinData({{"name", "小红🌸"}, {"singer_grade", 5}, {"rich_grade", 2}}));
    PushToRoom(IMServerCommand::SongChoose, R"({"user_name":"阿杰","user_icon":")" + server.Url("/pictures/2.png") +
                                                R"(","song_name":"月亮代表我的心"})");
    Say(4, "今晚的歌太好听了 👏👏 <sprite name=\"1F60D\">");
    Say(5, "<color=#FF8376>@阿杰</color> 下一首一起唱吧，我们合唱《小幸运》好不好？🎶");
    PushToRoom(
        IMServerCommand::UpdateCpState,
        R"({"initiator":{"id":5,"name":"a","icon":")" + server.Url("/pictures/3.png") +
            R"("},"receive":{"id":6,"name":"b","icon":")" + server.Url("/pictures/4.png") +
            R"("},"cp_grade":2,"message":"<color=#FFE500>用户5</color> 与 <color=#FFE500>用户6</color> 结成了CP 💕"})");
    Settle();
    // The picture comes from the test server, so frames run until it arrives. The lines are the
    // notice at 0, the arrival at 1, the song at 2, the two messages at 3 and 4 and the CP line at
    // 5.
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        return Chat().Items()[2]->Root().FindByName("icon_image_view")->InlineStyle().backgroundImage.has_value();
    }));
    Frames(0.2);
    Shot("chat_list");
    ASSERT_EQ(Chat().Items().size(), 6U);
    // The mention is coloured: some pixel of the fifth line's text has the mention colour.
    const auto& canvas = Paint();
    const auto rect = ShownRect(Chat().Items()[4]->ContentLabel()->Root());
    bool coral = false;
    // The canvas has two pixels to a layout unit, so steps of 0.5 visit neighbouring pixels: x =
    // 10.5 reads column 21. Both loops stop at the first match.
    for (float x = rect.x; x < rect.x + rect.width && !coral; x += 0.5F) {
        for (float y = rect.y; y < rect.y + rect.height && !coral; y += 0.5F) {
            const auto c = canvas.PixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2));
            // The mention colour FF8376 is about 1.0, 0.51 and 0.46. The tolerance admits softened
            // glyph edges but not the name's FFE500, whose green is about 0.9 and blue 0.
            coral = std::abs(c.r - 1.0F) < 0.08F && std::abs(c.g - 0x83 / 255.0F) < 0.12F &&
                    std::abs(c.b - 0x76 / 255.0F) < 0.12F;
        }
    }
    EXPECT_TRUE(coral);
    // The arrival shows its two badges from the common package.
    auto* singer = Chat().Items()[1]->Root().FindByName("singer_level_icon");
    ASSERT_NE(singer, nullptr);
    EXPECT_NE(singer->InlineStyle().backgroundImage.value_or(""), "");
}

TEST_F(MessageViewControllerTest, ALineTallerThanTheListScrollsInsideItAndTheNextLineStillShowsAtTheBottom) {
    Frames(MessagePresenter::NoticeHoldSeconds);
    // Members' rich-text tags are kept, so a line may be far taller than the list.
    Say(1, "<size=400>大字</size> <size=400>更大</size>");
    Say(2, "之后的一句");
    Settle();
    const auto list = ShownRect(*Panel().Root().FindByName("message_scrollview"));
    EXPECT_NEAR(list.height, 330, 1) << "the list stretched with its line";
    const auto last = ShownRect(Chat().Items().back()->ContentLabel()->Root());
    // The newest line must lie wholly between the list's top and bottom edges, although the line
    // before it is far taller than the list.
    EXPECT_GE(last.y, list.y);
    EXPECT_LE(last.y + last.height, list.y + list.height + 1) << "the newest line is below the list";
}

}  // namespace
}  // namespace Ulvane::Testing
