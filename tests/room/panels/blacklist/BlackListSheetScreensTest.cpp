// The black list sheet in the running module at 720 × 1560, over the sandbox: the owner's
// blocked users, un-blocking in place, the empty note, the paging rule of its rows, and
// closing mid-request.
#include "room/panels/SheetScreenFixture.h"
#include "room/panels/blacklist/BlackListBottomPopupView.h"

#include "platform/render/Image.h"
#include "platform/toolkit/Panel.h"
#include "ui/ImageCache.h"

namespace Ulvane::Testing {
namespace {

// Signed in as `user`, on the black list of `owner` (0: the signed-in user's own).
class BlackListSheetScreensTest : public RoomSheetScreenFixture<> {
protected:
    // Both fields must be set before this runs: the base reads `user` through Settings() while it
    // starts the app, and MakeRoom reads `owner`. The module's own room stays underneath; the
    // sheet works on this separate room 101.
    void SetUp() override {
        RoomSheetScreenFixture::SetUp();
        MakeRoom(101, owner);
    }
    void TearDown() override {
        sheet.reset();  // the fixture's list holds it until the managers go
        RoomSheetScreenFixture::TearDown();
    }
    HeadlessAppSettings Settings() const override { return {.user = user, .width = 360, .height = 780}; }
    // Hides the base's Show(sheet), hence the qualified call, which also registers the sheet for
    // destruction ahead of the managers and steps the app while it slides in. Needs the room made
    // in SetUp.
    void Show() {
        sheet = BlackListBottomPopupView::Create(*room);
        RoomSheetScreenFixture::Show(sheet);
    }

    int user = 1;  // the sandbox's account 1 has blocked two users
    int owner = 0;
    std::shared_ptr<BlackListBottomPopupView> sheet;
};

TEST_F(BlackListSheetScreensTest, TheBlockedUsersAreListedAndUnblockedInPlace) {
    Show();
    ASSERT_TRUE(Shows("cancel_button"));
    ASSERT_EQ(Count("user_name_label"), 2);
    EXPECT_EQ(Text("cancel_button", 0), "取消拉黑");
    EXPECT_EQ(Text("cancel_button", 1), "取消拉黑");
    EXPECT_EQ(Count("empty_view"), 0);
    Shot("black_list");

    // Kept to compare after the tap: the same name in row 0 shows that the list was neither
    // reordered nor shortened.
    const auto name = Text("user_name_label", 0);
    ASSERT_EQ(Tap("cancel_button", 0), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Text("cancel_button", 0) == "已取消"; }, 10));
    EXPECT_EQ(Count("user_name_label"), 2) << "an un-blocked user stays listed";
    EXPECT_EQ(Text("user_name_label", 0), name);
    EXPECT_EQ(Text("cancel_button", 1), "取消拉黑");
    EXPECT_EQ(Count("tips"), 0) << "the loading overlay is gone";
    Shot("black_list_unblocked");

    ASSERT_EQ(Tap("close_container"), "");
    app->Step(15);
    EXPECT_EQ(Count("user_name_label"), 0);
}

class EmptyBlackListSheetScreensTest : public BlackListSheetScreensTest {
protected:
    // The assignments come first because the base SetUp signs in and makes the room from them; set
    // afterwards, they would change nothing. A nonzero owner is passed on as the room's owner
    // instead of the signed-in account.
    void SetUp() override {
        user = 2;       // an administrator
        owner = 10003;  // who blocked nobody
        BlackListSheetScreensTest::SetUp();
    }
};

TEST_F(EmptyBlackListSheetScreensTest, NobodyBlockedShowsTheNote) {
    Show();
    ASSERT_TRUE(Shows("empty_view"));
    EXPECT_EQ(Count("cancel_button"), 0);
    Shot("black_list_empty");
}

TEST_F(BlackListSheetScreensTest, ClosingDuringTheFirstPageLeavesNoOverlay) {
    // Shown by hand, since Show() steps the app twelve times and the first page could arrive in
    // that time. Adding the sheet to `sheets` still leaves its destruction to TearDown.
    sheet = BlackListBottomPopupView::Create(*room);
    sheets.push_back(sheet);
    host->ShowBottomPopupView(sheet);
    app->Step(1);
    sheet->Dismiss();  // the first page is still out
    // Gives the answer time to arrive after the dismissal, so that a late page which brought back
    // rows or the loading overlay would be seen below.
    app->Step(30);
    app->Pass(2.0);
    EXPECT_EQ(Count("tips"), 0);
    EXPECT_EQ(Count("user_name_label"), 0);
    EXPECT_EQ(Count("close_container"), 0);
}

// A finger's tap in the middle of `target`, a part of `row`, which `panel` lays out alone.
void TapIn(Platform::Panel& panel, View& row, View& target) {
    // The row must be in the panel and laid out by Update() before its world rectangle can be
    // read. The fixed 360 by 64 size fits the 360 by 100 panel the caller makes, so the tap lands
    // inside it.
    panel.Root().Add(row.RootPointer());
    row.Root().SetStyleText("width: 360px; height: 64px");
    panel.Update();
    const auto box = target.Root().WorldRect();
    // Down and up hit the same point, which makes a tap and not a drag: a box at x 260 that is 80
    // wide is pressed at x 300.
    panel.SendPointer(Platform::PointerEventType::Down, box.x + box.width / 2, box.y + box.height / 2);
    panel.SendPointer(Platform::PointerEventType::Up, box.x + box.width / 2, box.y + box.height / 2);
}

// Stands in for the presenter and sends no request: it only keeps the (user id, row index) pairs
// of the un-block taps and counts the page requests, so a test can tell which binding asked.
class CountingCallback final : public BlackListAdapterCallback {
public:
    void CancelClick(BlackListAdapter&, const RoomBlackListUserModel& model, int index) override {
        canceled.emplace_back(model.id, index);
    }
    void LoadMore(BlackListAdapter&) override { ++loads; }
    std::vector<std::pair<int, int>> canceled;
    int loads = 0;
};

TEST_F(BlackListSheetScreensTest, OnlyTheLastNineRowsOfElevenOrMoreAskForTheNextPage) {
    struct Case {
        int rows;
        std::vector<int> asking;  // rows whose binding asks for the next page
    };
    // From eleven rows on, the first asking row is the count minus nine: 11 - 9 = 2 and 14 - 9 =
    // 5. Ten rows ask for nothing, although row 1 would satisfy the same sum.
    for (const auto& [rows, asking] :
         std::vector<Case>{{10, {}}, {11, {2, 3, 4, 5, 6, 7, 8, 9, 10}}, {14, {5, 6, 7, 8, 9, 10, 11, 12, 13}}}) {
        auto callback = std::make_shared<CountingCallback>();
        List<RoomBlackListUserModel> users;
        for (int id = 0; id < rows; ++id) {
            // The id equals the row index, and row 1 starts out canceled for the tap after the
            // loop.
            users.push_back({.id = id, .name = "用户" + std::to_string(id), .canceled = id == 1});
        }
        BlackListAdapter adapter(callback, users);
        Platform::Panel panel(360, 100);
        auto view = adapter.MakeItem();
        std::vector<int> asked;
        for (int row = 0; row < rows; ++row) {
            // Comparing the count around each binding ties a request to the row that caused it.
            const int before = callback->loads;
            adapter.BindItem(*view, row);
            if (callback->loads != before) {
                asked.push_back(row);
            }
        }
        EXPECT_EQ(asked, asking) << rows << " rows";
        // The loop left the view bound to the last row, 13 of 14 for instance. Binding it to row 1
        // again must also redirect its button, which the pair (1, 1) confirms.
        adapter.BindItem(*view, 1);
        EXPECT_EQ(view->CancelButton->Text(), "已取消");
        TapIn(panel, *view, *view->CancelButton);
        ASSERT_EQ(callback->canceled.size(), 1U) << "a canceled row sends the un-block again";
        EXPECT_EQ(callback->canceled[0], std::make_pair(1, 1));
    }
}

TEST_F(BlackListSheetScreensTest, ARowReboundForAUserWithoutAPictureShowsNone) {
    const std::string address = "https://content.example/icons/a.png";
    const auto picture = Image::FromPixels(Platform::Image::FromPixels(1, 1, {0xFF000000}));
    // With the picture already in the cache, binding shows it at once and the check below needs no
    // wait.
    ImageCache::Instance().Add(address, picture);
    BlackListAdapter adapter(std::make_shared<CountingCallback>(),
                             List<RoomBlackListUserModel>{{.id = 1, .name = "有头像", .icon = address},
                                                          {.id = 2, .name = "没头像", .icon = ""}});
    // One view is bound twice, the way a list reuses its rows, so anything the second binding does
    // not reset would carry over from the first user.
    auto view = adapter.MakeItem();
    adapter.BindItem(*view, 0);
    ASSERT_EQ(view->UserIconImageView->GetImage(), picture);
    adapter.BindItem(*view, 1);
    EXPECT_EQ(view->UserIconImageView->GetImage(), nullptr) << "the row keeps the earlier user's picture";
}

}  // namespace
}  // namespace Ulvane::Testing
