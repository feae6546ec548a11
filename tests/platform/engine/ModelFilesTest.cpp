/*
 * Checks how models reach files beside them, how unsupported features are reported, and how
 * emissive and occlusion pictures look once drawn. The helpers build a textured square and a
 * reader over an in-memory map, so a test can choose exactly which URIs resolve. Loading tests
 * inspect the returned model, error text and warnings. Rendering tests add a headless OpenGL ES
 * context, draw the square through an orthographic camera and compare two pixels, one in each half
 * of the picture; they are skipped where no context can be made.
 */
#include "EngineFixture.h"
#include "GltfFile.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderTexture.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Ulvane::Platform {
namespace {

using Testing::GltfFile;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// A 4×4 picture whose top half is `top` and bottom half `bottom` (0xAARRGGBB), as PNG bytes.
std::vector<std::uint8_t> TwoBands(std::uint32_t top, std::uint32_t bottom) {
    std::vector<std::uint32_t> pixels(16, top);
    // Pixels run row by row from the top, so the last 8 of the 16 are the two lower rows.
    std::fill(pixels.begin() + 8, pixels.end(), bottom);
    return PngEncoder::Encode(*Image::FromPixels(4, 4, pixels));
}

// A square from -1 to 1 in x and y, facing the camera at -z, the picture's top at the top.
// `material` goes into the file as it stands; images are named by the URIs in `images`.
GltfFile Lamp(const Json& material, const std::vector<std::string>& images) {
    GltfFile file;
    const int positions = file.Floats({-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}, "VEC3", 3);
    // In glTF v grows downwards: the lower corners get v = 1 and the upper ones v = 0, which puts
    // the picture's first row at y = 1.
    const int uvs = file.Floats({0, 1, 1, 1, 1, 0, 0, 0}, "VEC2", 2);
    const int indices = file.Accessor(std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}, 5123, 6, "SCALAR");
    file.json["meshes"] = {
        {{"primitives",
          {{{"attributes", {{"POSITION", positions}, {"TEXCOORD_0", uvs}}}, {"indices", indices}, {"material", 0}}}}}};
    file.json["materials"] = Json::array({material});
    // Image and texture numbers stay equal, so texture 0 in a material means the first URI. With
    // an empty list neither array is created.
    for (const auto& uri : images) {
        file.json["images"].push_back({{"uri", uri}});
        file.json["textures"].push_back({{"source", file.json["images"].size() - 1}});
    }
    file.json["nodes"] = {{{"name", "Lamp"}, {"mesh", 0}}};
    file.json["scenes"] = {{{"nodes", {0}}}};
    return file;
}

// A lamp whose light comes from a red-over-black picture at full strength.
Json Glowing(int texture = 0, int texCoord = 0) {
    // The base colour is black so that what is seen comes from the glow alone. The white factor
    // leaves the picture's colours unchanged when multiplied with them.
    return {{"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 0, 1}}}},
            {"emissiveFactor", {1, 1, 1}},
            {"emissiveTexture", {{"index", texture}, {"texCoord", texCoord}}},
            {"doubleSided", true}};
}

// Files by the paths that the reader is asked for.
Model::FileReader Serving(std::map<std::string, std::vector<std::uint8_t>> files) {
    // The closure owns the files, so the reader outlives the call that made it. Paths have to
    // match a key exactly, and an unknown path gives nullopt, which is how a reader reports a
    // missing file.
    return [files = std::move(files)](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
        const auto found = files.find(std::string(path));
        return found != files.end() ? std::optional(found->second) : std::nullopt;
    };
}

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before a test reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ModelFilesTest : public Testing::EngineTest {};

// The way an artist's exporter writes a model: a .gltf, a .bin and pictures beside it.
TEST_F(ModelFilesTest, SeparateFilesLoadFromTheModelsOwnFolder) {
    // The space is percent-encoded in the document but plain in the file's name on disk, so the
    // picture is found only if the URI is decoded first. The buffer's "./" likewise has to be
    // dropped before the address is looked up.
    const auto lamp = Lamp(Glowing(), {"textures/glow%20map.png"});
    const auto document = GltfFile::Bytes(lamp.WithBufferFile("./lamp.bin"));
    const auto picture = TwoBands(0xFFFF0000, 0xFF000000);

    ::Ulvane::Testing::ScratchFolder folder;
    Write(folder.Path() / "figures/lamp.gltf", document);
    Write(folder.Path() / "figures/lamp.bin", lamp.bin);
    Write(folder.Path() / "figures/textures/glow map.png", picture);
    const auto fromFolder = Model::Load(document, "lamp", Model::FolderReader(folder.Path() / "figures"));
    ASSERT_TRUE(fromFolder.model) << fromFolder.error;

    // In a package the same files are looked up by address, next to the model's own.
    std::vector<std::string> asked;
    ModelLibrary library([&](std::string_view address) -> std::optional<std::vector<std::uint8_t>> {
        // Recording each address lets the test compare the exact requests and their order: the
        // model, its buffer, then its picture, with nothing asked for twice.
        asked.emplace_back(address);
        if (address == "figures/lamp.gltf") {
            return document;
        }
        if (address == "figures/lamp.bin") {
            return lamp.bin;
        }
        if (address == "figures/textures/glow map.png") {
            return picture;
        }
        return std::nullopt;
    });
    const auto fromPackage = library.Load("figures/lamp.gltf");
    ASSERT_TRUE(fromPackage.model) << fromPackage.error;
    EXPECT_EQ(asked,
              (std::vector<std::string>{"figures/lamp.gltf", "figures/lamp.bin", "figures/textures/glow map.png"}));

    // Both routes have to end in the same result: a picture 4 pixels wide on the material and the
    // square's two triangles.
    for (const auto* loaded : {&fromFolder, &fromPackage}) {
        const auto& material = *loaded->model->meshes[0].materials[0];
        ASSERT_TRUE(material.emissiveTexture);
        EXPECT_EQ(material.emissiveTexture->Width(), 4);
        EXPECT_EQ(loaded->model->meshes[0].mesh->TriangleCount(), 2U);
    }
}

TEST_F(ModelFilesTest, AFileOutsideTheFolderOrMissingIsRefusedByName) {
    const auto lamp = Lamp(Glowing(), {"glow.png"});
    // The reader holds both good files, so a case fails because of the one URI it alters and not
    // because the other file is absent.
    const auto reader = Serving({{"lamp.bin", lamp.bin}, {"glow.png", TwoBands(0xFFFF0000, 0xFF000000)}});
    // The buffer cases cover plain "..", a path that goes down one folder and up two, and
    // "%2E%2E", which is ".." only after decoding. "C:/" counts as a scheme because of its colon.
    // The last two cases show that image URIs pass through the same checks as buffer URIs.
    const struct {
        std::string bufferUri, imageUri, error;
    } cases[] = {
        {"../lamp.bin", "glow.png", "\"../lamp.bin\" is refused: it leads out of the model's folder"},
        {"textures/../../lamp.bin", "glow.png", "leads out of the model's folder"},
        {"%2E%2E/lamp.bin", "glow.png", "leads out of the model's folder"},
        {"/etc/lamp.bin", "glow.png", "\"/etc/lamp.bin\" is refused: an absolute path"},
        {"file:///lamp.bin", "glow.png", "a URI with a scheme"},
        {"https://example.invalid/lamp.bin", "glow.png", "a URI with a scheme"},
        {"C:/lamp.bin", "glow.png", "a URI with a scheme"},
        {"textures\\lamp.bin", "glow.png", "backslash"},
        {"lamp%00.bin", "glow.png", "zero byte"},
        {"missing.bin", "glow.png", "file \"missing.bin\" not found beside the model"},
        {"lamp.bin", "textures/missing.png", "file \"textures/missing.png\" not found beside the model"},
        {"lamp.bin", "../glow.png", "\"../glow.png\" is refused"},
    };
    for (const auto& [bufferUri, imageUri, error] : cases) {
        auto document = lamp.WithBufferFile(bufferUri);
        document["images"][0]["uri"] = imageUri;
        // The document stays well-formed in each case, so the error has to come from resolving the
        // URI and not from parsing.
        const auto loaded = Model::Load(GltfFile::Bytes(document), "lamp", reader);
        EXPECT_FALSE(loaded.model) << bufferUri << " " << imageUri;
        EXPECT_THAT(loaded.error, HasSubstr(error)) << bufferUri << " " << imageUri;
    }
    // Without a reader nothing beside the model is read at all.
    const auto alone = Model::Load(GltfFile::Bytes(lamp.WithBufferFile("lamp.bin")), "lamp");
    EXPECT_THAT(alone.error, HasSubstr("\"lamp.bin\" is not loaded: buffers and images must be embedded"));
}

TEST_F(ModelFilesTest, AFolderReaderDoesNotFollowALinkOutOfItsFolder) {
    ::Ulvane::Testing::ScratchFolder folder;
    const auto lamp = Lamp(Glowing(), {"glow.png"});
    Write(folder.Path() / "outside.bin", lamp.bin);
    // This write also creates the "model" folder, which must exist before the link can be placed
    // in it.
    Write(folder.Path() / "model/glow.png", TwoBands(0xFFFF0000, 0xFF000000));
    std::filesystem::create_symlink(folder.Path() / "outside.bin", folder.Path() / "model/lamp.bin");
    const auto reader = Model::FolderReader(folder.Path() / "model");
    // The link's target exists and is readable, so an empty result means that the reader looked at
    // where the link leads. To the caller it is the same as a missing file, hence the "not found"
    // message below.
    EXPECT_FALSE(reader("lamp.bin"));
    EXPECT_TRUE(reader("glow.png"));
    EXPECT_FALSE(reader("nothing.png"));
    const auto loaded = Model::Load(GltfFile::Bytes(lamp.WithBufferFile("lamp.bin")), "lamp", reader);
    EXPECT_THAT(loaded.error, HasSubstr("\"lamp.bin\" not found"));
}

TEST_F(ModelFilesTest, RequiredExtensionsThatAreNotSupportedAreRefusedByName) {
    for (const char* extension : {"KHR_draco_mesh_compression", "EXT_meshopt_compression", "KHR_texture_transform"}) {
        // The triangle itself uses none of these extensions. Listing the name as required is
        // enough for the file to be refused.
        auto document = Testing::Triangle().Finished();
        document["extensionsUsed"] = {extension};
        document["extensionsRequired"] = {extension};
        const auto loaded = Model::Load(GltfFile::Bytes(document), "packed");
        EXPECT_FALSE(loaded.model) << extension;
        EXPECT_THAT(loaded.error,
                    HasSubstr("needs the extension \"" + std::string(extension) + "\", which is not supported"));
    }
    // Used but not required: the file reads, drawn without it.
    auto optional = Testing::Triangle().Finished();
    optional["extensionsUsed"] = {"KHR_texture_transform"};
    EXPECT_TRUE(Model::Load(GltfFile::Bytes(optional)).model);
    auto unlit = Testing::SkinnedStrip().Finished();
    // Both names are accepted as required, in contrast to the three above.
    unlit["extensionsRequired"] = {"KHR_materials_unlit", "KHR_mesh_quantization"};
    EXPECT_TRUE(Model::Load(GltfFile::Bytes(unlit)).model);
}

TEST_F(ModelFilesTest, ATextureThatCannotBeDrawnTakesItsFactorWithIt) {
    const auto picture = TwoBands(0xFFFF0000, 0xFF000000);
    // The buffer is embedded and the picture is served, so these files load with a model. What is
    // under test is the material, after its texture turns out to be unusable.
    const auto load = [&](const GltfFile& file) {
        auto document = file.Finished();
        document["images"] = {{{"uri", "glow.png"}}};
        auto loaded = Model::Load(GltfFile::Bytes(document), "lamp", Serving({{"glow.png", picture}}));
        EXPECT_TRUE(loaded.model) << loaded.error;
        return loaded;
    };
    // A second coordinate set, which this renderer does not read.
    const auto second = load(Lamp(Glowing(0, 1), {"glow.png"}));
    EXPECT_FALSE(second.model->meshes[0].materials[0]->emissiveTexture);
    // The factor is white. Kept without its picture, it would make the whole square glow, so it
    // has to fall to zero together with the texture.
    EXPECT_EQ(second.model->meshes[0].materials[0]->emissive.r, 0);
    EXPECT_THAT(second.model->warnings, testing::Contains(HasSubstr("emissive texture is not drawn")));
    // A mesh without coordinates.
    auto bare = Lamp(Glowing(), {"glow.png"});
    // Only the reference goes; the accessor stays in the file unused, so the document remains
    // valid.
    bare.json["meshes"][0]["primitives"][0]["attributes"].erase("TEXCOORD_0");
    const auto uncoordinated = load(bare);
    EXPECT_EQ(uncoordinated.model->meshes[0].materials[0]->emissive.g, 0);
    // A factor with no texture is a plain glow and stays.
    auto plain = Lamp({{"emissiveFactor", {0, 1, 0}}}, {});
    EXPECT_EQ(Model::Load(plain.Text()).model->meshes[0].materials[0]->emissive.g, 1);
}

TEST_F(ModelFilesTest, AClipLeftWithNoChannelsIsWarnedAbout) {
    auto file = Testing::SkinnedStrip();
    // These go in before Finished is called, because the embedded buffer is encoded at that point
    // and later data would not be in it.
    const int times = file.Floats({0, 1}, "SCALAR", 1);
    const int weights = file.Floats({0, 1}, "SCALAR", 1);
    auto document = file.Finished();
    // Appended after "Bend", this is animation 1, the number the warning is expected to name. Its
    // single channel targets morph weights, which is dropped and leaves the clip empty.
    document["animations"].push_back(
        {{"name", "Smile"},
         {"samplers", {{{"input", times}, {"output", weights}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "weights"}}}}}}});
    const auto loaded = Model::Load(GltfFile::Bytes(document));
    ASSERT_TRUE(loaded.model) << loaded.error;
    // ElementsAre also demands that this is the only warning, so "Bend" has to load without one.
    // The empty clip can still be found by name.
    EXPECT_THAT(loaded.model->warnings, testing::ElementsAre(HasSubstr("animation 1 (\"Smile\") moves nothing")));
    EXPECT_NE(loaded.model->FindClip("Smile"), nullptr);
}

class ModelFilesRenderTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        std::string error;
        context = GlContext::CreateHeadless(error);
        if (!context) {
            // A skip here leaves out the test body, but TearDown still runs, with `renderer` still
            // null.
            GTEST_SKIP() << "no OpenGL ES context can be made here: " << error;
        }
        renderer = SceneRenderer::Create(*engine, error);
        ASSERT_TRUE(renderer) << error;
        renderer->Screen().Resize(64, 64);
        auto& eye = engine->CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -5});
        auto& camera = eye.AddBehaviour<Camera>();
        camera.projection = Camera::Projection::Orthographic;
        camera.orthographicSize = 2;
        // Blue is none of the colours the tests expect, so a lamp that was not drawn cannot pass
        // for a black or white band.
        camera.clearColor = {0, 0, 1, 1};
    }
    void TearDown() override {
        // The context goes last, so that the renderer and the fixture's own teardown still have
        // one while they release what they hold.
        renderer.reset();
        Testing::EngineTest::TearDown();
        context.reset();
    }

    // The lamp drawn with `files`; the colours a quarter of the way down and up the picture.
    std::pair<std::uint32_t, std::uint32_t> Draw(const GltfFile& lamp, const Model::FileReader& files) {
        const auto loaded = Model::Load(lamp.Text(), "lamp", files);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded here and the early return below supplies zeros.
        EXPECT_TRUE(loaded.model) << loaded.error;
        if (!loaded.model) {
            return {};
        }
        // The previous lamp has to go before a second draw, or both would occupy the same place in
        // the picture.
        if (lampObject != nullptr) {
            engine->Destroy(*lampObject);
        }
        lampObject = &engine->CreateObject("Lamp");
        lampObject->AddBehaviour<ModelInstance>().Build(loaded.model);
        Step();
        const auto image = renderer->Screen().ReadPixels();
        // Index = row × width + column, so these are rows 24 and 40 of column 32, counted from the
        // top. They depend on the 64×64 screen and the camera size in SetUp. The mask drops alpha,
        // leaving 0xRRGGBB.
        return {image->Pixels()[24 * 64 + 32] & 0xFFFFFF, image->Pixels()[40 * 64 + 32] & 0xFFFFFF};
    }

    std::unique_ptr<GlContext> context;
    std::unique_ptr<SceneRenderer> renderer;
    SceneObject* lampObject = nullptr;
};

// A black surface whose glow is a red-over-black picture shows the picture, not a white
// square from the factor alone.
TEST_F(ModelFilesRenderTest, TheEmissiveTextureShapesTheGlow) {
    const auto [top, bottom] =
        Draw(Lamp(Glowing(), {"glow.png"}), Serving({{"glow.png", TwoBands(0xFFFF0000, 0xFF000000)}}));
    EXPECT_EQ(top, 0xFF0000U);
    EXPECT_EQ(bottom, 0x000000U);
}

// Occlusion darkens the ambient light where the picture is dark, by the material's strength.
TEST_F(ModelFilesRenderTest, TheOcclusionTextureDarkensTheAmbientLight) {
    auto& ambient = engine->CreateObject("Ambient").AddBehaviour<Light>();
    ambient.type = Light::Type::Ambient;
    ambient.color = {1, 1, 1, 1};
    ambient.intensity = 1;
    const auto occluded = [](double strength) {
        // No base colour is given, so glTF's default of white applies and a pixel shows the
        // ambient light directly.
        return Json{{"occlusionTexture", {{"index", 0}, {"strength", strength}}}, {"doubleSided", true}};
    };
    const auto files = Serving({{"shade.png", TwoBands(0xFFFFFFFF, 0xFF000000)}});
    const auto [open, shaded] = Draw(Lamp(occluded(1), {"shade.png"}), files);
    EXPECT_EQ(open, 0xFFFFFFU);
    EXPECT_EQ(shaded, 0x000000U);
    const auto [halfOpen, halfShaded] = Draw(Lamp(occluded(0.5), {"shade.png"}), files);
    EXPECT_EQ(halfOpen, 0xFFFFFFU);
    // The dark half has occlusion 0, so at strength 0.5 the light is 1 + 0.5 × (0 - 1) = 0.5, and
    // 0.5 × 255 is about 128. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>(halfShaded & 0xFF), 128, 2);
}

}  // namespace
}  // namespace Ulvane::Platform
