#pragma once
#include "room/api/ChoosenSongItem.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/seats/OnChatUserChangeCallback.h"

#include "ui/BaseViewController.h"

#include <functional>
#include <optional>

namespace Ulvane {

// The room panels' sheets that a room main screen (3D or chat mode) asks for.
enum class RoomSheet { RoomSetting, Gift, ActionList, BlackList, ChooseRecommendSong };

// The room-user picker a seat bar asks for, and what for.
struct UserPickerRequest {
    SeatUserPicker type = SeatUserPicker::AllUser;
    int seatIndex = -1;                              // the guest seat of an invitation
    std::optional<ChoosenSongItem> choosenSongItem;  // the queue entry of a chorus invitation
};

// Opens room sheets over a main screen. The screens sit below the panels, so the application
// installs the opener at start; unset, nothing opens. Main thread only.
class RoomSheetOpener {
public:
    // Shows `sheet` over `parent` for the room's `managers`, which outlive the sheet.
    using Opener = std::function<void(RoomSheet sheet, BaseViewController& parent, KaraokeManagers& managers)>;

    // Told when `parent` comes back to the foreground, for sheets that wait on the host (a payment).
    using Resumer = std::function<void(BaseViewController& parent)>;

    static void Install(Opener opener, Resumer resumer = {});
    // False when no opener is installed.
    static bool Open(RoomSheet sheet, BaseViewController& parent, KaraokeManagers& managers);
    // The main screens call it from their own `Resume`.
    static void Resume(BaseViewController& parent);

    // The room-user picker, which takes its request; installed and opened like the others.
    using UserPickerOpener =
        std::function<void(UserPickerRequest request, BaseViewController& parent, KaraokeManagers& managers)>;
    static void InstallUserPicker(UserPickerOpener opener);
    static bool OpenUserPicker(UserPickerRequest request, BaseViewController& parent, KaraokeManagers& managers);
};

}  // namespace Ulvane
