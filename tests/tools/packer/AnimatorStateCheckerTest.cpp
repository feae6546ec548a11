/*
 * Feeds AnimatorStateChecker::Check a small set of packed entries and matches the problems it
 * returns. Fixture holds one gift and two animator controllers as editable JSON, and its Json
 * method turns them into the map of address to text that Check takes. The tests change the fixture
 * or its map and expect a single message about the change; the untouched fixture gives none.
 */
#include "AnimatorStateChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Ulvane::Packer {
namespace {

using Json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The JSON library reads a braced list of pairs that start with a string as an object and other
// lists as an array, so the number of braces here makes components an array of one object.
Json Slot(int type) {
    return {{"name", "slot"}, {"components", {{{"type", "PlayerController"}, {"playerType", type}}}}};
}

// Both avatars pick "Controllers_stage" for the gift room's slots (type 3) and
// "Controllers_car" for the car slot (type 6) and the car privileges.
struct Fixture {
    Json gift = {{"id", 31},
                 {"animation_type", 1},
                 {"animation_config",
                  {{"state", {{"send", {{"male", 1}, {"female", 2}}}, {"recv", {{"male", 1}, {"female", 1}}}}}}}};
    // A gift's send number is tried as state and its recv number as gift_state. With the gift
    // above, send 1 and 2 both pass notEquals 0, and recv 1 passes equals 1 while state is 0.
    Json stage = {{"states", Json::array()},
                  {"transitions",
                   {{{"to", "send"}, {"conditions", {{{"parameter", "state"}, {"mode", "notEquals"}, {"value", 0}}}}},
                    {{"to", "recv"},
                     {"conditions",
                      {{{"parameter", "gift_state"}, {"mode", "equals"}, {"value", 1}},
                       {{"parameter", "state"}, {"mode", "equals"}, {"value", 0}}}}}}}};
    Json car = {{"states",
                 {{{"name", "enter"},
                   {"clip", "car_enter"},
                   {"loop", false},
                   {"events", {{{"name", "EnterAnimEnd"}, {"normalizedTime", 1}}}}}}}};

    // Inside the struct this name hides the Json alias, so the body writes nlohmann::json in full.
    // The text is made from the members at the time of the call, so edits to them have to come
    // first.
    std::map<std::string, std::string> Json() const {
        nlohmann::json list = nlohmann::json::array();
        for (int index = 0; index < 9; ++index) {
            // Indexes 4, 6, 7 and 8 get the car controller and the rest the stage one, so slot
            // type 3 finds the stage and type 6 the car.
            list.push_back(index == 4 || index >= 6 ? "Controllers_car" : "Controllers_stage");
        }
        const nlohmann::json avatar = {
            {"components", {{{"type", "Character3D"}, {"maleController", list}, {"femaleController", list}}}}};
        return {{"Prefabs_male", avatar.dump()},
                {"Prefabs_female", avatar.dump()},
                {"Prefabs_giftRoom", nlohmann::json{{"children", {Slot(3), Slot(3)}}}.dump()},
                {"Prefabs_RC", nlohmann::json{{"children", {{{"name", "car"}, {"children", {Slot(6)}}}}}}.dump()},
                {"Controllers_stage", stage.dump()},
                {"Controllers_car", car.dump()},
                {"Gift_gift_info_Dev", nlohmann::json{{"gifts", {gift}}}.dump()}};
    }
};

TEST(AnimatorStateChecker, AcceptsGiftsThatEnterTheirStatesAndCarsThatEnd) {
    EXPECT_THAT(AnimatorStateChecker::Check(Fixture().Json()), IsEmpty());
}

TEST(AnimatorStateChecker, ChecksNothingWithoutTheScenesAndNamesMalformedEntries) {
    EXPECT_THAT(AnimatorStateChecker::Check({}), IsEmpty());
    auto entries = Fixture().Json();
    entries.erase("Prefabs_giftRoom");
    entries.erase("Prefabs_RC");
    // The gift is still listed but no room is left to play it, which gives one message; the
    // missing car scene adds none.
    EXPECT_THAT(AnimatorStateChecker::Check(entries), ElementsAre(HasSubstr("3D gift 31 plays in no gift room")));
    Fixture malformed;
    // Text where a number belongs must come back as a message, not as an exception out of Check.
    malformed.stage["transitions"][0]["conditions"][0]["value"] = "zero";
    EXPECT_THAT(AnimatorStateChecker::Check(malformed.Json()), ElementsAre(HasSubstr("cannot be checked")));
}

TEST(AnimatorStateChecker, RefusesGiftValuesThatEnterNoState) {
    struct Case {
        const char* side;
        const char* sex;
        int value;
        const char* problem;
    };
    for (const auto& [side, sex, value, problem] : {
             Case{"recv", "female", 2, "3D gift 31 recv.female = 2 enters no state of Controllers_stage"},
             Case{"send", "male", 0, "3D gift 31 send.male = 0 enters no state of Controllers_stage"},
         }) {
        Fixture fixture;
        // Each case spoils one number: recv 2 fails gift_state equals 1, and send 0 fails state
        // notEquals 0.
        fixture.gift["animation_config"]["state"][side][sex] = value;
        EXPECT_THAT(AnimatorStateChecker::Check(fixture.Json()), ElementsAre(HasSubstr(problem))) << problem;
    }
    Fixture missing;
    missing.gift["animation_config"].erase("state");
    EXPECT_THAT(AnimatorStateChecker::Check(missing.Json()),
                ElementsAre(HasSubstr("3D gift 31 has no animator states")));
}

// An entrance ends through a clip that plays once and raises EnterAnimEnd, so each case takes away
// one part: the event, the single play, then the clip itself.
TEST(AnimatorStateChecker, RefusesCarClipsThatNeverEndTheEntrance) {
    Fixture silent;
    silent.car["states"][0].erase("events");
    EXPECT_THAT(
        AnimatorStateChecker::Check(silent.Json()),
        ElementsAre(HasSubstr("Controllers_car: the car clip car_enter of state enter has no EnterAnimEnd event")));
    Fixture looping;
    looping.car["states"][0]["loop"] = true;
    EXPECT_THAT(AnimatorStateChecker::Check(looping.Json()), ElementsAre(HasSubstr("loops, so it never ends")));
    Fixture empty;
    empty.car["states"] = {{{"name", "entry"}}};
    EXPECT_THAT(AnimatorStateChecker::Check(empty.Json()), ElementsAre(HasSubstr("without clips")));
}

}  // namespace
}  // namespace Ulvane::Packer
