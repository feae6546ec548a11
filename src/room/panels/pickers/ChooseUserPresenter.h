#pragma once
#include "foundation/List.h"
#include "room/api/RoomUserListRequest.h"
#include "room/core/RoomInfoManager.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/LiveData.h"

namespace Ulvane {

// The room's users for a seat or chorus invitation, or for following and removing them. The
// seat and chorus protocols are the room's; this only loads, follows and removes. Main thread.
class ChooseUserPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit ChooseUserPresenter(const RoomInfoManager& roomInfoManager) : _roomId(roomInfoManager.RoomId()) {}

    LiveData<List<RoomUserItem>> roomUserList;  // NOLINT(readability-identifier-naming)
    DataEvent<int> followUserPos{-1};           // NOLINT(readability-identifier-naming): the row followed
    int followStatus = 0;                       // NOLINT(readability-identifier-naming): what it returned

    void GetRoomUserList();                     // task
    void FollowUser(int position, int userId);  // task
    void RemoveUser(int userId);                // task: out of the room, then the list again

private:
    int _roomId;
};

}  // namespace Ulvane
