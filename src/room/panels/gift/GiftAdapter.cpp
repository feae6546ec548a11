/*
 * Fills the gift grid's cells with picture, name, price and currency icon. As each cell is bound,
 * the delegate is asked whether it is selected, and taps go back to it with the item and its
 * index, so the selection lives in the screen.
 */
#include "room/panels/gift/GiftAdapter.h"

#include "foundation/AssetsManager.h"
#include "room/panels/song/SheetViews.h"

#include <fmt/format.h>

namespace Ulvane {

GiftAdapter::GiftAdapter(bool isCp, std::weak_ptr<GiftAdapterDelegate> callback, List<GiftItem> items)
    : GridFixedAdapter(Columns), _callback(std::move(callback)), _isCp(isCp) {
    SetGridItems(std::move(items));
}

std::string GiftAdapter::GiftIconAddress(const std::string& icon) {
    constexpr std::string_view collection = "Gift";
    // The underscore is part of the test: "Gift_rose" is returned unchanged, while "rose" and
    // "Giftbox" go through `GetAssetAddress`.
    if (icon.starts_with(fmt::format("{}_", collection))) {
        return icon;
    }
    return View::GetAssetAddress(icon, collection);
}

std::shared_ptr<GiftItemView> GiftAdapter::MakeGridItem() {
    auto view = std::make_shared<GiftItemView>("Common");
    view->SetAbsolutePosition();
    return view;
}

void GiftAdapter::BindGridItem(GiftItemView& view, int i) {
    const auto& items = GridItems();
    if (i < 0 || static_cast<std::size_t>(i) >= items.size()) {
        return;
    }
    const auto item = items[static_cast<std::size_t>(i)];
    constexpr int partnerOnlyGift = 102;
    // Type, id and `_isCp` must all match; the cell is then hidden and left unbound, while its
    // index stays taken, so later gifts keep theirs.
    if (item.info.gift_type == 4 && item.info.id == partnerOnlyGift && _isCp) {
        SheetViews::SetDisplayed(view, false);
        return;
    }
    // Type 1 shows the money icon, any other type the diamond.
    view.MoneyIcon->SetAssetImage(
        View::GetAssetAddress(item.info.gift_type == 1 ? "karaoke_gift_money" : "karaoke_gift_diamond",
                              View::DefaultAssetCollector),
        nullptr, &AssetsManager::Instance().DefaultPackage());
    view.IconImageView->SetAssetImage(GiftIconAddress(item.data.icon), nullptr,
                                      &AssetsManager::Instance().GiftPackage());
    const auto callback = _callback.lock();
    view.SetSelected(callback && callback->IsSelected(*this, item, i));
    view.TitleLabel->SetText(item.info.name);
    view.PriceLabel->SetText(fmt::format("{}", item.info.price));
    SheetViews::SetDisplayed(*view.MoneyIcon, true);
    // The handler owns a copy of the item, so a tap reports the gift that was bound here.
    view.Container->SetOnClickListener([this, weak = _callback, item, i](Button&) {
        if (const auto shown = weak.lock()) {
            shown->OnItemClicked(*this, item, i);
        }
    });
}

}  // namespace Ulvane
