#include "PackedRoom.h"
#include "StageFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/engine/WorldText.h"
#include "platform/render/RenderTexture.h"
#include "room/core/ChatSeat.h"
#include "stage3d/entrance/Car3DStateMachineBehaviour.h"
#include "stage3d/entrance/EntranceScenes.h"
#include "stage3d/entrance/NameView.h"
#include "stage3d/stage/Room3D.h"
#include "stage3d/stage/RoomObject3D.h"
#include "support/LogGuard.h"
#include "support/Polling.h"

#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>

#include <thread>

namespace Ulvane::Testing {
namespace {

using ::testing::ElementsAre;

// The scenery under test with small figures, eight or more chairs, two cameras and two video
// players. The base SetUp must run first, because the templates are instantiated through the
// engine it provides.
class RoomSceneryTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        std::string npc;
        // Four rows named "0" to "3", each with five figures "a" to "e". The first row gets no
        // leading comma, which keeps the joined JSON list valid.
        for (int row = 0; row < 4; ++row) {
            npc += fmt::format(R"({}{{"name": "{}", "children": [{}]}})", row == 0 ? "" : ",", row,
                               R"({"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}, {"name": "e"})");
        }
        auto& root = engine->Templates().InstantiateText(
            R"({"name": "Room", "components": [{"type": "RoomObject3D", "npc": {"ref": "npc"}, "match": {"ref": "match"},
                  "giftSvgaCamera": {"ref": "gift"}, "stageCamera": {"ref": "stage"}, "rcVideoPlayer": {"ref": "rc"}, "wutaiVideoPlayer": {"ref": "wutai"}}],
                "children": [
                  {"name": "npc", "id": "npc", "children": [)" +
            npc + R"(]},
                  {"name": "zhuanyi", "id": "match", "children": [)" +
            ChairsJson(false) + R"(]},
                  {"name": "GiftCamera", "id": "gift", "components": [{"type": "Camera"}]},
                  {"name": "StageCamera", "id": "stage", "components": [{"type": "Camera"}]},
                  {"name": "Rc", "id": "rc", "components": [{"type": "VideoPlayer"}]},
                  {"name": "Wutai", "id": "wutai", "components": [{"type": "VideoPlayer"}]}]})");
        scenery = root.GetBehaviour<RoomObject3D>();
        // A path that does not exist keeps the scenery from picking up real media from the machine
        // running the tests. It is set before the first Step.
        RoomObject3D::SetStreamingAssetsPath("/nonexistent/streaming");
        Step();
    }
    // Chairs are counted from 1 here, while the seats of Room3D further down are counted from 0.
    Platform::SceneObject* Plate(int chair, const char* name) {
        return scenery->Chair(chair)->FindChild(std::string("Bones_zhuanyi/Bone001/") + name);
    }
    // Reads the first material of the plate. The plate must exist and carry a MeshRenderer with at
    // least one material, as nothing is checked before the dereference.
    glm::vec2 OffsetOf(Platform::SceneObject* plate) {
        return plate->GetBehaviour<Platform::MeshRenderer>()->Materials()[0]->textureOffset;
    }

    RoomObject3D* scenery = nullptr;
};

TEST_F(RoomSceneryTest, DigitsPickTheirCellOfTheAtlas) {
    // The atlas has four columns 0.25 apart and rows that go down from 0.66 through 0.33 to 0.
    // Digit 7, for example, is column 7 % 4 = 3 and row 7 / 4 = 1, hence (0.75, 0.33). Values
    // outside 0 to 9 give (0, 0), the same cell as 8.
    const std::vector<std::pair<int, glm::vec2>> cases = {
        {0, {0, 0.66f}}, {1, {0.25f, 0.66f}}, {3, {0.75f, 0.66f}}, {4, {0, 0.33f}}, {7, {0.75f, 0.33f}},
        {8, {0, 0}},     {9, {0.25f, 0}},     {10, {0, 0}},        {-1, {0, 0}},
    };
    for (const auto& [digit, offset] : cases) {
        EXPECT_EQ(RoomObject3D::GetNumberOffset(digit), offset) << digit;
    }
}

TEST_F(RoomSceneryTest, MarksShowOneOrTwoPlates) {
    // The arguments are the game, the chair and the mark. A one-digit mark uses the first plate,
    // centred at y = 0, and hides the second.
    scenery->UpdateSeatState(3, 2, 7);
    EXPECT_EQ(Plate(2, "shuzi1")->GetTransform().LocalPosition(), glm::vec3(-1.77f, 0, 0));
    EXPECT_EQ(OffsetOf(Plate(2, "shuzi1")), RoomObject3D::GetNumberOffset(7));
    EXPECT_FALSE(Plate(2, "shuzi2")->ActiveSelf());

    // The same chair goes from one digit to two, so the first plate has to move off centre and the
    // hidden second plate has to come back. 42 splits into 4 at y = -0.35 and 2 at y = +0.35.
    scenery->UpdateSeatState(3, 2, 42);
    EXPECT_EQ(Plate(2, "shuzi1")->GetTransform().LocalPosition(), glm::vec3(-1.77f, -0.35f, 0));
    EXPECT_EQ(OffsetOf(Plate(2, "shuzi1")), RoomObject3D::GetNumberOffset(4));
    EXPECT_TRUE(Plate(2, "shuzi2")->ActiveSelf());
    EXPECT_EQ(Plate(2, "shuzi2")->GetTransform().LocalPosition(), glm::vec3(-1.77f, 0.35f, 0));
    EXPECT_EQ(OffsetOf(Plate(2, "shuzi2")), RoomObject3D::GetNumberOffset(2));
}

TEST_F(RoomSceneryTest, GamesTintTheirChairAndResetsWhitenIt) {
    const auto tint = [&](int chair) { return ColorOf(scenery->Chair(chair)->FindChild("Bones_zhuanyi/zhuanyi_D")); };
    // In game 1 the tint depends on the third argument as well: 2 gives green on chair 1 and 1
    // gives red on chair 2. Game 2 has a colour of its own, and game 4 leaves the chair's colour
    // alone.
    scenery->UpdateSeatState(1, 1, 2);
    scenery->UpdateSeatState(1, 2, 1);
    scenery->UpdateSeatState(2, 3, 0);
    scenery->UpdateSeatState(4, 4, 1);
    EXPECT_EQ(tint(1), (Platform::Color{0.25f, 1, 0.27f, 1}));
    EXPECT_EQ(tint(2), (Platform::Color{1, 0.13f, 0, 1}));
    EXPECT_EQ(tint(3), (Platform::Color{0.68f, 0.25f, 0.68f, 1}));
    EXPECT_EQ(tint(4), (Platform::Color{}));  // never painted
    scenery->ResetSeatState();
    // The reset reaches all eight chairs, including chair 4, which kept its default colour, and
    // chairs 5 to 8, which had no state set.
    for (int chair = 1; chair <= 8; ++chair) {
        EXPECT_EQ(tint(chair), (Platform::Color{1, 1, 1, 1})) << chair;
    }
}

TEST_F(RoomSceneryTest, FiguresAndChairsTakeTurnsAndRowsShowTheirFirstFigures) {
    scenery->ChangeRoomMode(true);
    EXPECT_FALSE(scenery->Object().FindChild("npc")->ActiveSelf());
    EXPECT_TRUE(scenery->Object().FindChild("zhuanyi")->ActiveSelf());
    scenery->ChangeRoomMode(false);
    EXPECT_TRUE(scenery->Object().FindChild("npc")->ActiveSelf());
    // None, some, and more than a row holds. With 3, figures "a" to "c" show and "d" and "e" hide;
    // with 10, all five show and the surplus is ignored.
    for (const int count : {0, 3, 10}) {
        scenery->ShowNpc(count);
        // The first and last rows stand for the four, since the count applies to each row
        // separately and not to the crowd as a whole.
        for (const char* row : {"0", "3"}) {
            auto* figures = scenery->Object().FindChild(std::string("npc/") + row);
            for (std::size_t index = 0; index < figures->ChildCount(); ++index) {
                EXPECT_EQ(figures->Child(index).ActiveSelf(), static_cast<int>(index) < count) << count;
            }
        }
    }
}

TEST_F(RoomSceneryTest, SeatedUsersSitOnTheirChairs) {
    auto seat = std::make_shared<ChatSeat>();
    ChatUser user;
    user.Id = 5;
    user.character = Character3DData{.sex = "female", .suit = "dress"};
    seat->SetChatting(user);
    scenery->ShowSeatUser(3, seat);
    EXPECT_TRUE(scenery->Chair(3)->FindChild("model")->ActiveSelf());
    // A seat without a user and a null seat must both end with the model hidden.
    scenery->ShowSeatUser(4, std::make_shared<ChatSeat>());
    EXPECT_FALSE(scenery->Chair(4)->FindChild("model")->ActiveSelf());
    scenery->ShowSeatUser(5, nullptr);
    EXPECT_FALSE(scenery->Chair(5)->FindChild("model")->ActiveSelf());
    // Three calls leave two entries: one load for the seated user and a single "none" for the two
    // empty cases.
    EXPECT_THAT(TakeJournal(), ElementsAre("model.load female/dress", "model.load none"));
}

TEST_F(RoomSceneryTest, AScreenshotThatNothingDrawsFailsWithNoBytesAtTheFramesEnd) {
    // The optional tells a callback that has not run (no value) from one that ran with no bytes
    // (0). The first check also proves that the callback is not made from inside GetScreenShot.
    std::optional<std::size_t> size;
    scenery->GetScreenShot([&](std::vector<std::uint8_t> bytes) { size = bytes.size(); });
    EXPECT_FALSE(size);
    Step();
    EXPECT_EQ(size, 0U);
}

TEST_F(RoomSceneryTest, TheGiftMovieTargetIsRoundedHalfToEven) {
    auto* camera = scenery->GiftSvgaCamera();
    camera->target = std::make_shared<Platform::RenderTexture>(10, 10);
    // A second reference to the original texture, so that swapping in a new one would be noticed.
    // Whoever already holds the target must see the new size through the same object.
    const auto target = camera->target;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. 0.4 would round to 0, so
    // the size is held at a minimum of 1.
    const std::vector<std::tuple<float, float, int, int>> cases = {
        {2.5f, 3.5f, 2, 4}, {0.4f, 0.4f, 1, 1}, {750, 1334, 750, 1334}};
    for (const auto& [x, y, width, height] : cases) {
        scenery->EnsureGiftSvgaTargetTextureSize(x, y);
        EXPECT_EQ(camera->target, target) << "resized in place";
        EXPECT_EQ(target->Width(), width) << x;
        EXPECT_EQ(target->Height(), height) << y;
    }
}

TEST_F(RoomSceneryTest, AnUnplayableEntranceVideoEndsAtOnceAndOnlyTheLatestCallbacksRun) {
    std::vector<std::string> calls;
    scenery->PlayRcVideo(
        "/nonexistent/first.mp4", [&] { calls.push_back("start 1"); }, [&] { calls.push_back("end 1"); });
    // The second request replaces the first one's callbacks before either file has been reported
    // as unplayable.
    scenery->PlayRcVideo(
        "/nonexistent/second.mp4", [&] { calls.push_back("start 2"); }, [&] { calls.push_back("end 2"); });
    EXPECT_TRUE(PollUntil([&] { return !calls.empty(); }, 10));
    // Extra frames after the first callback give a late or repeated one the chance to appear. "end
    // 2" alone is right: nothing started playing, and the first request's callbacks were dropped.
    for (int frame = 0; frame < 5; ++frame) {
        Step();
    }
    EXPECT_THAT(calls, ElementsAre("end 2"));
}

using EntranceTest = StageTest;

TEST_F(EntranceTest, TheNameTagIsMadeOnceOverTheAvatarAndTurnsWithTheCarCameraEveryFrame) {
    // The type has to be registered before the template below names it.
    engine->Components().Register<Car3D>("Car3D");
    auto& car = engine->Templates().InstantiateText(
        R"({"name": "car", "components": [{"type": "Car3D", "carCamera": {"ref": "lens"}}],
            "children": [{"name": "lens", "id": "lens", "components": [{"type": "Camera"}]},
                         {"name": "player", "position": [1, 0, 2]}]})");
    ShotScene scene;
    scene.rc = car.GetRef();
    IStageScene::SetKaraoke(&scene);
    // Clears the global scene pointer even when an ASSERT leaves the test early. It is declared
    // after the scene, so it is destroyed first and the pointer does not outlive what it points
    // to.
    const struct Unset {
        ~Unset() { IStageScene::SetKaraoke(nullptr); }
    } unset;
    auto& lens = car.FindChild("lens")->GetTransform();
    auto* player = car.FindChild("player");
    // Two matching axes fix the whole orientation, so a tag that faces the right way but is rolled
    // fails too. A dot product above 0.999 allows about 2.5 degrees. The tag must already exist
    // when this is called.
    const auto faces = [&] {
        const auto& tag = car.FindChild(EntranceScenes::NameTag)->GetTransform();
        return glm::dot(tag.Rotation() * glm::vec3(1, 0, 0), lens.Rotation() * glm::vec3(1, 0, 0)) > 0.999F &&
               glm::dot(tag.Rotation() * glm::vec3(0, 0, 1), lens.Rotation() * glm::vec3(0, 0, 1)) > 0.999F;
    };
    const Platform::SceneObject* first = nullptr;
    struct Case {
        int privilege;
        float size;
        float textHeight;  // in the tag's own units
        float raise;       // of the whole tag over the avatar
    };
    float turn = 0;
    // The cases share one tag, so each must overwrite what the one before left: size 25 has to
    // fall back to 20 after the first case, and the raise of 0.45 appears just for privilege 4.
    for (const auto& [privilege, size, textHeight, raise] :
         {Case{3, 25, 20, 0}, Case{1, 20, 11, 0}, Case{2, 20, 11, 0}, Case{4, 20, 11, 0.45F}}) {
        SCOPED_TRACE(privilege);
        // The camera gains another 70 degrees per case, so a tag still holding its previous
        // rotation would fail the check made before the next Step.
        lens.SetRotation(glm::quat(glm::radians(glm::vec3(15, turn += 70, 0))));
        EntranceScenes::AddEnterPlayerName(privilege, *player, "阿满");
        auto* tag = car.FindChild(EntranceScenes::NameTag);
        ASSERT_NE(tag, nullptr);
        first = first != nullptr ? first : tag;
        EXPECT_EQ(tag, first) << "a second tag was made";
        EXPECT_NEAR(tag->GetTransform().LocalPosition().y, raise, 1e-5);
        // The x of 1 comes from the player's position in the template; the raise changes the
        // height alone.
        EXPECT_EQ(tag->GetTransform().LocalPosition().x, 1);
        auto* view = tag->GetBehaviour<NameView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->EventCamera(), car.FindChild("lens")->GetBehaviour<Platform::Camera>());
        const auto& text = view->NameText();
        EXPECT_EQ(text.Text(), "阿满");
        EXPECT_EQ(text.Style().font.size, size);
        EXPECT_NEAR(text.Object().GetTransform().LocalPosition().y, textHeight * NameView::Unit, 1e-5);
        EXPECT_TRUE(faces());
        // The camera flies on; the tag keeps turning with it.
        lens.SetRotation(glm::quat(glm::radians(glm::vec3(-10, turn + 35, 0))));
        Step();
        EXPECT_TRUE(faces());
    }
    // The lens, the player and one tag after four calls.
    EXPECT_EQ(car.ChildCount(), 3U);
}

TEST_F(EntranceTest, ACarStateEnteredIsLoggedByItsAnimatorsObject) {
    auto& animator = engine->CreateObject("car camera").AddBehaviour<Platform::Animator>();
    // The state is entered by a direct call, so the animator needs no controller. The logged name
    // is that of the object carrying the animator.
    Car3DStateMachineBehaviour().OnStateEnter(animator, {});
    const auto logged = LoggedSince(Platform::LogLevel::Info);
    EXPECT_TRUE(std::ranges::any_of(
        logged, [](const std::string& line) { return line.find("OnStateEnter = car camera") != std::string::npos; }));
}

TEST_F(StageTest, AFollowCameraStandsItsOffsetFromThePlayerAndLooksAtIt) {
    auto& root = engine->Templates().InstantiateText(
        R"({"name": "scene", "children": [
              {"name": "dancer", "id": "dancer"},
              {"name": "eye", "components": [{"type": "CameraDance", "player": {"ref": "dancer"}, "dis": [0, 2, -5]}]}]})");
    auto* dancer = root.FindChild("dancer");
    auto& eye = root.FindChild("eye")->GetTransform();
    // The second place shows that the camera follows: with the dancer at (3, 1, 4) and the offset
    // (0, 2, -5), it must stand at (3, 3, -1).
    for (const glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4)}) {
        dancer->GetTransform().SetPosition(at);
        Step();
        const auto position = eye.Position();
        EXPECT_NEAR(glm::distance(position, at + glm::vec3(0, 2, -5)), 0, 1e-4);
        EXPECT_NEAR(glm::dot(eye.Forward(), glm::normalize(at - position)), 1, 1e-4) << "it looks away";
    }
}

// A Room3D whose positions and two seats are FakeSlot objects. Each slot's name doubles as its id,
// and the journal entries start with that name.
class StagePositionsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        std::string slots;
        for (const char* name : {"singer", "giftSenderOppositeSex", "giftSenderSameSex", "leftSinger",
                                 "leftGiftSenderOppositeSex", "leftGiftSenderSameSex", "rightSinger",
                                 "rightGiftSenderOppositeSex", "rightGiftSenderSameSex", "seat0", "seat1"}) {
            slots += fmt::format(R"({}{{"name": "{}", "id": "{}", "components": [{{"type": "FakeSlot"}}]}})",
                                 slots.empty() ? "" : ",", name, name);
        }
        auto& root = engine->Templates().InstantiateText(
            R"({"name": "Stage", "components": [{"type": "Room3D",
                  "singer": {"ref": "singer"}, "giftSenderOppositeSex": {"ref": "giftSenderOppositeSex"},
                  "giftSenderSameSex": {"ref": "giftSenderSameSex"}, "leftSinger": {"ref": "leftSinger"},
                  "leftGiftSenderOppositeSex": {"ref": "leftGiftSenderOppositeSex"},
                  "leftGiftSenderSameSex": {"ref": "leftGiftSenderSameSex"}, "rightSinger": {"ref": "rightSinger"},
                  "rightGiftSenderOppositeSex": {"ref": "rightGiftSenderOppositeSex"},
                  "rightGiftSenderSameSex": {"ref": "rightGiftSenderSameSex"},
                  "seats": [{"ref": "seat0"}, {"ref": "seat1"}]}],
                "children": [{"name": "stage"}, )" +
            slots + "]}");
        stage = root.GetBehaviour<Room3D>();
        Step();
        // Drops what the slots recorded while starting up, so each test begins with an empty
        // journal.
        TakeJournal();
    }
    Room3D* stage = nullptr;
};

TEST_F(StagePositionsTest, ASoloSingsInTheMiddleAndAChorusLeftAndRight) {
    const Character3DData him{.sex = "male", .suit = "jacket"};
    const Character3DData her{.sex = "female", .suit = "dress"};
    stage->SetModel(him, std::nullopt, 7, std::nullopt);
    // The order matters here: the side positions are emptied before the middle one is filled, and
    // the singer gets the microphone after the model is loaded.
    EXPECT_THAT(TakeJournal(), ElementsAre("leftSinger.load none", "leftGiftSenderOppositeSex.load none",
                                           "leftGiftSenderSameSex.load none", "rightSinger.load none",
                                           "rightGiftSenderOppositeSex.load none", "rightGiftSenderSameSex.load none",
                                           "singer.load male/jacket", "singer.microphone",
                                           "giftSenderOppositeSex.load none", "giftSenderSameSex.load none"));
    EXPECT_FALSE(stage->GetStageCharacter(StageCharacterType::Chorus).has_value());
    // In a solo the Singer lookup leads to the middle slot, and the chorus position has no value.
    EXPECT_EQ(stage->GetStageCharacter(StageCharacterType::Singer)->SingerSlot()->UserId(), 7);
    stage->Greeting();
    stage->Sing();
    EXPECT_THAT(TakeJournal(), ElementsAre("singer.greeting", "singer.sing"));

    stage->SetModel(him, her, 7, 8);
    TakeJournal();
    EXPECT_EQ(stage->Mode, Room3DSingerMode::Chorus);
    EXPECT_EQ(stage->GetStageCharacter(StageCharacterType::Chorus)->SingerSlot()->UserId(), 8);
    // Switching to a chorus releases the middle slot, whose user id goes back to 0, so the former
    // soloist is not on stage twice.
    EXPECT_EQ(stage->MiddleStageChacracter.SingerSlot()->UserId(), 0);
    stage->Farewell();
    EXPECT_THAT(TakeJournal(), ElementsAre("leftSinger.farewell", "rightSinger.farewell"));
    // The slot is found by user id: 8 is the right singer, while 99 is nobody on stage and leaves
    // no journal entry.
    stage->SingerChangeClothes(8, Character3DData{.sex = "female", .suit = "coat"});
    stage->SingerChangeClothes(99, Character3DData{.sex = "female", .suit = "coat"});
    EXPECT_THAT(TakeJournal(), ElementsAre("rightSinger.clothes 5 coat"));
}

TEST_F(StagePositionsTest, SeatsAreCountedFromZeroAndTheStageHidesForTheOutfitShow) {
    EXPECT_NE(stage->GetSeat(0), nullptr);
    EXPECT_NE(stage->GetSeat(1), nullptr);
    // With two seats, index 2 is the first one past the end; it and a negative index give null.
    EXPECT_EQ(stage->GetSeat(2), nullptr);
    EXPECT_EQ(stage->GetSeat(-1), nullptr);
    stage->PlayClothesAnim(61, "female");
    EXPECT_FALSE(stage->Object().FindChild("stage")->ActiveSelf());
    // The second call must bring back the stage object that the first one hid.
    stage->PlayClothesAnim(60, "female");
    EXPECT_TRUE(stage->Object().FindChild("stage")->ActiveSelf());
}

}  // namespace
}  // namespace Ulvane::Testing
