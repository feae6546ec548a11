#pragma once
#include "ui/BaseViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/ListView.h"

#include <memory>

namespace Ulvane {

class ChoiceDogListAdapter;

// The dog list of the garden on screen: buy a dog, or send an owned one on patrol in the own
// garden. `parent` (the sheet) is held weakly. Main thread.
class GardenChoiceDogListViewController : public BaseViewController {
public:
    explicit GardenChoiceDogListViewController(std::weak_ptr<BottomPopupView> parent);

    void SetDogPatrolRequest(int dogid);
    void CloseUI();
    ChoiceDogListAdapter& Adapter() { return *_adapter; }

protected:
    void ViewDidLoad() override;

private:
    std::weak_ptr<BottomPopupView> _parent;
    std::shared_ptr<ListView> _listView;
    std::shared_ptr<ChoiceDogListAdapter> _adapter;
};

}  // namespace Ulvane
