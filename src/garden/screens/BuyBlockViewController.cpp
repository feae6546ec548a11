/*
 * Shows the price of one field and buys it on a tap. Loading looks the field up in the scene's
 * list and hands copies of its id and price to the button. The tap checks the scene's balance,
 * sends the unlock request and, through the callback given to `Purchase`, updates the scene.
 */
#include "garden/screens/BuyBlockViewController.h"

#include "foundation/Async.h"
#include "garden/GardenSceneManager.h"
#include "garden/api/GardenFieldUnlockRequest.h"
#include "garden/screens/GardenViews.h"
#include "platform/base/Log.h"

#include <fmt/format.h>

namespace Ulvane {

BuyBlockViewController::BuyBlockViewController(std::weak_ptr<BottomPopupView> parent, int fieldId)
    : _parent(std::move(parent)), _fieldId(fieldId) {
    SetContentView("layout_garden_buy", "Garden");
}

void BuyBlockViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    auto& view = GetView();
    auto* scene = GardenViews::Scene();
    // The field is found by its id, never by its place in the list.
    std::optional<FlowerFields> field;
    const auto fields = scene != nullptr ? scene->FlowerFieldsList() : std::nullopt;
    if (fields) {
        for (const auto& entry : *fields) {
            if (entry.id == _fieldId) {
                field = entry;
            }
        }
    }
    // With no scene, no list or no match the sheet still opens, with an empty price, and the
    // button does nothing.
    if (!field) {
        Platform::Log::Warning("garden field {} is unknown; nothing to buy", _fieldId);
    }
    const auto conditions = field ? field->conditions : std::nullopt;
    const auto price = conditions ? std::to_string(*conditions) : std::string();
    GardenViews::SetText(view, "diamondnumber", price);
    // The text counts from the first bought field: id 7 gives 1 and id 9 gives 3.
    GardenViews::SetText(view, "tips", fmt::format("购买第{}块上田", _fieldId - 6));
    GardenViews::SetText(view, "tipscontent", fmt::format("{}钻购买一年的使用权", price));
    GardenViews::ShowBalance(view, _parent);
    // The button belongs to this screen's own view, so a strong pointer in its handler would form
    // a cycle.
    const std::weak_ptr<ViewController> weak = weak_from_this();
    GardenViews::OnTap(view, "ok_button", [weak, field, conditions] {
        if (const auto screen = std::static_pointer_cast<BuyBlockViewController>(weak.lock()); screen && field) {
            screen->BuyFieldRequest(field->id, conditions.value_or(0));
        }
    });
}

void BuyBlockViewController::BuyFieldRequest(int fieldid, int price) {
    MainScope([this, fieldid, price]() -> Task<> {
        auto* scene = GardenViews::Scene();
        if (scene == nullptr) {
            co_return;
        }
        // Strictly less: a balance of 300 buys a field at 300, while 299 ends in the toast and
        // closes the sheet.
        if (scene->DiamondCount() < price) {
            GardenViews::ShortToast(GardenViews::NotEnoughDiamonds);
            GardenViews::Dismiss(_parent);
            co_return;
        }
        ShowLoadingView();
        const auto owner = scene->GardenInfo().owner_user_id;
        Platform::Log::Info("购买土地信息:{} 花园用户:{}", fieldid, owner);
        // The callback works on the scene it is handed, not on the pointer read before the wait,
        // and captures id and price by value.
        co_await GardenViews::Purchase(std::make_shared<GardenFieldUnlockRequest>(fieldid, owner), _parent,
                                       [fieldid, price](GardenSceneManager& bought) {
                                           bought.AddDiamondCount(-price);
                                           bought.UnlockBlock(fieldid);
                                       });
        HideLoadingView();
    });
}

}  // namespace Ulvane
