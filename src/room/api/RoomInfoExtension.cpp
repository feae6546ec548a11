#include "room/api/RoomInfoExtension.h"

#include "host/GetRoomInfoResult.h"

namespace Ulvane {

std::string RoomInfoExtension::RoomTemplateName(const GetRoomInfoResult& roomInfo) {
    if (roomInfo.scene == "Default" || roomInfo.scene == "ChatRoom") {
        return "Prefabs_Room";
    }
    return "Prefabs_" + roomInfo.scene;
}

std::string RoomInfoExtension::PlayerName(const GetRoomInfoResult& roomInfo) {
    if (roomInfo.scene == "ChatRoom") {
        return "Prefabs_Player_Default";
    }
    return "Prefabs_Player_" + roomInfo.scene;
}

}  // namespace Ulvane
