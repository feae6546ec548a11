#pragma once
#include "room/screens/KaraokeManagers.h"
#include "room/screens/RoomSheetOpener.h"

#include "ui/BaseViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The room panels' sheets that the main screens ask for, shown over `parent` for the room's
// managers, which outlive them. Main thread only.
class RoomSheets {
public:
    // Makes these the sheets that both room main screens open, the receiver picker the chat
    // list's mention picker, and the lucky-bag widget the screens' activity child.
    static void Install();
    // Shows `sheet` over `parent`; the sheet shown, which `parent` holds.
    static std::shared_ptr<BottomPopupView> Show(RoomSheet sheet, BaseViewController& parent,
                                                 KaraokeManagers& managers);

    // The room-user picker a seat bar asks for.
    static void ShowChooseUser(UserPickerRequest request, BaseViewController& parent, KaraokeManagers& managers);

private:
    // A gift sent plays through the room's gift queue; the buy button opens the diamond
    // purchase over `parent`.
    static std::shared_ptr<BottomPopupView> Gift(BaseViewController& parent, KaraokeManagers& managers);
};

}  // namespace Ulvane
