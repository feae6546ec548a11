#include "host/RoomInfoExtension.h"

#include "host/GetRoomInfoResult.h"

namespace Ulvane {

std::string RoomInfoExtension::AssetsTag(const GetRoomInfoResult& roomInfo) {
    if (roomInfo.scene == "Default" || roomInfo.scene == "Live" || roomInfo.scene == "ChatRoom") {
        return "Room_1";
    }
    return roomInfo.scene;
}

std::string RoomInfoExtension::AssetsTag(const GetGardenInfoResult& /*roomInfo*/) {
    return "Garden";
}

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
