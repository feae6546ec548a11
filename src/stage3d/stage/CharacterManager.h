#pragma once
#include "foundation/Character3DData.h"
#include "foundation/List.h"
#include "platform/base/Lifetime.h"
#include "platform/base/Task.h"
#include "platform/engine/Ref.h"
#include "room/api/VisibleUser.h"
#include "room/core/ActionGroupInfo.h"
#include "room/core/IMUserActionData.h"
#include "room/core/IMUserProfile.h"

#include <optional>
#include <vector>

namespace Ulvane::Platform {
class AudioSourceComponent;
}

namespace Ulvane {

class ImManager;
class Room3D;
class RoomInfoManager;
class SongManager;

// The avatars of the people in a karaoke room: the own outfit, the private room's visible users
// on their seats, the singers on the stage, user actions and like sounds. One per managers
// bundle, made after the song manager; it reaches the stage through the karaoke scene
// (`IStageScene::Karaoke()`) each time and skips what it cannot reach. Main thread only.
class CharacterManager {
public:
    static constexpr int MaxSeatedUsers = 8;

    // Registers the "/user/leave", "/user/join" and "/action" handlers, for the manager's life.
    // `likeSounds` false (the live room) builds no like sounds.
    CharacterManager(RoomInfoManager& roomInfoManager, SongManager& songManager, ImManager& imManager,
                     bool likeSounds = true);
    CharacterManager(const CharacterManager&) = delete;
    CharacterManager& operator=(const CharacterManager&) = delete;
    ~CharacterManager();

    // The own outfit; none until fetched.
    const std::optional<Character3DData>& UserModel() const { return _userModel; }
    void UpdateUserModel(std::optional<Character3DData> data);
    Platform::Task<> UpdateCharacterTask();
    // Fetches the own outfit when there is none yet; a failure is logged.
    Platform::Task<> UpdateCharacterIfNeededTask();
    void UpdateCharacter();

    // The visible users in seat order, shared with the seat bars (the same list object).
    const List<VisibleUser>& CurrentVisibleUsers() const { return _currentVisibleUsers; }
    // In a private room only: after 1 s, refills the list and redraws the seats.
    Platform::Task<> UpdateVisibleCharactersTask(bool isInit);
    void UpdateVisibleCharacters(bool isInit);
    Platform::Task<> PrivateRoomRequest(bool isInit);
    Platform::Task<> DefaultRoomRequest();
    void NotifyPrivateRoomUsersChange();
    void OnUserJoin();
    void OnUserLeave(int userId);

    void UpdateSuitModel(int userId, const Character3DData& data);
    void PrivateRoomChangeClothes(int userid, const Character3DData& character);
    // The current song changed: seats redrawn, the singers put on the stage with their props.
    void ChangeSinger();

    // The own user performs a random action of `groupInfo`'s group: sent to the room, with a
    // like sound for a like group. The own avatar does not play it.
    void DoUserAction(const std::optional<ActionGroupInfo>& groupInfo);
    void OnReceiveUserAction(int userId, const IMUserProfile& user, const IMUserActionData& action);
    void TriggerAudienceAction(int userId, const IMUserProfile& user, const IMUserActionData& action);
    // The next free like sound after the highest one playing; silent once the last is busy or
    // in a muted room.
    void PlayLikeAudioEffect();
    std::size_t LikeSoundCount() const { return _audioSources.size(); }

private:
    static Room3D* Stage();
    static std::optional<int> OwnId();

    RoomInfoManager& _roomInfoManager;
    SongManager& _songManager;
    ImManager& _imManager;
    List<VisibleUser> _currentVisibleUsers;
    std::optional<Character3DData> _userModel;
    std::vector<Platform::Ref<Platform::AudioSourceComponent>> _audioSources;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
