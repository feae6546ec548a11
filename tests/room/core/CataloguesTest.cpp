/*
 * Loads the action, activity and gift catalogues from small in-memory packages and checks lookups,
 * duplicates, and what survives a failed load. A successful load publishes a new catalogue through
 * Instance(), while catalogues fetched earlier stay usable and unchanged. Gifts also have a sprite
 * list, loaded in the same call, and a room list that is filled later by joining the back end's
 * answer with the loaded definitions. The join tests run against the in-process sandbox and have
 * to wait for that answer.
 */
#include "room/core/Action3DInfo.h"
#include "room/core/ActivityModel.h"
#include "room/core/Gift3DInfo.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "room/api/SandboxSession.h"
#include "support/CataloguePackage.h"
#include "support/LogGuard.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using Testing::CataloguePackage;
using Testing::PollUntil;

// Group 1 occurs twice, and action 3 sits in groups 2 and 4 with states 13 and 99, so the value a
// lookup returns shows which duplicate it found.
constexpr std::string_view Actions = R"({"groups":[
  {"id":1,"like":true,"actions":[{"id":1,"state":11,"name":"wave","left_prop":{"name":""}},{"id":2,"state":12,"name":"clap"}]},
  {"id":2,"like":false,"actions":[{"id":3,"state":13,"name":"bow","right_prop":{"name":"rose","materials":["red"]}}]},
  {"id":1,"like":false,"actions":[]},
  {"id":4,"like":false,"actions":[{"id":3,"state":99,"name":"late"}]}]})";

TEST(CataloguesTest, ActionCatalogueLoadsAndLooksUpTheFirstMatch) {
    CataloguePackage package({{"Config_action_info", std::string(Actions)}});
    Action3DInfo::Load(package.Get());
    const auto catalogue = Action3DInfo::Instance();
    // Loading keeps both groups with id 1 in the list; it is the lookup that stops at the first.
    ASSERT_EQ(catalogue->groups.size(), 4U);

    const auto like = catalogue->GetActionGroup(1);
    ASSERT_TRUE(like);
    EXPECT_TRUE(like->like);  // the later group 1 is never found
    // A prop with an empty name is still a present prop, whereas a member left out of the JSON
    // gives an empty one.
    EXPECT_EQ(like->GetAction3DData(1)->left_prop->name, "");
    EXPECT_FALSE(like->GetAction3DData(1)->right_prop);
    EXPECT_FALSE(like->GetAction3DData(3));  // group 2 has it, group 1 does not
    EXPECT_FALSE(catalogue->GetActionGroup(7));
    EXPECT_EQ(catalogue->GetAction3DData(3)->state, 13);  // the earlier group's
    EXPECT_EQ(catalogue->GetActionGroup(2)->GetAction3DData(3)->right_prop->materials->Items(),
              std::vector<std::string>{"red"});
}

TEST(CataloguesTest, BrokenOrMissingCataloguesAreLoggedAndKeepThePreviousOnes) {
    // A member missing deep inside (an action without `state`) refuses the whole document.
    CataloguePackage broken(
        {{"Config_action_info", R"({"groups":[{"id":1,"like":false,"actions":[{"id":1,"name":"x"}]}]})"},
         {"Config_activity_info", "{not json"}});
    CataloguePackage good({{"Config_action_info", std::string(Actions)},
                           {"Config_activity_info", R"({"framelist":[{"name":"heart","framecount":8,"fps":12}]})"}});
    // The good package goes first, so that there is something for the failed loads below to
    // preserve.
    ASSERT_TRUE(Action3DInfo::Load(good.Get()));
    ASSERT_TRUE(ActivityModel::Load(good.Get()));
    const auto earlier = Action3DInfo::Instance();

    // The log guard fails a test on an error log it was not told of, so each expected error is
    // announced before the load that causes it.
    Testing::ExpectErrorLog("Config_action_info");
    EXPECT_FALSE(Action3DInfo::Load(broken.Get()));
    // Comparing with the catalogue fetched before shows that the same object is still published,
    // not an equal copy.
    EXPECT_EQ(Action3DInfo::Instance(), earlier);
    EXPECT_TRUE(Action3DInfo::Instance()->GetActionGroup(1));

    Testing::ExpectErrorLog("Config_activity_info");
    EXPECT_FALSE(ActivityModel::Load(broken.Get()));
    EXPECT_EQ(ActivityModel::Instance()->GetFrameData("heart")->framecount, 8);

    CataloguePackage gifts({{"Gift_gift_info_Online", R"({"gifts":[{"id":1,"name":"玫瑰","sprite":"rose",)"
                                                      R"("icon":"rose","animation_type":3}]})"}},
                           "GiftPackage");
    ASSERT_TRUE(Gift3DInfo::Load(gifts.Get(), AppEnvironment::Online, R"({"default_sprite":"d","sprites":["rose"]})"));
    const auto sprites = Gift3DInfo::SpriteData();
    // The package has no gift entry, but the sprite text passed with it is valid. It must still
    // not be taken: when the catalogue fails, the sprite list stays as well.
    CataloguePackage none({});
    Testing::ExpectErrorLog("Gift_gift_info_Online");
    EXPECT_FALSE(Gift3DInfo::Load(none.Get(), AppEnvironment::Online, R"({"default_sprite":"x","sprites":[]})"));
    EXPECT_TRUE(Gift3DInfo::Instance()->GetGift3DData(1));
    EXPECT_EQ(Gift3DInfo::SpriteData(), sprites);  // nothing is replaced
}

TEST(CataloguesTest, ActivityCatalogueIndexesByNameTheLastWins) {
    CataloguePackage package({{"Config_activity_info", R"({"framelist":[
        {"name":"heart","framecount":8,"fps":12},{"name":"star","framecount":4,"fps":8},
        {"name":"heart","framecount":20,"fps":24}]})"}});
    ActivityModel::Load(package.Get());
    const auto catalogue = ActivityModel::Instance();
    // Unlike the action catalogue, where the first match wins, a repeated name here takes the
    // later entry: 20 frames, not 8.
    EXPECT_EQ(catalogue->GetFrameData("heart")->framecount, 20);
    EXPECT_EQ(catalogue->GetFrameData("star")->fps, 8);
    // Names are matched exactly, including case, and an unknown name gives nothing.
    EXPECT_FALSE(catalogue->GetFrameData(""));
    EXPECT_FALSE(catalogue->GetFrameData("Heart"));

    // Only loading indexes: the same document read directly finds nothing.
    const auto direct = FromJsonString<ActivityModel>(ToJsonString(*catalogue));
    // Both "heart" entries survive the round trip through JSON, because the index replaces nothing
    // in framelist.
    EXPECT_EQ(direct.framelist.size(), 3U);
    EXPECT_FALSE(direct.GetFrameData("star"));
}

// animation_type decides which member receives animation_config: 0 fills SvgaAnimationConfig, 1
// UnityAnimationConfig and 2 ImageAnimationConfig. Gift 2 has a configuration without `file`, gift
// 3 has none, and id 5 occurs twice with different types, so the test can tell which entry was
// registered.
constexpr std::string_view Gifts = R"({"gifts":[
  {"id":1,"name":"玫瑰","sprite":"rose","icon":"rose","animation_type":0,"animation_config":{"file":"rose"}},
  {"id":2,"name":"空","sprite":"x","icon":"x","animation_type":0,"animation_config":{"sextype":3}},
  {"id":3,"name":"火箭","sprite":"rocket","icon":"rocket","animation_type":1},
  {"id":4,"name":"气球","sprite":"b","icon":"b","animation_type":2,"animation_time":9,"animation_config":{"file":"bubble"}},
  {"id":123,"name":"裙子","sprite":"s","icon":"s","animation_type":3,"animation_time":1},
  {"id":5,"name":"早","sprite":"e","icon":"e","animation_type":0,"animation_config":{"file":"early"}},
  {"id":5,"name":"晚","sprite":"l","icon":"l","animation_type":1,"animation_config":{
     "gift_model_blend":0.5,"state":{"send":{"male":1,"female":2},"recv":{"male":3,"female":4}},"cameraindex":2}}]})";

TEST(CataloguesTest, GiftCatalogueRegistersEachDefinitionWithItsConfiguration) {
    CataloguePackage package(
        {{"Gift_gift_info_Online", std::string(Gifts)},
         {"Gift_gift_info_Dev", R"({"gifts":[{"id":77,"name":"d","sprite":"d","icon":"d","animation_type":3}]})"}},
        "GiftPackage");
    // The environment selects the package entry by its suffix, here Gift_gift_info_Online; the Dev
    // entry in the same package is not read.
    ASSERT_TRUE(Gift3DInfo::Load(package.Get(), AppEnvironment::Online,
                                 R"({"default_sprite":"gift_default","sprites":["rose","rocket"]})"));
    const auto catalogue = Gift3DInfo::Instance();

    EXPECT_EQ(catalogue->GetGift3DData(1)->SvgaAnimationConfig->file, "rose");
    EXPECT_FALSE(catalogue->GetGift3DData(2)->SvgaAnimationConfig);  // lacks `file`, still registered
    ASSERT_TRUE(catalogue->GetGift3DData(3));
    // A missing configuration does not keep a gift out of the catalogue, so code that uses one has
    // to check the member first.
    EXPECT_FALSE(catalogue->GetGift3DData(3)->UnityAnimationConfig);
    const auto bubble = catalogue->GetGift3DData(4);
    // The registered definition gets its time from its type, whatever the file says: type 2
    // becomes 5 although the file has 9, and type 3 below becomes 6 although the file has 1.
    EXPECT_EQ(bubble->animation_time, 5);
    EXPECT_EQ(bubble->ImageAnimationConfig->file, "bubble");
    EXPECT_EQ(catalogue->gifts[3].animation_time, 9);  // the file's entry keeps its value
    EXPECT_EQ(catalogue->GetGift3DData(12 * 10 + 3)->animation_time, 6);
    const auto later = catalogue->GetGift3DData(5);
    // For a repeated gift id the later entry replaces the earlier one completely, configuration
    // included.
    EXPECT_EQ(later->name, "晚");
    EXPECT_EQ(later->UnityAnimationConfig->cameraindex, 2);
    EXPECT_FALSE(catalogue->GetGift3DData(6));
    EXPECT_FALSE(catalogue->GetGift3DData(77));  // only in another environment's catalogue
    // Loading registers definitions only; the room's list stays empty until a join fills it.
    EXPECT_TRUE(catalogue->GetGiftList().empty());

    const auto sprites = Gift3DInfo::SpriteData();
    EXPECT_EQ(sprites->GetSprite("rocket"), "rocket");
    // Sprite names are case-sensitive, and both an unknown name and no name at all fall back to
    // default_sprite.
    EXPECT_EQ(sprites->GetSprite("Rocket"), "gift_default");
    EXPECT_EQ(sprites->GetSprite(std::nullopt), "gift_default");

    ASSERT_TRUE(Gift3DInfo::Load(package.Get(), AppEnvironment::Dev, R"({"default_sprite":"d","sprites":[]})"));
    EXPECT_TRUE(Gift3DInfo::Instance()->GetGift3DData(77));
    EXPECT_FALSE(Gift3DInfo::Instance()->GetGift3DData(1));
    EXPECT_EQ(catalogue->GetGift3DData(1)->name, "玫瑰");  // the earlier catalogue is untouched
}

TEST(CataloguesTest, ABrokenSpriteListIsLoggedTheCatalogueStillLoadsAndTheListStays) {
    CataloguePackage package({{"Gift_gift_info_Release", std::string(Gifts)}}, "GiftPackage");
    ASSERT_TRUE(
        Gift3DInfo::Load(package.Get(), AppEnvironment::Release, R"({"default_sprite":"d","sprites":["rose"]})"));
    const auto sprites = Gift3DInfo::SpriteData();
    const auto earlier = Gift3DInfo::Instance();
    // Two ways for the sprite list to be unusable: no text at all, and valid JSON that lacks the
    // members.
    for (const auto& text : {std::optional<std::string>(), std::optional<std::string>("{}")}) {
        Testing::ExpectErrorLog("gift_data");
        // False: no gift list join is started.
        EXPECT_FALSE(Gift3DInfo::Load(package.Get(), AppEnvironment::Release, text));
        // Load returns false here although it did publish a new catalogue, so false does not by
        // itself mean that nothing changed. When the catalogue itself is missing, the old one
        // stays.
        EXPECT_NE(Gift3DInfo::Instance(), earlier);
        EXPECT_TRUE(Gift3DInfo::Instance()->GetGift3DData(1));
        EXPECT_EQ(Gift3DInfo::SpriteData(), sprites);
        EXPECT_EQ(Gift3DInfo::SpriteData()->GetSprite("rose"), "rose");
    }
}

// The room's gift list joined against the sandbox's list for the room of a room switch, which
// is where the host's room description comes from without a host.
class GiftListJoinTest : public Testing::SandboxSession {
protected:
    void SetUp() override { SignIn(1); }
    // The room switch lives in singletons that outlast the test, so it is undone here; otherwise
    // the next test would start inside this room.
    void TearDown() override {
        AccountManager::Instance().SetIsSwitchScene(false);
        BuildConfigManager::Instance().SetRoomSetting(std::nullopt);
    }
    // Both parts are set together: the flag that marks a room switch and the setting that holds
    // the room's id.
    static void EnterRoom(int roomId) {
        AccountManager::Instance().SetIsSwitchScene(true);
        BuildConfigManager::Instance().SetRoomSetting(RoomSetting{.id = roomId});
    }
    // Instance() is asked anew on each poll, because a later load may have replaced the catalogue
    // that was current when the request went out.
    static bool Listed() {
        return PollUntil([] { return !Gift3DInfo::Instance()->GetGiftList().empty(); }, 15);
    }
    // The sandbox lists gifts 1 to 10 with 8 and 9 as outfits. Defined here: 3 and 1, the
    // outfit 8 in its first colour, and 9 and the outfit 9 only in its second colour.
    CataloguePackage package{{{"Gift_gift_info_Dev", R"({"gifts":[
        {"id":3,"name":"c","sprite":"c","icon":"c","animation_type":2,"animation_config":{"file":"c"}},
        {"id":1,"name":"a","sprite":"a","icon":"a","animation_type":0,"animation_config":{"file":"a"}},
        {"id":81,"name":"s","sprite":"s","icon":"s","animation_type":3},
        {"id":9,"name":"n","sprite":"n","icon":"n","animation_type":2,"animation_config":{"file":"n"}},
        {"id":92,"name":"d","sprite":"d","icon":"d","animation_type":3}]})"}},
                             "GiftPackage"};
    static constexpr std::string_view Sprites = R"({"default_sprite":"d","sprites":[]})";
};

TEST_F(GiftListJoinTest, TheRoomsGiftsThatHaveADefinitionAreListedInTheBackEndsOrder) {
    EnterRoom(101);
    ASSERT_TRUE(Gift3DInfo::Load(package.Get(), AppEnvironment::Dev, std::string(Sprites)));
    const auto first = Gift3DInfo::Instance();
    // This only starts the request; the answer is joined in later, which leaves room for the
    // second load below.
    Gift3DInfo::GetGiftData();
    // A load before the answer: the answer joins into the later catalogue.
    ASSERT_TRUE(Gift3DInfo::Load(package.Get(), AppEnvironment::Dev, std::string(Sprites)));
    ASSERT_TRUE(Listed());
    EXPECT_TRUE(first->GetGiftList().empty());
    const auto list = Gift3DInfo::Instance()->GetGiftList();
    std::vector<std::pair<int, int>> joined;
    for (const auto& item : list) {
        joined.emplace_back(item.info.id, item.data.id);
    }
    // Gift 8 is an outfit and finds definition 81, its id followed by colour 1. Gift 9 would need
    // 91, and neither 9 nor 92 counts as that, so it is left out, as are the gifts without a
    // definition. The order 1, 3, 8 is the back end's; the file defines 3 before 1.
    EXPECT_EQ(joined, (std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {8, 81}}));
    // Gift 3 has no animation_time in the file, so 5 can only come from registration.
    EXPECT_EQ(list[1].data.animation_time, 5);  // the registered definition
}

TEST_F(GiftListJoinTest, AFailedRequestLeavesTheListAsItWasQuietly) {
    EnterRoom(999);  // no such room: the back end refuses
    ASSERT_TRUE(Gift3DInfo::Load(package.Get(), AppEnvironment::Dev, std::string(Sprites)));
    Gift3DInfo::GetGiftData();
    // Waiting until the request has reached the sandbox keeps the check below from passing merely
    // because nothing was sent yet.
    ASSERT_TRUE(PollUntil([this] {
        const auto arrived = Arrivals();
        return std::ranges::any_of(arrived, [](const auto& arrival) { return arrival.path == "karaoke/gift/list"; });
    }));
    // Nothing is shown or logged as an error (the log guard fails the test on one).
    EXPECT_FALSE(PollUntil([] { return !Gift3DInfo::Instance()->GetGiftList().empty(); }, 0.5));
}

}  // namespace
}  // namespace Ulvane
