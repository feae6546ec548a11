/*
 * Asks for the ranking's first page on load and passes later paging requests to the presenter.
 */
#include "garden/screens/GardenMyfriendsListViewController.h"

namespace Ulvane {

GardenMyfriendsListViewController::GardenMyfriendsListViewController(std::weak_ptr<BottomPopupView> parent)
    : GardenPagedListViewController(std::move(parent), "layout_garden_myfriends", "friends_list_view") {}

void GardenMyfriendsListViewController::ViewDidLoad() {
    GardenPagedListViewController::ViewDidLoad();
    LoadMore(true);
}

void GardenMyfriendsListViewController::LoadMore(bool isinit) {
    // An empty callback is allowed: the presenter tests it before calling.
    _presenter->LoadMore(isinit, {});
}

}  // namespace Ulvane
