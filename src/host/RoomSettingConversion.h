#pragma once
#include "foundation/RoomSetting.h"

namespace Ulvane {

struct GetRoomInfoResult;
struct JoinRoomResponse;

// The two ways a room's description becomes the module's `RoomSetting`. Optional numbers and
// truth values come out present (0 or false when the source has none); `system_message`,
// `kg_record_file_path` and the join answer's `icon` are not carried. Sends nothing.
class RoomSettingConversion {
public:
    // The host's description, as the boot scene's room step stores it: `song_id` 0 when
    // absent, user avatar frame, video and background "" when absent, the rest as it stands.
    static RoomSetting FromRoomInfo(const GetRoomInfoResult& data);

    // Where a join answer is converted: the boot scene's own conversion (which nothing calls)
    // or the rooms' conversion that a room switch uses.
    enum class JoinRule {
        Boot,  // `song_id` 445417 when absent, `avatar_frame_name` "" when absent
        Room,  // `song_id` 0 when absent, `avatar_frame_name` copied (none stays none)
    };
    // Absent `first` and `cp_info` give 0 and ""; a `cp_info` without `character` gives
    // `cp_info_sex` "", so that a switch into such a room goes on.
    static RoomSetting FromJoinAnswer(const JoinRoomResponse& data, JoinRule rule);
};

}  // namespace Ulvane
