/*
 * Plays a two-singer song from each of its three sides, the lead, the partner and a listener, on
 * the shared player fixture. Each test makes the room, adds peers for the other devices, caches
 * the song, puts it at the head of the queue and then creates the player through the song manager.
 * Control moves by data-stream commands from the peers and by frames of the manual clock, so
 * frames have to run before the effect of a sent command is checked. Expectations read the
 * recorded events, the commands a peer received and the channel's muting and publishing state.
 */
#include "room/music/players/PlayerFixture.h"

#include "room/core/RTCStreamCommand.h"

namespace Ulvane::Testing {
namespace {

using MultipleMusicPlayerTest = PlayerFixture;

TEST_F(MultipleMusicPlayerTest, TheLeadJoinsTheMusicConnectionWhenThePartnerIsReadyAndStartsAfterTheWait) {
    MakeRoom();
    auto& partner = AddPeer(PeerId);
    auto& stranger = AddPeer(OtherId);
    const auto song = Entry(3001, OwnId, PeerId);
    Cache(song, 4);
    MakeCurrent(song);
    songs->CreateMusicPlayer(song, events, false);
    auto& lead = Player<MultipleMusicPlayer>();
    EXPECT_FALSE(channels.PublishesMediaPlayer(OwnId)) << "the ordinary connection never carries the music";

    // The partner is ready before the lead has even opened its copy.
    partner.Send("chorusReady", nlohmann::json::object());
    ASSERT_TRUE(FramesUntil([&] { return events->Has("open 4000"); }, 3));
    Frames(3);
    EXPECT_EQ(chorusTokens, 1) << "joined at once on the open";
    ASSERT_TRUE(lead.MusicConnection());
    EXPECT_EQ(lead.MusicConnection()->localUid, MusicUid);
    const auto plays = partner.Of(std::string(RTCStreamCommand::ChorusMusicPlay));
    ASSERT_EQ(plays.size(), 1U);
    EXPECT_EQ(plays[0].data, (nlohmann::json{{"songId", 3001}, {"userId", OwnId}, {"localUid", MusicUid}}));
    EXPECT_TRUE(localEngine->IsRemoteMuted(MusicUid)) << "the lead hears its own copy only";
    EXPECT_TRUE(channels.PublishesMediaPlayer(MusicUid));
    EXPECT_FALSE(channels.PublishesMicrophone(MusicUid));

    // Taken up to a few frames after the join itself, which the tolerance of 100 ms below allows
    // for.
    const auto joined = std::llround(clock.Now() * 1000);
    ASSERT_TRUE(FramesUntil([&] { return events->Has("playing"); }, 2));
    EXPECT_NEAR(events->TimeOf("playing") - joined, MultipleMusicPlayer::PLAY_WAIT, 100);

    // Probes are answered with the lead's position, but only the partner's.
    stranger.Send("chorusTestDelay", {{"time", 5}});
    partner.Send("chorusTestDelay", {{"time", 7}});
    Frames(3);
    const auto answers = partner.Of(std::string(RTCStreamCommand::ChorusReplayTestDelay));
    // The stranger asked with 5 and the partner with 7, so a single answer carrying 7 shows which
    // probe was served. The media plays on for three frames, about 100 ms, hence the margin of
    // 110.
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].data["testDelayTime"], 7);
    EXPECT_NEAR(answers[0].data["position"].get<double>(), static_cast<double>(Media().Position()), 110);
    EXPECT_FALSE(partner.Of(std::string(RTCStreamCommand::LrcTime)).empty()) << "the lead publishes the lyrics";

    // The seat's microphone and the stage switch the ordinary connection's role mid-song; the
    // music still goes out once.
    rtc->SwitchRole(1, true);
    rtc->UpdateRecordEnable(true);
    EXPECT_TRUE(channels.PublishesMicrophone(OwnId));
    EXPECT_FALSE(channels.PublishesMediaPlayer(OwnId));

    // This outlasts both the 4 s song and the 20 s a lead waits for a partner, so a wait left
    // running would show up as a second join.
    RunFor(21);
    EXPECT_EQ(chorusTokens, 1) << "one join per song";
    songs->MusicPlayer()->Stop();
    Frames(2);
    EXPECT_FALSE(lead.MusicConnection()) << "the music connection ends with the song";
    EXPECT_FALSE(localEngine->IsRemoteMuted(MusicUid));
}

TEST_F(MultipleMusicPlayerTest, TheLeadWaitsTwentySecondsForAPartnerWhoNeverComes) {
    MakeRoom();
    auto& stranger = AddPeer(OtherId);
    const auto song = Entry(3002, OwnId, PeerId);
    Cache(song, 30);
    MakeCurrent(song);
    songs->CreateMusicPlayer(song, events, false);
    ASSERT_TRUE(FramesUntil([&] { return events->Has("open 30000"); }, 3));
    const auto opened = std::llround(clock.Now() * 1000);
    stranger.Send("chorusReady", nlohmann::json::object());
    // Stops half a second short of the wait; the join must then come within the following second.
    RunFor(19.5);
    EXPECT_EQ(chorusTokens, 0) << "a non-partner's readiness counts for nothing";
    ASSERT_TRUE(FramesUntil([&] { return chorusTokens == 1; }, 1));
    EXPECT_NEAR(std::llround(clock.Now() * 1000) - opened, MultipleMusicPlayer::ChorusUserWaitMs, 100);
}

TEST_F(MultipleMusicPlayerTest, ThePartnerStartsOnTheLeadsWordEvenWhileStillPreparingAndCorrectsItsDrift) {
    MakeRoom();
    auto& lead = AddPeer(PeerId);
    auto& stranger = AddPeer(OtherId);
    const auto song = Entry(3003, PeerId, OwnId);
    Cache(song, 30);
    MakeCurrent(song);
    songs->CreateMusicPlayer(song, events, false);
    auto& partner = Player<MultipleMusicPlayer>();

    stranger.Send("chorusMusicPlay", {{"songId", 3003}, {"userId", PeerId}, {"localUid", MusicUid}});
    Frames(2);
    EXPECT_FALSE(localEngine->IsRemoteMuted(MusicUid)) << "only the lead's word counts";
    // The lead's start comes while this copy is still being prepared.
    lead.Send("chorusMusicPlay", {{"songId", 3003}, {"userId", PeerId}, {"localUid", MusicUid}});
    Frames(2);
    EXPECT_TRUE(localEngine->IsRemoteMuted(MusicUid));
    ASSERT_TRUE(FramesUntil([&] { return events->Has("playing"); }, 3));
    EXPECT_EQ(lead.Of(std::string(RTCStreamCommand::ChorusReady)).size(), 1U);
    const auto probes = lead.Of(std::string(RTCStreamCommand::ChorusTestDelay));
    ASSERT_EQ(probes.size(), 1U) << "one probe goes out at the open";
    EXPECT_TRUE(lead.Of(std::string(RTCStreamCommand::LrcTime)).empty()) << "the partner publishes no lyrics";

    RunFor(1);
    // Were this answer taken, its 5000 ms gap would force a seek and its old stamp would give a
    // delay other than 0.
    stranger.Send("chorusRepalyTestDelay", {{"testDelayTime", BaseMusicPlayer::GetTimeStamp() - 100},
                                            {"time", 0},
                                            {"position", Media().Position() + 5000}});
    Frames(2);
    EXPECT_EQ(partner.NetRtt(), 0) << "only the lead's answers move the partner";

    struct Case {
        const char* name;
        std::int64_t roundTrip;
        std::int64_t offset;  // of the lead's position, carried over the delay, from the partner's
        bool seeks;
    };
    // Half the round trip, in whole ms, is added to the lead's position, and a gap above 40 ms is
    // closed by a seek. In the second row, with own at 1000, 1000 - 41 - 30 = 929 is passed, 61 /
    // 2 = 30 is added back, and 959 is 41 away, so the partner seeks there.
    for (const auto& c : {Case{"40 ms off stays", 61, 40, false}, Case{"41 ms behind seeks", 61, -41, true},
                          Case{"a long delay", 300, 500, true}}) {
        SCOPED_TRACE(c.name);
        const auto own = Media().Position();
        // Called directly rather than sent, so no frame passes between stamp and answer and the
        // results can be compared exactly.
        partner.OnReceivedRepalyTestDelay(BaseMusicPlayer::GetTimeStamp() - c.roundTrip, 0,
                                          own + c.offset - c.roundTrip / 2);
        EXPECT_EQ(partner.NetRtt(), c.roundTrip / 2);
        EXPECT_EQ(partner.DelayWithBrod(), own + c.offset);
        EXPECT_EQ(Media().Position(), c.seeks ? own + c.offset : own);
        RunFor(0.5);
    }
    const auto before = Media().Position();
    lead.Send("chorusRepalyTestDelay",
              {{"testDelayTime", BaseMusicPlayer::GetTimeStamp() - 100}, {"time", 0}, {"position", before + 1000}});
    Frames(2);
    // The stamp was 100 ms old when sent, so half the trip is at least 50; the frames until
    // delivery add the rest.
    EXPECT_GE(partner.NetRtt(), 50);
    EXPECT_LE(partner.NetRtt(), 100);
    EXPECT_NEAR(Media().Position(), before + 1000 + partner.NetRtt(), 70) << "the lead's answer pulls it into step";
    // With the runs above this is still under 20 s since the open, so one more probe is due, not
    // two.
    RunFor(10);
    EXPECT_EQ(lead.Of(std::string(RTCStreamCommand::ChorusTestDelay)).size(), 2U) << "a probe every 10 s";
}

TEST_F(MultipleMusicPlayerTest, AListenerFollowsOnlyTheLead) {
    MakeRoom();
    auto& lead = AddPeer(PeerId);
    auto& partner = AddPeer(OtherId);
    const auto song = Entry(3004, PeerId, OtherId);
    // Lyrics alone are cached here; the listener reports playing without a local sound file.
    Cache(song, 4, false);
    MakeCurrent(song);
    songs->CreateMusicPlayer(song, events, false);
    ASSERT_TRUE(FramesUntil([&] { return events->Has("playing"); }, 3));
    partner.Send("setLrcTime", {{"lrcId", "3004"}, {"duration", 4000}, {"time", 9000}});
    Frames(2);
    EXPECT_TRUE(events->positions.empty());
    lead.Send("setLrcTime", {{"lrcId", "3004"}, {"duration", 4000}, {"time", 2000}});
    Frames(3);
    ASSERT_FALSE(events->positions.empty());
    // The lead's 2000 has moved on with the frames since, so a slightly later position is
    // expected.
    EXPECT_NEAR(events->positions.back(), 2050, 70);
    partner.Send("chorusMusicPlay", {{"songId", 3004}, {"userId", PeerId}, {"localUid", MusicUid}});
    Frames(2);
    EXPECT_FALSE(localEngine->IsRemoteMuted(MusicUid)) << "a listener hears the music connection";
}

}  // namespace
}  // namespace Ulvane::Testing
