/*
 * Plays the seat games (lamps, answer, marks and lots) on the real layouts and checks both ends of
 * each move. Incoming moves go in through OnGameOperate and are read back from the scene's
 * recorded calls; outgoing ones start with a tap and are read back from Sent. OpenRoom sets the
 * mode and the seat before the screen loads, then clears both records, so a test sees only what
 * its own steps caused. A test that plays a guest must sign in before it opens the room.
 */
#include "room/screens/games/SeatGames.h"

#include "../seats/SeatsFixture.h"
#include "room/screens/games/MarkView.h"
#include "support/TreePaths.h"
#include "ui/OnScreenKeyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Testing {
namespace {

// The game elements of the 3D room's main screen, driven by its seat games.
class GameScreen final : public ViewController {
public:
    explicit GameScreen(SeatManagers managers) : games(std::move(managers)) {
        SetContentView("layout_karaoke_view_controller");
    }
    SeatGames games;

protected:
    void ViewDidLoad() override {
        ViewController::ViewDidLoad();
        // The share card covers the screen until a share; the main screen hides it at once.
        GetView().Root().FindByName("layout_karaoke_share_view")->SetStyle({.display = Platform::Display::None});
        // The games look up their elements in the loaded view, so this has to follow the base
        // class's ViewDidLoad.
        games.InitGameMode(GetView());
    }
};

class SeatGamesTest : public SeatsFixture {
protected:
    static constexpr int Guest = 3;

    void SetUp() override {
        SeatsFixture::SetUp();
        const auto sources = Testing::SourceFolder();
        // The layouts are read from the content folder rather than written out here, so renaming
        // an element in those files makes these tests fail. For example, layout_gamemode_mark is
        // registered as GUI_layout_gamemode_mark.
        for (const char* name : {"layout_karaoke_view_controller", "layout_gamemode_choicelight",
                                 "layout_gamemode_answer", "layout_gamemode_mark"}) {
            layouts.Add(LayoutPackage::Default, std::string("GUI_") + name,
                        ReadText(sources / "content/DefaultPackage/layouts" / (std::string(name) + ".xml")));
        }
    }
    // The room in `mode` for the signed-in account, with `seated` on guest seat 2.
    void OpenRoom(GameMode mode, std::optional<int> seated = std::nullopt) {
        MakeManagers();
        // The mode and the seat are in place before the screen is made, so InitGameMode starts
        // from a room that is already in its game.
        room->UpdateGameModeState(static_cast<int>(mode));
        if (seated) {
            auto seat = std::make_shared<ChatSeat>();
            seat->ChattingUser = ChatUser{.Id = *seated, .Name = "客人"};
            // The scene's key for guest seat 2 is 3.
            scene->UpdateUserSeat(3, seat);
        }
        screen = std::make_shared<GameScreen>(Managers());
        Open(screen);
        scene->calls.clear();
        // The result is dropped on purpose: whatever opening the room sent must not turn up in a
        // test's first check.
        Sent();
    }
    // Runs a frame first so that a change made just before is applied. A missing element and a
    // hidden one both give false, so a false here does not prove that the element exists.
    bool Shown(std::string_view name) {
        Frame();
        const auto* element = Find(name);
        return element != nullptr && element->IsVisible();
    }
    SeatGames& Games() { return screen->games; }
    // A sent move as `Sent` lists it.
    static std::string Move(int recvId, int mode, int operate, int userId) {
        return "room/gamemode/operate " + std::to_string(recvId) + R"( {"mode":)" + std::to_string(mode) +
               R"(,"operate":)" + std::to_string(operate) + R"(,"userId":)" + std::to_string(userId) + "}";
    }

    std::shared_ptr<GameScreen> screen;
};

TEST_F(SeatGamesTest, MovesCountOnlyFromTheMemberTheyMayComeFrom) {
    SignIn(Guest);
    OpenRoom(GameMode::Answer, accountId);
    const int player = 8;
    const int stranger = 9;
    struct Case {
        int sender;
        RoomGameOperate move;
        std::vector<std::string> calls;
    };
    // Modes 2 (step 23) and 4 are taken from the owner only, while modes 1 and 3 are taken from
    // the very member the move names. Mode 3 also has a range: 0 and 99 pass, -1 and 100 are
    // dropped even from the right sender. Each refused move is listed with no calls, so it must
    // leave the scene untouched.
    const std::vector<Case> cases = {
        {stranger, {.userId = player, .mode = 2, .operate = 23}, {}},
        {ownerId, {.userId = player, .mode = 2, .operate = 23}, {"GameModeOperateState 2 8 23"}},
        {stranger, {.userId = stranger, .mode = 4, .operate = 5}, {}},
        {ownerId, {.userId = ownerId, .mode = 4, .operate = 5}, {"ShowDrawlotsEffect 5"}},
        {stranger, {.userId = stranger, .mode = 4, .operate = 100}, {}},
        {ownerId, {.userId = ownerId, .mode = 4, .operate = 100}, {"ResetDrawLots"}},
        {stranger, {.userId = player, .mode = 1, .operate = 2}, {}},
        {player, {.userId = player, .mode = 1, .operate = 3}, {"GameModeOperateState 1 8 3"}},
        {stranger, {.userId = player, .mode = 3, .operate = 40}, {}},
        {player, {.userId = player, .mode = 3, .operate = 0}, {"GameModeOperateState 3 8 0"}},
        {player, {.userId = player, .mode = 3, .operate = 99}, {"GameModeOperateState 3 8 99"}},
        {player, {.userId = player, .mode = 3, .operate = 100}, {}},
        {player, {.userId = player, .mode = 3, .operate = -1}, {}},
        {player, {.userId = player, .mode = 2, .operate = 9}, {}},
        {player, {.userId = player, .mode = 2, .operate = 22}, {}},  // a guest's device announces nobody
    };
    for (const auto& [sender, move, calls] : cases) {
        Games().OnGameOperate(sender, move);
        EXPECT_EQ(scene->calls, calls) << sender << " " << ToJsonString(move);
        // Cleared after each case, so that every comparison covers that one move.
        scene->calls.clear();
    }
    // Receiving moves must not make a guest's device send anything in return.
    EXPECT_TRUE(Sent().empty());

    // Only the owner starts an answer game; the seated guest then gets the button.
    Games().OnGameOperate(stranger, {.userId = stranger, .mode = 2, .operate = 21});
    EXPECT_FALSE(Shown("answer_button"));
    Games().OnGameOperate(ownerId, {.userId = ownerId, .mode = 2, .operate = 21});
    EXPECT_TRUE(Shown("answer_button"));
    ASSERT_TRUE(Tap("answer_button"));
    // The press is addressed to the owner, whose device picks the winner, and the button goes away
    // so that a guest presses once per start.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Move(ownerId, 2, 22, accountId)}));
    EXPECT_FALSE(Shown("answer_button"));

    // 999 stays open to anybody: the mark button comes back for a seated guest.
    room->UpdateGameModeState(3);
    Games().OnGameOperate(stranger, {.userId = stranger, .mode = 3, .operate = 999});
    EXPECT_TRUE(Shown("mark_button"));
}

TEST_F(SeatGamesTest, OnlyTheOwnerAnnouncesTheFirstPresserAsWinner) {
    // No sign-in here: the device plays the owner's part, and it is the one that judges the
    // presses.
    OpenRoom(GameMode::Answer);
    Games().OnGameOperate(4, {.userId = 5, .mode = 2, .operate = 22});  // a press in another's name
    EXPECT_TRUE(Sent().empty());
    Games().OnGameOperate(4, {.userId = 4, .mode = 2, .operate = 22});
    Games().OnGameOperate(5, {.userId = 5, .mode = 2, .operate = 22});
    // Members 4 and 5 both pressed, yet one announcement goes out and it names 4, the first valid
    // press. The press sent by 4 in the name of 5 did not count, or 5 would have won.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Move(0, 2, 23, 4)}));
    // The owner's own scene is told directly as well, without waiting for the announcement to come
    // back.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"GameModeOperateState 2 4 23"}));
    EXPECT_TRUE(scene->IsStartAnswer());
}

TEST_F(SeatGamesTest, ASeatedGuestLightsALampOncePerSong) {
    SignIn(Guest);
    OpenRoom(GameMode::Light, accountId);
    // Being seated in the right mode is not enough; the button waits for the song to start with
    // action 1.
    EXPECT_FALSE(Shown("light_button"));
    room->MusicPlayAction(1);
    EXPECT_TRUE(Shown("light_button"));
    // The first tap only opens the choice of lamps. The short runs give that view time to appear
    // and, after the choice, to go.
    ASSERT_TRUE(Tap("light_button"));
    Run(0.3);
    ASSERT_TRUE(Tap("green_button"));
    Run(0.3);
    // Green travels as operate 2 in mode 1, and the sender names itself, which is what receivers
    // check.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Move(0, 1, 2, accountId)}));
    const auto lit = "GameModeOperateState 1 " + std::to_string(accountId) + " 2";
    // Searched for rather than compared as a whole list, since the scene may have recorded other
    // calls around the song's start.
    EXPECT_NE(std::find(scene->calls.begin(), scene->calls.end(), lit), scene->calls.end());
    EXPECT_TRUE(Shown("light_green"));
    EXPECT_FALSE(Shown("light_button"));
    Shot("seat_game_green_lamp");
    // Action 3 puts out both lamps, which makes room for the next song.
    room->MusicPlayAction(3);
    EXPECT_FALSE(Shown("light_green"));
    EXPECT_FALSE(Shown("light_red"));
}

// ParseMark takes the whole text or nothing: "1 " and "a1" fail although they contain a digit, and
// "100" and "-1" fail on range. The second half shows the view applying the same rule before it
// sends.
TEST_F(SeatGamesTest, AMarkIsSentOnlyFromZeroToNinetyNine) {
    for (const auto& [text, mark] : std::vector<std::pair<std::string, std::optional<int>>>{{"0", 0},
                                                                                            {"99", 99},
                                                                                            {"7", 7},
                                                                                            {"-1", std::nullopt},
                                                                                            {"100", std::nullopt},
                                                                                            {"", std::nullopt},
                                                                                            {"a1", std::nullopt},
                                                                                            {"1 ", std::nullopt}}) {
        EXPECT_EQ(MarkView::ParseMark(text), mark) << text;
    }
    SignIn(Guest);
    OpenRoom(GameMode::Mark, accountId);
    room->MusicPlayAction(1);
    ASSERT_TRUE(Tap("mark_button"));
    Run(0.3);
    // In this view cancel_button is what submits the mark. With the prompt still in the label
    // there is nothing to parse, so the error is toasted and the view stays open for another try.
    ASSERT_TRUE(Tap("cancel_button"));  // the prompt is no mark
    EXPECT_EQ(toasts->shown.back(), "打分错误!");
    ASSERT_TRUE(Tap("mark_label"));
    Frame();
    auto keyboard = OnScreenKeyboard::Current();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->CharacterLimit(), 2);
    // "-1" fits into the two characters the keyboard allows, so the limit alone does not keep bad
    // marks out and the parse has to refuse it.
    keyboard->SetText("-1");
    keyboard->Submit();
    Frame();
    ASSERT_TRUE(Tap("cancel_button"));
    EXPECT_EQ(toasts->shown.back(), "打分错误!");
    // Checked after both refused tries, so the one move expected below can only come from the 99.
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(Tap("mark_label"));
    Frame();
    OnScreenKeyboard::Current()->SetText("99");
    OnScreenKeyboard::Current()->Submit();
    Frame();
    Shot("seat_game_mark");
    ASSERT_TRUE(Tap("cancel_button"));
    Run(0.3);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Move(0, 3, 99, accountId)}));
    EXPECT_TRUE(Games().IsMark());
    // Once a mark is given the button only toasts; it does not offer a second one.
    ASSERT_TRUE(Tap("mark_button"));
    EXPECT_EQ(toasts->shown.back(), "已经打分成功!");
}

TEST_F(SeatGamesTest, TheOwnerDrawsAfterClosingTheSettingsAndResetsAfterTheDraw) {
    OpenRoom(GameMode::DrawLots);
    EXPECT_FALSE(Shown("drawlots_button"));
    // The draw button stays hidden until action 999 arrives.
    room->MusicPlayAction(999);
    EXPECT_TRUE(Shown("drawlots_button"));
    ASSERT_TRUE(Tap("drawlots_button"));
    // Drawing marks the song as being sung and swaps the draw button for the reset button. The
    // reset below undoes both and sends operate 100, the same step guests accept from the owner
    // alone.
    EXPECT_TRUE(scene->IsSongSing());
    EXPECT_EQ(scene->calls.back(), "DrawLotsOperate");
    EXPECT_TRUE(Shown("drawlots_reset"));
    ASSERT_TRUE(Tap("drawlots_reset"));
    EXPECT_EQ(Sent(), (std::vector<std::string>{Move(0, 4, 100, ownerId)}));
    EXPECT_TRUE(Shown("drawlots_button"));
    EXPECT_FALSE(scene->IsSongSing());
}

}  // namespace
}  // namespace Ulvane::Testing
