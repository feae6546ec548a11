// Every song sheet in the running module at 720 × 1560, over the sandbox, driven by taps.
#include "room/panels/SheetScreenFixture.h"
#include "room/panels/song/AudioEffectBottomPopupView.h"
#include "room/panels/song/ChooseRecommendSongParentBottomPopupView.h"
#include "room/panels/song/SongFeedbackBottomPopupView.h"
#include "room/panels/song/SongListBottomPopupView.h"

#include "ui/OnScreenKeyboard.h"

namespace Ulvane::Testing {
namespace {

// Puts room 101 in place before each test and turns the wait for the room's login off, so that a
// test can show its sheet at once.
class SongSheetScreensTest : public RoomSheetScreenFixture<> {
protected:
    void SetUp() override {
        RoomSheetScreenFixture::SetUp();
        MakeRoom(101);
    }
    bool AwaitsRoomLogin() const override { return false; }

    SongSheetManagers Managers() { return {.roomInfoManager = *room, .songManager = *songs, .scene = scene}; }
    // True when no element of that name is visible, which a misspelt name satisfies too; pair it
    // with a check that the same name shows at another moment.
    bool Hidden(std::string_view name) { return Visible(name).empty(); }
    // Returns the typing error, empty on success, after stepping the app so that the sheet has
    // taken the text in.
    std::string Type(const std::string& text) {
        const auto error = app->Screen().Type(text);
        app->Step(2);
        return error;
    }
};

TEST_F(SongSheetScreensTest, TheSongSheetChoosesSearchesAndShowsTheQueue) {
    Show(std::make_shared<SongListBottomPopupView>(Managers(), SongListTabType::Select));
    ASSERT_TRUE(Shows("select_button"));
    EXPECT_GE(Count("song_name_label"), 5);
    EXPECT_EQ(Text("selected_song_label"), "已点 (0)");
    Shot("song_sheet");

    // Three songs into the queue from their rows.
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(Tap("select_button", row), "");
    }
    // Row 2 was tapped last, so its changed label is what the test waits for. Row 3 was not tapped
    // and has to keep the label that offers the song.
    ASSERT_TRUE(app->WaitUntil([&] { return Text("select_button", 2) == "已点"; }, 10));
    EXPECT_EQ(Text("select_button", 3), "点歌");

    ASSERT_EQ(Tap("search_name_label"), "");
    ASSERT_EQ(Type("没有这首歌"), "");
    ASSERT_TRUE(Shows("empty_view"));
    EXPECT_TRUE(Shows("feedback_view"));
    // While a search is on, the tabs give way to its results; they return below once the text is
    // cleared.
    EXPECT_TRUE(Hidden("tab_bar"));
    Shot("song_sheet_search_empty");
    ASSERT_EQ(Tap("clear_view"), "");
    ASSERT_TRUE(Shows("tab_bar"));
    EXPECT_EQ(Text("search_name_label"), "搜索你想唱的歌曲");
    EXPECT_TRUE(app->WaitUntil([&] { return Hidden("empty_view"); }, 5));

    ASSERT_EQ(Tap("selected_song_label"), "");
    // The queue is asked for again explicitly, and the count in the label follows from the answer.
    songs->RefreshChoosenSongList(0);
    ASSERT_TRUE(app->WaitUntil([&] { return Text("selected_song_label") == "已点 (3)"; }, 10));
    ASSERT_TRUE(Shows("play_image_view"));
    EXPECT_TRUE(Hidden("empty_view"));
    // Three songs are queued and one of them is being sung, which leaves 3 - 1 = 2 numbered rows.
    EXPECT_EQ(Count("index_label"), 2) << "the song being sung shows the play mark instead";
    // The first two of the three rows have no such button, so exactly one is left.
    EXPECT_EQ(Count("top_button"), 1) << "the owner tops from the third row on";
    Shot("song_sheet_queue");
}

TEST_F(SongSheetScreensTest, TheQueueTabShowsItsEmptyNote) {
    Show(std::make_shared<SongListBottomPopupView>(Managers(), SongListTabType::Selected));
    ASSERT_TRUE(Shows("empty_view"));
    // Delete buttons belong to rows, so a count of 0 shows that the queue has none.
    EXPECT_EQ(Count("delete_button"), 0);
    Shot("song_sheet_queue_empty");
}

TEST_F(SongSheetScreensTest, TheWishFormTakesANameAndReasons) {
    Show(SongFeedbackBottomPopupView::Create(Managers()));
    ASSERT_TRUE(Shows("feedback_chip"));
    EXPECT_EQ(Text("song_name_label"), "请输入歌曲名");
    Shot("song_feedback_empty");
    ASSERT_EQ(Tap("song_name_label"), "");
    ASSERT_EQ(Type("夜空中最亮的星"), "");
    // Rows and chips are counted from 0, so this is the second reason.
    ASSERT_EQ(Tap("feedback_chip", 1), "");
    app->Step(2);
    // Read after the chip was tapped, to show that choosing a reason keeps the name typed before.
    EXPECT_EQ(Text("song_name_label"), "夜空中最亮的星");
    Shot("song_feedback");
}

TEST_F(SongSheetScreensTest, TheAudioPanelShowsTheSongManagersSettings) {
    Show(AudioEffectBottomPopupView::Create(Managers()));
    ASSERT_TRUE(Shows("effect_scrollview"));
    EXPECT_EQ(Text("track_state_label"), "关");
    EXPECT_EQ(Text("pitch_state_label"), "0");
    // The element's name is spelt this way in the layout, and the look-up has to match it.
    ASSERT_EQ(Tap("picth_add_button"), "");
    app->Step(2);
    EXPECT_EQ(Text("pitch_state_label"), "1");
    // The label and the manager are checked separately: one tap takes both from 0 to 1.
    EXPECT_EQ(songs->MusicPitch(), 1);
    Shot("audio_effect");
}

TEST_F(SongSheetScreensTest, TheEditorAddsSongsAndItsClearButtonBringsTheCatalogueBack) {
    Show(ChooseRecommendSongParentBottomPopupView::Create(Managers()));
    ASSERT_TRUE(Shows("select_button"));
    EXPECT_EQ(Text("select_button"), "选择");
    Shot("recommend_editor");

    ASSERT_EQ(Tap("search_container"), "");
    ASSERT_EQ(Type("没有这首歌"), "");
    ASSERT_TRUE(Shows("empty_view"));
    Shot("recommend_editor_search_empty");
    ASSERT_EQ(Tap("clear_view"), "");
    app->Step(2);
    const auto keyboard = OnScreenKeyboard::Current();
    // Having no keyboard object at all counts as closed, just like one that is not visible.
    EXPECT_FALSE(keyboard && keyboard->IsVisible()) << "clearing does not open the keyboard";
    ASSERT_TRUE(Shows("select_button"));
    EXPECT_EQ(Text("search_name_label"), "搜索你想唱的歌曲");

    ASSERT_EQ(Tap("choosen_song_label"), "");
    app->Step(10);
    // Nothing has been added yet, so the room's own list has no row to move.
    EXPECT_EQ(Count("up_button"), 0);
    Shot("recommend_editor_own_empty");

    ASSERT_EQ(Tap("choose_song_label"), "");
    app->Step(4);
    for (int row = 0; row < 3; ++row) {  // each behind the loading overlay
        ASSERT_EQ(Tap("select_button", row), "");
        // Waiting for this row's own label ends its request before the next row is tapped.
        ASSERT_TRUE(app->WaitUntil([&] { return Text("select_button", row) == "已选"; }, 10));
    }
    ASSERT_EQ(Tap("choosen_song_label"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Count("delete_button") == 3; }, 10))
        << Count("delete_button") << " rows " << Count("up_button");
    // Of three rows, one has nowhere to go up and one nowhere to go down, which leaves two buttons
    // of each kind.
    EXPECT_EQ(Count("up_button"), 2);
    EXPECT_EQ(Count("down_button"), 2);
    Shot("recommend_editor_own");
}

}  // namespace
}  // namespace Ulvane::Testing
