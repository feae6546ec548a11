/*
 * Drives the scroll view, slider, text field and switch through a real window and checks that the
 * wrappers and the toolkit elements below them agree. The fixture opens a window, loads one layout
 * holding all the widgets and hangs it into the window's tree. Tests then act either on the
 * wrapper or on its element, and run time or update the document where a result depends on
 * animation, layout or style.
 */
#include "OverlayFixture.h"
#include "ui/ColorUtils.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/SwitchButton.h"
#include "ui/TextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using ::testing::ElementsAre;

// The numbers set up the limits under test: 400px of content in a 100px view leaves 300px to
// scroll, the slider ends at 10, and the field holds four units.
constexpr const char* WidgetLayout = R"(<Layout>
  <ScrollView name="scroll" style="height: 100px"><Box style="height: 400px"/></ScrollView>
  <Slider name="volume" low-value="0" high-value="10" value="3"/>
  <TextField name="notice" max-length="4"/>
  <Style>.switch { width: 60px; height: 30px; background-color: #D6CFCC; } .switch.checked { background-color: #11C9A8; }</Style>
  <Toggle name="mute" class="switch"/>
  <Toggle name="untouched" class="switch"/>
</Layout>)";

class WidgetTest : public Testing::OverlayTest {
protected:
    // The layout must be registered before the view that loads it is made, and the window is
    // opened before the view is added to it.
    void SetUp() override {
        OverlayTest::SetUp();
        layouts.Add(LayoutPackage::Default, "GUI_layout_widgets", WidgetLayout);
        Open();
        view = std::make_shared<View>("layout_widgets", std::nullopt);
        Top().Add(view->RootPointer());
    }
    std::shared_ptr<View> view;
};

TEST_F(WidgetTest, TheWidgetsDriveTheToolkitsElements) {
    const auto scroll = view->FindViewByName<ScrollView>("scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->AlwaysBounce());
    scroll->SetAlwaysBounce(true);
    EXPECT_EQ(scroll->RootElement().Elasticity(), ScrollView::BounceElasticity);
    // The scroll range comes from the layout, so the document is updated before an offset of 120
    // is asked for.
    window->Document()->Update();
    scroll->RootElement().ScrollTo(0, 120);
    EXPECT_EQ(scroll->RootElement().OffsetY(), 120);
    scroll->ScrollToTop();
    EXPECT_EQ(scroll->RootElement().OffsetY(), 0);

    const auto slider = view->FindViewByName<Slider>("volume");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->Value(), 3);
    // Past the high end of 10, so the value is held at 10.
    slider->SetValue(12);
    EXPECT_EQ(slider->Value(), 10);
    slider->RootElement().SetValue(4.6F);  // whole values only
    EXPECT_EQ(slider->RootElement().Value(), 5);
    // Lowering the limit below the current 5 pulls the value down to 4.
    slider->SetHighValue(4);
    EXPECT_EQ(slider->Value(), 4);

    const auto field = view->FindViewByName<TextField>("notice");
    ASSERT_NE(field, nullptr);
    std::vector<std::string> told;
    // The callback hears typed text and text set from code alike, and gets the text after the cut:
    // six characters go in and the first four are reported.
    field->SetValueChangeCallback([&](const std::string& text) { told.push_back(text); });
    field->RootElement().InsertText("欢迎光临本房");  // typed: cut to four units
    field->SetValue("好");
    EXPECT_THAT(told, ElementsAre("欢迎光临", "好"));
    EXPECT_EQ(field->Text(), "好");
}

TEST_F(WidgetTest, ATapOnAToggleSlidesTheSwitchAndFlipsItAtTheEnd) {
    const auto button = view->FindViewByName<SwitchButton>("mute");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->ToggleView(), nullptr);
    std::vector<bool> changes;
    button->SetSwitchButtonChangeAction([&](bool on) { changes.push_back(on); });
    // The tap only starts the slide; the checked state and its class stay off until the slide has
    // ended.
    Tap(button->Root());
    EXPECT_FALSE(button->IsChecked());
    EXPECT_FALSE(button->Root().HasClass("checked"));
    Tap(button->Root());  // during the slide: nothing
    // Long enough for the slide to finish. Had the second tap counted, the switch would not have
    // reported exactly one change to on.
    Run(0.35);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_TRUE(button->Root().HasClass("checked"));
    EXPECT_EQ(button->ToggleView()->Root().InlineStyle().marginLeft->value, SwitchButton::End);
    EXPECT_THAT(changes, ElementsAre(true));
    window->Document()->Update();
    EXPECT_EQ(button->Root().ComputedStyle().backgroundColor, ColorUtils::Create(0x11C9A8));
    // Setting the state from code takes effect without running time and does not call the change
    // action, so the list keeps its single entry.
    button->SetChecked(false);
    EXPECT_FALSE(button->Root().HasClass("checked"));
    EXPECT_THAT(changes, ElementsAre(true));
    // Turned on and off again, it looks like one never touched.
    window->Document()->Update();
    const auto untouched = view->FindViewByName<SwitchButton>("untouched");
    ASSERT_NE(untouched, nullptr);
    EXPECT_EQ(button->Root().ComputedStyle().backgroundColor, untouched->Root().ComputedStyle().backgroundColor);
    EXPECT_EQ(button->Root().ComputedStyle().backgroundColor, ColorUtils::Create(0xD6CFCC));
}

}  // namespace
}  // namespace Ulvane
