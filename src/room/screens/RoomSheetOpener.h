#pragma once
#include "room/screens/KaraokeManagers.h"

#include "ui/BaseViewController.h"

#include <functional>

namespace Ulvane {

// The room panels' sheets that a room main screen (3D or chat mode) asks for.
enum class RoomSheet { RoomSetting, Gift, ActionList, BlackList, ChooseRecommendSong };

// Opens room sheets over a main screen. The screens sit below the panels, so the application
// installs the opener at start; unset, nothing opens. Main thread only.
class RoomSheetOpener {
public:
    // Shows `sheet` over `parent` for the room's `managers`, which outlive the sheet.
    using Opener = std::function<void(RoomSheet sheet, BaseViewController& parent, KaraokeManagers& managers)>;

    static void Install(Opener opener);
    // False when no opener is installed.
    static bool Open(RoomSheet sheet, BaseViewController& parent, KaraokeManagers& managers);
};

}  // namespace Ulvane
