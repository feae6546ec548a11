#pragma once
#include "garden/screens/GardenMyfriendsPresenter.h"
#include "garden/screens/GardenPagedListViewController.h"
#include "garden/screens/MyfriendsListAdapter.h"

#include <memory>

namespace Ulvane {

// The friends ranking's screen; an empty ranking leaves the list hidden. Main thread.
class GardenMyfriendsListViewController
    : public GardenPagedListViewController<GardenMyfriendsPresenter, MyfriendsListAdapter> {
public:
    explicit GardenMyfriendsListViewController(std::weak_ptr<BottomPopupView> parent);

    void LoadMore(bool isinit) override;

protected:
    void ViewDidLoad() override;
};

}  // namespace Ulvane
