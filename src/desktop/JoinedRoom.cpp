#include "desktop/JoinedRoom.h"

#include "host/NativeUtils.h"
#include "host/RoomSettingConversion.h"

namespace Ulvane {

// The same member mapping as a room switch: join answer to room setting to description.
GetRoomInfoResult DescribeJoinedRoom(const JoinRoomResponse& joined, int code) {
    auto room =
        NativeUtils::GetRoomInfo(RoomSettingConversion::FromJoinAnswer(joined, RoomSettingConversion::JoinRule::Room));
    room.code = code;
    room.kg_record_file_path = "record/tempaudio.aac";
    return room;
}

}  // namespace Ulvane
