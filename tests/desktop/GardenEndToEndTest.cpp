// The garden as a new user meets it, in the running module over the sandbox, with taps on the
// 3D world that go through hit testing and the camera's ray: unlock a field, sow and watch the
// stages and the countdown, harvest, the withdrawal coupon, buy a field, the VIP offer, buy dogs
// and send one on patrol until the diamonds run short, visit friends from the ranking and from
// the log to steal and be bitten, and come home.
#include "support/app/HeadlessApp.h"

#include "desktop/ScreenProbe.h"
#include "garden/GardenBlock.h"
#include "garden/GardenSceneManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WorldText.h"
#include "platform/render/Canvas.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace Ulvane::Testing {
namespace {

class GardenEndToEndTest : public ::testing::Test {
protected:
    static constexpr float Width = 360, Height = 780;

    void SetUp() override {
        app = std::make_unique<HeadlessApp>(
            HeadlessAppSettings{.user = 1, .scene = "garden", .width = Width, .height = Height});
        ASSERT_TRUE(app->WaitUntil([&] { return Scene() != nullptr && Scene()->State().has_value(); }, 60));
        app->Step(90);  // the camera's flight and the tips
    }
    void TearDown() override { app->Close(); }

    static GardenSceneManager* Scene() { return GardenSceneManager::Instane; }
    // A finger on the middle of field `id` (0: the dog house), where the camera shows it.
    void TapWorld(int id) {
        auto* object = id == 0 ? Scene()->Object().FindChild("doghouse") : &Scene()->Block(id)->Object();
        auto* camera = Scene()->Object().FindChild("Main Camera")->GetBehaviour<Platform::Camera>();
        const auto& screen = Window::Screen();
        const glm::vec2 view{screen.pixelWidth, screen.pixelHeight};
        const auto point = camera->WorldToScreenPoint(object->GetTransform().Position() + glm::vec3(0, 0.3F, 0), view);
        const auto scale = screen.pixelWidth / Width;
        app->Screen().TapAt(point.x / scale, point.y / scale);
        app->Step(3);
    }
    template <typename T>
    static T* Find(Platform::SceneObject& object) {
        if (auto* found = object.GetBehaviour<T>()) {
            return found;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (auto* found = Find<T>(object.Child(i))) {
                return found;
            }
        }
        return nullptr;
    }
    static Platform::SceneObject* Named(Platform::SceneObject& object, std::string_view name) {
        if (object.Name() == name) {
            return &object;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (auto* found = Named(object.Child(i), name)) {
                return found;
            }
        }
        return nullptr;
    }
    bool Shows(std::string_view name, double seconds = 10) { return app->WaitForName(name, seconds); }
    std::string Tap(std::string_view name, int index = 0) {
        auto error = app->Tap(name, index);
        app->Step(2);
        return error;
    }
    std::string Text(std::string_view name) {
        const auto found = app->Screen().FindByName(name);
        return found ? found->text : "(none)";
    }
    // The ground model of field `id`, or "" while a load replaces it.
    std::string GroundOf(int id) {
        auto* model = Scene()->Block(id)->SpaceModel();
        return model != nullptr ? model->Name() : "";
    }
    std::string ModelOf(int id) {
        auto* model = Scene()->Block(id)->LoadModel();
        return model != nullptr ? model->Name() : "";
    }
    static std::string FirstText(const Platform::SceneObject& object) {
        if (auto* world = object.GetBehaviour<Platform::WorldText>(); world != nullptr && !world->Text().empty()) {
            return world->Text();
        }
        for (std::size_t index = 0; index < object.ChildCount(); ++index) {
            if (auto text = FirstText(object.Child(index)); !text.empty()) {
                return text;
            }
        }
        return {};
    }
    // The countdown above field `id`, or "" without one.
    std::string CountdownOf(int id) { return FirstText(Scene()->Block(id)->Object()); }
    void Shot(const std::string& name) {
        app->Pass(0.5);
        const auto& frame = app->Paint();
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(frame.WritePng(std::filesystem::path(folder) / (name + ".png")));
        }
    }
    // The visit of `userId` is built and its tips are up.
    bool VisitShown(int userId) {
        const auto shown = app->WaitUntil(
            [&] { return !Scene()->IsSwitching() && Scene()->State() && Scene()->State()->garden_user_id == userId; },
            20);
        app->Step(60);
        return shown && !Scene()->IsOwnGarden() && Shows("other");
    }
    bool HomeShown() {
        const auto shown =
            app->WaitUntil([&] { return !Scene()->IsSwitching() && Scene()->State() && Scene()->IsOwnGarden(); }, 20);
        app->Step(60);
        return shown && Shows("owner");
    }

    std::unique_ptr<HeadlessApp> app;
};

TEST_F(GardenEndToEndTest, SowWatchTheStagesHarvestAndBuyAField) {
    Shot("e2e_garden");
    // Field 3 is free to unlock; then it is empty ground, whose tap offers the seeds.
    ASSERT_EQ(GroundOf(3), "lock");
    TapWorld(3);
    ASSERT_TRUE(app->WaitUntil([&] { return GroundOf(3) == "space"; }, 10))
        << "a tap on the free lock unlocks the field";
    app->Step(10);
    TapWorld(3);
    ASSERT_TRUE(Shows("flower_list_view")) << "a tap on the empty field opens the seed list";
    ASSERT_EQ(Tap("buy_button", 0), "");  // the rose, free, ripe in a minute
    ASSERT_TRUE(app->WaitUntil([&] { return !ModelOf(3).empty(); }, 10));
    std::set<std::string> stages{ModelOf(3)};
    std::set<std::string> countdowns;
    for (int second = 0; second < 75; ++second) {
        app->Step(30);
        stages.insert(ModelOf(3));
        if (const auto text = CountdownOf(3); !text.empty()) {
            countdowns.insert(text);
        }
        if (second == 20) {
            Shot("e2e_growing");
        }
    }
    EXPECT_GE(stages.size(), 3U) << "seedling, bud and bloom";
    EXPECT_GE(countdowns.size(), 2U) << "the countdown's text changes";
    EXPECT_EQ(Scene()->TipCount(3), 1U) << "the harvest tip";
    Shot("e2e_ripe");
    // The sowing made seven days in a row: the coupon is offered, and claimed.
    ASSERT_TRUE(Shows("sure_button"));
    Shot("e2e_withdrawal");
    ASSERT_EQ(Tap("sure_button"), "");
    EXPECT_TRUE(app->WaitForText("提现券已发放", 5));
    const auto flowers = Scene()->FlowerCount();
    app->Step(90);  // no toast or dialog covers the world
    TapWorld(3);
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->FlowerCount() == flowers + 6; }, 10));
    EXPECT_TRUE(app->WaitForText("+6", 2));
    EXPECT_EQ(Text("flower_count"), std::to_string(flowers + 6));
    app->Step(60);

    // Field 7 is bought; field 5 needs VIP while field 4 is locked.
    TapWorld(7);
    ASSERT_TRUE(Shows("ok_button"));
    EXPECT_EQ(Text("diamondnumber"), "60");
    ASSERT_EQ(Tap("ok_button"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->DiamondCount() == 440; }, 10));
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->Block(7)->SpaceModel() != nullptr; }, 5));
    app->Step(90);  // the toast fades
    TapWorld(5);
    ASSERT_TRUE(Shows("cannel_button"));
    Shot("e2e_vip");
    ASSERT_EQ(Tap("cannel_button"), "");
}

TEST_F(GardenEndToEndTest, DogsAreBoughtUntilTheDiamondsRunShortAndFriendsAreRobbedOrBite) {
    TapWorld(0);
    ASSERT_TRUE(Shows("dog_list_view")) << "a tap on the dog house opens the dog list";
    ASSERT_EQ(Tap("buy_button", 0), "");
    app->Step(15);
    ASSERT_TRUE(Shows("ok_button"));
    ASSERT_EQ(Tap("ok_button"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->DiamondCount() == 400; }, 10));
    app->Step(90);  // the toast fades
    TapWorld(0);
    ASSERT_TRUE(Shows("havebought_button"));
    ASSERT_EQ(Tap("havebought_button"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->Pet(1) != nullptr; }, 10));
    const auto start = Scene()->Pet(1)->GetTransform().Position();
    // After its idle clips (up to twelve seconds) the dog walks out.
    EXPECT_TRUE(app->WaitUntil(
        [&] {
            return Scene()->Pet(1) != nullptr &&
                   glm::distance(Scene()->Pet(1)->GetTransform().Position(), start) > 2.0F;
        },
        15))
        << "the dog walks its patrol";
    // It walks on the packed model's clips: the walk plays and swings the legs.
    auto* dog = Scene()->Pet(1);
    ASSERT_NE(dog, nullptr);
    auto* animator = Find<Platform::Animator>(*dog);
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr) << "the dog's controller loads from the garden package";
    ASSERT_TRUE(animator->GetCurrentState().has_value());
    EXPECT_EQ(animator->GetCurrentState()->name, "golden_move_walk");
    auto* leg = Named(*dog, "leg_front_left");
    ASSERT_NE(leg, nullptr);
    const auto stride = leg->GetTransform().LocalRotation();
    app->Step(5);
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(stride) * leg->GetTransform().LocalRotation())), 5.0F);
    Shot("e2e_dog");

    // The second dog (200) and field 9 (120) leave 80 diamonds: field 8 (90) is refused.
    app->Step(30);
    TapWorld(0);
    ASSERT_TRUE(Shows("buy_button"));
    ASSERT_EQ(Tap("buy_button", 0), "");
    app->Step(15);
    ASSERT_EQ(Tap("ok_button"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->DiamondCount() == 200; }, 10));
    app->Step(90);
    TapWorld(9);
    ASSERT_TRUE(Shows("ok_button"));
    ASSERT_EQ(Tap("ok_button"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->DiamondCount() == 80; }, 10));
    app->Step(90);
    TapWorld(8);
    ASSERT_TRUE(Shows("ok_button"));
    ASSERT_EQ(Tap("ok_button"), "");
    EXPECT_TRUE(app->WaitForText("钻石不够！", 3));
    Shot("e2e_short");
    app->Step(90);
    EXPECT_EQ(Scene()->DiamondCount(), 80);
    EXPECT_EQ(GroundOf(8), "lock");

    // From the ranking to friend 10002, who has no dog: a ripe field is robbed.
    ASSERT_EQ(Tap("stealflowers"), "");
    ASSERT_TRUE(Shows("go_button"));
    Shot("e2e_ranking");
    ASSERT_EQ(Tap("go_button", 1), "");  // the ranking starts with the user, then 10002
    ASSERT_TRUE(VisitShown(10002));
    TapWorld(1);
    EXPECT_TRUE(app->WaitForText("+3", 5));
    Shot("e2e_stolen");
    app->Step(90);
    ASSERT_EQ(Tap("backgarden"), "");
    ASSERT_TRUE(HomeShown());

    // The log names the friend robbed; its picture leads there again.
    ASSERT_EQ(Tap("flower"), "");
    ASSERT_TRUE(Shows("log_list_view"));
    EXPECT_TRUE(app->WaitForText("你偷走了周亦辰3朵花", 5));
    Shot("e2e_log");
    ASSERT_EQ(Tap("icon_image_view", 0), "");
    ASSERT_TRUE(VisitShown(10002));

    // From that garden's ranking to 10003, whose dog bites.
    ASSERT_EQ(Tap("stealflowers"), "");
    ASSERT_TRUE(Shows("go_button"));
    ASSERT_EQ(Tap("go_button", 2), "");
    ASSERT_TRUE(VisitShown(10003));
    TapWorld(1);
    ASSERT_TRUE(Shows("headicon"));
    Shot("e2e_bitten");
    ASSERT_EQ(Tap("sure_button"), "");
    app->Step(15);
    ASSERT_EQ(Tap("backgarden"), "");
    ASSERT_TRUE(HomeShown());
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->Pet(1) != nullptr; }, 10)) << "home again, with its dog";
}

}  // namespace
}  // namespace Ulvane::Testing
