/*
 * Runs engines made by one fake hub against each other and compares, as text, the callbacks they
 * deliver and the publishing state the hub reports. Calls such as a join or a send leave events
 * waiting, and an engine's Update hands them to its Heard recorder. Take then empties the record,
 * so each comparison covers what arrived since the one before. The hub also plays the outside
 * world: it breaks the link, warns about tokens and expires them.
 */
#include "support/FakeChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Testing {
namespace {

using namespace Platform;

struct Heard final : IChannelEventHandler {
    void OnJoinChannelSuccess(const ChannelConnection& connection, int) override {
        lines.push_back("joined " + std::to_string(connection.localUid));
    }
    void OnUserJoined(const ChannelConnection&, std::uint32_t uid) override {
        lines.push_back("user " + std::to_string(uid));
    }
    void OnUserOffline(const ChannelConnection&, std::uint32_t uid, UserOfflineReason) override {
        lines.push_back("offline " + std::to_string(uid));
    }
    void OnConnectionStateChanged(const ChannelConnection&, ChannelConnectionState state,
                                  ChannelStateReason reason) override {
        // Both enums are written as their numbers, so "state 2/0" is state 2 with reason 0, and
        // renumbering either enum changes the expected texts.
        lines.push_back("state " + std::to_string(static_cast<int>(state)) + "/" +
                        std::to_string(static_cast<int>(reason)));
    }
    void OnStreamMessage(const ChannelConnection&, std::uint32_t uid, int, std::span<const std::uint8_t> data,
                         std::uint64_t) override {
        lines.push_back(std::to_string(uid) + ": " + std::string(data.begin(), data.end()));
    }
    void OnTokenPrivilegeWillExpire(const ChannelConnection&, const std::string& token) override {
        lines.push_back("expiring " + token);
    }
    // The exchange leaves an empty list behind, so no line is returned twice.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

class FakeChannelTest : public ::testing::Test {
protected:
    // A join is accepted when its token matches the one filed here for the uid; uid 2 with "wrong"
    // is refused in the first test.
    FakeChannelTest() {
        _hub.AddAccount(1, "tok-1");
        _hub.AddAccount(2, "tok-2");
        _hub.AddAccount(1001, "tok-1001");
    }
    // The caller keeps its own pointer to the recorder in order to read it; two engines need two
    // recorders to tell their events apart.
    std::unique_ptr<FakeChannelEngine> Engine(const std::shared_ptr<Heard>& heard) {
        auto engine = _hub.NewEngine();
        EXPECT_EQ(engine->Initialise({.appId = "app"}), ChannelError::Ok);
        engine->SetEventHandler(heard);
        return engine;
    }
    FakeChannelHub _hub;
};

TEST_F(FakeChannelTest, EventsWaitForTheFrameAndDataKeepsItsOrderAcrossABrokenLink) {
    auto heardA = std::make_shared<Heard>();
    auto heardB = std::make_shared<Heard>();
    auto a = Engine(heardA);
    auto b = Engine(heardB);
    // The call itself returns Ok even for a bad token. The refusal shows up at the next Update as
    // a second state event, with no "joined" line.
    EXPECT_EQ(b->JoinChannel("wrong", "room", 2, {}), ChannelError::Ok);
    b->Update();
    EXPECT_EQ(heardB->Take(), (std::vector<std::string>{"state 2/0", "state 5/3"}));

    ASSERT_EQ(a->JoinChannel("tok-1", "room", 1, {.clientRole = ClientRole::Broadcaster}), ChannelError::Ok);
    ASSERT_EQ(b->JoinChannel("tok-2", "room", 2, {}), ChannelError::Ok);
    // Both joins have been accepted by now, yet nothing is heard before a's own Update.
    EXPECT_TRUE(heardA->lines.empty());
    a->Update();
    b->Update();
    // Each side learns of the other, whether the other joined later, as for a, or was there
    // already, as for b.
    EXPECT_EQ(heardA->Take(), (std::vector<std::string>{"state 2/0", "state 3/1", "joined 1", "user 2"}));
    EXPECT_EQ(heardB->Take(), (std::vector<std::string>{"state 2/0", "state 3/1", "joined 2", "user 1"}));

    int stream = 0;
    ASSERT_EQ(a->CreateDataStream(&stream, true, true), ChannelError::Ok);
    EXPECT_NE(stream, 0);
    const std::string first = "one";
    const std::string second = "two";
    a->SendStreamMessage(stream, std::vector<std::uint8_t>(first.begin(), first.end()));
    _hub.SetOnline(false);
    // Sent while the link is down, so it is held: b hears "two" after the state event of the
    // restored link.
    a->SendStreamMessage(stream, std::vector<std::uint8_t>(second.begin(), second.end()));
    b->Update();
    // "one" was sent before the break and so comes ahead of the state change, although both waited
    // for the same Update.
    EXPECT_EQ(heardB->Take(), (std::vector<std::string>{"1: one", "state 4/2"}));
    _hub.SetOnline(true);
    b->Update();
    EXPECT_EQ(heardB->Take(), (std::vector<std::string>{"state 3/5", "1: two"}));

    // Destroying an engine without leaving first still tells the others that its user has gone.
    a.reset();
    b->Update();
    EXPECT_EQ(heardB->Take(), std::vector<std::string>{"offline 1"});
}

TEST_F(FakeChannelTest, OnlyAnUnmutedBroadcasterPublishesAndTheSecondConnectionIsItsOwn) {
    auto heard = std::make_shared<Heard>();
    auto engine = Engine(heard);
    engine->SetClientRole(ClientRole::Audience);
    ASSERT_EQ(engine->JoinChannel("tok-1", "room", 1, {.publishMicrophone = true}), ChannelError::Ok);
    // The join options name no role, so the audience role set before the join stands and the
    // microphone option alone publishes nothing.
    EXPECT_FALSE(_hub.PublishesMicrophone(1));
    engine->UpdateChannelMediaOptions({.clientRole = ClientRole::Broadcaster});
    EXPECT_TRUE(_hub.PublishesMicrophone(1));
    engine->UpdateChannelMediaOptions({.publishMediaPlayer = true});
    EXPECT_FALSE(_hub.PublishesMediaPlayer(1));  // no player named yet
    engine->UpdateChannelMediaOptions({.mediaPlayerId = 1});
    EXPECT_TRUE(_hub.PublishesMediaPlayer(1));
    EXPECT_TRUE(_hub.PublishesMicrophone(1));  // untouched by the partial updates
    // Muting stops the publishing without clearing the option, and the unmute below needs no new
    // options.
    engine->MuteLocalAudioStream(true);
    EXPECT_FALSE(_hub.PublishesMicrophone(1));
    engine->MuteLocalAudioStream(false);

    const ChannelConnection music{"room", 1001};
    // Refused although the token fits: this room and uid are already the engine's main connection.
    EXPECT_EQ(engine->JoinChannelEx("tok-1", {"room", 1}, {}), ChannelError::InvalidArgument);
    ASSERT_EQ(engine->JoinChannelEx("tok-1001", music,
                                    {.publishMicrophone = false,
                                     .publishMediaPlayer = true,
                                     .mediaPlayerId = 1,
                                     .clientRole = ClientRole::Broadcaster}),
              ChannelError::Ok);
    EXPECT_FALSE(_hub.PublishesMicrophone(1001));
    EXPECT_TRUE(_hub.PublishesMediaPlayer(1001));
    engine->MuteRemoteAudioStream(1001, true);
    EXPECT_TRUE(engine->IsRemoteMuted(1001));
    // Lifting the mute for all also clears the one set for uid 1001 alone.
    engine->MuteAllRemoteAudioStreams(false);
    EXPECT_FALSE(engine->IsRemoteMuted(1001));

    _hub.WarnTokenExpiry(1);
    engine->Update();
    heard->Take();
    engine->RenewToken("tok-1b");
    EXPECT_EQ(_hub.TokenOf(1), "tok-1b");
    // Expiry hits the second connection alone: its player stops publishing while the main
    // connection stays connected.
    _hub.ExpireToken(1001);
    EXPECT_FALSE(_hub.PublishesMediaPlayer(1001));
    EXPECT_EQ(engine->ConnectionState(), ChannelConnectionState::Connected);
}

}  // namespace
}  // namespace Ulvane::Testing
