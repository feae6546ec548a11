#pragma once
#include "room/api/RoomUserListRequest.h"

namespace Ulvane {

// The gift sheet's receiver rows ask their screen for the chosen receiver and report taps.
class GiftSelectUserAdapterCallback {
public:
    virtual ~GiftSelectUserAdapterCallback() = default;
    // `index` is a user id.
    virtual bool IsSelected(int index) = 0;
    virtual void ClickItem(int index, const RoomUserItem& userItem) = 0;
};

}  // namespace Ulvane
