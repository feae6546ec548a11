#pragma once
#include "foundation/Model.h"
#include "room/api/SongItem.h"
#include "room/api/UserItem.h"

#include <optional>

namespace Ulvane {

// One entry of the room's song queue. A partner, even one with empty members, makes it a chorus.
struct ChoosenSongItem {
    SongItem song;
    UserItem user;                        // who chose the song: the (lead) singer
    std::optional<UserItem> chrous_user;  // optional: may be absent or null on the wire
};
ULVANE_RECORD(ChoosenSongItem, song, user, chrous_user)

}  // namespace Ulvane
