#pragma once
#include "room/api/ChoosenSongItem.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/seats/OnChatUserChangeCallback.h"

#include "ui/BaseViewController.h"

namespace Ulvane {

// The room panels' sheets that the main screens ask for, shown over `parent` for the room's
// managers, which outlive them. Main thread only.
class RoomSheets {
public:
    // The owner's and administrators' room settings.
    static void ShowRoomSetting(BaseViewController& parent, KaraokeManagers& managers);
    // The creator's recommended-song editor.
    static void ShowChooseRecommendSong(BaseViewController& parent, KaraokeManagers& managers);
    // The room-user picker a seat bar asks for: `seatIndex` is the guest seat of an invitation,
    // else -1; `item` the queue entry of a chorus invitation.
    static void ShowChooseUser(BaseViewController& parent, KaraokeManagers& managers, SeatUserPicker type,
                               int seatIndex, std::optional<ChoosenSongItem> item);
};

}  // namespace Ulvane
