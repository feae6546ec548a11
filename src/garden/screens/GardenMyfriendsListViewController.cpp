#include "garden/screens/GardenMyfriendsListViewController.h"

#include "garden/screens/GardenViews.h"
#include "garden/screens/MyfriendsListAdapter.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

GardenMyfriendsListViewController::GardenMyfriendsListViewController(std::weak_ptr<BottomPopupView> parent)
    : BaseNoneArgumentsViewController(std::make_shared<GardenMyfriendsPresenter>()), _parent(std::move(parent)) {
    SetContentView("layout_garden_myfriends", "Garden");
}

void GardenMyfriendsListViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _listView = view.FindViewByName<ListView>("friends_list_view");
    _adapter = std::make_shared<MyfriendsListAdapter>(
        std::static_pointer_cast<GardenMyfriendsListViewController>(shared_from_this()));
    _listView->SetAdapter(_adapter);
    SheetViews::SetDisplayed(*_listView, false);
    _presenter->FriendsList.Observe(this,
                                    [](GardenMyfriendsListViewController& screen, const List<MyFriendUserInfo>& list) {
                                        if (!list.empty()) {
                                            SheetViews::SetDisplayed(*screen._listView, true);
                                        }
                                        screen._adapter->DataItems = list;
                                        screen._listView->ReloadData(true);
                                    });
    GardenViews::OnTap(view, "close_button", [parent = _parent] { GardenViews::Dismiss(parent); });
    LoadMore(true);
}

void GardenMyfriendsListViewController::LoadMore(bool isinit) {
    _presenter->LoadMore(isinit, {});
}

void GardenMyfriendsListViewController::CloseUI() {
    GardenViews::Dismiss(_parent);
}

}  // namespace Ulvane
