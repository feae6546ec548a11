#pragma once
#include "garden/api/MyFriendsDataResponse.h"
#include "garden/api/MyFriendsRequest.h"
#include "garden/screens/GardenPagedPresenter.h"

namespace Ulvane {

// The friends ranking, page by page.
class GardenMyfriendsPresenter
    : public GardenPagedPresenter<MyFriendUserInfo, MyFriendsDataResponse, MyFriendsRequest> {
public:
    LiveData<List<MyFriendUserInfo>>& FriendsList = Rows;
};

}  // namespace Ulvane
