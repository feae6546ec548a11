/*
 * Builds a part cell that fills its grid slot and draws or removes the border that marks it as
 * chosen. The constructor finds the two child views, and SetIsSelected restyles the background
 * only when the mark changes.
 */
#include "stage3d/editor/ModelItemView.h"

namespace Ulvane {

namespace {

constexpr Platform::Color Marked{1.0F, 229.0F / 255.0F, 0.0F, 1.0F};  // #FFE500

}  // namespace

ModelItemView::ModelItemView() : View("layout_model_item", std::nullopt) {
    Root().SetStyle({.position = Platform::Position::Absolute,
                     .left = Platform::Length::Px(0),
                     .top = Platform::Length::Px(0),
                     .width = Platform::Length::Percent(100),
                     .height = Platform::Length::Percent(100)});
    BackgroundView = FindViewByName<View>("background");
    IconButton = FindViewByName<Button>("icon_button");
}

void ModelItemView::SetIsSelected(bool selected) {
    // Cells start unmarked, so a first call with false leaves the layout's own border untouched.
    if (selected == _isSelected) {
        return;
    }
    // Stored before the background is checked, so IsSelected answers correctly even for a layout
    // without one.
    _isSelected = selected;
    if (!BackgroundView) {
        return;
    }
    const float width = selected ? 3.0F : 0.0F;
    // The colour is reset together with the width, so no yellow is left on an unmarked card.
    const Platform::Color color = selected ? Marked : Platform::Color{};
    BackgroundView->Root().SetStyle({.borderLeftWidth = width,
                                     .borderTopWidth = width,
                                     .borderRightWidth = width,
                                     .borderBottomWidth = width,
                                     .borderLeftColor = color,
                                     .borderTopColor = color,
                                     .borderRightColor = color,
                                     .borderBottomColor = color});
}

}  // namespace Ulvane
