/*
 * Checks how the outfit catalogue is loaded from a package and how a face name is worked out from
 * it. Small JSON documents are put together from strings, wrapped in a package under
 * `Config_face_data` and loaded. The loaded catalogue is shared by the whole process, so each test
 * that reads it loads its own first; the face test parses a catalogue directly and leaves the
 * shared one alone.
 */
#include "stage3d/ModelData.h"
#include "support/CataloguePackage.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using Testing::CataloguePackage;

// Both arguments go into the text unquoted, so they must be complete JSON values: an array for the
// suits and an object for the default outfit.
std::string Sex(std::string_view suits, std::string_view defaultModel) {
    return R"({"face":[{"model":"face1","icon":"f1"},{"model":"face2","icon":"f2"}],"hair":[{"model":"hair1","icon":"h1"}],)"
           R"("eyebrow":[],"beard":[],"accessories":[{"model":"glasses","icon":"g"}],"suit":)" +
           std::string(suits) + R"(,"default_model":)" + std::string(defaultModel) + "}";
}

const std::string MaleDefault =
    R"({"sex":"male","face":"face1","hair":"hair1","eyebrow":"","beard":"","accessories":"","suit":"suit1"})";
const std::string FemaleDefault =
    R"({"sex":"female","face":"face2","hair":"hair1","eyebrow":"","beard":"","accessories":"","suit":"suit2"})";

// The male suits hold the edge cases: `suit3` twice with different suffixes, and `suit4` with
// none. The female default can be swapped for one that doesn't load.
std::string Document(std::string_view femaleDefault = FemaleDefault) {
    return R"({"male":)" +
           Sex(R"([{"model":"suit1","icon":"s1","face_suffix":"_1_1_1"},{"model":"suit3","icon":"s3","face_suffix":"_1_1_2"},)"
               R"({"model":"suit3","icon":"s3b","face_suffix":"_x"},{"model":"suit4","icon":"s4"}])",
               MaleDefault) +
           R"(,"female":)" + Sex(R"([{"model":"suit2","icon":"s2","face_suffix":"_1_0_3"}])", femaleDefault) + "}";
}

TEST(ModelDataTest, LoadsBothSexesWithTheirDefaultsAndEmptyLists) {
    CataloguePackage package({{"Config_face_data", Document()}});
    ModelData::Load(package.Get());
    const auto catalogue = ModelData::Instance();
    EXPECT_EQ(catalogue->male.suit.size(), 4U);
    EXPECT_EQ(catalogue->male.face[1].model, "face2");
    EXPECT_TRUE(catalogue->female.eyebrow.empty());
    EXPECT_EQ(catalogue->female.default_model.suit, "suit2");
    EXPECT_FALSE(catalogue->male.suit[3].face_suffix);
    EXPECT_EQ(catalogue->male.default_model, FromJsonString<Character3DData>(MaleDefault));

    // A second load replaces the first, without merging.
    CataloguePackage smaller({{"Config_face_data", R"({"male":)" + Sex("[]", MaleDefault) + R"(,"female":)" +
                                                       Sex("[]", FemaleDefault) + "}"}});
    ModelData::Load(smaller.Get());
    EXPECT_TRUE(ModelData::Instance()->male.suit.empty());
    // The catalogue taken before the second load still has its four suits, so whoever holds one
    // isn't affected by a reload.
    EXPECT_EQ(catalogue->male.suit.size(), 4U);
}

TEST(ModelDataTest, AMalformedOrMissingCatalogueIsLoggedAndKeepsThePreviousOne) {
    CataloguePackage good({{"Config_face_data", Document()}});
    ASSERT_TRUE(ModelData::Load(good.Get()));
    const auto earlier = ModelData::Instance();
    // The female default outfit lacks `suit`.
    CataloguePackage broken(
        {{"Config_face_data",
          Document(R"({"sex":"female","face":"f","hair":"","eyebrow":"","beard":"","accessories":""})")}});
    CataloguePackage none({});
    for (auto* package : {&broken, &none}) {
        // Has to come before the load, since it announces the error that the load will log.
        Testing::ExpectErrorLog("Config_face_data");
        EXPECT_FALSE(ModelData::Load(package->Get()));
        EXPECT_EQ(ModelData::Instance(), earlier);
        EXPECT_EQ(ModelData::Instance()->female.default_model.suit, "suit2");
    }
}

TEST(ModelDataTest, GetFaceAppendsTheSuffixOfTheFirstSuitOfTheSex) {
    const auto catalogue = FromJsonString<ModelData>(Document());
    struct Case {
        std::string sex;
        std::string suit;
        std::string face;
    };
    const Case cases[] = {
        {"male", "suit1", "face1_1_1_1"},
        {"male", "suit3", "face1_1_1_2"},  // two items share the name: the first counts
        {"male", "suit4", "face1"},        // no suffix
        {"male", "suit9", "face1"},        // not in the list
        {"male", "suit2", "face1"},        // the other sex's suit
        {"female", "suit2", "face1_1_0_3"},
        {"Male", "suit1", "face1"},  // letter case counts
        {"", "suit1", "face1"},
    };
    for (const auto& [sex, suit, face] : cases) {
        const Character3DData outfit{.sex = sex, .face = "face1", .suit = suit};
        // The suffix is joined to the outfit's own face: `face1` with `suit3` takes `_1_1_2` from
        // the first match and gives `face1_1_1_2`. Without a match or a suffix the face stays as
        // it is.
        EXPECT_EQ(GetFace(outfit, catalogue), face) << sex << " " << suit;
    }
    EXPECT_EQ(GetFace({.sex = "male", .face = "face1", .suit = "suit1"}, ModelData{}), "face1");
}

}  // namespace
}  // namespace Ulvane
