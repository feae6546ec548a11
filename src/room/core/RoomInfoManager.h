#pragma once
#include "foundation/Async.h"
#include "foundation/GameMode.h"
#include "host/GetRoomInfoResult.h"
#include "room/core/ReceiverList.h"
#include "room/core/RoomInfo.h"
#include "room/core/RoomInfoUpdateCmdData.h"
#include "room/core/RoomOwnerChangeCmdData.h"
#include "room/core/RoomScene.h"
#include "room/core/SceneInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class ImManager;

// The room the user is in: its description, the role questions about the own account, the
// server's changes to it ("/room/info/update", "/room/owner/change"), and the owner's edits
// sent to the back end. The second manager of a room's managers bundle; made and used on the
// main thread, dropped with the bundle.
//
// The description is never changed in place: a change copies it, sets the copy and swaps it
// in, so a holder of `GetRoomInfo()` keeps a consistent older value.
class RoomInfoManager {
public:
    static constexpr std::string_view OwnerChangeNotification = "OwnerChangeNotification";
    static constexpr std::string_view PrivateRoomNotification = "PrivateRoomNotification";
    static constexpr std::string_view SwitchRoleBroadCaster = "SwitchRoleBroadCaster";
    static constexpr std::string_view UpdateRoomUserCount = "UpdateRoomUserCount";
    // The scene catalogue in the common package.
    static constexpr std::string_view SceneCatalogueAsset = "Config_room_info";

    // `room` is the host's description (`NativeUtils::GetRoomInfo`). `scene` is the karaoke or
    // live scene, held weakly; none skips what would reach it. `catalogue` none reads
    // `SceneCatalogueAsset` from the common package; a live room (type 4) reads none. Applies
    // the owner change the scene kept and registers the two server commands with `imManager`
    // for the manager's life. Throws BaseException "No Scene" when the catalogue lacks the
    // room's scene.
    RoomInfoManager(ImManager& imManager, std::weak_ptr<RoomScene> scene, GetRoomInfoResult room,
                    std::optional<RoomInfo> catalogue = std::nullopt);
    RoomInfoManager(const RoomInfoManager&) = delete;
    RoomInfoManager& operator=(const RoomInfoManager&) = delete;
    ~RoomInfoManager();

    std::shared_ptr<const GetRoomInfoResult> GetRoomInfo() const { return _roomInfo; }
    const SceneInfo& Scene() const { return _scene; }

    int RoomId() const { return _roomInfo->id; }
    const std::string& RoomName() const { return _roomInfo->name; }
    const std::string& Notice() const { return _roomInfo->notice; }
    int OwnerId() const { return _roomInfo->owner_id; }
    // The channel's name and the messaging group's id.
    const std::string& Channel() const { return _roomInfo->channel; }
    int MaxVisibleUserCount() const { return _scene.max_visible_users; }
    int NextSongType() const { return _roomInfo->next_song_type; }
    bool Mute() const { return _roomInfo->mute; }
    int SongId() const { return _roomInfo->song_id.value_or(0); }
    bool is_kg_mode() const { return _roomInfo->is_kg_mode; }  // NOLINT(readability-identifier-naming)
    const std::string& KGRecordFilePath() const { return _roomInfo->kg_record_file_path; }
    GameMode RoomGameMode() const { return static_cast<GameMode>(_roomInfo->game_type); }
    // 2 owner may be offline with a proxy host, 3 private, 4 live, 5 chat mode, 6 solo recording.
    int RoomType() const { return _roomInfo->room_type.value_or(0); }
    // The entry code; never log it.
    int RoomCode() const { return _roomInfo->code.value_or(0); }
    int CreatedId() const { return _roomInfo->created_id; }
    const std::string& SystemMessage() const { return _roomInfo->system_message; }

    // Role tests of the signed-in account; with none signed in, no id matches.
    bool IsOwner() const;  // false in a type 2 room while its owner is offline
    bool IsAdmin() const;  // never in a live room
    bool IsCreated() const;
    bool IsViceLeader() const;
    bool IsSuperAdmin() const { return _roomInfo->super_admin.value_or(false); }
    bool IsInspector() const { return RoomType() == 3 && _roomInfo->is_inspector.value_or(false); }
    bool IsVirtualHost() const;  // the proxy host while the owner is offline
    bool IsOwnerOnline() const { return _roomInfo->owner_online; }
    bool IsKtvOwner() const { return _roomInfo->is_owner; }
    bool IsCp() const { return _roomInfo->is_cp; }

    // Set by every owner change: the new owner is another account than before.
    bool IsUpdateOwner() const { return _isUpdateOwner; }
    // How many "/room/info/update" this manager has applied: a sheet's local changes since
    // then may have been overwritten by the server's.
    int RoomUpdatesReceived() const { return _roomUpdatesReceived; }
    // Scratch values of the room settings panel, read by nobody here.
    int RoomSettingGameMode = 0;
    int RoomSettingChatMode = 0;

    // Receivers hang on `owner`; they are called in the order added, and the id removes one.
    int RegisterRoomNameUpdateAction(const Lifetime& owner, std::function<void(const std::string&)> action);
    void UnregisterRoomNameUpdateAction(int id);
    int RegisterRoomNoticeUpdateAction(const Lifetime& owner, std::function<void(const std::string&)> action);
    void UnregisterRoomNoticeUpdateAction(int id);
    int RegisterGameModeAction(const Lifetime& owner, std::function<void(GameMode)> action);
    int RegisterMusicPlayStateAction(const Lifetime& owner, std::function<void(int)> action);

    // Calls the game-mode receivers with the description's game type.
    void GameModeUpdateAction();
    // A music-play state: 1 song started, 2 singing (receivers not called), 3 ended, 10 server
    // room update, 999 game mode changed. 1 and 2 set the scene's singing flag, 3 clears it.
    void MusicPlayAction(int state);

    // Local changes only.
    void UpdateGameModeState(int mode);
    void ForceUpdateNextSong(std::optional<int> nextSongType);  // none changes nothing

    // Sends the description's game mode to the back end in the manager's lifetime; the answer
    // is not looked at.
    void UpdateGameModeRequest();
    // The owner's edits: "" and none mean unchanged. Applied locally once the back end took
    // them; a failure is thrown (NetworkException) and changes nothing. Keep the manager alive
    // while awaiting.
    Task<> UpdateRoomInfo(std::string name, std::string notice, std::optional<int> nextSongType,
                          std::optional<bool> mute);

    // Applies an owner change to the description; none changes nothing.
    void UpdateRoomOwnerInfo(const std::optional<RoomOwnerChangeCmdData>& ownerdata);

    // The catalogue's entry for the description's scene; throws BaseException "No Scene".
    SceneInfo LoadSceneInfo() const;

private:
    template <typename Change>
    void ChangeRoomInfo(Change change) {
        auto copy = std::make_shared<GetRoomInfoResult>(*_roomInfo);
        change(*copy);
        _roomInfo = std::move(copy);
    }
    int ChatMode() const;
    void OnOwnerChange(RoomOwnerChangeCmdData data);
    void OnRoomInfoUpdate(RoomInfoUpdateCmdData data);

    std::weak_ptr<RoomScene> _sceneController;
    std::shared_ptr<const GetRoomInfoResult> _roomInfo;
    std::optional<RoomInfo> _catalogue;
    SceneInfo _scene;
    bool _isUpdateOwner = false;
    int _roomUpdatesReceived = 0;
    ReceiverList<std::string> _roomNameUpdateAction;
    ReceiverList<std::string> _roomNoticeUpdateAction;
    ReceiverList<GameMode> _gameModeAction;
    ReceiverList<int> _musicPlayerAction;
    Lifetime _lifetime;
};

}  // namespace Ulvane
