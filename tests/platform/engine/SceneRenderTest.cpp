/*
 * Draws small scenes without a window and checks single pixels, triangle counts and ray hits. The
 * fixture makes a GL context, then a scene renderer on the test engine; a test adds cameras, cubes
 * and lights, runs a frame and reads the picture back. World points are turned into pixel
 * positions through the same camera that drew them, so the checks hold no hand-measured
 * coordinates for them. The context must exist before the renderer and outlive it.
 */
#include "EngineFixture.h"
#include "GltfFile.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ClipPlayer.h"
#include "platform/engine/Light.h"
#include "platform/engine/Lightmaps.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/RayCaster.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Platform {
namespace {

// Colour channels from 0 to 255; alpha is left out.
struct Rgb {
    int r, g, b;
};

// Reads the pixel that contains a point, with positions outside the picture moved to its nearest
// edge. Pixels lie row by row with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so
// 0xFFFF8000 gives 255, 128, 0.
Rgb PixelOf(const Image& image, glm::vec2 at) {
    const int x = std::clamp(static_cast<int>(at.x), 0, image.Width() - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, image.Height() - 1);
    const auto pixel = image.Pixels()[static_cast<std::size_t>(y * image.Width() + x)];
    return {static_cast<int>(pixel >> 16 & 255), static_cast<int>(pixel >> 8 & 255), static_cast<int>(pixel & 255)};
}

class SceneRenderTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        std::string error;
        context = GlContext::CreateHeadless(error);
        if (!context) {
            // Skipping here returns from SetUp and the test body is not run, but TearDown still
            // is, with the renderer still null.
            GTEST_SKIP() << "no OpenGL ES context can be made here: " << error;
        }
        renderer = SceneRenderer::Create(*engine, error);
        ASSERT_TRUE(renderer) << error;
        // Several tests rely on this size: {48, 48} is the centre of the picture and {1, 1} lies
        // in a corner.
        renderer->Screen().Resize(96, 96);
    }
    void TearDown() override {
        // The renderer was made on the engine and draws through the context, so it goes first and
        // the context last.
        renderer.reset();
        Testing::EngineTest::TearDown();
        context.reset();
    }

    // The blue clear colour marks the background: a pixel with red 0 and blue 255 is one that no
    // cube has covered. Unturned, the camera looks along +z, which is why the tests place it at
    // negative z.
    Camera& AddCamera(glm::vec3 position) {
        auto& object = engine->CreateObject("Camera");
        object.GetTransform().SetPosition(position);
        auto& camera = object.AddBehaviour<Camera>();
        camera.clearColor = {0, 0, 1, 1};
        return camera;
    }
    // Adds a cube with sides of length 1 centred on the position, so its front face lies 0.5
    // nearer to the camera. The renderer is returned so that a test can edit the material or move
    // the cube.
    MeshRenderer& AddCube(glm::vec3 position, Color color, int layer = 0) {
        auto& object = engine->CreateObject("Cube");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& cube = object.AddBehaviour<MeshRenderer>();
        cube.SetMesh(Primitives::Cube());
        cube.EditMaterial().baseColor = color;
        return cube;
    }
    // Runs one engine frame, then reads back the screen. Changes made to the scene before the call
    // are therefore in the picture, unless drawing is pipelined.
    std::shared_ptr<const Image> Shot() {
        Step();
        return renderer->Screen().ReadPixels();
    }

    std::unique_ptr<GlContext> context;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRenderTest, LitCubeOnClearColour) {
    auto& camera = AddCamera({0, 0, -3});
    auto& cube = AddCube({0, 0, 0}, {1, 0.2f, 0.2f, 1});
    // Turned by 45 degrees, the cube shows the camera two side faces that meet in the middle, one
    // towards the sun and one away from it.
    cube.GetTransform().SetEulerAngles({0, 45, 0});
    auto& sun = engine->CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({0, 90, 0});  // shining along +x, onto the left face
    sun.AddBehaviour<Light>().intensity = 0.8f;
    const auto image = Shot();
    const glm::vec2 size(96, 96);
    // The turned faces lie where |x| + |z| is about 0.707. Both sample points have 0.7, so they
    // fall just beneath the left and right faces.
    const auto left = PixelOf(*image, camera.WorldToScreenPoint({-0.3f, 0, -0.4f}, size));
    const auto right = PixelOf(*image, camera.WorldToScreenPoint({0.3f, 0, -0.4f}, size));
    const auto corner = PixelOf(*image, {1, 1});
    EXPECT_GT(left.r, right.r + 60);
    EXPECT_GT(right.r, 10);  // the ambient light alone
    EXPECT_GT(left.r, left.b);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.b, 255);
    EXPECT_GT(renderer->LastTriangleCount(), 0U);
}

// Each kind of surface gets its own shader: lit and unlit, point and directional light, masked.
TEST_F(SceneRenderTest, PointLightFadesWithinItsRangeAndUnlitSurfacesIgnoreLight) {
    auto& camera = AddCamera({0, 0, -6});
    // Without ambient light, a lit surface out of the lamp's reach is wholly black.
    renderer->ambient = {0, 0, 0, 1};
    AddCube({-1.5f, 0, 0}, {1, 1, 1, 1});  // beside the lamp
    AddCube({1.5f, 0, 0}, {1, 1, 1, 1});   // beyond its range
    AddCube({0, 1.5f, 0}, {0.2f, 0.6f, 1, 1}).EditMaterial().unlit = true;
    auto& lamp = engine->CreateObject("Lamp");
    lamp.GetTransform().SetPosition({-1.5f, 0, -1.5f});
    auto& light = lamp.AddBehaviour<Light>();
    light.type = Light::Type::Point;
    // The near sample point is 1 unit from the lamp. The far one is 3 units across and 1 deep,
    // about 3.16 away, and so beyond the range.
    light.range = 2.5f;
    light.intensity = 2;
    const auto image = Shot();
    const glm::vec2 size(96, 96);
    const auto near = PixelOf(*image, camera.WorldToScreenPoint({-1.5f, 0, -0.5f}, size));
    const auto far = PixelOf(*image, camera.WorldToScreenPoint({1.5f, 0, -0.5f}, size));
    const auto unlit = PixelOf(*image, camera.WorldToScreenPoint({0, 1.5f, -0.5f}, size));
    EXPECT_GT(near.r, 60);
    EXPECT_EQ(far.r, 0);
    EXPECT_EQ(far.b, 0);  // the cube, not the clear colour
    // An unlit surface shows its base colour as it is: 0.2 of 255 is 51 and 0.6 is 153.
    EXPECT_NEAR(unlit.r, 51, 2);
    EXPECT_NEAR(unlit.g, 153, 2);
    EXPECT_NEAR(unlit.b, 255, 2);
}

// A renderer with a light-map index takes its light from that entry instead of the scene's
// lights; an index without an entry leaves it lit as before.
TEST_F(SceneRenderTest, ALightMappedSurfaceTakesItsLightFromItsEntryAlone) {
    auto& camera = AddCamera({0, 0, -6});
    renderer->ambient = {0, 0, 0, 1};
    auto& mapped = AddCube({-1.5f, 0, 0}, {1, 1, 1, 1});
    auto& missing = AddCube({1.5f, 0, 0}, {1, 1, 1, 1});
    AddCube({0, 1.5f, 0}, {1, 1, 1, 1});
    // Two cells: the renderer's scale and offset pick the right, orange one.
    Lightmaps::Set({{std::make_shared<Texture>(Image::FromPixels(2, 1, {0xFF0000FF, 0xFFFF8000}),
                                               TextureSampling{.smooth = false, .mipmaps = false}),
                     nullptr}});
    mapped.lightmapIndex = 0;
    // A scale of zero sends the whole surface to one spot, u 0.75 and v 0.5, the centre of the
    // right cell. The cube should therefore be evenly 255, 128, 0.
    mapped.lightmapScaleOffset = {0, 0, 0.75f, 0.5f};
    // The list has a single entry, at index 0, so 3 points at nothing.
    missing.lightmapIndex = 3;
    auto& sun = engine->CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({0, 0, 0});  // along +z, onto the faces the camera sees
    sun.AddBehaviour<Light>().intensity = 0.5f;
    const auto image = Shot();
    // The entries are shared state outside the engine and would otherwise stay set for later
    // tests. The picture has been read already, so clearing them here cannot change it.
    Lightmaps::Set({});
    const glm::vec2 size(96, 96);
    const auto baked = PixelOf(*image, camera.WorldToScreenPoint({-1.5f, 0, -0.5f}, size));
    const auto lit = PixelOf(*image, camera.WorldToScreenPoint({1.5f, 0, -0.5f}, size));
    const auto unmapped = PixelOf(*image, camera.WorldToScreenPoint({0, 1.5f, -0.5f}, size));
    EXPECT_NEAR(baked.r, 255, 2);
    EXPECT_NEAR(baked.g, 128, 2);
    EXPECT_NEAR(baked.b, 0, 2);
    // White under a sun of intensity 0.5 shining straight onto the face gives half of 255, about
    // 128.
    EXPECT_NEAR(lit.r, 128, 3);
    EXPECT_NEAR(lit.b, 128, 3);
    // The cube that never had an index is the reference for the one whose index has no entry.
    EXPECT_NEAR(unmapped.g, lit.g, 1);
}

// Masked and blended surfaces of alpha 0 cost no triangles; an opaque one still draws, black.
TEST_F(SceneRenderTest, SurfacesThatCanNeverShowAreNotDrawn) {
    AddCamera({0, 0, -6});
    const auto add = [&](float x, Material::AlphaMode mode, float alpha) {
        auto& material = AddCube({x, 0, 0}, {1, 1, 1, alpha}).EditMaterial();
        material.alphaMode = mode;
        // The glow makes sure that alpha alone decides: a material that gives off light is still
        // skipped when its alpha is 0 and its mode is masked or blended.
        material.emissive = {1, 1, 1, 1};
    };
    add(-1.5f, Material::AlphaMode::Mask, 0);
    add(0, Material::AlphaMode::Blend, 0);
    const auto image = Shot();
    EXPECT_EQ(renderer->LastTriangleCount(), 0U);
    // The blended cube stands at the centre, where the clear colour must still show.
    EXPECT_EQ(PixelOf(*image, {48, 48}).b, 255);
    add(1.5f, Material::AlphaMode::Opaque, 0);
    Shot();
    // Six faces of two triangles each, from the opaque cube alone.
    EXPECT_EQ(renderer->LastTriangleCount(), 12U);
}

TEST_F(SceneRenderTest, CullingMaskHidesALayer) {
    auto& camera = AddCamera({0, 0, -3});
    AddCube({0, 0, 0}, {1, 1, 1, 1}, 5);
    EXPECT_GT(PixelOf(*Shot(), {48, 48}).r, 20);
    // The layer number is a bit position in the mask, so layer 5 is hidden by clearing bit 5 while
    // the other layers stay visible.
    camera.cullingMask &= ~(1U << 5);
    const auto hidden = PixelOf(*Shot(), {48, 48});
    EXPECT_EQ(hidden.r, 0);
    EXPECT_EQ(hidden.b, 255);
}

// A frame that would draw what the last one drew draws nothing and keeps its pixels; any
// change it depends on (a material edited in place, a move, a texture's new picture, a
// camera's clear colour) draws again.
TEST_F(SceneRenderTest, AnUnchangedSceneIsNotDrawnAgain) {
    auto& camera = AddCamera({0, 0, -3});
    auto& cube = AddCube({0, 0, 0}, {1, 0, 0, 1});
    auto texture = std::make_shared<Texture>(Image::FromPixels(1, 1, {0xFFFFFFFF}));
    cube.EditMaterial().baseTexture = texture;
    cube.EditMaterial().unlit = true;
    EXPECT_GT(PixelOf(*Shot(), {48, 48}).r, 200);
    // The counter is compared with an earlier reading, so frames skipped before this point do not
    // matter.
    const auto skipped = renderer->SkippedFrames();
    EXPECT_GT(PixelOf(*Shot(), {48, 48}).r, 200);
    EXPECT_EQ(renderer->SkippedFrames(), skipped + 1);

    // The changes run in this order and build on each other. The cube has to come back to the
    // centre before the new picture, or the texture would change on a cube that is out of sight.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a material edited in place", [&] { cube.EditMaterial().baseColor = {0, 1, 0, 1}; }},
        {"a move", [&] { cube.GetTransform().SetPosition({0, 5, 0}); }},
        {"back", [&] { cube.GetTransform().SetPosition({0, 0, 0}); }},
        {"a texture's new picture", [&] { texture->SetImage(Image::FromPixels(1, 1, {0xFF000080})); }},
        {"a clear colour", [&] { camera.clearColor = {1, 1, 0, 1}; }},
    };
    // Two pixels are needed: changes to the cube show at the centre, while a new clear colour
    // shows in the corner, where no cube covers it.
    const auto centreAndCorner = [](const Image& image) {
        return std::pair(image.Pixels()[48 * 96 + 48], image.Pixels()[2 * 96 + 2]);
    };
    auto last = Shot();
    for (const auto& [what, change] : changes) {
        change();
        const auto before = renderer->SkippedFrames();
        const auto image = Shot();
        EXPECT_EQ(renderer->SkippedFrames(), before) << what;
        EXPECT_NE(centreAndCorner(*image), centreAndCorner(*last)) << what;
        // Each picture is compared with the one just before it, not with the first, since the
        // changes add up.
        last = image;
    }
}

// Pipelined, the screen shows the frame before the one just drawn, and catches up once
// nothing changes.
TEST_F(SceneRenderTest, APipelinedScreenShowsTheFrameBefore) {
    renderer->SetPipelined(true);
    renderer->ResizeScreen(96, 96);
    AddCamera({0, 0, -3});
    auto& cube = AddCube({0, 0, 0}, {1, 0, 0, 1});
    cube.EditMaterial().unlit = true;
    // This picture is not checked, because the screen is still one frame behind. The next call
    // shows the red cube drawn here.
    Shot();
    EXPECT_GT(PixelOf(*Shot(), {48, 48}).r, 200);
    cube.EditMaterial().baseColor = {0, 1, 0, 1};
    EXPECT_GT(PixelOf(*Shot(), {48, 48}).r, 200) << "the frame before";
    // Nothing has changed since the green cube was drawn, so this frame brings the screen up to
    // date instead of lagging again.
    const auto caught = PixelOf(*Shot(), {48, 48});
    EXPECT_EQ(caught.r, 0);
    EXPECT_GT(caught.g, 200);
}

TEST_F(SceneRenderTest, RenderTextureIsReadBackAndResizedInPlace) {
    auto& camera = AddCamera({0, 0, -3});
    AddCube({0, 0, 0}, {0, 1, 0, 1});
    auto target = std::make_shared<RenderTexture>(64, 32);
    camera.target = target;
    // A plain step is enough, since the picture is read from the texture and not from the screen.
    Step();
    auto image = target->ReadPixels();
    ASSERT_EQ(image->Width(), 64);
    ASSERT_EQ(image->Height(), 32);
    EXPECT_GT(PixelOf(*image, {32, 16}).g, 20);
    EXPECT_EQ(PixelOf(*image, {1, 1}).b, 255);
    // The camera keeps the same target object, so the next frame has to draw at the new size
    // without being told. The centre moves from {32, 16} to {10, 20}.
    target->Resize(20, 40);
    Step();
    image = target->ReadPixels();
    EXPECT_EQ(image->Width(), 20);
    EXPECT_EQ(image->Height(), 40);
    EXPECT_GT(PixelOf(*image, {10, 20}).g, 20);
    // The screen was not drawn: the only camera draws into its texture.
    EXPECT_EQ(PixelOf(*renderer->Screen().ReadPixels(), {48, 48}).b, 0);
}

TEST_F(SceneRenderTest, SkinnedMeshIsBentOnTheGpu) {
    auto& camera = AddCamera({0, 1, -5});
    camera.projection = Camera::Projection::Orthographic;
    camera.orthographicSize = 1.5f;
    auto loaded = Model::Load(Testing::SkinnedStrip().Text());
    ASSERT_TRUE(loaded.model) << loaded.error;
    auto& figure = engine->CreateObject("Figure");
    figure.AddBehaviour<ModelInstance>().Build(loaded.model);
    const glm::vec2 size(96, 96);
    // Two places tell the poses apart: the upright strip covers the first and not the second, and
    // the bent strip the other way round.
    const auto upper = camera.WorldToScreenPoint({0, 1.8f, 0}, size);
    const auto side = camera.WorldToScreenPoint({0.8f, 0.8f, 0}, size);
    auto image = Shot();
    EXPECT_EQ(PixelOf(*image, upper).g, 255);
    EXPECT_EQ(PixelOf(*image, side).g, 0);
    // Sets the pose of the clip at time 1 directly, so no playing time has to pass. The mesh
    // itself is not rebuilt; the next picture shows the moved bones.
    ClipPlayer::SampleClip(figure, *loaded.model->FindClip("Bend"), 1);
    image = Shot();
    EXPECT_EQ(PixelOf(*image, upper).g, 0);
    EXPECT_EQ(PixelOf(*image, side).g, 255);
}

// Meshes wholly outside the view are skipped, and the picture is the one drawn without
// skipping: a mesh across the edge stays, and a skin counts where its bones put it, not
// where its bind pose lies.
TEST_F(SceneRenderTest, CullingSkipsOnlyWhatCannotShow) {
    // Away from the origin, where the skins' bind pose lies.
    auto& camera = AddCamera({30, 0, -5});
    AddCube({30, 0, 0}, {1, 0, 0, 1});     // in view
    AddCube({30, 0, -10}, {1, 1, 0, 1});   // behind the camera
    AddCube({10, 0, 0}, {1, 1, 1, 1});     // far to the left
    AddCube({32.5f, 0, 0}, {1, 0, 1, 1});  // across the right edge
    AddCube({30, 0, 1200}, {0, 1, 1, 1});  // past the far plane
    auto loaded = Model::Load(Testing::SkinnedStrip().Text());
    ASSERT_TRUE(loaded.model) << loaded.error;
    // One strip whose bones carry it into view, one carried behind the camera.
    std::vector<SceneObject*> roots;
    for (const char* name : {"Into", "Out"}) {
        auto& figure = engine->CreateObject(name);
        figure.AddBehaviour<ModelInstance>().Build(loaded.model);
        // The root bone is moved below instead of the figure, so that the skin's place depends on
        // its bones alone.
        roots.push_back(figure.FindChild("Root"));
        ASSERT_NE(roots.back(), nullptr);
    }
    roots[0]->GetTransform().SetPosition({28.5f, -1, 0});
    roots[1]->GetTransform().SetPosition({30, 0, -30});
    Step();
    std::vector<DrawItem> items;
    // The draw items are collected by hand so that one and the same list can be drawn with and
    // without culling. The seven are the five cubes and the two strips.
    for (auto* meshRenderer : engine->FindBehaviours<MeshRenderer>()) {
        if (DrawItem item; meshRenderer->Collect(item)) {
            items.push_back(item);
        }
    }
    ASSERT_EQ(items.size(), 7U);
    auto& renderer3d = renderer->GetRenderer();
    // Draws the list into a fresh target with culling on or off and returns the pixels with the
    // triangle count. The aspect ratio of 1 matches the square target.
    const auto draw = [&](bool culling) {
        auto target = std::make_shared<RenderTexture>(96, 96);
        renderer3d.SetCulling(culling);
        // Taking the count also resets it, so this call drops whatever earlier drawing had added.
        renderer3d.TakeTriangleCount();
        renderer3d.Render({.target = target.get(),
                           .view = camera.ViewMatrix(),
                           .projection = camera.ProjectionMatrix(1),
                           .clearColor = Color{0, 0, 1, 1},
                           .ambient = {1, 1, 1, 1}},
                          items);
        return std::pair(target->ReadPixels(), renderer3d.TakeTriangleCount());
    };
    const auto [every, everyTriangles] = draw(false);
    const auto [culled, culledTriangles] = draw(true);
    // Five cubes of 12 triangles and two strips of 2 make 64; with culling, two cubes and one
    // strip make 26.
    EXPECT_EQ(everyTriangles, 5 * 12 + 2 * 2U);
    EXPECT_EQ(culledTriangles, 2 * 12 + 2U);  // the cubes in view and across the edge, the carried strip
    // Comparing the whole pictures would reveal a mesh that was skipped although part of it shows.
    EXPECT_TRUE(std::ranges::equal(every->Pixels(), culled->Pixels()));
    const glm::vec2 size(96, 96);
    EXPECT_EQ(PixelOf(*culled, camera.WorldToScreenPoint({28.5f, 0, 0}, size)).g, 255);      // the strip
    EXPECT_EQ(PixelOf(*culled, camera.WorldToScreenPoint({32.3f, 0, -0.5f}, size)).b, 255);  // the edge's cube
}

TEST_F(SceneRenderTest, RayHitsTheBoxUnderThePoint) {
    auto& camera = AddCamera({0, 0, -10});
    auto& left = AddCube({-2, 0, 0}, {1, 1, 1, 1});
    auto& right = AddCube({2, 0, 0}, {1, 1, 1, 1}, 3);
    auto& turned = AddCube({0, 3, 0}, {1, 1, 1, 1});
    turned.GetTransform().SetEulerAngles({0, 45, 0});
    const glm::vec2 size(720, 1560);
    // Projects a world point to the screen and casts a ray back through that spot, so a hit needs
    // both conversions to agree. The size is just a number here: nothing is drawn, and it need not
    // match the renderer's screen.
    const auto cast = [&](glm::vec3 world, std::uint32_t mask = 0xFFFFFFFF) {
        return RayCaster::Cast(*engine,
                               camera.ScreenPointToRay(glm::vec2(camera.WorldToScreenPoint(world, size)), size),
                               RayCaster::Infinity, mask);
    };
    auto hit = cast({-2, 0.3f, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->renderer, &left);
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f);  // on the front face
    // The distance is measured from the origin of the ray, so the same ray is made again to
    // compare with.
    EXPECT_NEAR(
        hit->distance,
        glm::distance(hit->point,
                      camera.ScreenPointToRay(glm::vec2(camera.WorldToScreenPoint({-2, 0.3f, 0}, size)), size).origin),
        1e-3f);
    hit = cast({2, -0.3f, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->renderer, &right);
    // The right cube is on layer 3, so a mask without that bit lets the ray pass through it.
    EXPECT_FALSE(cast({2, 0, 0}, ~(1U << 3)));
    // The ray goes between the cubes, which end at x -1.5 and begin at x 1.5, and below the turned
    // one, which starts at y 2.5.
    EXPECT_FALSE(cast({0, 0, 0}));
    // A turned box is hit where it reaches, beyond its unturned half width.
    const Ray ray{{0.65f, 3, -5}, {0, 0, 1}};
    hit = RayCaster::Cast(*engine, ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->renderer, &turned);
    EXPECT_FALSE(RayCaster::Cast(*engine, Ray{{0.75f, 3, -5}, {0, 0, 1}}));
}

}  // namespace
}  // namespace Ulvane::Platform
