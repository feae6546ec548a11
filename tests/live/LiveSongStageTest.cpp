#include "live/LiveLyricsView.h"
#include "live/LivebroadcastSongViewController.h"
#include "room/core/ManagersFixture.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/stage/SongStageFakes.h"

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

constexpr int LiveRoom = 4;

std::string Source(const std::string& relative) {
    std::ifstream in(std::filesystem::path(ULVANE_SOURCE_TREE) / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sheets that name what was asked for, in their element's name.
class FakeSheets final : public ISongSheetFactory {
public:
    std::shared_ptr<BottomPopupView> SongList(SongSheetTab tab) override {
        return Sheet("sheet_songs_" + std::to_string(static_cast<int>(tab)));
    }
    std::shared_ptr<BottomPopupView> AudioEffect() override { return Sheet("sheet_audio"); }
    std::shared_ptr<BottomPopupView> SongFeedback() override { return Sheet("sheet_feedback"); }
    std::vector<std::string> made;

private:
    std::shared_ptr<BottomPopupView> Sheet(std::string name) {
        made.push_back(name);
        auto content = Platform::Element::Create();
        content->SetName(std::move(name));
        content->SetStyle({.height = Platform::Length::Px(200)});
        return std::make_shared<BottomPopupView>(content);
    }
};

// The live main screen, as far as the song stage sees it: the parent whose sheets open.
class MainScreen final : public BaseViewController {
public:
    MainScreen() { SetContentView(std::make_shared<View>()); }
};

// Hears what the lyrics tell the main screen about its lyrics background.
class LyricsBackground final : public NotificationObserver {
public:
    LyricsBackground() { NotificationCenter::Default().AddObserver(this, LyricsView::LivebroadcastShowLyrics); }
    ~LyricsBackground() override { NotificationCenter::Default().RemoveObserver(this); }
    void OnNotification(const Notification& notification) override {
        if (const auto* shown = notification.Data<bool>()) {
            posts.push_back(*shown);
        }
    }
    std::vector<bool> posts;
};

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
class LiveSongStageTest : public ManagersFixture {
protected:
    void SetUp() override {
        ManagersFixture::SetUp();
        Platform::MainScheduler::Instance().Reset();
        clock.Advance(100);
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{});
        layouts.AddSheet("theme", Source("src/app/resources/theme.css"));
        // A dark picture stands in for the camera beneath the stage.
        panel.Root().SetStyle({.backgroundColor = Platform::Color{0.16F, 0.12F, 0.14F, 1}});
        for (const char* name : {"layout_lyrics_item", "layout_livebroadcast_song_view_controller"}) {
            layouts.Add(LayoutPackage::Live, std::string("GUI_") + name,
                        Source(std::string("content/LivePackage/song/") + name + ".xml"));
        }
    }
    void TearDown() override {
        Drop();
        engine.reset();
        Platform::MainScheduler::Instance().Reset();
        ManagersFixture::TearDown();
    }
    void Drop() {
        if (parent) {
            parent->Destroy();
        } else if (screen) {
            screen->Destroy();
        }
        parent.reset();
        screen.reset();
        songs.reset();
        room.reset();
    }
    void Open(GetRoomInfoResult description, bool withParent = true) {
        Drop();
        description.id = RoomId;
        description.scene = "Live";
        description.room_type = LiveRoom;
        room =
            std::make_unique<RoomInfoManager>(*im, scene, description, RoomInfo{.scenes = {SceneInfo{.name = "Live"}}});
        songs = std::make_unique<SongManager>(*room, songChannel, *im, scene, factory);
        screen = std::make_shared<LivebroadcastSongViewController>(SongStageRoom{
            .roomInfo = *room,
            .songs = *songs,
            .im = *im,
            .channel = channel,
            .prompter = prompter,
            .isChattingUser = [] { return false; },
            .scene = scene,
            .stage = {},
            .gifts = [] { return List<GiftItem>(); },
            .sheets = sheets,
        });
        if (withParent) {
            parent = std::make_shared<MainScreen>();
            parent->AddChildViewController(screen);
            parent->GetView().AddSubView(screen->GetView());
            panel.Root().Add(parent->GetView().RootPointer());
        } else {
            panel.Root().Add(screen->GetView().RootPointer());
        }
        journal.clear();
        Frame();
    }
    void OpenAsOwner() { Open({.owner_id = accountId, .owner_online = true}); }

    void Frame() {
        clock.Advance(1.0 / 30);
        engine->Frame();
        panel.Step(1.0 / 30);
        panel.Update();
    }
    void Run(double seconds) {
        for (double ran = 0; ran < seconds - 1e-9; ran += 1.0 / 30) {
            Frame();
        }
    }
    void Choose(int song) { ASSERT_EQ(Ask<ChooseSongResponse>(ChooseSongRequest(RoomId, song)), ""); }
    void Announce(int current) {
        clock.Advance(2);
        Push("/song/update");
        ASSERT_TRUE(PollUntil([&] {
            const auto& song = songs->CurrentSong();
            return (song ? song->song.id : 0) == current;
        }));
        Run(LivebroadcastSongPresenter::SongChangeSeconds + 0.2);
    }
    Platform::Element& Find(std::string_view name) {
        auto* element = panel.Root().FindByName(name);
        EXPECT_NE(element, nullptr) << name;
        return *element;
    }
    std::string TextOf(std::string_view name) { return Find(name).Text(); }
    bool Shown(std::string_view name) {
        panel.Update();
        const auto& element = Find(name);
        return element.IsDisplayed() && element.IsVisible() && element.LayoutRect().height > 0;
    }
    std::string TopRow() { return screen->Lyrics()->GetTopView().Text(); }
    void Tap(std::string_view name) {
        panel.Update();
        const auto rect = Find(name).ScreenRect();
        panel.SendPointer(Platform::PointerEventType::Down, rect.x + rect.width / 2, rect.y + rect.height / 2);
        panel.SendPointer(Platform::PointerEventType::Up, rect.x + rect.width / 2, rect.y + rect.height / 2);
        Frame();
    }
    void Shot(const std::string& name) {
        panel.Update();
        painter.Paint(panel);
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            EXPECT_TRUE(painter.Target().WritePng(std::filesystem::path(folder) / (name + ".png")));
        }
    }

    std::unique_ptr<Platform::Engine> engine;
    LayoutTexts layouts;
    Platform::PangoTextMeasurer measurer;
    Platform::Panel panel{360, 780, &measurer};
    Platform::Painter painter{2};
    Journal journal;
    FakeSongChannel songChannel;
    std::shared_ptr<FakeStageChannel> channel = std::make_shared<FakeStageChannel>(journal);
    std::shared_ptr<FakePrompter> prompter = std::make_shared<FakePrompter>();
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>(journal);
    std::shared_ptr<FakeSheets> sheets = std::make_shared<FakeSheets>();
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
    std::shared_ptr<MainScreen> parent;
    std::shared_ptr<LivebroadcastSongViewController> screen;
};

TEST_F(LiveSongStageTest, TheStageGoesFromPreparingToLyricsAndBackToEmpty) {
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
    EXPECT_EQ(TextOf("tip_label"), "");
    EXPECT_EQ(TopRow(), "");
    EXPECT_EQ(background.posts.back(), false);
}

TEST_F(LiveSongStageTest, AFailedDownloadIsRetriedForTheSameSongAndSinger) {
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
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
    EXPECT_EQ(journal, (Journal{"prepare 1001"}));
    EXPECT_FALSE(Shown("error_view"));

    // An error of another entry is not retried.
    journal.clear();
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
    const auto expected = songs->CurrentSong()->song.song_type == 3 ? songs->CurrentSong()->song.name : "清唱中";
    EXPECT_EQ(TextOf("tip_label"), expected);
    EXPECT_TRUE(Shown("tip_label"));
}

TEST_F(LiveSongStageTest, WhenTheOwnerStartsSongsTheOwnerSeesNothingUntilTheSongPlays) {
    Call("/karaoke/karaoke/room/update", {{"id", RoomId}, {"name", ""}, {"notice", ""}, {"next_song_type", 1}});
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    ASSERT_EQ(songs->NextSongType(), 1);
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    EXPECT_FALSE(Shown("lyrics"));
    EXPECT_FALSE(Shown("tip_label"));
    screen->Presenter().OnMusicPositionChanged(0);
    Frame();
    EXPECT_FALSE(Shown("lyrics"));
    screen->Presenter().OnMusicPositionChanged(40);
    Frame();
    EXPECT_TRUE(Shown("lyrics"));

    // An audience member sees them at once.
    SignIn(3);
    Open({.owner_id = 1, .owner_online = true});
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

    SignIn(3);
    Open({.owner_id = 1, .owner_online = true});
    NotificationCenter::Default().Post(std::string(RoomInfoManager::OwnerChangeNotification));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(screen->Presenter().IsCheckMusicPlayState());
}

}  // namespace
}  // namespace Ulvane::Testing
