/*
 * Confirms and sends the purchase of a dog. The choice is not passed in: the dog list leaves it in
 * the scene's `BuyPetData`, which must be filled before this screen loads. The tap then checks the
 * balance, sends the request and asks the scene for a follow-up step on success.
 */
#include "garden/screens/BuyDogViewController.h"

#include "foundation/Async.h"
#include "garden/GardenSceneManager.h"
#include "garden/api/GardenBuyPetRequest.h"
#include "garden/screens/GardenViews.h"
#include "platform/base/Log.h"

namespace Ulvane {

BuyDogViewController::BuyDogViewController(std::weak_ptr<BottomPopupView> parent) : _parent(std::move(parent)) {
    SetContentView("layout_garden_buy_dog", "Garden");
}

void BuyDogViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    auto& view = GetView();
    auto* scene = GardenViews::Scene();
    GardenViews::SetText(view, "diamondnumber", std::to_string(scene != nullptr ? scene->BuyPetData.price : 0));
    GardenViews::ShowBalance(view, _parent);
    const std::weak_ptr<ViewController> weak = weak_from_this();
    GardenViews::OnTap(view, "ok_button", [weak] {
        if (const auto screen = std::static_pointer_cast<BuyDogViewController>(weak.lock())) {
            screen->BuyPetRequest();
        }
    });
}

void BuyDogViewController::BuyPetRequest() {
    MainScope([this]() -> Task<> {
        auto* scene = GardenViews::Scene();
        if (scene == nullptr) {
            co_return;
        }
        // A copy, so the request and the log below describe the same dog even if another choice is
        // stored meanwhile.
        const auto pet = scene->BuyPetData;
        if (scene->DiamondCount() < pet.price) {
            GardenViews::ShortToast(GardenViews::NotEnoughDiamonds);
            co_return;
        }
        ShowLoadingView();
        // Settled before the wait, since the callback needs it later: a dog for the user's own
        // garden leads to `Ask(2, 3)`, one for another garden to `Ask(3, 3)`.
        const auto own = pet.garden_user_id == scene->GardenInfo().user_id;
        Platform::Log::Info("购买宠物信息:{} type:{} 花园主人:{}", pet.pet_id, pet.type, pet.garden_user_id);
        co_await GardenViews::Purchase(std::make_shared<GardenBuyPetRequest>(pet.pet_id, pet.type, pet.garden_user_id),
                                       _parent, [own](GardenSceneManager&) { GardenViews::Ask(own ? 2 : 3, 3); });
        HideLoadingView();
    });
}

}  // namespace Ulvane
