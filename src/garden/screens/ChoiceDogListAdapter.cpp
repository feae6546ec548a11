/*
 * Fills the rows of the dog list and handles their buttons. Buying does not send a request here:
 * it stores the choice in the scene, asks for the next step and closes the list. Sending an owned
 * dog on patrol goes through the list's screen.
 */
#include "garden/screens/ChoiceDogListAdapter.h"

#include "foundation/AssetsManager.h"
#include "garden/GardenSceneManager.h"
#include "garden/screens/GardenChoiceDogListViewController.h"
#include "garden/screens/GardenViews.h"
#include "platform/base/Log.h"
#include "room/panels/song/SheetViews.h"

#include <fmt/format.h>

namespace Ulvane {

// A state other than 0, 1 or 2 hides all three buttons.
void ChoiceDogListAdapter::SetPetState(GardenChoiceDogItemView& view, int state) {
    SheetViews::SetDisplayed(*view.BuyBtn, state == 0);
    SheetViews::SetDisplayed(*view.HaveboughtBtn, state == 1);
    SheetViews::SetDisplayed(*view.OnpatrolBtn, state == 2);
}

std::shared_ptr<GardenChoiceDogItemView> ChoiceDogListAdapter::MakeItem() {
    return std::make_shared<GardenChoiceDogItemView>();
}

void ChoiceDogListAdapter::BindItem(GardenChoiceDogItemView& view, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= DataItems.size()) {
        return;
    }
    // The click handlers below capture this copy, so they keep their dog even when `DataItems` is
    // replaced.
    const auto pet = DataItems[static_cast<std::size_t>(i)];
    view.IconImageView->SetAssetImage(fmt::format("GUI_dog_{}", pet.id), nullptr,
                                      &AssetsManager::Instance().GardenPackage());
    view.NameLabel->SetText(pet.name);
    view.DescLabel->SetText(pet.desc.value_or(""));
    view.DiamondLabel->SetText(std::to_string(pet.price));
    SetPetState(view, pet.status);
    view.BuyBtn->SetOnClickListener([callback = _callback, pet](Button&) {
        auto* scene = GardenViews::Scene();
        if (scene == nullptr) {
            return;
        }
        if (scene->DiamondCount() < pet.price) {
            GardenViews::ShortToast(GardenViews::NotEnoughDiamonds);
            return;
        }
        // Must be stored before the `Ask` below, because the confirmation screen reads it. The
        // owner is that of the garden on screen, so a dog can also be bought for someone else's
        // garden.
        scene->BuyPetData = {
            .pet_id = pet.id, .type = 1, .garden_user_id = scene->GardenInfo().owner_user_id, .price = pet.price};
        GardenViews::Ask(1, 6);
        if (const auto list = callback.lock()) {
            list->CloseUI();
        }
    });
    view.HaveboughtBtn->SetOnClickListener([callback = _callback, pet](Button&) {
        Platform::Log::Info("点击宠物:{}", pet.id);
        auto* scene = GardenViews::Scene();
        if (scene == nullptr) {
            return;
        }
        // Checked at the tap and before the request, as the list can also be opened in another
        // user's garden.
        if (!scene->IsOwnGarden()) {
            GardenViews::ShortToast("不是自己的花园！");
            return;
        }
        if (const auto list = callback.lock()) {
            list->SetDogPatrolRequest(pet.id);
        }
    });
    // The button only marks the state; a tap on it does nothing.
    view.OnpatrolBtn->SetOnClickListener([](Button&) {});
}

void ChoiceDogListAdapter::UnBindItem(GardenChoiceDogItemView& view, int /*i*/) {
    view.IconImageView->SetImage(nullptr);
}

}  // namespace Ulvane
