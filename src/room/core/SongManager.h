#pragma once
#include "foundation/Async.h"
#include "foundation/List.h"
#include "room/api/ChoosenSongItem.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/core/IMServerCommandAction.h"
#include "room/core/IMusicPlayer.h"
#include "room/core/IMusicPlayerFactory.h"
#include "room/core/ISongChannel.h"
#include "room/core/RoomScene.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Ulvane {

class ImManager;
class RoomInfoManager;

// The room's shared song queue as last fetched, whose head is being sung, refreshed when the
// server announces "/song/update"; the singer's sound settings; and the current song's
// player. The fourth manager of a room's managers bundle, made after the room, channel and
// messaging managers it keeps references to (the bundle drops it first). Main thread only.
//
// Announcements are throttled by dropping: one within 1.5 s of the last processed one is
// ignored, never deferred. A refresh posts, in this order, "EndOfSongNotification" (the old
// head, when the head changed and there was one), "CurrentSongChangeNotification" (the new
// head, an empty payload for none) and "ChoosenSongListChangeNotification" (the whole answer).
class SongManager {
public:
    static constexpr std::string_view EndOfSongNotification = "EndOfSongNotification";
    static constexpr std::string_view CurrentSongChangeNotification = "CurrentSongChangeNotification";
    static constexpr std::string_view ChoosenSongListChangeNotification = "ChoosenSongListChangeNotification";
    static constexpr std::string_view PlayerAudioTrackChange = "PlayerAudioTrackChange";
    static constexpr double RequestTimeMax = 1.5;  // seconds between processed announcements

    // `scene` held weakly (its chat mode asks for online counts); `playerFactory` makes the
    // players, none only where no player is ever made. Registers the "/song/update" handler.
    SongManager(RoomInfoManager& roomInfoManager, ISongChannel& rtcManager, ImManager& imManager,
                std::weak_ptr<RoomScene> scene, std::shared_ptr<IMusicPlayerFactory> playerFactory);
    SongManager(const SongManager&) = delete;
    SongManager& operator=(const SongManager&) = delete;
    ~SongManager();

    // Register and unregister the "/song/update" handler: announcements while paused are lost.
    // A resume without a pause registers it twice.
    void SongResume();
    void SongPause();

    // Fetch the queue in the manager's lifetime: type 1 for announcements, 0 (the whole queue)
    // from the queue panel and whenever `needAll` is set. A failure is logged and reported and
    // changes nothing.
    void RefreshChoosenSongList(int type);
    // Posts the room's online count as "UpdateRoomUserCount"; a failure is only logged.
    void RefreshOnlinePlayerCount();

    const std::optional<ChoosenSongItem>& CurrentSong() const { return _currentSong; }
    const List<ChoosenSongItem>& ChoosenSongList() const { return _choosenSongList; }
    int songTotal() const { return _songTotal; }  // NOLINT(readability-identifier-naming)
    int NextSongType() const { return _nextSongType; }
    // The gifts whose props the singer and the chorus partner hold; none until a refresh says.
    const std::optional<int>& SelectedGiftId() const { return _selectedGiftId; }
    const std::optional<int>& ChorusSelectedGiftId() const { return _chorusSelectedGiftId; }

    // Same song id and same chooser, or both none; the partner is not compared.
    bool IsCurrentSong(const std::optional<ChoosenSongItem>& item) const;
    // Another length, or at some position another song, chooser or partner.
    bool IsChoosenSongListChanged(const List<ChoosenSongItem>& list) const;
    bool IsBoradCaster() const;  // the own account chose the current song
    bool IsChorus() const;       // the own account is its chorus partner
    bool IsCurrentSing() const { return IsBoradCaster() || IsChorus(); }
    bool IsOwner() const;  // owner or administrator

    // Takes `item` off the back end's queue; the mirror changes with the next announcement.
    // A failure is thrown. Keep the manager alive while awaiting.
    Task<> DeleteSong(ChoosenSongItem item);

    // Makes the current song's player (a chorus player when the queue head has a partner),
    // broadcasting for the singer, the partner, a seated user (`isChattingUser`), the owner and
    // administrators; hands it `callback`, prepares `item` and applies the volumes and track.
    // A player still held is dropped. Throws std::logic_error without a factory.
    IMusicPlayer& CreateMusicPlayer(ChoosenSongItem item, std::weak_ptr<BaseMusicPlayerCallback> callback,
                                    bool isChattingUser);
    // The current player, or null; valid until `DestoryMusicPlayer`.
    IMusicPlayer* MusicPlayer() const { return _musicPlayer.get(); }
    void DestoryMusicPlayer();
    void ClearMusicPlayerEventHandler();
    // Whether the player now plays the accompaniment; false without a player.
    bool ToggleOrigin();

    // Settings that reach the current player (0..100 volumes, pitch steps); stored also
    // without one, except the track, which only a player takes.
    int RecorindingVolume() const { return _recorindingVolume; }
    void SetRecorindingVolume(int volume);
    int MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(int volume);
    int MusicPitch() const { return _musicPitch; }
    void SetMusicPitch(int pitch);
    bool Accompaniment() const { return _accompaniment; }
    void SetAccompaniment(bool accompaniment);
    // Settings of the channel.
    bool EarMonitoring() const { return _earMonitoring; }
    void SetEarMonitoring(bool enabled);
    int AudioEffect() const { return _audioEffect; }
    void SetAudioEffect(int preset);

    // Plain values the room's screens and players share.
    bool needAll = false;       // the queue panel is open
    int SelectAudioEffect = 2;  // the preset applied when the own song starts
    bool RecordEnable = true;   // the own microphone is published
    int openGiftUserId = 0;     // the receiver preselected in the gift sheet

private:
    void OnSongUpdate();
    Task<> Refresh(int type);
    void Apply(int type, const ChoosenSongListRequestResonse& data);

    RoomInfoManager& _roomInfoManager;
    ISongChannel& _rtcManager;
    ImManager& _imManager;
    std::weak_ptr<RoomScene> _scene;
    std::shared_ptr<IMusicPlayerFactory> _playerFactory;

    std::optional<ChoosenSongItem> _currentSong;
    List<ChoosenSongItem> _choosenSongList;
    int _songTotal = 0;
    int _nextSongType = 0;
    std::optional<int> _selectedGiftId;
    std::optional<int> _chorusSelectedGiftId;
    std::unique_ptr<IMusicPlayer> _musicPlayer;
    int _recorindingVolume = 100;
    int _musicVolume = 50;
    bool _accompaniment = true;
    bool _earMonitoring = false;
    int _musicPitch = 0;
    int _audioEffect = 0;
    double _requestCurrentTime = 0;  // clock seconds of the last processed announcement
    std::shared_ptr<IMServerCommandAction> _commandAction;
    Lifetime _lifetime;  // first to go: no refresh resumes into a half-destroyed manager
};

}  // namespace Ulvane
