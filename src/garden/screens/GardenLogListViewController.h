#pragma once
#include "garden/screens/GardenLogPresenter.h"
#include "garden/screens/GardenPagedListViewController.h"
#include "garden/screens/LogListAdapter.h"

#include <memory>

namespace Ulvane {

// The event log's screen: the paged events, or the empty-log note. Main thread.
class GardenLogListViewController : public GardenPagedListViewController<GardenLogPresenter, LogListAdapter> {
public:
    explicit GardenLogListViewController(std::weak_ptr<BottomPopupView> parent);

    void LoadMore(bool isinit) override;

protected:
    void ViewDidLoad() override;

private:
    void ShowLog(bool hasEntries);

    std::shared_ptr<View> _logTips;
};

}  // namespace Ulvane
