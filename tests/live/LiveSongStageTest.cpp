/*
 * Opens LivebroadcastSongViewController from its layout files and checks what the stage shows: the
 * tip, the lyrics, the error view, the sheets and the effect of role notifications. Open builds
 * the managers, the screen and, unless told otherwise, a parent screen around it. Tests then work
 * from two sides: Choose and Announce move the queue, while calls on Presenter() report readiness,
 * positions and download errors. Frame brings such a report to the panel before the elements are
 * looked up by name.
 */
#include "live/LiveLyricsView.h"
#include "live/LivebroadcastSongViewController.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/screens/SongStageScreenFixture.h"

#include "foundation/NotificationCenter.h"
#include "foundation/NotificationObserver.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "room/api/ChooseSongRequest.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/music/ISongSheetFactory.h"
#include "ui/BottomPopupView.h"
#include "ui/LayoutTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Ulvane::Testing {
namespace {

// Hears what the lyrics tell the main screen about its lyrics background.
class LyricsBackground final : public NotificationObserver {
public:
    // The centre is given this object's own address, so the destructor has to take it back.
    LyricsBackground() { NotificationCenter::Default().AddObserver(this, LyricsView::LivebroadcastShowLyrics); }
    ~LyricsBackground() override { NotificationCenter::Default().RemoveObserver(this); }
    void OnNotification(const Notification& notification) override {
        // A notification without a bool gives null here and is not recorded.
        if (const auto* shown = notification.Data<bool>()) {
            posts.push_back(*shown);
        }
    }
    std::vector<bool> posts;
};

// The lines run from 1000 to 3000 and from 3500 to 5500, each end being start plus duration.
// Position 2000 is therefore inside the first line.
LyricsModel Words() {
    LyricsModel model;
    model.lines = List<LyricsLineModel>{
        {.start = 1000, .duration = 2000, .lyrics = "晚风吹过小城的街"},
        {.start = 3500, .duration = 2000, .lyrics = "灯火一盏一盏亮"},
    };
    return model;
}

// The live song stage over a real song queue, with fake players, channel, prompts and sheets,
// in a phone screen of 360 by 780 units on the manual clock.
class LiveSongStageTest : public SongStageScreenFixture {
protected:
    void SetUp() override {
        SongStageScreenFixture::SetUp();
        // A dark picture stands in for the camera beneath the stage.
        panel.Root().SetStyle({.backgroundColor = Platform::Color{0.16F, 0.12F, 0.14F, 1}});
        // The layouts are registered under their GUI_ names before a test opens a screen that is
        // built from them.
        for (const char* name : {"layout_lyrics_item", "layout_livebroadcast_song_view_controller"}) {
            layouts.Add(LayoutPackage::Live, std::string("GUI_") + name,
                        Source(std::string("content/LivePackage/song/") + name + ".xml"));
        }
    }
    // With a parent, only the parent is destroyed and the screen's end is left to it. A screen
    // opened alone is destroyed directly. Before the first Open both are null.
    void DropStage() override {
        if (parent) {
            parent->Destroy();
        } else if (screen) {
            screen->Destroy();
        }
        parent.reset();
        screen.reset();
    }
    // May be called twice in a test, since the former stage is dropped first. As the journal is
    // cleared after building, a test sees only what happens from then on.
    void Open(GetRoomInfoResult description, bool withParent = true) {
        Drop();
        description.room_type = LiveRoom;
        MakeManagers(std::move(description));
        auto stageRoom = StageRoom();
        // Every stage gets the same factory, so its list of made sheets carries over to a second
        // Open until a test clears it.
        stageRoom.sheets = sheets;
        screen = std::make_shared<LivebroadcastSongViewController>(std::move(stageRoom));
        if (withParent) {
            parent = std::make_shared<MainScreen>();
            parent->AddChildViewController(screen);
            // The screen is tied to its parent twice: as a child controller, through which it can
            // reach the parent, and as a sub view, through which it is drawn.
            parent->GetView().AddSubView(screen->GetView());
            panel.Root().Add(parent->GetView().RootPointer());
        } else {
            panel.Root().Add(screen->GetView().RootPointer());
        }
        journal.clear();
        Frame();
    }
    void OpenAsOwner() { Open({.owner_id = accountId, .owner_online = true}); }

    // Hides the base's method and adds the wait. Nothing here calls the presenter, so the stage
    // has to hear of the song change by itself.
    void Announce(int current) {
        SongStageFixture::Announce(current);
        Run(LivebroadcastSongPresenter::SongChangeSeconds + 0.2);
    }
    std::string TopRow() { return screen->Lyrics()->GetTopView().Text(); }

    std::shared_ptr<FakeSheets> sheets = std::make_shared<FakeSheets>();
    std::shared_ptr<MainScreen> parent;
    std::shared_ptr<LivebroadcastSongViewController> screen;
};

TEST_F(LiveSongStageTest, TheStageGoesFromPreparingToLyricsAndBackToEmpty) {
    // Made before the screen opens, so that it also hears the first post.
    LyricsBackground background;
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    EXPECT_EQ(journal, (Journal{"solo player", "prepare 1001"}));
    EXPECT_EQ(TextOf("tip_label"), LivebroadcastSongViewController::PrepareTip);
    EXPECT_TRUE(Shown("tip_label"));
    EXPECT_FALSE(Shown("error_view"));
    EXPECT_EQ(background.posts, (std::vector<bool>{false}));

    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    EXPECT_EQ(TextOf("tip_label"), "");
    EXPECT_TRUE(Shown("lyrics"));
    EXPECT_EQ(TopRow(), "晚风吹过小城的街");
    EXPECT_EQ(background.posts, (std::vector<bool>{false, true}));
    screen->Presenter().OnMusicPositionChanged(2000);
    Frame();
    Shot("live_song_stage_singing");

    // A queue that empties clears the tip and the lyrics while lyrics are shown.
    NotificationCenter::Default().Post(std::string(SongManager::ChoosenSongListChangeNotification),
                                       ChoosenSongListRequestResonse{.total = 0});
    // 1001 was never deleted from the queue: the message's own total of 0 empties the stage, and
    // no Frame is needed for the texts to read empty.
    EXPECT_EQ(TextOf("tip_label"), "");
    EXPECT_EQ(TopRow(), "");
    EXPECT_EQ(background.posts.back(), false);
}

TEST_F(LiveSongStageTest, AFailedDownloadIsRetriedForTheSameSongAndSinger) {
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    // A copy, so that readiness and error both carry the very entry the stage is preparing.
    const auto song = *songs->CurrentSong();
    screen->Presenter().OnResourceReady(song, Words());
    Frame();
    journal.clear();
    screen->Presenter().OnDownloadError(song);
    Frame();
    EXPECT_TRUE(Shown("error_view"));
    EXPECT_FALSE(Find("tip_label").IsDisplayed()) << "the tip line leaves the layout";
    EXPECT_EQ(TopRow(), "");
    Shot("live_song_stage_failed");
    Tap("refresh_label");
    // A retry prepares again on the player already there; a new one would have journaled "solo
    // player" first.
    EXPECT_EQ(journal, (Journal{"prepare 1001"}));
    EXPECT_FALSE(Shown("error_view"));

    // An error of another entry is not retried.
    journal.clear();
    // The song id is the same and only the singer differs, so comparing songs alone would retry
    // here.
    screen->Presenter().OnDownloadError(ChoosenSongItem{.song = {.id = 1001}, .user = {.id = 424242}});
    Frame();
    Tap("refresh_label");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Shown("error_view"));
}

TEST_F(LiveSongStageTest, WithoutLinesTheTipNamesATimedSongOrSaysACappella) {
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), LyricsModel{});
    Frame();
    // The expected text follows the type the song has in the queue: type 3 shows its name, another
    // type the fixed text.
    const auto expected = songs->CurrentSong()->song.song_type == 3 ? songs->CurrentSong()->song.name : "清唱中";
    EXPECT_EQ(TextOf("tip_label"), expected);
    EXPECT_TRUE(Shown("tip_label"));
}

TEST_F(LiveSongStageTest, WhenTheOwnerStartsSongsTheOwnerSeesNothingUntilTheSongPlays) {
    // The setting is made on the back end before the room opens, so that the new managers start
    // with it.
    Call("/karaoke/karaoke/room/update", {{"id", RoomId}, {"name", ""}, {"notice", ""}, {"next_song_type", 1}});
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    // Without the setting in place, the checks below would be testing the ordinary case.
    ASSERT_EQ(songs->NextSongType(), 1);
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    EXPECT_FALSE(Shown("lyrics"));
    EXPECT_FALSE(Shown("tip_label"));
    // Position 0 does not count as playing yet; 40 does.
    screen->Presenter().OnMusicPositionChanged(0);
    Frame();
    EXPECT_FALSE(Shown("lyrics"));
    screen->Presenter().OnMusicPositionChanged(40);
    Frame();
    EXPECT_TRUE(Shown("lyrics"));

    // An audience member sees them at once.
    SignIn(3);
    Open({.owner_id = 1, .owner_online = true});
    // This account chose nothing itself, so the song the first account queued has to be fetched.
    songs->RefreshChoosenSongList(0);
    Announce(1001);
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    EXPECT_TRUE(Shown("lyrics"));
}

TEST_F(LiveSongStageTest, SheetsOpenOnTheParentScreenOnly) {
    OpenAsOwner();
    screen->ShowChooseSongView(SongSheetTab::Select);
    screen->ShowAudioEffectView();
    NotificationCenter::Default().Post(std::string(LivebroadcastSongViewController::SongFeedbackNotification));
    EXPECT_EQ(sheets->made, (std::vector<std::string>{"sheet_songs_0", "sheet_audio", "sheet_feedback"}));

    // Without a parent there is nowhere to open a sheet, and the request is dropped without an
    // error.
    Open({.owner_id = accountId, .owner_online = true}, false);
    sheets->made.clear();
    screen->ShowChooseSongView(SongSheetTab::Selected);
    EXPECT_TRUE(sheets->made.empty());
}

TEST_F(LiveSongStageTest, RoleNotificationsMakeTheUserABroadcaster) {
    OpenAsOwner();
    NotificationCenter::Default().Post(std::string(RoomInfoManager::SwitchRoleBroadCaster));
    EXPECT_EQ(journal, (Journal{"role 1 record"}));
    journal.clear();
    NotificationCenter::Default().Post(std::string(RoomInfoManager::OwnerChangeNotification));
    EXPECT_EQ(journal, (Journal{"role 1 record"})) << "the owner, with the song manager's record flag";

    // The same notification now reaches someone who does not own the room, and it must change
    // neither the role nor the watch.
    SignIn(3);
    Open({.owner_id = 1, .owner_online = true});
    NotificationCenter::Default().Post(std::string(RoomInfoManager::OwnerChangeNotification));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(screen->Presenter().IsCheckMusicPlayState());
}

}  // namespace
}  // namespace Ulvane::Testing
