#pragma once
#include "garden/screens/GardenMyfriendsPresenter.h"
#include "garden/screens/GarednAdapterCallback.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/ListView.h"

#include <memory>

namespace Ulvane {

class MyfriendsListAdapter;

// The friends ranking's screen; an empty ranking leaves the list hidden. `parent` (the sheet)
// is held weakly. Main thread.
class GardenMyfriendsListViewController : public BaseNoneArgumentsViewController<GardenMyfriendsPresenter>,
                                          public GarednAdapterCallback {
public:
    explicit GardenMyfriendsListViewController(std::weak_ptr<BottomPopupView> parent);

    GardenMyfriendsPresenter& Presenter() { return *_presenter; }
    void CloseUI() override;
    void LoadMore(bool isinit) override;

protected:
    void ViewDidLoad() override;

private:
    std::weak_ptr<BottomPopupView> _parent;
    std::shared_ptr<ListView> _listView;
    std::shared_ptr<MyfriendsListAdapter> _adapter;
};

}  // namespace Ulvane
