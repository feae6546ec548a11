/*
 * Fills the outfit grid with the same cell view as the gift grid, leaving out the price. The
 * delegate decides which cell is selected and receives the taps; the adapter stores no selection
 * itself.
 */
#include "room/panels/gift/ClothesAdapter.h"

#include "foundation/AssetsManager.h"
#include "platform/base/Log.h"
#include "room/panels/gift/GiftAdapter.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ClothesAdapter::ClothesAdapter(int roomtype, std::weak_ptr<ClothesAdapterDelegate> callback,
                               List<MyOutfitResponseItem> items)
    : GridFixedAdapter(Columns), _callback(std::move(callback)), _roomType(roomtype) {
    SetGridItems(std::move(items));
}

std::shared_ptr<GiftItemView> ClothesAdapter::MakeGridItem() {
    auto view = std::make_shared<GiftItemView>("Common");
    view->SetAbsolutePosition();
    return view;
}

void ClothesAdapter::BindGridItem(GiftItemView& view, int i) {
    const auto& items = GridItems();
    if (i < 0 || static_cast<std::size_t>(i) >= items.size()) {
        return;
    }
    // A copy, since the click handler keeps the item beyond this call.
    const auto item = items[static_cast<std::size_t>(i)];
    Platform::Log::Info("穿戴服装: {}", item.icon);
    view.IconImageView->SetAssetImage(GiftAdapter::GiftIconAddress(item.icon), nullptr,
                                      &AssetsManager::Instance().GiftPackage());
    const auto callback = _callback.lock();
    // Without a living delegate the cell shows as unselected.
    view.SetSelected(callback && callback->IsSelected(*this, item, i));
    view.TitleLabel->SetText(item.name);
    // Outfits here carry no price, so both price parts of the shared cell are blanked.
    view.PriceLabel->SetText("");
    SheetViews::SetDisplayed(*view.MoneyIcon, false);
    // The delegate is locked at the time of the tap, so taps after the screen is gone do nothing.
    view.Container->SetOnClickListener([this, weak = _callback, item, i](Button&) {
        if (const auto shown = weak.lock()) {
            shown->OnItemClicked(*this, item, i);
        }
    });
}

}  // namespace Ulvane
