/*
 * Fills the beauty strip and keeps track of its one selected cell. Binding a cell sets its label
 * and icon, may select it as the initial choice, and adds a click listener; both ways end in
 * ChoiceItem. That method undoes the look of the previous cell, records and marks the new one,
 * applies a filter through the beauty manager and then tells the screen. Filters are marked by a
 * tint over their normal icon, the other kinds by a red icon.
 */
#include "live/BeautyAdapter.h"

#include "live/BeautyType.h"
#include "live/LivebroadcastBeautyManager.h"
#include "live/SetBeautyAdapterCallback.h"

#include "foundation/AssetsManager.h"
#include "platform/base/Log.h"
#include "platform/toolkit/PointerEvent.h"

#include <algorithm>

namespace Ulvane {
namespace {

using Platform::Log;

constexpr int FilterKind = static_cast<int>(BeautyType::Filter);
constexpr Platform::Color White{1, 1, 1, 1};
constexpr Platform::Color SelectedFilter{1, 127.0F / 255, 127.0F / 255, 1};

void SetIcon(const std::shared_ptr<ImageView>& view, const TypeData& data, bool selected) {
    if (view) {
        view->SetAssetImage(BeautyAdapter::IconAddress(data, selected), nullptr,
                            &AssetsManager::Instance().LivePackage());
    }
}

void SetTint(const std::shared_ptr<ImageView>& view, Platform::Color color) {
    if (view) {
        view->Root().SetStyle({.backgroundTint = color});
    }
}

}  // namespace

BeautyAdapter::BeautyAdapter(SetBeautyAdapterCallback& callback)
    : GridRatioAdapter(Columns, GridItemSize::Default(), 0), _callback(callback) {}

std::string BeautyAdapter::IconAddress(const TypeData& data, bool selected) {
    // The picture "{icon}@2x" (or "_red@2x"); package addresses hold no '@'.
    auto name = data.icon + (selected ? "_red@2x" : "@2x");
    // An icon stem "eye" thus gives "eye_2x", and "eye_red_2x" when selected.
    std::replace(name.begin(), name.end(), '@', '_');
    return View::GetAssetAddress(name, "Beauty");
}

std::shared_ptr<BeautyItemView> BeautyAdapter::MakeGridItem() {
    // The layout follows the tab that is current when the cell is made, so the screen must have
    // set the tab's type before the strip builds its cells.
    const bool filter = _callback.GetCurrBeautyType() == BeautyType::Filter;
    return std::make_shared<BeautyItemView>(filter ? BeautyItemView::FilterLayout : BeautyItemView::BeautyLayout);
}

// The row is as wide as its cells and scrolls sideways; columns past the items take no room.
void BeautyAdapter::BindGridLineView(LineView& lineView, int lineIndex) {
    GridRatioAdapter::BindGridLineView(lineView, lineIndex);
    lineView.Root().SetStyle({.flexGrow = 0.0F, .justifyContent = Platform::Justify::FlexStart});
    // With 7 items the containers 0 to 6 are shown and 7 to 99 are taken out of the layout.
    const auto count = GridItems().size();
    for (std::size_t column = 0; column < lineView.ItemContainers.size(); ++column) {
        lineView.ItemContainers[column]->Root().SetStyle(
            {.display = column < count ? Platform::Display::Flex : Platform::Display::None});
    }
}

std::shared_ptr<View> BeautyAdapter::MakeGridItemContainer(int columnIndex) {
    auto container = GridRatioAdapter::MakeGridItemContainer(columnIndex);
    // Without the zero shrink factor a long row would squeeze its cells instead of scrolling.
    container->Root().SetStyle({.width = Platform::Length::Px(CellWidth), .flexGrow = 0.0F, .flexShrink = 0.0F});
    return container;
}

void BeautyAdapter::BindGridItem(BeautyItemView& view, int i) {
    const auto& items = GridItems();
    if (i < 0 || static_cast<std::size_t>(i) >= items.size()) {
        return;
    }
    // A copy, because the click listener below keeps it after this call, when the item list may
    // have changed.
    const TypeData data = items[static_cast<std::size_t>(i)];
    if (view.TypeNameLabel) {
        view.TypeNameLabel->SetText(data.title);
    }
    const auto icon = view.TypeIconImageView;
    if (data.bigtype == FilterKind) {
        const auto* beauty = LivebroadcastBeautyManager::Instance();
        const auto stored = beauty != nullptr ? beauty->GetBeautyFilterArgument() : std::string();
        Log::Info("滤镜选中:{}", stored);
        // Binding the stored filter's cell also applies that filter again, through ChoiceItem.
        if (data.name && *data.name == stored) {
            ChoiceItem(icon, data, true);
        }
        SetIcon(icon, data, false);
        view.Root().SetStyle({.scaleX = FilterScale, .scaleY = FilterScale});
    } else if (i == 0) {
        ChoiceItem(icon, data, true);
    } else {
        SetIcon(icon, data, false);
    }
    if (icon) {
        // The listener belongs to the icon's own element; a strong pointer in it could keep the
        // view alive through itself.
        std::weak_ptr<ImageView> weak = icon;
        icon->Root().AddListener(Platform::PointerEventType::Click, [this, weak, data](Platform::PointerEvent&) {
            if (auto strong = weak.lock()) {
                ChoiceItem(strong, data, false);
            }
        });
    }
}

void BeautyAdapter::ChoiceItem(const std::shared_ptr<ImageView>& view, const TypeData& data, bool isInit) {
    const bool filter = data.bigtype == FilterKind;
    // Undone before the new choice is recorded, so tapping the selected cell again ends with it
    // marked. The new item's kind decides what is undone.
    if (choiceItem) {
        if (filter) {
            SetTint(choiceItem->imageView, White);
        } else {
            SetIcon(choiceItem->imageView, choiceItem->imageData, false);
        }
    }
    // The full name is needed because inside the class ChoiceItem means this method.
    choiceItem = ::Ulvane::ChoiceItem{.imageView = view, .imageData = data};
    if (filter) {
        if (isInit) {
            SetIcon(view, data, false);
        }
        SetTint(view, SelectedFilter);
        if (auto* beauty = LivebroadcastBeautyManager::Instance()) {
            beauty->HtSetFilter(data);
        }
    } else {
        SetIcon(view, data, true);
    }
    // Passed as a copy, so that the callback may change or clear the public choiceItem while it
    // runs.
    const auto item = *choiceItem;
    _callback.SetBeauty(item, isInit);
}

}  // namespace Ulvane
