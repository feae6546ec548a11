/*
 * Checks that a slider turns pointer positions into stepped values and that a toggle flips on a
 * click. The slider sits inside a scroll view that could take the same drag, so the test also
 * shows who gets the pointer. Listeners collect what they are told, and the lists are compared
 * with the values expected in order.
 */
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/ScrollElement.h"
#include "platform/toolkit/SliderElement.h"
#include "platform/toolkit/ToggleElement.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

TEST(SliderElementTest, ADragOnTheTrackSetsStepsWithinTheRangeAndHoldsThePointer) {
    Panel panel(300, 300);
    auto scroll = ScrollElement::Create();
    scroll->SetStyle({.flexGrow = 1.0F});
    panel.Root().SetStyle({.flexDirection = FlexDirection::Column});
    panel.Root().Add(scroll);
    auto slider = SliderElement::Create(0, 10);
    slider->SetStyle({.width = Length::Px(200), .height = Length::Px(20)});
    slider->SetStep(1);
    scroll->Content().Add(slider);
    auto spacer = Element::Create();
    // Makes the content taller than the panel. Without it there would be nothing to scroll, and
    // the offset check below would prove nothing.
    spacer->SetStyle({.height = Length::Px(1000)});
    scroll->Content().Add(spacer);
    std::vector<float> values;
    slider->AddValueListener([&](float value) { values.push_back(value); });

    // The track is 200 wide for a range of 0 to 10, so x 100 gives 5, x 139 gives 6.95 and is
    // rounded to 7, and x 500 is held at 10.
    panel.SendPointer(PointerEventType::Down, 100, 10);
    EXPECT_EQ(slider->Value(), 5);
    panel.SendPointer(PointerEventType::Move, 139, 200);  // 6.95, and far below: no scrolling
    panel.SendPointer(PointerEventType::Move, 500, 200);
    panel.SendPointer(PointerEventType::Up, 500, 200);
    // The release at the same place adds no entry, as the value is already 10.
    EXPECT_EQ(values, (std::vector<float>{5, 7, 10}));
    EXPECT_EQ(scroll->OffsetY(), 0);
    panel.Update();
    EXPECT_EQ(slider->Knob().ComputedStyle().left, Length::Percent(100));

    slider->SetValue(3.4F);
    EXPECT_EQ(slider->Value(), 3);
    slider->SetRange(20, 5);  // swapped; the value moves into it
    EXPECT_EQ(slider->LowValue(), 5);
    EXPECT_EQ(slider->Value(), 5);
    slider->SetStep(4);  // 5, 9, 13, 17: 20 is not a whole step away
    slider->SetValue(20);
    EXPECT_EQ(slider->Value(), 17);
    // SetStep added no entry: 5 is the low end, and steps are counted from there, so it was still
    // a valid value. The changes made from code are told like those of a drag.
    EXPECT_EQ(values, (std::vector<float>{5, 7, 10, 3, 5, 17}));
}

TEST(SliderElementTest, AToggleFlipsOnClickAndTellsOnlyThen) {
    Panel panel(100, 100);
    auto toggle = ToggleElement::Create();
    toggle->SetStyle({.width = Length::Px(50), .height = Length::Px(30)});
    panel.Root().Add(toggle);
    std::vector<bool> told;
    toggle->AddChangeListener([&](bool checked) { told.push_back(checked); });
    panel.SendPointer(PointerEventType::Down, 10, 10);
    panel.SendPointer(PointerEventType::Up, 10, 10);
    EXPECT_TRUE(toggle->Checked());
    EXPECT_TRUE(toggle->HasClass("checked"));
    // Setting the state from code updates the class but is not told to the listener, so the list
    // keeps the single entry from the click.
    toggle->SetChecked(false);
    EXPECT_FALSE(toggle->HasClass("checked"));
    EXPECT_EQ(told, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace Ulvane::Platform
