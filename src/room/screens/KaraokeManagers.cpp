/*
 * Builds one room's managers in a single constructor, handing each new manager references to those
 * already made, so the order of the statements is the order of dependency. The options are
 * consumed on the way: clients, settings and factories are moved into the managers that use them.
 * One maker shared by the whole process supplies options to callers that have none.
 */
#include "room/screens/KaraokeManagers.h"

#include "host/NativeUtils.h"

#include <utility>

namespace Ulvane {
namespace {

// A function-local static is built on first use, so a maker can be installed whatever the
// initialization order of other globals.
std::function<KaraokeManagers::Options()>& OptionsMaker() {
    static std::function<KaraokeManagers::Options()> maker;
    return maker;
}

}  // namespace

void KaraokeManagers::SetOptionsMaker(std::function<Options()> maker) {
    OptionsMaker() = std::move(maker);
}

KaraokeManagers::Options KaraokeManagers::DefaultOptions() {
    const auto& maker = OptionsMaker();
    // Calling an empty `std::function` throws, so an unset maker is tested first.
    return maker ? maker() : Options{};
}

KaraokeManagers::KaraokeManagers(Options options) : _scene(options.scene) {
    _imManager = std::make_unique<ImManager>(std::move(options.imSettings), std::move(options.messaging));
    // The host is asked only when the options carry no room.
    auto room = options.room ? std::move(*options.room) : NativeUtils::GetRoomInfo();
    _roomInfoManager =
        std::make_unique<RoomInfoManager>(*_imManager, _scene, std::move(room), std::move(options.catalogue));
    _rtcManager = std::make_unique<RtcManager>(*_roomInfoManager, std::move(options.rtcSettings),
                                               std::move(options.channel), std::move(options.tokens));
    // Set up before the song and chat managers are handed a reference to it.
    _rtcManager->Init();
    _songManager = std::make_unique<SongManager>(*_roomInfoManager, *_rtcManager, *_imManager, _scene,
                                                 std::move(options.playerFactory));
    if (options.characters) {
        _characterManager = options.characters(*_roomInfoManager, *_songManager, *_imManager);
    }
    _chatManager = std::make_unique<ChatManager>(*_roomInfoManager, *_songManager, *_rtcManager, *_imManager, _scene);
    if (auto* stage = _characterManager ? _characterManager->Stage() : nullptr) {
        _giftManager = std::make_unique<GiftManager>(*_roomInfoManager, *stage, *_songManager, *_imManager, _scene);
        _animManager = std::make_unique<AnimManager>(*_roomInfoManager, *stage, *_imManager);
    }
}

KaraokeManagers::~KaraokeManagers() = default;

}  // namespace Ulvane
