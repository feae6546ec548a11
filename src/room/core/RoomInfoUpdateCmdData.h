#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// "/room/info/update": the room's settings as the back end now has them. `game_mode`,
// `chat_mode` and `chat_background_index` are read by nobody, yet an update without them is
// not applied.
struct RoomInfoUpdateCmdData {
    std::string name;    // taken over only when not empty
    std::string notice;  // likewise
    int next_song_type = 0;
    bool mute = false;
    int game_mode = 0;
    int game_type = 0;  // a GameMode value
    int chat_mode = 0;
    int chat_background_index = 0;
};
ULVANE_RECORD(RoomInfoUpdateCmdData, name, notice, next_song_type, mute, game_mode, game_type, chat_mode,
              chat_background_index)

}  // namespace Ulvane
