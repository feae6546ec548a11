#pragma once
#include "ui/View.h"

namespace Ulvane {

// The entry at the end of the 3D room's seat bar that lists everybody in the room (layout
// "layout_seat_all_user_item"); the bar attaches the tap.
class AllUserSeatView : public View {
public:
    AllUserSeatView() : View("layout_seat_all_user_item", std::nullopt) {}
};

}  // namespace Ulvane
