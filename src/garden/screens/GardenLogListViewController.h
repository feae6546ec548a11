#pragma once
#include "garden/screens/GardenLogPresenter.h"
#include "garden/screens/GarednAdapterCallback.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/ListView.h"

#include <memory>

namespace Ulvane {

class LogListAdapter;

// The event log's screen: the paged events, or the empty-log note. `parent` (the sheet) is
// held weakly. Main thread.
class GardenLogListViewController : public BaseNoneArgumentsViewController<GardenLogPresenter>,
                                    public GarednAdapterCallback {
public:
    explicit GardenLogListViewController(std::weak_ptr<BottomPopupView> parent);

    GardenLogPresenter& Presenter() { return *_presenter; }
    void CloseUI() override;
    void LoadMore(bool isinit) override;

protected:
    void ViewDidLoad() override;

private:
    void ShowLog(bool hasEntries);

    std::weak_ptr<BottomPopupView> _parent;
    std::shared_ptr<ListView> _listView;
    std::shared_ptr<View> _logTips;
    std::shared_ptr<LogListAdapter> _adapter;
};

}  // namespace Ulvane
