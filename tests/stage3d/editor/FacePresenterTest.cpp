/*
 * Drives FacePresenter without a camera, on a player slot in the avatar fixture's engine and a
 * small hand-made catalogue. The tests change sex, category or part through the presenter, then
 * read the outcome from its own state, from the slot's model and from the list of assets
 * requested. Engine steps matter because the limit on clicks runs on engine time and parts load
 * while frames pass.
 */
#include "stage3d/avatar/AvatarFixture.h"
#include "stage3d/editor/FacePresenter.h"
#include "support/LogGuard.h"

namespace Ulvane {
namespace {

ModelItem Item(std::string model) {
    return {.model = std::move(model), .icon = "icon"};
}

Character3DData Outfit(std::string sex, std::string face, std::string suit) {
    return {.sex = std::move(sex),
            .face = std::move(face),
            .hair = "hair1",
            .eyebrow = "eyebrow1",
            .beard = "",
            .accessories = "",
            .suit = std::move(suit)};
}

class FacePresenterTest : public Testing::AvatarTest {
protected:
    void SetUp() override {
        AvatarTest::SetUp();
        auto& object = engine->CreateObject("slot");
        slot = &object.AddBehaviour<PlayerController>();
        slot->SetPlayerType(2);
        presenter =
            std::make_shared<FacePresenter>(Platform::Ref<PlayerController>(*slot), Platform::Ref<FaceScreenShot>());
        auto catalogue = std::make_shared<ModelData>();
        // Two male faces but one female face, so a list of one item after a switch to female shows
        // that the catalogue side changed too.
        catalogue->male.face = List<ModelItem>{Item("face1"), Item("face2")};
        catalogue->male.suit = List<ModelItem>{Item("suit3_1_1_2")};
        catalogue->male.default_model = Outfit("male", "face1", "suit1");
        catalogue->female.face = List<ModelItem>{Item("face3")};
        catalogue->female.default_model = Outfit("female", "face3", "suit2");
        presenter->Catalogue = catalogue;
    }
    void TearDown() override {
        // Dropped before the base class tears down, because the presenter holds a reference to the
        // slot's controller.
        presenter.reset();
        AvatarTest::TearDown();
    }
    PlayerController* slot = nullptr;
    std::shared_ptr<FacePresenter> presenter;
};

TEST_F(FacePresenterTest, SwitchingSexPutsOnThatSexsDefaultAndDropsTheBeardChoice) {
    // Beard is chosen while no sex is set, so the switch to female has a choice it must reset to
    // Face.
    presenter->SetModelType(ModelType::Beard);
    presenter->SetSex(ModelSexType::Female, std::nullopt);
    EXPECT_EQ(presenter->Category.Value().HeadModelType, ModelType::Face);
    EXPECT_EQ(presenter->GetCharacter3DData()->face, "face3");
    EXPECT_EQ(slot->Model()->sex, "female");
    EXPECT_EQ(presenter->GetModelItems().size(), 1U);
    EXPECT_TRUE(presenter->IsSelected(Item("face3")));

    presenter->SetCategoryType(ModelCategoryType::Dress);
    EXPECT_EQ(presenter->Category.Value().CurrentModelType(), ModelType::Suit);
    // An outfit passed in takes the place of the catalogue's default, and the Dress category
    // survives the switch, so the items listed are now the male suits.
    presenter->SetSex(ModelSexType::Male, Outfit("male", "face2", "suit3_1_1_2"));
    EXPECT_EQ(presenter->GetModelItems()[0].model, "suit3_1_1_2");
    EXPECT_TRUE(presenter->IsSelected(Item("suit3_1_1_2")));
}

TEST_F(FacePresenterTest, PartClicksWithinHalfASecondOfTheLastAcceptedOneAreDropped) {
    presenter->SelectedItem(Item("face2"));  // no outfit yet: dropped
    EXPECT_FALSE(presenter->GetCharacter3DData());
    presenter->SetSex(ModelSexType::Male, std::nullopt);
    Steps(3);
    ASSERT_NE(slot->GetCharacter3D(), nullptr);

    presenter->SelectedItem(Item("face2"));
    Steps(6);  // 0.2 s
    presenter->SelectedItem(Item("face1"));
    EXPECT_EQ(presenter->GetCharacter3DData()->face, "face2");
    // Only 0.4 s have passed since the refused click, so this one is accepted only if a refused
    // click does not restart the wait.
    Steps(12);  // 0.6 s after the first
    presenter->SelectedItem(Item("face1"));
    EXPECT_EQ(presenter->GetCharacter3DData()->face, "face1");
    Steps(2);
    EXPECT_THAT(assets->requested, ::testing::Contains("default:Prefabs_face2_1_1"));
    EXPECT_THAT(assets->requested, ::testing::Contains("default:Prefabs_face1_1_1"));
    // One request came from the default outfit and one from the last click; a third would mean
    // that the refused click had loaded its part.
    EXPECT_EQ(std::count(assets->requested.begin(), assets->requested.end(), "default:Prefabs_face1_1_1"), 2);
}

TEST_F(FacePresenterTest, IconKeysAreNewEachTime) {
    const auto first = FacePresenter::NewIconKey();
    // The pattern is that of a random (version 4) UUID: a fixed 4 opens the third group, and one
    // of 8, 9, a or b the fourth.
    EXPECT_THAT(first, ::testing::MatchesRegex("unity/face/icon_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                               "[0-9a-f]{12}\\.png"));
    EXPECT_NE(first, FacePresenter::NewIconKey());
}

}  // namespace
}  // namespace Ulvane
