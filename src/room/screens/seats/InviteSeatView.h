#pragma once
#include "ui/View.h"

namespace Ulvane {

// The entry at the end of a private room's member row that invites friends (layout
// "layout_privateroom_invite"); the bar attaches the tap.
class InviteSeatView : public View {
public:
    InviteSeatView() : View("layout_privateroom_invite", std::nullopt) {}
};

}  // namespace Ulvane
