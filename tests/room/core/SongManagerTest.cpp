/*
 * Runs the song manager against a local sandbox server, with a hand-driven clock and fakes that
 * log the calls made to the audio channel and the music player. A pushed "/song/update" makes the
 * manager request the queue, apply the answer, post notifications and send a report to the debug
 * log. The tests read the request bodies the server received, the recorded posts and the fakes'
 * logs, and compare them as ordered lists. Since the answers arrive asynchronously, a test has to
 * wait for the refresh before it looks at the manager's state.
 */
#include "room/core/ManagersFixture.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"

#include "room/api/ChooseSongRequest.h"
#include "room/api/OnlinePlayerCountRequest.h"
#include "room/api/SongTopRequest.h"
#include "support/LogGuard.h"

#include <httplib.h>

namespace Ulvane::Testing {
namespace {

class FakeChannel final : public ISongChannel {
public:
    void EnableInEarMonitoring(bool enabled, int filters) override {
        calls.push_back("ear " + std::to_string(enabled) + " " + std::to_string(filters));
    }
    int SetAudioEffectPreset(int index) override {
        calls.push_back("preset " + std::to_string(index));
        return 0;
    }
    std::vector<std::string> calls;
};

class FakePlayer final : public IMusicPlayer {
public:
    // Writes into the factory's list instead of one of its own, so the log outlives the player and
    // shows the calls of successive players in one sequence. The factory must outlive its players.
    explicit FakePlayer(std::vector<std::string>& calls) : _calls(calls) {}
    void SetCallback(std::weak_ptr<BaseMusicPlayerCallback>) override { _calls.emplace_back("callback"); }
    void Prepare(ChoosenSongItem item) override { _calls.push_back("prepare " + std::to_string(item.song.id)); }
    void Destroy() override { _calls.emplace_back("destroy"); }
    void Stop() override { _calls.emplace_back("stop"); }
    void OnReceiveStreamPlayMusic() override { _calls.emplace_back("play"); }
    void ClearPlayerEventHandler() override { _calls.emplace_back("clear"); }
    bool IsAccompaniment() const override { return _accompaniment; }
    void ToggleOrigin() override {
        _accompaniment = !_accompaniment;
        _calls.emplace_back("toggle");
    }
    void SetMusicVolume(int volume) override { _calls.push_back("music " + std::to_string(volume)); }
    void SetMicVolume(int volume) override { _calls.push_back("mic " + std::to_string(volume)); }
    void SetAudioMixingPitch(int pitch) override { _calls.push_back("pitch " + std::to_string(pitch)); }
    void SwitchRole(int role, bool) override { _calls.push_back("role " + std::to_string(role)); }

private:
    std::vector<std::string>& _calls;
    // Each new player starts on the accompaniment, so a "toggle" soon after its creation means it
    // was moved to the other track.
    bool _accompaniment = true;
};

class FakeFactory final : public IMusicPlayerFactory {
public:
    std::unique_ptr<IMusicPlayer> CreateMusicPlayer(bool chorus, int role, int nextSongType) override {
        calls.push_back(std::string(chorus ? "chorus" : "solo") + " role " + std::to_string(role) + " next " +
                        std::to_string(nextSongType));
        return std::make_unique<FakePlayer>(calls);
    }
    std::vector<std::string> calls;
};

std::string SongOf(const Notification& notification) {
    // The name is tested first because the user count is recognised by name alone; the rest are
    // told apart by the type of their data. A song notification without a song gives "none", which
    // is how an emptied queue shows up as "current none".
    if (notification.Name == RoomInfoManager::UpdateRoomUserCount) {
        return "online";
    }
    if (const auto* answer = notification.Data<ChoosenSongListRequestResonse>()) {
        return "list " + std::to_string(answer->total);
    }
    const auto* song = notification.Data<ChoosenSongItem>();
    const auto id = song ? std::to_string(song->song.id) : "none";
    return (notification.Name == SongManager::EndOfSongNotification ? "end " : "current ") + id;
}

class SongManagerTest : public ManagersFixture {
protected:
    void SetUp() override {
        ManagersFixture::SetUp();
        MakeManagers(1);
    }

    void MakeManagers(int roomType) {
        // The song manager is built on *room, so it has to go before the assignment below destroys
        // the old room.
        songs.reset();
        room = std::make_unique<RoomInfoManager>(
            *im, scene,
            GetRoomInfoResult{
                .id = RoomId, .scene = "Default", .owner_id = accountId, .room_type = roomType, .owner_online = true},
            RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        songs = std::make_unique<SongManager>(*room, channel, *im, scene, factory);
    }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test body runs
    // on after a song was refused.
    void Choose(int song) { ASSERT_EQ(Ask<ChooseSongResponse>(ChooseSongRequest(RoomId, song)), ""); }

    // An announcement at `at` seconds on the clock.
    void UpdateAt(double at) {
        // Advance takes a difference, so the absolute time is converted first: going from 3.0 to
        // 3.6 advances the clock by 0.6. Times within a test must therefore rise.
        clock.Advance(at - clock.Now());
        Push("/song/update");
    }
    // Waits for `count` queue requests in all, and for the answer of the last to be applied.
    void WaitForRefreshes(std::size_t count) {
        // The request alone does not show that its answer was applied, hence the second wait for
        // the report in the debug log. Failed refreshes are reported as well, so this works for
        // them too. Both counts run from the start of the test, so dropped announcements must not
        // be included.
        ASSERT_TRUE(PollUntil([&] { return Bodies("karaoke/song/list").size() >= count; }));
        ASSERT_TRUE(PollUntil([&] { return Bodies("main/event/debug/log").size() >= count; }));
    }

    // Members are destroyed in reverse order, so songs goes first, while the room, factory and
    // channel it was given still exist.
    FakeChannel channel;
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
};

TEST_F(SongManagerTest, AnnouncementsAreDroppedWithinOneAndAHalfSecondsAndPostInOrder) {
    std::vector<std::string> gifts;
    PostRecorder posts({SongManager::EndOfSongNotification, SongManager::CurrentSongChangeNotification,
                        SongManager::ChoosenSongListChangeNotification, RoomInfoManager::UpdateRoomUserCount},
                       [&](const Notification& notification) {
                           // Captured at the moment of each post, not afterwards, with -1 for a
                           // gift that is not known yet; this is what proves the order of loading
                           // and posting.
                           gifts.push_back(std::to_string(songs->SelectedGiftId().value_or(-1)) + "/" +
                                           std::to_string(songs->ChorusSelectedGiftId().value_or(-1)));
                           return SongOf(notification);
                       });
    EXPECT_FALSE(songs->SelectedGiftId());
    Choose(1001);
    Choose(1002);

    UpdateAt(1.0);  // before the clock reached 1.5 s
    UpdateAt(2.0);
    WaitForRefreshes(1);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"current 1001", "list 2"}));
    EXPECT_EQ(gifts, (std::vector<std::string>{"3/4", "3/4"})) << "the gifts are known before anything is posted";
    EXPECT_EQ(songs->songTotal(), 2);
    EXPECT_EQ(songs->ChoosenSongList().size(), 2U);

    UpdateAt(3.0);  // 1 s after the last: dropped
    ASSERT_EQ(Await(songs->DeleteSong(*songs->CurrentSong())), "");
    EXPECT_EQ(songs->CurrentSong()->song.id, 1001) << "a deletion waits for the next announcement";
    // This is 1.6 s after the accepted announcement at 2.0 but only 0.6 s after the dropped one at
    // 3.0. It goes through, so a dropped announcement does not restart the interval.
    UpdateAt(3.6);
    WaitForRefreshes(2);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"current 1001", "list 2", "end 1001", "current 1002", "list 1"}));

    ASSERT_EQ(Await(songs->DeleteSong(*songs->CurrentSong())), "");
    UpdateAt(5.2);
    WaitForRefreshes(3);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"current 1001", "list 2", "end 1001", "current 1002", "list 1",
                                                     "end 1002", "current none", "list 0"}));
    EXPECT_FALSE(songs->CurrentSong());
    // Five announcements led to three requests; those at 1.0 and 3.0 never reached the server.
    EXPECT_EQ(Bodies("karaoke/song/list"), (std::vector<std::string>(3, R"({"room_id":101,"type":1})")));
    EXPECT_TRUE(Bodies("karaoke/room/user/online").empty());
    EXPECT_EQ(
        Bodies("karaoke/song/delete"),
        (std::vector<std::string>{R"({"room_id":101,"song_id":1001,"user_id":)" + std::to_string(accountId) + "}",
                                  R"({"room_id":101,"song_id":1002,"user_id":)" + std::to_string(accountId) + "}"}));
}

TEST_F(SongManagerTest, AReorderIsStoredOnlyWhileTheQueuePanelIsOpen) {
    PostRecorder posts({SongManager::ChoosenSongListChangeNotification, SongManager::CurrentSongChangeNotification},
                       SongOf);
    for (const int song : {1001, 1002, 1003}) {
        Choose(song);
    }
    UpdateAt(2.0);
    WaitForRefreshes(1);
    // Moves 1003 directly behind the current song, so the queue on the server becomes 1001, 1003,
    // 1002 with its length still 3.
    ASSERT_EQ(Ask<EmptyModel>(SongTopRequest(RoomId, 1003, accountId)), "");

    UpdateAt(4.0);  // same length: not stored
    WaitForRefreshes(2);
    EXPECT_EQ(songs->ChoosenSongList()[1].song.id, 1002);

    // The flag changes two things: the request asks for type 0 instead of 1, and the answer is
    // stored and posted even though its length is the same. That accounts for the second "list 3";
    // the refresh at 4.0 posted nothing.
    songs->needAll = true;
    UpdateAt(6.0);
    WaitForRefreshes(3);
    EXPECT_EQ(songs->ChoosenSongList()[1].song.id, 1003);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"current 1001", "list 3", "list 3"}));
    EXPECT_EQ(Bodies("karaoke/song/list"),
              (std::vector<std::string>{R"({"room_id":101,"type":1})", R"({"room_id":101,"type":1})",
                                        R"({"room_id":101,"type":0})"}));
}

TEST_F(SongManagerTest, PausedAnnouncementsAreLostAndChatModeAlsoCountsTheRoom) {
    PostRecorder posts({RoomInfoManager::UpdateRoomUserCount}, SongOf);
    scene->SetCurrentChatMode(1);
    songs->SongPause();
    UpdateAt(2.0);
    songs->SongResume();
    UpdateAt(2.5);  // the paused one was never processed, so this one is
    WaitForRefreshes(1);
    // The user count comes from a request of its own, which WaitForRefreshes does not cover.
    ASSERT_TRUE(PollUntil([&] { return posts.posts.size() == 1; }));
    // Exactly one request: resuming does not make up for the announcement that arrived during the
    // pause.
    EXPECT_EQ(Bodies("karaoke/song/list").size(), 1U);
    EXPECT_EQ(Bodies("karaoke/room/user/online"), (std::vector<std::string>{R"({"room_id":101,"type":1})"}));
}

TEST_F(SongManagerTest, AFailedRefreshChangesNothingAndIsReported) {
    PostRecorder posts({SongManager::CurrentSongChangeNotification}, SongOf);
    Choose(1001);
    httplib::Client client("127.0.0.1", sandbox->Port());
    // Makes the sandbox refuse the first queue request with status 500. The assertion only checks
    // that the sandbox answered this call, not which status it answered with.
    ASSERT_TRUE(client.Post(
        "/sandbox/fault", R"({"path":"song/list","method":"POST","nth":1,"action":"refuse","status":500,"msg":"坏了"})",
        "application/json"));
    UpdateAt(2.0);
    WaitForRefreshes(1);
    EXPECT_TRUE(posts.posts.empty());
    // Song 1001 was chosen on the server, yet the manager still has no current song and a total of
    // 0, as before the refresh.
    EXPECT_FALSE(songs->CurrentSong());
    EXPECT_EQ(songs->songTotal(), 0);
    const auto reports = Bodies("main/event/debug/log");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_NE(reports[0].find(R"("succeed":false)"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("坏了"), std::string::npos) << reports[0];
}

TEST_F(SongManagerTest, ThePlayerFollowsTheRoleAndTheSingersSettings) {
    Choose(1001);
    UpdateAt(2.0);
    WaitForRefreshes(1);
    songs->SetAccompaniment(false);  // ignored without a player
    EXPECT_TRUE(songs->Accompaniment());
    // Set while no player exists: the volume is kept and reaches both later players as "music 70",
    // whereas the pitch is back to 0 once a player is created and no "pitch" call is logged.
    songs->SetMusicVolume(70);
    songs->SetMusicPitch(2);

    // Signed in as a guest who neither sings nor sits: an audience player.
    SignIn(2);
    auto& player = songs->CreateMusicPlayer(*songs->CurrentSong(), {}, false);
    EXPECT_EQ(&player, songs->MusicPlayer());
    EXPECT_EQ(songs->MusicPitch(), 0);
    PostRecorder tracks({SongManager::PlayerAudioTrackChange}, [](const Notification& n) { return n.Name; });
    // The second call asks for the track already playing, so it neither toggles the player nor
    // posts again.
    songs->SetAccompaniment(false);
    songs->SetAccompaniment(false);
    EXPECT_EQ(tracks.posts.size(), 1U);
    EXPECT_TRUE(songs->ToggleOrigin()) << "back to the accompaniment";
    songs->DestoryMusicPlayer();
    EXPECT_EQ(songs->MusicPlayer(), nullptr);

    // A seated guest broadcasts, and the new player takes the chosen track at once.
    songs->CreateMusicPlayer(*songs->CurrentSong(), {}, true);
    // The two toggles before "destroy" come from SetAccompaniment(false) and ToggleOrigin. The
    // last one moves the fresh player off the accompaniment, so the choice made with
    // SetAccompaniment outlasts both the later ToggleOrigin and the old player. Role 2 and role 1
    // differ only by the last argument of CreateMusicPlayer, and "mic 100" is the volume when none
    // was set.
    EXPECT_EQ(factory->calls, (std::vector<std::string>{"solo role 2 next 0", "callback", "prepare 1001", "mic 100",
                                                        "music 70", "toggle", "toggle", "destroy", "solo role 1 next 0",
                                                        "callback", "prepare 1001", "mic 100", "music 70", "toggle"}));

    songs->SetEarMonitoring(true);
    songs->SetAudioEffect(5);
    // These settings go to the channel rather than the player; the first 1 is the enabled flag as
    // text, the second the filter value the manager passes along.
    EXPECT_EQ(channel.calls, (std::vector<std::string>{"ear 1 1", "preset 5"}));
}

}  // namespace
}  // namespace Ulvane::Testing
