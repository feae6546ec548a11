/*
 * Checks two things the stage takes from data: which light maps its renderers use and which
 * animation the gift camera plays. The light map tests record renderers and textures from a small
 * scene, or read them from a template, and then install them into the process-wide list in
 * Lightmaps. The camera test loads a catalogue of two gifts and compares the animator's controller
 * after each request.
 */
#include "StageFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorControllerLibrary.h"
#include "platform/engine/Lightmaps.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "room/core/Gift3DInfo.h"
#include "stage3d/stage/GiftCameraAnim.h"
#include "stage3d/stage/SceneLightMapData.h"
#include "support/CataloguePackage.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Ulvane::Testing {
namespace {

using Platform::Lightmaps;
using ::testing::Contains;
using ::testing::HasSubstr;

// One grey pixel is enough, because the tests compare pointers. Two calls give two distinct
// textures.
std::shared_ptr<const Platform::Texture> Picture() {
    return std::make_shared<Platform::Texture>(Platform::Image::FromPixels(1, 1, {0xFF808080}));
}

class LightMapTest : public StageTest {
protected:
    // The light map list and the texture loader are shared by the whole process. One test's loader
    // also captures that test's locals by reference, so it must not stay installed after the test.
    void TearDown() override {
        Lightmaps::Set({});
        SceneLightMapData::SetTextureLoader(nullptr);
        StageTest::TearDown();
    }
    Platform::MeshRenderer& RendererOf(Platform::SceneObject& root, const char* path) {
        return *root.FindChild(path)->GetBehaviour<Platform::MeshRenderer>();
    }
};

TEST_F(LightMapTest, RecordsOnlyStaticMeshesBelowStaticParentsAndTheTexturesInForce) {
    // "body" and "wheel" are static all the way up to the car. "under" is static itself, but its
    // parent "loose" is not, so the record has to leave it out.
    auto& car = engine->Templates().InstantiateText(
        R"({"name": "Car", "static": true, "components": [{"type": "SceneLightMapData"}],
            "children": [
              {"name": "body", "static": true, "components": [{"type": "Renderer"}],
               "children": [{"name": "wheel", "static": true, "components": [{"type": "Renderer"}]}]},
              {"name": "loose", "components": [{"type": "Renderer"}],
               "children": [{"name": "under", "static": true, "components": [{"type": "Renderer"}]}]}]})");
    RendererOf(car, "body").lightmapIndex = 0;
    RendererOf(car, "body").lightmapScaleOffset = {0.5f, 0.5f, 0.25f, 0};
    RendererOf(car, "body/wheel").lightmapIndex = 1;
    const auto first = Picture();
    const auto second = Picture();
    const auto direction = Picture();
    // The second map has no direction texture. The recorded lists therefore differ in length: two
    // colours, one direction.
    Lightmaps::Set({{first, direction}, {second, nullptr}});

    auto* data = car.GetBehaviour<SceneLightMapData>();
    data->ExecuteAction();
    EXPECT_EQ(data->subExrLightMaps, (std::vector<std::shared_ptr<const Platform::Texture>>{first, second}));
    EXPECT_EQ(data->subDirLightMaps, (std::vector<std::shared_ptr<const Platform::Texture>>{direction}));
    ASSERT_EQ(data->lightMaps.size(), 2U);  // "under" sits below a parent that may move
    EXPECT_EQ(data->lightMaps[0].meshRenderer.Get(), car.FindChild("body"));
    EXPECT_EQ(data->lightMaps[1].meshRenderer.Get(), car.FindChild("body/wheel"));

    // Spoils the index and empties the global list, so that the values checked below can only come
    // from the record.
    RendererOf(car, "body").lightmapIndex = -1;
    // Installing adds this offset to each recorded index: 0 + 2 = 2 for the body and 1 + 2 = 3 for
    // the wheel.
    data->startIndex = 2;
    Lightmaps::Set({});
    data->InstallIntoScene();
    EXPECT_EQ(RendererOf(car, "body").lightmapIndex, 2);
    EXPECT_EQ(RendererOf(car, "body").lightmapScaleOffset, glm::vec4(0.5f, 0.5f, 0.25f, 0));
    EXPECT_EQ(RendererOf(car, "body/wheel").lightmapIndex, 3);
    ASSERT_EQ(Lightmaps::Current().size(), 2U);
    EXPECT_EQ(Lightmaps::Current()[0].color, first);
    // Directions are paired with colours by position, and the second colour, which has no partner,
    // gets null.
    EXPECT_EQ(Lightmaps::Current()[0].direction, direction);
    EXPECT_EQ(Lightmaps::Current()[1].direction, nullptr);
    EXPECT_EQ(Lightmaps::GetMode(), Lightmaps::Mode::NonDirectional);
}

TEST_F(LightMapTest, TheTemplateCarriesItsRecordAndAMissingTextureIsOnlyLogged) {
    const auto picture = Picture();
    // Set before the template is instantiated, because the addresses are already resolved to
    // textures when the next check reads the list.
    SceneLightMapData::SetTextureLoader(
        [&](std::string_view address) { return address == "Lightmap_rc_0" ? picture : nullptr; });
    auto& car = engine->Templates().InstantiateText(
        R"({"name": "Car", "components": [{"type": "SceneLightMapData", "startIndex": 1,
              "subExrLightMaps": ["Lightmap_rc_0", "Lightmap_missing"],
              "renderers": [{"ref": "body"}], "lightmapIndices": [0],
              "lightmapScaleOffsets": [[0.5, 1, 0, 0.5]]}],
            "children": [{"name": "body", "id": "body", "components": [{"type": "Renderer"}]}]})");
    auto* data = car.GetBehaviour<SceneLightMapData>();
    // The unknown address is left out of the list and does not leave a null entry behind: two
    // addresses, one texture.
    ASSERT_EQ(data->subExrLightMaps.size(), 1U);
    EXPECT_THAT(LoggedSince(Platform::LogLevel::Warning), Contains(HasSubstr("Lightmap_missing")));
    data->InstallIntoScene();
    // The template's index 0 plus its startIndex of 1.
    EXPECT_EQ(RendererOf(car, "body").lightmapIndex, 1);
    EXPECT_EQ(RendererOf(car, "body").lightmapScaleOffset, glm::vec4(0.5f, 1, 0, 0.5f));
    ASSERT_EQ(Lightmaps::Current().size(), 1U);
    EXPECT_EQ(Lightmaps::Current()[0].color, picture);
}

TEST_F(StageTest, TheGiftRoomCameraPlaysTheAnimationItsGiftNames) {
    // Gift 9 asks for camera animation 1 and gift 8 for animation 5. The list set below has two
    // entries, so 1 is its last valid index and 5 lies beyond it.
    CataloguePackage package({{"Gift_gift_info_Online",
                               R"({"gifts":[{"id":9,"name":"船","sprite":"s","icon":"s","animation_type":1,
                "animation_config":{"gift_model_blend":0,"state":{"send":{"male":1,"female":2},
                "recv":{"male":3,"female":4}},"cameraindex":1}},
              {"id":8,"name":"车","sprite":"s","icon":"s","animation_type":1,
                "animation_config":{"gift_model_blend":0,"state":{"send":{"male":1,"female":2},
                "recv":{"male":3,"female":4}},"cameraindex":5}}]})"}},
                             "GiftPackage");
    ASSERT_TRUE(Gift3DInfo::Load(package.Get(), AppEnvironment::Online, R"({"default_sprite":"d","sprites":[]})"));
    // The library's reader finds nothing, so the two controllers come from the text parsed here
    // and no packed content is needed.
    Platform::AnimatorControllerLibrary library([](std::string_view) { return std::nullopt; },
                                                std::make_shared<Platform::ModelLibrary>(nullptr));
    const auto zero = library.Parse(R"({"states": [{"name": "orbit"}]})", "zero").controller;
    const auto one = library.Parse(R"({"states": [{"name": "dive"}]})", "one").controller;
    // Has to come before the template is instantiated, which names an Animator component.
    engine->Components().Register<Platform::Animator>("Animator");
    auto& room = engine->Templates().InstantiateText(
        R"({"name": "GiftRoom", "components": [{"type": "GiftCameraAnim"}],
            "children": [{"name": "fullScreenCamera", "components": [{"type": "Animator"}]}]})");
    auto* camera = room.GetBehaviour<GiftCameraAnim>();
    camera->_cameraController = {zero, one};
    auto* animator = room.FindChild("fullScreenCamera")->GetBehaviour<Platform::Animator>();

    camera->UpdateAnimatorController(9);
    EXPECT_EQ(animator->Controller(), one);
    camera->UpdateAnimatorController(404);  // no such gift: the first animation
    EXPECT_EQ(animator->Controller(), zero);
    // Returns to the second animation first. If `zero` were still playing, keeping the current one
    // could not be told from falling back to the first.
    camera->UpdateAnimatorController(9);
    camera->UpdateAnimatorController(8);  // an index beyond the list keeps what plays
    EXPECT_EQ(animator->Controller(), one);
    EXPECT_THAT(LoggedSince(Platform::LogLevel::Warning), Contains(HasSubstr("no camera animation 5")));
}

}  // namespace
}  // namespace Ulvane::Testing
