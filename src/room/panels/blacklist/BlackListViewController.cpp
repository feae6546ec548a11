/*
 * Connects the sheet's views to the presenter: live data changes flow into the adapter and list
 * view, while row taps and paging requests come back as callbacks and go on to the presenter.
 */
#include "room/panels/blacklist/BlackListViewController.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

BlackListViewController::BlackListViewController(const RoomInfoManager& roomInfoManager,
                                                 std::weak_ptr<BottomPopupView> parent)
    : BaseNoneArgumentsViewController(std::make_shared<BlackListPresenter>(roomInfoManager)),
      _parent(std::move(parent)) {
    SetContentView("layout_black_list_view_controller");
}

void BlackListViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _closeContainer = GetView().FindViewByName<View>("close_container");
    _userListView = GetView().FindViewByName<ListView>("user_list_view");
    _emptyView = GetView().FindViewByName<View>("empty_view");
    // Captures only the weak parent, so the listener neither keeps the sheet alive nor touches
    // this controller.
    SheetViews::OnTap(*_closeContainer, [parent = _parent] {
        if (const auto sheet = parent.lock()) {
            sheet->Dismiss();
        }
    });
    // Needs this controller to be owned by a shared pointer already, which is why the adapter is
    // made here and not in the constructor.
    _adapter = std::make_shared<BlackListAdapter>(std::static_pointer_cast<BlackListViewController>(shared_from_this()),
                                                  List<RoomBlackListUserModel>());
    _userListView->SetAdapter(_adapter);
    _presenter->_refreshIndex.Observe(
        this, [](BlackListViewController& screen, int index) { screen._userListView->RefreshItem(index); });
    _presenter->_blackList.Observe(this, [](BlackListViewController& screen, const List<RoomBlackListUserModel>& list) {
        // The adapter must have the new rows before the reload, which binds from them.
        screen._adapter->DataItems = list;
        screen._userListView->ReloadData(true);
        if (screen._emptyView) {
            SheetViews::SetDisplayed(*screen._emptyView, list.empty());
        }
    });
    if (_emptyView) {
        // Hidden until the first page says there is nobody.
        SheetViews::SetDisplayed(*_emptyView, false);
    }
    // Comes last, so that the adapter and both observers are in place before any page arrives.
    _presenter->GetBlackListData();
}

void BlackListViewController::CancelClick(BlackListAdapter& /*adapter*/, const RoomBlackListUserModel& model,
                                          int index) {
    // The model goes along with the index so that the presenter can tell whether the row still
    // shows the same user.
    _presenter->DeleteUser(model, index);
}

void BlackListViewController::LoadMore(BlackListAdapter& /*adapter*/) {
    _presenter->LoadMore();
}

}  // namespace Ulvane
