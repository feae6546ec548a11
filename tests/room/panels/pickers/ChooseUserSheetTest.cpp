// The room-user picker in the running module at 720 × 1560, over the sandbox's room 101
// (the signed-in owner and three seated sample guests), driven by taps: invitations refused
// and sent, the per-row actions of the full list by role, the empty room, and the seat bar
// opening it.
#include "room/panels/SheetScreenFixture.h"
#include "room/panels/pickers/ChooseUserBottomPopupView.h"
#include "room/screens/Karaoke.h"
#include "room/screens/main/KaraokeViewController.h"

#include "foundation/AccountManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Ulvane::Testing {
namespace {

class ChooseUserSheetTest : public RoomSheetScreenFixture<> {
protected:
    void SetUp() override {
        RoomSheetScreenFixture::SetUp();
        ASSERT_TRUE(app->WaitUntil([] { return MainScreen() != nullptr; }, 60));
        self = AccountManager::Instance().GetAccount()->Id;
    }

    static std::shared_ptr<KaraokeViewController> MainScreen() {
        auto* scene = Karaoke::Instance();
        return scene != nullptr ? std::dynamic_pointer_cast<KaraokeViewController>(scene->OpenMainScreen()) : nullptr;
    }
    // The room's own managers: the owner's, joined to the sandbox's broker.
    ChooseUserManagers RoomManagers() {
        auto& managers = MainScreen()->Managers();
        return {managers.GetRoomInfoManager(), managers.GetChatManager(), managers.GetImManager()};
    }
    // Managers of a viewer who does not own room `roomId`, on a messaging fake.
    ChooseUserManagers ViewerManagers(int roomId = 101) {
        MakeRoom(roomId, 1);
        return {*room, *chat, *im};
    }

    ChooseUserBottomPopupView& Open(ChooseUserManagers managers, ChooseUserType type, int seat,
                                    std::optional<ChoosenSongItem> item = std::nullopt) {
        auto sheet = ChooseUserBottomPopupView::Create(managers, type, seat, std::move(item));
        sheets.push_back(sheet);
        host->ShowBottomPopupView(sheet);
        app->Step(12);  // the slide
        auto& presenter = sheet->Controller().Presenter();
        EXPECT_TRUE(
            app->WaitUntil([&] { return !presenter.roomUserList.Value().empty() || Count("empty_view") > 0; }, 10));
        app->Step(2);
        return *sheet;
    }
    static std::vector<RoomUserItem> Users(ChooseUserBottomPopupView& sheet) {
        return sheet.Controller().Presenter().roomUserList.Value().Items();
    }
    static int RowOf(ChooseUserBottomPopupView& sheet, int userId) {
        const auto users = Users(sheet);
        for (std::size_t row = 0; row < users.size(); ++row) {
            if (users[row].id == userId) {
                return static_cast<int>(row);
            }
        }
        return -1;
    }
    // The first user of the list other than the signed-in one, after `skip` others.
    int Other(ChooseUserBottomPopupView& sheet, int skip = 0) {
        for (const auto& user : Users(sheet)) {
            if (user.id != self && skip-- == 0) {
                return user.id;
            }
        }
        ADD_FAILURE() << "too few users in the room";
        return 0;
    }
    // Seats exactly `userId` on guest seat 0 of `chatManager`, as a seat list would.
    static void SeatOnly(ChatManager& chatManager, int userId) {
        List<ChatUser> seats;
        for (int seat = 0; seat < ChatManager::SeatCount; ++seat) {
            seats.push_back(seat == 0 ? ChatUser{.Id = userId, .Name = "seated", .microphone_state = 0} : ChatUser{});
        }
        chatManager.UpdateAllUser(seats);
    }
    // Which rows show a visible element of `name`, by their place in the list: the row whose
    // name is nearest in height.
    std::vector<int> RowsShowing(std::string_view name) {
        std::vector<int> rows;
        const auto names = Visible("user_name_label");
        const auto middle = [](const auto& shown) { return shown.rect.y + shown.rect.height / 2; };
        for (const auto& shown : Visible(name)) {
            const auto nearest = std::ranges::min_element(
                names, {}, [&](const auto& line) { return std::abs(middle(line) - middle(shown)); });
            rows.push_back(static_cast<int>(nearest - names.begin()));
        }
        return rows;
    }
    // Binds the rows again, as a new list does.
    static void Rebind(ChooseUserBottomPopupView& sheet) {
        auto& users = sheet.Controller().Presenter().roomUserList;
        users.Post(List<RoomUserItem>(users.Value().Items()));
    }
    bool Toasted(std::string_view text) { return app->WaitForText(text, 3); }

    int self = 0;
};

TEST_F(ChooseUserSheetTest, ASeatInvitationRefusesSelfSeatedAndInvitedUsersAndInvitesTheRest) {
    const auto managers = RoomManagers();
    auto& sheet = Open(managers, ChooseUserType::VIPSeatInvite, 3);
    const auto users = Users(sheet);
    ASSERT_GE(users.size(), 3U);
    EXPECT_EQ(Count("user_name_label"), static_cast<int>(users.size()));
    for (const auto* hidden : {"follow_button", "stop_chat_button", "remove_user_button", "selected_button"}) {
        EXPECT_EQ(Count(hidden), 0) << hidden;
    }
    EXPECT_EQ(Text("title_label"), "邀请上麦");
    Shot("choose_user_invite");

    ASSERT_EQ(Tap("user_name_label", RowOf(sheet, self)), "");
    EXPECT_TRUE(Toasted("不能邀请自己!"));
    EXPECT_FALSE(managers.chatManager.IsInviting(self));

    const int seated = Other(sheet);
    const int free = Other(sheet, 1);
    SeatOnly(managers.chatManager, seated);
    ASSERT_EQ(Tap("user_name_label", RowOf(sheet, seated)), "");
    EXPECT_TRUE(Toasted("当前用户在贵宾席，不用重复邀请!"));
    EXPECT_FALSE(sheet.IsDismissing());

    ASSERT_EQ(Tap("user_name_label", RowOf(sheet, free)), "");
    EXPECT_TRUE(Toasted("邀请发送成功"));
    EXPECT_TRUE(managers.chatManager.IsInviting(free));
    EXPECT_EQ(managers.chatManager.FindInvitingSeatIndex(free), 3);
    EXPECT_TRUE(sheet.IsDismissing());

    // Again from another seat: already invited. Without a seat: nothing to invite to.
    auto& again = Open(managers, ChooseUserType::VIPSeatInvite, 4);
    ASSERT_EQ(Tap("user_name_label", RowOf(again, free)), "");
    EXPECT_TRUE(Toasted("当前用户在邀请中，不用重复邀请!"));
    EXPECT_FALSE(again.IsDismissing());
    again.Dismiss();
    app->Step(12);
    auto& seatless = Open(managers, ChooseUserType::VIPSeatInvite, -1);
    ASSERT_EQ(Tap("user_name_label", RowOf(seatless, Other(seatless, 2))), "");
    EXPECT_TRUE(Toasted("没有当前席位信息"));
    EXPECT_FALSE(seatless.IsDismissing());
}

TEST_F(ChooseUserSheetTest, AViewerWhoIsNotTheOwnerIsRefusedAndTheSheetStaysOpen) {
    const auto managers = ViewerManagers();
    auto& sheet = Open(managers, ChooseUserType::VIPSeatInvite, 3);
    const int user = Other(sheet);
    ASSERT_EQ(Tap("user_name_label", RowOf(sheet, user)), "");
    // The refusal goes to the error toast, which shows no failure of its own making.
    EXPECT_TRUE(app->WaitUntil(
        [] {
            return std::ranges::any_of(LoggedSince(Platform::LogLevel::Info), [](const std::string& line) {
                return line.find("只有房主可以邀请") != std::string::npos;
            });
        },
        3));
    EXPECT_FALSE(managers.chatManager.IsInviting(user));
    EXPECT_FALSE(sheet.IsDismissing());
}

TEST_F(ChooseUserSheetTest, AChorusInvitationNeedsAQueueEntryAndThenClosesTheSheet) {
    const auto managers = RoomManagers();
    auto& empty = Open(managers, ChooseUserType::ChorusInvite, -1);
    ASSERT_EQ(Tap("user_name_label", RowOf(empty, Other(empty))), "");
    app->Step(10);
    EXPECT_FALSE(empty.IsDismissing());
    EXPECT_FALSE(app->WaitForText("合唱邀请", 0.5));
    empty.Dismiss();
    app->Step(12);

    const ChoosenSongItem entry{.song = {.id = 1001, .name = "晴天"}, .user = {.id = self}};
    auto& sheet = Open(managers, ChooseUserType::ChorusInvite, -1, entry);
    ASSERT_EQ(Tap("user_name_label", RowOf(sheet, Other(sheet))), "");
    EXPECT_TRUE(Toasted("合唱邀请发送成功, 等待对方接受邀请"));
    EXPECT_TRUE(sheet.IsDismissing());
}

TEST_F(ChooseUserSheetTest, TheOwnerFollowsStopsAndRemovesFromTheFullList) {
    const auto managers = RoomManagers();
    auto& sheet = Open(managers, ChooseUserType::AllUser, -1);
    const auto users = Users(sheet);
    const int own = RowOf(sheet, self);
    const int seated = Other(sheet);
    SeatOnly(managers.chatManager, seated);
    // The stop button follows the seats when the rows are bound again.
    Rebind(sheet);
    app->Step(2);

    std::vector<int> others;
    for (int row = 0; row < static_cast<int>(users.size()); ++row) {
        if (row != own) {
            others.push_back(row);
        }
    }
    EXPECT_EQ(RowsShowing("follow_button"), others) << "no follow button on the own row";
    EXPECT_EQ(RowsShowing("remove_user_button"), others);
    EXPECT_EQ(RowsShowing("stop_chat_button"), std::vector<int>{RowOf(sheet, seated)});
    EXPECT_EQ(Count("selected_button"), 0);
    const auto follows = Visible("follow_button");
    ASSERT_EQ(follows.size(), others.size());
    for (std::size_t slot = 0; slot < others.size(); ++slot) {
        EXPECT_EQ(follows[slot].text,
                  ChooseUserAdapter::FollowText(users[static_cast<std::size_t>(others[slot])].follow_state));
    }
    Shot("choose_user_all");

    // A follow changes only that row, to what the back end returned; a followed row does nothing.
    const int target = Other(sheet, 1);
    const auto before = Visible("follow_button");
    const auto slot = static_cast<std::size_t>(std::ranges::find(others, RowOf(sheet, target)) - others.begin());
    ASSERT_EQ(users[static_cast<std::size_t>(RowOf(sheet, target))].follow_state, 0);
    ASSERT_EQ(Tap("follow_button", static_cast<int>(slot)), "");
    auto& presenter = sheet.Controller().Presenter();
    ASSERT_TRUE(app->WaitUntil([&] { return presenter.followUserPos.Value() == RowOf(sheet, target); }, 10));
    app->Step(2);
    const auto after = Visible("follow_button");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t index = 0; index < after.size(); ++index) {
        EXPECT_EQ(after[index].text,
                  index == slot ? ChooseUserAdapter::FollowText(presenter.followStatus) : before[index].text);
    }
    EXPECT_NE(presenter.followStatus, 0);
    presenter.followUserPos.Set(-1);
    ASSERT_EQ(Tap("follow_button", static_cast<int>(slot)), "");
    EXPECT_FALSE(app->WaitUntil([&] { return presenter.followUserPos.Value() != -1; }, 1));

    // Stopping the seated guest: the owner forces the seat to stopping, and the button goes.
    ASSERT_EQ(Tap("stop_chat_button"), "");
    EXPECT_TRUE(managers.chatManager.IsChattingUser(seated, true));
    EXPECT_FALSE(managers.chatManager.IsChattingUser(seated, false));
    EXPECT_EQ(Count("stop_chat_button"), 0);

    // Removing asks first; the list is then fetched again without the user.
    const int removed = Other(sheet, 1);
    const auto removeSlot = static_cast<int>(std::ranges::find(others, RowOf(sheet, removed)) - others.begin());
    ASSERT_EQ(Tap("remove_user_button", removeSlot), "");
    ASSERT_TRUE(app->WaitForText("踢出房间", 3));
    const auto name = users[static_cast<std::size_t>(RowOf(sheet, removed))].name;
    EXPECT_TRUE(app->Screen().FindText("确定把 " + name + " 踢出房间").has_value());
    ASSERT_EQ(app->Tap("right_button"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Users(sheet).size() == users.size() - 1; }, 10));
    EXPECT_EQ(RowOf(sheet, removed), -1);
    EXPECT_FALSE(sheet.IsDismissing());
}

TEST_F(ChooseUserSheetTest, AGuestSeesTheStopButtonOnlyOnTheOwnRowAndNoRemoval) {
    const auto managers = ViewerManagers();
    auto& sheet = Open(managers, ChooseUserType::AllUser, -1);
    SeatOnly(managers.chatManager, Other(sheet));
    Rebind(sheet);
    app->Step(2);
    EXPECT_EQ(Count("stop_chat_button"), 0) << "another's seat is not this viewer's to stop";
    EXPECT_EQ(Count("remove_user_button"), 0);
    EXPECT_EQ(Count("follow_button"), Count("user_name_label") - 1);

    SeatOnly(managers.chatManager, self);
    Rebind(sheet);
    app->Step(2);
    EXPECT_EQ(RowsShowing("stop_chat_button"), std::vector<int>{RowOf(sheet, self)});
    EXPECT_EQ(Count("remove_user_button"), 0);
}

TEST_F(ChooseUserSheetTest, AnEmptyRoomShowsItsNote) {
    auto& sheet = Open(ViewerManagers(108), ChooseUserType::AllUser, -1);
    EXPECT_TRUE(Users(sheet).empty());
    EXPECT_EQ(Count("empty_view"), 1);
    EXPECT_EQ(Count("user_name_label"), 0);
    Shot("choose_user_empty");
}

TEST_F(ChooseUserSheetTest, ClosingDuringTheListLeavesNoOverlayAndNoRows) {
    auto sheet = ChooseUserBottomPopupView::Create(RoomManagers(), ChooseUserType::AllUser, -1, std::nullopt);
    sheets.push_back(sheet);
    host->ShowBottomPopupView(sheet);
    app->Step(1);
    sheet->Dismiss();
    app->Step(30);
    app->Pass(2.0);
    EXPECT_EQ(Count("tips"), 0) << "the loading overlay";
    EXPECT_EQ(Count("user_name_label"), 0);
}

TEST_F(ChooseUserSheetTest, TheOwnerTappingAnEmptyGuestSeatOpensTheInvitation) {
    window->SetSortingOrder(-100);
    // Cells of the seat bar: the host, the three seated sample guests, then free seats.
    ASSERT_TRUE(app->WaitForName("icon_image_view", 10));
    ASSERT_EQ(app->Tap("icon_image_view", 4), "");
    ASSERT_TRUE(app->WaitForName("user_name_label", 10));
    EXPECT_TRUE(app->WaitForText("邀请上麦", 1));
}

// The chat-mode room (102, the owner signed in, two seated guests) opens the same picker.
TEST(ChooseUserChatModeTest, TheOwnerTappingAnEmptyChatSeatOpensTheInvitation) {
    HeadlessApp app(HeadlessAppSettings{.scene = "chat", .width = 360, .height = 780});
    ASSERT_TRUE(app.WaitUntil([&] { return app.SceneName() == "ktv"; }, 60));
    ASSERT_TRUE(app.WaitUntil(
        [] {
            return std::ranges::any_of(LoggedSince(Platform::LogLevel::Info), [](const std::string& line) {
                return line.find("加入组") != std::string::npos;
            });
        },
        30));
    ASSERT_TRUE(app.WaitForText("贵宾", 30));
    app.Step(30);
    // The last guest cell is free: two of the eight seats are taken.
    const auto shown = app.Screen().Visible();
    const auto cells =
        std::ranges::count_if(shown, [](const auto& element) { return element.name == "icon_image_view"; });
    ASSERT_GT(cells, 3);
    ASSERT_EQ(app.Tap("icon_image_view", static_cast<int>(cells) - 1), "");
    EXPECT_TRUE(app.WaitForText("邀请上麦", 10));
    app.Close();
}

}  // namespace
}  // namespace Ulvane::Testing
