/*
 * Runs a two-option switch whose slider sits at 0 or 50 percent from the left. Taps go through
 * Choose, which reports the new index and animates; code goes through SetSelectedIndex, which only
 * places the slider. Both ignore the index that is already selected.
 */
#include "stage3d/editor/Switch.h"

#include "ui/Animator.h"

#include <utility>

namespace Ulvane {

Switch::Switch(std::shared_ptr<Platform::Element> root) : View(std::move(root)) {
    ContentContainer = FindViewByName<View>("content_container");
    LeftButton = FindViewByName<Button>("left_button");
    RightButton = FindViewByName<Button>("right_button");
    SelectBackground = FindViewByName<View>("select_background");
    if (LeftButton) {
        LeftButton->SetOnClickListener([this](Button&) { Choose(0); });
    }
    if (RightButton) {
        RightButton->SetOnClickListener([this](Button&) { Choose(1); });
    }
}

void Switch::SetSelectedIndex(int index) {
    if (index == _selectedIndex) {
        return;
    }
    _selectedIndex = index;
    // The slider's left edge at 50 percent covers the right option; any index other than 1 counts
    // as left.
    Place(index == 1 ? 50.0F : 0.0F);
}

void Switch::Choose(int index) {
    if (index == _selectedIndex) {
        return;
    }
    // Stored before the report, so a handler that sets this same index again returns early and
    // does not disturb the slide.
    _selectedIndex = index;
    // Calls a copy, so the handler may replace ValueChanged while it runs.
    if (const auto changed = ValueChanged) {
        changed(index);
    }
    const float from = index == 1 ? 0.0F : 50.0F;
    const float to = index == 1 ? 50.0F : 0.0F;
    // Started on the switch's lifetime because the callback uses this switch on each step.
    Animator::OfFloat(from, to, [this](float percent) { Place(percent); })->SetDuration(0.3).Start(_lifetime);
}

void Switch::Place(float percent) {
    if (SelectBackground) {
        SelectBackground->Root().SetStyle({.left = Platform::Length::Percent(percent)});
    }
}

void Switch::SetStyle(float cornerRadius, Platform::Color backgroundColor, Platform::Color selectBackgroundColor,
                      Platform::Color fontColor, float fontSize) {
    if (SelectBackground) {
        SelectBackground->Root().SetStyle({.borderTopLeftRadius = cornerRadius,
                                           .borderTopRightRadius = cornerRadius,
                                           .borderBottomRightRadius = cornerRadius,
                                           .borderBottomLeftRadius = cornerRadius,
                                           .backgroundColor = selectBackgroundColor});
    }
    if (ContentContainer) {
        ContentContainer->Root().SetStyle({.backgroundColor = backgroundColor});
    }
    for (const auto& button : {LeftButton, RightButton}) {
        if (button) {
            button->Root().SetStyle({.color = fontColor, .fontSize = fontSize});
        }
    }
}

}  // namespace Ulvane
