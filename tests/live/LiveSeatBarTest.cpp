#include "live/LiveRoomUserViewController.h"
#include "room/screens/seats/SeatsFixture.h"
#include "room/screens/seats/VIPSeatView.h"

#include "foundation/NotificationCenter.h"
#include "room/core/RoomInfoManager.h"
#include "support/Polling.h"
#include "support/TreePaths.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

constexpr int LiveRoom = 4;
constexpr int UserA = 2001;
constexpr int UserB = 2002;

ChatUser Seated(int id, std::string name, int microphone = 0) {
    return ChatUser{.Id = id, .Name = std::move(name), .Icon = "", .microphone_state = microphone};
}

// The live main screen as the bar sees it: it counts seat changes and notes the pickers asked for.
class MainScreen final : public OnChatUserChangeCallback {
public:
    void ChatUserChange() override { ++changes; }
    void ShowUserPicker(SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item) override {
        pickers.push_back(std::to_string(static_cast<int>(type)) + " " + std::to_string(seatIndex) + " " +
                          std::to_string(item ? item->song.id : 0));
    }
    int changes = 0;
    std::vector<std::string> pickers;
};

// The live seat bar alone in a window, over a live room's managers.
class LiveSeatBarTest : public SeatsFixture {
protected:
    void SetUp() override {
        SeatsFixture::SetUp();
        const std::filesystem::path live = Testing::SourceFolder() / "content/LivePackage/seats";
        for (const char* name : {"layout_livebroadcast_user_view_controller", "layout_livebroadcast_player_item"}) {
            layouts.Add(LayoutPackage::Live, std::string("GUI_") + name, ReadText(live / (std::string(name) + ".xml")));
        }
    }
    void TearDown() override {
        bar.reset();
        SeatsFixture::TearDown();
    }
    // The bar once its first seat-list load has come back, and then every seat freed.
    void OpenBar() {
        MakeManagers(LiveRoom);
        bar = std::make_shared<LiveRoomUserViewController>(Managers(), main);
        Open(bar);
        ASSERT_TRUE(PollUntil([&] { return !chat->GetAllChatUser().empty(); }, 15));
        loaded = StripSeats();
        chat->UpdateAllUser(SeatList({}));
        Frame();
    }
    // The strip's seat indexes in strip order, -1 for a cell that is no seat's.
    std::vector<int> StripSeats() {
        std::vector<int> seats;
        for (const auto& cell : bar->Cells()) {
            int found = -1;
            for (int index = 0; index < 8; ++index) {
                if (bar->SeatCell(index) == cell.get()) {
                    found = index;
                }
            }
            seats.push_back(found);
        }
        return seats;
    }
    std::string Label(int seat) { return bar->SeatCell(seat)->userNameLabel->Text(); }
    void Receive(int sender, const std::string& command, const std::string& data) {
        im->CommandManager().ProcessMessage({.conversationId = Group,
                                             .senderId = std::to_string(sender),
                                             .kind = Platform::MessageKind::Custom,
                                             .payload = R"({"command":")" + command + R"(","send_id":)" +
                                                        std::to_string(sender) + R"(,"recv_id":0,"data":)" + data +
                                                        "}"});
    }
    void TapSeat(int seat) {
        TapElement(bar->SeatCell(seat)->Root());
        Frame();
    }
    bool WaitFor(std::string_view name, double seconds = 10) {
        return PollUntil(
            [&] {
                Frame();
                auto* element = Find(name);
                return element != nullptr && element->IsDisplayed();
            },
            seconds);
    }

    std::shared_ptr<MainScreen> main = std::make_shared<MainScreen>();
    std::shared_ptr<LiveRoomUserViewController> bar;
    std::vector<int> loaded;  // the strip after the first load
};

TEST_F(LiveSeatBarTest, EachSeatHasOneCellFoundByItsIndexAndShownInSeatOrder) {
    OpenBar();
    EXPECT_EQ(loaded, (std::vector<int>{0, 1, 2})) << "the sample room seats three guests";
    EXPECT_EQ(StripSeats(), (std::vector<int>{0, 1})) << "free seats 2 to 7 keep no cells";
    EXPECT_EQ(Label(0), "邀请上麦");
    EXPECT_EQ(Label(1), "邀请上麦");
    EXPECT_GE(main->changes, 16) << "every seat of both loads";

    // Seats reported out of order, and occupied seats above 1.
    bar->OnChatStateChanged(*chat, ChatSeat{}, 1);
    ChatSeat five;
    five.SetChatting(Seated(UserA, "一二三四五六七"));
    bar->OnChatStateChanged(*chat, five, 5);
    ChatSeat three;
    three.SetChatting(Seated(UserB, "乙"));
    bar->OnChatStateChanged(*chat, three, 3);
    bar->OnChatStateChanged(*chat, three, 3);
    EXPECT_EQ(StripSeats(), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_EQ(bar->SeatCell(5)->userId, UserA);
    EXPECT_EQ(Label(5), "一二三四五六七");
    EXPECT_EQ(bar->SeatCell(3)->userId, UserB);
    EXPECT_EQ(bar->SeatCell(1)->userId, 0);

    // A full load moves nobody; a freed seat above the invite cells leaves the strip.
    chat->UpdateAllUser(SeatList({{1, Seated(UserB, "乙")}, {5, Seated(UserA, "甲")}}));
    EXPECT_EQ(StripSeats(), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(bar->SeatCell(1)->userId, UserB);
    EXPECT_EQ(Label(1), "乙");
    EXPECT_EQ(Label(0), "邀请上麦");
}

TEST_F(LiveSeatBarTest, OnlyTheOwnerOrTheSeatedUserSetsASeatsMicrophone) {
    OpenBar();
    chat->UpdateAllUser(SeatList({{0, Seated(UserA, "甲", 1)}, {1, Seated(UserB, "乙", 1)}}));
    struct Case {
        int sender;
        int index;
        int operate;
        MiconphoneState seat0;
        MiconphoneState seat1;
    };
    for (const auto& [sender, index, operate, seat0, seat1] : std::vector<Case>{
             {UserB, 0, 0, MiconphoneState::Open, MiconphoneState::Open},   // another guest
             {9999, 1, 0, MiconphoneState::Open, MiconphoneState::Open},    // an audience member
             {UserA, 0, 0, MiconphoneState::Close, MiconphoneState::Open},  // the seated user
             {ownerId, 1, 0, MiconphoneState::Close, MiconphoneState::Close},
             {ownerId, -1, 1, MiconphoneState::Close, MiconphoneState::Close},  // the owner's own
         }) {
        Receive(sender, "room/micophone/operate",
                R"({"index":)" + std::to_string(index) + R"(,"operate":)" + std::to_string(operate) + "}");
        EXPECT_EQ(chat->GetSeat(0)->Miconphone, seat0) << sender << " for " << index;
        EXPECT_EQ(chat->GetSeat(1)->Miconphone, seat1) << sender << " for " << index;
    }
}

TEST_F(LiveSeatBarTest, TheOwnerInvitesToAFreeSeatAndManagesAnOccupiedOne) {
    OpenBar();
    TapSeat(1);
    EXPECT_EQ(main->pickers, (std::vector<std::string>{"0 1 0"}));

    chat->GetSeat(0)->SetInviting(UserA);
    TapSeat(0);
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"当前贵宾席邀请中，请不要重复邀请!"}));

    chat->UpdateAllUser(SeatList({{0, Seated(UserA, "甲", 1)}}));
    (void)Sent();
    TapSeat(0);
    ASSERT_TRUE(WaitFor("closemicophone_button"));
    Run(0.5);
    ASSERT_TRUE(Tap("closemicophone_button"));
    EXPECT_EQ(chat->GetSeat(0)->Miconphone, MiconphoneState::Close);

    NotificationCenter::Default().Post(std::string(LiveRoomUserViewController::ChorusInviteNotification),
                                       ChoosenSongItem{.song = {.id = 1001}});
    EXPECT_EQ(main->pickers.back(), "2 -1 1001");
}

TEST_F(LiveSeatBarTest, OthersAreToldOnlyTheOwnerInvitesAndGetTheirRolesPopup) {
    ownerId = 99;  // account 1 watches
    OpenBar();
    const int own = accountId;
    TapSeat(0);
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"只有房主能邀请上贵宾席!"}));
    EXPECT_TRUE(main->pickers.empty());
    EXPECT_TRUE(Sent().empty()) << "no request goes out";

    chat->UpdateAllUser(SeatList({{0, Seated(own, "我")}, {1, Seated(UserB, "乙")}}));
    TapSeat(0);
    ASSERT_TRUE(WaitFor("micophon_button")) << "the own seat's popup";
    Panel().SendPointer(Platform::PointerEventType::Down, 8, 770);
    Panel().SendPointer(Platform::PointerEventType::Up, 8, 770);
    Run(0.5);
    TapSeat(1);
    ASSERT_TRUE(WaitFor("attentiongift")) << "a visitor may follow the seated user";
    EXPECT_FALSE(Find("micophon_button")->IsDisplayed());
}

TEST_F(LiveSeatBarTest, AFreedGuestsCurrentSongIsDeleted) {
    SignIn(2);
    const int guest = accountId;
    Call("/karaoke/karaoke/song/choose", {{"room_id", RoomId}, {"song_id", 1001}});
    SignIn(1);
    OpenBar();
    songs->RefreshChoosenSongList(0);
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        return songs->CurrentSong().has_value();
    }));
    chat->UpdateAllUser(SeatList({{0, Seated(guest, "客")}}));
    chat->UpdateAllUser(SeatList({}));
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        for (const auto& arrival : Arrivals()) {
            if (arrival.path == "karaoke/song/delete" && arrival.body.find("1001") != std::string::npos) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(Label(0), "邀请上麦");
    EXPECT_EQ(bar->SeatCell(0)->userId, 0);
}

TEST_F(LiveSeatBarTest, APrivateRoomsMembersReplaceTheSeatsOnceFollowedByTheInvitation) {
    OpenBar();
    const auto members = List<VisibleUser>{VisibleUser{.userId = 0},
                                           VisibleUser{.userId = UserA, .userName = "ABCDEFG", .microphoneState = 1},
                                           VisibleUser{.userId = UserB, .userName = "乙", .microphoneState = 0}};
    NotificationCenter::Default().Post(std::string(RoomInfoManager::PrivateRoomNotification), members);
    Run(0.05);
    NotificationCenter::Default().Post(std::string(RoomInfoManager::PrivateRoomNotification), members);
    Run(0.3);
    ASSERT_EQ(bar->Cells().size(), 3U) << "two members and the invitation, once";
    EXPECT_EQ(bar->SeatCell(1)->NameLabel->Text(), "AB");
    EXPECT_EQ(bar->SeatCell(2)->userId, UserB);
    EXPECT_EQ(chat->GetSeat(1)->ChattingUser->Id, UserA);
    chat->UpdateAllUser(SeatList({}));
    EXPECT_EQ(bar->Cells().size(), 3U) << "a seat-list load leaves the members' strip";
}

TEST_F(LiveSeatBarTest, DestroyLeavesTheSeatManagerWithoutCallback) {
    OpenBar();
    bar->Destroy();
    const int before = main->changes;
    chat->UpdateAllUser(SeatList({{0, Seated(UserA, "甲")}}));
    EXPECT_EQ(main->changes, before);
}

}  // namespace
}  // namespace Ulvane::Testing
