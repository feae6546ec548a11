/*
 * Shows the seeds for one field. The field id only passes through this screen to the adapter,
 * whose rows start the sowing and then call `CloseUI`.
 */
#include "garden/screens/GardenChoiceFlowerListViewController.h"

#include "garden/GardenSceneManager.h"
#include "garden/screens/ChoiceFlowerListAdapter.h"
#include "garden/screens/GardenViews.h"

namespace Ulvane {

GardenChoiceFlowerListViewController::GardenChoiceFlowerListViewController(std::weak_ptr<BottomPopupView> parent,
                                                                           int fieldId)
    : BaseNoneArgumentsViewController(std::make_shared<GardenChoiceFlowerPresenter>()),
      _parent(std::move(parent)),
      _fieldId(fieldId) {
    SetContentView("layout_garden_choice_flower", "Garden");
}

void GardenChoiceFlowerListViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    auto* scene = GardenViews::Scene();
    GardenViews::ShowBalance(view, _parent);
    _listView = view.FindViewByName<ListView>("flower_list_view");
    // The screen owns the adapter and the adapter holds the screen weakly, so the two do not keep
    // each other alive.
    _adapter = std::make_shared<ChoiceFlowerListAdapter>(
        std::static_pointer_cast<GardenChoiceFlowerListViewController>(shared_from_this()), _fieldId);
    // No scene and a scene without a flower list both end as an empty list.
    const auto flowers = scene != nullptr ? scene->FlowerList() : std::nullopt;
    _adapter->DataItems = flowers ? *flowers : List<FlowerInfo>();
    // The rows are set before the adapter is attached, so the reload already finds them.
    if (_listView) {
        _listView->SetAdapter(_adapter);
        _listView->ReloadData(true);
    }
}

void GardenChoiceFlowerListViewController::CloseUI() {
    GardenViews::Dismiss(_parent);
}

}  // namespace Ulvane
