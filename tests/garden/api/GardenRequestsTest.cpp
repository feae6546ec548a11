/*
 * Checks the garden requests against a sandbox back end: first the exact bytes that are sent, then
 * how strictly answers are read, then the rules of sowing, harvesting, unlocking, dogs and
 * stealing. Each call goes through one helper that sends a request, reads the answer as a named
 * type and hands it back as JSON, so the tests compare fields by key. Back-end state builds up
 * within a test, which makes the order of calls matter. Time moves only through a manual clock,
 * and signing in as another account changes whose garden the next request concerns.
 */
#include "SandboxSession.h"
#include "garden/api/DataResultResponse.h"
#include "garden/api/DogPatrolDataRequest.h"
#include "garden/api/GardenBuyPetRequest.h"
#include "garden/api/GardenCoinGetWithdrawal.h"
#include "garden/api/GardenDataRequest.h"
#include "garden/api/GardenDataResponse.h"
#include "garden/api/GardenFieldUnlockRequest.h"
#include "garden/api/GardenGrowFlowerRequest.h"
#include "garden/api/GardenHarvestRequest.h"
#include "garden/api/GardenLogItem.h"
#include "garden/api/GardenLogRequest.h"
#include "garden/api/GardenStealRequest.h"
#include "garden/api/GrowFlowerDataResponse.h"
#include "garden/api/MyFriendsDataResponse.h"
#include "garden/api/MyFriendsRequest.h"
#include "garden/api/StealResultResponse.h"
#include "garden/api/VisitGardenDataRequest.h"
#include "platform/base/Clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace Ulvane {
namespace {

using Testing::ReadAnswer;

class GardenRequestsTest : public Testing::SandboxSession {
protected:
    // The clock member is already built when this body runs, so its address can be installed. It
    // goes in before the sign-in, so that the session starts on manual time.
    GardenRequestsTest() {
        Platform::Clock::Install(&clock);
        SignIn(1);
    }
    // Uninstalls the clock while the member still exists; members are destroyed after this body,
    // and a pointer left installed would dangle.
    ~GardenRequestsTest() override { Platform::Clock::Install(nullptr); }

    // The caller names Answer and the compiler deduces Request. A text starting with "error" marks
    // the test as failed but does not stop it; the text comes back under the key "error", because
    // feeding it to the JSON parser would throw.
    template <typename Answer, typename Request>
    nlohmann::json Ask(Request request) {
        const auto text = Send(std::make_shared<Request>(std::move(request)), &ReadAnswer<Answer>);
        EXPECT_FALSE(text.starts_with("error")) << text;
        return text.starts_with("error") ? nlohmann::json{{"error", text}} : nlohmann::json::parse(text);
    }
    nlohmann::json Own() { return Ask<GardenDataResponse>(GardenDataRequest()); }

    Platform::ManualClock clock{1000};
};

TEST_F(GardenRequestsTest, BodiesPathsAndMethodsAreAsTheBackEndReadsThem) {
    // The result is dropped on purpose: the six arrivals counted below are those of the six
    // requests after this call, without anything the sign-in sent.
    Arrivals();
    Own();
    Ask<GardenDataResponse>(VisitGardenDataRequest(accountId + 1));
    Ask<DataResultResponse>(GardenBuyPetRequest(2, 1, accountId + 1));
    Ask<DataResultResponse>(GardenCoinGetWithdrawal());
    Ask<GardenLogItem>(GardenLogRequest(1));
    Ask<MyFriendsDataResponse>(MyFriendsRequest(2));
    const auto arrivals = Arrivals();
    ASSERT_EQ(arrivals.size(), 6U);
    for (const auto& arrival : arrivals) {
        EXPECT_EQ(arrival.method, "POST");
        EXPECT_EQ(arrival.base, "api");
        EXPECT_EQ(arrival.user, accountId);
    }
    EXPECT_EQ(arrivals[0].path, "ulvane/garden/user");
    EXPECT_EQ(arrivals[0].body, "");
    // Compared as parsed JSON, so spacing does not matter here. The other bodies are compared as
    // raw text, where key order and spacing count too.
    EXPECT_EQ(nlohmann::json::parse(arrivals[1].body), (nlohmann::json{{"garden_user_id", accountId + 1}}));
    // The pet's price is never sent: the back end charges its own.
    EXPECT_EQ(arrivals[2].body,
              R"({"pet_id":2,"type":1,"garden_user_id":)" + std::to_string(accountId + 1) + R"(,"price":0})");
    EXPECT_EQ(arrivals[3].path, "ulvane/garden/grantCoinWithdrawalCoupon");
    EXPECT_EQ(arrivals[3].body, "");
    // Even with an empty body the content type must be JSON. Only the start is compared, which
    // leaves room for a charset suffix.
    EXPECT_TRUE(arrivals[3].type.starts_with("application/json"));
    EXPECT_EQ(arrivals[4].path, "ulvane/garden/event/list");
    EXPECT_EQ(arrivals[5].path, "ulvane/garden/friends/list");
    EXPECT_EQ(arrivals[4].body, R"({"page":1})");
    EXPECT_EQ(arrivals[5].body, R"({"page":2})");
}

TEST_F(GardenRequestsTest, AnswersKeepTheirOptionalAndRequiredRules) {
    // A null for an optional field reads as absent, while the next check shows that leaving out
    // the required message throws.
    const auto result = FromJsonString<DataResultResponse>(R"({"result":true,"message":"ok","flower_amount":null})");
    EXPECT_FALSE(result.flower_amount.has_value());
    EXPECT_THROW(FromJsonString<DataResultResponse>(R"({"result":true})"), ModelConvertExecption);
    EXPECT_FALSE(FromJsonString<GrowFlowerDataResponse>(R"({"result":false,"message":"x"})").grow_info.has_value());
    const auto friends = FromJsonString<MyFriendsDataResponse>(
        R"({"list":[{"id":1,"user_name":"a","user_image":"","steal_number":"12","ranking":1}]})");
    // The count is a string on the wire and stays one; the same row with the bare number 12 is
    // refused, not converted.
    EXPECT_EQ(friends.list[0].steal_number, "12");
    EXPECT_THROW(FromJsonString<MyFriendsDataResponse>(
                     R"({"list":[{"id":1,"user_name":"a","user_image":"","steal_number":12,"ranking":1}]})"),
                 ModelConvertExecption);
    // A field without its growth, or a garden without its pets, does not read.
    EXPECT_THROW(FromJsonString<FlowerFields>(R"({"id":1,"type":1,"name":"a","unlock":true})"), ModelConvertExecption);
    EXPECT_THROW(FromJsonString<GardenDataResponse>(R"({"dog_status":0,"grow_time":0,"flower_fields":[]})"),
                 ModelConvertExecption);
    // The pet list itself is required, but the dog entry inside it may be null.
    const auto bare = FromJsonString<GardenDataResponse>(
        R"({"dog_status":0,"grow_time":0,"flower_fields":[],"pet_list":{"dog":null}})");
    EXPECT_FALSE(bare.pet_list.dog.has_value());
    // No max_time is given, so the total comes from a fallback: 86400 here, not the remaining time
    // of 5.
    EXPECT_EQ(MaxTimeOf(GrowInfo{.status = 0, .type = 1, .time = 5}), 86400);
}

// Follows field 3 through its whole cycle: refused while locked, unlocked once, sown once, refused
// for harvest while growing, harvested, then sown again. Field ids start at 1, so field 3 is at
// index 2.
TEST_F(GardenRequestsTest, SowingGrowsOnTheClockAndHarvestCreditsTheFlowers) {
    const auto before = Own();
    const auto fields = before["flower_fields"];
    ASSERT_EQ(fields.size(), 9U);
    // The sample garden: ripe, growing and locked fields; the third is free to unlock.
    EXPECT_EQ(fields[0]["grow_info"]["time"], 0);
    EXPECT_GT(fields[1]["grow_info"]["time"], 0);
    EXPECT_FALSE(fields[2]["unlock"]);
    EXPECT_FALSE(fields[3]["unlock"]);
    EXPECT_FALSE(fields[8]["unlock"]);
    EXPECT_FALSE(Ask<GrowFlowerDataResponse>(GardenGrowFlowerRequest(3, 1))["result"]);
    ASSERT_TRUE(Ask<DataResultResponse>(GardenFieldUnlockRequest(3, accountId))["result"]);
    EXPECT_FALSE(Ask<DataResultResponse>(GardenFieldUnlockRequest(3, accountId))["result"]);
    // An unlocked field with nothing sown reports type 0, which is what lets the sowing below
    // succeed.
    EXPECT_EQ(Own()["flower_fields"][2]["grow_info"]["type"], 0);

    const auto sown = Ask<GrowFlowerDataResponse>(GardenGrowFlowerRequest(3, 1));
    ASSERT_TRUE(sown["result"]);
    EXPECT_EQ(sown["grow_info"]["time"], 60);
    EXPECT_FALSE(Ask<GrowFlowerDataResponse>(GardenGrowFlowerRequest(3, 1))["result"]);
    EXPECT_FALSE(Ask<DataResultResponse>(GardenHarvestRequest(3))["result"]);
    // The flower was sown with 60 to go, so 61 takes it just past ripe.
    clock.Advance(61);
    const auto harvest = Ask<DataResultResponse>(GardenHarvestRequest(3));
    ASSERT_TRUE(harvest["result"]);
    // The harvest answers with the amount gained, not the new balance, hence the sum with the
    // balance read at the start.
    EXPECT_EQ(Own()["flower_amount"], before["flower_amount"].get<int>() + harvest["flower_amount"].get<int>());
    // The lily costs diamonds, charged by the back end.
    ASSERT_TRUE(Ask<GrowFlowerDataResponse>(GardenGrowFlowerRequest(3, 2))["result"]);
    EXPECT_EQ(Own()["diamond_amount"], before["diamond_amount"].get<int>() - 10);
}

TEST_F(GardenRequestsTest, FieldsUnlockOrAreBoughtAndDogsPatrolAndBite) {
    EXPECT_FALSE(Ask<DataResultResponse>(GardenFieldUnlockRequest(5, accountId))["result"]);
    const auto diamonds = Own()["diamond_amount"].get<int>();
    // Field 8 can be bought outright for 90 diamonds although field 5 was just refused. It is at
    // index 7 in the list.
    ASSERT_TRUE(Ask<DataResultResponse>(GardenFieldUnlockRequest(8, accountId))["result"]);
    EXPECT_EQ(Own()["diamond_amount"], diamonds - 90);
    EXPECT_TRUE(Own()["flower_fields"][7]["unlock"]);

    ASSERT_TRUE(Ask<DataResultResponse>(GardenBuyPetRequest(1, 1, accountId))["result"]);
    ASSERT_TRUE(Ask<DataResultResponse>(DogPatrolDataRequest(1))["result"]);
    EXPECT_EQ(Own()["pet_list"]["dog"][0]["status"], 2);

    // A friend is bitten where a dog patrols, and steals once where none does.
    const auto owner = accountId;
    // Signing in changes accountId, so the first account's id had to be saved before this line.
    SignIn(2);
    const auto bitten = Ask<StealResultResponse>(GardenStealRequest(owner, 1));
    EXPECT_FALSE(bitten["result"]);
    EXPECT_TRUE(bitten["injured"]);
    const auto unguarded = owner + 3;  // sample account 4
    const auto flowers = Own()["flower_amount"].get<int>();
    const auto taken = Ask<StealResultResponse>(GardenStealRequest(unguarded, 1));
    ASSERT_TRUE(taken["result"]) << taken;
    EXPECT_EQ(Own()["flower_amount"], flowers + taken["amount"].get<int>());
    // The same thief gets nothing from the same field a second time.
    EXPECT_FALSE(Ask<StealResultResponse>(GardenStealRequest(unguarded, 1))["result"]);
    EXPECT_EQ(Ask<GardenDataResponse>(VisitGardenDataRequest(unguarded))["flower_fields"][0]["grow_info"]["status"], 0);

    const auto ranking = Ask<MyFriendsDataResponse>(MyFriendsRequest(1))["list"];
    EXPECT_EQ(ranking[0]["id"], accountId);
    // The ranking gives the stolen amount as a string, so the number from the steal is converted
    // before comparing.
    EXPECT_EQ(ranking[0]["steal_number"], std::to_string(taken["amount"].get<int>()));
    EXPECT_EQ(ranking[0]["ranking"], 1);
    const auto log = Ask<GardenLogItem>(GardenLogRequest(1))["list"];
    // The thief's log holds the successful steal alone; the bitten attempt adds no entry on this
    // side. A page past the end is an empty list, not an error.
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0]["userInfo"]["user_id"], unguarded);
    EXPECT_TRUE(Ask<GardenLogItem>(GardenLogRequest(2))["list"].empty());
    SignIn(1);
    // Back in the first account, the newest entry names the second account, whose attempt ended
    // with the bite.
    EXPECT_EQ(Ask<GardenLogItem>(GardenLogRequest(1))["list"][0]["userInfo"]["user_id"], owner + 1);
}

}  // namespace
}  // namespace Ulvane
