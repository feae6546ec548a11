/*
 * Checks generated figure models in three stages: the raw .glb data and loaded skins, the names
 * that tie the catalogue to generated entries, and finally dressed figures drawn off screen. Made
 * generates the entries on first use from the folder under ULVANE_SOURCE_DIR, Entry finds one by
 * "package/address", and Load parses its bytes into a model. Without that variable the map is
 * empty, so the first test fails at its opening assertion and a lookup through Entry throws. The
 * drawing test needs a GL context and is skipped when none can be made.
 */
#include "../../platform/engine/EngineFixture.h"
#include "FigureGenerator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ClipPlayer.h"
#include "platform/engine/Light.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/RenderTexture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Platform::Model;

// The project's figures, made once for all tests.
const std::map<std::string, GeneratedEntry>& Made() {
    // The lambda runs on the first call and its result lives until the program ends, so references
    // handed out by Entry stay valid across tests.
    static const auto made = [] {
        const char* source = std::getenv("ULVANE_SOURCE_DIR");
        std::map<std::string, GeneratedEntry> entries;
        if (source != nullptr) {
            for (auto& entry : FigureGenerator::Generate(fs::path(source) / "content/figures")) {
                // The key is built before the entry's contents are moved out: package
                // "DefaultPackage" and address "Models_male" give "DefaultPackage/Models_male". A
                // repeated key replaces the earlier entry.
                entries[entry.package + "/" + entry.address] = std::move(entry);
            }
        }
        return entries;
    }();
    return made;
}

// Throws on an unknown key instead of inserting an empty entry, so a misspelt or missing name
// shows up in the test report by name.
const GeneratedEntry& Entry(const std::string& key) {
    const auto found = Made().find(key);
    if (found == Made().end()) {
        throw std::runtime_error("not made: " + key);
    }
    return found->second;
}

std::shared_ptr<const Model> Load(const std::string& key) {
    const auto& bytes = Entry(key).bytes;
    // The loader gets a view, not a string. The bytes belong to the static map, so they outlast
    // the call.
    auto loaded = Model::Load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, key);
    if (!loaded.model) {
        throw std::runtime_error(key + ": " + loaded.error);
    }
    return loaded.model;
}

// The JSON chunk of a .glb and the floats of one accessor, read straight from the file.
struct Glb {
    Json json;
    std::string bin;

    // A .glb opens with a 12-byte header, then the JSON chunk's length and type in 4 bytes each,
    // so the JSON starts at byte 20. The next chunk has its own 8-byte header: with 100 bytes of
    // JSON the binary data starts at 128. A file that ends after the JSON makes the second substr
    // throw.
    explicit Glb(const std::string& bytes) {
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data() + 12, 4);
        json = Json::parse(bytes.substr(20, length));
        bin = bytes.substr(20 + length + 8);
    }
    // Follows accessor to buffer view to byte offset and copies the values in one block, so the
    // data must be tightly packed 32-bit floats starting at the view's offset. Ten VEC4 values
    // become 40 floats, copied as 160 bytes. The view must state its byteOffset, because reading
    // an absent key from const JSON is not allowed.
    std::vector<float> Floats(int accessor) const {
        const auto& a = json["accessors"][static_cast<std::size_t>(accessor)];
        const auto& view = json["bufferViews"][a["bufferView"].get<std::size_t>()];
        const std::map<std::string, std::size_t> widths = {
            {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT4", 16}};
        std::vector<float> values(a["count"].get<std::size_t>() * widths.at(a["type"].get<std::string>()));
        std::memcpy(values.data(), bin.data() + view["byteOffset"].get<std::size_t>(), values.size() * sizeof(float));
        return values;
    }
};

TEST(Figures, EveryModelLoadsWithSoundSkinsAndClips) {
    ASSERT_FALSE(Made().empty());
    int models = 0;
    for (const auto& [key, entry] : Made()) {
        if (entry.extension != ".glb") {
            continue;
        }
        ++models;
        SCOPED_TRACE(key);
        const auto model = Load(key);
        for (const auto& node : model->nodes) {
            // A negative index marks a node without a skin; it must be skipped before the index is
            // cast to an unsigned type.
            if (node.skin < 0) {
                continue;
            }
            const auto& skin = model->skins[static_cast<std::size_t>(node.skin)];
            const auto& mesh = *model->meshes[static_cast<std::size_t>(node.mesh)].mesh;
            for (const auto& joints : mesh.Data().joints) {
                for (int corner = 0; corner < 4; ++corner) {
                    // Joint numbers index the skin's own joint list, not the model's nodes. With
                    // 30 joints the highest valid number is 29. All four slots are checked, even
                    // where a slot's weight is zero.
                    ASSERT_LT(joints[corner], skin.joints.size());
                }
            }
        }
        // Weights as written, before the loader normalises them.
        const Glb glb(entry.bytes);
        // The empty array as default lets a model without meshes pass through, where a plain
        // lookup on a missing key would not.
        for (const auto& mesh : glb.json.value("meshes", Json::array())) {
            for (const auto& primitive : mesh["primitives"]) {
                if (!primitive["attributes"].contains("WEIGHTS_0")) {
                    continue;
                }
                const auto weights = glb.Floats(primitive["attributes"]["WEIGHTS_0"].get<int>());
                // Four floats belong to one vertex, so the loop moves in fours and each group must
                // sum to one within the tolerance.
                for (std::size_t at = 0; at < weights.size(); at += 4) {
                    ASSERT_NEAR(weights[at] + weights[at + 1] + weights[at + 2] + weights[at + 3], 1.0f, 1e-4f);
                }
            }
        }
        for (const auto& animation : glb.json.value("animations", Json::array())) {
            for (const auto& channel : animation["channels"]) {
                // The file's channels name their target by node index, so an index equal to the
                // node count is already out of range.
                ASSERT_LT(channel["target"]["node"].get<std::size_t>(), glb.json["nodes"].size());
            }
        }
    }
    // Guards against the loop passing because it found few or no models to check.
    EXPECT_GT(models, 20);
}

// Names the catalogue offers, and what the avatar makes of them, all lead to something made.
TEST(Figures, CatalogueNamesWhatWasMade) {
    const auto catalogue = Json::parse(Entry("CommonPackage/Config_face_data").bytes);
    for (const auto* sex : {"male", "female"}) {
        SCOPED_TRACE(sex);
        const auto& part = catalogue[sex];
        const auto figure = Load(std::string("DefaultPackage/Models_") + sex);
        // A set keeps one copy of equal paths, so the counts of 1 below mean one distinct path
        // with that ending.
        std::set<std::string> paths;
        for (const auto& node : figure->nodes) {
            paths.insert(node.path);
            // Suits and faces come as separate models that are attached later, so the bare figure
            // must not carry nodes of its own for them.
            EXPECT_EQ(node.name.find("suit"), std::string::npos) << node.path;
            EXPECT_EQ(node.name.find("face"), std::string::npos) << node.path;
        }
        const std::string root = std::string(sex) == "male" ? "Bip001" : "Bip002";
        EXPECT_TRUE(paths.contains(root));
        for (const auto* prop : {"huatong_01", "jiubei_1"}) {
            EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                                    [&](const std::string& path) {
                                        // Matching the end of the path finds the prop at whatever
                                        // depth the hand sits, while still requiring its parent to
                                        // be RightHandProps.
                                        return path.ends_with(std::string("RightHandProps/") + prop);
                                    }),
                      1);
        }
        EXPECT_EQ(
            std::count_if(paths.begin(), paths.end(),
                          [](const std::string& path) { return path.ends_with("NeckProps/lingdai_01/lingdaijia_01"); }),
            1);
        for (const auto& item : part["hair"]) {
            EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                                    [&](const std::string& path) {
                                        return path.ends_with("Hair/" + item["model"].get<std::string>());
                                    }),
                      1);
        }
        for (const auto& item : part["suit"]) {
            const auto suit = item["model"].get<std::string>();
            EXPECT_TRUE(Made().contains("SuitPackage/Suit_" + suit)) << suit;
            for (const auto& face : part["face"]) {
                // The suit decides which variant of a face is used: model "face1" with suffix "_1"
                // needs "DefaultPackage/Prefabs_face1_1". Each suit is therefore paired with each
                // face.
                const auto full = face["model"].get<std::string>() + item["face_suffix"].get<std::string>();
                EXPECT_TRUE(Made().contains("DefaultPackage/Prefabs_" + full)) << full;
            }
        }
        for (const auto* kind : {"eyebrow", "beard"}) {
            for (const auto& item : part[kind]) {
                EXPECT_TRUE(Made().contains("DefaultPackage/Materials_" + item["model"].get<std::string>()));
            }
        }
        for (const auto& [kind, items] : part.items()) {
            // The section also holds default_model, an object rather than a list of items, which
            // has no icons to check here.
            if (items.is_array()) {
                for (const auto& item : items) {
                    EXPECT_TRUE(Made().contains("DefaultPackage/GUI_" + item["icon"].get<std::string>())) << item;
                }
            }
        }
        EXPECT_EQ(part["default_model"]["sex"], sex);
    }
    // A face part: head with the beard as its second material, eyebrows below it, and a skeleton copy.
    const auto face = Load("DefaultPackage/Models_face1_1");
    // Stops the test before roots[0] and roots[1] are read from a list that is too short.
    ASSERT_GE(face->roots.size(), 2U);
    const auto& head = face->nodes[static_cast<std::size_t>(face->roots[0])];
    EXPECT_EQ(head.name, "head");
    EXPECT_EQ(face->meshes[static_cast<std::size_t>(head.mesh)].materials.size(), 2U);
    ASSERT_FALSE(head.children.empty());
    EXPECT_EQ(face->nodes[static_cast<std::size_t>(head.children[0])].name, "eyebrow");
    // This second root is what Attach below looks up by name and destroys once the part's meshes
    // use the figure's bones.
    EXPECT_EQ(face->nodes[static_cast<std::size_t>(face->roots[1])].name, "Bip001");
}

// The figures dressed in each suit, posed by a clip and drawn; the pictures go to
// ULVANE_FIGURE_PREVIEWS when it is set, to be looked at.
class FigurePreview : public Platform::Testing::EngineTest {
protected:
    // The order matters: the base class comes first because the renderer is created from its
    // engine, and the GL context must exist before the renderer. When the skip is taken, the test
    // body does not run but TearDown still does, with both pointers null.
    void SetUp() override {
        Platform::Testing::EngineTest::SetUp();
        std::string error;
        context = Platform::GlContext::CreateHeadless(error);
        if (!context) {
            GTEST_SKIP() << "no OpenGL ES context can be made here: " << error;
        }
        renderer = Platform::SceneRenderer::Create(*engine, error);
        ASSERT_TRUE(renderer) << error;
        renderer->Screen().Resize(240, 320);
    }
    // Undoes SetUp backwards, so the renderer goes while engine and context still exist, and the
    // context outlives whatever the engine releases.
    void TearDown() override {
        renderer.reset();
        Platform::Testing::EngineTest::TearDown();
        context.reset();
    }

    // Parts bound to the figure's bones by name, as the avatar binds them.
    void Attach(Platform::SceneObject& figure, const std::string& key, const std::string& root) {
        // The part becomes a child of the figure, so destroying the figure takes care of its
        // clothes and face as well.
        auto& part = engine->CreateObject("part", &figure);
        part.AddBehaviour<Platform::ModelInstance>().Build(Load(key));
        std::vector<Platform::SkinnedMeshRenderer*> meshes;
        // A lambda cannot refer to itself by name, so it receives itself as the first argument in
        // order to recurse.
        const auto collect = [&](const auto& self, Platform::SceneObject& object) -> void {
            if (auto* mesh = object.GetBehaviour<Platform::SkinnedMeshRenderer>()) {
                meshes.push_back(mesh);
            }
            for (std::size_t index = 0; index < object.ChildCount(); ++index) {
                self(self, object.Child(index));
            }
        };
        collect(collect, part);
        for (auto* mesh : meshes) {
            for (std::size_t index = 0; index < mesh->Bones().size(); ++index) {
                const auto* bone = mesh->Bones()[index].Get();
                // The part's skeleton copy also hangs below the figure and holds the same names.
                // Find returns the first match, so the figure's own skeleton has to come before
                // the part among the children.
                mesh->SetBone(index, Find(figure, bone->Name()));
            }
        }
        // Must come after the rebinding, since the loop above reads the bone names from this copy.
        // The root has to name a child of the part, as the result is used without a check.
        part.FindChild(root)->Destroy();
    }
    // Searches depth first, testing the object itself before its children, and returns null when
    // nothing matches. Callers that chain a call onto the result need the name to exist.
    static Platform::SceneObject* Find(Platform::SceneObject& object, const std::string& name) {
        if (object.Name() == name) {
            return &object;
        }
        for (std::size_t index = 0; index < object.ChildCount(); ++index) {
            if (auto* found = Find(object.Child(index), name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so declaring the context first keeps it alive longer
    // than the renderer.
    std::unique_ptr<Platform::GlContext> context;
    std::unique_ptr<Platform::SceneRenderer> renderer;
};

TEST_F(FigurePreview, DressedFiguresDrawInColour) {
    const auto catalogue = Json::parse(Entry("CommonPackage/Config_face_data").bytes);
    auto& cameraObject = engine->CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 0.62f, -2.1f});
    auto& camera = cameraObject.AddBehaviour<Platform::Camera>();
    camera.fieldOfView = 34;
    camera.clearColor = {0.12f, 0.08f, 0.1f, 1};
    auto& key = engine->CreateObject("Key");
    key.GetTransform().SetEulerAngles({35, 25, 0});
    key.AddBehaviour<Platform::Light>().intensity = 0.75f;
    auto& fill = engine->CreateObject("Fill");
    fill.AddBehaviour<Platform::Light>().type = Platform::Light::Type::Ambient;
    fill.GetBehaviour<Platform::Light>()->color = {0.5f, 0.45f, 0.5f, 1};

    const char* out = std::getenv("ULVANE_FIGURE_PREVIEWS");
    const std::vector<std::string> clips = {"idle_1", "sing_1", "greeting", "dance_1", "clap", "sit_sing"};
    // Counts across both sexes, so the second one continues the clip cycle where the first
    // stopped: shot 7 takes clip 7 % 6 = 1, "sing_1". The index below restarts for each sex and
    // picks face, hair and accessory.
    int shot = 0;
    for (const auto* sex : {"male", "female"}) {
        const auto& part = catalogue[sex];
        const std::string root = std::string(sex) == "male" ? "Bip001" : "Bip002";
        // Completes the face model's name: "face1" for the male figure gives "Models_face1_1", for
        // the female one "Models_face1_0".
        const std::string digit = std::string(sex) == "male" ? "1" : "0";
        std::size_t index = 0;
        for (const auto& suit : part["suit"]) {
            SCOPED_TRACE(suit["model"].get<std::string>());
            auto& figure = engine->CreateObject(sex);
            figure.GetTransform().SetEulerAngles({0, 180, 0});  // facing the camera
            figure.AddBehaviour<Platform::ModelInstance>().Build(Load(std::string("DefaultPackage/Models_") + sex));
            Attach(figure, "SuitPackage/Models_Suit_" + suit["model"].get<std::string>(), root);
            const auto faceName = part["face"][index % part["face"].size()]["model"].get<std::string>();
            Attach(figure, fmt::format("DefaultPackage/Models_{}_{}", faceName, digit), root);
            const auto hair = part["hair"][index % part["hair"].size()]["model"].get<std::string>();
            // Hair and accessories are nodes already inside the figure, so they are switched on by
            // name instead of being attached.
            Find(figure, hair)->SetActive(true);
            if (index % 2 == 1) {
                // Odd figures wear an accessory. Halving the index stops the list from being
                // walked in steps of two: 1, 3 and 5 give 0, 1 and 2, wrapped at the list's size.
                const auto& accessory = part["accessories"][index / 2 % part["accessories"].size()]["model"];
                Find(figure, accessory.get<std::string>())->SetActive(true);
            }
            const auto& clip = clips[static_cast<std::size_t>(shot) % clips.size()];
            // Of the listed clips, "sing_1" and "greeting" match. The holder and the prop below it
            // are switched on separately.
            if (clip.starts_with("sing") || clip == "greeting") {
                Find(figure, "RightHandProps")->SetActive(true);
                Find(figure, "huatong_01")->SetActive(true);
            }
            auto& player = figure.AddBehaviour<Platform::ClipPlayer>();
            player.Play(figure.GetBehaviour<Platform::ModelInstance>()->FindClip(clip));
            Steps(20);
            const auto image = renderer->Screen().ReadPixels();
            // The figure covers a good part of the picture, in more than one colour.
            std::set<std::uint32_t> colours;
            int covered = 0;
            // The first pixel stands for the cleared background, so the figure must not reach that
            // corner of the picture.
            const auto background = image->Pixels()[0];
            for (const auto pixel : image->Pixels()) {
                if (pixel != background) {
                    ++covered;
                    // Keeps the upper four bits of each channel, so close shades count as one:
                    // 0x1F2A33 becomes 0x102030.
                    colours.insert(pixel & 0xF0F0F0);
                }
            }
            // At 240 by 320 this asks for more than 9600 pixels that differ from the background.
            EXPECT_GT(covered, image->Width() * image->Height() / 8);
            EXPECT_GT(colours.size(), 20U);
            if (out != nullptr) {
                std::vector<std::uint8_t> rgba;
                for (const auto pixel : image->Pixels()) {
                    // Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest eight:
                    // 0x804020 is written as 128, 64, 32, with alpha fixed at 255.
                    rgba.insert(rgba.end(),
                                {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                 static_cast<std::uint8_t>(pixel), 255});
                }
                const auto file =
                    fs::path(out) / fmt::format("{}_{}_{}.png", sex, suit["model"].get<std::string>(), clip);
                // The last argument is the row length in bytes, 960 for a width of 240. The folder
                // has to exist beforehand, as nothing here creates it.
                stbi_write_png(file.c_str(), image->Width(), image->Height(), 4, rgba.data(), image->Width() * 4);
            }
            // The old figure is removed and a step run before the next is built in the same place,
            // or the two would overlap in one picture.
            figure.Destroy();
            Step();
            ++shot;
            ++index;
        }
    }
}

}  // namespace
}  // namespace Ulvane::Packer
