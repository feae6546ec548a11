/*
 * Checks the song queue, the audio panel, the song wish form and the volume bar, each through what
 * it sends, stores or shows. The queue test feeds the presenter by posting the notification that
 * carries a queue, the audio test compares the panel's values with those in the song manager, and
 * the form test uses scripted answers. The volume bar needs no server: its tests send pointer
 * events to a real panel and read back the laid-out width of the filled part and the ratios
 * reported.
 */
#include "SongSheetFixture.h"
#include "platform/toolkit/Panel.h"
#include "room/panels/song/AudioEffectPresenter.h"
#include "room/panels/song/ChoosenSongPresenter.h"
#include "room/panels/song/SongFeedbackPresenter.h"
#include "room/panels/song/VolumeBar.h"

namespace Ulvane::Testing {
namespace {

using nlohmann::json;
using Platform::PointerEventType;

// Sets the two ids that the delete and top requests carry, the song's and the user's.
ChoosenSongItem Entry(int song, int user) {
    return {.song = {.id = song, .name = "歌曲" + std::to_string(song)}, .user = {.id = user, .name = "u"}};
}

class QueueAndAudioTest : public SongSheetFixture {};

TEST_F(QueueAndAudioTest, TheQueueTakesOnlyWholeQueuesAndSendsDeleteAndTopForTheEntry) {
    auto presenter = std::make_shared<ChoosenSongPresenter>(Managers());
    // The total is passed apart from the list so that the two can disagree: one entry with a total
    // of 2 stands for a queue that is not whole.
    const auto post = [](List<ChoosenSongItem> list, int total) {
        NotificationCenter::Default().Post(std::string(SongManager::ChoosenSongListChangeNotification),
                                           ChoosenSongListRequestResonse{.list = std::move(list), .total = total});
    };
    post({Entry(1, 7), Entry(2, 8)}, 2);
    Settle();
    ASSERT_EQ(presenter->ChoosenSongList.Value().size(), 2U);
    post({Entry(3, 7)}, 2);  // a partial queue
    Settle();
    EXPECT_EQ(presenter->ChoosenSongList.Value().size(), 2U);
    // The size alone would miss a queue whose first entry had been overwritten, so the id is
    // checked too.
    EXPECT_EQ(presenter->ChoosenSongList.Value()[0].song.id, 1);

    presenter->SongDelete(Entry(2, 8));
    WaitAsked("/karaoke/song/delete", 1);
    presenter->SongTop(Entry(2, 8));
    WaitAsked("/karaoke/song/top", 1);
    Settle();
    EXPECT_EQ(Asked("/karaoke/song/delete")[0], (json{{"room_id", 101}, {"song_id", 2}, {"user_id", 8}}));
    EXPECT_EQ(Asked("/karaoke/song/top")[0], (json{{"room_id", 101}, {"song_id", 2}, {"user_id", 8}}));
    EXPECT_FALSE(presenter->ShowLoadingEvent.Value());
    presenter->Destroy();
}

TEST_F(QueueAndAudioTest, TheAudioPanelWritesEveryChangeToTheSongManager) {
    // Set before the presenter is built, because the presenter takes its starting values from the
    // manager: 50 becomes the ratio 0.5.
    songs->SetMusicVolume(50);
    AudioEffectPresenter presenter(Managers());
    EXPECT_FALSE(presenter.IsOriginal.Value());
    EXPECT_FLOAT_EQ(presenter.Volume.Value(), 1);
    EXPECT_FLOAT_EQ(presenter.MusicVolume.Value(), 0.5F);
    EXPECT_EQ(presenter.AudioEffect.Value(), 0);

    presenter.SetVolume(0.999F);
    presenter.SetMusicVolume(0.25F);
    presenter.SubPitch();
    // Lets the first pitch step be delivered before the second is taken. The two steps together
    // end at -2.
    Settle();
    presenter.SubPitch();
    presenter.SetAudioEffect(5);
    presenter.ToggleEarMonitoringState();
    presenter.ToggleTrackState();
    Settle();
    // The manager stores whole percents and the fraction is cut off, not rounded: 0.999 gives
    // 99.9, stored as 99.
    EXPECT_EQ(songs->RecorindingVolume(), 99);
    EXPECT_FLOAT_EQ(presenter.Volume.Value(), 0.999F) << "the bar shows the ratio itself";
    EXPECT_EQ(songs->MusicVolume(), 25);
    EXPECT_EQ(songs->MusicPitch(), -2);
    EXPECT_EQ(presenter.Pitch.Value(), -2);
    EXPECT_EQ(songs->AudioEffect(), 5);
    EXPECT_EQ(songs->SelectAudioEffect, 5);
    // The recorded list has one entry, so the preset reached the channel once and not again on a
    // later change.
    EXPECT_EQ(channel.presets, (std::vector<int>{5}));
    EXPECT_TRUE(songs->EarMonitoring());
    EXPECT_EQ(channel.ear, (std::vector<bool>{true}));
    EXPECT_TRUE(presenter.IsOriginal.Value()) << "the panel shows the switch";
    EXPECT_TRUE(songs->Accompaniment()) << "without a player the track is not stored";
}

TEST_F(QueueAndAudioTest, TheWishFormsReasonsStartUntickedAndANameAloneIsSent) {
    // The first reason arrives already selected, which is the case the presenter has to reset.
    Answer("/karaoke/song/feedback/content/list",
           {{"list", json::array({{{"id", 1}, {"content", "没有伴奏"}, {"selected", true}},
                                  {{"id", 2}, {"content", "搜不到"}, {"selected", false}}})}});
    auto presenter = std::make_shared<SongFeedbackPresenter>(Managers());
    presenter->GetSongFeedbackContentList();
    WaitAsked("/karaoke/song/feedback/content/list", 1);
    Settle();
    ASSERT_EQ(presenter->_contentList.Value().size(), 2U);
    for (const auto& reason : presenter->_contentList.Value()) {
        EXPECT_FALSE(reason.selected) << "reason " << reason.id << " would be sent without its chip showing it";
    }

    presenter->SubmitFeedback("夜空中最亮的星", "", {});
    WaitAsked("/karaoke/song/feedback", 1);
    Settle();
    // With no reason ticked, content_id is still sent, as an empty array.
    EXPECT_EQ(Asked("/karaoke/song/feedback")[0],
              (json{{"song", "夜空中最亮的星"}, {"artist", ""}, {"content_id", json::array()}}));
    EXPECT_TRUE(presenter->_submitSucceed.Value());
    EXPECT_FALSE(presenter->ShowLoadingEvent.Value());
}

// A track of 200 units at x 20 in a panel; the filled part starts at half.
class VolumeBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto root = Platform::Element::Create();
        root->SetStyle(
            {.left = Platform::Length::Px(20), .width = Platform::Length::Px(200), .height = Platform::Length::Px(30)});
        auto track = Platform::Element::Create();
        track->SetName("container");
        track->SetStyle({.width = Platform::Length::Percent(100), .height = Platform::Length::Px(30)});
        auto filled = Platform::Element::Create();
        filled->SetName("bar");
        filled->SetStyle({.height = Platform::Length::Px(6)});
        track->Add(filled);
        root->Add(track);
        panel.Root().Add(root);
        bar = std::make_shared<VolumeBar>(root);
        // Set before the change action is attached, so the starting value cannot end up in the
        // reported list. Half of 200 units makes the filled part 100 wide.
        bar->SetVolume(0.5F);
        bar->SetVolumeChangeAction([this](float ratio) { reported.push_back(ratio); });
        panel.Update();
    }
    float Filled() {
        // The width comes from the layout, so pending style changes have to be laid out before it
        // is read.
        panel.Update();
        return bar->Bar->Root().LayoutRect().width;
    }
    // Coordinates are those of the panel, not of the track: x 120 is 100 units into the track,
    // which starts at 20. The default y of 15 is the middle of the 30-unit height.
    void Send(PointerEventType type, float x, float y = 15, int pointer = 0) {
        panel.SendPointer(type, x, y, pointer);
        panel.Update();
    }

    // The height of 100 leaves room below the 30-unit track for a pointer that leaves it but stays
    // in the panel.
    Platform::Panel panel{375, 100};
    std::shared_ptr<VolumeBar> bar;
    std::vector<float> reported;
};

TEST_F(VolumeBarTest, APointerPassingOverTheTrackChangesNothing) {
    Send(PointerEventType::Move, 60);
    Send(PointerEventType::Move, 200);
    Send(PointerEventType::Move, 300);  // and away
    EXPECT_FLOAT_EQ(Filled(), 100);
    EXPECT_TRUE(reported.empty());
}

TEST_F(VolumeBarTest, ADragFollowsThePointerAndReportsOnRelease) {
    Send(PointerEventType::Down, 40);  // 20 into the track
    EXPECT_TRUE(bar->IsDragging());
    Send(PointerEventType::Move, 120);
    // At x 170 this pointer would fill 150 units if it were followed.
    Send(PointerEventType::Move, 170, 15, 1);  // another pointer is ignored
    EXPECT_FLOAT_EQ(Filled(), 100);
    Send(PointerEventType::Up, 120);
    ASSERT_EQ(reported.size(), 1U);
    // Released 100 units into a track of 200, so the ratio is 0.5. The moves before it reported
    // nothing.
    EXPECT_FLOAT_EQ(reported[0], 0.5F);
    EXPECT_FALSE(bar->IsDragging());
    Send(PointerEventType::Move, 200);
    EXPECT_FLOAT_EQ(Filled(), 100) << "after the release the bar no longer follows";
    EXPECT_EQ(reported.size(), 1U);
}

TEST_F(VolumeBarTest, LeavingTheTrackEndsTheDragAtThePressAndReportsOnce) {
    Send(PointerEventType::Down, 60);  // 40 into the track
    Send(PointerEventType::Move, 180);
    Send(PointerEventType::Move, 180, 80);  // below the track
    EXPECT_FALSE(bar->IsDragging());
    // Back to the 40 units of the press (60 - 20), not the 160 reached by the move to x 180.
    EXPECT_FLOAT_EQ(Filled(), 40);
    ASSERT_EQ(reported.size(), 1U);
    Send(PointerEventType::Move, 100);
    // The drag has already ended and reported, so this release must not report a second time.
    Send(PointerEventType::Up, 100);
    EXPECT_FLOAT_EQ(Filled(), 40);
    EXPECT_EQ(reported.size(), 1U);
}

}  // namespace
}  // namespace Ulvane::Testing
