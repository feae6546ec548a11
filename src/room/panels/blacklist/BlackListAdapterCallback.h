#pragma once
#include "room/api/RoomBlackListRequest.h"

namespace Ulvane {

class BlackListAdapter;

// What the black list's rows ask of their screen.
class BlackListAdapterCallback {
public:
    virtual ~BlackListAdapterCallback() = default;
    virtual void CancelClick(BlackListAdapter& adapter, const RoomBlackListUserModel& model, int index) = 0;
    virtual void LoadMore(BlackListAdapter& adapter) = 0;
};

}  // namespace Ulvane
