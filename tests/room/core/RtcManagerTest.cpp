/*
 * Tests RtcManager on an in-process channel hub that records who publishes what, while the tokens
 * come from the sandbox back end. Make builds a manager whose token sources register each issued
 * token with the hub before handing it on, so a join can be admitted. Engine events wait until
 * Frames advances the test clock and runs the scheduler, and several tests use that gap to show
 * what is still queued. Managers refer to the fixture's room, so they have to be cleared before
 * MakeRoom replaces it.
 */
#include "room/core/ManagersFixture.h"
#include "room/core/RTCStreamCommandActionOf.h"
#include "room/core/RTCStreamMessageLrcTimeData.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RtcManager.h"

#include "foundation/FileManager.h"
#include "platform/base/MainScheduler.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MicrophonePath.h"
#include "platform/media/VoiceEffect.h"
#include "support/FakeChannel.h"
#include "support/LogGuard.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Ulvane::Testing {
namespace {

using Platform::ChannelMediaOptions;
using Platform::ClientRole;

// Gives an empty text if the file cannot be opened, so a missing file shows up as a failed
// comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Notes every join success it is told of.
struct JoinRecorder final : RtcManager::Callback {
    void JoinChannelSuccess(const RtcConnection& connection) override { joined.push_back(connection); }
    std::vector<RtcConnection> joined;
};

// The room's channel manager on the in-process channel hub, with its tokens from the sandbox:
// whatever the sandbox issues, the hub is told to admit.
class RtcManagerTest : public ManagersFixture {
protected:
    void SetUp() override {
        ManagersFixture::SetUp();
        FileManager::SetPersistentDataPath((folder.Path() / "data").string());
    }
    void TearDown() override {
        // Ends the managers before the base fixture takes down what they work with.
        managers.clear();
        FileManager::SetPersistentDataPath("");
        ManagersFixture::TearDown();
    }

    // Room 101, owned by `ownerId` (the signed-in account when 0).
    void MakeRoom(int roomType = 0, int ownerId = 0, std::string recordPath = "") {
        GetRoomInfoResult description{.id = RoomId,
                                      .scene = "Default",
                                      .channel = Group,
                                      .owner_id = ownerId == 0 ? accountId : ownerId,
                                      .owner_online = true};
        if (roomType != 0) {
            // Set only for a type other than 0, so a plain room keeps the field exactly as a
            // description without a type has it.
            description.room_type = roomType;
        }
        description.kg_record_file_path = std::move(recordPath);
        // Destroys the room held before. Managers built on that one must be gone by now, which is
        // why the looping tests clear them first.
        room = std::make_unique<RoomInfoManager>(*im, scene, std::move(description),
                                                 RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
    }

    // The hub is told of the token before the manager receives it, because the manager joins with
    // it straight away. The channel name is taken by value so that it survives the wait for the
    // back end.
    static Task<std::string> Admitted(FakeChannelHub* hub, std::uint32_t uid, std::string channel) {
        auto token = co_await RtcManager::GetToken(std::move(channel));
        hub->AddAccount(uid, token);
        co_return token;
    }
    static Task<TokenChorusResponse> AdmittedChorus(FakeChannelHub* hub, std::string channel) {
        auto grant = co_await RtcManager::GetChorusToken(std::move(channel));
        // Registered under the id named in the grant, which is not the id of the account that
        // asked.
        hub->AddAccount(static_cast<std::uint32_t>(grant.user_id), grant.token);
        co_return grant;
    }

    // A manager, initialised, that will join as `uid`.
    RtcManager& Make(std::uint32_t uid) {
        // A test that needs a particular room calls MakeRoom first; otherwise the first Make
        // builds the default one, and later managers share it.
        if (!room) {
            MakeRoom();
        }
        auto engine = hubOfChannels.NewEngine();
        engines.push_back(engine.get());
        RtcManager::TokenSource tokens{
            .channel = [this, uid](std::string channel) { return Admitted(&hubOfChannels, uid, std::move(channel)); },
            .chorus = [this](std::string channel) { return AdmittedChorus(&hubOfChannels, std::move(channel)); }};
        // The vector holds pointers, so the returned reference stays valid when further managers
        // are added.
        auto& manager = *managers.emplace_back(
            std::make_unique<RtcManager>(*room, RtcSettings{}, std::move(engine), std::move(tokens)));
        manager.Init();
        return manager;
    }

    // One frame of the room: the managers drain their engines.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so that the frame timers are due when the scheduler runs;
            // running it without this step delivers no frame.
            clock.Advance(1.0 / 30);
            Platform::MainScheduler::Instance().RunPending();
        }
    }

    // Declared before the managers and so destroyed after them: their engines come from this hub.
    FakeChannelHub hubOfChannels;
    std::unique_ptr<RoomInfoManager> room;
    std::vector<Testing::FakeChannelEngine*> engines;
    std::vector<std::unique_ptr<RtcManager>> managers;
};

TEST_F(RtcManagerTest, JoinsAsBroadcasterForTheOwnerAndEverybodyInAPrivateRoomElseAsAudience) {
    struct Case {
        const char* name;
        int roomType;
        bool owner;
        bool broadcaster;
    };
    for (const Case& c :
         {Case{"owner or administrator", 0, true, true}, Case{"member", 0, false, false},
          Case{"member of a chat-mode room", 5, false, false}, Case{"member of a private room", 3, false, true}}) {
        SCOPED_TRACE(c.name);
        // Has to come before MakeRoom, as the previous manager still refers to the room about to
        // be replaced.
        managers.clear();
        MakeRoom(c.roomType);
        const auto uid = static_cast<std::uint32_t>(accountId);
        auto& manager = Make(uid);
        EXPECT_EQ(Await(manager.JoinChannel(Group, c.owner, accountId)), "");
        EXPECT_EQ(manager.Channel(), Group);
        EXPECT_NE(manager.MediaPlayer(), nullptr);
        // After the join, the microphone shows the role. The owner argument grants it in a plain
        // room, and type 3 grants it to a member too, while type 5 does not.
        EXPECT_EQ(hubOfChannels.PublishesMicrophone(uid), c.broadcaster);
        EXPECT_EQ(Bodies("karaoke/room/token/create").back(), R"({"channel":"ulvane_room_101"})");

        // Taking a seat and leaving it again.
        manager.SwitchRole(1, false);
        EXPECT_FALSE(hubOfChannels.PublishesMicrophone(uid));
        // In role 1 the second argument decides about the microphone alone; the media player is
        // published either way.
        EXPECT_TRUE(hubOfChannels.PublishesMediaPlayer(uid));
        manager.SwitchRole(1, true);
        EXPECT_TRUE(hubOfChannels.PublishesMicrophone(uid));
        // Switches off both sources although the role is still 1.
        manager.UpdateRecordEnable(false);
        EXPECT_FALSE(hubOfChannels.PublishesMicrophone(uid));
        EXPECT_FALSE(hubOfChannels.PublishesMediaPlayer(uid));
        // Role 2 outweighs the second argument: true does not bring the microphone back.
        manager.SwitchRole(2, true);
        EXPECT_FALSE(hubOfChannels.PublishesMicrophone(uid));
        EXPECT_FALSE(hubOfChannels.PublishesMediaPlayer(uid));
    }
}

TEST_F(RtcManagerTest, AJoinTheEngineOrTheBackEndRefusesFailsTheTaskWithoutAMediaPlayer) {
    // Id 0 is what the engine refuses here, with -2. The text returned by the task is the same as
    // the one logged.
    auto& refused = Make(0);
    ExpectErrorLog("JoinChannel() called error code = -2");
    EXPECT_EQ(Await(refused.JoinChannel(Group, true, 0)), "JoinChannel() called error code = -2");
    EXPECT_EQ(refused.MediaPlayer(), nullptr);

    auto& unknown = Make(static_cast<std::uint32_t>(accountId));
    const auto outcome = Await(unknown.JoinChannel("ulvane_room_999999", true, accountId));
    EXPECT_NE(outcome, "");
    // The text does not mention JoinChannel(), so this failure arose before the engine was asked:
    // no token was issued for the unknown room, and the hub holds none for the account.
    EXPECT_EQ(outcome.find("JoinChannel()"), std::string::npos) << outcome;
    EXPECT_EQ(unknown.MediaPlayer(), nullptr);
    EXPECT_TRUE(hubOfChannels.TokenOf(static_cast<std::uint32_t>(accountId)).empty());
}

TEST_F(RtcManagerTest, CommandsTravelOnOneStreamIntoTheOtherSidesRouter) {
    auto& singer = Make(1);
    auto& listener = Make(2);
    // 0 means that there is no stream yet; one exists once the join has succeeded.
    EXPECT_EQ(singer.StreamId(), 0);
    // Before the join nothing goes out, and that is only logged.
    singer.SendStreamCommand(RTCStreamCommand::LrcTime, RTCStreamMessageLrcTimeData{.lrcId = "0"});
    EXPECT_EQ(LoggedSince(Platform::LogLevel::Warning).back(), "SendStreamCommand called returned: ret = -8");
    ASSERT_EQ(Await(singer.JoinChannel(Group, true, 1)), "");
    ASSERT_EQ(Await(listener.JoinChannel(Group, false, 2)), "");

    std::vector<std::pair<RTCStreamMessageInfo, RTCStreamMessageLrcTimeData>> heard;
    const auto handler = std::make_shared<RTCStreamCommandActionOf<RTCStreamMessageLrcTimeData>>(
        [&](const RTCStreamMessageInfo& info, const RTCStreamMessageLrcTimeData& data) {
            heard.emplace_back(info, data);
        });
    listener.RegisterCommand(RTCStreamCommand::LrcTime, handler);
    const int stream = singer.StreamId();
    EXPECT_NE(stream, 0);
    singer.SendStreamCommand(RTCStreamCommand::LrcTime, RTCStreamMessageLrcTimeData{"445", 200000, 1500});
    singer.SendStreamCommand(RTCStreamCommand::LrcTime, RTCStreamMessageLrcTimeData{"445", 200000, 2500});
    // The id is unchanged after two sends, so the stream is reused and not opened anew for each
    // command.
    EXPECT_EQ(singer.StreamId(), stream);
    // Nothing arrives between frames.
    Platform::MainScheduler::Instance().RunPending();
    // The clock has not moved, so the listener's frame timer is not due and both messages are
    // still queued in its engine.
    EXPECT_TRUE(heard.empty());
    Frames(2);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first.remoteUid, 1u);
    // The connection is the listener's own, with uid 2, while remoteUid names the sender.
    EXPECT_EQ(heard[0].first.connection, (RtcConnection{Group, 2}));
    EXPECT_EQ(heard[0].first.streamId, stream);
    EXPECT_EQ(heard[0].second.time, 1500);
    EXPECT_EQ(heard[1].second.time, 2500);

    // A handler is identified by its address. The shared pointer keeps it alive in this test, so
    // the unchanged count below comes from the removal and not from the handler's end.
    listener.UnRegisterCommand(RTCStreamCommand::LrcTime, handler.get());
    singer.SendStreamCommand(RTCStreamCommand::LrcTime, RTCStreamMessageLrcTimeData{"445", 200000, 3500});
    Frames(2);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(RtcManagerTest, TheSecondConnectionJoinsUnderTheChorusIdAndPublishesTheAccompanimentOnly) {
    auto& lead = Make(static_cast<std::uint32_t>(accountId));
    const auto joins = std::make_shared<JoinRecorder>();
    lead.SetCallback(joins);
    ASSERT_EQ(Await(lead.JoinChannel(Group, true, accountId)), "");
    // The join success is an event like the others and reaches the callback with the next frame.
    Frames();
    ASSERT_EQ(joins->joined.size(), 1u);

    std::optional<RtcConnection> music;
    // The connection is the result of the coroutine, so it is stored from inside and the test
    // polls until it is there. The media player's id can be read because the first join has
    // already created the player.
    lifetime.Start([&]() -> Task<> {
        music = co_await lead.JoinChannelEx({.publishMicrophone = false,
                                             .publishMediaPlayer = true,
                                             .mediaPlayerId = lead.MediaPlayer()->Id(),
                                             .clientRole = ClientRole::Broadcaster});
    });
    ASSERT_TRUE(PollUntil([&] { return music.has_value(); }, 15));
    // The id from the chorus grant lies 1000000 above the account's: account 1 becomes 1000001.
    const auto chorusUid = static_cast<std::uint32_t>(1000000 + accountId);
    EXPECT_EQ(*music, (RtcConnection{Group, chorusUid}));
    EXPECT_EQ(Bodies("karaoke/room/token/chorus").size(), 1u);
    EXPECT_TRUE(hubOfChannels.PublishesMediaPlayer(chorusUid));
    EXPECT_FALSE(hubOfChannels.PublishesMicrophone(chorusUid));
    Frames();
    ASSERT_EQ(joins->joined.size(), 2u);
    EXPECT_EQ(joins->joined[1], *music);

    EXPECT_EQ(lead.MuteRemoteAudioStream(chorusUid, true), 0);
    // Ends just the second connection: the chorus id loses its token in the hub, while the
    // account's own connection keeps the one it joined with.
    EXPECT_EQ(lead.LeaveChannelEx(*music), 0);
    EXPECT_TRUE(hubOfChannels.TokenOf(chorusUid).empty());
    EXPECT_FALSE(hubOfChannels.TokenOf(static_cast<std::uint32_t>(accountId)).empty());
}

TEST_F(RtcManagerTest, AnExpiryWarningRenewsTheTokenFromTheBackEnd) {
    const auto uid = static_cast<std::uint32_t>(accountId);
    auto& manager = Make(uid);
    ASSERT_EQ(Await(manager.JoinChannel(Group, false, accountId)), "");
    // Kept for comparison, since a renewal shows as a different token held by the hub for the same
    // uid.
    const auto first = hubOfChannels.TokenOf(uid);
    Bodies("karaoke/room/token/create");
    // The warning is queued, delivered by the next frame, and answered with a new request to the
    // back end, so the test has to poll for the result.
    hubOfChannels.WarnTokenExpiry(uid);
    Frames();
    ASSERT_TRUE(PollUntil([&] { return hubOfChannels.TokenOf(uid) != first; }, 15));
    EXPECT_FALSE(hubOfChannels.TokenOf(uid).empty());
    // One request for the join and one for the renewal.
    EXPECT_EQ(Bodies("karaoke/room/token/create").size(), 2u);
}

TEST_F(RtcManagerTest, DestroyLeavesAndReleasesOnceAndLaterEventsReachNobody) {
    const auto uid = static_cast<std::uint32_t>(accountId);
    auto& manager = Make(uid);
    // A second user in the same channel, there to show that destroying the first manager leaves
    // others connected.
    auto& other = Make(uid + 1);
    const auto joins = std::make_shared<JoinRecorder>();
    manager.SetCallback(joins);
    ASSERT_EQ(Await(manager.JoinChannel(Group, true, accountId)), "");
    ASSERT_EQ(Await(other.JoinChannel(Group, true, accountId + 1)), "");

    // No frame has run since the join, so its success event is still queued. The empty list
    // further down shows that it is dropped and not delivered late.
    manager.Destroy();
    EXPECT_EQ(manager.RtcEngine(), nullptr);
    EXPECT_EQ(manager.MediaPlayer(), nullptr);
    EXPECT_TRUE(hubOfChannels.TokenOf(uid).empty());
    EXPECT_FALSE(hubOfChannels.TokenOf(uid + 1).empty());
    // A second Destroy does nothing more, and Init does not bring the engine back: the preset call
    // still answers NotInitialised. The other calls have to cope with the missing engine as well.
    manager.Destroy();
    manager.Init();
    manager.SwitchRole(1, true);
    EXPECT_EQ(manager.SetAudioEffectPreset(1), Platform::ChannelError::NotInitialised);
    manager.SendStreamCommand(RTCStreamCommand::LrcTime, RTCStreamMessageLrcTimeData{});
    // Gives anything still queued a chance to arrive before the list is checked.
    Frames(2);
    EXPECT_TRUE(joins->joined.empty());
    // The remaining user still runs, and the manager's end changes nothing more.
    managers.front().reset();
    Frames();
    EXPECT_FALSE(hubOfChannels.TokenOf(uid + 1).empty());
}

TEST_F(RtcManagerTest, PresetsFollowTheSheetsOrderWithEverythingElseRhythmAndBlues) {
    using Platform::VoicePreset;
    auto& manager = Make(1);
    // 0 to 7 each have a preset of their own. 8 and -1 both end at RhythmAndBlues, which is where
    // an index outside that range goes.
    const std::pair<int, VoicePreset> cases[] = {{0, VoicePreset::Off},
                                                 {1, VoicePreset::Ktv},
                                                 {2, VoicePreset::VocalConcert},
                                                 {3, VoicePreset::Studio},
                                                 {4, VoicePreset::Phonograph},
                                                 {5, VoicePreset::Spacial},
                                                 {6, VoicePreset::Ethereal},
                                                 {7, VoicePreset::Popular},
                                                 {8, VoicePreset::RhythmAndBlues},
                                                 {-1, VoicePreset::RhythmAndBlues}};
    for (const auto& [index, preset] : cases) {
        EXPECT_EQ(manager.SetAudioEffectPreset(index), 0);
        // Read back from the engine's microphone path, so it checks what was set there and not
        // just that the call returned 0.
        EXPECT_EQ(manager.RtcEngine()->Microphone().Preset(), preset) << index;
    }
    // 0, 2, 5 and 10 count as earphones, while 1, 3 and -1 do not. The values alternate at the
    // start, so a flag that is never reset would be noticed.
    for (const auto& [route, earphone] : std::initializer_list<std::pair<int, bool>>{
             {0, true}, {1, false}, {2, true}, {3, false}, {5, true}, {10, true}, {-1, false}}) {
        manager.OnAudioRoutingChanged(route);
        EXPECT_EQ(manager.IsEarphone(), earphone) << route;
    }
}

TEST_F(RtcManagerTest, TheRecordingIsCopiedIntoAFolderMadeForItOrBesideTheDataAsTheDefaultName) {
    const auto data = folder.Path() / "data";
    // A relative path is placed under the data folder and an absolute one is used as it stands.
    // The folders "record" and "elsewhere" are not made by the test, so the copy has to create
    // them.
    for (const auto& [configured, target] :
         {std::pair<std::string, std::filesystem::path>{"record/tempaudio.aac", data / "record" / "tempaudio.aac"},
          {"", data / "kg_record.aac"},
          {(folder.Path() / "elsewhere" / "take.aac").string(), folder.Path() / "elsewhere" / "take.aac"}}) {
        SCOPED_TRACE(configured);
        managers.clear();
        MakeRoom(0, 0, configured);
        auto& manager = Make(1);
        // Stands in for a recording: the test writes the temporary file itself, at the path the
        // manager copies from.
        std::ofstream(RtcManager::TempRecordPath(), std::ios::binary) << "first take";
        ASSERT_TRUE(manager.GenerateAudioRecord());
        // Shorter than the first take, so the comparison fails if the target keeps its old content
        // or a tail of it.
        std::ofstream(RtcManager::TempRecordPath(), std::ios::binary) << "second";
        ASSERT_TRUE(manager.GenerateAudioRecord());
        EXPECT_EQ(ReadFile(target), "second");
        manager.ClearTempAudioRecord();
        EXPECT_FALSE(std::filesystem::exists(RtcManager::TempRecordPath()));
    }
    // Without a recording there is nothing to copy; that is logged.
    ExpectErrorLog("GenerateAudioRecord");
    // The manager from the last round is still there, but its temporary file was cleared, so the
    // copy has no source and returns false.
    EXPECT_FALSE(managers.front()->GenerateAudioRecord());
}

}  // namespace
}  // namespace Ulvane::Testing
