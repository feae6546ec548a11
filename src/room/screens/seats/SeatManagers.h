#pragma once
#include "foundation/Character3DData.h"
#include "room/core/RoomScene.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ulvane {

class ChatManager;
class ImManager;
class RoomInfoManager;
class RtcManager;
class SongManager;

// What the seat screens use of a room's managers bundle. The bundle owns the managers and
// outlives the seat screens that its main screen builds; the scene is held weakly. The two
// hooks stand for the stage: the outfit of the own avatar (none without a stage) and the
// refresh of a private room's members; either may be empty.
struct SeatManagers {
    RoomInfoManager& roomInfo;
    ChatManager& chat;
    SongManager& songs;
    ImManager& im;
    RtcManager* rtc = nullptr;  // speaker volumes; null where the room has no channel of its own
    std::weak_ptr<RoomScene> scene;
    std::function<std::optional<Character3DData>()> ownCharacter;
    std::function<void()> refreshVisibleCharacters;

    std::optional<Character3DData> OwnCharacter() const {
        return ownCharacter && !scene.expired() ? ownCharacter() : std::nullopt;
    }
};

}  // namespace Ulvane
