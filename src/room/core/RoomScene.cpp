/*
 * Keeps the scene's seats, seat game and song lists; a seat or mode is stored before its virtual
 * hook runs, so an override that reads the state finds the new value.
 */
#include "room/core/RoomScene.h"

#include "foundation/AccountManager.h"

#include <algorithm>

namespace Ulvane {

void RoomScene::UpdateUserSeat(int key, std::shared_ptr<ChatSeat> seat) {
    _userSeats[key] = seat;
    OnUserSeatChanged(key, seat);
}

bool RoomScene::GameModeIsSeated() const {
    const auto account = AccountManager::Instance().GetAccount();
    const int own = account ? account->Id : 0;
    return std::ranges::any_of(_userSeats, [own](const auto& entry) {
        return entry.second && entry.second->ChattingUser && entry.second->ChattingUser->Id == own;
    });
}

// A null seat counts as empty, like one without a user, so an empty table answers true here and
// false in GameModeIsSeated.
bool RoomScene::JudgeSeatIsEmpty() const {
    return std::ranges::none_of(
        _userSeats, [](const auto& entry) { return entry.second && entry.second->ChattingUser.has_value(); });
}

void RoomScene::ChangeGameMode(int gameMode) {
    _currGameMode = gameMode;
    OnGameModeChanged(gameMode);
}

List<std::shared_ptr<SongItem>> RoomScene::GetSongList(int tab) const {
    const auto found = _songLists.find(tab);
    return found == _songLists.end() ? List<std::shared_ptr<SongItem>>() : found->second;
}

}  // namespace Ulvane
