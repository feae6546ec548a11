/*
 * Fills the rows of the seed list and starts the sowing. A tap on a row checks the balance, passes
 * the field and the flower to the scene, which does the sowing, and closes the list through its
 * weakly held screen.
 */
#include "garden/screens/ChoiceFlowerListAdapter.h"

#include "foundation/AssetsManager.h"
#include "garden/GardenSceneManager.h"
#include "garden/screens/GardenChoiceFlowerListViewController.h"
#include "garden/screens/GardenViews.h"
#include "room/panels/song/SheetViews.h"

#include <fmt/format.h>

namespace Ulvane {

std::shared_ptr<GardenChoiceFlowerItemView> ChoiceFlowerListAdapter::MakeItem() {
    return std::make_shared<GardenChoiceFlowerItemView>();
}

void ChoiceFlowerListAdapter::BindItem(GardenChoiceFlowerItemView& view, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= DataItems.size()) {
        return;
    }
    const auto flower = DataItems[static_cast<std::size_t>(i)];
    view.IconImageView->SetAssetImage(fmt::format("GUI_flower_{}", flower.id), nullptr,
                                      &AssetsManager::Instance().GardenPackage());
    view.TitleLabel->SetText(flower.name);
    view.DescLabel->SetText(flower.desc);
    // A price of 0 or below shows the free mark; a price of 5 shows the cost view with the text 5.
    const bool free = flower.price <= 0;
    SheetViews::SetDisplayed(*view.FreeView, free);
    SheetViews::SetDisplayed(*view.CostView, !free);
    if (!free) {
        view.DiamondLabel->SetText(std::to_string(flower.price));
    }
    // Flower and field are copied at binding, so a later change of `FieldId` reaches only rows
    // bound after it.
    view.BuyBtn->SetOnClickListener([callback = _callback, flower, fieldId = FieldId](Button&) {
        auto* scene = GardenViews::Scene();
        if (scene == nullptr) {
            return;
        }
        if (scene->DiamondCount() < flower.price) {
            GardenViews::ShortToast(GardenViews::NotEnoughDiamonds);
            return;
        }
        scene->GrowFlowerRequest(fieldId, flower.id);
        // The list closes without looking at the outcome of the sowing; if the screen is already
        // gone, there is nothing to close.
        if (const auto list = callback.lock()) {
            list->CloseUI();
        }
    });
}

}  // namespace Ulvane
