/*
 * Checks the garden's growth rules, its scene manager, the patrolling dog and the sprite animator
 * on a simulated engine. The fixture registers the component types, adds small JSON templates
 * under the addresses the garden loads, and builds nine blocks with a manager over them. A test
 * then hands the manager garden data or a tap and steps the engine so that the asynchronous loads
 * can finish. The outcome is read from the names of the placed objects, the tip counts and the
 * recorded operations, so template names matter as much as addresses.
 */
#include "EngineFixture.h"
#include "garden/BlockData.h"
#include "garden/GardenBlock.h"
#include "garden/GardenComponents.h"
#include "garden/GardenDogAnimation.h"
#include "garden/GardenGrowth.h"
#include "garden/GardenSceneManager.h"
#include "garden/GardenSpriteAnimator.h"
#include "garden/GardenTemplates.h"
#include "garden/GardenTextCanvas.h"
#include "platform/base/Future.h"
#include "platform/base/Random.h"
#include "platform/base/Task.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/RenderComponents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/WorldImage.h"
#include "platform/engine/WorldText.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>

namespace Ulvane {
namespace {

using Platform::SceneObject;

// Templates added to the engine under their addresses, each arriving after its own delay.
class TestTemplates : public GardenTemplates {
public:
    // Keyed by address and looked up when a load begins, so a test sets its delays before it
    // triggers the load.
    std::map<std::string, double> delays;

    // The address is taken by value because the coroutine may be suspended after the caller's
    // string is gone. The object is created only after the wait, so a slow load leaves nothing in
    // the scene until it arrives.
    Platform::Task<Platform::Ref<SceneObject>> Instantiate(std::string address) override {
        if (const auto found = delays.find(address); found != delays.end()) {
            co_await Platform::Delay(found->second);
        }
        co_return Platform::Ref<SceneObject>(Platform::Engine::Current().Templates().Instantiate(address));
    }
};

// Doubled braces are fmt's escape for a literal brace. The tag decides what a tap does, the cube
// gives the tap's ray something to hit, and BlockData holds the field that the model stands for.
std::string Model(const char* name, const char* tag) {
    return fmt::format(R"({{"name":"{}","tag":"{}","components":[{{"type":"BlockData"}},)"
                       R"({{"type":"Primitive","shape":"cube"}}]}})",
                       name, tag);
}
// The child must be called "text", since the countdown test finds the label by that name.
std::string Tip(const char* name) {
    return fmt::format(R"({{"name":"{}","components":[{{"type":"GardenTextCanvas"}}],)"
                       R"("children":[{{"name":"text","components":[{{"type":"WorldText"}}]}}]}})",
                       name);
}

// The time is what remains of a full day: 86400 is freshly sown and 0 is ripe. Flower 0 leaves the
// field empty. For example, Field(2, true, 2, 60) is a lily with a minute left, which shows as
// HY_lily_2.
FlowerFields Field(int id, bool unlock, int flower = 0, std::int64_t time = 0) {
    return {.id = id,
            .type = GardenGrowth::FieldKind(id),
            .name = fmt::format("{}号", id),
            .conditions = std::nullopt,
            .unlock = unlock,
            .desc = fmt::format("desc {}", id),
            .grow_info = {.status = 1, .type = flower, .time = time, .max_time = 86400}};
}

// The balances of 50 and 3 are the starting values that the balance test calculates from.
GardenDataResponse Data(std::vector<FlowerFields> fields, std::vector<PetDescInfo> dogs = {}) {
    GardenDataResponse data;
    data.diamond_amount = 50;
    data.flower_amount = 3;
    data.flower_fields = List<FlowerFields>(std::move(fields));
    data.pet_list.dog = List<PetDescInfo>(std::move(dogs));
    return data;
}

// Gives each test a garden of nine fields whose visitor is also its owner, with no field data yet.
// What the manager asks for through its operation event is collected in a list.
class GardenWorldTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The component types come before the templates and behaviours, because the templates name
        // them in their JSON.
        Platform::RenderComponents::Register(engine->Components(), std::make_shared<Platform::ModelLibrary>());
        GardenComponents::Register(engine->Components());
        auto& library = engine->Templates();
        library.Add("Prefabs_HY_space", Model("space", "Space"));
        // The board carries the Lock tag and the shape, while the lock model below has neither, so
        // a tap on a locked field is answered by the board.
        library.Add(
            "Prefabs_HY_pai",
            R"({"name":"board","tag":"Lock","scale":[4,4,4],"components":[{"type":"BlockData"},{"type":"Primitive","shape":"cube"}]})");
        library.Add("Prefabs_HY_lock", R"({"name":"lock"})");
        // An untagged arrow standing over the empty field: taps pass through it to the field.
        library.Add("Prefabs_HY_prompt_01",
                    R"({"name":"prompt","scale":[1,6,1],"components":[{"type":"Primitive","shape":"cube"}]})");
        for (const auto* flower : {"rose", "lily", "peony"}) {
            for (const auto* stage : {"1", "2", "3_1", "3_2_1", "3_3_1"}) {
                // The object's name is its address without "Prefabs_", which lets a test read the
                // flower and the stage from the name alone. The three endings that begin with 3
                // are the ripe looks.
                const auto name = fmt::format("HY_{}_{}", flower, stage);
                library.Add("Prefabs_" + name, Model(name.c_str(), "Flower"));
            }
        }
        for (const auto* effect : {"Prefabs_GetRose", "Prefabs_GetLily", "Prefabs_GetPeony"}) {
            library.Add(effect, R"({"name":"effect"})");
        }
        for (const auto* tip : {"HY_jindu", "HY_shiqu", "HY_touqu", "HY_yzww"}) {
            library.Add(std::string("Prefabs_") + tip, Tip(tip));
        }
        library.Add("Prefabs_dog_1", R"({"name":"dog","components":[{"type":"GardenDogAnimation"}]})");
        auto& world = engine->CreateObject("world");
        world.CreateChild("doghouse");
        std::array<GardenBlock*, 9> blocks{};
        for (int id = 1; id <= 9; ++id) {
            auto& block = world.CreateChild(fmt::format("block_{}", id));
            // A grid three wide with 10 units between fields, so that a straight tap meets one
            // field. Field 6 has index 5 and stands at x = 5 % 3 × 10 = 20, z = 5 / 3 × 10 = 10.
            block.GetTransform().SetLocalPosition(
                {static_cast<float>((id - 1) % 3) * 10, 0, static_cast<float>((id - 1) / 3) * 10});
            blocks[static_cast<std::size_t>(id - 1)] = &block.AddBehaviour<GardenBlock>();
        }
        manager = &world.AddBehaviour<GardenSceneManager>();
        // The template source and the blocks are set before any garden data, since building a
        // field needs both.
        manager->SetTemplates(&templates);
        manager->SetBlocks(blocks);
        // Equal ids make the user the owner, who may unlock and sow; the tap test changes them to
        // get a visitor.
        manager->SetGardenInfo({.user_id = 1, .owner_user_id = 1});
        manager->GardenOperationAction.Add(
            [this](int data, int operation) { operations.emplace_back(data, operation); });
        // Lets the new behaviours have their first frame before a test uses them.
        Step();
    }

    // An empty string means that nothing stands on the field, so a missing model shows up as a
    // failed comparison and not as a null access.
    std::string Overlay(int id) {
        auto* model = manager->Block(id)->LoadModel();
        return model == nullptr ? "" : model->Name();
    }
    std::string Ground(int id) {
        auto* model = manager->Block(id)->SpaceModel();
        return model == nullptr ? "" : model->Name();
    }
    // The tap of a finger straight down onto field `id`.
    Platform::Ray Down(int id) {
        const auto position = manager->Block(id)->Object().GetTransform().Position();
        // Starts 50 units up, above the tallest model, so that the ray comes down through whatever
        // stands on the field.
        return {.origin = position + glm::vec3(0, 50, 0), .direction = {0, -1, 0}};
    }

    TestTemplates templates;
    GardenSceneManager* manager = nullptr;
    std::vector<std::pair<int, int>> operations;
};

TEST(GardenGrowthTest, StagesAndCountdownTexts) {
    struct Case {
        int fieldType;
        std::int64_t time;
        int index;
    };
    // The seedling lasts while more than 60% of the time remains: 0.6 × 86400 = 51840, and exactly
    // that value already counts as the next stage. At zero or below, field types 1, 2 and 3 have
    // their own ripe index, while types 4 and 0 stay at 0.
    for (const auto& [fieldType, time, index] :
         {Case{1, 86400, 0}, Case{1, 51841, 0}, Case{1, 51840, 1}, Case{2, 1, 1}, Case{1, 0, 2}, Case{2, -5, 3},
          Case{3, 0, 5}, Case{4, 0, 0}, Case{0, 0, 0}}) {
        EXPECT_EQ(GardenGrowth::StageIndex(fieldType, time, 86400), index) << fieldType << " " << time;
    }
    EXPECT_EQ(GardenGrowth::ModelAddress(3, 2), "Prefabs_HY_lily_3_2_1");
    // Flower 3 shows the rose's seedling, and the unlisted flower 9 in the next line falls back to
    // the rose too.
    EXPECT_EQ(GardenGrowth::ModelAddress(0, 3), "Prefabs_HY_rose_1");
    EXPECT_EQ(GardenGrowth::ModelAddress(1, 9), "Prefabs_HY_rose_2");
    // The 61 s left after the day and the hour give one minute; seconds are cut off, not rounded.
    EXPECT_EQ(GardenGrowth::CountdownText(86400 + 3600 + 61), "1天1小时1分");
    EXPECT_EQ(GardenGrowth::CountdownText(3600), "1小时0分");
    EXPECT_EQ(GardenGrowth::CountdownText(125), "2分钟");
    // Less than a minute, or a time already past, still reads as one minute.
    for (const auto seconds : {59, 0, -30}) {
        EXPECT_EQ(GardenGrowth::CountdownText(seconds), "1分钟");
    }
}

TEST_F(GardenWorldTest, AFieldBuildShowsLocksEmptyFieldsAndStagesThenTheirTips) {
    // Field 12 has no block among the nine, so the build has to pass over it without disturbing
    // the others.
    manager->GardenFlowerFields(Data({Field(1, true, 1, 0), Field(2, true, 2, 60), Field(3, true), Field(4, false),
                                      Field(5, true, 3, 86400), Field(12, true, 1, 0)}));
    Step();
    EXPECT_EQ(Overlay(1), "HY_rose_3_1");
    EXPECT_EQ(Overlay(2), "HY_lily_2");
    EXPECT_EQ(Ground(3), "space");
    EXPECT_EQ(Overlay(3), "prompt");
    EXPECT_EQ(Ground(4), "lock");
    EXPECT_EQ(Overlay(4), "board");
    // The board carries the data of its own field, so a tap on it can tell which field is meant.
    EXPECT_EQ(manager->Block(4)->LoadModel()->GetBehaviour<BlockData>()->flowerField.id, 4);
    EXPECT_EQ(Overlay(5), "HY_rose_1");
    // No tips until the camera's flight has had its 1.5 s; a second build meanwhile adds none.
    EXPECT_EQ(manager->TipCount(1), 0U);
    Steps(10);
    // Builds again from the manager's own state while the first build's tips are still waiting.
    // Counts of one afterwards show that the two waits did not both add a tip.
    manager->GardenFlowerFields(*manager->State());
    Steps(50);
    EXPECT_EQ(manager->TipCount(1), 1U);
    EXPECT_EQ(manager->TipCount(2), 1U);
    EXPECT_EQ(manager->TipCount(3), 0U);
    EXPECT_EQ(manager->TipCount(0), 1U);  // no dog: the dog house tip
}

TEST_F(GardenWorldTest, TheCountdownAdvancesTheStagesUntilTheFlowerIsRipe) {
    // Begins with an empty field, as it is before sowing.
    manager->GardenFlowerFields(Data({Field(1, true)}));
    Step();
    // A rose of 120 s: seedling while more than 72 s remain.
    auto sown = Field(1, true, 1, 120);
    // The full time has to shrink along with the remaining time. Against the default of 86400 s,
    // 120 s left would already be past the seedling stage.
    sown.grow_info.max_time = 120;
    manager->UpdateGardenData(Data({sown}));
    manager->LoadGrowFlower(1, 0, 1, 1, 120, 120, false);
    Step();
    EXPECT_EQ(Overlay(1), "HY_rose_1");
    ASSERT_EQ(manager->TipCount(1), 1U);
    // The countdown's text sits by the field's row.
    auto* text = manager->Block(1)->Object().FindChild("HY_jindu")->FindChild("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTransform().LocalPosition(), glm::vec3(4, 0, 12));
    // 90 of 120 s remain, still above the 72 s limit. The single step that follows gives a
    // replacement model time to load, if there is one.
    Steps(60 * 30 / 30, 1.0 / 2);  // 30 s
    Step();
    EXPECT_EQ(Overlay(1), "HY_rose_1");
    // Another 30 s leave 60 s, below the limit.
    Steps(60, 1.0 / 2);  // 60 s: the seedling's 48 s are over
    Step();
    EXPECT_EQ(Overlay(1), "HY_rose_2");
    // A change of stage must not add a second countdown beside the first.
    EXPECT_EQ(manager->TipCount(1), 1U);
    // The last 60 s bring the countdown to zero, where the ripe model and the harvest tip take
    // over.
    Steps(120, 1.0 / 2);
    Step();
    EXPECT_EQ(Overlay(1), "HY_rose_3_1");
    EXPECT_EQ(manager->TipCount(1), 1U);  // the harvest tip
}

TEST_F(GardenWorldTest, OverlappingLoadsKeepOnlyTheLatestAndLateTipsAreDropped) {
    // Slow loads for the lock and the harvest tip, so that both arrive after the calls that make
    // them out of date.
    templates.delays["Prefabs_HY_lock"] = 0.5;
    templates.delays["Prefabs_HY_shiqu"] = 0.5;
    manager->UpdateGardenData(Data({Field(1, true, 1, 0), Field(2, false)}));
    auto* block = manager->Block(2);
    block->LoadLock(Field(2, false));
    // Requested after the lock but finished before it. When the lock arrives it is no longer the
    // latest request and must be discarded.
    block->LoadSpace(Field(2, true));
    manager->ShowHarvestTips(1, 1);
    // Clears while the tip is still loading, so the tip must notice on arrival that it is no
    // longer wanted.
    manager->ClearTipsCanvas(1);
    // Long enough for both delayed loads to arrive; the checks would prove nothing before that.
    Steps(30);
    EXPECT_EQ(Ground(2), "space");
    EXPECT_EQ(manager->TipCount(1), 0U);
    const auto& children = block->Object();
    EXPECT_EQ(children.ChildCount(), 2U);  // the empty field and its indicator, no orphaned lock
    // Unknown ids place nothing and crash nothing.
    manager->LoadGrowFlower(0, 0, 1, 1, 10, 100, false);
    manager->LoadGrowFlower(42, 0, 1, 1, -10, 100, false);
    manager->UnlockBlock(-3);
    manager->ClearTipsCanvas(77);
    Step();
}

TEST_F(GardenWorldTest, TapsActByTagFieldGroupAndGarden) {
    std::vector<std::string> tips;
    int vip = 0;
    // Both handlers only record, so the test can tell an operation, a text and a VIP offer apart.
    manager->TipsAction.Add([&](const std::string& text) { tips.push_back(text); });
    manager->OpenVipAction.Add([&] { ++vip; });
    manager->GardenFlowerFields(Data({Field(1, true), Field(4, false), Field(5, false), Field(8, false)}));
    Step();
    // A posted tap is handled in a later frame, so a step follows each one.
    manager->PostTap({.ray = Down(1)});
    Step();
    manager->PostTap({.ray = Down(8)});
    Step();
    manager->PostTap({.ray = Down(5)});
    Step();
    // The open, empty field 1 gives operation 5 and the locked field 8 gives operation 1. Field 5
    // gives none, because with field 4 still locked it offers VIP.
    EXPECT_EQ(operations, (std::vector<std::pair<int, int>>{{1, 5}, {8, 1}}));
    EXPECT_EQ(vip, 1);
    // Two fingers, or a sheet over the world, and the tap does nothing.
    manager->PostTap({.ray = Down(1), .touches = 2});
    Step();
    bool covered = true;
    // Reads the variable by reference, so setting it to false further down uncovers the world
    // without a new test function.
    manager->SetPointerTest([&] { return covered; });
    manager->PostTap({.ray = Down(1)});
    Step();
    EXPECT_EQ(operations.size(), 2U);
    covered = false;

    // Field 4 open: field 5 shows its description.
    manager->UpdateGardenData(Data({Field(4, true), Field(5, false)}));
    // Calls the tag's action directly, without a ray, so the models need not match the data just
    // set.
    manager->OnTag("Lock", Field(5, false));
    EXPECT_EQ(tips, std::vector<std::string>{"desc 5"});

    // A visitor may buy field 8, but not unlock 2, offer VIP or sow.
    manager->SetGardenInfo({.user_id = 1, .owner_user_id = 2});
    // Forgets the owner's operations so that the list below holds the visitor's alone.
    operations.clear();
    manager->OnTag("Lock", Field(2, false));
    manager->OnTag("Lock", Field(5, false));
    manager->OnTag("Space", Field(3, true));
    manager->OnTag("Lock", Field(8, false));
    manager->OnTag("Lock", Field(0, false));
    manager->OnTag("DogHouse", std::nullopt);
    manager->OnTag("BigHouse", std::nullopt);
    // Of the seven calls two lead to an operation: the purchase of field 8, and one after it with
    // data 0 and operation 2. The VIP count stays at the owner's single offer.
    EXPECT_EQ(operations, (std::vector<std::pair<int, int>>{{8, 1}, {0, 2}}));
    EXPECT_EQ(vip, 1);
}

TEST_F(GardenWorldTest, DuringASwitchTheOldModelsTakeNoTapsAndTheOverlayAlwaysGoes) {
    engine->Templates().Add("loadingCanvas", R"({"name":"loading"})");
    manager->GardenFlowerFields(Data({Field(1, true)}));
    // Waits until the tips are up, so that their disappearance at the switch can be seen.
    Steps(50);
    manager->SwitchGarden(2);
    // Taken after the first switch began. If the second call were not ignored, the number at the
    // end would differ.
    const auto generation = manager->Generation();
    manager->SwitchGarden(3);  // ignored while the first runs
    // No step has run since the switch, so the overlay must appear within the call itself.
    EXPECT_NE(engine->FindObject("loading"), nullptr);
    EXPECT_EQ(manager->TipCount(0), 0U);
    manager->PostTap({.ray = Down(1)});
    Step();
    EXPECT_TRUE(operations.empty());
    EXPECT_EQ(Overlay(1), "prompt");  // the old models stay until the new build
    // No data for the new garden is supplied here, and the overlay has to go all the same.
    Steps(40);
    EXPECT_EQ(engine->FindObject("loading"), nullptr);
    EXPECT_FALSE(manager->IsSwitching());
    EXPECT_EQ(manager->GardenInfo().owner_user_id, 2);
    EXPECT_EQ(manager->Generation(), generation);
    // Going back after a garden that never loaded still works.
    manager->SwitchGarden(1);
    Steps(40);
    EXPECT_EQ(manager->GardenInfo().owner_user_id, 1);
    EXPECT_EQ(engine->FindObject("loading"), nullptr);
}

TEST_F(GardenWorldTest, TheFirstPatrollingDogIsPlacedAndWalksWithoutOvershooting) {
    manager->UpdateGardenData(
        Data({}, {{.id = 1, .name = "a", .price = 0, .status = 2}, {.id = 2, .name = "b", .price = 0, .status = 2}}));
    // Both dogs have the patrolling status 2, and the first in the list is the one placed.
    manager->UpdatePetStatus();
    Step();
    auto* dog = manager->Pet(1);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->Name(), "dog");
    // The dog house tip appears only while no dog is out.
    EXPECT_EQ(manager->TipCount(0), 0U);
    auto* walker = dog->GetBehaviour<GardenDogAnimation>();
    walker->StartMove();
    // One very long frame: the dog stops at its aim instead of passing it.
    Step(30);
    Step();
    // State 0 means standing: the walk ended within that one frame, and the distance below shows
    // that it ended at the aim.
    EXPECT_EQ(walker->MoveState(), 0);
    EXPECT_LT(glm::distance(dog->GetTransform().Position(), walker->_movePositions[1]), 1.0F);

    // A first patrolling dog with id 0 places none; repeated calls keep one dog house tip.
    manager->UpdateGardenData(
        Data({}, {{.id = 0, .name = "a", .price = 0, .status = 2}, {.id = 1, .name = "b", .price = 0, .status = 2}}));
    manager->UpdatePetStatus();
    manager->UpdatePetStatus();
    Steps(3);
    // Dog 1 is patrolling too but comes second, so the dog with id 0 is not skipped in its favour.
    EXPECT_EQ(manager->Pet(1), nullptr);
    EXPECT_EQ(manager->TipCount(0), 1U);
}

TEST_F(GardenWorldTest, CountdownTextsMoveAndShrinkByRow) {
    // One id from each row of three: x is 4 for the first row, 3 for the second and 2 for the
    // third. Id 0, which is no field, is placed like the last row.
    for (const auto& [id, position] : {std::pair{2, glm::vec3(4, 0, 12)}, std::pair{5, glm::vec3(3, 0, 12)},
                                       std::pair{9, glm::vec3(2, 0, 12)}, std::pair{0, glm::vec3(2, 0, 12)}}) {
        auto& rect = engine->CreateObject("rect");
        rect.AddBehaviour<Platform::WorldText>();
        GardenSceneManager::UpdateTipsPosSize(rect, id);
        EXPECT_EQ(rect.GetTransform().LocalPosition(), position) << id;
        rect.Destroy();
    }
}

TEST_F(GardenWorldTest, TheDogWalksOutStandsSniffingOrDiggingAndWalksHomeAgain) {
    // The clip player below the dog, as on the dog models: one state per clip, by its name.
    auto states = std::string();
    for (const auto* clip : {"golden_head_touchchest", "golden_sit01_stand_p", "golden_skateboard_idle",
                             "golden_move_walk", "golden_stand_find_p", "golden_find_idle", "golden_find_stand_p",
                             "golden_stand_dig_p", "golden_dig_idle", "golden_dig_stand_p"}) {
        // Puts a comma before each state but the first, which keeps the list valid JSON.
        states += fmt::format(R"({}{{"name":"{}"}})", states.empty() ? "" : ",", clip);
    }
    const auto controller =
        Platform::AnimatorController::Parse(fmt::format(R"({{"states":[{}]}})", states), "dog", {}).controller;
    ASSERT_NE(controller, nullptr);
    const std::vector<std::string> sniffing = {"golden_stand_find_p", "golden_find_idle", "golden_find_stand_p"};
    const std::vector<std::string> digging = {"golden_stand_dig_p", "golden_dig_idle", "golden_dig_stand_p"};
    std::set<std::string> scenes;
    // The choice between sniffing and digging is random. Fixed seeds make it repeatable, and these
    // four together bring up both.
    for (const std::uint32_t seed : {1U, 2U, 3U, 4U}) {
        Platform::Random::Seed(seed);
        auto& object = engine->CreateObject("dog");
        auto& dog = object.AddBehaviour<GardenDogAnimation>();
        // Home and a single aim 4 units away, close enough for a whole patrol to fit into the
        // simulated time.
        dog._movePositions = {glm::vec3(0), glm::vec3(4, 0, 0)};
        auto& animator = object.CreateChild("model").AddBehaviour<Platform::Animator>();
        animator.SetController(controller);
        // (state, seconds) each time the state changes, and the clips in the order played.
        std::vector<std::pair<int, double>> changes;
        std::vector<std::string> clips;
        int last = dog.MoveState();
        // 800 × 0.05 = 40 s, which covers the way out, the stand, the way home and the start of
        // the next patrol.
        for (int frame = 0; frame < 800; ++frame) {
            Step(0.05);
            if (dog.MoveState() != last) {
                last = dog.MoveState();
                changes.emplace_back(last, frame * 0.05);
            }
            const auto playing = animator.GetCurrentState();
            ASSERT_TRUE(playing.has_value());
            // Adds a clip only when it differs from the last one, so a clip that plays over many
            // frames counts once.
            if (clips.empty() || clips.back() != playing->name) {
                clips.push_back(playing->name);
            }
            // In the first frame the state and the clip need not agree yet.
            if (dog.MoveState() != 0 && frame > 0) {
                EXPECT_EQ(playing->name, "golden_move_walk") << "walking at " << frame;
            }
        }
        // Four clips up to the first walk, three for the scene, the walk back and the first clip
        // at home make nine; the indexing below relies on them.
        ASSERT_GE(clips.size(), 9U) << seed;
        const std::vector<std::string> home = {"golden_head_touchchest", "golden_sit01_stand_p",
                                               "golden_skateboard_idle", "golden_move_walk"};
        EXPECT_EQ(std::vector(clips.begin(), clips.begin() + 4), home) << seed;
        const std::vector scene(clips.begin() + 4, clips.begin() + 7);
        EXPECT_TRUE(scene == sniffing || scene == digging) << seed << " " << scene[0];
        scenes.insert(scene[0]);
        EXPECT_EQ(clips[7], "golden_move_walk") << seed;
        EXPECT_EQ(clips[8], "golden_head_touchchest") << "home again: " << seed;
        // The states run 1, 0, 2, 0, 1: walking out, standing, walking home, standing, walking out
        // again.
        ASSERT_GE(changes.size(), 5U) << seed;
        EXPECT_EQ(changes[0].first, 1);
        EXPECT_EQ(changes[1].first, 0);
        EXPECT_EQ(changes[2].first, 2);
        EXPECT_EQ(changes[3].first, 0);
        EXPECT_EQ(changes[4].first, 1) << "the patrol begins again";
        // Sniffing stands 4 to 6 s, digging 3.7 to 5.7 s.
        const auto standing = changes[2].second - changes[1].second;
        // States are sampled every 0.05 s, so the bounds allow 0.1 s on either side of the
        // possible range.
        EXPECT_GE(standing, 3.6) << seed;
        EXPECT_LE(standing, 6.1) << seed;
        // Removes this dog before the next seed creates its own.
        object.Destroy();
        Step();
    }
    EXPECT_EQ(scenes.size(), 2U) << "both sniffing and digging";
}

TEST_F(GardenWorldTest, TheSpriteAnimatorKeepsItsTimeWhenItWraps) {
    auto& object = engine->CreateObject("sprite");
    auto& image = object.AddBehaviour<Platform::WorldImage>();
    image.SetImage(std::make_shared<Platform::Image>(1, 1, std::vector<std::uint32_t>(1)), 1);
    auto& sprite = object.AddBehaviour<GardenSpriteAnimator>();
    // Frame k is k + 1 times as high as wide, so the shown height tells the frame.
    for (int k = 0; k < 4; ++k) {
        sprite.frames.push_back(
            std::make_shared<Platform::Image>(1, k + 1, std::vector<std::uint32_t>(static_cast<std::size_t>(k + 1))));
    }
    // The event belongs to frame 2, which the sequence below reaches twice, hence two calls.
    sprite.actionFrame = 2;
    int fired = 0;
    sprite.frameEvent.Add([&] { ++fired; });
    Step(0.03);
    EXPECT_EQ(sprite.ticked, 0) << "not playing until asked";
    sprite.Play();
    EXPECT_FLOAT_EQ(image.Height(), 1);
    std::vector<int> shown;
    for (int frame = 0; frame < 11; ++frame) {
        // One step of 0.03 s is too short to advance a frame and two are enough, so frames
        // normally appear in pairs. The time left over at the wrap is what shortens the next frame
        // 0.
        Step(0.03);
        shown.push_back(sprite.ticked);
        EXPECT_FLOAT_EQ(image.Height(), static_cast<float>(sprite.ticked + 1));
    }
    // After the wrap, frame 0 lasts a single engine frame.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 1, 1, 2}));
    EXPECT_EQ(fired, 2);
    sprite.Pause();
    // 0.15 s would move a playing animation on, so an unchanged frame shows that the pause holds.
    Steps(5, 0.03);
    EXPECT_EQ(sprite.ticked, 2);
    sprite.Resume();
    Steps(2, 0.03);
    EXPECT_EQ(sprite.ticked, 3);
    sprite.Stop();
    // Stopping returns to frame 0, and the steps show that it stays there.
    Steps(5, 0.03);
    EXPECT_EQ(sprite.ticked, 0);
    EXPECT_FLOAT_EQ(image.Height(), 1);
}

TEST_F(GardenWorldTest, BalancesAddAndTheInstanceIsClearedWithItsManager) {
    std::vector<int> diamonds;
    manager->DiamondUpdateAction.Add([&](int value) { diamonds.push_back(value); });
    manager->UpdateGardenData(Data({Field(1, true, 1, 0)}));
    manager->AddDiamondCount(-20);
    manager->AddFlowerCount(4);
    EXPECT_EQ(manager->DiamondCount(), 30);
    EXPECT_EQ(manager->FlowerCount(), 7);
    // A single entry: setting the garden data raises no diamond event, and the event carries the
    // new balance of 50 - 20 = 30, not the change.
    EXPECT_EQ(diamonds, std::vector<int>{30});
    manager->ResetGrowInfoState(1);
    // Type 0 marks the field as empty again; index 0 is field 1 because it is the only one in the
    // data.
    EXPECT_EQ(manager->State()->flower_fields[0].grow_info.type, 0);
    EXPECT_EQ(GardenSceneManager::Instane, manager);
    manager->Object().Destroy();
    // The check waits for a step after the destruction. A pointer left standing would lead later
    // users to a manager that no longer exists.
    Step();
    EXPECT_EQ(GardenSceneManager::Instane, nullptr);
}

}  // namespace
}  // namespace Ulvane
