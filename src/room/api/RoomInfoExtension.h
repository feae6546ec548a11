#pragma once
#include <string>

namespace Ulvane {

struct GetRoomInfoResult;

// The names of the two templates a karaoke room loads, from the room's `scene` (compared
// exactly). An unknown scene gives a name no template carries, and loading it fails.
class RoomInfoExtension {
public:
    // "Prefabs_Room" for "Default" and "ChatRoom", else "Prefabs_" + scene.
    static std::string RoomTemplateName(const GetRoomInfoResult& roomInfo);
    // "Prefabs_Player_Default" for "ChatRoom", else "Prefabs_Player_" + scene.
    static std::string PlayerName(const GetRoomInfoResult& roomInfo);
};

}  // namespace Ulvane
