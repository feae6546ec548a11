/*
 * Shows the text given at construction and closes the sheet on a tap. The text is kept in a member
 * because the label is filled only once the view has loaded.
 */
#include "garden/screens/GardenBlockTipsViewController.h"

#include "garden/screens/GardenViews.h"

namespace Ulvane {

GardenBlockTipsViewController::GardenBlockTipsViewController(std::weak_ptr<BottomPopupView> parent, std::string content)
    : _parent(std::move(parent)), _content(std::move(content)) {
    SetContentView("layout_garden_block_tips", "Garden");
}

void GardenBlockTipsViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    GardenViews::SetText(GetView(), "tipscontent", _content);
    GardenViews::OnTap(GetView(), "ok_button", [parent = _parent] { GardenViews::Dismiss(parent); });
}

}  // namespace Ulvane
