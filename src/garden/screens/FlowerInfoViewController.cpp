/*
 * Loads a fixed layout and wires its close button, which captures only the weak sheet pointer and
 * so needs nothing from this screen.
 */
#include "garden/screens/FlowerInfoViewController.h"

#include "garden/screens/GardenViews.h"

namespace Ulvane {

FlowerInfoViewController::FlowerInfoViewController(std::weak_ptr<BottomPopupView> parent) : _parent(std::move(parent)) {
    SetContentView("layout_garden_flower_info", "Garden");
}

void FlowerInfoViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    GardenViews::OnTap(GetView(), "close_button", [parent = _parent] { GardenViews::Dismiss(parent); });
}

}  // namespace Ulvane
