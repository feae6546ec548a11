#pragma once
#include <string>

namespace Ulvane {

struct GetGardenInfoResult;
struct GetRoomInfoResult;

// What a room's `scene` (compared exactly) decides: the default-package tag of its content and
// the names of the two templates a karaoke room loads. An unknown scene gives a name no
// template carries, and loading it fails.
class RoomInfoExtension {
public:
    // "Room_1" for "Default", "Live" and "ChatRoom"; a themed room's scene is its own tag.
    static std::string AssetsTag(const GetRoomInfoResult& roomInfo);
    // Always "Garden".
    static std::string AssetsTag(const GetGardenInfoResult& roomInfo);
    // "Prefabs_Room" for "Default" and "ChatRoom", else "Prefabs_" + scene.
    static std::string RoomTemplateName(const GetRoomInfoResult& roomInfo);
    // "Prefabs_Player_Default" for "ChatRoom", else "Prefabs_Player_" + scene.
    static std::string PlayerName(const GetRoomInfoResult& roomInfo);
};

}  // namespace Ulvane
