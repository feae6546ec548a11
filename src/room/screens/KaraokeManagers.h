#pragma once
#include "host/GetRoomInfoResult.h"
#include "platform/channel/IChannelEngine.h"
#include "platform/messaging/IMessagingClient.h"
#include "room/core/ChatManager.h"
#include "room/core/IMusicPlayerFactory.h"
#include "room/core/ImManager.h"
#include "room/core/ImSettings.h"
#include "room/core/RoomInfo.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "room/core/RtcManager.h"
#include "room/core/RtcSettings.h"
#include "room/core/SongManager.h"
#include "room/screens/ICharacterManager.h"
#include "stage3d/entrance/AnimManager.h"
#include "stage3d/gift/GiftManager.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ulvane {

// The managers of one room, made together for one room main screen by its presenter and
// shared by every child screen, sheet and popup of that screen. A new bundle is a fresh set
// of managers: a chat-mode switch builds a new one with the new screen.
//
// Managers are made in order, each from those made before it, and dropped in reverse:
// messaging, room, channel, songs, avatars, seats, gifts, entrances. The gift and entrance
// queues drive the stage's avatars, so a room made without a stage (`characters` empty or
// giving no `Stage()`) has neither. The bundle stops nothing itself: the main screen ends the
// messaging login and the song stage the channel. Main thread only.
class KaraokeManagers {
public:
    using CharacterMaker =
        std::function<std::unique_ptr<ICharacterManager>(RoomInfoManager&, SongManager&, ImManager&)>;

    // What a bundle is made from; defaults make the real clients for the host's room.
    struct Options {
        std::weak_ptr<RoomScene> scene;         // the karaoke or live scene; none skips what reaches it
        std::optional<GetRoomInfoResult> room;  // none: the host's description
        std::optional<RoomInfo> catalogue;      // none: the common package's scene catalogue
        ImSettings imSettings;
        std::unique_ptr<Platform::IMessagingClient> messaging;  // null: the real client
        RtcSettings rtcSettings;
        std::unique_ptr<Platform::IChannelEngine> channel;   // null: the real engine
        RtcManager::TokenSource tokens;                      // empty: the back end's
        std::shared_ptr<IMusicPlayerFactory> playerFactory;  // null: no song can be played
        CharacterMaker characters;                           // empty: a room without avatars
    };

    // The maker of the options of a bundle built without any (`KaraokePresenter()`); the room
    // scene installs one that names itself and the players. Unset: `Options{}`.
    static void SetOptionsMaker(std::function<Options()> maker);
    static Options DefaultOptions();

    // Builds and sets up every manager; what a manager throws leaves the construction.
    explicit KaraokeManagers(Options options);
    KaraokeManagers(const KaraokeManagers&) = delete;
    KaraokeManagers& operator=(const KaraokeManagers&) = delete;
    ~KaraokeManagers();

    ImManager& GetImManager() const { return *_imManager; }
    RoomInfoManager& GetRoomInfoManager() const { return *_roomInfoManager; }
    RtcManager& GetRtcManager() const { return *_rtcManager; }
    SongManager& GetSongManager() const { return *_songManager; }
    // Null in a room made without avatars.
    ICharacterManager* GetCharacterManager() const { return _characterManager.get(); }
    ChatManager& GetChatManager() const { return *_chatManager; }
    // Null in a room made without a stage.
    GiftManager* GetGiftManager() const { return _giftManager.get(); }
    AnimManager* GetAnimManager() const { return _animManager.get(); }
    std::weak_ptr<RoomScene> Scene() const { return _scene; }

private:
    std::weak_ptr<RoomScene> _scene;
    // Declared in the order of making, so that they go in reverse.
    std::unique_ptr<ImManager> _imManager;
    std::unique_ptr<RoomInfoManager> _roomInfoManager;
    std::unique_ptr<RtcManager> _rtcManager;
    std::unique_ptr<SongManager> _songManager;
    std::unique_ptr<ICharacterManager> _characterManager;
    std::unique_ptr<ChatManager> _chatManager;
    std::unique_ptr<GiftManager> _giftManager;
    std::unique_ptr<AnimManager> _animManager;
};

}  // namespace Ulvane
