// The side screens of the 3D room: a card of the room while the room screen plays no video,
// the room screen's picture on both while it plays one.
#include "room/screens/RoomSideScreens.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

class RoomSideScreensTest : public ::testing::Test {
protected:
    // A side screen as the scenery has it: a quad with a video player.
    Platform::SceneObject& Screen(const std::string& side) {
        auto& holder = engine.CreateObject(side, &scenery);
        auto& screen = engine.CreateObject("screen", &holder);
        screen.AddBehaviour<Platform::MeshRenderer>().SetMesh(Platform::Primitives::Quad());
        screen.AddBehaviour<Platform::VideoPlayer>();
        return screen;
    }
    static std::shared_ptr<const Platform::Texture> Shown(Platform::SceneObject& screen) {
        return screen.GetBehaviour<Platform::MeshRenderer>()->EditMaterial().baseTexture;
    }

    Platform::Engine engine;
    Platform::SceneObject& scenery = engine.CreateObject("scenery");
};

TEST_F(RoomSideScreensTest, BothScreensShowTheRoomsCardUntilTheRoomScreenPlaysAndAgainOnceItStops) {
    auto& left = Screen("screen_left");
    auto& right = Screen("screen_right");
    engine.Frame();  // the players have set their own blank pictures
    RoomSideScreens screens;
    screens.Attach(scenery, "周末K歌房", "欢迎来唱歌");

    const auto card = Shown(left);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Shown(right), card);
    EXPECT_NE(card, left.GetBehaviour<Platform::VideoPlayer>()->TargetTexture());
    EXPECT_EQ(card->Width(), RoomSideScreens::CardWidth);
    EXPECT_EQ(card->Height(), RoomSideScreens::CardHeight);

    screens.ShowVideo();
    EXPECT_EQ(Shown(left), left.GetBehaviour<Platform::VideoPlayer>()->TargetTexture());
    EXPECT_EQ(Shown(right), Shown(left)) << "the right screen mirrors the room screen";
    EXPECT_FALSE(screens.ShowsCard());

    screens.ShowCard();
    EXPECT_EQ(Shown(left), card);
    EXPECT_EQ(Shown(right), card);
}

TEST_F(RoomSideScreensTest, TheCardCarriesTheRoomsOwnWords) {
    // Different words draw different pictures, and neither is a blank ground.
    const auto first = RoomSideScreens::DrawCard("周末K歌房", "欢迎来唱歌");
    const auto second = RoomSideScreens::DrawCard("青木主题房", "主题装扮，限时开放");
    ASSERT_TRUE(first && second);
    const auto pixels = [](const Platform::Image& image) {
        return std::vector<std::uint32_t>(image.Pixels().begin(), image.Pixels().end());
    };
    EXPECT_NE(pixels(*first), pixels(*second));
    const auto drawn = pixels(*first);
    const std::set<std::uint32_t> colours(drawn.begin(), drawn.end());
    EXPECT_GT(colours.size(), 100U);
}

TEST_F(RoomSideScreensTest, ASceneryWithoutSideScreensIsLeftAlone) {
    RoomSideScreens screens;
    screens.Attach(scenery, "周末K歌房", "");
    screens.ShowVideo();
    screens.ShowCard();
    EXPECT_FALSE(screens.ShowsCard());
}

}  // namespace
}  // namespace Ulvane
