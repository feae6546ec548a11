/*
 * Drives a SingleMusicPlayer through the song manager and checks the events it reports, the stream
 * messages its peers receive and what the media player does. A test makes a room, builds a song
 * entry whose singer is either OwnId or PeerId, makes it current and creates the player, then
 * steps time until an event appears. The singer's id decides the side under test: with OwnId the
 * player plays and publishes, with PeerId it follows the reports of that peer. Event names and
 * lyric positions land in one shared recorder, in separate lists, so whole event sequences can be
 * compared without the stream of positions in between.
 */
#include "room/music/players/PlayerFixture.h"

#include "room/core/RTCStreamCommand.h"
#include "support/LogGuard.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Ulvane::Testing {
namespace {

using SingleMusicPlayerTest = PlayerFixture;

// Event lists are compared whole, so an extra or reordered event fails the test just as a missing
// one does. The song lasts 3 s, which gives the numbers below.
TEST_F(SingleMusicPlayerTest, TheSingerIsReadyAfterTheFloorThenOpensPlaysPublishesAndAnnouncesTheEnd) {
    MakeRoom();
    auto& listener = AddPeer(PeerId);
    const auto song = Entry(2001, OwnId);
    Cache(song, 3);
    MakeCurrent(song);
    // The clock counts seconds while event times are compared in milliseconds. Taken before the
    // player exists, this start makes the floor count from the creation call.
    const auto start = std::llround(clock.Now() * 1000);
    songs->CreateMusicPlayer(song, events, false);
    // No frame has run yet, so "prepare" has to be reported from within the creation call itself.
    EXPECT_EQ(events->events, std::vector<std::string>{"prepare"});

    ASSERT_TRUE(FramesUntil([&] { return events->Has("playing"); }, 3));
    const auto ready = events->TimeOf("ready 2001 lines 2") - start;
    EXPECT_GE(ready, 1500) << "cached files are ready no sooner than the floor";
    // Readiness shows only when a frame is stepped, so it lands somewhat after 1500 ms; 40 ms is
    // the slack for that.
    EXPECT_LT(ready, 1500 + 40);
    EXPECT_EQ(events->events,
              (std::vector<std::string>{"prepare", "ready 2001 lines 2", "opening", "open 3000", "playing"}));
    auto& player = Player<SingleMusicPlayer>();
    EXPECT_EQ(player.Status(), BaseMusicPlayerStatus::Started);
    EXPECT_TRUE(localEngine->IsRemoteMuted(MusicUid) == false);
    EXPECT_TRUE(channels.PublishesMediaPlayer(OwnId)) << "a solo singer publishes the accompaniment";
    EXPECT_TRUE(channels.PublishesMicrophone(OwnId));

    // Reports are due at about 0, 999 and 1998 ms, so 2.1 s is just enough for three, and the last
    // one lies close to 2000.
    RunFor(2.1);
    const auto published = listener.Of(std::string(RTCStreamCommand::LrcTime));
    ASSERT_GE(published.size(), 3U) << "one at the start, then every 999 ms";
    EXPECT_EQ(published[0].data["lrcId"], "2001");
    EXPECT_EQ(published[0].data["duration"], 3000);
    EXPECT_EQ(published[0].from, static_cast<std::uint32_t>(OwnId));
    const auto last = published.back().data["time"].get<std::int64_t>();
    EXPECT_NEAR(last, 2000, 80) << "the position published is what the media player has played";
    ASSERT_FALSE(events->positions.empty());
    EXPECT_NEAR(events->positions.back(), Media().Position(), 90) << "the singer's lyrics follow the own playback";

    // Less than a second of the song is left here, so a limit of 2 s is ample.
    ASSERT_TRUE(FramesUntil([&] { return events->Has("completed"); }, 2));
    const auto ends = listener.Of(std::string(RTCStreamCommand::StreamMusicCompleted));
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_EQ(ends[0].data, (nlohmann::json{{"songId", 2001}, {"userId", OwnId}}));
    EXPECT_EQ(player.Status(), BaseMusicPlayerStatus::IDLE);
    EXPECT_FALSE(player.IsDisplayingLrc());
    EXPECT_FALSE(player.IsSyncingLrc());
    EXPECT_TRUE(prompts.empty()) << "no works outside recording rooms";

    // The song's microphone boost (a setting of 100 is 4 times) ends with its player.
    EXPECT_NEAR(MicrophoneGain(), 4, 1e-4);
    // The song has already completed and the gain was still 4, so completion alone does not
    // restore it; only the destruction does.
    songs->DestoryMusicPlayer();
    EXPECT_NEAR(MicrophoneGain(), 1, 1e-4);
}

TEST_F(SingleMusicPlayerTest, AFailedAccompanimentDownloadIsAPreparationFailure) {
    MakeRoom();
    const auto song = Entry(2002, OwnId);
    Cache(song, 3, false);  // lyrics only; the server has no audio
    MakeCurrent(song);
    songs->CreateMusicPlayer(song, events, false);
    // Waits for a second event of whatever name, so that a wrong outcome ends the wait too and
    // shows up in the comparison below.
    ASSERT_TRUE(FramesUntil([&] { return events->events.size() > 1; }, 3));
    EXPECT_EQ(events->events, (std::vector<std::string>{"prepare", "download error 2002"}));
    // A further second gives a late open the chance to show itself before the state is read.
    RunFor(1);
    EXPECT_EQ(Media().State(), Platform::MediaPlayerState::Idle) << "nothing is opened";
}

TEST_F(SingleMusicPlayerTest, AListenerFollowsOnlyTheSingerAndStopsExtrapolatingAfterASecond) {
    MakeRoom();
    auto& singer = AddPeer(PeerId);
    auto& stranger = AddPeer(OtherId);
    const auto song = Entry(2003, PeerId);
    Cache(song, 3, false);  // a listener fetches only the lyrics
    MakeCurrent(song);
    songs->CreateMusicPlayer(song, events, false);
    ASSERT_TRUE(FramesUntil([&] { return events->Has("playing"); }, 3));
    EXPECT_EQ(events->events, (std::vector<std::string>{"prepare", "ready 2003 lines 2", "playing"}));
    EXPECT_TRUE(events->positions.empty()) << "no position before the singer's first report";

    // Apart from its time, this message matches the singer's below; the sender is what gets it
    // refused.
    stranger.Send("setLrcTime", {{"lrcId", "2003"}, {"duration", 3000}, {"time", 50000}});
    Frames();
    EXPECT_TRUE(events->positions.empty()) << "only the singer moves the lyrics";

    // 10000 lies beyond the duration of 3000 sent with it, and the positions below still run on
    // from it: they are not clamped to the song's length.
    singer.Send("setLrcTime", {{"lrcId", "2003"}, {"duration", 3000}, {"time", 10000}});
    Frames(3);
    ASSERT_FALSE(events->positions.empty());
    // With the three frames before it the report is a little over 300 ms old, so the position
    // shown has to lie between 10300 and 10400.
    RunFor(0.3);
    EXPECT_GE(events->positions.back(), 10300);
    EXPECT_LE(events->positions.back(), 10400) << "extrapolated from the last report by its age";

    // The report's age grows to about 1.4 s, past the one second limit, so the list of positions
    // has to stop growing.
    RunFor(1.0);
    const auto frozen = events->positions.size();
    RunFor(0.5);
    EXPECT_EQ(events->positions.size(), frozen) << "stale reports are not extrapolated";
    singer.Send("setLrcTime", {{"lrcId", "2003"}, {"duration", 3000}, {"time", 12000}});
    Frames(3);
    EXPECT_GT(events->positions.size(), frozen);
    EXPECT_NEAR(events->positions.back(), 12050, 70);

    // Three announcements follow, and the first two are wrong in one point each: the sender, then
    // the userId. Only the last has both right and may count.
    stranger.Send("streamMusicCompleted", {{"songId", 2003}, {"userId", PeerId}});
    Frames();
    EXPECT_FALSE(events->Has("stream completed")) << "the end is the singer's to announce";
    singer.Send("streamMusicCompleted", {{"songId", 2003}, {"userId", OtherId}});
    Frames();
    EXPECT_FALSE(events->Has("stream completed")) << "another singer's song";
    singer.Send("streamMusicCompleted", {{"songId", 2003}, {"userId", PeerId}});
    Frames();
    EXPECT_TRUE(events->Has("stream completed"));
}

TEST_F(SingleMusicPlayerTest, AWaitingSongStartsOnPlayMusicBeforeOrAfterItsFileIsOpen) {
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "playMusic before the open" : "playMusic after the open");
        // Each pass needs a fresh fixture. The framework has run SetUp once before the body and
        // runs TearDown once after it, so this order keeps the calls paired.
        TearDown();
        SetUp();
        MakeRoom();
        auto& admin = AddPeer(OtherId);
        const auto song = Entry(2004, OwnId);
        Cache(song, 3);
        MakeCurrent(song, 1);
        // A new recorder for each pass, or the first pass's "open 3000" and "playing" would
        // satisfy the waits of the second.
        events = std::make_shared<PlayerEvents>();
        songs->CreateMusicPlayer(song, events, false);
        if (early) {
            admin.Send("playMusic", {{"songId", 2004}, {"userId", OwnId}});
            // Half a second stays well under the 1500 ms floor, so the command arrives while
            // nothing is open. It is not remembered: the checks after the open still expect the
            // song to wait.
            RunFor(0.5);
            EXPECT_FALSE(Player<SingleMusicPlayer>().IsPlayMusicReady()) << "no song is held before the open";
        }
        ASSERT_TRUE(FramesUntil([&] { return events->Has("open 3000"); }, 3));
        RunFor(0.5);
        EXPECT_FALSE(events->Has("playing")) << "next-song type 1 waits";
        admin.Send("playMusic", {{"songId", 2005}, {"userId", OwnId}});
        RunFor(0.2);
        EXPECT_FALSE(events->Has("playing")) << "another song";
        admin.Send("playMusic", {{"songId", 2004}, {"userId", OwnId}});
        ASSERT_TRUE(FramesUntil([&] { return events->Has("playing"); }, 1));
        // Bypasses the stream and asks the already playing player to start again, which must add
        // no second "playing".
        songs->MusicPlayer()->OnReceiveStreamPlayMusic();
        Frames();
        EXPECT_EQ(std::ranges::count(events->events, std::string("playing")), 1) << "a song starts once";
    }
}

// Right after a start the media player may still report where the last song stood: the first
// report counts only up to 5000 ms, every later one counts as it comes.
TEST_F(SingleMusicPlayerTest, TheFirstPositionAfterAStartCountsOnlyUpTo5000Ms) {
    // The two values sit on either side of the limit, which is inclusive: 5000 counts, 5001 does
    // not.
    for (const auto& [first, counted] : {std::pair<std::int64_t, bool>{5000, true}, {5001, false}}) {
        SCOPED_TRACE(first);
        TearDown();
        SetUp();
        MakeRoom();
        const auto song = Entry(2006, OwnId);
        Cache(song, 3);
        MakeCurrent(song, 1);
        events = std::make_shared<PlayerEvents>();
        songs->CreateMusicPlayer(song, events, false);
        ASSERT_TRUE(FramesUntil([&] { return events->Has("open 3000"); }, 3));
        auto& player = Player<SingleMusicPlayer>();
        player.OnReceiveStreamPlayMusic();
        Media().Pause();  // so that the only reports are the test's
        // Looks for a position at or beyond the given one, so the check depends neither on the
        // frame that showed it nor on the exact value.
        const auto reached = [&](std::int64_t position) {
            return std::ranges::any_of(events->positions, [&](std::int64_t shown) { return shown >= position; });
        };
        player.OnPositionChanged(first);
        RunFor(0.2);
        EXPECT_EQ(reached(first), counted);
        // In the pass with 5001 the refused report has still used up the first turn, so 7000 is
        // accepted although it is larger.
        player.OnPositionChanged(7000);
        RunFor(0.2);
        EXPECT_TRUE(reached(7000)) << "a later report counts however far it is";
    }
}

// Open answers 0 on success and a different negative code for each refusal. The conditions are set
// up one after another, each cleared before the next, so that one cause at a time explains the
// code.
TEST_F(SingleMusicPlayerTest, OpenRefusesAnAudienceASecondOpenAListenerAndMissingFiles) {
    MakeRoom();
    const auto song = Entry(2006, OwnId);
    MakeCurrent(song, 1);
    songs->CreateMusicPlayer(song, events, false);
    auto& player = Player<SingleMusicPlayer>();
    // Nothing is cached yet. The code differs from the -5 below, where only the lyrics are
    // missing, so the audio is looked at first.
    EXPECT_EQ(player.Open(song), -4);
    Cache(song, 3, false);
    std::filesystem::remove(song.song.GetLyricsPath());
    Cache(song, 3, true);
    std::filesystem::remove(song.song.GetLyricsPath());
    EXPECT_EQ(player.Open(song), -5);
    // Both files are back, which leaves the role as the only reason for the next refusal.
    Cache(song, 3);
    player.SwitchRole(2, true);
    EXPECT_EQ(player.Open(song), -1);
    EXPECT_FALSE(channels.PublishesMediaPlayer(OwnId)) << "an audience publishes nothing";
    player.SwitchRole(1, true);
    player.StartDisplayLrc();
    EXPECT_EQ(player.Open(song), -3);
    player.StopDisplayLrc();
    EXPECT_EQ(player.Open(song), 0);
    ASSERT_TRUE(FramesUntil([&] { return events->Has("open 3000"); }, 3));
    // The song has to be started, not merely opened, before the second Open is tried.
    player.OnReceiveStreamPlayMusic();
    EXPECT_EQ(player.Open(song), -2);
}

TEST_F(SingleMusicPlayerTest, TheTrackToggleReturnsToWhereItWas) {
    MakeRoom();
    const auto song = Entry(2007, OwnId);
    MakeCurrent(song, 1);
    songs->CreateMusicPlayer(song, events, false);
    auto& player = Player<SingleMusicPlayer>();
    EXPECT_TRUE(player.IsAccompaniment()) << "the song manager's track choice is applied at once";
    // The two toggles have to cancel out, leaving the accompaniment on, which is track 0.
    player.ToggleOrigin();
    player.ToggleOrigin();
    EXPECT_TRUE(player.IsAccompaniment());
    EXPECT_EQ(player.AudioTrackIndex(), 0);
}

TEST_F(SingleMusicPlayerTest, ARecordingRoomKeepsEachSongsRecordingInAFileOfItsOwn) {
    MakeRoom(true);
    const auto song = Entry(2008, OwnId);
    Cache(song, 2);
    MakeCurrent(song);
    songs->CreateMusicPlayer(song, events, false);
    // The limit of 6 s covers the 1500 ms floor and the 2 s song.
    ASSERT_TRUE(FramesUntil([&] { return events->Has("completed"); }, 6));
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0].first, "2008 1 records/mine.aac");
    const std::filesystem::path kept = prompts[0].second;
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(kept.parent_path().filename(), "tmp");
    // The recording stays in the tmp folder but under another name than the shared temporary one,
    // and that shared name has to be free again afterwards.
    EXPECT_NE(kept.filename(), RtcManager::TempRecordName);
    EXPECT_FALSE(std::filesystem::exists(RtcManager::TempRecordPath()))
        << "the next song records into a fresh file, not over the prompt's";
}

}  // namespace
}  // namespace Ulvane::Testing
