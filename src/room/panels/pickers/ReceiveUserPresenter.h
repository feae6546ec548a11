#pragma once
#include "foundation/List.h"
#include "room/api/RoomUserListRequest.h"
#include "room/core/RoomInfoManager.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/LiveData.h"

namespace Ulvane {

// The room's users for a mention in a chat message; each load is reported. Main thread.
class ReceiveUserPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit ReceiveUserPresenter(const RoomInfoManager& roomInfoManager) : _roomId(roomInfoManager.RoomId()) {}

    LiveData<List<RoomUserItem>> roomUserList;  // NOLINT(readability-identifier-naming)

    void GetRoomUserList();  // task

private:
    int _roomId;
};

}  // namespace Ulvane
