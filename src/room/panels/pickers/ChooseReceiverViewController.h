#pragma once
#include "room/panels/pickers/ReceiveUserAdapter.h"
#include "room/panels/pickers/ReceiveUserPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/ListView.h"

#include <memory>

namespace Ulvane {

// The receiver picker's screen: the room's users, loaded once, or a note when there is
// nobody. `callback` (the sheet) is held weakly. Main thread.
class ChooseReceiverViewController : public BaseNoneArgumentsViewController<ReceiveUserPresenter> {
public:
    ChooseReceiverViewController(const RoomInfoManager& roomInfoManager,
                                 std::weak_ptr<BChooseReceiverViewCallback> callback);

    ReceiveUserPresenter& Presenter() { return *_presenter; }

protected:
    void ViewDidLoad() override;

private:
    std::shared_ptr<ListView> _userListView;
    std::shared_ptr<View> _emptyView;
    std::shared_ptr<ReceiveUserAdapter> _chooseUserAdapter;
    std::weak_ptr<BChooseReceiverViewCallback> _callback;
};

}  // namespace Ulvane
