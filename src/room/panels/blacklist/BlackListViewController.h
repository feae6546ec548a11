#pragma once
#include "room/panels/blacklist/BlackListAdapter.h"
#include "room/panels/blacklist/BlackListPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/ListView.h"

#include <memory>

namespace Ulvane {

// The black list sheet's screen: the owner's blocked users in pages, each with its un-block
// button, and a note when there is nobody. `parent` (the sheet) is held weakly. Main thread.
class BlackListViewController : public BaseNoneArgumentsViewController<BlackListPresenter>,
                                public BlackListAdapterCallback {
public:
    BlackListViewController(const RoomInfoManager& roomInfoManager, std::weak_ptr<BottomPopupView> parent);

    BlackListPresenter& Presenter() { return *_presenter; }

    void CancelClick(BlackListAdapter& adapter, const RoomBlackListUserModel& model, int index) override;
    void LoadMore(BlackListAdapter& adapter) override;

protected:
    void ViewDidLoad() override;

private:
    std::weak_ptr<BottomPopupView> _parent;
    std::shared_ptr<View> _closeContainer, _emptyView;
    std::shared_ptr<ListView> _userListView;
    std::shared_ptr<BlackListAdapter> _adapter;
};

}  // namespace Ulvane
