/*
 * Fills the outfit popup from a suit's data and turns two choices, an outfit and a validity
 * period, into one order for the callback. `Setup` finds the views, connects the buttons and
 * builds the cells. Later taps go through `ChooseOutfit` or `ChooseOption`, which change the
 * stored choice and then redraw borders, period texts and price from it. `Confirm` reads the same
 * stored choice, so the order matches what is marked on screen.
 */
#include "room/panels/gift/GiftClothesViewController.h"

#include "foundation/AssetsManager.h"
#include "room/panels/gift/GiftAdapter.h"
#include "room/panels/song/SheetViews.h"
#include "ui/ColorUtils.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

constexpr auto Chosen = ColorUtils::Create(0xFF5543);
constexpr auto Plain = ColorUtils::Create(0xEEEEEE);

}  // namespace

GiftClothesViewController::GiftClothesViewController(bool isMyself, SuitDetailResponse data,
                                                     std::function<void(const GiftClothesOperate&)> callback)
    : clothesCallback(std::move(callback)), _isMyself(isMyself), _data(std::move(data)) {}

std::shared_ptr<View> GiftClothesViewController::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_gift_suit_view", std::nullopt));
}

void GiftClothesViewController::Setup() {
    FullScreenPopupView::Setup();
    SetCancelable(false);
    auto& dialog = *DialogView();
    _clothesScrollView = dialog.FindViewByName<ScrollView>("clothes_scroll_view");
    _oneBtn = dialog.FindViewByName<Button>("oneday_button");
    _threeBtn = dialog.FindViewByName<Button>("threeday_button");
    _sevenBtn = dialog.FindViewByName<Button>("sevenday_button");
    _diamondLabel = dialog.FindViewByName<Label>("diamond_label");
    // The handlers hold the popup weakly: its views keep the handlers, so a strong pointer here
    // would form a cycle and keep the popup alive.
    const auto weak = std::weak_ptr(std::static_pointer_cast<GiftClothesViewController>(shared_from_this()));
    dialog.FindViewByName<Button>("close_button")->SetOnClickListener([weak](Button&) {
        if (const auto popup = weak.lock()) {
            popup->Dismiss();
        }
    });
    for (int index = 0; index < OptionCount; ++index) {
        OptionButton(index)->SetOnClickListener([weak, index](Button&) {
            if (const auto popup = weak.lock()) {
                popup->ChooseOption(index);
            }
        });
    }
    auto confirm = dialog.FindViewByName<Button>("giftclothes_button");
    confirm->SetText(_isMyself ? "购买" : "赠送");
    confirm->SetOnClickListener([weak](Button&) {
        if (const auto popup = weak.lock()) {
            popup->Confirm();
        }
    });
    // Cells are added in the order of `_data.list`, so one index names both an outfit and its
    // cell.
    for (std::size_t index = 0; index < _data.list.size(); ++index) {
        auto cell = std::make_shared<GiftClothesItemView>();
        cell->clothesView()->SetAssetImage(GiftAdapter::GiftIconAddress(_data.list[index].icon), nullptr,
                                           &AssetsManager::Instance().GiftPackage());
        SheetViews::OnTap(*cell->clothesView(), [weak, index] {
            if (const auto popup = weak.lock()) {
                popup->ChooseOutfit(index);
            }
        });
        _clothesScrollView->AddSubView(cell);
        _cells.push_back(std::move(cell));
    }
    // The first outfit starts chosen. With an empty list `_suitItem` stays empty, which hides all
    // period buttons and makes `Confirm` return without an order. This must come before
    // `UpdateValidityTime`, which reads the prices from it.
    if (!_data.list.empty()) {
        _suitItem = _data.list[0];
    }
    UpdateValidityTime();
    if (!_cells.empty()) {
        ResetClothesViewBorder(0);
    }
}

Button* GiftClothesViewController::OptionButton(int index) const {
    switch (index) {
        case 0:
            return _oneBtn.get();
        case 1:
            return _threeBtn.get();
        // Stands for index 2; callers keep the index within 0 to `OptionCount` - 1.
        default:
            return _sevenBtn.get();
    }
}

void GiftClothesViewController::ShowBorder(View& view, bool isshow) {
    view.SetBorderColor(isshow ? Chosen : Plain);
}

void GiftClothesViewController::UpdateValidityTime() {
    for (int index = 0; index < OptionCount; ++index) {
        ShowBorder(*OptionButton(index), index == _validityTimeIdx);
    }
    InitValidityTime();
}

void GiftClothesViewController::InitValidityTime() {
    // With two prices `options` is 2: buttons 0 and 1 show their days and button 2 is hidden.
    // Without an outfit it is 0 and all three are hidden.
    const std::size_t options = _suitItem ? _suitItem->price.size() : 0;
    for (int index = 0; index < OptionCount; ++index) {
        auto& button = *OptionButton(index);
        const bool exists = static_cast<std::size_t>(index) < options;
        // An outfit may offer fewer periods: only those it has are shown.
        SheetViews::SetDisplayed(button, exists);
        if (exists) {
            button.SetText(fmt::format("{}天", _suitItem->price[static_cast<std::size_t>(index)].expire));
        }
    }
    // The chosen index can lie past the outfit's prices, for example 0 when it has none; the price
    // is then blank.
    if (static_cast<std::size_t>(_validityTimeIdx) < options) {
        _diamondLabel->SetText(fmt::format("{}", _suitItem->price[static_cast<std::size_t>(_validityTimeIdx)].price));
    } else {
        _diamondLabel->SetText("");
    }
}

void GiftClothesViewController::ChooseOption(int index) {
    if (!IsShowing() || index < 0 || index >= OptionCount) {
        return;
    }
    _validityTimeIdx = index;
    UpdateValidityTime();
}

void GiftClothesViewController::ChooseOutfit(std::size_t index) {
    if (!IsShowing() || index >= _data.list.size()) {
        return;
    }
    _suitItem = _data.list[index];
    // The new outfit may have fewer periods than the last one, so the choice goes back to the
    // first.
    _validityTimeIdx = 0;
    UpdateValidityTime();
    ResetClothesViewBorder(index);
}

void GiftClothesViewController::ResetClothesViewBorder(std::size_t chosen) {
    for (std::size_t index = 0; index < _cells.size(); ++index) {
        ShowBorder(*_cells[index]->clothesView(), index == chosen);
    }
}

void GiftClothesViewController::Confirm() {
    // A popup already fading out must not buy a second time.
    if (!IsShowing() || !_suitItem) {
        return;
    }
    if (_validityTimeIdx < 0 || static_cast<std::size_t>(_validityTimeIdx) >= _suitItem->price.size()) {
        return;
    }
    const auto& option = _suitItem->price[static_cast<std::size_t>(_validityTimeIdx)];
    // `option` refers into `_suitItem`, so its values are copied into the order before the popup
    // is dismissed.
    const GiftClothesOperate operate{.outfitid = _suitItem->id, .price = option.price, .validtime = option.expire};
    // A local copy keeps the callback usable whatever dismissing does to this popup's members.
    const auto callback = clothesCallback;
    Dismiss();
    if (callback) {
        callback(operate);
    }
}

}  // namespace Ulvane
