/*
 * Drives LivebroadcastSongPresenter with announced songs, readiness, positions and endings, and
 * checks what that leaves in the journal, the toasts, the alerts and the deletion requests. Each
 * test starts with a presenter in a room the signed-in account owns, and MakeRoom replaces it
 * where another owner is needed. A song goes into the queue with Choose, is announced as current,
 * and then the presenter is told of the change. Run moves time on, so delays are checked just
 * before and just after they end.
 */
#include "live/LivebroadcastSongPresenter.h"
#include "room/core/ILiveEngine.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/stage/SongStageFixture.h"

#include "platform/base/MainScheduler.h"
#include "room/api/ChooseSongRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>

namespace Ulvane::Testing {
namespace {

// The live singing presenter over the stage's managers in a live room.
class LiveSongPresenterTest : public SongStageFixture {
protected:
    // The base has to be set up first, because the room takes accountId from it. The 100 seconds
    // pass before the presenter is built, so it does not live through them.
    void SetUp() override {
        SongStageFixture::SetUp();
        clock.Advance(100);
        MakeRoom({.owner_id = accountId, .owner_online = true});
    }
    // Destroy comes before the reset because the reset only gives up this fixture's share of the
    // presenter. On the first MakeRoom there is no presenter yet.
    void DropStage() override {
        if (presenter) {
            presenter->Destroy();
        }
        presenter.reset();
    }
    // The room type is overwritten whatever the description says. The journal is cleared last, so
    // that entries made while building do not reach a test's expectations.
    void MakeRoom(GetRoomInfoResult description) {
        Drop();
        description.room_type = LiveRoom;
        MakeManagers(std::move(description));
        presenter = std::make_shared<LivebroadcastSongPresenter>(StageRoom());
        journal.clear();
    }

    // Returns a tenth of a second after the change delay has ended, so the new song is already
    // being prepared when the caller goes on.
    void SongChangesTo(int current) {
        Announce(current);
        presenter->OnLivebroadcastSongChanged();
        Run(LivebroadcastSongPresenter::SongChangeSeconds + 0.1);
    }

    std::shared_ptr<LivebroadcastSongPresenter> presenter;
};

TEST_F(LiveSongPresenterTest, ASongChangeNeedsNoChannelPlayerAndWaitsHalfASecondWhenAPlayerExists) {
    Choose(1001);
    Choose(1002);
    channel->mediaPlayer = false;
    Announce(1001);
    presenter->OnLivebroadcastSongChanged();
    Platform::MainScheduler::Instance().RunPending();
    EXPECT_EQ(journal, (Journal{"solo player", "prepare 1001"})) << "the first player does not wait";
    EXPECT_EQ(presenter->CurrentSong.Value()->song.id, 1001);

    ASSERT_EQ(Await(songs->DeleteSong(*songs->CurrentSong())), "");
    journal.clear();
    Announce(1002);
    presenter->OnLivebroadcastSongChanged();
    // 0.4 seconds fall short of the half second, so only the old player's stop is journaled. At
    // 0.6 seconds in total the old player is destroyed and the new one prepares 1002.
    Run(0.4);
    EXPECT_EQ(journal, (Journal{"stop"}));
    Run(0.2);
    EXPECT_EQ(journal, (Journal{"stop", "destroy", "solo player", "prepare 1002"}));
}

TEST_F(LiveSongPresenterTest, AFinishedSongIsDeletedFiveSecondsLaterOnlyWhileItIsStillCurrent) {
    Choose(1001);
    Choose(1002);
    Choose(1003);
    SongChangesTo(1001);
    journal.clear();
    presenter->OnMusicCompleted();
    EXPECT_TRUE(journal.empty()) << "the singer keeps the role; there is no stage to cue";
    // The deletion has to fall between 4.9 and 5.1 seconds after the completion.
    Run(4.9);
    EXPECT_FALSE(Journaled("stop"));
    Run(0.2);
    EXPECT_TRUE(Journaled("stop"));
    EXPECT_EQ(Deleted(1), (std::vector<int>{1001}));

    // 1002 ends and is skipped within the five seconds: 1003, current by then, stays.
    SongChangesTo(1002);
    presenter->OnMusicCompleted();
    Run(1);
    // One second into the wait, 1002 is deleted by this skip, so the wait outlives the song it was
    // started for.
    presenter->ChangeTopSong(false);
    EXPECT_EQ(Deleted(2), (std::vector<int>{1001, 1002}));
    SongChangesTo(1003);
    journal.clear();
    // With the second before the skip, these five seconds reach past the end of the wait begun for
    // 1002. The deletion count staying at two shows that 1003 was spared.
    Run(5);
    EXPECT_FALSE(Journaled("stop"));
    Run(0.5);
    EXPECT_EQ(Bodies("karaoke/song/delete").size(), 2U);
}

TEST_F(LiveSongPresenterTest, AFailedDeletionShowsTheBackEndsMessage) {
    Choose(1001);
    SongChangesTo(1001);
    httplib::Client client("127.0.0.1", sandbox->Port());
    ASSERT_TRUE(client.Post(
        "/sandbox/fault",
        R"({"path":"song/delete","method":"POST","nth":1,"action":"refuse","status":500,"msg":"歌曲已被删除"})",
        "application/json"));
    presenter->ChangeTopSong(false);
    // The refusal comes back from the sandbox in real time, so the test polls and pumps the
    // scheduler instead of moving the clock.
    EXPECT_TRUE(PollUntil([&] {
        Platform::MainScheduler::Instance().RunPending();
        return !prompter->toasts.empty();
    }));
    EXPECT_EQ(prompter->toasts, (std::vector<std::string>{"歌曲已被删除"}));
}

TEST_F(LiveSongPresenterTest, TheOwnerIsAskedOnceAboutAVanishedSingerEvenWhileAway) {
    MakeRoom({.owner_id = accountId, .owner_online = false});
    EXPECT_TRUE(presenter->IsCheckMusicPlayState()) << "the live owner watches also while offline";
    Choose(1001);
    Choose(1002);
    SongChangesTo(1001);
    presenter->OnResourceReady({}, Lines({{1000, 3000}}));
    // The alert is due between 28 and 32.1 seconds after readiness when no position arrives.
    Run(28);
    EXPECT_TRUE(prompter->asked.empty());
    Run(4.1);
    ASSERT_EQ(prompter->asked.size(), 1U);
    EXPECT_EQ(prompter->asked[0]->text, "当前演唱者已掉线，是否切换到下一首歌？");
    presenter->OnMusicPositionChanged(1500);
    EXPECT_EQ(prompter->Showing(), 0U) << "the singer is back";

    // The position of 1500 closed the first alert and started the wait afresh, so another 32.1
    // silent seconds bring the second.
    Run(32.1);
    ASSERT_EQ(prompter->asked.size(), 2U);
    // Meanwhile the queue moved on: "切换" names 1001, which is no longer current.
    ASSERT_EQ(Await(songs->DeleteSong(*songs->CurrentSong())), "");
    Announce(1002);
    prompter->Tap(true);
    Run(1);
    EXPECT_EQ(Bodies("karaoke/song/delete").size(), 1U) << "only the test's own deletion";
    Run(40);
    EXPECT_EQ(prompter->asked.size(), 2U) << "no readiness since: no second alert";

    presenter->Destroy();
    presenter->CheckMusicPlayState();
    EXPECT_FALSE(presenter->IsCheckMusicPlayState()) << "never restarted after the end";

    MakeRoom({.owner_id = Stranger, .owner_online = true});
    EXPECT_FALSE(presenter->IsCheckMusicPlayState()) << "the audience does not watch";
}

TEST_F(LiveSongPresenterTest, PhasesReachTheRoomOnceEachWithoutCues) {
    std::vector<int> actions;
    Platform::Lifetime owner;
    // The callback writes to actions by reference. Declared before owner, the vector outlives the
    // lifetime that the registration is given.
    room->RegisterMusicPlayStateAction(owner, [&](int state) { actions.push_back(state); });
    presenter->OnResourceReady({}, Lines({{1000, 3000}, {9000, 10'000}}));
    Platform::MainScheduler::Instance().RunPending();
    for (const int position : {500, 600, 1500, 5000, 9500, 10'000, 10'100}) {
        presenter->OnMusicPositionChanged(position);
        journal.push_back(std::string("sung ") + (scene->IsSongSing() ? "yes" : "no"));
    }
    // Seven positions make two reports, as staying in a phase reports nothing new. The song counts
    // as sung up to the end of the last line, so 9500 still says yes and 10,000 says no.
    EXPECT_EQ(actions, (std::vector<int>{1, 3}));
    EXPECT_EQ(journal, (Journal{"sung yes", "sung yes", "sung yes", "sung yes", "sung yes", "sung no", "sung no"}));
    EXPECT_EQ(presenter->CurrentLyricsState(), LyricsState::AfterLastLine);

    // The live reading: a position inside the last line has no phase.
    const std::optional<ChoosenSongItem> lyrical = ChoosenSongItem{.song = {.id = 5}};
    // Each pair is a start and an end. The gap from 3000 to 4000 still reads as Singing at 3500,
    // while the one from 6000 to 13,000 is a Break at 7000. An end belongs to what follows: 15,000
    // is already AfterLastLine.
    const auto three = Lines({{1000, 3000}, {4000, 6000}, {13'000, 15'000}});
    const auto one = Lines({{1000, 4000}});
    struct Case {
        const LyricsModel& lyrics;
        std::int64_t position;
        LyricsState state;
    };
    for (const auto& [lyrics, position, state] : std::vector<Case>{
             {three, 500, LyricsState::BeforeFirstLine},
             {three, 2000, LyricsState::Singing},
             {three, 3500, LyricsState::Singing},
             {three, 7000, LyricsState::Break},
             {three, 14'000, LyricsState::None},
             {three, 15'000, LyricsState::AfterLastLine},
             {one, 999, LyricsState::BeforeFirstLine},
             {one, 2000, LyricsState::None},
             {one, 4000, LyricsState::AfterLastLine},
         }) {
        EXPECT_EQ(LyricsStateAt(lyrical, &lyrics, position, false), state) << position;
    }
    presenter->OnResourceReady({}, three);
    Platform::MainScheduler::Instance().RunPending();
    // Singing is entered first, so None at 14,000 is a real change and not a value left from the
    // start.
    presenter->OnMusicPositionChanged(2000);
    presenter->OnMusicPositionChanged(14'000);
    EXPECT_EQ(presenter->CurrentLyricsState(), LyricsState::None) << "the presenter reads it so";
}

TEST_F(LiveSongPresenterTest, GiftsToTheSingerAddUpAcrossSongs) {
    // Gift 1 adds its price of 5. Gift 2 has the same price but another gift_type and adds 50.
    // Outfit 31 adds 30 for a price of 3, although its gift_type is that of gift 1.
    gifts = List<GiftItem>{{.info = {.id = 1, .price = 5, .gift_type = 1}},
                           {.info = {.id = 2, .price = 5, .gift_type = 2}},
                           {.info = {.id = 31, .price = 3, .gift_type = 1}}};
    Choose(1001);
    Choose(1002);
    SongChangesTo(1001);
    // Returns the running total after the push, not the worth of the single gift.
    const auto send = [&](const char* command, int receiver, std::optional<int> gift, std::optional<int> outfit) {
        PushGift(command, receiver, gift, outfit);
        return presenter->giftScore.Value();
    };
    EXPECT_EQ(send("/gift/send", accountId, 1, std::nullopt), 5);
    EXPECT_EQ(send("/gift/send", accountId, 2, std::nullopt), 55);
    EXPECT_EQ(send("/outfit/send", accountId, std::nullopt, 31), 85);
    EXPECT_EQ(send("/gift/send", Stranger, 1, std::nullopt), 85) << "a gift to someone else";
    ASSERT_EQ(Await(songs->DeleteSong(*songs->CurrentSong())), "");
    SongChangesTo(1002);
    EXPECT_EQ(send("/gift/send", accountId, 1, std::nullopt), 90) << "the score is kept from song to song";
}

TEST_F(LiveSongPresenterTest, BroadcastingGoesThroughThePlayerWhenThereIsOne) {
    presenter->ChangeRoleBroadCaster();
    EXPECT_EQ(journal, (Journal{"role 1 record"}));
    Choose(1001);
    SongChangesTo(1001);
    journal.clear();
    songs->RecordEnable = false;
    presenter->ChangeRoleBroadCaster();
    EXPECT_EQ(journal, (Journal{"player role 1"}));

    journal.clear();
    presenter->Destroy();
    // The player is stopped before it is destroyed, and the channel goes last.
    EXPECT_EQ(journal, (Journal{"stop", "destroy", "channel destroy"}));
    presenter->Destroy();
    EXPECT_EQ(journal.size(), 3U) << "ended once";
}

// The live video engine as the channel manager reaches it.
class FakeLiveEngine final : public ILiveEngine {
public:
    void RegisterUserCommand(std::string_view, const std::shared_ptr<RTCStreamCommand>&) override {}
    void UnRegisterUserCommand(std::string_view, const RTCStreamCommand*) override {}
    void SwitchRole(int, bool) override {}
    // Only a weak reference is kept, so the recorder's life stays with the test and an empty
    // callback makes lock return null.
    void SetCallback(std::weak_ptr<RtcManager::Callback> callback) override { joins = std::move(callback); }
    void SetAudioVolumeCallback(std::weak_ptr<RtcManager::AudioVolumeCallback>) override {}
    std::weak_ptr<RtcManager::Callback> joins;
};

struct JoinRecorder final : RtcManager::Callback {
    void JoinChannelSuccess(const RtcConnection&) override {}
};

TEST_F(LiveSongPresenterTest, TheChorusPlayersJoinReceiverGoesToTheLiveEngine) {
    FakeLiveEngine live;
    // The engine is registered by bare pointer to a local, so it has to be withdrawn before the
    // test returns.
    ILiveEngine::SetCurrent(&live);
    RtcManager rtc(*room);
    const auto recorder = std::make_shared<JoinRecorder>();
    rtc.SetCallback(recorder);
    EXPECT_EQ(live.joins.lock(), recorder) << "the live engine does the joining";
    // The recorder is still alive here, so a null lock can only mean that the empty callback was
    // passed on.
    rtc.SetCallback({});
    EXPECT_EQ(live.joins.lock(), nullptr);
    ILiveEngine::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Ulvane::Testing
