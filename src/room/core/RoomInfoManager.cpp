/*
 * Keeps the room's description and scene, and applies changes from three sides: the owner change
 * kept by the scene, the server's commands, and the owner's own edits. Each change to the
 * description goes through ChangeRoomInfo, and the name and notice receivers are called after the
 * swap, so they read the new value through the getters. Role questions compare ids in the current
 * description with the account signed in at that moment. The scene is locked anew for each use and
 * skipped when it is gone.
 */
#include "room/core/RoomInfoManager.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "foundation/BaseException.h"
#include "foundation/NetworkManager.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "room/api/UpdateRoomRequest.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/ImManager.h"

namespace Ulvane {

using Platform::Log;

namespace {

// None, rather than 0, stands for nobody signed in, so an id of 0 in the description does not
// match a missing account.
std::optional<int> OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? std::optional<int>(account->Id) : std::nullopt;
}

bool IsOwnId(int id) {
    const auto own = OwnId();
    return own && *own == id;
}

// The description for a log line: the entry code never appears there.
std::string LogText(const GetRoomInfoResult& room) {
    // The code is dropped from a copy before serialising, so even a text in which the pattern is
    // not found carries no code. A code of 1234 is logged as "***", while a room without one keeps
    // null, which tells the two apart.
    auto masked = room;
    masked.code.reset();
    auto text = ToJsonString(masked);
    if (room.code) {
        const std::string_view hidden = R"("code":null)";
        if (const auto at = text.find(hidden); at != std::string::npos) {
            text.replace(at, hidden.size(), R"("code":"***")");
        }
    }
    return text;
}

SceneInfo LiveScene() {
    return SceneInfo{.name = "Live", .max_visible_users = 2, .like_audio_effects = List<std::string>()};
}

}  // namespace

RoomInfoManager::RoomInfoManager(ImManager& imManager, std::weak_ptr<RoomScene> scene, GetRoomInfoResult room,
                                 std::optional<RoomInfo> catalogue)
    : _sceneController(std::move(scene)),
      _roomInfo(std::make_shared<const GetRoomInfoResult>(std::move(room))),
      _catalogue(std::move(catalogue)) {
    Log::Info("avatar_frame_name {}", _roomInfo->avatar_frame_name.value_or(""));
    if (const auto controller = _sceneController.lock()) {
        UpdateRoomOwnerInfo(controller->OwerData());
    }
    Log::Info("初始获取房间信息 {}", LogText(*_roomInfo));
    // This can throw, so it comes before the commands are registered: a failed construction leaves
    // no handler behind that points to this manager.
    _scene = RoomType() == 4 ? LiveScene() : LoadSceneInfo();

    // The handlers capture a bare this and hang on _lifetime. It is the last member declared and
    // so the first destroyed, while the fields the handlers use still exist.
    auto& router = imManager.CommandManager();
    router.RegisterServerCommand(IMServerCommand::RoomInfoUpdate,
                                 std::make_shared<IMServerCommandActionOf<RoomInfoUpdateCmdData>>(
                                     _lifetime, [this](RoomInfoUpdateCmdData data) { OnRoomInfoUpdate(data); }));
    router.RegisterServerCommand(IMServerCommand::OwnerChange,
                                 std::make_shared<IMServerCommandActionOf<RoomOwnerChangeCmdData>>(
                                     _lifetime, [this](RoomOwnerChangeCmdData data) { OnOwnerChange(data); }));
}

RoomInfoManager::~RoomInfoManager() = default;

bool RoomInfoManager::IsOwner() const {
    // A change to a proxy host leaves owner_id as it was, so in a type 2 room the id alone would
    // still match the absent owner.
    if (RoomType() == 2 && !_roomInfo->owner_online) {
        return false;
    }
    return IsOwnId(_roomInfo->owner_id);
}

bool RoomInfoManager::IsAdmin() const {
    return _roomInfo->is_admin && RoomType() != 4;
}

bool RoomInfoManager::IsCreated() const {
    return IsOwnId(_roomInfo->created_id);
}

bool RoomInfoManager::IsViceLeader() const {
    // Without an account nobody leads, even in a room without a vice leader.
    const auto own = OwnId();
    return own && _roomInfo->family_vice_leader_id == own;
}

bool RoomInfoManager::IsVirtualHost() const {
    // proxy_owner_id is not cleared when the owner comes back, so the online flag has to be part
    // of the test.
    return !_roomInfo->owner_online && IsOwnId(_roomInfo->proxy_owner_id);
}

int RoomInfoManager::RegisterRoomNameUpdateAction(const Lifetime& owner,
                                                  std::function<void(const std::string&)> action) {
    return _roomNameUpdateAction.Add(owner, std::move(action));
}

void RoomInfoManager::UnregisterRoomNameUpdateAction(int id) {
    _roomNameUpdateAction.Remove(id);
}

int RoomInfoManager::RegisterRoomNoticeUpdateAction(const Lifetime& owner,
                                                    std::function<void(const std::string&)> action) {
    return _roomNoticeUpdateAction.Add(owner, std::move(action));
}

void RoomInfoManager::UnregisterRoomNoticeUpdateAction(int id) {
    _roomNoticeUpdateAction.Remove(id);
}

int RoomInfoManager::RegisterGameModeAction(const Lifetime& owner, std::function<void(GameMode)> action) {
    return _gameModeAction.Add(owner, std::move(action));
}

int RoomInfoManager::RegisterMusicPlayStateAction(const Lifetime& owner, std::function<void(int)> action) {
    return _musicPlayerAction.Add(owner, std::move(action));
}

void RoomInfoManager::GameModeUpdateAction() {
    // The mode is read from the description, so UpdateGameModeState has to run first; that call
    // changes the field and tells no receiver.
    _gameModeAction.Call(RoomGameMode());
}

void RoomInfoManager::MusicPlayAction(int state) {
    if (const auto controller = _sceneController.lock()) {
        // State 1 sets the flag and calls the receivers, 2 sets it without calling them, 3 clears
        // it and calls them; 10 and 999 leave the flag alone and go straight to the receivers. The
        // flag is settled first, so a receiver can read it from the scene.
        if (state == 1 || state == 2) {
            controller->SetIsSongSing(true);
        } else if (state == 3) {
            controller->SetIsSongSing(false);
        }
    }
    if (state != 2) {
        _musicPlayerAction.Call(state);
    }
}

void RoomInfoManager::UpdateGameModeState(int mode) {
    ChangeRoomInfo([mode](GetRoomInfoResult& room) { room.game_type = mode; });
}

void RoomInfoManager::ForceUpdateNextSong(std::optional<int> nextSongType) {
    if (nextSongType) {
        ChangeRoomInfo([type = *nextSongType](GetRoomInfoResult& room) { room.next_song_type = type; });
    }
}

int RoomInfoManager::ChatMode() const {
    // A live room has no chat mode of its own, whatever its scene keeps.
    if (RoomType() == 4) {
        return 0;
    }
    const auto controller = _sceneController.lock();
    return controller ? controller->CurrentChatMode() : 0;
}

void RoomInfoManager::UpdateGameModeRequest() {
    const auto& room = *_roomInfo;
    const int gameOn = room.game_type != 0 ? 1 : 0;
    UpdateRoomRequest request(room.id, room.name, room.notice, gameOn, room.mute, gameOn, ChatMode(), room.game_type);
    _lifetime.Start([request = std::move(request)]() -> Task<> {
        co_await NetworkManager::Instance().SendAsync<EmptyModel>(request);
    });
}

Task<> RoomInfoManager::UpdateRoomInfo(std::string name, std::string notice, std::optional<int> nextSongType,
                                       std::optional<bool> mute) {
    const auto room = _roomInfo;
    UpdateRoomRequest request(room->id, name, notice, nextSongType, mute, room->game_type != 0 ? 1 : 0, ChatMode(),
                              room->game_type);
    const auto answer = co_await NetworkManager::Instance().SendAsync<EmptyModel>(std::move(request));
    // Called for its throw alone: a failed answer leaves the coroutine here, before the
    // description or a receiver is touched.
    answer.Value();
    if (!name.empty()) {
        ChangeRoomInfo([&name](GetRoomInfoResult& changed) { changed.name = name; });
        _roomNameUpdateAction.Call(name);
    }
    if (!notice.empty()) {
        ChangeRoomInfo([&notice](GetRoomInfoResult& changed) { changed.notice = notice; });
        _roomNoticeUpdateAction.Call(notice);
    }
    ForceUpdateNextSong(nextSongType);
    if (mute) {
        ChangeRoomInfo([value = *mute](GetRoomInfoResult& changed) { changed.mute = value; });
    }
}

void RoomInfoManager::UpdateRoomOwnerInfo(const std::optional<RoomOwnerChangeCmdData>& ownerdata) {
    if (!ownerdata) {
        return;
    }
    const auto& data = *ownerdata;
    // Compared before the change below can overwrite owner_id. With 7 in the description and 9 in
    // the data the flag becomes true; the same change applied again with the owner online compares
    // 9 with 9 and gives false.
    _isUpdateOwner = data.owner.id != _roomInfo->owner_id;
    ChangeRoomInfo([&data](GetRoomInfoResult& room) {
        if (data.owner_online) {
            room.owner_online = true;
            room.owner_id = data.owner.id;
            room.owner_icon = data.owner.icon;
            // Taken too, or the host seat would show the new owner under the old one's name.
            room.owner_name = data.owner.name;
            room.avatar_frame_name = data.owner.avatar_frame_name;
        } else {
            // The owner's id, name and icon stay in place, so owner_online tells which of the two
            // hosts is current. avatar_frame_name serves both and is emptied here, or the proxy
            // host would appear in the owner's frame.
            room.owner_online = false;
            room.proxy_owner_id = data.proxy_owner.id;
            room.proxy_owner_icon = data.proxy_owner.icon;
            room.avatar_frame_name = "";
        }
    });
}

SceneInfo RoomInfoManager::LoadSceneInfo() const {
    RoomInfo catalogue;
    if (_catalogue) {
        catalogue = *_catalogue;
    } else {
        auto asset = AssetsManager::Instance().CommonPackage().LoadAssetSync<std::string>(SceneCatalogueAsset);
        catalogue = FromJsonString<RoomInfo>(asset.AssetObject());
        asset.Release();
    }
    for (const auto& scene : catalogue.scenes) {
        Log::Debug("scene {} room scene {}", scene.name, _roomInfo->scene);
        if (scene.name == _roomInfo->scene) {
            return scene;
        }
    }
    throw BaseException("No Scene");
}

void RoomInfoManager::OnOwnerChange(RoomOwnerChangeCmdData data) {
    Log::Info("主持人变更IM消息  {}", ToJsonString(data));
    // The description changes first, then the scene keeps the data for a later manager, and the
    // notification comes last, so its listeners find both up to date.
    UpdateRoomOwnerInfo(data);
    if (const auto controller = _sceneController.lock()) {
        controller->SetOwerData(data);
    }
    NotificationCenter::Default().Post(std::string(OwnerChangeNotification));
}

void RoomInfoManager::OnRoomInfoUpdate(RoomInfoUpdateCmdData data) {
    // Counted before a receiver runs, so one that reads RoomUpdatesReceived finds this update
    // included.
    ++_roomUpdatesReceived;
    ChangeRoomInfo([&data](GetRoomInfoResult& room) {
        room.next_song_type = data.next_song_type;
        room.mute = data.mute;
    });
    if (!data.name.empty() && data.name != _roomInfo->name && !_roomNameUpdateAction.Empty()) {
        ChangeRoomInfo([&data](GetRoomInfoResult& room) { room.name = data.name; });
        _roomNameUpdateAction.Call(data.name);
    }
    if (!data.notice.empty() && data.notice != _roomInfo->notice && !_roomNoticeUpdateAction.Empty()) {
        ChangeRoomInfo([&data](GetRoomInfoResult& room) { room.notice = data.notice; });
        _roomNoticeUpdateAction.Call(data.notice);
    }
    UpdateGameModeState(data.game_type);
    if (const auto controller = _sceneController.lock()) {
        controller->ChangeGameMode(_roomInfo->game_type);
    }
    // An update reaches the music receivers as state 10, except on the owner's device during
    // DrawLots. A guest in DrawLots and an owner in another mode both get it. The game-mode
    // receivers are not called from here.
    if (!(data.game_type == static_cast<int>(GameMode::DrawLots) && IsOwner())) {
        MusicPlayAction(10);
    }
}

}  // namespace Ulvane
