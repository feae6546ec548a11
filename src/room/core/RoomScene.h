#pragma once
#include "foundation/Character3DData.h"
#include "foundation/List.h"
#include "room/api/GiftListRequest.h"
#include "room/api/SongItem.h"
#include "room/core/ChatSeat.h"
#include "room/core/RoomOwnerChangeCmdData.h"
#include "room/core/SceneSlot.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// What the room's managers, players and panels reach of the scene that shows the room: the
// karaoke scene, or the live scene. The scene outlives every managers bundle it hosts (a
// chat-mode switch rebuilds the bundle, not the scene), so the state kept here survives
// those rebuilds. The state is held here; the scene's reactions to it, and what only the 3D
// room can do, are the virtual calls, which a scene without the feature leaves doing nothing.
// Managers hold the scene weakly: without one they skip what would reach it. Main thread only.
class RoomScene {
public:
    RoomScene() = default;
    RoomScene(const RoomScene&) = delete;
    RoomScene& operator=(const RoomScene&) = delete;
    virtual ~RoomScene() = default;

    // Seats as the scene shows them, by key: the seat index + 1 in the karaoke scene, the
    // index itself in the live scene. The seat manager owns the seats and changes them in
    // place; the scene keeps them (also past a rebuild) and reads them when told.
    using SeatTable = std::map<int, std::shared_ptr<ChatSeat>>;
    const SeatTable& UserSeats() const { return _userSeats; }
    // Stores `seat` under `key`, replacing an older entry, then lets the scene show it.
    void UpdateUserSeat(int key, std::shared_ptr<ChatSeat> seat);
    // The own account (id 0 when none is signed in) sits on a seat of the table.
    bool GameModeIsSeated() const;
    // No seat of the table has a user.
    bool JudgeSeatIsEmpty() const;

    // The seat game the scene shows (a GameMode value, 0 none). `ChangeGameMode` stores it and
    // redraws the seats for it.
    int CurrGameMode() const { return _currGameMode; }
    void ChangeGameMode(int gameMode);
    // The answer game has started; owned by the game-mode screens.
    bool IsStartAnswer() const { return _isStartAnswer; }
    void SetIsStartAnswer(bool value) { _isStartAnswer = value; }

    // The room's chat mode: the description's `chat_mode` at load, 1 once the chat-mode screen
    // has opened.
    int CurrentChatMode() const { return _currentChatMode; }
    void SetCurrentChatMode(int mode) { _currentChatMode = mode; }

    // A song is being sung; set and cleared through the room manager's music-play states.
    bool IsSongSing() const { return _isSongSing; }
    void SetIsSongSing(bool value) { _isSongSing = value; }

    // The last owner change of this scene, so that a rebuilt room manager applies it again.
    const std::optional<RoomOwnerChangeCmdData>& OwerData() const { return _owerData; }
    void SetOwerData(std::optional<RoomOwnerChangeCmdData> data) { _owerData = std::move(data); }

    // Slots the main screen sets. `VipGuestAct(1)`: the own user became a guest, (0): left the
    // seat. `MicphoneStateAct(userId, state)`: the own microphone on (1) or off.
    // `EnterCompleteAct(4)`: an entrance video starts, (1): it ended. `ShowSceneAct(state)`:
    // the gift queue's scene display.
    SceneSlot<int> VipGuestAct;
    SceneSlot<int, int> MicphoneStateAct;
    SceneSlot<int> EnterCompleteAct;
    SceneSlot<int> ShowSceneAct;

    // The song panel's last list of each tab (1 recommended, 3 music, 4 chorus); a tab never
    // saved reads as a new empty list.
    void SaveSongList(int tab, List<std::shared_ptr<SongItem>> list) { _songLists[tab] = std::move(list); }
    List<std::shared_ptr<SongItem>> GetSongList(int tab) const;
    // The room's last gift list; empty at first.
    void SaveGiftList(List<GiftListResponseItem> list) { _giftList = std::move(list); }
    const List<GiftListResponseItem>& GetGiftList() const { return _giftList; }

    // Seat games of the 3D room. `mode` and `operate` as in "room/gamemode/operate".
    // Updates the game state of the seat of `userId`; a user on no seat is toasted.
    virtual void GameModeOperateState(int mode, int userId, int operate) = 0;
    // Picks a seated guest at random, tells `callback` (when given) the seat's key and starts
    // the draw on it; with nobody seated only toasts.
    virtual void DrawLotsOperate(std::function<void(int)> callback) = 0;
    virtual void ShowDrawlotsEffect(int operate) = 0;
    virtual void ResetSeatState() = 0;
    // False (and a toast) while a draw is running; otherwise resets the draw, clears the
    // singing flag and answers true.
    virtual bool ResetDrawLots() = 0;
    // Dresses the seated avatar of `userId`, only while a game mode is on.
    virtual void ChangeClothes(int userId, Character3DData clothesdata) = 0;

    // The room's video on the stage screen; `startTime` in seconds.
    virtual void PlayVideo(std::string url, double startTime) = 0;
    virtual void Seek(double startTime) = 0;
    virtual void StopPlayVideo() = 0;
    virtual void SetLoop(bool loop) = 0;

    // Opens the chat keyboard of the open main screen, pre-filled with `userInfo` (a mention).
    virtual void OpenSendMessage(std::string userInfo) = 0;

protected:
    // After `UpdateUserSeat` stored the seat, and after `ChangeGameMode` stored the mode.
    virtual void OnUserSeatChanged(int key, const std::shared_ptr<ChatSeat>& seat) = 0;
    virtual void OnGameModeChanged(int gameMode) = 0;

private:
    SeatTable _userSeats;
    int _currGameMode = 0;
    bool _isStartAnswer = false;
    int _currentChatMode = 0;
    bool _isSongSing = false;
    std::optional<RoomOwnerChangeCmdData> _owerData;
    std::map<int, List<std::shared_ptr<SongItem>>> _songLists;
    List<GiftListResponseItem> _giftList;
};

}  // namespace Ulvane
