#pragma once
#include "garden/screens/GardenChoiceFlowerPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/ListView.h"

#include <memory>

namespace Ulvane {

class ChoiceFlowerListAdapter;

// The seeds that can be sown on field `fieldId` of the own garden, with their prices; a choice
// the balance allows is handed to the scene's sowing. `parent` (the sheet) is held weakly.
class GardenChoiceFlowerListViewController : public BaseNoneArgumentsViewController<GardenChoiceFlowerPresenter> {
public:
    GardenChoiceFlowerListViewController(std::weak_ptr<BottomPopupView> parent, int fieldId);

    void CloseUI();
    ChoiceFlowerListAdapter& Adapter() { return *_adapter; }

protected:
    void ViewDidLoad() override;

private:
    std::weak_ptr<BottomPopupView> _parent;
    int _fieldId;
    std::shared_ptr<ListView> _listView;
    std::shared_ptr<ChoiceFlowerListAdapter> _adapter;
};

}  // namespace Ulvane
