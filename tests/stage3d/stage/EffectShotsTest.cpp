// The gift and entrance scenes of the packed content drawn for real at 720 × 1560: a 3D gift
// in the gift room, an outfit show, car entrances and the entrance video. With ULVANE_SHOTS
// set, each step leaves a PNG there to look at.
#include "PackedRoom.h"
#include "foundation/AppEnvironment.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/engine/WorldText.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "room/core/Gift3DInfo.h"
#include "stage3d/SendGiftData.h"
#include "stage3d/avatar/Character3DRoom.h"
#include "stage3d/entrance/EntranceScenes.h"
#include "stage3d/entrance/NameView.h"
#include "stage3d/entrance/SendCarData.h"
#include "stage3d/gift/GiftScenes.h"
#include "support/CataloguePackage.h"
#include "support/SampleAvatars.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

// What the karaoke scene does for the avatars: the entering avatar's end closes the car.
class EntranceRoom final : public Character3DRoom {
public:
    explicit EntranceRoom(ShotScene& scene) : _scene(scene) {}
    int RoomType() const override { return 1; }
    void ShowFurniture(const std::string& /*name*/) override {}
    void EnterAnimEnd() override {
        // The car exists only once a test has filled `scene.rc`. Until then GetCar3D gives null
        // and an avatar's end has nothing to close.
        if (auto* car = _scene.GetCar3D()) {
            car->EnterAnimEnd();
        }
    }

private:
    ShotScene& _scene;
};

class EffectShotsTest : public ::testing::Test {
protected:
    // Leaves each test with a loaded room whose intro is over. Missing content, a missing GL
    // context or figures without an avatar skip the test instead of failing it.
    void SetUp() override {
        if (!room.Ready()) {
            GTEST_SKIP() << room.reason;
        }
        const auto figure = room.content.Read("Prefabs_female");
        if (!figure || figure->find("Character3D") == std::string::npos) {
            GTEST_SKIP() << "the packed figures carry no avatar";
        }
        room.Load("Prefabs_Room", "Prefabs_Player_Default");
        // The intro has to finish within these 2.2 s. The count of exactly 1 also catches an end
        // that is reported twice.
        room.Run(2.2);
        ASSERT_EQ(room.scene.introEnds, 1);
        // Installed last, after the skips and the assertion. TearDown clears the pointer in every
        // case, because `avatarRoom` dies with the fixture and the installed pointer would outlive
        // it.
        Character3DRoom::Install(&avatarRoom);
    }
    void TearDown() override { Character3DRoom::Install(nullptr); }

    static bool Pictures() { return std::getenv("ULVANE_SHOTS") != nullptr; }
    // Returns the current frame whether or not a PNG is written, so the pixel checks run without
    // ULVANE_SHOTS too. No engine frame passes between the two reads, so file and result show the
    // same moment.
    std::shared_ptr<const Platform::Image> Shot(const std::string& name) {
        room.Shot(name);
        return room.Frame();
    }
    // How much of the middle of the screen differs from its top corner.
    int LitMiddle(const Platform::Image& frame) const { return Lit(frame, 60, 400, 660, 1300, frame.Pixels()[5]); }

    // The first object named `name` somewhere below `object`.
    static const Platform::SceneObject* Find(const Platform::SceneObject& object, std::string_view name) {
        for (std::size_t index = 0; index < object.ChildCount(); ++index) {
            const auto& child = object.Child(index);
            if (child.Name() == name) {
                return &child;
            }
            if (const auto* found = Find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The avatar names its suit part after the suit.
    static bool Wears(const Platform::SceneObject& object, std::string_view suit) {
        return Find(object, suit) != nullptr;
    }

    PackedRoom room;
    // Declared after `room` because it holds a reference to `room.scene`; members are destroyed in
    // reverse order, so the scene outlives it.
    EntranceRoom avatarRoom{room.scene};
};

TEST_F(EffectShotsTest, A3DGiftHandsItsGiftOverInTheGiftRoomAndEndsOnce) {
    // The real catalogue is read from the packed content, from the Dev manifests that
    // PackedContent indexes, and loaded under the matching environment.
    CataloguePackage package({{"Gift_gift_info_Dev", *room.content.Read("Gift_gift_info_Dev")}}, "GiftPackage");
    ASSERT_TRUE(Gift3DInfo::Load(package.Get(), AppEnvironment::Dev,
                                 R"({"default_sprite":"gift_flower","sprites":["gift_flower"]})"));
    // The cake brings its table and dresses the receiver in its costume.
    std::vector<int> gifts = {37};
    // Gift 37 runs in each test run; the other five are added only when pictures are wanted, as
    // each gift costs more than four simulated seconds with rendering.
    if (Pictures()) {
        gifts.insert(gifts.end(), {31, 32, 34, 36, 39});
    }
    GiftScenes scenes(false);
    for (const int id : gifts) {
        SCOPED_TRACE(id);
        auto job = std::make_shared<SendGiftData>(
            GiftSendCmdData{.sender = {.id = 7, .name = "小鹿", .icon = "", .character = Him},
                            .receiver = {.id = 9, .name = "阿满", .icon = "", .character = Her},
                            .gift = GiftSendCmdDataGift{.id = id, .name = "礼物"}});
        // The command carries just an id and a name, so the animation settings have to come from
        // the catalogue loaded above. Without them there would be no 3D scene to wait for.
        ASSERT_TRUE(job->GiftInfo && job->GiftInfo->UnityAnimationConfig);
        int completed = 0;
        scenes.TriggerGiftAction(job, [&] { ++completed; });
        // 1.3 s lands in the middle of the gift: the room is open, the camera is under way and the
        // completion has not run yet. The 2.5 s further down carry it past its end, to 3.8 s.
        room.Run(1.3);
        ASSERT_TRUE(room.scene.giftRoom && room.scene.giftRoom->ActiveSelf());
        // The gift's camera flight runs.
        auto* camera = room.scene.giftRoom->FindChild("fullScreenCamera")->GetBehaviour<Platform::Animator>();
        ASSERT_NE(camera->Controller(), nullptr);
        // More than 0.3 of the state has played, which shows that the animation advances and was
        // not merely assigned.
        EXPECT_GT(camera->GetCurrentState()->normalizedTime, 0.3);
        const auto frame = Shot(fmt::format("gift_3d_{}", id));
        EXPECT_GT(LitMiddle(*frame), 150000);
        if (id == GiftScenes::SuitGift) {
            auto* receiver = room.scene.giftRoom->FindChild("Gift_Receive");
            ASSERT_NE(receiver, nullptr);
            EXPECT_TRUE(Wears(*receiver, GiftScenes::Gift37Suit)) << "the receiver does not wear the cake's costume";
        }
        EXPECT_EQ(completed, 0);
        room.Run(2.5);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(room.scene.giftRoom->ActiveSelf());
        // Another half second gives a second completion the chance to show itself before the next
        // gift starts.
        room.Run(0.5);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(EffectShotsTest, AnOutfitShowPresentsTheOutfitWhileTheStageHides) {
    GiftScenes scenes(false);
    // Empty until the callback runs, so a callback that did not come differs from one that
    // reported false.
    std::optional<bool> shown;
    scenes.TriggerClothesAction(Her, [&](bool loaded) { shown = loaded; });
    room.Run(1.0);
    EXPECT_EQ(shown, true);
    auto* show = room.engine->FindObject("clothesRoom");
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->ActiveSelf());
    // The two particle systems exclude each other by the sex of the outfit: Her outfit turns on
    // the plain one and leaves the male one off.
    EXPECT_TRUE(show->FindChild("CJ_heise_01/ParticleSystem")->ActiveSelf());
    EXPECT_FALSE(show->FindChild("CJ_heise_01/ParticleSystem_male")->ActiveSelf());
    EXPECT_GT(LitMiddle(*Shot("outfit_show")), 150000);
    scenes.CloseClothesShow();
    // The show is checked a few frames after closing, not directly after the call.
    room.Run(0.3);
    EXPECT_FALSE(show->ActiveSelf());
}

TEST_F(EffectShotsTest, CarsArriveByPrivilegeAndTheAvatarsEndClosesTheEntranceOnce) {
    room.scene.rc = room.engine->Templates().Instantiate("Prefabs_RC").GetRef();
    // Starts hidden, so that finding it active later proves the entrance opened it.
    room.scene.rc->SetActive(false);
    auto* car = room.scene.GetCar3D();
    ASSERT_NE(car, nullptr);
    // A row holds the privilege, the outfit, the index of the car expected and whether the doorman
    // appears. Privilege 4 occurs twice because there the outfit decides the car: 6 for Her, 7 for
    // Him.
    struct Case {
        int privilege;
        Character3DData outfit;
        int car;
        bool doorMan;
    };
    std::vector<Case> cases = {{1, Her, 0, true}};
    if (Pictures()) {
        cases.insert(cases.end(), {{2, Her, 4, false}, {3, Him, 5, true}, {4, Her, 6, false}, {4, Him, 7, false}});
    }
    EntranceScenes entrances;
    for (const auto& [privilege, outfit, shownCar, doorMan] : cases) {
        SCOPED_TRACE(privilege);
        int done = 0;
        entrances.TriggerCarAction(std::make_shared<SendCarData>(UserJoinCmdData{
                                       .id = 12, .name = "阿满", .character = outfit, .car_privilege = privilege}),
                                   [&] { ++done; });
        // Two seconds in, the entrance is still running; the three further seconds below take it
        // past its end.
        room.Run(2.0);
        ASSERT_TRUE(room.scene.rc->ActiveSelf());
        EXPECT_EQ(car->ShownCar(), shownCar);
        EXPECT_EQ(car->DoorManShown(), doorMan);
        EXPECT_GT(car->FlightProgress(), 0.3);
        // The name tag stands over the avatar's head, upright and readable from the car camera.
        const auto* tag = Find(*room.scene.rc.Get(), EntranceScenes::NameTag);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->GetBehaviour<NameView>()->NameText().Text(), "阿满");
        const auto& lens = car->carCamera()->Object().GetTransform();
        const auto& at = tag->GetTransform();
        // A unit vector from the tag to the lens, so the dot products below are cosines: above 0.5
        // means within 60 degrees, above 0.9 within about 26.
        const glm::vec3 toLens = glm::normalize(lens.Position() - at.Position());
        // The readable side of the tag looks along its local -Z axis, so it is that axis which has
        // to point towards the lens.
        EXPECT_GT(glm::dot(at.Rotation() * glm::vec3(0, 0, -1), toLens), 0.5f) << "the tag turns away";
        // The tag's right must agree with the camera's right. Seen from behind, the text would run
        // the other way and the product would turn negative.
        EXPECT_GT(glm::dot(at.Rotation() * glm::vec3(1, 0, 0), lens.Rotation() * glm::vec3(1, 0, 0)), 0.5f)
            << "the tag reads mirrored";
        EXPECT_GT(glm::dot(at.Rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 0.9f) << "the tag leans";
        const auto frame = Shot(fmt::format("entrance_car_{}_{}", privilege, outfit.sex == "male" ? "male" : "female"));
        EXPECT_GT(LitMiddle(*frame), 150000);
        EXPECT_EQ(done, 0);
        room.Run(3.0);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(room.scene.rc->ActiveSelf());
        // -1 is the value for no car, so the next row begins without the previous one's car.
        EXPECT_EQ(car->ShownCar(), -1);
    }
}

TEST_F(EffectShotsTest, TheEntranceVideoPlaysOnceOverTheRoom) {
    const auto clip = PackedContent::Folder() / "unity/assets/rc/welcome.mp4";
    ASSERT_TRUE(std::filesystem::exists(clip));
    auto* player = room.scene.scenery->RcVideoPlayer();
    ASSERT_NE(player, nullptr);
    // The main screen shows the clip over the whole room; a screen before the camera does here.
    auto& screen = room.engine->FindObject("stageCamera")->CreateChild("entrance_screen");
    // As a child of the camera the quad keeps its place in the picture wherever the camera moves.
    // Its 0.72 × 1.28 is a portrait 9:16 shape.
    screen.GetTransform().SetLocalPosition({0, 0, 1.2f});
    screen.GetTransform().SetLocalScale({0.72f, 1.28f, 1});
    auto& renderer = screen.AddBehaviour<Platform::MeshRenderer>();
    renderer.SetMesh(Platform::Primitives::Quad());
    int started = 0, ended = 0;
    room.scene.scenery->PlayRcVideo(
        clip.string(),
        [&] {
            ++started;
            // The texture is fetched when playback reports its start, not when it is requested.
            // The unlit material shows the clip's own colours, without the room's lights.
            renderer.EditMaterial().baseTexture = player->TargetTexture();
            renderer.EditMaterial().unlit = true;
        },
        [&] { ++ended; });
    room.Run(1.5);
    EXPECT_EQ(started, 1);
    EXPECT_GT(LitMiddle(*Shot("entrance_video")), 150000);
    EXPECT_EQ(ended, 0);
    // Waits in whole seconds and stops as soon as the end is reported, for at most 1.5 + 6 = 7.5
    // s. The second after the loop checks that the end does not come again.
    for (int second = 0; second < 6 && ended == 0; ++second) {
        room.Run(1.0);
    }
    EXPECT_EQ(ended, 1);
    room.Run(1.0);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace Ulvane::Testing
