#pragma once
#include "room/screens/KaraokeManagers.h"
#include "room/screens/RoomSheetOpener.h"

#include "ui/BaseViewController.h"

namespace Ulvane {

// The room panels' sheets that the main screens ask for, shown over `parent` for the room's
// managers, which outlive them. Main thread only.
class RoomSheets {
public:
    // Makes these the sheets that both room main screens open.
    static void Install();
    static void Show(RoomSheet sheet, BaseViewController& parent, KaraokeManagers& managers);

    // The owner's and administrators' room settings.
    static void ShowRoomSetting(BaseViewController& parent, KaraokeManagers& managers);
    // The creator's recommended-song editor.
    static void ShowChooseRecommendSong(BaseViewController& parent, KaraokeManagers& managers);
};

}  // namespace Ulvane
