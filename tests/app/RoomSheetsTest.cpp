// The sheets of a room, opened from both main screens through the installed opener in the
// running module over the sandbox: a gift sent from the gift sheet plays in the room, the
// action list and the black list open where the room asks for them, the lucky bag counts
// down beside the chat, and every sheet closed in the middle of its requests leaves nothing.
#include "app/RoomSheets.h"

#include "support/LogGuard.h"
#include "support/app/HeadlessApp.h"

#include "desktop/ScreenProbe.h"
#include "foundation/AccountManager.h"
#include "foundation/NotificationCenter.h"
#include "host/NativeAction.h"
#include "platform/base/Lifetime.h"
#include "platform/render/Canvas.h"
#include "platform/toolkit/Element.h"
#include "room/panels/gift/GiftBottomPopupView.h"
#include "room/screens/Karaoke.h"
#include "room/screens/KaraokePresenter.h"
#include "room/screens/chatmode/ChatModeViewController.h"
#include "room/screens/main/KaraokeViewController.h"
#include "sandbox/SandboxServer.h"
#include "ui/OnScreenKeyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ulvane::Testing {
namespace {

// Each test calls Enter itself, because the room and the account differ from test to test. The
// helpers below read `app`, so none of them may run before Enter has made it.
class RoomSheetsTest : public ::testing::Test {
protected:
    // An ASSERT that fails in here returns from Enter alone, and the test body that called it
    // still goes on. The waits run from coarse to fine: the scene, a button of the room's screen,
    // the join in the log, then the overlay.
    void Enter(std::optional<int> roomId = std::nullopt, int user = 1) {
        app = std::make_unique<HeadlessApp>(
            HeadlessAppSettings{.user = user, .room = roomId, .width = 360, .height = 780});
        ASSERT_TRUE(app->WaitUntil([&] { return app->SceneName() == "ktv"; }, 60));
        ASSERT_TRUE(app->WaitForName("more_button", 30));
        ASSERT_TRUE(app->WaitUntil(
            [] {
                // The join is read from the log, so rewording the logged line that holds these
                // characters makes Enter time out in every test.
                const auto logged = LoggedSince(Platform::LogLevel::Info);
                return std::ranges::any_of(
                    logged, [](const std::string& line) { return line.find("加入组") != std::string::npos; });
            },
            30));
        // The join's overlay goes once the room is joined.
        ASSERT_TRUE(app->WaitUntil([&] { return Count("tips") == 0; }, 30));
    }
    // `app` is still null when a test ends before Enter made it.
    void TearDown() override {
        if (app) {
            app->Close();
        }
    }
    // Null when there is no Karaoke instance or when the open main screen is not a
    // BaseViewController.
    std::shared_ptr<BaseViewController> Screen() const {
        auto* scene = Karaoke::Instance();
        return scene != nullptr ? std::dynamic_pointer_cast<BaseViewController>(scene->OpenMainScreen()) : nullptr;
    }
    // Needs one of the two main screens open: the karaoke screen is tried first, and the chat-mode
    // cast after it is used without a null check.
    KaraokeManagers& Managers() const {
        if (const auto karaoke = std::dynamic_pointer_cast<KaraokeViewController>(Screen())) {
            return karaoke->Managers();
        }
        return std::dynamic_pointer_cast<ChatModeViewController>(Screen())->Managers();
    }
    // Counts exact name matches among what the probe reports as visible, so an element that is in
    // the tree but not shown adds nothing.
    int Count(std::string_view name) const {
        const auto shown = app->Screen().Visible();
        return static_cast<int>(std::ranges::count_if(shown, [&](const auto& item) { return item.name == name; }));
    }
    std::string Text(std::string_view name) const {
        const auto found = app->Screen().FindByName(name);
        return found ? found->text : "(none)";
    }
    // The second passes and the frame is painted whether or not a folder is set, so a test runs
    // through the same states with and without ULVANE_SHOTS. Only the writing of the PNG depends
    // on it.
    void Shot(const std::string& name) {
        app->Pass(1.0);
        const auto& frame = app->Paint();
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(frame.WritePng(std::filesystem::path(folder) / (name + ".png")));
        }
    }

    std::unique_ptr<HeadlessApp> app;
};

TEST_F(RoomSheetsTest, AGiftSentFromTheGiftButtonPlaysInTheRoom) {
    Enter();
    auto* gifts = Managers().GetGiftManager();
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(app->Tap("gift_button"), "");
    ASSERT_TRUE(app->WaitForName("send_button", 10));
    // The first receiver list picks who gets it.
    ASSERT_TRUE(app->WaitUntil([&] { return Text("recv_name") != "选择收礼人"; }, 10));
    Shot("room_gift_sheet");
    ASSERT_EQ(app->Tap("send_button"), "");
    // A poll may catch the gift while it still waits or once it plays, so either place counts.
    EXPECT_TRUE(app->WaitUntil([&] { return !gifts->Playing().empty() || !gifts->Queue().empty(); }, 10))
        << "the room's queue plays the gift that came back";
}

TEST_F(RoomSheetsTest, DiamondsBoughtFromTheGiftSheetAskAfterTheHostsPayment) {
    Enter();
    ASSERT_EQ(app->Tap("gift_button"), "");
    ASSERT_TRUE(app->WaitForName("buy_button", 10));
    ASSERT_EQ(app->Tap("buy_button"), "");
    ASSERT_TRUE(app->WaitForName("wx_pay_container", 10));
    app->Step(15);  // the slide
    Shot("room_diamond_purchase");
    ASSERT_EQ(app->Tap("wx_pay_container"), "");
    ASSERT_EQ(app->Tap("ok_button"), "");
    // The host's payment pauses the room and resumes it; the room tells the purchase.
    EXPECT_TRUE(app->WaitForText("您支付完成了么？", 10));
}

TEST_F(RoomSheetsTest, AWearRequestFailingAfterItsSheetClosedLetsTheRoomsGiftsGoOn) {
    Enter();
    auto* gifts = Managers().GetGiftManager();
    ASSERT_NE(gifts, nullptr);
    // A gift waits behind the own outfit change.
    AccountManager::Instance().SetIsMySelfChangeClothes(true);
    // The gift is built from empty command data, since only its place in the queue matters here.
    gifts->InsertGift(std::make_shared<SendGiftData>(GiftSendCmdData{}, std::nullopt));
    gifts->DoNextLivebroadcastGiftAction();
    app->Step(5);
    // Without this check the empty queue at the end would prove nothing: the gift has to be still
    // waiting after five steps with the outfit flag set.
    ASSERT_EQ(gifts->Queue().size(), 1U);

    // Opened through RoomSheets::Show instead of a tap, because the test needs the typed view to
    // reach its presenter.
    const auto sheet =
        std::dynamic_pointer_cast<GiftBottomPopupView>(RoomSheets::Show(RoomSheet::Gift, *Screen(), Managers()));
    ASSERT_NE(sheet, nullptr);
    app->Step(2);
    sheet->Controller().Presenter().ChangeClothes();  // nothing chosen: the request fails
    // No step runs between the request and Destroy, so the sheet gets no frame of its own in which
    // to deal with the failure.
    sheet->Destroy();
    EXPECT_TRUE(app->WaitUntil([&] { return gifts->Queue().empty(); }, 5)) << "the waiting gift had its turn";
    // The flag is process-wide, and left set it would go on holding back the gifts of the room.
    EXPECT_FALSE(AccountManager::Instance().IsMySelfChangeClothes());
}

TEST_F(RoomSheetsTest, TheActionListTheBlackListAndTheLuckyBagOpenInTheRoom) {
    Enter();
    EXPECT_TRUE(app->WaitForName("count_down_label", 10)) << "the lucky bag beside the chat";
    ASSERT_EQ(app->Tap("action_button"), "");
    ASSERT_TRUE(app->WaitForName("action_grid_view", 10));
    EXPECT_TRUE(app->WaitUntil([&] { return Count("title_label") == 5; }, 5)) << "the default scene's actions";
    Shot("room_action_list");
    // Several elements share this name, so the index picks the first of them.
    ASSERT_EQ(app->Tap("container", 0), "");  // an action is done and the sheet closes
    app->Step(20);

    // The black list has no button in this test. Posting the notification takes the route by which
    // the room itself asks for the sheet.
    NotificationCenter::Default().Post(std::string(KaraokeViewController::ShowBlackListNotification));
    ASSERT_TRUE(app->WaitForName("cancel_button", 10));
    Shot("room_black_list");
}

TEST_F(RoomSheetsTest, AnAtTypedInTheChatPicksAUserOfTheRoom) {
    Enter();
    ASSERT_EQ(app->Tap("message_button"), "");
    ASSERT_TRUE(app->WaitUntil([] { return OnScreenKeyboard::Current() != nullptr; }, 5));
    // The text is set in one go, and its closing "@" is what brings up the picker.
    OnScreenKeyboard::Current()->SetText("hi@");
    ASSERT_TRUE(app->WaitForName("user_name_label", 10)) << "the receiver picker over the room's users";
    app->Step(12);
    // The first row of the sheet, in the lower half, under the room's own labels of that name.
    std::optional<ScreenProbe::Shown> row;
    for (int index = 0; !row && index < 12; ++index) {
        const auto found = app->Screen().FindByName("user_name_label", index);
        // The screen is 780 high, so 390 is its middle. Labels above it belong to the room and are
        // passed over; the first one below it is the sheet's. The bound of 12 ends the search when
        // no label lies that low.
        if (found && found->rect.y > 390) {
            row = found;
        }
    }
    ASSERT_TRUE(row);
    const auto name = row->text;
    ASSERT_EQ(app->Screen().Tap(*row), "");
    app->Step(2);
    // The picker took the place of the keyboard, so the text can be read only once a keyboard is
    // current again.
    ASSERT_TRUE(app->WaitUntil([] { return OnScreenKeyboard::Current() != nullptr; }, 5));
    // The typed "@" is replaced, not added to: "hi@" with a user named Bo becomes "hi", a coloured
    // "@", a coloured "Bo" and a closing space. The sign and the name each have their own colour
    // tag.
    EXPECT_EQ(OnScreenKeyboard::Current()->Text(), "hi<color=#FF8376>@</color><color=#FF8376>" + name + "</color> ");
}

TEST_F(RoomSheetsTest, EverySheetClosedDuringItsRequestsLeavesNoOverlay) {
    Enter();
    const auto screen = Screen();
    ASSERT_NE(screen, nullptr);
    for (const auto sheet : {RoomSheet::RoomSetting, RoomSheet::Gift, RoomSheet::ActionList, RoomSheet::BlackList,
                             RoomSheet::ChooseRecommendSong}) {
        const auto shown = RoomSheets::Show(sheet, *screen, Managers());
        ASSERT_NE(shown, nullptr) << static_cast<int>(sheet);
        // One step lets the sheet open and send its requests, and the dismissal follows before
        // they have had time to settle. The thirty steps and the second after it give late answers
        // the chance to put an overlay back.
        app->Step(1);
        shown->Dismiss();
        app->Step(30);
        app->Pass(1.0);
        EXPECT_EQ(Count("tips"), 0) << "sheet " << static_cast<int>(sheet);
        // The shared pointer keeps the sheet readable after it has left the screen.
        EXPECT_TRUE(shown->IsDismissing());
    }
    EXPECT_EQ(Count("send_button"), 0);
    EXPECT_EQ(Count("cancel_button"), 0);
    EXPECT_EQ(app->Tap("gift_button"), "") << "the room takes taps again";
}

TEST_F(RoomSheetsTest, AFamilyRoomTakesAVisitorsApplicationAndTheSharePreviewShowsTheHostsPicture) {
    Enter(107, 8);  // the family room; account 8 is not in the family
    // Fetches the recorded actions afresh on each call, so the same lambda serves for counts
    // before and after a tap.
    const auto asked = [&](std::string_view action) {
        const auto actions = app->Host().Actions();
        return std::ranges::count(actions, std::string(action));
    };
    ASSERT_EQ(Count("joinfamily_button"), 1);
    ASSERT_EQ(app->Tap("joinfamily_button"), "");
    ASSERT_TRUE(app->WaitForName("apply_button", 10)) << "the family application";
    Shot("room_family_apply");
    ASSERT_EQ(app->Tap("cancel_button"), "");
    EXPECT_TRUE(app->WaitUntil([&] { return Count("apply_button") == 0; }, 5));

    // The room's screenshot is a green picture; the desktop host hands it back as its share picture.
    constexpr Platform::Color green{0.2F, 0.8F, 0.3F, 1};
    // The taker is set on the class, not on one room, so it captures the colour by value and stays
    // usable after this test's locals are gone. It calls `done` at once, with the finished PNG.
    KaraokePresenter::SetScreenShotTaker([green](std::function<void(std::vector<std::uint8_t>)> done) {
        Platform::Canvas shot(90, 160);
        shot.ClearArea({0, 0, 90, 160}, green);
        done(shot.EncodePng());
    });
    EXPECT_EQ(Count("top_image"), 0) << "no preview before a share";
    ASSERT_EQ(app->Tap("share_button"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Count("top_image") == 1; }, 20)) << "the host's picture in the preview";
    EXPECT_EQ(asked(NativeAction::GetShareData), 1);
    Shot("room_share_preview");
    const auto picture = app->Screen().FindByName("top_image");
    ASSERT_TRUE(picture);
    const auto& frame = app->Paint();
    // Element rectangles are in the 360-wide layout, while the painted frame may be larger. With a
    // frame 720 wide the scale is 2, and a centre at x = 180 is read from pixel 360.
    const float scale = static_cast<float>(frame.Width()) / 360;
    const auto shown = frame.PixelAt(static_cast<int>((picture->rect.x + picture->rect.width / 2) * scale),
                                     static_cast<int>((picture->rect.y + picture->rect.height / 2) * scale));
    EXPECT_NEAR(shown.g, green.g, 0.05) << "the preview paints the host's picture";
    EXPECT_NEAR(shown.r, green.r, 0.05);
    // Index 1 is the second button of that name; index 0 was the toolbar's, tapped above.
    ASSERT_EQ(app->Tap("share_button", 1), "") << "the preview's own button, over the toolbar's";
    EXPECT_TRUE(app->WaitUntil([&] { return asked(NativeAction::ShareImagePath) == 1; }, 5));
    EXPECT_EQ(Count("top_image"), 0) << "the preview goes once its picture is shared";
}

TEST_F(RoomSheetsTest, AnEntranceVideoShowsItsPicturesOverTheRoomWithTheWelcome) {
    Enter();
    auto* karaoke = Karaoke::Instance();
    ASSERT_NE(karaoke, nullptr);
    // The counter and the list below are shared and captured by value, so a callback that comes
    // after the test body has ended still writes to live memory.
    const auto ended = std::make_shared<int>(0);
    // The room's display state: the video playing, then the entrance over.
    const Platform::Lifetime states;
    const auto told = std::make_shared<std::vector<int>>();
    karaoke->EnterCompleteAct.Set(states, [told](int type) { told->push_back(type); });
    karaoke->PlayRcVideo(app->Server().Origin() + "/unity/assets/rc/welcome.mp4", "阿杰", true, [ended] { ++*ended; });
    // Searches the whole tree and not just the visible elements, which is why the last check can
    // still read the surface after it has stopped showing.
    const auto surface = [&] { return Screen()->GetView().Root().FindByName("rc_video_display"); };
    ASSERT_TRUE(app->WaitUntil([&] { return Count("rc_video_display") == 1; }, 15));
    std::set<std::string> pictures;
    EXPECT_TRUE(app->WaitUntil(
        [&] {
            // The set keeps distinct values only, so more than three of them means the picture
            // really changed. The empty value may be one of the four, which leaves at least three
            // pictures.
            pictures.insert(surface()->InlineStyle().backgroundImage.value_or(""));
            return pictures.size() > 3;
        },
        10))
        << "the clip's pictures, one after another";
    EXPECT_TRUE(app->WaitForText("闪耀登场", 5));
    Shot("room_entrance_video");
    EXPECT_EQ(*told, std::vector<int>{4}) << "told once the clip starts";
    ASSERT_TRUE(app->WaitUntil([&] { return *ended == 1; }, 30));
    // The list keeps order and repeats, so this also proves that neither state was told twice.
    EXPECT_EQ(*told, (std::vector<int>{4, 1}));
    EXPECT_EQ(Count("rc_video_display"), 0);
    EXPECT_EQ(surface()->InlineStyle().backgroundImage.value_or(""), "") << "the last picture goes with the clip";
}

TEST_F(RoomSheetsTest, TheChatModeScreenOpensTheSameSheets) {
    Enter(102);  // a chat-mode room
    // Checked before anything else, because Managers would work with either screen and the test
    // could otherwise pass on the wrong one.
    ASSERT_NE(std::dynamic_pointer_cast<ChatModeViewController>(Screen()), nullptr);
    EXPECT_EQ(Count("count_down_label"), 0) << "no lucky bag in a chat-mode room";
    ASSERT_EQ(app->Tap("gift_button"), "");
    ASSERT_TRUE(app->WaitForName("send_button", 10));
    Shot("chatmode_gift_sheet");
}

}  // namespace
}  // namespace Ulvane::Testing
