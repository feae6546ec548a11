// The live room's song sheet in the running module at 720 × 1560, over the sandbox: the
// catalogue's rows, a queue that fills from them, and the queue's empty note.
#include "live/LivebroadcastSongListBottomPopupView.h"
#include "room/core/FakeRoomScene.h"
#include "room/core/ImManager.h"
#include "room/panels/SheetScreenFixture.h"
#include "support/FakeMessaging.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "foundation/AssetsPackageInfo.h"
#include "foundation/BuildConfigManager.h"

namespace Ulvane::Testing {
namespace {

// A channel that does nothing, for the SongManager to hold by reference; the effect preset call
// reports 0 without any audio behind it.
class QuietSongChannel final : public ISongChannel {
public:
    void EnableInEarMonitoring(bool, int) override {}
    int SetAudioEffectPreset(int) override { return 0; }
};

class LiveSongSheetScreensTest : public SheetScreenFixture<> {
protected:
    // The base SetUp comes first, since it brings up the app that the waits below step. An account
    // must be signed in by the time the room is built, because its id becomes the owner's.
    void SetUp() override {
        SheetScreenFixture::SetUp();
        // The karaoke room is up; the live package, whose layout the sheet uses, comes as the
        // live room would fetch it.
        auto& live = AssetsManager::Instance().LivePackage();
        const auto& build = BuildConfigManager::Instance();
        // A null result leaves nothing to wait for, and the download starts at once.
        if (auto initialised = live.InitializeAsync(
                AssetsPackageInfo::GetLiveCDNUrl(build.GetAppPlatform(), build.GetBuildConfigs().Environment))) {
            ASSERT_TRUE(app->WaitUntil([&] { return initialised->IsReady(); }, 30));
        }
        const auto download = live.DownloadAsync("GUI");
        ASSERT_TRUE(app->WaitUntil(
            [&] {
                // The condition itself moves the download on; without this call the wait would
                // only watch it.
                download->MoveNext();
                return download->IsDone();
            },
            30));
        // Done covers failure too, so success is checked separately.
        ASSERT_TRUE(download->IsSucceeded());
        // Built in order of dependence: the room takes the messaging manager, and the song manager
        // takes both.
        im = std::make_unique<ImManager>(ImSettings{}, hub.NewClient());
        room =
            std::make_unique<RoomInfoManager>(*im, scene,
                                              GetRoomInfoResult{.id = 105,
                                                                .scene = "Live",
                                                                .owner_id = AccountManager::Instance().GetAccount()->Id,
                                                                .room_type = 4,
                                                                .owner_online = true},
                                              RoomInfo{.scenes = {SceneInfo{.name = "Live"}}});
        songs = std::make_unique<SongManager>(*room, channel, *im, scene, nullptr);
    }
    // The sheet refers to the room and song managers, so it is destroyed first and the app takes
    // two steps before they go. The managers then leave in the reverse order of their creation,
    // while the app still exists.
    void TearDown() override {
        if (sheet) {
            sheet->Destroy();
            sheet.reset();
        }
        app->Step(2);
        songs.reset();
        room.reset();
        im.reset();
        SheetScreenFixture::TearDown();
    }
    // The chosen tab is passed to the constructor, so a test can start on the queue without
    // tapping its way there.
    void Open(SongListTabType tab) {
        sheet = std::make_shared<LivebroadcastSongListBottomPopupView>(
            SongSheetManagers{.roomInfoManager = *room, .songManager = *songs, .scene = scene}, tab);
        host->ShowBottomPopupView(sheet);
        app->Step(12);  // the slide
    }

    FakeMessagingHub hub;
    QuietSongChannel channel;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::unique_ptr<ImManager> im;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
    std::shared_ptr<LivebroadcastSongListBottomPopupView> sheet;
};

TEST_F(LiveSongSheetScreensTest, TheCataloguesRowsFillTheQueueWhichTheOtherTabShows) {
    Open(SongListTabType::Select);
    ASSERT_TRUE(Shows("select_button"));
    EXPECT_GE(Count("song_name_label"), 5);
    EXPECT_FALSE(Text("song_name_label").empty());
    EXPECT_TRUE(Shows("tonetuning")) << "the singer's sound settings are one tap away";
    Shot("live_song_sheet");

    for (int row = 0; row < 2; ++row) {
        ASSERT_EQ(Tap("select_button", row), "");
    }
    // Rows count from zero: rows 0 and 1 were tapped, so the wait is for the second one to read as
    // chosen, and row 2 must still offer its song.
    ASSERT_TRUE(app->WaitUntil([&] { return Text("select_button", 1) == "已点"; }, 10));
    EXPECT_EQ(Text("select_button", 2), "点歌");

    ASSERT_EQ(Tap("selected_song_label"), "");
    songs->RefreshChoosenSongList(0);
    // Both kinds of button are added up, so two queued songs pass whichever of the two controls
    // their rows show.
    ASSERT_TRUE(app->WaitUntil([&] { return Count("delete_button") + Count("play_image_view") >= 2; }, 10));
    EXPECT_FALSE(Shows("empty_view", 0.5));
    Shot("live_song_sheet_queue");
}

TEST_F(LiveSongSheetScreensTest, AnEmptyQueueShowsItsNote) {
    Open(SongListTabType::Selected);
    ASSERT_TRUE(Shows("empty_view"));
    // No song is chosen in this test, so neither row control may appear beside the note.
    EXPECT_EQ(Count("delete_button"), 0);
    EXPECT_EQ(Count("play_image_view"), 0);
    Shot("live_song_sheet_queue_empty");
}

}  // namespace
}  // namespace Ulvane::Testing
