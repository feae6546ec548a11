/*
 * Keeps the room's song queue in step with the back end and drives the one music player built for
 * the current song. A server command leads to a queue request, whose answer is compared with the
 * remembered head and list, and only real differences are posted through the notification center.
 * The remembered head then decides the account's role and whether the next player is a chorus one.
 * Volumes and the accompaniment choice are held here as well as in the player, so a newly created
 * player starts with them.
 */
#include "room/core/SongManager.h"

#include "foundation/AccountManager.h"
#include "foundation/BaseException.h"
#include "foundation/EventReport.h"
#include "foundation/NetworkManager.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "room/api/ChoosenSongListRequest.h"
#include "room/api/OnlinePlayerCountRequest.h"
#include "room/api/SongDeleteRequest.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

namespace Ulvane {

using Platform::Log;

namespace {

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// False when no account is signed in, so every role check built on it then fails.
bool IsOwnId(int id) {
    const auto account = AccountManager::Instance().GetAccount();
    return account && account->Id == id;
}

}  // namespace

SongManager::SongManager(RoomInfoManager& roomInfoManager, ISongChannel& rtcManager, ImManager& imManager,
                         std::weak_ptr<RoomScene> scene, std::shared_ptr<IMusicPlayerFactory> playerFactory)
    : _roomInfoManager(roomInfoManager),
      _rtcManager(rtcManager),
      _imManager(imManager),
      _scene(std::move(scene)),
      _playerFactory(std::move(playerFactory)) {
    // One action object is kept for the manager's whole life, because pausing must unregister the
    // same object that resuming registered. It has to exist before SongResume runs.
    _commandAction = std::make_shared<IMServerCommandAction>(_lifetime, [this] { OnSongUpdate(); });
    SongResume();
}

SongManager::~SongManager() = default;

void SongManager::SongResume() {
    _imManager.CommandManager().RegisterServerCommand(IMServerCommand::SongUpdate, _commandAction);
}

void SongManager::SongPause() {
    _imManager.CommandManager().UnregisterServerCommand(IMServerCommand::SongUpdate, _commandAction);
}

// Throttled: an update arriving less than RequestTimeMax after the last accepted one is dropped,
// not postponed.
void SongManager::OnSongUpdate() {
    const double now = Platform::Clock::Current().Now();
    if (now - _requestCurrentTime < RequestTimeMax) {
        return;
    }
    RefreshChoosenSongList(1);
    const auto scene = _scene.lock();
    if (_roomInfoManager.RoomType() == 4 || (scene && scene->CurrentChatMode() == 1)) {
        RefreshOnlinePlayerCount();
    }
    // Stamped once the requests are started, not when they answer, so a failed request also uses
    // up the window.
    _requestCurrentTime = now;
}

// Returns at once; the result shows only through the notifications that Apply posts.
void SongManager::RefreshChoosenSongList(int type) {
    _lifetime.Start([this, type]() -> Task<> { co_await Refresh(type); });
}

Task<> SongManager::Refresh(int type) {
    // needAll overrides what is sent but not what Apply receives: a call with type 1 then asks for
    // 0, while Apply still gets 1 and checks needAll itself.
    const int sentType = needAll ? 0 : type;
    EventReportBody report{.event_name = "点歌列表",
                           .start_time = NowMilliseconds(),
                           .expend_info = fmt::format("roomId:{}, type:{}", _roomInfoManager.RoomId(), sentType)};
    try {
        const auto answer = co_await NetworkManager::Instance().SendAsync<ChoosenSongListRequestResonse>(
            ChoosenSongListRequest(_roomInfoManager.RoomId(), sentType));
        Apply(type, answer.Value().Data);
        report.succeed = true;
    } catch (...) {
        const auto error = std::current_exception();
        Log::Warning("点歌列表 {}", MessageOf(error));
        report.succeed = false;
        report.err_msg = MessageOf(error);
    }
    report.end_time = NowMilliseconds();
    EventReport::Report(std::move(report));
}

void SongManager::Apply(int type, const ChoosenSongListRequestResonse& data) {
    _nextSongType = data.next_song_type;
    const int oldTotal = _songTotal;
    _songTotal = data.total;
    // Read by whoever hears of the new head, so set before anything is posted.
    _selectedGiftId = data.selected_gift_id;
    _chorusSelectedGiftId = data.selected_chorus_gift_id;

    const auto head = data.list.empty() ? std::nullopt : std::optional<ChoosenSongItem>(data.list[0]);
    auto& center = NotificationCenter::Default();
    // The end of the old song is posted while _currentSong still holds it, and the change only
    // after the new head is stored. When the queue runs empty, the change carries an empty value;
    // when it was empty before, no end is posted.
    if (!IsCurrentSong(head)) {
        if (_currentSong) {
            center.Post(std::string(EndOfSongNotification), *_currentSong);
        }
        _currentSong = head;
        center.Post(std::string(CurrentSongChangeNotification), _currentSong ? std::any(*_currentSong) : std::any());
    }
    // A changed total is enough for any request type. With an equal total the entries are compared
    // only for a full answer: a total staying at 3 posts nothing for type 1, but does for type 0
    // if two songs swapped places.
    if (_songTotal != oldTotal || ((needAll || type == 0) && IsChoosenSongListChanged(data.list))) {
        _choosenSongList = data.list;
        center.Post(std::string(ChoosenSongListChangeNotification), data);
    }
}

void SongManager::RefreshOnlinePlayerCount() {
    _lifetime.Start([this]() -> Task<> {
        const auto answer = co_await NetworkManager::Instance().SendAsync<OnlinePlayerResponse>(
            OnlinePlayerCountRequest(_roomInfoManager.RoomId()));
        if (!answer.IsSuccess()) {
            // Nothing is posted on failure, so receivers get no new count.
            Log::Warning("在线人数 {}", answer.Error()->Message());
            co_return;
        }
        NotificationCenter::Default().Post(std::string(RoomInfoManager::UpdateRoomUserCount), answer.Value().Data);
    });
}

// A song is identified by song id and chooser together, so the same song queued by two users
// counts as two. Two absent songs are equal.
bool SongManager::IsCurrentSong(const std::optional<ChoosenSongItem>& item) const {
    if (!item || !_currentSong) {
        return !item && !_currentSong;
    }
    return item->song.id == _currentSong->song.id && item->user.id == _currentSong->user.id;
}

bool SongManager::IsChoosenSongListChanged(const List<ChoosenSongItem>& list) const {
    if (list.size() != _choosenSongList.size()) {
        return true;
    }
    // An absent partner differs from every id, so a partner joining or leaving counts as a change
    // of the list.
    const auto partner = [](const ChoosenSongItem& item) {
        return item.chrous_user ? std::optional<int>(item.chrous_user->id) : std::nullopt;
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& mine = _choosenSongList[i];
        const auto& theirs = list[i];
        if (mine.song.id != theirs.song.id || mine.user.id != theirs.user.id || partner(mine) != partner(theirs)) {
            return true;
        }
    }
    return false;
}

bool SongManager::IsBoradCaster() const {
    return _currentSong && IsOwnId(_currentSong->user.id);
}

bool SongManager::IsChorus() const {
    return _currentSong && _currentSong->chrous_user && IsOwnId(_currentSong->chrous_user->id);
}

bool SongManager::IsOwner() const {
    return _roomInfoManager.IsOwner() || _roomInfoManager.IsAdmin();
}

// The item is taken by value because the coroutine may still need it after the caller's own copy
// is gone.
Task<> SongManager::DeleteSong(ChoosenSongItem item) {
    const auto answer = co_await NetworkManager::Instance().SendAsync<EmptyModel>(
        SongDeleteRequest(_roomInfoManager.RoomId(), item.song.id, item.user.id));
    answer.Value();
}

// The returned player stays owned by the manager, so the reference must not be used after
// DestoryMusicPlayer or the next creation.
IMusicPlayer& SongManager::CreateMusicPlayer(ChoosenSongItem item, std::weak_ptr<BaseMusicPlayerCallback> callback,
                                             bool isChattingUser) {
    if (!_playerFactory) {
        throw std::logic_error("SongManager: no music player factory");
    }
    // Any one of these grants role 1; a listener who chats with nobody, did not choose the song,
    // is not its partner and runs nothing in the room gets 2.
    const bool broadcaster = isChattingUser || IsBoradCaster() || IsChorus() || IsOwner();
    const bool chorus = _currentSong && _currentSong->chrous_user;
    _musicPlayer = _playerFactory->CreateMusicPlayer(chorus, broadcaster ? 1 : 2, _nextSongType);
    auto& player = *_musicPlayer;
    player.SetCallback(std::move(callback));
    player.Prepare(std::move(item));
    player.SetMicVolume(_recorindingVolume);
    player.SetMusicVolume(_musicVolume);
    // Unlike the volumes, the pitch does not carry over from one song to the next.
    _musicPitch = 0;
    // The player offers only a toggle, so its state is compared first; toggling blindly would flip
    // a player that already matches.
    if (player.IsAccompaniment() != _accompaniment) {
        player.ToggleOrigin();
    }
    return player;
}

void SongManager::DestoryMusicPlayer() {
    // Moved out first: the player's teardown may reach back here.
    if (auto player = std::move(_musicPlayer)) {
        player->Destroy();
    }
}

void SongManager::ClearMusicPlayerEventHandler() {
    if (_musicPlayer) {
        _musicPlayer->ClearPlayerEventHandler();
    }
}

// Answers whether the accompaniment is on after the switch; false can also mean that there is no
// player.
bool SongManager::ToggleOrigin() {
    if (!_musicPlayer) {
        return false;
    }
    _musicPlayer->ToggleOrigin();
    return _musicPlayer->IsAccompaniment();
}

void SongManager::SetRecorindingVolume(int volume) {
    _recorindingVolume = volume;
    if (_musicPlayer) {
        _musicPlayer->SetMicVolume(volume);
    }
}

void SongManager::SetMusicVolume(int volume) {
    _musicVolume = volume;
    if (_musicPlayer) {
        _musicPlayer->SetMusicVolume(volume);
    }
}

void SongManager::SetMusicPitch(int pitch) {
    _musicPitch = pitch;
    if (_musicPlayer) {
        _musicPlayer->SetAudioMixingPitch(pitch);
    }
}

// Ignored without a player, so the choice is not remembered then. The notification goes out only
// when the track really switches.
void SongManager::SetAccompaniment(bool accompaniment) {
    if (!_musicPlayer) {
        return;
    }
    _accompaniment = accompaniment;
    if (_musicPlayer->IsAccompaniment() != accompaniment) {
        _musicPlayer->ToggleOrigin();
        NotificationCenter::Default().Post(std::string(PlayerAudioTrackChange));
    }
}

void SongManager::SetEarMonitoring(bool enabled) {
    _earMonitoring = enabled;
    _rtcManager.EnableInEarMonitoring(enabled, 1);
}

void SongManager::SetAudioEffect(int preset) {
    _audioEffect = preset;
    const int result = _rtcManager.SetAudioEffectPreset(preset);
    Log::Info("SetAudioEffectPreset {} result {}", preset, result);
}

}  // namespace Ulvane
