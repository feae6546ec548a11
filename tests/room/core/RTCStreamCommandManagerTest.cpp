/*
 * Checks how RTCStreamCommandManager turns raw data-stream bytes into typed handler calls and
 * typed records back into bytes. Receive feeds the router one message, handlers built by Handler
 * note what they were called with, and Dropped counts the log lines of messages that failed. The
 * router keeps neither handlers nor its sender alive, so a test must hold their shared pointers
 * for as long as they should work. The last tests leave the router out and check the records' JSON
 * alone.
 */
#include "room/core/RTCStreamCommandAction.h"
#include "room/core/RTCStreamCommandActionOf.h"
#include "room/core/RTCStreamCommandManager.h"
#include "room/core/RTCStreamMessageChorusMusicPlay.h"
#include "room/core/RTCStreamMessageChorusReady.h"
#include "room/core/RTCStreamMessageChorusReplayTestDelay.h"
#include "room/core/RTCStreamMessageChorusTestDelay.h"
#include "room/core/RTCStreamMessageLrcTimeData.h"
#include "room/core/RTCStreamMessagePlayMusic.h"
#include "room/core/RTCStreamMessageStreamMusicCompletedData.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

using Platform::LogLevel;

const RtcConnection kConnection{.channelId = "room_7", .localUid = 11};

// Builds a handler that appends each call to `calls`. It captures the vector by reference, so the
// vector must outlive the handler.
template <typename T>
std::shared_ptr<RTCStreamCommandActionOf<T>> Handler(std::vector<std::pair<RTCStreamMessageInfo, T>>& calls) {
    return std::make_shared<RTCStreamCommandActionOf<T>>(
        [&calls](const RTCStreamMessageInfo& info, const T& data) { calls.emplace_back(info, data); });
}

class RTCStreamCommandManagerTest : public ::testing::Test {
protected:
    // The router must return true even for bytes it cannot use, so this result does not tell a
    // handled message from a dropped one; Dropped() does.
    void Receive(std::string_view bytes, std::uint32_t from = 42) {
        EXPECT_TRUE(router.ProcessStreamMessage(kConnection, from, 3, bytes, 1700000000123));
    }
    // Failed messages are information, never a warning or an error.
    static std::size_t Dropped() {
        // Every count also checks that nothing was logged as a warning. The count covers the whole
        // test so far, so callers that need one message's share compare it with an earlier count.
        EXPECT_TRUE(Testing::LoggedSince(LogLevel::Warning).empty());
        return std::ranges::count_if(Testing::LoggedSince(LogLevel::Info), [](const std::string& line) {
            return line.starts_with("Data-stream message from");
        });
    }

    RTCStreamCommandManager router;
    std::vector<std::pair<RTCStreamMessageInfo, RTCStreamMessagePlayMusic>> played;
    // This is the owning pointer. Registering it does not extend its life, so the fixture holds it
    // for the length of the test.
    std::shared_ptr<RTCStreamCommandActionOf<RTCStreamMessagePlayMusic>> playMusic = Handler(played);
};

TEST_F(RTCStreamCommandManagerTest, DispatchesByExactWireStringWithWhatTheChannelReported) {
    std::vector<RTCStreamMessageInfo> ready;
    const auto chorusReady =
        std::make_shared<RTCStreamCommandAction>([&](const RTCStreamMessageInfo& info) { ready.push_back(info); });
    router.RegisterCommand(RTCStreamCommand::PlayMusic, playMusic);
    router.RegisterCommand(RTCStreamCommand::ChorusReady, chorusReady);

    // The unknown members "extra" and "more" are ignored, and sender 77 must come back as
    // remoteUid.
    Receive(R"({"command":"playMusic","data":{"songId":9,"userId":5,"extra":1},"more":true})", 77);
    // Differs from the registered "playMusic" only in its first letter, which is enough for it to
    // find no handler.
    Receive(R"({"command":"PlayMusic","data":{"songId":1,"userId":1}})");
    Receive(R"({"command":"tokenPrivilegeWillExpire"})");
    Receive(R"({"command":"nobody","data":{}})");
    // A handler without a data type accepts data that is absent, null or an empty object. Hence
    // three calls are expected below.
    for (const auto* text : {R"({"command":"chorusReady"})", R"({"command":"chorusReady","data":null})",
                             R"({"command":"chorusReady","data":{}})"}) {
        Receive(text);
    }

    ASSERT_EQ(played.size(), 1U);
    EXPECT_EQ(played[0].second, (RTCStreamMessagePlayMusic{.songId = 9, .userId = 5}));
    EXPECT_EQ(
        played[0].first,
        (RTCStreamMessageInfo{.connection = kConnection, .remoteUid = 77, .streamId = 3, .sentTs = 1700000000123}));
    EXPECT_EQ(ready.size(), 3U);
    EXPECT_EQ(Dropped(), 0U) << "unhandled commands go silently";
}

TEST_F(RTCStreamCommandManagerTest, BadInputIsDroppedWithAWarningAndTheNextMessageIsHandled) {
    router.RegisterCommand(RTCStreamCommand::PlayMusic, playMusic);
    // Arrays nested 100000 deep. A parser that recursed without a limit could exhaust the stack
    // here, so the message has to be refused like other bad input.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // An ordinary literal, because a raw one would keep \xff\xfe as text instead of two bytes that
    // are invalid in UTF-8. Both required members are good and the bytes sit in an unknown one, so
    // only the encoding can cause the drop.
    const std::string badUtf8 = "{\"command\":\"playMusic\",\"data\":{\"songId\":1,\"userId\":2,\"x\":\"\xff\xfe\"}}";
    const std::string cases[] = {
        "",
        "garbage",
        "null",
        "[1,2]",
        deep,
        R"({"data":{"songId":1,"userId":2}})",
        R"({"command":null,"data":{"songId":1,"userId":2}})",
        R"({"command":5})",
        R"({"command":"playMusic","data":7})",
        R"({"command":"playMusic","data":[1]})",
        R"({"command":"playMusic"})",
        R"({"command":"playMusic","data":{"songId":1}})",
        R"({"command":"playMusic","data":{"songId":"1","userId":2}})",
        R"({"command":"playMusic","data":{"songId":1,"userId":null}})",
        R"({"command":"playMusic","data":{"songId":4294967296,"userId":2}})",
        badUtf8,
    };
    // Each bad message must add exactly one information line and call no handler. The valid
    // message after it shows that the router kept no damage. Among the cases, 4294967296 is 2 to
    // the power 32, which cut down to 32 bits would pass as songId 0; it must be refused instead.
    for (const auto& bytes : cases) {
        const auto before = Dropped();
        Receive(bytes);
        EXPECT_EQ(Dropped(), before + 1) << bytes.substr(0, 80);
        EXPECT_TRUE(played.empty()) << bytes.substr(0, 80);

        Receive(R"({"command":"playMusic","data":{"songId":3,"userId":4}})");
        ASSERT_EQ(played.size(), 1U) << bytes.substr(0, 80);
        // Empties the record so that the next case starts from no calls.
        played.clear();
    }
    // Sixteen failures in a row have not cost the handler its registration.
    EXPECT_EQ(router.HandlerCount(RTCStreamCommand::PlayMusic), 1U);
}

TEST_F(RTCStreamCommandManagerTest, AThrowingHandlerEndsOnlyItsOwnMessage) {
    int throws = 1;
    std::vector<RTCStreamMessageInfo> first;
    const auto thrower = std::make_shared<RTCStreamCommandAction>([&](const RTCStreamMessageInfo& info) {
        // Noted before the throw, so the failed call is recorded as well.
        first.push_back(info);
        // With `throws` starting at 1, the first call sees 1 and throws, and the second sees 0 and
        // returns normally.
        if (throws-- > 0) {
            throw std::runtime_error("handler failed");
        }
    });
    router.RegisterCommand(RTCStreamCommand::PlayMusic, thrower);
    router.RegisterCommand(RTCStreamCommand::PlayMusic, playMusic);

    Receive(R"({"command":"playMusic","data":{"songId":1,"userId":2}})");
    // playMusic was registered after the thrower, so the exception kept this message from reaching
    // it.
    EXPECT_TRUE(played.empty());
    ASSERT_EQ(Dropped(), 1U);
    EXPECT_NE(Testing::LoggedSince(LogLevel::Info).back().find("handler failed"), std::string::npos);

    Receive(R"({"command":"playMusic","data":{"songId":1,"userId":2}})");
    ASSERT_EQ(first.size(), 2U);
    ASSERT_EQ(played.size(), 1U);
    EXPECT_EQ(played[0].first, first[1]) << "every handler gets an equal information of its own";
}

TEST_F(RTCStreamCommandManagerTest, RegistrationIsByHandlerIdentity) {
    std::vector<std::pair<RTCStreamMessageInfo, RTCStreamMessagePlayMusic>> other;
    const auto second = Handler(other);
    router.RegisterCommand(RTCStreamCommand::PlayMusic, playMusic);
    router.RegisterCommand(RTCStreamCommand::PlayMusic, second);
    // The list now holds playMusic, second, playMusic, and one message therefore gives two calls
    // and one call.
    router.RegisterCommand(RTCStreamCommand::PlayMusic, playMusic);
    const auto message = R"({"command":"playMusic","data":{"songId":1,"userId":2}})";

    Receive(message);
    EXPECT_EQ(played.size(), 2U) << "registered twice, called twice";
    EXPECT_EQ(other.size(), 1U);

    // Removes both entries of playMusic at once: its count stays at 2 after the next message.
    router.UnregisterCommand(RTCStreamCommand::PlayMusic, playMusic.get());
    // `second` is registered under PlayMusic, not LrcTime, so this removes nothing and it is
    // called again below.
    router.UnregisterCommand(RTCStreamCommand::LrcTime, second.get());
    Receive(message);
    EXPECT_EQ(played.size(), 2U);
    EXPECT_EQ(other.size(), 2U);

    router.UnregisterCommand(RTCStreamCommand::PlayMusic, second.get());
    // No handler is left for the command. The message counts as unhandled rather than failed,
    // which is why Dropped() is still 0 at the end.
    Receive(message);
    EXPECT_EQ(other.size(), 2U);
    router.RegisterCommand(RTCStreamCommand::PlayMusic, playMusic);
    Receive(message);
    EXPECT_EQ(played.size(), 3U);
    EXPECT_EQ(Dropped(), 0U);
}

TEST_F(RTCStreamCommandManagerTest, HandlersOfGoneOwnersAreSkipped) {
    std::vector<std::pair<RTCStreamMessageInfo, RTCStreamMessagePlayMusic>> later;
    auto victim = Handler(later);
    auto dropped = Handler(later);
    // The first handler's owner goes away mid-dispatch and takes a later handler with it.
    const auto remover = std::make_shared<RTCStreamCommandAction>([&](const RTCStreamMessageInfo&) {
        // Changes the handler list while the router is going through it. The removed handler must
        // not be called for the current message, and those after it must still get their turn.
        router.UnregisterCommand(RTCStreamCommand::PlayMusic, victim.get());
        victim.reset();
    });
    router.RegisterCommand(RTCStreamCommand::PlayMusic, remover);
    router.RegisterCommand(RTCStreamCommand::PlayMusic, victim);
    router.RegisterCommand(RTCStreamCommand::PlayMusic, dropped);
    router.RegisterCommand(RTCStreamCommand::PlayMusic, playMusic);
    dropped.reset();  // destroyed without unregistering

    Receive(R"({"command":"playMusic","data":{"songId":1,"userId":2}})");

    EXPECT_TRUE(later.empty());
    EXPECT_EQ(played.size(), 1U);
    // The remover and playMusic are left. The handler destroyed without unregistering is not
    // counted either.
    EXPECT_EQ(router.HandlerCount(RTCStreamCommand::PlayMusic), 2U);
}

class RecordingSender : public RTCStreamSender {
public:
    bool SendStreamMessage(std::string_view payload) override {
        // Copies the bytes, because the view need not stay valid after the call.
        sent.emplace_back(payload);
        return true;
    }
    std::vector<std::string> sent;
};

TEST_F(RTCStreamCommandManagerTest, SendsTheEnvelopeAsItsOnlyBytes) {
    // With no sender set, sending reports false instead of throwing.
    EXPECT_FALSE(router.SendStreamCommand(RTCStreamCommand::ChorusReady, RTCStreamMessageChorusReady{}));
    auto sender = std::make_shared<RecordingSender>();
    router.SetSender(sender);

    // -1 must stay negative while localUid, at the unsigned 32-bit maximum, must not turn into -1.
    EXPECT_TRUE(
        router.SendStreamCommand(RTCStreamCommand::ChorusMusicPlay,
                                 RTCStreamMessageChorusMusicPlay{.songId = -1, .userId = -1, .localUid = 4294967295U}));
    // The command's wire string is "chorusRepalyTestDelay", spelled unlike the enumerator.
    // Dispatch compares strings exactly, so both ends have to keep that spelling.
    EXPECT_TRUE(
        router.SendStreamCommand(RTCStreamCommand::ChorusReplayTestDelay,
                                 RTCStreamMessageChorusReplayTestDelay{.testDelayTime = 1, .time = 2, .position = 3}));
    // A record without members is sent as an empty object, not as null.
    EXPECT_TRUE(router.SendStreamCommand(RTCStreamCommand::ChorusReady, RTCStreamMessageChorusReady{}));
    EXPECT_EQ(sender->sent,
              (std::vector<std::string>{
                  R"({"command":"chorusMusicPlay","data":{"songId":-1,"userId":-1,"localUid":4294967295}})",
                  R"({"command":"chorusRepalyTestDelay","data":{"testDelayTime":1,"time":2,"position":3}})",
                  R"({"command":"chorusReady","data":{}})",
              }));

    // What one router sends, another reads back whole.
    std::vector<std::pair<RTCStreamMessageInfo, RTCStreamMessageChorusMusicPlay>> heard;
    const auto handler = Handler(heard);
    RTCStreamCommandManager peer;
    peer.RegisterCommand(RTCStreamCommand::ChorusMusicPlay, handler);
    peer.ProcessStreamMessage(kConnection, 8, 1, sender->sent[0], 0);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].second.localUid, 4294967295U);

    // Drops the only owning pointer to the sender. The router does not keep it alive, so sending
    // fails again as it did before SetSender.
    sender.reset();
    EXPECT_FALSE(router.SendStreamCommand(RTCStreamCommand::ChorusReady, RTCStreamMessageChorusReady{}));
}

// Reads the text into a record and writes it back. The strings are compared whole, so member
// names, their order and the compact layout are all fixed, not just the values.
template <typename T>
void ExpectRoundTrip(std::string_view text) {
    EXPECT_EQ(ToJsonString(FromJsonString<T>(text)), text);
}

TEST(RTCStreamRecordsTest, EveryCommandRecordTravelsUnchanged) {
    ExpectRoundTrip<RTCStreamMessageLrcTimeData>(R"({"lrcId":"445417","duration":215000,"time":61234})");
    ExpectRoundTrip<RTCStreamMessageLrcTimeData>(R"({"lrcId":"","duration":0,"time":0})");
    ExpectRoundTrip<RTCStreamMessageStreamMusicCompletedData>(R"({"songId":-1,"userId":-1})");
    // 3000000000 is above 2147483647, the signed 32-bit maximum, so localUid must be read and
    // written as unsigned.
    ExpectRoundTrip<RTCStreamMessageChorusMusicPlay>(R"({"songId":12,"userId":5,"localUid":3000000000})");
    ExpectRoundTrip<RTCStreamMessageChorusTestDelay>(R"({"time":1700000000123})");
    // The delay is the lowest signed 64-bit value, which a detour through a narrower or
    // floating-point type could spoil.
    ExpectRoundTrip<RTCStreamMessageChorusReplayTestDelay>(
        R"({"testDelayTime":-9223372036854775808,"time":1700000000456,"position":30500})");
    ExpectRoundTrip<RTCStreamMessageChorusReady>("{}");
    ExpectRoundTrip<RTCStreamMessagePlayMusic>(R"({"songId":12,"userId":5})");
}

TEST(RTCStreamRecordsTest, CarriedMembersAreRequiredToo) {
    // In turn: a null string, a missing lrcId, a missing duration and a fractional duration. None
    // may be filled in with a default or rounded.
    for (const auto* text : {R"({"lrcId":null,"duration":1,"time":2})", R"({"duration":1,"time":2})",
                             R"({"lrcId":"1","time":2})", R"({"lrcId":"1","duration":1.5,"time":2})"}) {
        EXPECT_THROW(FromJsonString<RTCStreamMessageLrcTimeData>(text), ModelConvertExecption) << text;
    }
    // localUid is unsigned, so -1 must be refused rather than wrapped round to 4294967295.
    EXPECT_THROW(FromJsonString<RTCStreamMessageChorusMusicPlay>(R"({"songId":1,"userId":2,"localUid":-1})"),
                 ModelConvertExecption);
    // Only "time" is missing here; the other two members are valid.
    EXPECT_THROW(FromJsonString<RTCStreamMessageChorusReplayTestDelay>(R"({"testDelayTime":1,"position":3})"),
                 ModelConvertExecption);
}

}  // namespace
}  // namespace Ulvane
