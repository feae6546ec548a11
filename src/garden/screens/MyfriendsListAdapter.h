#pragma once
#include "foundation/List.h"
#include "garden/api/MyFriendsDataResponse.h"
#include "garden/screens/GardenMyfriendsItemView.h"
#include "garden/screens/GarednAdapterCallback.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The ranking's rows; binding one of the last four rows asks for the next page, and a friend's
// visit button visits that garden. The callback is held weakly. Main thread.
class MyfriendsListAdapter : public Adapter<GardenMyfriendsItemView, MyFriendUserInfo> {
public:
    static constexpr int PagingTail = 5;

    explicit MyfriendsListAdapter(std::weak_ptr<GarednAdapterCallback> callback) : _callback(std::move(callback)) {}

    List<MyFriendUserInfo> DataItems;

    std::shared_ptr<GardenMyfriendsItemView> MakeItem() override;
    void BindItem(GardenMyfriendsItemView& view, int i) override;
    void UnBindItem(GardenMyfriendsItemView& view, int i) override;
    List<MyFriendUserInfo> Items() override { return DataItems; }

private:
    std::weak_ptr<GarednAdapterCallback> _callback;
};

}  // namespace Ulvane
