/*
 * Shows the room's users in a list that is filled by one request when the view loads. The
 * presenter posts the users, and the observer copies them into the adapter and reloads the list. A
 * tapped row goes from the adapter straight to the sheet's callback, without passing through this
 * screen.
 */
#include "room/panels/pickers/ChooseReceiverViewController.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ChooseReceiverViewController::ChooseReceiverViewController(const RoomInfoManager& roomInfoManager,
                                                           std::weak_ptr<BChooseReceiverViewCallback> callback)
    : BaseNoneArgumentsViewController(std::make_shared<ReceiveUserPresenter>(roomInfoManager)),
      _callback(std::move(callback)) {
    SetContentView("layout_choose_receiver");
}

void ChooseReceiverViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _userListView = GetView().FindViewByName<ListView>("user_list_view");
    _emptyView = GetView().FindViewByName<View>("empty_view");
    _chooseUserAdapter = std::make_shared<ReceiveUserAdapter>(List<RoomUserItem>(), _callback);
    _userListView->SetAdapter(_chooseUserAdapter);
    // The adapter gets its items before the reload, which draws from them. The note is optional in
    // the layout, hence the null checks.
    _presenter->roomUserList.Observe(this, [](ChooseReceiverViewController& screen, const List<RoomUserItem>& list) {
        screen._chooseUserAdapter->DataItems = list;
        screen._userListView->ReloadData(true);
        if (screen._emptyView) {
            SheetViews::SetDisplayed(*screen._emptyView, list.empty());
        }
    });
    // Hidden until a list arrives, so that a list still loading doesn't read as an empty room.
    if (_emptyView) {
        SheetViews::SetDisplayed(*_emptyView, false);
    }
    _presenter->GetRoomUserList();
}

}  // namespace Ulvane
