/*
 * Opens the chat-mode seats over a live seat manager and checks what each cell shows as users,
 * diamonds, volumes and songs change. SetUp installs packages of tiny pictures and loads the frame
 * lists, OpenSeats builds the controller and waits for the manager's users, and SeatGuest then
 * replaces who sits where. Tests read the cells by key, or elements by name after a panel update.
 * The packages must outlive the seats that hold their pictures, so the seats are destroyed first.
 */
#include "room/screens/chatmode/ChatModeUserViewController.h"

#include "../seats/SeatsFixture.h"
#include "foundation/NotificationCenter.h"
#include "platform/render/PictureFiles.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/core/ActivityModel.h"
#include "support/CataloguePackage.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Ulvane::Testing {
namespace {

// Two by two pixels of four bytes each make the 16 bytes given. The content does not matter,
// because the tests compare picture names and counts.
std::string Png() {
    const auto bytes = EncodePng(2, 2, std::vector<std::uint8_t>(16, 200));
    return {bytes.begin(), bytes.end()};
}

// Three pictures for each ring, the number the pair's test expects, and the crown's pictures
// numbered from 1 up to and including TopGifterFrames.
std::map<std::string, std::string> SvgaPictures() {
    std::map<std::string, std::string> pictures{{"Svga_ring0_1", Png()}, {"Svga_ring0_2", Png()},
                                                {"Svga_ring0_3", Png()}, {"Svga_ring1_1", Png()},
                                                {"Svga_ring1_2", Png()}, {"Svga_ring1_3", Png()}};
    for (int frame = 1; frame <= ChatModeUserViewController::TopGifterFrames; ++frame) {
        pictures.emplace(fmt::format("Svga_bangyidage_{}", frame), Png());
    }
    return pictures;
}

// The chat-mode seats in a window over the seat manager, with an avatar frame "glow" and a CP
// frame "ring" for grades 1 and 2.
class ChatModeSeatsTest : public SeatsFixture {
protected:
    void SetUp() override {
        SeatsFixture::SetUp();
        // Packages and frame lists are in place before any test opens the seats, so a cell can
        // find "glow" and "ring" as soon as a user is seated.
        SeatFramePackages::Install(&activity.Get(), &svga.Get(), &common.Get());
        ActivityModel::Load(common.Get());
    }
    void TearDown() override {
        // The seats may already be gone, as in the test of the incomplete crown. Otherwise they
        // are destroyed while the packages are still installed.
        if (seats) {
            seats->Destroy();
        }
        seats.reset();
        SeatFramePackages::Install(nullptr, nullptr, nullptr);
        // The model is static, so an empty list is loaded over it to keep "glow" from reaching
        // later tests.
        ActivityModel::Load(empty.Get());
        SeatsFixture::TearDown();
    }
    void OpenSeats() {
        MakeManagers(5);
        // The empty weak pointer means that nobody listens for changes of users.
        seats = std::make_shared<ChatModeUserViewController>(Managers(), std::weak_ptr<OnChatUserChangeCallback>());
        Open(seats);
        // Users arrive with a delay, hence the wait of up to 15 s. If it runs out, the ASSERT
        // leaves only this helper and the test continues.
        ASSERT_TRUE(PollUntil([&] { return !chat->GetAllChatUser().empty(); }, 15));
        Frame();
    }
    // Key 0 is the host, keys 1 to 8 are guest seats 0 to 7, and 9 and 10 are the song cells. The
    // result is used unchecked, so the key must exist.
    ChatSeatView& Cell(int key) { return *seats->GetChatSeatView(key); }
    // The update comes first so that the answer reflects changes just made. A missing element
    // counts as not displayed.
    bool Displayed(std::string_view name) {
        Panel().Update();
        const auto* element = Find(name);
        return element != nullptr && element->IsDisplayed();
    }
    static std::string Background(const std::shared_ptr<ImageView>& view) {
        return view->Root().InlineStyle().backgroundImage.value_or("");
    }
    // Guest seat 0 holds `user` (the other seats are free).
    void SeatGuest(ChatUser user) { chat->UpdateAllUser(SeatList({{0, std::move(user)}})); }

    // Two pictures, to match the framecount of 2 in the activity list below.
    CataloguePackage activity{{{"Activity_glow_1", Png()}, {"Activity_glow_2", Png()}}, "ActivityPackage"};
    CataloguePackage svga{SvgaPictures(), "SvgaPackage"};
    CataloguePackage common{
        {{"Config_activity_info", R"({"framelist":[{"name":"glow","framecount":2,"fps":4}]})"},
         {"Config_image_frame",
          R"({"framelist":[{"level":[1,2],"name":"ring","fps":[8,8],"frames":[4,4],"scale":100}]})"}}};
    CataloguePackage empty{{{"Config_activity_info", R"({"framelist":[]})"}}};
    std::shared_ptr<ChatModeUserViewController> seats;
};

TEST_F(ChatModeSeatsTest, ACellDropsTheFramePlayingWhenAnotherOrNoneIsToShow) {
    OpenSeats();
    auto& cell = Cell(1);
    SeatGuest(ChatUser{.Id = 2001, .Name = "甲", .avatar_frame_name = "glow"});
    EXPECT_TRUE(cell.IsFramePlaying());
    EXPECT_EQ(cell.FramePictureCount(), 2U);

    // Somebody without a frame takes the seat: the old one's frame goes.
    SeatGuest(ChatUser{.Id = 2002, .Name = "乙"});
    EXPECT_FALSE(cell.IsFramePlaying());
    EXPECT_EQ(cell.FramePictureCount(), 0U);
    EXPECT_EQ(Background(cell.SvgaImageView), "");

    // The right partner of a pair: grade 1 when none is given, a female partner's sex index 0.
    SeatGuest(ChatUser{.Id = 2002,
                       .Name = "乙",
                       .cp_info = GiftSendCmdDataUser{.id = 2003, .character = Character3DData{.sex = "female"}},
                       .offset_position = -1,
                       .avatar_frame_name = "glow"});
    EXPECT_TRUE(cell.IsFramePlaying());
    EXPECT_EQ(cell.cpGrade, 1);
    EXPECT_EQ(cell.userSex, 0);
    // Three pictures are the ring's, not the two of "glow": the CP frame wins although an avatar
    // frame is named too.
    EXPECT_EQ(cell.FramePictureCount(), 3U);
    EXPECT_TRUE(Displayed("CpBg_1"));
    EXPECT_EQ(Find("CpGrade_1")->InlineStyle().backgroundImage.value_or(""), "Cp_cp_v1");

    // The pair splits: the CP frame goes and the avatar frame plays.
    SeatGuest(ChatUser{.Id = 2002, .Name = "乙", .offset_position = 0, .avatar_frame_name = "glow"});
    EXPECT_EQ(cell.cpGrade, 0);
    EXPECT_EQ(cell.FramePictureCount(), 2U);
    EXPECT_TRUE(cell.IsFramePlaying());
    EXPECT_FALSE(Displayed("CpBg_1"));

    // A left partner (positive offset) plays the CP frame but shows no badge.
    SeatGuest(ChatUser{.Id = 2002, .Name = "乙", .cp_grade = 2, .offset_position = 2});
    EXPECT_EQ(cell.cpGrade, 2);
    EXPECT_FALSE(Displayed("CpBg_1"));

    // A default user stands for a free seat, which must release the pictures as well as stop the
    // frame.
    SeatGuest(ChatUser{});
    EXPECT_FALSE(cell.IsFramePlaying());
    EXPECT_EQ(cell.FramePictureCount(), 0U);
}

TEST_F(ChatModeSeatsTest, DiamondsMapByPositionAndTheOwnersEntryGoesToTheHostCell) {
    OpenSeats();
    // Set beforehand, so that it shows whether the update below touches this cell.
    Cell(2).UpdateDiamondCount(7);
    // Past the owner's entry, entry n belongs to cell n + 1. Entry 1 has user id 0 and is skipped,
    // so cell 2 keeps its 7 and not 99; entry 2 puts 120 in cell 3.
    seats->UpdateSeatDiamond(List<UserDiamondData>{{.user_id = ownerId, .receive_diamond_amount = 50},
                                                   {.user_id = 0, .receive_diamond_amount = 99, .cp_grade = 0},
                                                   {.user_id = 9, .receive_diamond_amount = 120}});
    EXPECT_EQ(Cell(0).diamondCountLabel->Root().Text(), "50");
    EXPECT_EQ(Cell(2).diamondCountLabel->Root().Text(), "7");
    EXPECT_EQ(Cell(3).diamondCountLabel->Root().Text(), "120");
}

TEST_F(ChatModeSeatsTest, TheTopGifterLoopsItsCrownAndKeepsThePicturesWhileHidden) {
    OpenSeats();
    EXPECT_FALSE(Displayed("VipSeat"));
    seats->UpdateFirstInfo(7, "");
    EXPECT_TRUE(Displayed("VipSeat"));
    EXPECT_TRUE(seats->IsTopGifterPlaying());
    EXPECT_EQ(seats->TopGifterPictureCount(), 29U);
    std::set<std::string> shown;
    // Collects the distinct pictures shown over 60 frames. More than 20 of the 29 means that the
    // loop really runs through the crown.
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        shown.insert(Find("vip_svgaview")->InlineStyle().backgroundImage.value_or(""));
    }
    EXPECT_GT(shown.size(), 20U);

    // Id 0 means no top gifter: the seat hides and the loop stops, but all 29 pictures stay
    // loaded, and the next id starts the loop again.
    seats->UpdateFirstInfo(0, "");
    EXPECT_FALSE(Displayed("VipSeat"));
    EXPECT_FALSE(seats->IsTopGifterPlaying());
    EXPECT_EQ(seats->TopGifterPictureCount(), 29U);
    EXPECT_EQ(seats->CurrentFirstId(), 0);
    seats->UpdateFirstInfo(7, "");
    EXPECT_TRUE(seats->IsTopGifterPlaying());
    EXPECT_EQ(seats->CurrentFirstId(), 7);
}

TEST_F(ChatModeSeatsTest, ACrownWithAMissingPictureDoesNotLoop) {
    auto pictures = SvgaPictures();
    pictures.erase("Svga_bangyidage_7");
    CataloguePackage partial{pictures, "SvgaPackage"};
    // Replaces the fixture's package before the seats open, so the crown is loaded with one
    // picture short: 28 of 29. It is still shown, but does not play.
    SeatFramePackages::Install(&activity.Get(), &partial.Get(), &common.Get());
    OpenSeats();
    seats->UpdateFirstInfo(7, "");
    EXPECT_TRUE(Displayed("VipSeat"));
    EXPECT_EQ(seats->TopGifterPictureCount(), 28U) << "the missing picture is skipped";
    EXPECT_FALSE(seats->IsTopGifterPlaying());
    seats->Destroy();  // before the package it holds pictures of
    seats.reset();
}

TEST_F(ChatModeSeatsTest, MicrophonesPulsesAndSongCellsFollowTheirSeats) {
    OpenSeats();
    std::vector<MiconphoneState> before;
    for (int index = 0; index < 8; ++index) {
        before.push_back(chat->GetSeat(index)->Miconphone);
    }
    // Index -1 addresses the host, so the change shows in cell 0 while the eight guest seats keep
    // the states recorded above.
    seats->UpdateGuestMicophone(-1, 1);
    Panel().Update();
    EXPECT_TRUE(Cell(0).micophoneKmView->Root().IsDisplayed());
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(chat->GetSeat(index)->Miconphone, before[static_cast<std::size_t>(index)]) << index;
    }
    // A cell that was never scaled has no inline value and counts as 1.
    const auto scale = [&](int key) { return Cell(key).IconImageView->Root().InlineStyle().scaleX.value_or(1); };
    seats->OnAudioVolume({{.uid = 4242, .volume = 200}}, 200);  // nobody on a seat
    Run(0.3);
    for (int key = 0; key <= 8; ++key) {
        EXPECT_FLOAT_EQ(scale(key), 1) << key;
    }
    SeatGuest(ChatUser{.Id = 2001, .Name = "甲"});
    // The same volume as before, but now the uid belongs to guest seat 0, so the icon of cell 1
    // grows.
    seats->OnAudioVolume({{.uid = 2001, .volume = 200}}, 200);
    Run(0.3);
    EXPECT_GT(scale(1), 1.0F);

    auto song = ChoosenSongItem{.user = UserItem{.id = 2001, .icon = ""}};
    // A current song with one singer shows the first song cell only. The empty song list posted
    // next hides that one too and sets the label to 0.
    NotificationCenter::Default().Post(std::string(SongManager::CurrentSongChangeNotification), song);
    Panel().Update();
    EXPECT_TRUE(Cell(9).Root().IsDisplayed());
    EXPECT_FALSE(Cell(10).Root().IsDisplayed());
    NotificationCenter::Default().Post(std::string(SongManager::ChoosenSongListChangeNotification),
                                       ChoosenSongListRequestResonse{.total = 0});
    Panel().Update();
    EXPECT_FALSE(Cell(9).Root().IsDisplayed());
    EXPECT_FALSE(Cell(10).Root().IsDisplayed());
    EXPECT_EQ(Find("wait_play_list_label")->Text(), "已点(0)");
    Shot("chatmode_seats");
}

}  // namespace
}  // namespace Ulvane::Testing
