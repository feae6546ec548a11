/*
 * Drives the seat bar as a user would, by taps, group commands, notifications and seat lists, and
 * checks cells, toasts, outgoing commands and back-end requests. Most tests begin with OpenBar,
 * which waits for the first seat-list load so that it cannot overwrite the seats a test sets next.
 * Taps address cells by their position in the row, while Cell, commands and seat lists use seat
 * numbers, which are one lower for the host and guest seats. The sandbox answers requests while
 * frames run, so results that depend on it are polled for.
 */
#include "room/screens/KaraokeSeatManagers.h"
#include "room/screens/seats/GuestClickView.h"
#include "room/screens/seats/LeaveChatSeatBottomPopupView.h"
#include "room/screens/seats/RoomUserViewController.h"
#include "room/screens/seats/SeatBarSupport.h"
#include "room/screens/seats/SeatsFixture.h"
#include "room/screens/seats/VIPSeatView.h"

#include "foundation/NotificationCenter.h"
#include "platform/render/PictureFiles.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"

#include <httplib.h>

#include <algorithm>

namespace Ulvane::Testing {
namespace {

constexpr int UserA = 2001;
constexpr int UserB = 2002;

ChatUser Seated(int id, std::string name, int microphone = 0) {
    return ChatUser{.Id = id, .Name = std::move(name), .Icon = "", .microphone_state = microphone};
}

class SeatBarTest : public SeatsFixture {
protected:
    // The seat bar in a window, once its first seat-list load has come back.
    void OpenBar(int roomType = 1, bool ownerOnline = true, int proxyOwner = 0) {
        MakeManagers(roomType, ownerOnline, proxyOwner);
        bar = std::make_shared<RoomUserViewController>(Managers(), std::weak_ptr<OnChatUserChangeCallback>());
        Open(bar);
        ASSERT_TRUE(PollUntil([&] { return !chat->GetAllChatUser().empty(); }, 15));
        Frame();
    }
    // Takes a seat number, where -1 is the host; positions in Cells() start at 0 with the host.
    VIPSeatView& Cell(int seat) {
        auto* cell = bar->SeatCell(seat);
        EXPECT_NE(cell, nullptr) << "no cell for seat " << seat;
        return *cell;
    }
    // A view that was never created counts as not displayed, so a test need not care whether a
    // cell makes its badge early or on demand.
    bool Displayed(const std::shared_ptr<ImageView>& view) {
        Panel().Update();
        return view && view->Root().IsDisplayed();
    }
    static std::string Background(const std::shared_ptr<ImageView>& view) {
        return view->Root().InlineStyle().backgroundImage.value_or("");
    }
    // Reads the offset that the bar itself sets on a cell. A cell that was never moved has no such
    // style and gives 0.
    static float Left(View& view) { return view.Root().InlineStyle().left.value_or(Platform::Length::Px(0)).value; }

    // A user command of the room's group from `sender`.
    void Receive(int sender, const std::string& command, const std::string& data) {
        // Builds the JSON by joining strings, with `data` put in unquoted, so it has to be valid
        // JSON itself. For sender 2002 and {"index":7,"operate":1} the payload ends in
        // "send_id":2002,"recv_id":0,"data":{"index":7,"operate":1}}.
        im->CommandManager().ProcessMessage({.conversationId = Group,
                                             .senderId = std::to_string(sender),
                                             .kind = Platform::MessageKind::Custom,
                                             .payload = R"({"command":")" + command + R"(","send_id":)" +
                                                        std::to_string(sender) + R"(,"recv_id":0,"data":)" + data +
                                                        "}"});
    }
    // Counts cells and not seats: TapCell(4) presses guest seat 3, because cell 0 is the host's.
    void TapCell(int cell) { TapElement(bar->Cells()[static_cast<std::size_t>(cell)]->Root()); }
    // Runs frames until an element of that name shows; false after `seconds`.
    bool WaitFor(std::string_view name, double seconds = 10) {
        return PollUntil(
            [&] {
                Frame();
                auto* element = Find(name);
                return element != nullptr && element->IsDisplayed();
            },
            seconds);
    }

    void TearDown() override {
        // The bar works on the managers that the base TearDown takes down, so it is let go first.
        bar.reset();
        SeatsFixture::TearDown();
    }

    // Runs frames until a request reached `path`; its query, or "" after `seconds`.
    std::string WaitForRequest(const std::string& path, double seconds = 10) {
        std::string query;
        PollUntil(
            [&] {
                Frame();
                // Reading the arrivals uses them up, so requests to other paths that are seen here
                // will not be found by a later Asked. The first match is kept, with query and body
                // joined so that it does not matter which of them carries a parameter.
                for (const auto& arrival : Arrivals()) {
                    if (arrival.path == path && query.empty()) {
                        query = arrival.query + arrival.body;
                    }
                }
                return !query.empty();
            },
            seconds);
        return query;
    }
    // Looks once at what has arrived since the last reading and does not wait, so a test that
    // expects false has to run some frames beforehand.
    bool Asked(const std::string& path) {
        for (const auto& arrival : Arrivals()) {
            if (arrival.path == path) {
                return true;
            }
        }
        return false;
    }
    void TapOutside() {
        Panel().SendPointer(Platform::PointerEventType::Down, 8, 770);
        Panel().SendPointer(Platform::PointerEventType::Up, 8, 770);
        Run(0.5);
    }

    std::shared_ptr<RoomUserViewController> bar;
    // A running total, since each reading of the arrivals brings just the new ones.
    int statusAsked = 0;
};

TEST_F(SeatBarTest, ASeatListDrawsTheGuestCellsAndPartnersMoveTowardsEachOther) {
    OpenBar();
    ASSERT_EQ(bar->Cells().size(), 12U);
    std::vector<std::pair<int, int>> hook;
    Platform::Lifetime hookOwner;
    // Set after OpenBar, so the calls collected here come from the seat lists below and not from
    // the first load.
    scene->MicphoneStateAct.Set(hookOwner, [&](int id, int state) { hook.emplace_back(id, state); });

    auto left = Seated(UserA, "甲");
    auto right = Seated(UserB, "乙", 1);
    // Only the right-hand user names a partner, yet both cells move by 5 units, the left one to
    // the right and the right one to the left. The shared picture belongs to the right cell alone.
    right.cp_info = GiftSendCmdDataUser{.id = UserA, .name = "", .icon = ""};
    right.cp_grade = 25;
    chat->UpdateAllUser(SeatList({{2, left}, {3, right}}));
    Frame();

    EXPECT_FLOAT_EQ(Left(Cell(2)), 5);
    EXPECT_FALSE(Displayed(Cell(2).SvgaView));
    EXPECT_FLOAT_EQ(Left(Cell(3)), -5);
    EXPECT_TRUE(Displayed(Cell(3).SvgaView));
    // Grade 25 falls into the fifth step, hence k5, while the badge shows the grade itself, v25.
    EXPECT_EQ(Background(Cell(3).SvgaView), "Cp_pic_k5");
    EXPECT_EQ(Background(Cell(3).CpGradeView), "Cp_cp_v25");
    EXPECT_TRUE(Displayed(Cell(3).micophoneKmView));
    EXPECT_TRUE(Displayed(Cell(2).micophoneBmView));
    EXPECT_EQ(Background(Cell(0).IconImageView), "GUI_karaoke_add_user");
    EXPECT_FALSE(Displayed(Cell(0).micophoneBmView));
    EXPECT_EQ(hook, (std::vector<std::pair<int, int>>{{UserA, 0}, {UserB, 1}}));

    // The right partner leaves: the cell goes back to its place without the CP picture.
    chat->UpdateAllUser(SeatList({{2, left}}));
    EXPECT_FLOAT_EQ(Left(Cell(3)), 0);
    EXPECT_FALSE(Displayed(Cell(3).SvgaView));
    EXPECT_EQ(Background(Cell(3).IconImageView), "GUI_karaoke_add_user");

    // The steps are five grades wide and are tested on both sides of their borders: 5 gives 1 and
    // 6 gives 2, 25 gives 5 and 26 gives 6. Grades of zero or less stay at 1, and 90 stays at 6.
    for (const auto& [grade, index] : std::vector<std::pair<int, int>>{
             {-3, 1}, {0, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {25, 5}, {26, 6}, {90, 6}}) {
        EXPECT_EQ(SeatBarSupport::GetPicGradeIndex(grade), index) << grade;
    }
}

TEST_F(SeatBarTest, AMicrophoneCommandMovesTheIconsOfSeatCellsOnly) {
    OpenBar();
    chat->UpdateAllUser(SeatList({{7, Seated(UserA, "甲")}}));
    Receive(UserB, "room/micophone/operate", R"({"index":-1,"operate":1})");
    EXPECT_TRUE(Displayed(Cell(-1).micophoneKmView)) << "the host cell";
    Receive(UserB, "room/micophone/operate", R"({"index":7,"operate":1})");
    EXPECT_TRUE(Displayed(Cell(7).micophoneKmView));
    EXPECT_EQ(chat->GetSeat(7)->Miconphone, MiconphoneState::Open);
    const auto& singer = dynamic_cast<VIPSeatView&>(*bar->Cells()[9]);
    // Cells lie one above seat numbers, so an unchecked 8 would reach cell 9, the singer's. With
    // the same shift -2 and 11 would become -1 and 12, both outside the row of twelve.
    for (const auto* index : {"8", "-2", "11"}) {
        Receive(UserB, "room/micophone/operate", std::string(R"({"index":)") + index + R"(,"operate":1})");
        EXPECT_FALSE(Displayed(singer.micophoneKmView)) << index;
    }
}

TEST_F(SeatBarTest, EachStatusAnswerIsUsedOnceSoALaterEqualAnswerOpensTheNextPopup) {
    SignIn(2);
    OpenBar();
    // Two taps before the back end answers: the second answer comes while the popup shows.
    TapCell(4);
    TapCell(4);
    ASSERT_TRUE(WaitFor("apply_button"));
    // Both taps must have reached the back end before the popup is cancelled, so that the second
    // answer falls into the time in which the popup is up.
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        for (const auto& arrival : Arrivals()) {
            statusAsked += arrival.path == "karaoke/room/user/chat/status" ? 1 : 0;
        }
        return statusAsked == 2;
    }));
    Run(0.5);
    ASSERT_TRUE(Tap("cancel_button"));
    Run(0.5);
    // Had the second answer been kept for later, it would have opened another popup as soon as
    // this one closed.
    EXPECT_EQ(Find("cancel_button"), nullptr);
    EXPECT_TRUE(Sent().empty()) << "a cancelled popup applies for nothing";

    TapCell(4);
    ASSERT_TRUE(WaitFor("apply_button")) << "the same answer again opens the popup again";
    Run(0.5);
    ASSERT_TRUE(Tap("apply_button"));
    Run(0.5);
    // A sent command is recorded as its name, the receiver's id and its data. The seat index is 3
    // because cell 4 was tapped.
    EXPECT_EQ(
        Sent(),
        (std::vector<std::string>{
            "/chat/request/ask " + std::to_string(ownerId) +
            R"( {"avatar_frame_name":null,"character":null,"cp_grade":0,"cp_icon":"","cp_id":0,"cp_sex":"","microphone_state":1,"seatIndex":3})"}));
    EXPECT_EQ(toasts->shown.back(), "您已申请上麦!");
    EXPECT_TRUE(chat->inRequest);

    // The request is both pending and recent at this point, and the toast shows that the pending
    // one is checked first.
    TapCell(4);
    EXPECT_EQ(toasts->shown.back(), "您的上麦申请已提交，请勿重复操作");
    chat->inRequest = false;  // refused: the three minutes still count
    // The clock counts in seconds and the time of the last request in milliseconds. Three minutes
    // are 180,000 ms: one millisecond less is refused, and exactly that much is enough.
    const auto now = static_cast<std::int64_t>(clock.Now() * 1000);
    chat->lastChatRequestTime = now - 179'999;
    TapCell(4);
    EXPECT_EQ(toasts->shown.back(), "三分钟之内只能申请一次上麦");
    chat->lastChatRequestTime = now - 180'000;
    TapCell(4);
    EXPECT_TRUE(WaitFor("apply_button"));
}

TEST_F(SeatBarTest, TheProxyOwnerOfAnAbsentOwnerTakesASeatWithoutAsking) {
    SignIn(2);
    // The owner is offline and the signed-in account stands in for them, so there is no one else
    // who could agree to the request.
    OpenBar(1, false, accountId);
    TapCell(4);
    ASSERT_TRUE(WaitFor("apply_button"));
    Run(0.5);
    ASSERT_TRUE(Tap("apply_button"));
    Run(0.5);
    const auto sent = Sent();
    // Other commands may well go out when a seat is taken, so the check is for the request alone
    // and not for an empty list.
    EXPECT_FALSE(std::ranges::any_of(sent, [](const std::string& line) {
        return line.starts_with("/chat/request/ask");
    })) << "nobody is asked";
    const auto seat = chat->GetSeat(3);
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(seat->ChattingUser);
    EXPECT_EQ(seat->ChattingUser->Id, accountId);
}

TEST_F(SeatBarTest, ThePopupActsOnlyForTheUserSeatedWhenItOpened) {
    OpenBar();
    chat->UpdateAllUser(SeatList({{2, Seated(UserA, "甲", 1)}}));
    TapCell(3);
    ASSERT_TRUE(WaitFor("closemicophone_button"));
    EXPECT_EQ(Find("closemicophone_button")->Text(), "闭麦");
    Run(0.5);
    // The seat passes to another user while the popup is open. Its buttons must compare the user
    // they were opened for with the one seated now, or UserB would be muted and removed in place
    // of UserA.
    chat->UpdateAllUser(SeatList({{2, Seated(UserB, "乙", 1)}}));
    ASSERT_TRUE(Tap("closemicophone_button"));
    ASSERT_TRUE(Tap("exitmicophone_button"));
    Frame();
    EXPECT_TRUE(Sent().empty()) << "nothing is sent for a seat that changed hands";
    EXPECT_EQ(chat->GetSeat(2)->ChattingUser->Id, UserB);
    EXPECT_EQ(chat->GetState(2), ChatState::Chatting);

    // Following and gifts name the user the popup opened for.
    std::vector<std::pair<int, int>> operations;
    auto popup = GuestClickView::Create(2, chat->GetSeat(2), GuestClickState::Visitor, Managers(), {},
                                        [&](int index, int value) { operations.emplace_back(index, value); });
    popup->Show();
    Run(0.5);
    chat->UpdateAllUser(SeatList({{2, Seated(UserA, "甲")}}));
    ASSERT_TRUE(Tap("gift_button"));
    // UserA holds the seat by now, but the popup was created while UserB sat there, and the gift
    // goes to the user it was showing.
    EXPECT_EQ(songs->openGiftUserId, UserB);
    Run(0.5);
    popup = GuestClickView::Create(2, chat->GetSeat(2), GuestClickState::Visitor, Managers(), {},
                                   [&](int index, int value) { operations.emplace_back(index, value); });
    popup->Show();
    Run(0.5);
    // The seat is emptied before the tap, so the id reported below can come only from what the
    // popup kept when it was created.
    chat->UpdateAllUser(SeatList({}));
    ASSERT_TRUE(Tap("attention_button"));
    EXPECT_EQ(operations, (std::vector<std::pair<int, int>>{{2, UserA}}));
    Run(0.5);

    // A seat that still holds the user: the owner closes its microphone for the whole room.
    chat->UpdateAllUser(SeatList({{2, Seated(UserB, "乙", 1)}}));
    TapCell(3);
    ASSERT_TRUE(WaitFor("closemicophone_button"));
    Run(0.5);
    ASSERT_TRUE(Tap("closemicophone_button"));
    // Receiver 0 addresses the whole group, unlike the request to the owner, which names one id.
    EXPECT_EQ(Sent(), (std::vector<std::string>{R"(room/micophone/operate 0 {"index":2,"operate":0})"}));
    EXPECT_EQ(chat->GetSeat(2)->Miconphone, MiconphoneState::Close);
    EXPECT_TRUE(Displayed(Cell(2).micophoneBmView));
}

TEST_F(SeatBarTest, OnlyThoseWhoMayManageTheHostSeatGetItsPopup) {
    MakeManagers();
    // The viewer's rights and the popup they lead to; nullopt means that a tap on the host seat
    // opens nothing.
    struct Case {
        bool online;
        bool superAdmin;
        bool creator;
        bool ktvOwner;
        std::optional<GuestClickState> state;
    };
    // With the owner online, a super admin or the creator acts as administrator and the KTV owner
    // gets nothing. With the owner away, the KTV owner and the creator both become host.
    for (const auto& [online, superAdmin, creator, ktvOwner, state] : std::vector<Case>{
             {true, false, false, false, std::nullopt},
             {true, true, false, false, GuestClickState::Administrator},
             {true, false, true, false, GuestClickState::Administrator},
             {true, false, false, true, std::nullopt},
             {false, false, false, true, GuestClickState::KtvHost},
             {false, false, true, false, GuestClickState::KtvHost},
             {false, false, false, false, std::nullopt},
         }) {
        // The owner id 99 differs from the signed-in account, so the result follows from the flags
        // alone and not from being the owner.
        const RoomInfoManager info(*im, scene,
                                   GetRoomInfoResult{.id = RoomId,
                                                     .scene = "Default",
                                                     .owner_id = 99,
                                                     .created_id = creator ? ownerId : 0,
                                                     .super_admin = superAdmin,
                                                     .owner_online = online,
                                                     .is_owner = ktvOwner},
                                   RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        EXPECT_EQ(SeatBarSupport::HostSeatState(info), state) << online << superAdmin << creator << ktvOwner;
    }
}

TEST_F(SeatBarTest, ASoloRoomChoosesItsSongWhenTheRowLoads) {
    MakeManagers(6, true, 0, "", std::nullopt, 1001);
    bar = std::make_shared<RoomUserViewController>(Managers(), std::weak_ptr<OnChatUserChangeCallback>());
    Open(bar);
    // The song id was handed to MakeManagers and nothing is tapped here, so the request can come
    // only from the row loading.
    EXPECT_NE(WaitForRequest("karaoke/song/choose").find("1001"), std::string::npos);
}

TEST_F(SeatBarTest, TheSeatPopupClosesWithTheBar) {
    OpenBar();
    chat->UpdateAllUser(SeatList({{2, Seated(UserA, "甲", 1)}}));
    TapCell(3);
    ASSERT_TRUE(WaitFor("closemicophone_button"));
    bar->Destroy();
    Frame();
    EXPECT_EQ(Find("closemicophone_button"), nullptr) << "no popup acts on managers that go with the bar";
}

TEST_F(SeatBarTest, ThePopupShowsTheControlsOfTheViewersRole) {
    OpenBar();
    // One seat serves all the roles, so a difference between the popups can come only from the
    // state passed in.
    const auto seat = SeatBarSupport::MakeHostSeat(UserA, "");
    struct Case {
        GuestClickState state;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    for (const auto& [state, shown, hidden] : std::vector<Case>{
             {GuestClickState::IsOwner,
              {"closemicophone_button", "exitmicophone_button"},
              {"guest", "exitroom_button", "ownerattention_button"}},
             {GuestClickState::Guest, {"micophon_button", "attention_button"}, {"attentiongift", "houseowner"}},
             {GuestClickState::Visitor, {"attentiongift", "gift_button"}, {"micophon_button", "houseowner"}},
             {GuestClickState::Administrator,
              {"exitroom_button", "houseowner"},
              {"gift_button", "visualelement", "micophon_button"}},
             {GuestClickState::KtvHost, {}, {"exitroom_button", "houseowner"}},
         }) {
        auto popup = GuestClickView::Create(-1, seat, state, Managers(), {}, {});
        popup->Show();
        Frame();
        // Hidden controls stay in the tree, so both loops ask whether a control is displayed and
        // not whether it exists.
        for (const auto* name : shown) {
            EXPECT_TRUE(Find(name)->IsDisplayed()) << static_cast<int>(state) << " " << name;
        }
        for (const auto* name : hidden) {
            EXPECT_FALSE(Find(name)->IsDisplayed()) << static_cast<int>(state) << " " << name;
        }
        // The next popup uses the same element names, so this one has to be gone before Find looks
        // again.
        popup->Dismiss();
        Run(0.5);
    }
}

TEST_F(SeatBarTest, APrivateRoomShowsOneRowOfMembersFoundByTheirListPosition) {
    OpenBar(3);
    std::vector<std::pair<int, int>> hook;  // user, the seat the user is on when the hook runs
    Platform::Lifetime hookOwner;
    // Asking for the seat inside the hook shows the order of work: the member must be entered in
    // the seat table before the scene is told, or the index would not yet be 1 or 2.
    scene->MicphoneStateAct.Set(hookOwner, [&](int id, int) { hook.emplace_back(id, chat->GetSeatIndex(id)); });
    const auto members = [] {
        // The entry with user id 0 gets no cell but still takes up position 0, so the two real
        // members are found at 1 and 2.
        return List<VisibleUser>{VisibleUser{.userId = 0},
                                 VisibleUser{.userId = UserA, .userName = "ABCDE", .microphoneState = 1},
                                 VisibleUser{.userId = UserB, .userName = "乙", .microphoneState = 0}};
    };
    NotificationCenter::Default().Post(std::string(RoomInfoManager::PrivateRoomNotification), members());
    Run(0.05);
    // Comes shortly after the first notification with the same members. The row must not grow by a
    // second set of cells, and the hook must not run again for anyone.
    NotificationCenter::Default().Post(std::string(RoomInfoManager::PrivateRoomNotification), members());
    Run(0.3);

    ASSERT_EQ(bar->Cells().size(), 3U) << "two members and the invitation, once";
    EXPECT_EQ(Cell(1).NameLabel->Text(), "AB");
    EXPECT_EQ(hook, (std::vector<std::pair<int, int>>{{UserA, 1}, {UserB, 2}}));
    EXPECT_EQ(chat->GetSeat(1)->ChattingUser->Id, UserA);

    bar->SetMiconphoneState(2, 1);
    EXPECT_TRUE(Displayed(Cell(2).micophoneKmView)) << "the member at list position 2";
    EXPECT_EQ(Cell(2).userId, UserB);

    // In this kind of room the row follows the member list, so a seat list that puts UserB on seat
    // 0 must not rebuild it.
    chat->UpdateAllUser(SeatList({{0, Seated(UserB, "乙")}}));
    EXPECT_EQ(Cell(1).NameLabel->Text(), "AB") << "a seat-list load leaves the member row";
    EXPECT_EQ(bar->Cells().size(), 3U);

    TapElement(Cell(2).Root());
    ASSERT_TRUE(WaitFor("closemicophone_button")) << "the owner gets the microphone switch";
}

TEST_F(SeatBarTest, TheLeaveSheetClosesWhateverTheOutcome) {
    OpenBar();
    chat->UpdateAllUser(SeatList({{2, Seated(UserA, "甲")}}));
    struct Case {
        std::optional<ChatUser> user;
        std::string toast;
        std::vector<std::string> sent;
    };
    // Three outcomes: no user at all, a user who sits nowhere, and the user on seat 2. The first
    // two end in a toast, the third in a stop command with the seat's index.
    for (const auto& [user, toast, sent] : std::vector<Case>{
             {std::nullopt, "没有找到用户信息", {}},
             {Seated(UserB, "乙"), "没有找到当前用户贵宾席信息", {}},
             {Seated(UserA, "甲"), "", {"/chat/stop " + std::to_string(UserA) + R"( {"index":2})"}},
         }) {
        toasts->shown.clear();
        auto sheet = LeaveChatSeatBottomPopupView::Create(Managers(), user);
        bar->ShowBottomPopupView(sheet);
        Run(0.5);
        ASSERT_TRUE(Tap("leave_chat_seat_button"));
        Run(0.5);
        EXPECT_EQ(Find("leave_chat_seat_button"), nullptr) << toast;
        EXPECT_EQ(toasts->shown, toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{toast});
        auto commands = Sent();
        // Compares as many commands as the case lists; those that come after them are left out of
        // the comparison.
        commands.resize(std::min(commands.size(), sent.size()));
        EXPECT_EQ(commands, sent);
    }
}

TEST_F(SeatBarTest, AVisitorSeesTheFollowStateOfTheSeatedUserAndFollows) {
    // Signing in is how the test learns the ids of the two other accounts, as accountId follows
    // the last sign-in. Account 1 comes last because it is the viewer.
    SignIn(3);
    const int friendId = accountId;  // accounts 1 and 3 follow each other
    SignIn(2);
    const int strangerId = accountId;  // 1 does not follow 2
    SignIn(1);
    // Has to be set before OpenBar, which hands the owner's id to the managers. With 99 as the
    // owner, account 1 gets the visitor's popup.
    ownerId = 99;  // account 1 visits
    OpenBar();
    chat->UpdateAllUser(SeatList({{0, Seated(friendId, "苏晴")}, {1, Seated(strangerId, "林")}}));
    Frame();

    TapCell(1);
    // The caption depends on an answer about the follow state, so the button may be there for some
    // frames before its text is right.
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        auto* button = Find("attention_button");
        return button != nullptr && button->Text() == "相互关注";
    }));
    const auto grey = Find("attention_button")->InlineStyle().color.value_or(Platform::Color{});
    EXPECT_FLOAT_EQ(grey.r, 0.5F);
    TapOutside();

    TapCell(2);
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        auto* button = Find("attention_button");
        return button != nullptr && button->Text() == "关注";
    }));
    Run(0.5);
    ASSERT_TRUE(Tap("attention_button"));
    EXPECT_NE(WaitForRequest("user/holdUser").find("hold_id=" + std::to_string(strangerId)), std::string::npos);
}

TEST_F(SeatBarTest, ASecondInvitationReplacesTheFirstAndIsAnsweredOnce) {
    OpenBar();
    std::vector<std::string> answers;
    // Each callback notes its own name, so the final check also catches a first invitation that is
    // answered with "no" when it is replaced.
    bar->OnReceiveInviteAsk(*chat, 2, [&](bool agree, std::optional<Character3DData>, int) {
        answers.push_back(std::string("first ") + (agree ? "yes" : "no"));
    });
    Run(0.5);
    bar->OnReceiveInviteAsk(*chat, 3, [&](bool agree, std::optional<Character3DData>, int) {
        answers.push_back(std::string("second ") + (agree ? "yes" : "no"));
    });
    Run(0.5);
    ASSERT_TRUE(Tap("right_button"));
    Run(0.5);
    EXPECT_EQ(answers, (std::vector<std::string>{"second yes"}));
    EXPECT_EQ(Find("right_button"), nullptr) << "the first alert went when the second came";
}

TEST_F(SeatBarTest, TheSingerAndChorusSeatsFollowTheCurrentSong) {
    OpenBar();
    // After the host and the eight guest seats, cells 9 and 10 are those of the singer and the
    // chorus.
    auto& singer = dynamic_cast<VIPSeatView&>(*bar->Cells()[9]);
    auto& chorus = dynamic_cast<VIPSeatView&>(*bar->Cells()[10]);
    auto& center = NotificationCenter::Default();
    const auto song = [](bool partner) {
        ChoosenSongItem item{.user = UserItem{.id = UserA, .name = "甲", .icon = ""}};
        if (partner) {
            item.chrous_user = UserItem{.id = UserB, .name = "乙", .icon = ""};
        }
        return item;
    };
    center.Post(std::string(SongManager::CurrentSongChangeNotification), song(true));
    Panel().Update();
    EXPECT_TRUE(chorus.Root().IsDisplayed());
    EXPECT_TRUE(Displayed(chorus.micophoneKmView));
    EXPECT_FLOAT_EQ(singer.IconImageView->Alpha(), 1);
    center.Post(std::string(SongManager::CurrentSongChangeNotification), song(false));
    Panel().Update();
    EXPECT_FALSE(chorus.Root().IsDisplayed());
    // An empty queue arrives as a list notification with a total of 0, which must clear the singer
    // seat without a change of the current song.
    center.Post(std::string(SongManager::ChoosenSongListChangeNotification), ChoosenSongListRequestResonse{.total = 0});
    EXPECT_FLOAT_EQ(singer.IconImageView->Alpha(), 0) << "an empty queue leaves the singer seat empty";
    EXPECT_EQ(bar->Cells().size(), 12U);
    // Fills the singer seat again, so that the next notification has something to clear. That one
    // carries no song, which stands for no current song.
    center.Post(std::string(SongManager::CurrentSongChangeNotification), song(false));
    center.Post(std::string(SongManager::CurrentSongChangeNotification));
    EXPECT_FLOAT_EQ(singer.IconImageView->Alpha(), 0);
}

TEST_F(SeatBarTest, OneRenewalPopupAtATimeAndOnlyItsRenewButtonRenews) {
    OpenBar();
    const auto remind = [&] {
        EXPECT_TRUE(im->CommandManager().ProcessSystemReport(
            {.groupId = Group,
             .data =
                 R"({"command":"/private/room/remind","recv_id":0,"data":{"message":"包厢还有10分钟到期","end_time_message":""}})"}));
    };
    remind();
    // A second reminder while the first popup is open. Were it to open another, a renew button
    // would still be found after the tap below.
    remind();
    Run(0.5);
    EXPECT_EQ(Find("content")->Text(), "包厢还有10分钟到期");
    TapOutside();
    // This button puts the popup away without renewing, as the check for the request shows, while
    // "close_button" further down sends the renewal.
    ASSERT_TRUE(Tap("renew_button")) << "a tap outside does not close it";
    Run(0.5);
    EXPECT_EQ(Find("renew_button"), nullptr) << "the second reminder showed no second popup";
    Run(0.5);
    EXPECT_FALSE(Asked("karaoke/room/private/renew"));

    remind();
    Run(0.5);
    ASSERT_TRUE(Tap("close_button"));
    EXPECT_NE(WaitForRequest("karaoke/room/private/renew"), "");

    // An answer without data means the diamonds did not suffice.
    Run(0.5);
    // Makes the sandbox answer the renewal with no data, so the request succeeds as such but must
    // not be reported as a renewal.
    sandbox->AddFault({.path = "karaoke/room/private/renew", .action = Sandbox::FaultAction::Answer});
    remind();
    Run(0.5);
    ASSERT_TRUE(Tap("close_button"));
    EXPECT_TRUE(PollUntil(
        [&] {
            Frame();
            // Counts the toast instead of looking at the last one, so a message shown twice fails
            // as well.
            return std::ranges::count(toasts->shown, "钻石不足") == 1;
        },
        10));
    EXPECT_EQ(std::ranges::count(toasts->shown, "续费成功"), 0);
}

}  // namespace
}  // namespace Ulvane::Testing
