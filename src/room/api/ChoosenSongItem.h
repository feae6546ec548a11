#pragma once
#include "foundation/Model.h"
#include "room/api/SongItem.h"
#include "room/api/UserItem.h"

#include <optional>

namespace Ulvane {

// One entry of a room's song queue; `song.id` and `user.id` together name it.
struct ChoosenSongItem {
    SongItem song;
    UserItem user;
    std::optional<UserItem> chrous_user;  // present: sung as a chorus, even if its members are empty
};
ULVANE_RECORD(ChoosenSongItem, song, user, chrous_user)

}  // namespace Ulvane
