// The packed rooms drawn for real at 720 × 1560: the intro, a singer through a song, a private
// room's seats and a draw. With ULVANE_SHOTS set, each step leaves a PNG there to look at.
#include "PackedRoom.h"
#include "platform/engine/VideoPlayer.h"
#include "stage3d/stage/DrawLotsController.h"
#include "stage3d/stage/StageCharacter.h"

#include "support/LogGuard.h"
#include "support/SampleAvatars.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

const Character3DData& Singer = Her;

class RoomShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!room.Ready()) {
            GTEST_SKIP() << room.reason;
        }
    }
    // The default room after its intro.
    void Enter(const std::string& scenery = "Prefabs_Room", const std::string& player = "Prefabs_Player_Default") {
        room.Load(scenery, player);
        room.Run(2.2);
        ASSERT_EQ(room.scene.introEnds, 1);
    }
    // Whether the packed figures are whole avatars that a slot can dress.
    bool AvatarsLoad() const {
        const auto figure = room.content.Read("Prefabs_female");
        return figure && figure->find("Character3D") != std::string::npos;
    }
    // Long scenes run only when their pictures are asked for: software drawing is slow.
    static bool Pictures() { return std::getenv("ULVANE_SHOTS") != nullptr; }

    PackedRoom room;
};

TEST_F(RoomShotsTest, TheIntroFliesForTwoSecondsAndEndsOnceOnALitStage) {
    room.Load("Prefabs_Room", "Prefabs_Player_Default");
    room.Run(1.0);
    room.Shot("intro_flight");
    EXPECT_EQ(room.scene.introEnds, 0);
    room.Run(1.2);
    EXPECT_EQ(room.scene.introEnds, 1);
    room.Run(1.0);
    EXPECT_EQ(room.scene.introEnds, 1);
    room.Shot("room_default");
    const auto frame = room.Frame();
    ASSERT_EQ(frame->Width(), 720);
    ASSERT_EQ(frame->Height(), 1560);
    // The top corner is the dark hall; the stage screen, lamps and audience light up the rest.
    const auto ground = frame->Pixels()[5];
    EXPECT_GT(Lit(*frame, 160, 300, 560, 700, ground), 40000);  // the stage screen
    EXPECT_GT(Lit(*frame, 0, 1100, 720, 1560, ground), 60000);  // the audience and floor
    EXPECT_TRUE(room.scene.scenery->WutaiVideoPlayer()->IsPlaying());
}

TEST_F(RoomShotsTest, TheStageScreenshotDrawsTheStageCameraOnceForTheLatestRequest) {
    Enter();
    std::vector<std::string> answers;
    std::vector<std::uint8_t> picture;
    room.scene.scenery->GetScreenShot([&](std::vector<std::uint8_t>) { answers.push_back("first"); });
    room.scene.scenery->GetScreenShot([&](std::vector<std::uint8_t> bytes) {
        answers.push_back("second");
        picture = std::move(bytes);
    });
    room.Run(2.0 / 30);
    ASSERT_EQ(answers, std::vector<std::string>{"second"});
    const auto decoded = Platform::Image::Decode(picture);
    ASSERT_TRUE(decoded.image) << decoded.error;
    EXPECT_EQ(decoded.image->Width(), 1350);
    EXPECT_EQ(decoded.image->Height(), 1200);
    EXPECT_GT(Lit(*decoded.image, 0, 0, 1350, 1200, decoded.image->Pixels()[5]), 200000);
    // The screen keeps its own size and drawing.
    EXPECT_EQ(room.Frame()->Width(), 720);
    EXPECT_GT(Lit(*room.Frame(), 160, 300, 560, 700, room.Frame()->Pixels()[5]), 40000);
}

TEST_F(RoomShotsTest, TheThemedRoomHasItsOwnLook) {
    if (!Pictures()) {
        GTEST_SKIP() << "set ULVANE_SHOTS to draw it";
    }
    Enter("Prefabs_RoomQMR", "Prefabs_Player_RoomQMR");
    room.Shot("room_qmr");
    const auto themed = room.Frame();
    EXPECT_GT(Lit(*themed, 160, 300, 560, 700, themed->Pixels()[5]), 40000);
}

TEST_F(RoomShotsTest, ASingerTakesTheMicrophoneGreetsSingsAndSaysFarewell) {
    if (!AvatarsLoad()) {
        GTEST_SKIP() << "the packed figures carry no avatar";
    }
    Enter();
    room.scene.room->SetModel(Singer, std::nullopt, 7, std::nullopt);
    room.Run(1.0);
    auto* slot = room.scene.room->GetStageCharacter(StageCharacterType::Singer)->SingerSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->UserId(), 7);
    room.scene.room->Greeting();
    room.Run(0.8);
    room.Shot("singer_greeting");
    room.scene.room->Sing();
    room.Run(1.5);
    room.Shot("singer_singing");
    room.scene.room->SingIdle();
    room.Run(0.8);
    room.Shot("singer_idle");
    room.scene.room->Farewell();
    room.Run(0.8);
    room.Shot("singer_farewell");
    room.scene.room->SetModel(std::nullopt, std::nullopt, 0, std::nullopt);
    room.Run(0.5);
    room.Shot("singer_gone");
    EXPECT_EQ(slot->UserId(), 0);
}

TEST_F(RoomShotsTest, APrivateRoomSeatsItsMembers) {
    if (!AvatarsLoad()) {
        GTEST_SKIP() << "the packed figures carry no avatar";
    }
    Enter();
    const char* suits[] = {"suit1_1_0_1", "suit2_1_0_1", "suit3_1_0_2", "suit8_1_0_3"};
    for (int seat = 0; seat < 4; ++seat) {
        auto outfit = Singer;
        outfit.suit = suits[seat];
        outfit.face = seat % 2 == 0 ? "face1" : "face3";
        room.scene.room->GetSeat(seat * 2)->LoadModel(outfit, nullptr, 0, 0);
    }
    // An outfit that names no suit of the packages is logged; the room goes on.
    auto unknown = Singer;
    unknown.suit = "nosuchsuit_1_0_1";
    ExpectErrorLog("nosuchsuit");
    room.scene.room->GetSeat(7)->LoadModel(unknown, nullptr, 0, 0);
    room.Run(1.0);
    room.Shot("private_room");
    EXPECT_THAT(LoggedSince(Platform::LogLevel::Warning), ::testing::Contains(::testing::HasSubstr("nosuchsuit")));
    const auto frame = room.Frame();
    EXPECT_GT(Lit(*frame, 0, 700, 720, 1000, frame->Pixels()[5]), 30000);  // the members on the stage
    EXPECT_EQ(room.scene.room->GetSeat(8), nullptr);
}

TEST_F(RoomShotsTest, ADrawStopsOnTheChosenChair) {
    if (!Pictures()) {
        GTEST_SKIP() << "set ULVANE_SHOTS to draw it";
    }
    Enter();
    room.scene.scenery->ChangeRoomMode(true);
    auto* draw = room.scene.scenery->GetDrawlotsController();
    ASSERT_NE(draw, nullptr);
    draw->StartDrawLots(5);
    room.Run(1.0);
    room.Shot("draw_running");
    for (int second = 0; second < 20 && !draw->DrawEnd(); ++second) {
        room.Run(1.0);
    }
    EXPECT_TRUE(draw->DrawEnd());
    room.scene.scenery->UpdateSeatState(3, 5, 5);
    room.Run(0.5);
    room.Shot("draw_stopped");
}

}  // namespace
}  // namespace Ulvane::Testing
