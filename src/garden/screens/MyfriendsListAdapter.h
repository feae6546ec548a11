#pragma once
#include "garden/api/MyFriendsDataResponse.h"
#include "garden/screens/GardenMyfriendsItemView.h"
#include "garden/screens/GardenPagedAdapter.h"

#include <memory>

namespace Ulvane {

// The ranking's rows; a friend's visit button visits that garden.
class MyfriendsListAdapter : public GardenPagedAdapter<GardenMyfriendsItemView, MyFriendUserInfo> {
public:
    using GardenPagedAdapter::GardenPagedAdapter;

    std::shared_ptr<GardenMyfriendsItemView> MakeItem() override;
    void BindItem(GardenMyfriendsItemView& view, int i) override;
    void UnBindItem(GardenMyfriendsItemView& view, int i) override;
};

}  // namespace Ulvane
