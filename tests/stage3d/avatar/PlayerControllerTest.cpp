/*
 * Drives PlayerController, which loads an avatar below its own object and reports each load
 * through a callback. The tests hold back or fail the template load to see which of several
 * requests wins, and write the callbacks' results to a journal whose order matters. What a slot
 * does with its avatar depends on its type, and type 1 also compares with and updates the outfit
 * in the AccountManager singleton. That outfit is shared by all tests here, so it is reset before
 * each one.
 */
#include "AvatarFixture.h"
#include "foundation/AccountManager.h"
#include "stage3d/avatar/PlayerController.h"
#include "support/LogGuard.h"

namespace Ulvane {
namespace {

using Testing::AvatarTest;

// Eyebrow, beard and accessories stay empty because these tests are about which avatar is loaded,
// not how it is dressed.
Character3DData Outfit(std::string sex, std::string suit) {
    return {.sex = std::move(sex),
            .face = "face1",
            .hair = "hair1",
            .eyebrow = "",
            .beard = "",
            .accessories = "",
            .suit = std::move(suit)};
}

class PlayerControllerTest : public AvatarTest {
protected:
    void SetUp() override {
        AvatarTest::SetUp();
        // The account outlives each test. An outfit left in it could make a type 1 slot skip its
        // load.
        AccountManager::Instance().SetMySelf3DData(std::nullopt);
    }
    PlayerController& Slot(int type) {
        auto& slot = engine->CreateObject("slot").AddBehaviour<PlayerController>();
        // The type is set before the slot is handed out, because LoadModel behaves differently by
        // type.
        slot.SetPlayerType(type);
        return slot;
    }
    // The avatars below the slot that are not on their way out.
    static int Avatars(const PlayerController& slot) {
        int count = 0;
        for (std::size_t index = 0; index < slot.Object().ChildCount(); ++index) {
            const auto& child = slot.Object().Child(index);
            // Destroyed children stay in the list until a frame has run, so they must be left out
            // or a replaced avatar would be counted too.
            count += !child.IsDestroying() && child.GetBehaviour<Character3D>() != nullptr ? 1 : 0;
        }
        return count;
    }
    // Callback results: "slot" for the slot's object, "none" for nothing.
    PlayerController::Callback Record(std::vector<std::string>& journal) {
        // The journal is held by reference and must outlive any load that may still call back.
        return [&journal](Platform::SceneObject* object) {
            journal.push_back(object != nullptr ? object->Name() : "none");
        };
    }
};

TEST_F(PlayerControllerTest, ALaterOutfitOvertakesALoadUnderWayForEveryType) {
    for (const int type : {1, 2, 7}) {
        SCOPED_TRACE(type);
        // A type 1 slot writes its outfit to the account, so each round starts without one.
        AccountManager::Instance().SetMySelf3DData(std::nullopt);
        auto& slot = Slot(type);
        std::vector<std::string> journal;
        // Only the male template is held, so the second, female load can finish first.
        assets->Gate("Prefabs_male");
        slot.LoadModel(Outfit("male", "suit4"), Record(journal), 7, 0);
        slot.LoadModel(Outfit("female", "suit2"), Record(journal), 8, 0);
        // The overtaken load is answered with nothing, and within the second call, before any
        // frame has run.
        EXPECT_THAT(journal, ::testing::ElementsAre("none"));
        EXPECT_EQ(slot.Model()->sex, "female");
        Steps(2);
        // The male template arrives when the female avatar already stands. It must add no second
        // avatar and make no further callback.
        assets->Open("Prefabs_male");
        Steps(2);
        EXPECT_THAT(journal, ::testing::ElementsAre("none", "slot"));
        EXPECT_EQ(Avatars(slot), 1);
        ASSERT_NE(slot.GetCharacter3D(), nullptr);
        EXPECT_EQ(slot.GetCharacter3D()->Model()->sex, "female");
        // The user id follows the latest request, 8, not the overtaken 7.
        EXPECT_EQ(slot.UserId(), 8);
        // The slot is destroyed and a frame run, so that the next type starts without it.
        slot.Object().Destroy();
        Step();
    }
}

TEST_F(PlayerControllerTest, AClearOvertakesALoadUnderWay) {
    auto& slot = Slot(2);
    std::vector<std::string> journal;
    slot.LoadModel(Outfit("male", "suit4"), Record(journal), std::nullopt, 0);
    // No gate is needed: no frame has run since the first call, so its load is still under way.
    slot.LoadModel(std::nullopt, Record(journal), std::nullopt, 0);
    Steps(3);
    // The first "none" answers the overtaken load, the second the clear itself, so each call gets
    // exactly one answer.
    EXPECT_THAT(journal, ::testing::ElementsAre("none", "none"));
    EXPECT_EQ(Avatars(slot), 0);
    EXPECT_FALSE(slot.IsLoadModel());
    EXPECT_FALSE(slot.Model());
}

TEST_F(PlayerControllerTest, AFailedTemplateLoadIsLoggedAndTheNextLoadStillRuns) {
    auto& slot = Slot(2);
    std::vector<std::string> journal;
    assets->Gate("Prefabs_male");
    slot.LoadModel(Outfit("male", "suit4"), Record(journal), std::nullopt, 0);
    Testing::ExpectErrorLog("avatar \"Prefabs_male\" did not load");
    // The failure is arranged while the load is still held, so that opening the gate lets it fail.
    assets->FailNext("Prefabs_male");
    assets->Open("Prefabs_male");
    Step();
    EXPECT_THAT(journal, ::testing::ElementsAre("none"));
    // The loading flag must be cleared on failure too, and the same outfit can then be asked for
    // again without being skipped.
    EXPECT_FALSE(slot.IsLoadModel());
    slot.LoadModel(Outfit("male", "suit4"), Record(journal), std::nullopt, 0);
    Steps(2);
    EXPECT_THAT(journal, ::testing::ElementsAre("none", "slot"));
    EXPECT_EQ(Avatars(slot), 1);
}

TEST_F(PlayerControllerTest, KeepingSlotsHideTheirAvatarAndShowItAgainUnchanged) {
    for (const int type : {1, 7}) {
        SCOPED_TRACE(type);
        AccountManager::Instance().SetMySelf3DData(std::nullopt);
        auto& slot = Slot(type);
        slot.SetModel(Outfit("male", "suit4"));
        Steps(3);
        auto* avatar = slot.GetCharacter3D();
        ASSERT_NE(avatar, nullptr);
        // For these types a clear only deactivates the avatar, so the pointer taken above stays
        // good.
        slot.ClearModel();
        EXPECT_FALSE(avatar->Object().ActiveSelf());
        std::vector<std::string> journal;
        slot.LoadModel(Outfit("female", "suit2"), Record(journal), std::nullopt, 0);
        Steps(3);
        // The same object comes back although another sex was asked for: the slot shows the avatar
        // it kept and loads no female one.
        EXPECT_EQ(slot.GetCharacter3D(), avatar);
        EXPECT_TRUE(avatar->Object().ActiveSelf());
        EXPECT_EQ(slot.Model()->sex, "female");  // recorded, not re-dressed
        EXPECT_EQ(avatar->Model()->sex, "male");
        EXPECT_EQ(avatar->Suit()->Name(), "suit4_1_1_2");
        // The callback gets nothing here, although an avatar is visible again.
        EXPECT_THAT(journal, ::testing::ElementsAre("none"));
        slot.Object().Destroy();
        Step();
    }
}

TEST_F(PlayerControllerTest, TheOwnAvatarSkipsTheOutfitTheAccountAlreadyWears) {
    AccountManager::Instance().SetMySelf3DData(Outfit("male", "suit4"));
    auto& slot = Slot(1);
    std::vector<std::string> journal;
    slot.LoadModel(Outfit("male", "suit4"), Record(journal), std::nullopt, 0);
    Steps(3);
    // A skipped load makes no callback at all, unlike an overtaken or failed one, which reports
    // "none".
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Avatars(slot), 0);
    slot.LoadModel(Outfit("male", "suit9"), Record(journal), std::nullopt, 0);
    Steps(3);
    EXPECT_THAT(journal, ::testing::ElementsAre("slot"));
    // The account stores the suit as it was requested, without the numbers the avatar adds to its
    // own record.
    EXPECT_EQ(AccountManager::Instance().MySelf3DData()->suit, "suit9");
}

TEST_F(PlayerControllerTest, SlotTypesAndCarPrivilegesPickControllerTurnAndFlags) {
    for (const auto* sex : {"male", "female"}) {
        for (int index = 0; index < 9; ++index) {
            const auto address = std::string(sex) + "_" + std::to_string(index);
            // Each controller has a single state named after its own address, so the name of that
            // state tells which controller was picked.
            assets->controllers[address] =
                Controller(R"({"parameters": [], "states": [{"name": ")" + address + R"("}]})");
        }
    }
    struct Case {
        int type;
        int privilege;
        const char* sex;
        const char* controller;
    };
    // Without a privilege, the types listed here use the avatar's sex and the type less two: a
    // female in slot 7 gets "female_5". In slot 3 a privilege adds four and always picks the male
    // set, so a female with privilege 2 gets "male_6". Slot 1 gets no controller, whatever the
    // privilege given.
    for (const auto& [type, privilege, sex, expected] : std::vector<Case>{{2, 0, "male", "male_0"},
                                                                          {4, 0, "female", "female_2"},
                                                                          {7, 0, "female", "female_5"},
                                                                          {3, 2, "female", "male_6"},
                                                                          {3, 4, "female", "male_8"},
                                                                          {1, 3, "female", ""}}) {
        SCOPED_TRACE(type);
        AccountManager::Instance().SetMySelf3DData(std::nullopt);
        auto& slot = Slot(type);
        slot.LoadModel(Outfit(sex, "suit2"), nullptr, std::nullopt, privilege);
        Step();
        auto* avatar = slot.GetCharacter3D();
        ASSERT_NE(avatar, nullptr);
        const auto& controller = avatar->Animator()->Controller();
        // A slot without a controller is compared as an empty name, which is what the last case
        // expects.
        EXPECT_EQ(controller ? controller->states[0].name : "", expected);
        const auto turn = avatar->GetTransform().LocalEulerAngles();
        // Only slot type 4 turns its avatar. The length of the difference is compared with a small
        // tolerance, as the angles are floating point.
        EXPECT_NEAR(glm::length(turn - (type == 4 ? glm::vec3(0, 180, 180) : glm::vec3(0))), 0, 1e-3) << turn.x;
        // The ring below the avatar marks the slot of type 1 and must be off in the others.
        EXPECT_EQ(avatar->Object().FindChild("ring")->ActiveSelf(), type == 1);
        slot.Object().Destroy();
        Step();
    }
}

TEST_F(PlayerControllerTest, CallsWithoutAnAvatarDoNothingButASendStillCompletes) {
    auto& slot = Slot(2);
    int completed = 0;
    // With no avatar there is no state whose end could complete the send, so it completes within
    // the call and the caller is not left waiting.
    slot.SendGift(Prop3DData{.name = "cake"}, 15, [&] { ++completed; });
    slot.Sing();
    slot.SetAction(1, 1);
    slot.ClearGiftModel();
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Ulvane
