/*
 * Exercises the karaoke presenter by feeding it song changes, lyric lines, playback positions,
 * gifts and ownership changes, then comparing what the stage did with an ordered journal of text
 * entries. The fixture supplies the managers, channel, prompter and fake scene, and MakeRoom
 * builds a presenter on top of them for a given role. Delayed behaviour is reached by calling Run
 * with a number of seconds, often just short of a deadline and then just past it. Because the
 * journal accumulates, tests clear it after their setup steps so that an exact comparison covers
 * one action.
 */
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/stage/SongPresenter.h"
#include "room/music/stage/SongStageFixture.h"

#include "platform/base/MainScheduler.h"
#include "room/api/ChooseSongRequest.h"
#include "room/core/IMServerCommand.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Ulvane::Testing {
namespace {

// The karaoke presenter over the stage's managers, with the fake 3D stage.
class SongPresenterTest : public SongStageFixture {
protected:
    void SetUp() override {
        SongStageFixture::SetUp();
        clock.Advance(100);
        // The signed-in account owns the room by default; tests about another role call MakeRoom
        // again with their own description.
        MakeRoom({.owner_id = accountId, .owner_online = true});
    }
    void DropStage() override {
        // No presenter exists before the first MakeRoom, hence the null check.
        if (presenter) {
            presenter->Destroy();
        }
        presenter.reset();
    }

    // Can be called repeatedly within a test: the old stage is dropped before new managers are
    // made, and the journal is emptied last so entries from construction don't reach the
    // expectations.
    void MakeRoom(GetRoomInfoResult description) {
        Drop();
        MakeManagers(std::move(description));
        auto stageRoom = StageRoom();
        stageRoom.stage = stage;
        presenter = std::make_shared<SongPresenter>(std::move(stageRoom));
        journal.clear();
    }

    // The queue moves on to `current`, and the stage with it.
    void SongChangesTo(int current) {
        // The announcement comes first so the queue already names the new song when the presenter
        // is told. The extra tenth of a second carries the run past the presenter's delay, so the
        // change is complete on return.
        Announce(current);
        presenter->OnSongChanged();
        Run(SongPresenter::SongChangeSeconds + 0.1);
    }

    std::shared_ptr<SongPresenter> presenter;
};

TEST_F(SongPresenterTest, ASongChangeNeedsTheChannelAndWaitsHalfASecondWhenAPlayerExists) {
    Choose(1001);
    Choose(1002);
    channel->mediaPlayer = false;
    Announce(1001);
    presenter->OnSongChanged();
    Run(1);
    EXPECT_TRUE(journal.empty()) << "no channel yet: the change is dropped";
    EXPECT_FALSE(presenter->CurrentSong.Value());

    channel->mediaPlayer = true;
    presenter->OnSongChanged();
    // Runs queued work without moving time on, which is what shows that the first player is
    // created with no delay.
    Platform::MainScheduler::Instance().RunPending();
    EXPECT_EQ(journal, (Journal{"ChangeSinger", "solo player", "prepare 1001"})) << "the first player does not wait";
    EXPECT_EQ(presenter->CurrentSong.Value()->song.id, 1001);
    EXPECT_FALSE(presenter->StartCheck());

    Delete(1001);
    journal.clear();
    Announce(1002);
    presenter->OnSongChanged();
    // The old player stops at once, while the rest waits: 0.4 s is still inside the half second,
    // and the further 0.2 s brings the total to 0.6 s, past it.
    Run(0.4);
    EXPECT_EQ(journal, (Journal{"stop"}));
    Run(0.2);
    EXPECT_EQ(journal, (Journal{"stop", "ChangeSinger", "destroy", "solo player", "prepare 1002"}));
}

TEST_F(SongPresenterTest, LyricPhasesFollowLinesOrTimeAlone) {
    // A song with id 0 is judged by time alone: 7999 counts as before the first line and 8000 as
    // singing, although the lyrics passed with it begin at 0.
    const std::optional<ChoosenSongItem> timed = ChoosenSongItem{.song = {.id = 0}};
    const std::optional<ChoosenSongItem> reading = ChoosenSongItem{.song = {.id = 5, .song_type = 3}};
    const std::optional<ChoosenSongItem> lyrical = ChoosenSongItem{.song = {.id = 5}};
    // The two sets differ by one millisecond of silence. From 3000 to 8000 is 5000 ms and makes a
    // break; from 3000 to 7999 is 4999 ms and still counts as singing.
    const auto apart = Lines({{0, 3000}, {8000, 9000}});
    const auto close = Lines({{0, 3000}, {7999, 9000}});
    const auto single = Lines({{1000, 4000}});
    const LyricsModel none;
    struct Case {
        // Held by reference, so the songs above must outlive the table. The std::nullopt row binds
        // to a temporary whose life the brace initialisation extends to that of the array.
        const std::optional<ChoosenSongItem>& song;
        const LyricsModel* lyrics;
        std::int64_t position;
        std::optional<LyricsState> state;
    };
    const Case cases[] = {
        {timed, &apart, 7999, LyricsState::BeforeFirstLine},
        {timed, &apart, 8000, LyricsState::Singing},
        {reading, nullptr, 299'998, LyricsState::Singing},
        {reading, nullptr, 299'999, LyricsState::AfterLastLine},
        {lyrical, &apart, 1000, LyricsState::Singing},
        {lyrical, &apart, 5000, LyricsState::Break},
        {lyrical, &close, 5000, LyricsState::Singing},
        {lyrical, &apart, 8500, LyricsState::Singing},  // inside the last line
        {lyrical, &apart, 9000, LyricsState::AfterLastLine},
        {lyrical, &single, 999, LyricsState::BeforeFirstLine},
        {lyrical, &single, 2000, LyricsState::Singing},
        {std::nullopt, &apart, 5000, LyricsState::Break},
        {lyrical, &none, 5000, std::nullopt},
        {lyrical, nullptr, 5000, std::nullopt},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(LyricsStateAt(test.song, test.lyrics, test.position), test.state) << "at " << test.position;
    }
}

TEST_F(SongPresenterTest, PhaseChangesCueTheSingerOnceEach) {
    presenter->OnResourceReady({}, Lines({{1000, 3000}, {9000, 10'000}}));
    Platform::MainScheduler::Instance().RunPending();
    EXPECT_TRUE(presenter->StartCheck());
    // With lines at 1000–3000 and 9000–10000, 500 greets, 1500 sings, 5000 falls in the 6000 ms
    // gap and idles, 9500 sings again and 10000 idles for good. Positions 600, 2000 and 10100 stay
    // in the phase already reached and add no cue. The song still counts as being sung before the
    // first line and during the break, and stops counting at the end of the last line.
    for (const int position : {500, 600, 1500, 2000, 5000, 9500, 10'000, 10'100}) {
        presenter->OnMusicPositionChanged(position);
        journal.push_back(std::string("sung ") + (scene->IsSongSing() ? "yes" : "no"));
    }
    EXPECT_EQ(journal, (Journal{"Greeting", "sung yes", "sung yes", "Sing", "sung yes", "sung yes", "SingIdle",
                                "sung yes", "Sing", "sung yes", "SingIdle", "sung no", "sung no"}));

    journal.clear();
    presenter->OnResourceReady({}, Lines({{1000, 3000}}));
    Platform::MainScheduler::Instance().RunPending();
    // This is the phase the previous song ended in, so a cue can appear here only if the
    // remembered phase was cleared.
    presenter->OnMusicPositionChanged(10'100);
    EXPECT_EQ(journal, (Journal{"SingIdle"})) << "readiness forgets the phase of the song before";
    EXPECT_EQ(presenter->UpdateAudioProgressEvent.Value(), 10'100);
}

TEST_F(SongPresenterTest, AFinishedSongIsDeletedFiveSecondsLaterOnlyWhileItIsStillCurrent) {
    Choose(1001);
    Choose(1002);
    Choose(1003);
    SongChangesTo(1001);
    journal.clear();
    presenter->OnMusicCompleted();
    EXPECT_EQ(journal, (Journal{"Farewell"})) << "the owner keeps the broadcaster role";
    // 4.9 s and then 0.2 s bracket the five-second deadline.
    Run(4.9);
    EXPECT_FALSE(Journaled("stop"));
    Run(0.2);
    EXPECT_TRUE(Journaled("stop"));
    EXPECT_EQ(Deleted(1), (std::vector<int>{1001}));

    // 1002 ends, and within the five seconds the owner skips it: 1003 must not go with it.
    SongChangesTo(1002);
    presenter->OnMusicCompleted();
    Run(1);
    presenter->ChangeTopSong(false);
    EXPECT_EQ(Deleted(2), (std::vector<int>{1001, 1002}));
    SongChangesTo(1003);
    journal.clear();
    // Together with the one second before the skip and the time spent in SongChangesTo, this
    // passes the deadline set when 1002 ended.
    Run(5);
    EXPECT_FALSE(Journaled("stop"));
    presenter->ChangeTopSong(false);
    EXPECT_EQ(Deleted(3), (std::vector<int>{1001, 1002, 1003}));
    Run(0.5);
    // Counts the requests themselves, so a repeated delete of a song would show up here.
    EXPECT_EQ(Bodies("karaoke/song/delete").size(), 3U);
}

TEST_F(SongPresenterTest, TheOwnerIsAskedAboutASingerWhoVanishes) {
    EXPECT_TRUE(presenter->IsCheckingOwner());
    EXPECT_FALSE(presenter->IsCheckingVirtualHost());
    Choose(1001);
    SongChangesTo(1001);
    presenter->OnResourceReady({}, Lines({{1000, 3000}}));
    Run(28);
    EXPECT_TRUE(prompter->asked.empty()) << "positions may pause for less than 30 s";
    Run(4.1);
    ASSERT_EQ(prompter->asked.size(), 1U);
    EXPECT_EQ(prompter->asked[0]->text, "当前演唱者已掉线，是否切换到下一首歌？");
    EXPECT_TRUE(presenter->IsShowDeleteAlert());

    presenter->OnMusicPositionChanged(1500);
    EXPECT_EQ(prompter->Showing(), 0U) << "the singer is back";
    EXPECT_FALSE(presenter->IsShowDeleteAlert());

    // The position reported above restarted the wait, so a full silent period is needed before the
    // second question.
    Run(32.1);
    ASSERT_EQ(prompter->asked.size(), 2U);
    prompter->Tap(false);
    Run(40);
    EXPECT_EQ(prompter->asked.size(), 2U) << "after 取消 the song is not judged again";

    // New resources lift the effect of the cancelled prompt, and the singer is watched again.
    presenter->OnResourceReady({}, Lines({{1000, 3000}}));
    Run(32.1);
    ASSERT_EQ(prompter->asked.size(), 3U);
    prompter->Tap(true);
    EXPECT_EQ(Deleted(1), (std::vector<int>{1001}));
}

TEST_F(SongPresenterTest, TheProxyHostSkipsASingerWhoVanishes) {
    MakeRoom({.owner_id = Stranger, .owner_online = false, .proxy_owner_id = accountId});
    EXPECT_TRUE(presenter->IsCheckingVirtualHost());
    EXPECT_FALSE(presenter->IsCheckingOwner());
    Choose(1001);
    SongChangesTo(1001);
    presenter->OnResourceReady({}, Lines({{1000, 3000}}));
    Run(32.1);
    EXPECT_TRUE(prompter->asked.empty());
    EXPECT_EQ(prompter->toasts, (std::vector<std::string>{"当前演唱者已掉线，切换到下一首歌。"}));
    EXPECT_EQ(Deleted(1), (std::vector<int>{1001}));
    Run(10);
    EXPECT_EQ(prompter->toasts.size(), 1U);
}

TEST_F(SongPresenterTest, OnAnOwnerChangeOnlyTheOwnerAndAdministratorsWatchAndBroadcast) {
    struct Case {
        GetRoomInfoResult room;
        bool watches;
    };
    const Case cases[] = {
        {{.owner_id = Stranger, .owner_online = true}, false},
        {{.owner_id = Stranger, .is_admin = true, .owner_online = true}, true},
        {{.owner_id = accountId, .owner_online = true}, true},
    };
    for (const auto& test : cases) {
        // A fresh presenter per case keeps a watch or role from the previous case out of the
        // result.
        MakeRoom(test.room);
        presenter->OnOwnerChanged();
        EXPECT_EQ(presenter->IsCheckingOwner(), test.watches) << ToJsonString(test.room);
        EXPECT_EQ(Journaled("role 1 record"), test.watches) << ToJsonString(test.room);
    }
}

TEST_F(SongPresenterTest, TheNextSongAlertSkipsOnlyTheSongItNamed) {
    Choose(1001);
    Choose(1002);
    SongChangesTo(1001);
    // Taken as a copy, so it still describes 1001 after that song is deleted.
    const auto named = *songs->CurrentSong();
    Delete(1001);
    SongChangesTo(1002);
    journal.clear();
    presenter->ConfirmNextSong(named);
    Run(0.5);
    EXPECT_TRUE(journal.empty()) << "the named song has already gone";
    presenter->ConfirmNextSong(*songs->CurrentSong());
    EXPECT_EQ(journal, (Journal{"stop"}));
    EXPECT_EQ(Deleted(2), (std::vector<int>{1001, 1002}));
}

TEST_F(SongPresenterTest, GiftsToTheSingerAddToTheScore) {
    // All prices are 3, so the type makes the difference: gift 1 adds 3, while gift 2, of type 2,
    // adds 30 and brings the score to 33. Outfit 31 also adds 30 despite being type 1, giving 63;
    // the gift id sent along with it adds nothing.
    gifts = List<GiftItem>{{.info = {.id = 1, .price = 3, .gift_type = 1}},
                           {.info = {.id = 2, .price = 3, .gift_type = 2}},
                           {.info = {.id = 31, .price = 3, .gift_type = 1}}};
    Choose(1001);
    SongChangesTo(1001);
    const auto send = [&](const char* command, int receiver, std::optional<int> gift, std::optional<int> outfit) {
        PushGift(command, receiver, gift, outfit);
        return presenter->giftScore.Value();
    };
    EXPECT_EQ(send("/gift/send", accountId, 1, std::nullopt), 3);
    EXPECT_EQ(send("/gift/send", accountId, 2, std::nullopt), 33);
    EXPECT_EQ(send("/outfit/send", accountId, 1, 31), 63) << "an outfit counts ten times its price";
    EXPECT_EQ(send("/gift/send", Stranger, 1, std::nullopt), 63) << "a gift to someone else";
    EXPECT_EQ(send("/gift/send", accountId, 7, std::nullopt), 63) << "a gift the list lacks";
    EXPECT_EQ(send("/gift/send", accountId, std::nullopt, std::nullopt), 63);
}

TEST_F(SongPresenterTest, TheQueuePlaceCountsFromTheSongBeingSung) {
    const auto entry = [](int user) { return ChoosenSongItem{.user = {.id = user}}; };
    presenter->CheckSongIndex(List<ChoosenSongItem>{entry(accountId)});
    // The user's own song at the front gives -1, the same value as having no song queued. Further
    // back the result is the zero-based position, so third place gives 2.
    EXPECT_EQ(presenter->SongIndex.Value(), -1);
    presenter->CheckSongIndex(List<ChoosenSongItem>{entry(Stranger), entry(Stranger), entry(accountId)});
    EXPECT_EQ(presenter->SongIndex.Value(), 2);
    presenter->CheckSongIndex(List<ChoosenSongItem>{entry(Stranger), entry(Stranger)});
    EXPECT_EQ(presenter->SongIndex.Value(), -1);
}

TEST_F(SongPresenterTest, TheHostStartsAWaitingSongForItsSingers) {
    Choose(1001);
    SongChangesTo(1001);
    journal.clear();
    presenter->PlayWaitingSong();
    EXPECT_EQ(journal, (Journal{"start"})) << "the owner's own solo: nothing is sent";

    Delete(1001);
    // The second account chooses 1002, then the host signs back in, so the waiting song belongs to
    // someone else. The host then sends a play message carrying the song and its singer's id
    // instead of starting playback itself.
    SignIn(2);
    Choose(1002);
    SignIn(1);
    Announce(1002);
    journal.clear();
    presenter->PlayWaitingSong();
    EXPECT_EQ(journal, (Journal{"playMusic 1002 " + std::to_string(songs->CurrentSong()->user.id)}));
}

TEST_F(SongPresenterTest, DestroyStopsThePlayerAndDisposesTheChannel) {
    Choose(1001);
    SongChangesTo(1001);
    journal.clear();
    // The pointer stays set, so a later DropStage calls Destroy again on the same object; Destroy
    // has to tolerate that.
    presenter->Destroy();
    EXPECT_EQ(journal, (Journal{"stop", "destroy", "channel destroy"}));
    EXPECT_FALSE(presenter->IsCheckingOwner());
    Run(40);
    EXPECT_TRUE(prompter->asked.empty());
}

}  // namespace
}  // namespace Ulvane::Testing
