/*
 * Resends combo gifts through the sender and checks the one event report that each attempt hands
 * to its callback, whether the gift was taken or refused. Requests go to a sandbox back end, so
 * outcomes arrive later and the tests poll for them. Where the route matters, the recorded
 * arrivals are read too.
 */
#include "room/screens/main/ComboGiftSender.h"

#include "RoomFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

namespace Ulvane::Testing {
namespace {

class ComboGiftSenderTest : public RoomFixture {
protected:
    // Runs one send to its end and returns its report. The callback writes into a local vector, so
    // the poll has to see the report before this returns.
    EventReportBody Resend(ComboGiftOffer offer) {
        std::vector<EventReportBody> reports;
        ComboGiftSender sender([&](EventReportBody body) { reports.push_back(std::move(body)); });
        lifetime.Start([&, offer]() -> Task<> { co_await sender.Send(RoomId, offer); });
        EXPECT_TRUE(PollUntil([&] { return !reports.empty(); }));
        EXPECT_EQ(reports.size(), 1U);
        // The checks above do not stop the function, so an empty list must be handled here;
        // calling front() on it would be undefined.
        return reports.empty() ? EventReportBody{} : reports.front();
    }
};

TEST_F(ComboGiftSenderTest, AGiftTheBackEndTookIsASuccess) {
    const auto report = Resend({.giftId = 2, .senderId = ownerId, .receiverId = 10003});
    EXPECT_EQ(report.event_name, "送礼物V2");
    EXPECT_TRUE(report.succeed) << report.err_msg;
    EXPECT_EQ(report.expend_info, "senderId:10001, giftId:2, receiverId:10003");
}

TEST_F(ComboGiftSenderTest, ARefusedGiftIsReportedAsAFailureWithItsMessage) {
    // An id the back end does not know brings a refusal, and its message must reach the report
    // unchanged.
    const auto report = Resend({.giftId = 987654, .senderId = ownerId, .receiverId = 10003});
    EXPECT_FALSE(report.succeed);
    EXPECT_EQ(report.err_msg, "礼物不存在");
}

TEST_F(ComboGiftSenderTest, TheLiveRoomResendsAsALiveGiftAndReportsARefusalAsAFailure) {
    constexpr int LiveRoom = 105;  // the sandbox's live room
    struct Case {
        int giftId;
        bool succeed;
        const char* errMsg;
    };
    for (const auto& test : {Case{2, true, ""}, Case{987654, false, "礼物不存在"}}) {
        SCOPED_TRACE(test.giftId);
        // Called for its effect: arrivals from before this case must not be counted below.
        Arrivals();
        std::vector<EventReportBody> reports;
        ComboGiftSender sender([&](EventReportBody body) { reports.push_back(std::move(body)); });
        lifetime.Start([&]() -> Task<> {
            co_await sender.SendLive(LiveRoom, {.giftId = test.giftId, .senderId = ownerId, .receiverId = 10003});
        });
        ASSERT_TRUE(PollUntil([&] { return !reports.empty(); }));
        EXPECT_EQ(reports.front().event_name, "送礼物Live");
        EXPECT_EQ(reports.front().expend_info,
                  fmt::format("roomId:{}, giftId:{}, receiverId:10003", LiveRoom, test.giftId));
        EXPECT_EQ(reports.front().succeed, test.succeed) << reports.front().err_msg;
        EXPECT_EQ(reports.front().err_msg, test.errMsg);
        int sent = 0;
        for (const auto& arrival : Arrivals()) {
            sent += arrival.path == "karaoke/gift/live/send" ? 1 : 0;
        }
        // Counted rather than just looked for, so that a refused gift sent a second time would
        // fail too.
        EXPECT_EQ(sent, 1);
    }
}

TEST_F(ComboGiftSenderTest, AnOutfitGoesOutAsAnOutfitGift) {
    Arrivals();
    // The outfit in the offer is what selects the other path and event name; the remaining fields
    // are filled as for a plain gift.
    const auto report = Resend(
        {.giftId = 8, .senderId = ownerId, .receiverId = 10003, .outfit = OutfitCmdData{.id = 12345, .gift_id = 8}});
    EXPECT_EQ(report.event_name, "送礼物Outfit");
    EXPECT_EQ(report.expend_info, "giftId:8, receiverId:10003");
    bool sent = false;
    for (const auto& arrival : Arrivals()) {
        if (arrival.path == "karaoke/gift/send/outfit") {
            sent = true;
            // The offer sets neither price nor expiry, and both must still be present in the body
            // as zeros.
            EXPECT_NE(arrival.body.find("\"price\":0"), std::string::npos) << arrival.body;
            EXPECT_NE(arrival.body.find("\"expire\":0"), std::string::npos) << arrival.body;
        }
    }
    EXPECT_TRUE(sent);
}

}  // namespace
}  // namespace Ulvane::Testing
