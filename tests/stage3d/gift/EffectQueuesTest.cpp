// The gift and entrance queues in the running karaoke room (the whole module in-process on a
// manual clock over the sandbox): a seeded soak of mixed gifts and entrances with avatar loads
// failing at random, and bad gifts and entrances that are skipped while the queues move on.
#include "support/LogGuard.h"
#include "support/SampleAvatars.h"
#include "support/ScratchFolder.h"
#include "support/app/HeadlessApp.h"

#include "desktop/ScreenProbe.h"
#include "foundation/AssetsManager.h"
#include "platform/assets/AssetPackage.h"
#include "platform/base/Future.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lightmaps.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MovieEntity.h"
#include "platform/render/MovieWriter.h"
#include "room/screens/Karaoke.h"
#include "room/screens/main/KaraokeViewController.h"
#include "stage3d/avatar/AvatarAssets.h"
#include "stage3d/entrance/AnimManager.h"
#include "stage3d/entrance/Car3D.h"
#include "stage3d/gift/GiftManager.h"
#include "stage3d/gift/GiftScenes.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"
#include "stage3d/stage/Room3D.h"
#include "stage3d/stage/SceneLightMapData.h"
#include "support/TreePaths.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ulvane::Testing {
namespace {

using namespace Platform;

// The packages' avatar parts, of which a share fails to load (after a frame, as a download would).
class FlakyAvatarAssets final : public AvatarAssets {
public:
    FlakyAvatarAssets(AvatarAssets& inner, unsigned seed) : _inner(inner), _random(seed) {}

    Task<Ref<SceneObject>> Instantiate(Source source, std::string address) override {
        if (std::bernoulli_distribution(failShare)(_random)) {
            ++failed;
            co_await NextFrame();
            throw std::runtime_error("the download of " + address + " broke off");
        }
        co_return co_await _inner.Instantiate(source, std::move(address));
    }
    std::shared_ptr<const Material> LoadMaterial(const std::string& address) override {
        return _inner.LoadMaterial(address);
    }
    std::shared_ptr<const AnimatorController> LoadController(const std::string& address) override {
        return _inner.LoadController(address);
    }

    double failShare = 0;
    int failed = 0;

private:
    AvatarAssets& _inner;
    std::mt19937 _random;
};

void CollectObjects(const SceneObject& object, const std::string& parent, std::multiset<std::string>& names) {
    if (object.IsDestroying()) {
        return;
    }
    const auto path = parent + "/" + object.Name();
    names.insert(path);
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        CollectObjects(object.Child(index), path, names);
    }
}

// What `after` holds more or less than `before`, one line each.
std::string Difference(const std::multiset<std::string>& before, const std::multiset<std::string>& after) {
    std::vector<std::string> more, fewer;
    std::ranges::set_difference(after, before, std::back_inserter(more));
    std::ranges::set_difference(before, after, std::back_inserter(fewer));
    std::string text;
    for (const auto& name : more) {
        text += "+ " + name + "\n";
    }
    for (const auto& name : fewer) {
        text += "- " + name + "\n";
    }
    return text;
}

class EffectQueuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<HeadlessApp>(HeadlessAppSettings{.width = 360, .height = 780});
        ASSERT_TRUE(app->WaitUntil([&] { return app->SceneName() == "ktv"; }, 60));
        ASSERT_TRUE(app->WaitUntil(
            [&] {
                auto* karaoke = Karaoke::Instance();
                screen = karaoke != nullptr
                             ? std::dynamic_pointer_cast<KaraokeViewController>(karaoke->OpenMainScreen())
                             : nullptr;
                return screen && karaoke->GetRoom3D() != nullptr && karaoke->GetCar3D() != nullptr;
            },
            60));
        // The messaging login must be over: closing the module during it logs a failure.
        ASSERT_TRUE(app->WaitUntil(
            [] {
                const auto logged = LoggedSince(LogLevel::Info);
                return std::ranges::any_of(
                    logged, [](const std::string& line) { return line.find("加入组") != std::string::npos; });
            },
            30));
        gifts = screen->Managers().GetGiftManager();
        entrances = screen->Managers().GetAnimManager();
        ASSERT_TRUE(gifts && entrances);
        gifts->JobCompleted = [this](const GiftManager::Job& job) { ++giftCompletions[job.get()]; };
        entrances->JobCompleted = [this](const AnimManager::Job& job) { ++entranceCompletions[job.get()]; };
        flaky = std::make_unique<FlakyAvatarAssets>(AvatarAssets::Current(), 20261229);
        AvatarAssets::Install(flaky.get());
    }
    void TearDown() override {
        if (gifts) {
            gifts->JobCompleted = nullptr;
            entrances->JobCompleted = nullptr;
        }
        screen.reset();
        if (app) {
            app->Close();
        }
        AvatarAssets::Install(nullptr);
    }

    // Runs `seconds` of clock in frames of `step`, noting every job that waits or plays.
    void Run(double seconds, double step = 0.1) {
        for (double run = 0; run < seconds; run += step) {
            app->Clock().Advance(step);
            app->Engine().Frame();
            for (const auto& job : gifts->Queue()) {
                seenGifts.insert(job);
            }
            int effects = 0;  // movies, 3D scenes and outfit shows play one at a time
            for (const auto& job : gifts->Playing()) {
                seenGifts.insert(job);
                effects += job->GiftInfo && job->GiftInfo->animation_type != 2 ? 1 : 0;
            }
            mostEffects = std::max(mostEffects, effects);
            for (const auto& job : entrances->Queue()) {
                seenEntrances.insert(job);
            }
        }
    }
    bool SceneShows(const char* name) const {
        const auto* object = app->Engine().FindObject(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    bool Idle() const {
        auto* karaoke = Karaoke::Instance();
        return gifts->Queue().empty() && gifts->Playing().empty() && entrances->Queue().empty() &&
               karaoke->GetImageGiftViewList().empty() && !karaoke->RcObject()->ActiveSelf() &&
               !SceneShows("Prefabs_giftRoom") && !SceneShows("clothesRoom");
    }
    // Runs until both queues are empty and no effect shows, for at most `seconds`. Messages
    // reach the queues a frame late.
    bool RunUntilIdle(double seconds) {
        Run(0.5);
        for (double run = 0; run < seconds; run += 1) {
            if (Idle()) {
                return true;
            }
            Run(1);
        }
        return Idle();
    }
    std::multiset<std::string> SceneObjects() const {
        std::multiset<std::string> names;
        for (const auto* root : app->Engine().ActiveScene().RootObjects()) {
            CollectObjects(*root, "", names);
        }
        return names;
    }
    bool Shown(std::string_view name) const { return app->Screen().FindByName(name).has_value(); }
    // The room as it shows between effects: the 3D stage, the chat, no effect's object.
    void ExpectRestored() {
        auto* karaoke = Karaoke::Instance();
        EXPECT_TRUE(Shown("message_view_container"));
        EXPECT_FALSE(Shown("rc_video_display"));
        EXPECT_FALSE(karaoke->RcObject()->ActiveSelf());
        EXPECT_EQ(karaoke->GetCar3D()->ShownCar(), -1);
        EXPECT_FALSE(SceneShows("Prefabs_giftRoom"));
        EXPECT_FALSE(SceneShows("clothesRoom"));
    }

    static GiftSendCmdData Gift(int id, int sender, bool him = true) {
        return GiftSendCmdData{.sender = {.id = sender, .name = "送礼人", .icon = "", .character = him ? Him : Her},
                               .receiver = {.id = 9, .name = "阿满", .icon = "", .character = him ? Her : Him},
                               .gift = GiftSendCmdDataGift{.id = id, .name = "礼物"}};
    }
    static GiftSendCmdData Outfit(int id, int sender) {
        auto data = Gift(id, sender, sender % 2 == 0);
        data.gift.reset();
        data.outfit = OutfitCmdData{.id = id,
                                    .gift_id = id / 10,
                                    .model = data.receiver.character->sex == "male" ? "suit4_1_1_2" : "suit8_1_0_3",
                                    .colour = id % 10};
        return data;
    }
    static UserJoinCmdData Join(int id, int privilege, std::optional<std::string> video = std::nullopt) {
        return UserJoinCmdData{.id = id,
                               .name = "来客",
                               .is_show = true,
                               .character = id % 2 == 0 ? Him : Her,
                               .car_privilege = privilege,
                               .join_animation_url = std::move(video)};
    }
    static std::string WelcomeVideo() { return (Testing::PackedAssets() / "rc" / "welcome.mp4").string(); }

    std::unique_ptr<HeadlessApp> app;
    std::shared_ptr<KaraokeViewController> screen;
    GiftManager* gifts = nullptr;
    AnimManager* entrances = nullptr;
    std::unique_ptr<FlakyAvatarAssets> flaky;
    std::map<const SendGiftData*, int> giftCompletions;
    std::map<const SendCarData*, int> entranceCompletions;
    std::set<GiftManager::Job> seenGifts;
    std::set<AnimManager::Job> seenEntrances;
    int mostEffects = 0;  // the most effect jobs seen playing at once
};

TEST_F(EffectQueuesTest, TwoHundredMixedEffectsWithFailingLoadsEachEndOnceAndLeaveTheRoomAsItWas) {
    ScratchFolder folder;
    const auto brokenVideo = folder.Path() / "broken.mp4";
    std::ofstream(brokenVideo, std::ios::binary) << "not a video at all";

    // Every kind of scene once, without failures: the gift room and each car's name tag are
    // made at first use and kept for the next.
    gifts->OnReceiveGiftCmdData(Gift(37, 501));
    gifts->OnReceiveGiftCmdData(Gift(4, 502));
    gifts->OnReceiveGiftCmdData(Outfit(91, 503));
    for (const auto& [user, privilege] :
         std::vector<std::pair<int, int>>{{601, 1}, {603, 2}, {605, 3}, {607, 4}, {608, 4}}) {
        entrances->AddUserJoinData(Join(user, privilege));  // every car: the odd users are women
    }
    entrances->AddUserJoinData(Join(602, 0, WelcomeVideo()));
    ASSERT_TRUE(RunUntilIdle(120));
    Run(2);
    ExpectRestored();
    const auto objectsBefore = SceneObjects();

    flaky->failShare = 0.3;
    ExpectErrorLog("did not load: the download of");
    const std::vector<int> catalogue = {1, 2, 3, 7, 4, 5, 6, 10, 31, 32, 34, 36, 37, 39};
    const std::vector<int> outfits = {81, 82, 91, 92};
    std::mt19937 random(7);
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    int expectedEntrances = 0;
    for (int effect = 0; effect < 200; ++effect) {
        const int kind = pick(10);
        const int user = 1000 + effect;
        if (kind < 5) {
            // Image gifts of a few senders, so that some continue a bubble as combos.
            gifts->OnReceiveGiftCmdData(Gift(catalogue[static_cast<std::size_t>(pick(14))], 700 + pick(3)));
        } else if (kind < 7) {
            gifts->OnReceiveGiftCmdData(Outfit(outfits[static_cast<std::size_t>(pick(4))], user));
        } else if (kind < 9) {
            const int privilege = pick(10);  // 9 is no car; 0 is no entrance
            entrances->AddUserJoinData(Join(user, privilege));
            expectedEntrances += privilege >= 1 && privilege <= 8 ? 1 : 0;
        } else {
            entrances->AddUserJoinData(Join(user, 0, pick(2) == 0 ? WelcomeVideo() : brokenVideo.string()));
            ++expectedEntrances;
        }
        Run(0.1 * pick(30));
    }
    ASSERT_TRUE(RunUntilIdle(3600)) << gifts->Queue().size() << " gifts and " << entrances->Queue().size()
                                    << " entrances still wait";
    Run(3);

    EXPECT_GT(flaky->failed, 10);
    EXPECT_EQ(mostEffects, 1);
    for (const auto& [job, count] : giftCompletions) {
        EXPECT_EQ(count, 1) << "gift " << (job->GiftInfo ? job->GiftInfo->id : 0);
    }
    for (const auto& job : seenGifts) {
        EXPECT_TRUE(giftCompletions.contains(job.get())) << "gift " << job->GiftInfo->id << " never completed";
    }
    for (const auto& [job, count] : entranceCompletions) {
        EXPECT_EQ(count, 1) << "entrance of " << job->UserJoinInfo.id;
    }
    for (const auto& job : seenEntrances) {
        EXPECT_TRUE(entranceCompletions.contains(job.get())) << "entrance of " << job->UserJoinInfo.id;
    }
    EXPECT_EQ(static_cast<int>(entranceCompletions.size()), expectedEntrances + 6);
    EXPECT_GT(giftCompletions.size(), 60U);
    ExpectRestored();
    const auto objectsAfter = SceneObjects();
    EXPECT_EQ(objectsAfter.size(), objectsBefore.size()) << Difference(objectsBefore, objectsAfter);
}

TEST_F(EffectQueuesTest, EqualImageGiftsCountUpOneBubbleAndUnknownGiftsAndCarsAreSkipped) {
    // An unknown gift and an unknown car are logged and leave nothing to wait for.
    gifts->OnReceiveGiftCmdData(Gift(999, 700));
    entrances->AddUserJoinData(Join(800, 42));
    for (int send = 0; send < 3; ++send) {
        gifts->OnReceiveGiftCmdData(Gift(1, 701));
        Run(0.5);
    }
    entrances->AddUserJoinData(Join(801, 2));
    const auto bubbles = Karaoke::Instance()->GetImageGiftViewList();
    ASSERT_EQ(bubbles.size(), 1U);
    EXPECT_EQ(bubbles.front()->CurrComboNumber, 3);
    EXPECT_EQ(bubbles.front()->NumberText(), LivebroadcastBubbleView::ComboText(3));
    const auto logged = LoggedSince(LogLevel::Warning);
    const auto said = [&](std::string_view text) {
        return std::ranges::any_of(logged,
                                   [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(said("Gift 999 is not in the catalogue"));
    EXPECT_TRUE(said("unknown car privilege 42"));

    ASSERT_TRUE(RunUntilIdle(60));
    EXPECT_EQ(giftCompletions.size(), 1U);
    EXPECT_EQ(entranceCompletions.size(), 1U);
    EXPECT_EQ(entranceCompletions.begin()->first->UserJoinInfo.id, 801);
    ExpectRestored();
}

// Three downloaded gift movies go bad in the store: cut short, a deflate stream that swells to
// 80 MB of zeros, and a view box a billion points wide; a fourth is gone. Each fails as an error
// without a frame, and the gifts after them still play.
TEST_F(EffectQueuesTest, BrokenGiftMoviesAreRefusedAndTheQueueMovesOn) {
    auto& store = AssetsManager::Instance().SvgaPackgaeg().Store();
    const MovieEntity sample{.version = "2.0",
                             .params = MovieParams{.viewBoxWidth = 750, .viewBoxHeight = 1334, .fps = 30, .frames = 2},
                             .sprites = {{.imageKey = "", .frames = {{.alpha = 1}, {.alpha = 1}}}}};
    const auto whole = MovieWriter::Write(sample);
    std::vector<std::uint8_t> bomb(compressBound(80U << 20));
    uLongf size = bomb.size();
    const std::vector<std::uint8_t> zeros(80U << 20, 0);
    ASSERT_EQ(compress2(bomb.data(), &size, zeros.data(), zeros.size(), 9), Z_OK);
    bomb.resize(size);
    auto absurd = sample;
    absurd.params->viewBoxWidth = 1e9F;
    const struct {
        int gift;
        const char* movie;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {10, "Svga_heart_rain", {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)}, "ends before"},
        {5, "Svga_fireworks_full", bomb, "inflates past"},
        {6, "Svga_crown_blackBg", MovieWriter::Write(absurd), "view box"},
        {4, "Svga_balloon_rise", {}, "\"Svga_balloon_rise\" could not be read"},  // gone from the store
    };
    for (const auto& c : cases) {
        const auto path = store.PathOf(c.movie);
        // Only the app's own download cache, never the packed content it came from.
        ASSERT_EQ(std::filesystem::relative(path, Testing::PackedAssets()).string().find(".."), 0U) << path;
        if (c.bytes.empty()) {
            std::filesystem::remove(path);
            ExpectErrorLog(c.reason);
        } else {
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
            ExpectErrorLog("refused");
        }
        gifts->OnReceiveGiftCmdData(Gift(c.gift, 900 + c.gift));
    }
    gifts->OnReceiveGiftCmdData(Gift(2, 950));
    ASSERT_TRUE(RunUntilIdle(60));
    EXPECT_EQ(giftCompletions.size(), 5U);
    const auto logged = LoggedSince(LogLevel::Error);
    for (const auto& c : cases) {
        EXPECT_TRUE(std::ranges::any_of(logged, [&](const std::string& line) {
            return line.find(c.reason) != std::string::npos;
        })) << c.movie;
    }
    ExpectRestored();
}

// The users whose entrance started during this visit, in start order; a join that asks for no
// entrance is never queued, and one not to be shown ends at once without being remembered.
TEST_F(EffectQueuesTest, EntrancesStartedThisVisitAreRememberedInTheirOrder) {
    auto& preferences = app->Engine().GetPreferences();
    EXPECT_EQ(preferences.GetString(AnimManager::PreferenceKey), "");
    auto hidden = Join(56, 1);
    hidden.is_show = false;
    for (const auto& join : {Join(12, 1), Join(78, 0, ""), hidden, Join(34, 2)}) {
        entrances->AddUserJoinData(join);
    }
    ASSERT_TRUE(RunUntilIdle(60));
    EXPECT_EQ(preferences.GetString(AnimManager::PreferenceKey), "12_34");
    for (const auto& [user, shown] : {std::pair{12, true}, {34, true}, {1, false}, {3, false}, {56, false}}) {
        EXPECT_EQ(entrances->IsTriggerCarAction(user), shown) << user;
    }
    std::set<int> completed;
    for (const auto& [job, count] : entranceCompletions) {
        completed.insert(job->UserJoinInfo.id);
    }
    EXPECT_EQ(completed, (std::set<int>{12, 34, 56}));
}

// The car was baked on its own: once the room has loaded it, its light map is the one in force,
// and its floor reads that entry with the part recorded for it.
TEST_F(EffectQueuesTest, TheEntranceCarBringsItsBakedLightIntoTheRoom) {
    auto* car = Karaoke::Instance()->RcObject();
    auto* lighting = car->GetBehaviour<SceneLightMapData>();
    ASSERT_NE(lighting, nullptr);
    ASSERT_EQ(lighting->subExrLightMaps.size(), 1U);
    ASSERT_EQ(lighting->lightMaps.size(), 1U);
    const auto& installed = Lightmaps::Current();
    ASSERT_EQ(installed.size(), 1U);
    EXPECT_EQ(installed[0].color, lighting->subExrLightMaps[0]);
    EXPECT_EQ(installed[0].direction, nullptr);
    EXPECT_EQ(Lightmaps::GetMode(), Lightmaps::Mode::NonDirectional);
    auto* floor = lighting->lightMaps[0].meshRenderer.Get();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetBehaviour<MeshRenderer>()->lightmapIndex, 0);
    EXPECT_EQ(floor->GetBehaviour<MeshRenderer>()->lightmapScaleOffset, glm::vec4(0.5F, 0.5F, 0, 0));
}

// Where the gift room puts the sender: gift 32's bed asks a height per build, whatever the
// configuration says; 36 and 39 face the other way.
TEST(GiftSenderPlacementTest, EachGiftPutsItsSenderWhereItsTableSays) {
    Platform::Engine engine(Platform::EngineSettings{});
    const Gift3DDataAnimationUnity configured{.position = SendPosition{.x = 1, .y = 2, .z = 3}};
    const glm::vec3 start{9, 9, 9};
    const struct {
        int gift;
        std::optional<std::string> sex;
        std::optional<Gift3DDataAnimationUnity> config;
        glm::vec3 position;
        glm::vec3 rotation;
    } cases[] = {
        {32, "male", configured, {-15.8F, 3.3F, 0}, {0, -90, 0}},
        {32, "female", std::nullopt, {-15.8F, 3.7F, 0}, {0, -90, 0}},
        {32, std::nullopt, configured, {-15.8F, 3.7F, 0}, {0, -90, 0}},
        {36, "male", configured, {1, 2, 3}, {0, 90, 0}},
        {39, "female", Gift3DDataAnimationUnity{}, start, {0, 90, 0}},
        {5, "male", configured, {1, 2, 3}, {0, -90, 0}},
        {5, "male", std::nullopt, start, {0, -90, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        auto& sender = engine.CreateObject("sender");
        sender.GetTransform().SetLocalPosition(start);
        GiftScenes::UpdateSenderPosition(c.sex, sender, c.gift, c.config);
        const auto position = sender.GetTransform().LocalPosition();
        EXPECT_NEAR(position.x, c.position.x, 1e-4F);
        EXPECT_NEAR(position.y, c.position.y, 1e-4F);
        EXPECT_NEAR(position.z, c.position.z, 1e-4F);
        auto& expected = engine.CreateObject("expected");
        expected.GetTransform().SetLocalEulerAngles(c.rotation);
        const auto rotation = sender.GetTransform().LocalEulerAngles();
        const auto wanted = expected.GetTransform().LocalEulerAngles();
        EXPECT_NEAR(rotation.y, wanted.y, 1e-3F);
        EXPECT_NEAR(rotation.x, wanted.x, 1e-3F);
    }
}

}  // namespace
}  // namespace Ulvane::Testing
