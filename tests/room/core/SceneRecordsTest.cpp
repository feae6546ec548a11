/*
 * Reads scene and action catalogues from JSON text, writes them back and compares the strings byte
 * for byte, which pins member order, nulls and empty lists. The lookups by id run on the same
 * parsed catalogue. Other cases separate members that may be left out from those whose absence
 * throws ModelConvertExecption, and show that a record built in code is written differently from
 * one parsed with members missing.
 */
#include "room/core/Action3DInfo.h"
#include "room/core/RoomInfo.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// Id 1 belongs to two groups, the later one empty, and to one action each in groups 1 and 4, so
// the lookups have duplicates to choose between. The text is also the expected output: an edit
// must keep it compact and in the writer's member order.
constexpr std::string_view kActions =
    R"({"groups":[{"id":1,"actions":[{"id":1,"state":11,"name":"wave","left_prop":null,"right_prop":)"
    R"({"name":"flower","materials":["red","gold"],"pick":null,"place":null}},{"id":2,"state":12,"name":"clap",)"
    R"("left_prop":{"name":"","materials":null,"pick":null,"place":null},"right_prop":null}],"like":true},)"
    R"({"id":2,"actions":[{"id":3,"state":21,"name":"bow","left_prop":null,"right_prop":null}],"like":false},)"
    R"({"id":1,"actions":[],"like":false},{"id":4,"actions":[{"id":1,"state":41,"name":"jump","left_prop":null,)"
    R"("right_prop":null}],"like":false}]})";

TEST(SceneRecordsTest, TheActionCatalogueTravelsUnchangedAndFindsFirstMatches) {
    const auto catalogue = FromJsonString<Action3DInfo>(kActions);
    EXPECT_EQ(ToJsonString(catalogue), kActions);

    const auto group = catalogue.GetActionGroup(1);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->like);
    EXPECT_EQ(group->actions.size(), 2U) << "the earlier of two groups with one id";
    EXPECT_FALSE(catalogue.GetActionGroup(9));
    // Two actions have id 1, "wave" in the first group and "jump" in group 4; the search takes the
    // groups in order and stops at "wave".
    EXPECT_EQ(catalogue.GetAction3DData(1)->name, "wave");
    EXPECT_EQ(catalogue.GetActionGroup(2)->GetAction3DData(3)->state, 21);
    EXPECT_FALSE(catalogue.GetActionGroup(2)->GetAction3DData(1)) << "only within its own group";
    EXPECT_FALSE(Action3DInfo{}.GetAction3DData(1));

    EXPECT_THROW(FromJsonString<Action3DInfo>(R"({"groups":[{"id":1,"actions":[]}]})"), ModelConvertExecption);
    EXPECT_THROW(FromJsonString<Action3DInfo>(R"({"groups":[{"id":1,"like":true,"actions":[{"id":1,"name":"a",)"
                                              R"("state":1,"right_prop":{"materials":[]}}]}]})"),
                 ModelConvertExecption);
}

TEST(SceneRecordsTest, APropBuiltInCodeHoldsEmptyMembersWhereAFileMayHoldNone) {
    const Prop3DData named{.name = "mic"};
    EXPECT_EQ(ToJsonString(named), R"({"name":"mic","materials":[],"pick":"","place":""})");
    EXPECT_EQ(ToJsonString(Prop3DData{}), R"({"name":"","materials":[],"pick":"","place":""})");
    // Parsing turns a left-out member into null, while the record's own default is an empty list
    // or string, so the same name gives two different texts.
    EXPECT_EQ(ToJsonString(FromJsonString<Prop3DData>(R"({"name":"mic"})")),
              R"({"name":"mic","materials":null,"pick":null,"place":null})");
}

TEST(SceneRecordsTest, TheSceneCatalogueTravelsUnchanged) {
    constexpr std::string_view scenes =
        R"({"scenes":[{"name":"Default","max_visible_users":12,"like_audio_effects":["Audio/like_1","Audio/like_2"],)"
        R"("like_action_group":{"id":1,"name":"点赞","icon":"like"},"action_groups":[{"id":2,"name":"鞠躬",)"
        R"("icon":"bow"}],"models":{"male":[{"sex":"male","face":"f","hair":"h","eyebrow":"e","beard":"b",)"
        R"("accessories":"a","suit":"s"}],"female":[]}},{"name":"RoomQMR","max_visible_users":8,)"
        R"("like_audio_effects":null,"like_action_group":null,"action_groups":[],"models":null}]})";
    const auto catalogue = FromJsonString<RoomInfo>(scenes);
    EXPECT_EQ(ToJsonString(catalogue), scenes);
    // An empty list stays a present value, unlike like_audio_effects of the same scene, which is
    // null.
    EXPECT_EQ(catalogue.scenes[1].action_groups->size(), 0U);

    const SceneInfo live{.name = "Live", .max_visible_users = 2, .like_audio_effects = List<std::string>()};
    EXPECT_EQ(ToJsonString(live), R"({"name":"Live","max_visible_users":2,"like_audio_effects":[],)"
                                  R"("like_action_group":null,"action_groups":null,"models":null})");

    // In turn these lack max_visible_users, name, the female list of the models and the icon of an
    // action group.
    for (const auto* text :
         {R"({"scenes":[{"name":"Default"}]})", R"({"scenes":[{"max_visible_users":1}]})",
          R"({"scenes":[{"name":"a","max_visible_users":1,"models":{"male":[]}}]})",
          R"({"scenes":[{"name":"a","max_visible_users":1,"action_groups":[{"id":1,"name":"x"}]}]})"}) {
        EXPECT_THROW(FromJsonString<RoomInfo>(text), ModelConvertExecption) << text;
    }
}

}  // namespace
}  // namespace Ulvane
