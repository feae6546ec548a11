/*
 * Runs both song stage screens over a real song queue and checks what they show and paint, what
 * they ask of players and video, and what they send. A test opens a screen, chooses songs and
 * announces the current one; it then calls the presenter itself with the ready, position and error
 * reports, because the fake players produce none, and steps a frame before it reads the panel.
 * Results gather in shared records: the journal, the video calls, the outbox and the prompter.
 * Opening a screen empties the journal, so its entries stem from what the test did afterwards.
 */
#include "room/core/OutboxClient.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/screens/SongChatViewController.h"
#include "room/music/screens/SongStageScreenFixture.h"
#include "room/music/screens/SongViewController.h"
#include "room/music/views/LyricsView.h"
#include "support/LogGuard.h"
#include "support/ScratchFolder.h"

#include "foundation/AssetsManager.h"
#include "foundation/AssetsPackageInfo.h"
#include "foundation/FileManager.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "room/api/ChooseSongRequest.h"
#include "room/core/IMUserCommand.h"
#include "room/music/ISongSheetFactory.h"
#include "ui/BottomPopupView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageCache.h"
#include "ui/LayoutTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Ulvane::Testing {
namespace {

// The room's video screen, noting where it was sought to.
class VideoScene final : public RoomScene {
public:
    // One text per call with its arguments, in order of arrival, so a single comparison checks
    // order and values. A whole number of seconds prints without decimals, hence "play ... 0".
    std::vector<std::string> calls;
    void GameModeOperateState(int, int, int) override {}
    void DrawLotsOperate(std::function<void(int)>) override {}
    void ShowDrawlotsEffect(int) override {}
    void ResetSeatState() override {}
    bool ResetDrawLots() override { return true; }
    void ChangeClothes(int, Character3DData) override {}
    void PlayVideo(std::string url, double at) override { calls.push_back(fmt::format("play {} {}", url, at)); }
    void Seek(double at) override { calls.push_back(fmt::format("seek {}", at)); }
    void StopPlayVideo() override { calls.emplace_back("stop"); }
    void SetLoop(bool loop) override { calls.push_back(fmt::format("loop {}", loop)); }
    void OpenSendMessage(std::string) override {}

protected:
    void OnUserSeatChanged(int, const std::shared_ptr<ChatSeat>&) override {}
    void OnGameModeChanged(int) override {}
};

// Three fixed lines with times in milliseconds. At 500 ms a word, the first runs from 1000 to
// 3500, the second from 3500 to 5500 and the third, after a gap of 500, from 6000 to 7500. The
// tests derive their positions from these numbers.
LyricsModel Words() {
    LyricsModel model;
    const auto line = [](int start, std::vector<std::string> words) {
        LyricsLineModel made{.start = start, .duration = 500 * static_cast<int>(words.size())};
        for (std::size_t index = 0; index < words.size(); ++index) {
            made.lyrics += words[index];
            // A word's start counts from its line, not from the song: the third word of the first
            // line has 1000 here and is sung from 2000 on.
            made.words.push_back({.start = 500 * static_cast<int>(index), .duration = 500, .word = words[index]});
        }
        return made;
    };
    model.lines = List<LyricsLineModel>{
        line(1000, {"晚风", "吹过", "小城", "的", "街"}),
        line(3500, {"灯火", "一盏", "一盏", "亮"}),
        line(6000, {"我们", "唱着", "歌"}),
    };
    return model;
}

// A song stage screen over a real song queue (the in-process sandbox behind it), with fake
// players, channel and prompts, laid out in a phone screen of 360 by 780 units and painted at
// 2× (720 by 1560 pixels) over the dark stage, on the manual clock.
class SongStageScreenTest : public SongStageScreenFixture {
protected:
    void SetUp() override {
        SongStageScreenFixture::SetUp();
        for (const char* name : {"layout_lyrics_item", SongViewController::Layout, SongChatViewController::Layout}) {
            // The layouts go in under the "GUI_" prefix while their files are named without it.
            // They have to be registered before a test opens a screen.
            layouts.Add(LayoutPackage::Default, std::string("GUI_") + name,
                        Source(std::string("content/DefaultPackage/layouts/") + name + ".xml"));
        }
        // This dark background stays far below the brightness limits of InkIn, so it is never
        // taken for text.
        panel.Root().SetStyle({.backgroundColor = Platform::Color{0.118F, 0.078F, 0.094F, 1}});
        // The client writes what is sent into `outbox`, where the tests read it.
        im = std::make_unique<ImManager>(ImSettings{}, std::make_unique<OutboxClient>(outbox));
        im->CommandManager().SetGroupId(Group);
    }
    // The screen goes first, then the message manager, then the base with the engine. The base
    // drops once more, which is harmless because DropStage does nothing with a null screen.
    void TearDown() override {
        Drop();
        im.reset();
        SongStageScreenFixture::TearDown();
    }
    void DropStage() override {
        // Under a main screen it is the parent that gets destroyed, not the screen by itself.
        if (screen && screen->Parent()) {
            screen->Parent()->Destroy();
        } else if (screen) {
            screen->Destroy();
        }
        screen.reset();
    }

    // The room and its screen: the 3D one, or the chat-mode twin.
    void Open(GetRoomInfoResult description, bool chatMode = false) {
        // The old screen has to go before the managers it works with are replaced. This is what
        // lets a test open several rooms in turn.
        Drop();
        MakeManagers(std::move(description));
        auto stageRoom = StageRoom();
        stageRoom.scene = video;
        stageRoom.stage = stage;
        stageRoom.sheets = sheets;
        // Keeps only the layer's address. The pointer is compared later and never followed, so it
        // may outlive its element.
        stageRoom.receiverGiftLayer = [this](const std::shared_ptr<Platform::Element>& layer) {
            giftLayers.push_back(layer.get());
        };
        if (chatMode) {
            // The empty weak pointer means that no game mode callback is attached.
            screen = std::make_shared<SongChatViewController>(std::move(stageRoom), std::weak_ptr<GameModeCallback>());
        } else {
            screen = std::make_shared<SongViewController>(std::move(stageRoom), std::weak_ptr<GameModeCallback>());
        }
        // With a main screen the stage's view is nested in the parent's, and just the parent's
        // root joins the panel. `parent` and `sheets` therefore have to be set before Open is
        // called.
        if (parent) {
            parent->AddChildViewController(screen);
            parent->GetView().AddSubView(screen->GetView());
            panel.Root().Add(parent->GetView().RootPointer());
        } else {
            panel.Root().Add(screen->GetView().RootPointer());
        }
        // Drops what opening itself wrote down. The video calls are kept, because a test checks
        // what opening does to the video.
        journal.clear();
        Frame();
    }
    // The owner is whoever is signed in at the time of the call, so a test signs in first and
    // opens second.
    void OpenAsOwner(bool chatMode = false) { Open({.owner_id = accountId, .owner_online = true}, chatMode); }

    // The queue's next announcement, applied: the screens hear of it through the song manager.
    void Announce(int current) {
        // Qualified, since this method hides the base's of the same name and would otherwise call
        // itself.
        SongStageFixture::Announce(current);
        // The presenter acts on a song change only after SongChangeSeconds; the extra 0.2 s makes
        // sure the delay is over when the test goes on.
        Run(SongPresenter::SongChangeSeconds + 0.2);
    }
    // The colour painted at a point, in layout units.
    Platform::Color At(float x, float y) {
        panel.Update();
        painter.Paint(panel);
        return painter.Target().PixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }

    std::vector<std::string> outbox;
    std::vector<Platform::Element*> giftLayers;  // what each screen handed the room scene
    std::shared_ptr<VideoScene> video = std::make_shared<VideoScene>();
    // Null by default, which stands for a room without sheets; the two tests on sheets and
    // feedback depend on the difference.
    std::shared_ptr<FakeSheets> sheets;
    std::shared_ptr<MainScreen> parent;
    std::shared_ptr<SongStageViewController> screen;
};

// Where the painted text of a row lies, split by colour: the singer's blue (the sung part) and
// the base white, as x ranges in pixels within the band `top`..`bottom` (units).
struct Ink {
    // The starting values form an empty range: 1 << 20 is 1048576, beyond any column of the
    // canvas, and -1 lies before the first. The first matching pixel replaces both ends, and a
    // right end still below 0 means that the colour was not found.
    int blueLeft = 1 << 20, blueRight = -1, whiteLeft = 1 << 20, whiteRight = -1;
};
Ink InkIn(const Platform::Canvas& canvas, float top, float bottom) {
    Ink ink;
    // The band comes in layout units and is doubled to pixels, so 32 units cover 64 rows. The row
    // at the bottom edge is left out.
    for (int y = static_cast<int>(top * 2); y < static_cast<int>(bottom * 2); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const auto c = canvas.PixelAt(x, y);
            // The two colours cannot overlap, as blue needs red below 0.45 and white needs it
            // above 0.9. Blended pixels at the edges of the glyphs match neither, so a range can
            // come out slightly narrower than the text; the checks leave room for that.
            if (c.b > 0.75F && c.g > 0.65F && c.r < 0.45F) {
                ink.blueLeft = std::min(ink.blueLeft, x);
                ink.blueRight = std::max(ink.blueRight, x);
            } else if (c.r > 0.9F && c.g > 0.9F && c.b > 0.9F) {
                ink.whiteLeft = std::min(ink.whiteLeft, x);
                ink.whiteRight = std::max(ink.whiteRight, x);
            }
        }
    }
    return ink;
}

TEST_F(SongStageScreenTest, TheStageGoesFromEmptyThroughPreparingToLyricsSungWordByWord) {
    Open({.owner_id = accountId, .owner_online = true, .mv_url = "http://127.0.0.1/room.mp4"});
    EXPECT_EQ(video->calls, (std::vector<std::string>{"play http://127.0.0.1/room.mp4 0", "loop true"}))
        << "no song: the room's own video loops";
    EXPECT_EQ(TextOf("tip_label"), SongStageViewController::EmptyTip);
    EXPECT_TRUE(Shown("tip_label"));
    EXPECT_FALSE(Shown("error_view"));
    EXPECT_FALSE(Shown("play_button"));
    EXPECT_FALSE(Shown("lyrics"));
    EXPECT_FALSE(Shown("next_music_button")) << "nothing to skip";
    EXPECT_EQ(TextOf("music_duration_label"), "00:00");
    Shot("song_stage_empty");

    Choose(1001);
    Announce(1001);
    // The order matters: the change of singer comes first, then the player is made, then it
    // prepares the song.
    EXPECT_EQ(journal, (Journal{"ChangeSinger", "solo player", "prepare 1001"}));
    EXPECT_EQ(TextOf("tip_label"), SongStageViewController::PrepareTip);
    EXPECT_TRUE(Shown("tip_label"));
    const auto song = *songs->CurrentSong();
    EXPECT_EQ(TextOf("music_name_label"), song.song.name);
    EXPECT_EQ(TextOf("music_duration_label"), *SongStageViewController::RemainingText(song.song.duration, 0));
    EXPECT_EQ(TextOf("wait_play_list_label"), "已点（1）");
    EXPECT_TRUE(Shown("next_music_button")) << "the chooser may skip";
    EXPECT_TRUE(Shown("switch_music_button"));
    EXPECT_TRUE(Shown("audio_effect_button"));
    Shot("song_stage_preparing");

    screen->Presenter().OnResourceReady(song, Words());
    Frame();
    EXPECT_EQ(TextOf("tip_label"), "");
    EXPECT_TRUE(Shown("lyrics"));
    const auto band = Find("lyrics_scroll_view").WorldRect();
    // The canvas still holds the picture from the last Shot, so it has to be painted anew before
    // it is measured.
    painter.Paint(panel);
    // Measured while the whole line is white, these ends are the ruler for the highlight. Later
    // the sung part turns blue and white no longer spans the line.
    const auto whole = InkIn(painter.Target(), band.y, band.y + 32);
    ASSERT_GE(whole.whiteRight, 0) << "no line painted";
    EXPECT_LT(whole.blueRight, 0) << "nothing sung yet";
    // Position 2250 is 1250 into a line of 2500. The third word runs from 1000 to 1500 within the
    // line, so it is half sung.
    screen->Presenter().OnMusicPositionChanged(1000 + 1250);  // halfway through the third of five words
    Frame();
    EXPECT_EQ(TextOf("music_duration_label"), *SongStageViewController::RemainingText(song.song.duration, 2250));
    Shot("song_stage_singing");

    // The sung part starts where the line starts and covers half of it.
    const auto ink = InkIn(painter.Target(), band.y, band.y + 32);
    ASSERT_GE(ink.blueRight, 0) << "no highlight painted";
    EXPECT_NEAR(ink.blueLeft, whole.whiteLeft, 6) << "the highlight stands where its line stands";
    // The share of the line's width that is highlighted. By time it would be 0.5; counted in
    // characters, two and a half words are 5 of 8, or 0.625. The limits take in both.
    const double sung = static_cast<double>(ink.blueRight - whole.whiteLeft) / (whole.whiteRight - whole.whiteLeft);
    EXPECT_GT(sung, 0.35);
    EXPECT_LT(sung, 0.65);

    // 3600 is 100 ms into the second line. The 0.6 s that follow give the lyrics time to move
    // before the top band is measured again.
    screen->Presenter().OnMusicPositionChanged(3600);
    Run(0.6);
    Shot("song_stage_next_line");
    EXPECT_GE(InkIn(painter.Target(), band.y, band.y + 32).whiteRight, 0) << "the next line is on top";

    // A failed download brings the retry panel; the retry prepares the song again.
    journal.clear();
    screen->Presenter().OnDownloadError(song);
    Frame();
    EXPECT_TRUE(Shown("error_view"));
    EXPECT_FALSE(Shown("tip_label"));
    Shot("song_stage_failed");
    Tap("refresh_label");
    // Only the preparation is repeated: neither a change of singer nor a new player appears in the
    // journal.
    EXPECT_EQ(journal, (Journal{"prepare 1001"}));
    EXPECT_FALSE(Shown("error_view"));

    // The queue empties: nobody is singing.
    Delete(1001);
    // Announcing 0 stands for a queue without a current song.
    Announce(0);
    EXPECT_EQ(TextOf("tip_label"), SongStageViewController::EmptyTip);
    EXPECT_EQ(TextOf("wait_play_list_label"), "已点（0）");
    EXPECT_EQ(TextOf("music_name_label"), "");
    EXPECT_FALSE(Shown("next_music_button"));
}

TEST_F(SongStageScreenTest, TheChatModeTwinHasNoSongNameQueueButtonOrSoundSettings) {
    OpenAsOwner(true);
    // Looks the names up directly, because Find reports a failure and follows the pointer when an
    // element is missing, and here missing is the expected result.
    EXPECT_EQ(panel.Root().FindByName("music_name_label"), nullptr);
    EXPECT_EQ(panel.Root().FindByName("choosen_button"), nullptr);
    EXPECT_EQ(panel.Root().FindByName("audio_effect_button"), nullptr);
    Choose(1001);
    Announce(1001);
    EXPECT_EQ(TextOf("wait_play_list_label"), "已点（0）") << "chat mode never updates its queue count";
    EXPECT_TRUE(Shown("switch_music_button"));
    EXPECT_TRUE(Shown("next_music_button"));
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    // 4500 is 1000 into the second line, which is where its third word begins.
    screen->Presenter().OnMusicPositionChanged(3500 + 1000);
    Run(0.1);
    Shot("song_chat_singing");
    EXPECT_EQ(TextOf("tip_label"), "");
    EXPECT_TRUE(Shown("lyrics"));
}

TEST_F(SongStageScreenTest, BothScreensHandTheirLayerForTheSingersGiftMoviesToTheRoomScene) {
    for (const bool chatMode : {false, true}) {
        // Open does not empty this list, so without the reset the second pass would count the
        // first pass's layer as well.
        giftLayers.clear();
        OpenAsOwner(chatMode);
        ASSERT_EQ(giftLayers.size(), 1U) << "chat mode " << chatMode;
        // Compares addresses: it has to be the very element in the current panel, not merely one
        // of that name.
        EXPECT_EQ(giftLayers[0], &Find("svgaview")) << "chat mode " << chatMode;
    }
}

TEST_F(SongStageScreenTest, TheRecordingRoomHasNoChoosingQueueOrSkipping) {
    // Room type 6 is the recording room.
    Open({.owner_id = accountId, .room_type = 6, .owner_online = true});
    Choose(1001);
    Announce(1001);
    for (const char* name : {"select_music_button", "choosen_button", "wait_play_list_label", "next_music_button"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
    EXPECT_TRUE(Shown("switch_music_button")) << "the singer still switches the track";

    // The chat-mode twin leaves the room type aside.
    Open({.owner_id = accountId, .room_type = 6, .owner_online = true}, true);
    // Opening has made new managers, while song 1001 is still queued in the sandbox. The queue is
    // therefore loaded again rather than the song chosen again.
    songs->RefreshChoosenSongList(0);
    Announce(1001);
    EXPECT_TRUE(Shown("select_music_button"));
    EXPECT_TRUE(Shown("next_music_button"));
}

TEST_F(SongStageScreenTest, InHostStartModeTheOwnerStartsTheSongAndListenersSeeTheLyricsAtOnce) {
    // The mode is stored in the sandbox before the screen opens, so the room starts with it; the
    // assertion on NextSongType below confirms that it arrived.
    Call("/karaoke/karaoke/room/update", {{"id", RoomId}, {"name", ""}, {"notice", ""}, {"next_song_type", 1}});
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    ASSERT_EQ(songs->NextSongType(), 1);
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    EXPECT_TRUE(Shown("play_button"));
    EXPECT_FALSE(Shown("lyrics"));
    EXPECT_FALSE(Shown("tip_label"));
    Shot("song_stage_host_start");

    // The owner's own song without a partner: the own player starts and nothing is sent.
    journal.clear();
    Tap("play_button");
    // The comparison covers the whole journal, so a "playMusic" message beside the start would
    // fail here.
    EXPECT_EQ(journal, (Journal{"start"}));
    screen->Presenter().OnMusicPositionChanged(0);
    Frame();
    EXPECT_TRUE(Shown("play_button")) << "only a position above 0 means the song has started";
    screen->Presenter().OnMusicPositionChanged(40);
    Frame();
    EXPECT_FALSE(Shown("play_button"));
    EXPECT_TRUE(Shown("lyrics"));

    // Another member's song: the owner sends "playMusic" for its singer.
    Delete(1001);
    // The song has to be chosen as another member, and that member's id noted, before signing in
    // as the owner again. The announcement then reaches the owner's screen with a singer who is
    // someone else.
    SignIn(3);
    const int listener = accountId;
    Choose(1002);
    SignIn(1);
    Announce(1002);
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    journal.clear();
    Tap("play_button");
    EXPECT_EQ(journal, (Journal{"playMusic 1002 " + std::to_string(listener)}));

    // A listener in the same room sees the lyrics at once.
    SignIn(3);
    // Account 3 is signed in now while account 1 owns the room, which makes this screen a
    // listener's.
    Open({.owner_id = 1, .owner_online = true});
    songs->RefreshChoosenSongList(0);
    Announce(1002);
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    EXPECT_FALSE(Shown("play_button"));
    EXPECT_TRUE(Shown("lyrics"));
}

TEST_F(SongStageScreenTest, TheNextSongAlertNamesTheSongAndSkipsOnlyThatOne) {
    OpenAsOwner();
    Choose(1001);
    Choose(1002);
    Announce(1001);
    // A copy of the song: the alert's text is compared with what was current when it opened.
    const auto named = *songs->CurrentSong();
    Tap("next_music_button");
    ASSERT_EQ(prompter->asked.size(), 1U);
    EXPECT_EQ(prompter->asked.back()->text, SongStageViewController::NextSongText(named));
    EXPECT_EQ(prompter->asked.back()->text, fmt::format("确定切换 <color=#FF5543> {} </color> 点的 <color=#FF5543> {} "
                                                        "</color>",
                                                        named.user.name, named.song.name));
    prompter->Tap(true);
    EXPECT_EQ(Deleted(1), (std::vector<int>{1001}));

    // The alert stays open while the queue moves on: "切换" then only dismisses.
    Announce(1002);
    // The alert is opened for 1002, then that song is removed and 1003 takes its place. Confirming
    // must not delete 1003, the song now playing.
    Tap("next_music_button");
    Delete(1002);
    Choose(1003);
    Announce(1003);
    prompter->Tap(true);
    // Gives a stray skip request time to reach the queue before the deletions are read.
    Run(0.5);
    Announce(1003);  // still queued
    EXPECT_EQ(Deleted(2), (std::vector<int>{1001, 1002})) << "only the test's own deletion followed";
}

TEST_F(SongStageScreenTest, TextsForTheRemainingTimeTheQueuePlaceAndTheScore) {
    // Duration and position are each cut to whole seconds before they are subtracted: 200.9 s and
    // 1999 ms give 200 - 1 = 199, shown as 03:19. Subtracting first would leave 198.9 and show
    // 03:18.
    for (const auto& [duration, position, shown] : std::vector<std::tuple<double, std::int64_t, std::string>>{
             {200.9, 0, "03:20"}, {200.9, 1999, "03:19"}, {187.4, 0, "03:07"}, {59, 59'000, "00:00"}}) {
        EXPECT_EQ(SongStageViewController::RemainingText(duration, position), shown) << duration << " " << position;
    }
    // 10999 ms still counts as 10 s, which leaves 0 of 10. At 11000 ms the rest would be negative,
    // so there is no text and the label keeps what it showed.
    EXPECT_EQ(SongStageViewController::RemainingText(10, 10'999), "00:00");
    EXPECT_EQ(SongStageViewController::RemainingText(10, 11'000), std::nullopt) << "past the end: unchanged";

    OpenAsOwner();
    // The indices without a text stand between those with one, so the label has to be cleared each
    // time and cannot pass by having been empty before.
    for (const auto& [index, shown] : std::vector<std::pair<int, std::string>>{
             {1, "下一首是你的歌"}, {3, "你前面还有3位"}, {0, ""}, {2, "你前面还有2位"}, {-1, ""}}) {
        // No frame is stepped between setting the value and reading the label, so the update has
        // to happen at once.
        screen->Presenter().SongIndex.Set(index);
        EXPECT_EQ(TextOf("song_index_label"), shown) << index;
    }
    screen->Presenter().giftScore.Set(30);
    EXPECT_EQ(TextOf("score_label"), "(积分：30）");
}

TEST_F(SongStageScreenTest, EmptyLyricsShowTheSongNameForTimedSongsAndSingingOtherwise) {
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    // An empty model is a successful result, not a download error: the tip stands in for the
    // lyrics and no retry panel is involved.
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), LyricsModel{});
    Frame();
    EXPECT_EQ(TextOf("tip_label"), "清唱中");
    EXPECT_TRUE(Shown("tip_label"));
    EXPECT_FALSE(Shown("lyrics"));

    // Built by hand so that only the song type varies. Type 3 shows the song's own name, type 2
    // the fixed text, and no song at all gives an empty tip.
    ChoosenSongItem timed{.song = {.id = 0, .name = "自由清唱", .song_type = 3}};
    EXPECT_EQ(SongStageViewController::NoLyricsTip(timed), "自由清唱");
    timed.song.song_type = 2;
    EXPECT_EQ(SongStageViewController::NoLyricsTip(timed), "清唱中");
    EXPECT_EQ(SongStageViewController::NoLyricsTip(std::nullopt), "");
}

TEST_F(SongStageScreenTest, RoomNotificationsReachThePresenterAndTheControls) {
    // A member who is neither owner nor administrator keeps the role on an owner change.
    SignIn(3);
    Open({.owner_id = 1, .owner_online = true});
    // Posting reaches the screen right away, which is why the checks follow without a frame.
    NotificationCenter::Default().Post(std::string(RoomInfoManager::OwnerChangeNotification));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(screen->Presenter().IsCheckingOwner());
    EXPECT_FALSE(Shown("next_music_button"));

    // The microphone turned on: broadcasting with recording.
    NotificationCenter::Default().Post(std::string(RoomInfoManager::SwitchRoleBroadCaster));
    EXPECT_EQ(journal, (Journal{"role 1 record"}));

    // The owner watches the singer and broadcasts; with a song it may skip it. The log of the
    // change leaves a private room's entry code out.
    SignIn(1);
    // Room type 3 with an entry code: the code is given here so that the log can be searched for
    // it below.
    Open({.owner_id = accountId, .room_type = 3, .code = 482'913, .owner_online = true});
    Choose(1001);
    Announce(1001);
    journal.clear();
    NotificationCenter::Default().Post(std::string(RoomInfoManager::OwnerChangeNotification));
    EXPECT_TRUE(screen->Presenter().IsCheckingOwner());
    EXPECT_EQ(journal, (Journal{"player role 1 record"}));
    EXPECT_TRUE(Shown("next_music_button"));
    const auto logged = LoggedSince(Platform::LogLevel::Info);
    const auto change = std::find_if(logged.begin(), logged.end(),
                                     [](const std::string& line) { return line.starts_with("主持人变更"); });
    // Has to be an assertion: the next line follows the iterator, and the search for the code
    // would mean nothing if the change had not been logged.
    ASSERT_NE(change, logged.end());
    EXPECT_EQ(change->find("482913"), std::string::npos) << *change;

    // No sheets wired: feedback opens nothing.
    NotificationCenter::Default().Post(std::string(SongStageViewController::SongFeedbackNotification));

    // The screen gone, the notifications reach nobody.
    screen->Destroy();
    journal.clear();
    NotificationCenter::Default().Post(std::string(RoomInfoManager::SwitchRoleBroadCaster));
    EXPECT_TRUE(journal.empty());
}

TEST_F(SongStageScreenTest, AChorusInvitationIsAnsweredToTheInviterAlone) {
    OpenAsOwner();
    // Feeds a message from member 5 into the command manager as the channel would deliver it, with
    // the command and its data as JSON text. The conversation has to be the group set in SetUp.
    // The frame afterwards lets the screen react before the test looks.
    const auto receive = [&](std::string_view command, const nlohmann::json& data) {
        im->CommandManager().ProcessMessage(
            {.conversationId = Group,
             .senderId = "5",
             .sender = {.name = "小林", .icon = ""},
             .kind = Platform::MessageKind::Custom,
             .payload = nlohmann::json{{"command", command}, {"send_id", 5}, {"recv_id", 0}, {"data", data}}.dump()});
        Frame();
    };
    receive(IMUserCommand::ChorusInviteAsk, {{"song_id", 1002}, {"song_name", "海边的信"}, {"user_id", 5}});
    ASSERT_EQ(prompter->asked.size(), 1U);
    EXPECT_EQ(prompter->asked.back()->text, "小林 邀请你一起合唱 《海边的信》");
    prompter->Tap(true);
    ASSERT_EQ(outbox.size(), 1U);
    const auto answer = nlohmann::json::parse(outbox.back());
    EXPECT_EQ(answer["command"], "/chorus/invite/answer");
    // The receiver is the inviter's id taken from the incoming message, and the data repeats the
    // song's fields with the decision added.
    EXPECT_EQ(answer["recv_id"], 5);
    EXPECT_EQ(answer["data"], (nlohmann::json{{"song_id", 1002}, {"song_name", "海边的信"}, {"agree", true}}));

    receive(IMUserCommand::ChorusInviteAsk, {{"song_id", 1003}, {"song_name", "雨"}, {"user_id", 5}});
    // Declining is answered too, not just dismissed: the newest message in the outbox has to carry
    // `agree` as false.
    prompter->Tap(false);
    EXPECT_EQ(nlohmann::json::parse(outbox.back())["data"]["agree"], false);

    // The inviter's side: a toast for each answer.
    receive(IMUserCommand::ChorusInviteAnswer, {{"song_id", 1002}, {"song_name", "海边的信"}, {"agree", true}});
    receive(IMUserCommand::ChorusInviteAnswer, {{"song_id", 1002}, {"song_name", "海边的信"}, {"agree", false}});
    // The two toasts differ in more than the verdict: an acceptance names the member and the song,
    // a refusal names neither.
    EXPECT_EQ(prompter->toasts, (std::vector<std::string>{"小林 已接受《海边的信》的合唱邀请!", "对方不接受邀请!"}));
}

TEST_F(SongStageScreenTest, ALateJoinerSeesTheSongsOwnVideoSoughtToThePositionOnce) {
    // The two items differ in the video's address and in `is_default`, and the flag is what the
    // expected results follow.
    ChoosenSongItem own{.song = {.id = 1001, .mv = {.url = "http://127.0.0.1/own.mp4", .is_default = false}}};
    ChoosenSongItem stock{.song = {.id = 1001, .mv = {.url = "http://127.0.0.1/stage.mp4", .is_default = true}}};
    // A seek needs a position above 2000 ms and is cut to whole seconds: 40999 gives 40, 2001
    // gives 2 and 2000 gives none. A default video, room type 4 and a missing song each rule it
    // out, whatever the position.
    for (const auto& [song, position, roomType, seek] :
         std::vector<std::tuple<std::optional<ChoosenSongItem>, std::int64_t, int, std::optional<double>>>{
             {own, 40'999, 1, 40},
             {own, 2001, 1, 2},
             {own, 2000, 1, std::nullopt},
             {stock, 40'000, 1, std::nullopt},
             {own, 40'000, 4, std::nullopt},
             {std::nullopt, 40'000, 1, std::nullopt}}) {
        EXPECT_EQ(SongPresenter::LateJoinSeekSeconds(song, position, roomType), seek)
            << position << " room " << roomType;
    }

    // The sandbox's songs play the stage's stock video, which a late joiner never seeks; the
    // first report that derives a phase settles it for the presenter's life.
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    screen->Presenter().OnResourceReady(*songs->CurrentSong(), Words());
    Frame();
    // Removes the calls made when the room opened and the song changed, so only what the two
    // position reports cause is left.
    video->calls.clear();
    screen->Presenter().OnMusicPositionChanged(40'000);
    screen->Presenter().OnMusicPositionChanged(45'000);
    EXPECT_EQ(video->calls, std::vector<std::string>{});
}

TEST_F(SongStageScreenTest, TheSheetsOpenOnTheMainScreen) {
    // Set before the screen opens, because Open hands the factory over to the stage. There is no
    // parent yet, so this screen has a factory but nowhere to show a sheet.
    sheets = std::make_shared<FakeSheets>();
    OpenAsOwner();
    Tap("select_music_button");
    EXPECT_TRUE(sheets->made.empty()) << "without a main screen no sheet is made to show";

    // The screen has to be opened again to be placed under the new parent.
    parent = std::make_shared<MainScreen>();
    OpenAsOwner();
    Choose(1001);
    Announce(1001);
    // The number in a sheet's name is the tab it was asked for. The queue button and the queue
    // count have to lead to the same tab.
    for (const auto& [button, sheet] :
         std::vector<std::pair<std::string, std::string>>{{"select_music_button", "sheet_songs_0"},
                                                          {"choosen_button", "sheet_songs_1"},
                                                          {"wait_play_list_label", "sheet_songs_1"},
                                                          {"audio_effect_button", "sheet_audio"}}) {
        Tap(button);
        Run(0.4);
        EXPECT_NE(panel.Root().FindByName(sheet), nullptr) << button;
        ASSERT_FALSE(sheets->made.empty());
        EXPECT_EQ(sheets->made.back(), sheet);
        Shot("song_stage_" + sheet);
        // The factory holds the sheet only weakly, so this relies on the open sheet being kept
        // alive by the screen. It is closed before the next round so that the next tap meets the
        // stage and not a sheet.
        sheets->last.lock()->Dismiss();
        Run(0.4);
    }
    NotificationCenter::Default().Post(std::string(SongStageViewController::SongFeedbackNotification));
    EXPECT_EQ(sheets->made.back(), "sheet_feedback");
}

TEST_F(SongStageScreenTest, TheTrackButtonShowsTheOriginWhileTheAccompanimentPlaysAndTheAccompanimentOtherwise) {
    // The packages are made but nothing is downloaded: the two pictures wait in the memory
    // cache under the addresses the button must ask for, so nothing is fetched.
    const ScratchFolder data;
    // The folder has to be in place before the assets manager is set up on the next line.
    FileManager::SetPersistentDataPath(data.Path().string());
    AssetsManager::Instance().Setup();
    std::map<std::string, std::shared_ptr<Image>> pictures;
    for (const auto* name : {"karaoke_music_origin", "karaoke_music_accompaniment"}) {
        // A single pixel is enough, since the pictures are told apart by their address and not by
        // their content.
        pictures[name] = Image::FromPixels(Platform::Image::FromPixels(1, 1, {0xFF000000}));
        ImageCache::Instance().Add(std::string(AssetsPackageInfo::PackageName) + ":GUI_" + name, pictures[name]);
    }
    for (const bool chatMode : {false, true}) {
        OpenAsOwner(chatMode);
        Choose(1001);
        Announce(1001);
        // The screen's own view of the button, among the wrappers its lookups made.
        std::shared_ptr<Button> button;
        for (const auto& view : screen->GetView().SubViews()) {
            // Takes the first view of that name and ignores later ones. The views come as the base
            // type, so the cast finds the button, and the assertion below catches a wrong type as
            // well as a missing view.
            if (view->Root().Name() == "switch_music_button" && !button) {
                button = std::dynamic_pointer_cast<Button>(view);
            }
        }
        ASSERT_NE(button, nullptr) << chatMode;
        ASSERT_TRUE(songs->Accompaniment());
        // The picture shows the track that a tap would switch to, not the one playing: with the
        // accompaniment on it is the origin's.
        EXPECT_EQ(button->GetImage().get(), pictures["karaoke_music_origin"].get()) << button->ImageKey();

        Tap("switch_music_button");
        EXPECT_FALSE(songs->Accompaniment());
        EXPECT_EQ(button->GetImage().get(), pictures["karaoke_music_accompaniment"].get()) << button->ImageKey();
        Tap("switch_music_button");
        EXPECT_TRUE(songs->Accompaniment());
        EXPECT_EQ(button->GetImage().get(), pictures["karaoke_music_origin"].get()) << button->ImageKey();
        // Empties the queue for the second pass, which opens a new screen on the same sandbox.
        Delete(1001);
        Announce(0);
    }
    // The screen goes before the pictures and packages it uses. The cache, the assets manager and
    // the data path are shared by the whole process, so they are put back for the tests that
    // follow.
    Drop();
    ImageCache::Instance().Clear();
    AssetsManager::Instance().Unload();
    FileManager::SetPersistentDataPath("");
}

}  // namespace
}  // namespace Ulvane::Testing
