/*
 * Gives tests a complete engine that draws packed content off screen under a clock they advance by
 * hand. PackedContent maps addresses to files, and PackedRoom feeds those bytes to the model,
 * controller and template libraries and installs the avatar assets and the scene as process-wide
 * services. ShotScene answers what the stage asks of the karaoke scene. A test checks Ready first,
 * then calls Load, then Run, and reads pixels through Frame or Shot. Since the services are
 * global, two PackedRooms must not be alive at once.
 */
#pragma once
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/AnimatorControllerLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/RenderComponents.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Wait.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Model.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderTexture.h"
#include "stage3d/IStageScene.h"
#include "stage3d/avatar/AvatarAssets.h"
#include "stage3d/avatar/Character3D.h"
#include "stage3d/avatar/Character3DResetStateMachineBehaviour.h"
#include "stage3d/avatar/Character3DStateMachineBehaviour.h"
#include "stage3d/avatar/Model3D.h"
#include "stage3d/avatar/PlayerController.h"
#include "stage3d/entrance/Car3D.h"
#include "stage3d/stage/GiftCameraAnim.h"
#include "stage3d/stage/Room3D.h"
#include "stage3d/stage/RoomObject3D.h"
#include "stage3d/stage/StageComponents.h"
#include "support/TreePaths.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// The packed content of the build, read by address from the manifests of one environment.
class PackedContent {
public:
    static std::filesystem::path Folder() { return Testing::ContentFolder(); }

    // Builds the address table once. A missing assets folder leaves it empty, which PackedRoom
    // turns into a reason to skip.
    PackedContent() {
        const auto assets = Folder() / "unity" / "assets";
        if (!std::filesystem::is_directory(assets)) {
            return;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
            const auto& path = entry.path();
            // Accepts JSON files that lie directly in a folder called "Dev", such as x/Dev/a.json,
            // and passes over other environments and deeper folders.
            if (!entry.is_regular_file() || path.extension() != ".json" || path.parent_path().filename() != "Dev") {
                continue;
            }
            std::ifstream file(path);
            // Parsing without exceptions turns broken JSON into a discarded value, which is not an
            // object and is skipped by the check below.
            const auto manifest = nlohmann::json::parse(file, nullptr, false);
            if (!manifest.is_object() || !manifest.contains("entries")) {
                continue;
            }
            for (const auto& item : manifest["entries"]) {
                // The url is relative to the manifest's own folder. An address that occurs in
                // several manifests keeps the one read last, and the order in which a directory is
                // walked is not specified. An entry must hold both values as strings.
                _files[item["address"].get<std::string>()] = path.parent_path() / item["url"].get<std::string>();
            }
        }
    }

    bool Empty() const { return _files.empty(); }
    bool Has(std::string_view address) const { return _files.contains(std::string(address)); }
    // Opens the file anew on each call and keeps no copy. Nothing is returned for an unknown
    // address; a known one whose file cannot be opened yields an empty string.
    std::optional<std::string> Read(std::string_view address) const {
        const auto found = _files.find(std::string(address));
        if (found == _files.end()) {
            return std::nullopt;
        }
        std::ifstream file(found->second, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return std::move(bytes).str();
    }
    // The result is in ascending order because it follows the map, so templates are registered in
    // the same order on each run.
    std::vector<std::string> Addresses(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const auto& [address, path] : _files) {
            if (address.starts_with(prefix)) {
                found.push_back(address);
            }
        }
        return found;
    }

private:
    std::map<std::string, std::filesystem::path> _files;
};

// How many pixels of the rectangle differ from `ground` by more than a little.
inline int Lit(const Platform::Image& image, int x0, int y0, int x1, int y1, std::uint32_t ground) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto pixel = image.Pixels()[static_cast<std::size_t>(y) * image.Width() + x];
            int difference = 0;
            // Adds up the differences of the three low bytes and leaves the top one out. A
            // difference of 8 in each channel gives 24 and does not count; 9, 8 and 8 give 25 and
            // do.
            for (int shift : {0, 8, 16}) {
                difference +=
                    std::abs(static_cast<int>(pixel >> shift & 0xFF) - static_cast<int>(ground >> shift & 0xFF));
            }
            count += difference > 24 ? 1 : 0;
        }
    }
    return count;
}

// The avatar parts of the packed content, built in this engine.
class PackedAvatarAssets : public AvatarAssets {
public:
    PackedAvatarAssets(Platform::Engine& engine, std::shared_ptr<Platform::ModelLibrary> models,
                       std::shared_ptr<Platform::AnimatorControllerLibrary> controllers)
        : _engine(engine), _models(std::move(models)), _controllers(std::move(controllers)) {}

    // Waits a frame before building the object, so the result is not there when the call returns
    // and callers go through their real waiting path. The address is taken by value because it has
    // to survive that wait inside the coroutine.
    Platform::Task<Platform::Ref<Platform::SceneObject>> Instantiate(Source /*source*/, std::string address) override {
        co_await Platform::Wait::Frame();
        co_return _engine.Templates().Instantiate(address).GetRef();
    }
    // A material is stored as a model, and the first material of its first mesh stands for it. A
    // model that fails to load, or has no mesh or no material, gives null.
    std::shared_ptr<const Platform::Material> LoadMaterial(const std::string& address) override {
        const auto model = _models->Load(address);
        if (!model.model || model.model->meshes.empty() || model.model->meshes[0].materials.empty()) {
            return nullptr;
        }
        return model.model->meshes[0].materials[0];
    }
    std::shared_ptr<const Platform::AnimatorController> LoadController(const std::string& address) override {
        return _controllers->Load(address).controller;
    }

private:
    Platform::Engine& _engine;
    std::shared_ptr<Platform::ModelLibrary> _models;
    std::shared_ptr<Platform::AnimatorControllerLibrary> _controllers;
};

// The karaoke scene as far as the stage reaches it: the loaded stage and scenery, the entrance
// object, the gift room opened from the engine's templates as the stage camera opens it, and
// the intro's end, counted.
class ShotScene : public IStageScene {
public:
    // Plain pointers to behaviours that live in the engine's objects. They are null until
    // PackedRoom::Load, and they do not keep anything alive.
    Room3D* room = nullptr;
    RoomObject3D* scenery = nullptr;
    // Filled by the test that needs an entrance. While it is empty, RcObject and GetCar3D both
    // return null.
    Platform::Ref<Platform::SceneObject> rc;
    Platform::Ref<Platform::SceneObject> giftRoom;
    Platform::Ref<Platform::SceneObject> furniture;
    Platform::Engine* engine = nullptr;
    int introEnds = 0;

    Room3D* GetRoom3D() override { return room; }
    RoomObject3D* GetRoomObject3D() override { return scenery; }
    Platform::SceneObject* RcObject() override { return rc.Get(); }
    Car3D* GetCar3D() override { return rc ? rc->GetBehaviour<Car3D>() : nullptr; }
    int RoomType() const override { return 1; }
    // Reports completion at once without playing anything, so a sequence that waits for the effect
    // goes on. The callback must not be empty, since it is called unchecked.
    void PlaySvga(bool, std::string, std::function<void()> completed) override { completed(); }
    void PlaySvgaImage(std::string, std::function<void()> completed) override { completed(); }
    void ShowImageGift(std::shared_ptr<SendGiftData>, std::string,
                       std::function<void(LivebroadcastBubbleView&)>) override {}
    void RemoveImageGift(LivebroadcastBubbleView&) override {}
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViewList() override { return {}; }
    void ShowComboGiftButton(std::shared_ptr<SendGiftData>, bool) override {}
    void PlayRcVideo(std::string, std::string, bool, std::function<void()> completed) override { completed(); }
    // State 5 opens the gift room for a gift; other states close it. The order on opening is room,
    // furniture, particle effects, callback, camera.
    void PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback) override {
        // Closing hides the gift room but keeps it for the next gift. The furniture belongs to a
        // single gift and is destroyed.
        if (state != 5) {
            if (giftRoom) {
                giftRoom->SetActive(false);
            }
            if (furniture) {
                furniture->Destroy();
            }
            return;
        }
        // Built on the first gift and reused afterwards, so later gifts only switch it on again.
        if (!giftRoom) {
            giftRoom = engine->Templates().Instantiate("Prefabs_giftRoom").GetRef();
            giftRoom->GetTransform().SetLocalPosition({0, 20, 20});
        }
        giftRoom->SetActive(true);
        // Removes what an earlier gift left when the room was not closed in between, or two sets
        // of furniture would stand in the room.
        if (furniture) {
            furniture->Destroy();
        }
        // The furniture of the throne and the cake, where the stage camera puts it.
        if (giftid == 36 || giftid == 37) {
            furniture =
                engine->Templates().Instantiate(giftid == 36 ? "Prefabs_yizi_02" : "Prefabs_zhuozi_01").GetRef();
            // Attached to the room before it is placed, because the position and angles that
            // follow are local to the gift room.
            furniture->SetParent(giftRoom.Get(), false);
            furniture->GetTransform().SetLocalPosition(giftid == 36 ? glm::vec3(-18.15f, 3.5f, -0.38f)
                                                                    : glm::vec3(-15.66f, 3.5f, -2.52f));
            furniture->GetTransform().SetLocalEulerAngles({-90, 0, 0});
        }
        // The stars of gift 31, the hearts of the others, as the stage camera switches them.
        if (auto* hearts = giftRoom->FindChild("Default/Effect_Default")) {
            hearts->SetActive(giftid != 31);
        }
        if (auto* stars = giftRoom->FindChild("Default/Effect_Xxxy")) {
            stars->SetActive(giftid == 31);
        }
        if (callback) {
            // Hands the finished room to the caller before the camera is chosen. The room is
            // tested again afterwards, since the callback runs code that may have removed it.
            callback(*giftRoom.Get());
        }
        if (auto* camera = giftRoom ? giftRoom->GetBehaviour<GiftCameraAnim>() : nullptr) {
            camera->UpdateAnimatorController(giftid);
        }
    }
    void PlayClothesAnim(int state, std::string sex) override {
        // There is no room until Load has run, and a request before that does nothing.
        if (room != nullptr) {
            room->PlayClothesAnim(state, sex);
        }
    }
    void ShowFurniture(std::string) override {}
    void ShowLocalVideoView(bool) override {}
    // Counts without looking at the arguments, so a test can demand exactly one end.
    void IntroEnded(bool, int) override { ++introEnds; }
    Platform::AudioSourceComponent* CreateAudioSource(std::string) override { return nullptr; }
};

// An engine drawing into 720 × 1560 pixels, with the packed templates, models and controllers,
// on a manual clock. `Ready()` is false (and the test should skip) without a GL context or
// packed content.
class PackedRoom {
public:
    // Builds the engine in the order its parts depend on each other. An early return leaves
    // `renderer` null, which is what Ready reports, with the cause in `reason`.
    PackedRoom() {
        // Comes before anything that might schedule work or read the time, so leftovers of an
        // earlier test do not run here. The destructor undoes both, even after an early return.
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
        if (content.Empty()) {
            reason = "no packed content in " + PackedContent::Folder().string();
            return;
        }
        context = Platform::GlContext::CreateHeadless(reason);
        if (!context) {
            return;
        }
        engine = std::make_unique<Platform::Engine>();
        models = std::make_shared<Platform::ModelLibrary>(
            [this](std::string_view address) -> std::optional<std::vector<std::uint8_t>> {
                auto bytes = content.Read(address);
                if (!bytes) {
                    return std::nullopt;
                }
                // The library takes bytes rather than text, so the content is copied into a
                // vector.
                return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
            });
        controllers = std::make_shared<Platform::AnimatorControllerLibrary>(
            [this](std::string_view address) { return content.Read(address); }, models);
        // Registered before any controller is loaded, because controllers refer to these
        // behaviours by type name.
        controllers->RegisterBehaviour<Character3DStateMachineBehaviour>(Character3DStateMachineBehaviour::TypeName);
        controllers->RegisterBehaviour<Character3DResetStateMachineBehaviour>(
            Character3DResetStateMachineBehaviour::TypeName);
        auto& registry = engine->Components();
        Platform::RenderComponents::Register(registry, models, controllers);
        StageComponents::Register(registry);
        registry.Register<Character3D>("Character3D");
        registry.Register<PlayerController>("PlayerController");
        registry.Register<Model3D>("Model3D");
        registry.Register<Car3D>("Car3D");
        for (const auto& address : content.Addresses("Prefabs_")) {
            // Read without a check because the address has just come from the same table. All
            // templates are added before one is instantiated, so they can be used in any order.
            engine->Templates().Add(address, *content.Read(address));
        }
        for (const auto& address : content.Addresses("Suit_")) {
            engine->Templates().Add(address, *content.Read(address));
        }
        avatars = std::make_unique<PackedAvatarAssets>(*engine, models, controllers);
        AvatarAssets::Install(avatars.get());
        // Drawing needs the context created above. If this fails the renderer stays null and Ready
        // is false, although the rest of the setup still runs.
        renderer = Platform::SceneRenderer::Create(*engine, reason);
        RoomObject3D::SetStreamingAssetsPath((PackedContent::Folder() / "StreamingAssets").string());
        scene.engine = engine.get();
        IStageScene::SetKaraoke(&scene);
    }
    // Takes the global pointers away first, so nothing reaches a scene or assets that are being
    // destroyed. Then the renderer goes before the engine it draws, and both before the GL context
    // that their graphics objects need.
    ~PackedRoom() {
        IStageScene::SetKaraoke(nullptr);
        AvatarAssets::Install(nullptr);
        renderer.reset();
        engine.reset();
        context.reset();
        Platform::MainScheduler::Instance().Reset();
        // Comes last, because destroying the engine may still read the time. `clock` is a member
        // and lives until after this body.
        Platform::Clock::Install(nullptr);
    }
    // Global services and the loaders' captured `this` point into this object, so it must stay
    // where it was created. Deleting the copies also rules out moves.
    PackedRoom(const PackedRoom&) = delete;
    PackedRoom& operator=(const PackedRoom&) = delete;

    bool Ready() const { return renderer != nullptr; }

    // A room's scenery and stage templates.
    void Load(const std::string& room, const std::string& player) {
        scene.scenery = engine->Templates().Instantiate(room).GetBehaviour<RoomObject3D>();
        scene.room = engine->Templates().Instantiate(player).GetBehaviour<Room3D>();
    }

    void Run(double seconds) {
        // Advances in frames of 1/30 s and rounds a part of a frame up: 0.25 s takes 8 frames. The
        // small margin keeps rounding in the sum from adding a frame, so 0.1 s is 3 frames and not
        // 4.
        for (double passed = 0; passed < seconds - 1e-9; passed += 1.0 / 30) {
            clock.Advance(1.0 / 30);
            engine->Frame();
        }
    }

    // Reads back what the last engine frame drew. It needs a renderer, so it is valid only when
    // Ready is true.
    std::shared_ptr<const Platform::Image> Frame() const { return renderer->Screen().ReadPixels(); }

    // Writes the frame as <$ULVANE_SHOTS>/<name>.png when that folder is set.
    void Shot(const std::string& name) const {
        const char* folder = std::getenv("ULVANE_SHOTS");
        if (folder == nullptr) {
            return;
        }
        // Encodes the frame anew from the screen, and a file of the same name from an earlier run
        // is overwritten.
        const auto bytes = Platform::PngEncoder::Encode(*Frame(), false);
        std::filesystem::create_directories(folder);
        std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Members are destroyed in reverse order, so the clock and the content outlive the libraries
    // whose loaders read from them.
    Platform::ManualClock clock{0};
    PackedContent content;
    std::string reason;
    std::unique_ptr<Platform::GlContext> context;
    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<Platform::ModelLibrary> models;
    std::shared_ptr<Platform::AnimatorControllerLibrary> controllers;
    std::unique_ptr<PackedAvatarAssets> avatars;
    std::unique_ptr<Platform::SceneRenderer> renderer;
    ShotScene scene;
};

}  // namespace Ulvane::Testing
