// The gift sheet and the outfit popup in the running module at 720 × 1560, over the sandbox,
// driven by taps: the grid and its selection across tabs, received gifts, the outfit options,
// and closing mid-request.
#include "room/panels/SheetScreenFixture.h"
#include "room/panels/gift/GiftBottomPopupView.h"

namespace Ulvane::Testing {
namespace {

// The tests fill `received` before they show the sheet. Left empty, it gives the Receive tab its
// empty view.
class RecordingQueue final : public GiftPanelQueue {
public:
    std::vector<ReceivedGift> ReceivedGifts() const override { return received; }
    void OwnChangeFailed() override { ++failed; }
    std::vector<ReceivedGift> received;
    int failed = 0;
};

// As the sheet is given only its host, the host also has to be the one that takes the request to
// buy diamonds.
class BuyingHost : public BareSheetHost, public BoughtFlowerCallback {
public:
    void BoughtFlower() override { ++asked; }
    int asked = 0;
};

class GiftSheetScreensTest : public RoomSheetScreenFixture<BuyingHost> {
protected:
    void SetUp() override {
        RoomSheetScreenFixture::SetUp();
        MakeRoom(101);
    }
    void TearDown() override {
        sheet.reset();  // the fixture's list holds it until the managers go
        RoomSheetScreenFixture::TearDown();
    }
    // Works only after `SetUp`, since it dereferences the fixture's managers. The catalogue knows
    // every id, so no gift is missing from the grid for want of a definition.
    GiftPanelManagers Managers() {
        return {.roomInfoManager = *room,
                .songManager = *songs,
                .chatManager = *chat,
                .giftQueue = queue,
                .scene = scene,
                .catalogue = [](int id) -> std::optional<Gift3DData> {
                    // Every listed gift has an effect, drawn with the two packed gift pictures.
                    return Gift3DData{.id = id, .icon = id % 2 == 0 ? "Gift_heart" : "Gift_rose"};
                }};
    }
    void Show() {
        sheet = GiftBottomPopupView::Create(Managers(), host);
        RoomSheetScreenFixture::Show(sheet);
    }
    // The index of the gift cell that shows the tick, or -1.
    int TickedCell() {
        // Anything but exactly one tick gives -1, so a second tick left behind by an earlier
        // selection fails a test just as a missing one does.
        const auto ticks = Visible("selected_icon");
        if (ticks.size() != 1) {
            return -1;
        }
        const auto cells = Visible("container");
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const auto& cell = cells[index].rect;
            const auto& tick = ticks[0].rect;
            // The cell is found by the tick's top left corner. The right and bottom edges do not
            // count: a cell from x = 0 with width 100 holds 99 but not 100, so touching cells
            // never both claim a tick.
            if (tick.x >= cell.x && tick.x < cell.x + cell.width && tick.y >= cell.y && tick.y < cell.y + cell.height) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

    std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
    std::shared_ptr<GiftBottomPopupView> sheet;
};

TEST_F(GiftSheetScreensTest, TheSendTabShowsTheGiftsAReceiverAndTheBalance) {
    Show();
    ASSERT_TRUE(Shows("title_label"));
    auto& presenter = sheet->Controller().Presenter();
    // The balance is negative until its answer arrives, so the label is compared only after this
    // wait.
    ASSERT_TRUE(app->WaitUntil([&] { return presenter.DiamondCount.Value() >= 0; }, 10));
    EXPECT_EQ(Text("money_label"), std::to_string(presenter.DiamondCount.Value()) + "钻石");
    EXPECT_EQ(Count("title_label"), static_cast<int>(presenter.GiftList.Value().size()));
    EXPECT_EQ(Text("title_label"), presenter.GiftList.Value()[0].info.name);
    EXPECT_EQ(TickedCell(), 0);
    // No one has tapped a receiver yet. The sheet picks one by itself once the user list is in,
    // and the placeholder text must then be gone.
    ASSERT_TRUE(app->WaitUntil([&] { return presenter.SelectedUserId != GiftPresenter::NoReceiver; }, 10));
    EXPECT_NE(Text("recv_name"), "选择收礼人");
    Shot("gift_sheet");

    // With a single gift on offer there is no second cell to tap, and this part is passed over.
    if (Count("container") > 1) {
        ASSERT_EQ(Tap("container", 1), "");
        EXPECT_EQ(presenter.SelectedIndex, 1);
        EXPECT_EQ(TickedCell(), 1);
    }
    ASSERT_EQ(Tap("recv_container"), "");
    app->Step(15);  // the picker's slide
    EXPECT_TRUE(sheet->Controller().IsSelectUserShowing());
    ASSERT_TRUE(Shows("user_name_label"));
    Shot("gift_sheet_receivers");
}

TEST_F(GiftSheetScreensTest, BackOnTheSendTabTheTickIsTheGiftThatIsSent) {
    Show();
    ASSERT_TRUE(Shows("title_label"));
    auto& presenter = sheet->Controller().Presenter();
    // The test needs a second gift: only a selection other than 0 can show that the Clothes tab
    // really resets it.
    ASSERT_GT(Count("container"), 1);
    ASSERT_EQ(Tap("container", 1), "");
    // The Clothes tab resets the shared selection to its first outfit.
    ASSERT_EQ(Tap("clothes_gift_label"), "");
    // The sample user may own outfits or none, so either the empty view or a first cell ends the
    // wait.
    ASSERT_TRUE(app->WaitUntil([&] { return !Visible("clothes_empty_view").empty() || Count("container") > 0; }, 10));
    EXPECT_EQ(presenter.SelectedIndex, 0);
    Shot("gift_sheet_clothes");
    ASSERT_EQ(Tap("send_gift_label"), "");
    app->Step(2);
    // The tick is compared with the presenter's selection and not with a fixed number. What
    // matters is that the picture and the send agree.
    EXPECT_EQ(TickedCell(), presenter.SelectedIndex) << "the grid shows the gift a send would pay for";
}

TEST_F(GiftSheetScreensTest, TheReceiveTabListsGiftsOldestFirstAndSendsBack) {
    ReceivedGift first;
    first.GiftData.sender = {.id = 3, .name = "小鹿"};
    first.name = "玫瑰";
    first.GiftTime = std::chrono::system_clock::now();
    // A copy, so both gifts have the same time and nothing but their place in the queue sets the
    // order of the rows.
    ReceivedGift second = first;
    second.GiftData.sender = {.id = 4, .name = "阿星"};
    second.GiftData.lucky_bag = GiftSendCmdDataLuckyBag{.name = "幸运福袋"};
    second.name = "爱心";
    queue->received = {first, second};
    Show();
    ASSERT_TRUE(Shows("title_label"));
    ASSERT_EQ(Tap("receive_gift_label"), "");
    ASSERT_TRUE(Shows("send_back_button"));
    EXPECT_EQ(Text("user_name_label"), "小鹿");
    EXPECT_EQ(Text("flower_label", 0), "送给你 玫瑰");
    // A gift out of a lucky bag has the bag's name in front. The first row, without a bag, has no
    // such prefix and no stray space.
    EXPECT_EQ(Text("flower_label", 1), "幸运福袋 送给你 爱心");
    EXPECT_EQ(Count("receive_empty_view"), 0);
    Shot("gift_sheet_received");

    // Index 1 is the second row, from sender 4. Its button must pick that row's sender as the
    // receiver, not the first row's 3.
    ASSERT_EQ(Tap("send_back_button", 1), "");
    app->Step(2);
    EXPECT_EQ(sheet->Controller().Presenter().SelectedUserId, 4);
    EXPECT_TRUE(Shows("title_label")) << "back on the Send tab";
}

TEST_F(GiftSheetScreensTest, TheReceiveTabSaysWhenNothingCame) {
    Show();
    ASSERT_TRUE(Shows("title_label"));
    ASSERT_EQ(Tap("receive_gift_label"), "");
    ASSERT_TRUE(Shows("receive_empty_view"));
    EXPECT_EQ(Count("send_back_button"), 0);
    Shot("gift_sheet_received_empty");
}

TEST_F(GiftSheetScreensTest, TheBuyButtonClosesTheSheetAndAsksTheOpener) {
    Show();
    ASSERT_TRUE(Shows("buy_button"));
    ASSERT_EQ(Tap("buy_button"), "");
    // The sheet does not sell diamonds itself. It closes and asks its host once.
    EXPECT_EQ(host->asked, 1);
    EXPECT_EQ(Count("send_button"), 0);
}

TEST_F(GiftSheetScreensTest, ClosingTheSheetDuringItsRequestsLeavesNoOverlay) {
    sheet = GiftBottomPopupView::Create(Managers(), host);
    // This test shows the sheet without the fixture's helper, to be able to close it at once, so
    // it puts the sheet in the fixture's list by hand.
    sheets.push_back(sheet);
    host->ShowBottomPopupView(sheet);
    sheet->Dismiss();  // the gift, balance and receiver requests are still out
    // As long as the close and the late answers need: the steps finish the slide, and the time
    // after them lets the three requests return to a sheet that is gone.
    app->Step(30);
    app->Pass(2.0);
    EXPECT_EQ(Count("tips"), 0) << "the loading overlay is gone";
    EXPECT_EQ(Count("send_button"), 0);
    EXPECT_EQ(Count("title_label"), 0);
}

// The outfit popup over a suit whose outfits offer fewer periods than the three buttons.
SuitDetailResponse Suit() {
    // The first outfit has two periods, 1 for 10 and 3 for 25, which leaves the third button
    // without one. The second has none at all, the case in which a price lookup by index would run
    // past the end.
    return {.list = {SuitDetailItem{.id = 311,
                                    .gift_id = 31,
                                    .name = "礼服",
                                    .icon = "Gift_rose",
                                    .price = {{.price = 10, .expire = 1}, {.price = 25, .expire = 3}}},
                     SuitDetailItem{.id = 312, .gift_id = 31, .name = "便装", .icon = "Gift_heart", .price = {}}}};
}

TEST_F(GiftSheetScreensTest, TheOutfitPopupShowsOnlyTheOptionsAnOutfitHas) {
    std::vector<GiftClothesOperate> chosen;
    // The callback holds `chosen` by reference, so the vector is declared before the popup and
    // outlives the test's hold on it.
    auto popup = FullScreenPopupView::Create<GiftClothesViewController>(
        false, Suit(), [&](const GiftClothesOperate& operate) { chosen.push_back(operate); });
    popup->Show();
    app->Step(10);
    EXPECT_EQ(Count("oneday_button"), 1);
    EXPECT_EQ(Count("threeday_button"), 1);
    EXPECT_EQ(Count("sevenday_button"), 0) << "the outfit has two periods";
    EXPECT_EQ(Text("diamond_label"), "10");
    // The first argument of `Create` decides this word: `false` makes it a present, `true` in the
    // next test a purchase.
    EXPECT_EQ(Text("giftclothes_button"), "赠送");
    ASSERT_EQ(Tap("threeday_button"), "");
    EXPECT_EQ(Text("diamond_label"), "25");
    Shot("gift_outfit_popup");

    // The second outfit offers no period: nothing to buy, and no confirm goes out.
    ASSERT_EQ(Tap("clothes_view", 1), "");
    // The three-day choice at index 1 is not carried over to the next outfit, which may have no
    // such period.
    EXPECT_EQ(popup->ValidityTimeIdx(), 0);
    EXPECT_EQ(Count("oneday_button"), 0);
    EXPECT_EQ(Count("diamond_label"), 0) << "no price without a period";
    ASSERT_EQ(Tap("giftclothes_button"), "");
    EXPECT_TRUE(chosen.empty());
    // With nothing to buy the button does not close the popup either, so the user can still go
    // back to the other outfit.
    EXPECT_TRUE(popup->IsShowing());
    popup->Dismiss();
    app->Step(10);
}

TEST_F(GiftSheetScreensTest, ADoubleTapOnConfirmBuysOnce) {
    std::vector<GiftClothesOperate> chosen;
    auto popup = FullScreenPopupView::Create<GiftClothesViewController>(
        true, Suit(), [&](const GiftClothesOperate& operate) { chosen.push_back(operate); });
    popup->Show();
    app->Step(10);
    EXPECT_EQ(Text("giftclothes_button"), "购买");
    ASSERT_EQ(Tap("giftclothes_button"), "");
    // The result is ignored on purpose, since the fading button may or may not still take a tap.
    // The direct `Confirm` below makes the second attempt certain either way.
    Tap("giftclothes_button");  // during the popup's fade
    popup->Confirm();
    app->Step(10);
    ASSERT_EQ(chosen.size(), 1U);
    // Nothing was chosen before the confirm, so this is the starting selection: the first outfit,
    // 311, with its first period, 1 for a price of 10.
    EXPECT_EQ(chosen[0].outfitid, 311);
    EXPECT_EQ(chosen[0].price, 10);
    EXPECT_EQ(chosen[0].validtime, 1);
}

TEST_F(GiftSheetScreensTest, ASuitWithoutOutfitsOffersNothing) {
    std::vector<GiftClothesOperate> chosen;
    auto popup = FullScreenPopupView::Create<GiftClothesViewController>(
        false, SuitDetailResponse{}, [&](const GiftClothesOperate& operate) { chosen.push_back(operate); });
    popup->Show();
    app->Step(10);
    // With an empty list there is no selected outfit to read. The confirm below must therefore do
    // nothing, and the callback must stay silent.
    EXPECT_EQ(Count("clothes_view"), 0);
    EXPECT_EQ(Count("oneday_button"), 0);
    ASSERT_EQ(Tap("giftclothes_button"), "");
    EXPECT_TRUE(chosen.empty());
    popup->Dismiss();
    app->Step(10);
}

}  // namespace
}  // namespace Ulvane::Testing
