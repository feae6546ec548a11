#pragma once
#include "room/core/RoomGameOperate.h"
#include "room/screens/seats/SeatManagers.h"

#include "foundation/GameMode.h"
#include "platform/base/Lifetime.h"
#include "ui/Button.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace Ulvane {

// The seat games of a room main screen: the owner picks one in the room settings, and the
// guests on the eight guest seats play it on their chairs (lights, answers, marks, draw lots).
// Every device exchanges the moves as "room/gamemode/operate"; a move is taken only from the
// member the table allows (the owner for starts, winners and draws, the player for its own
// lamp, mark and press), so a forged move changes nothing. Made by a main screen with its
// bundle, which must outlive it; `InitGameMode` binds the screen's game elements. Its handlers and
// receivers end with it. Main thread only.
class SeatGames {
public:
    static constexpr int AnswerAnnounce = 9;
    static constexpr int AnswerStart = 21;
    static constexpr int AnswerPress = 22;
    static constexpr int AnswerWinner = 23;
    static constexpr int DrawReset = 100;
    static constexpr int Offer = 999;  // the mode's buttons again, as at a song start
    static constexpr int LightGreen = 2;
    static constexpr int LightRed = 3;
    static constexpr int MaxMark = 99;

    explicit SeatGames(SeatManagers managers);
    SeatGames(const SeatGames&) = delete;
    SeatGames& operator=(const SeatGames&) = delete;

    const Platform::Lifetime& GetLifetime() const { return _lifetime; }

    // Finds the game elements in `screen`, wires their taps, the "room/gamemode/operate"
    // handler and the music-play receiver, and shows no game until one is offered.
    void InitGameMode(View& screen);

    // Shows the buttons and lamps of `mode` for `option` (1 offers the choice, 2 green, 3 red;
    // 21 the answer button).
    void RefreshGameModeUI(GameMode mode, int option);
    // A music-play state: resets the display and offers or announces a game.
    void GameModeStateUpdate(int state);
    // No game on show, and the chairs' game states reset.
    void ResetSeatAndUI();
    void ShowAnswerButton(bool isanswer);
    void ShowDrawlotsButton(bool isdrawlots);
    // The room's mode again, with nothing offered.
    void UpdateGameMode();

    // A received move; `sendId` is the member who sent it.
    void OnGameOperate(int sendId, const RoomGameOperate& data);

    // Taps on the screen's game buttons.
    void TapLight();
    void TapAnswer();
    void TapMark();
    void TapDrawLots();
    void TapDrawLotsReset();

    bool IsMark() const { return _isMark; }

private:
    static int OwnId();
    bool IsSeated() const;
    bool IsSinging() const;
    void Send(int recvId, GameMode mode, int operate);
    std::shared_ptr<Button> Bind(View& screen, std::string_view name, void (SeatGames::*tap)());

    SeatManagers _managers;
    bool _isMark = false;
    std::shared_ptr<View> _lightButton, _lightRed, _lightGreen, _answerButton, _answerGrey, _markButton,
        _drawlotsButton, _drawlotsReset;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
