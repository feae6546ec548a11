#include "platform/toolkit/Element.h"
#include "platform/toolkit/LayoutDocument.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/ScrollElement.h"
#include "platform/toolkit/SliderElement.h"
#include "platform/toolkit/TextFieldElement.h"
#include "platform/toolkit/ToggleElement.h"
#include "platform/toolkit/VirtualListElement.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

const char* kTheme = ":root { --text: #242625; --row: 44px; } .row { flex-direction: row; height: var(--row); }";

LayoutDocument::SheetSource Sheets() {
    return [](std::string_view name) -> std::optional<std::string> {
        if (name == "theme") {
            return kTheme;
        }
        return std::nullopt;
    };
}

TEST(LayoutDocumentTest, BuildsNamedClassedStyledElementsWithText) {
    const auto loaded = LayoutDocument::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<Layout class="screen" style="flex-direction: column">
  <Style src="theme"/>
  <Style>.title { font-size: 18px; color: var(--text); } .title.big { font-size: 24px; }</Style>
  <Box name="header" class="row" style="padding: 0 16px">
    <Label name="title" class="title  big">
      稍等～ 美好歌声正在路上...
    </Label>
    <Button name="close" picking-mode="ignore" icon="close.png"/>
  </Box>
</Layout>)",
                                              "screen", Sheets());
    ASSERT_TRUE(loaded) << loaded.error;
    Panel panel(375, 600);
    panel.Root().SetStyle({.flexDirection = FlexDirection::Column});
    panel.Root().Add(loaded.root);
    panel.Update();

    Element* title = loaded.root->FindByName("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Type(), "Label");
    EXPECT_EQ(title->Classes(), (std::vector<std::string>{"title", "big"}));
    EXPECT_EQ(title->Text(), "稍等～ 美好歌声正在路上...");
    EXPECT_EQ(title->ComputedStyle().fontSize, 24.0F);
    EXPECT_NEAR(title->ComputedStyle().color.r, 0x24 / 255.0, 1e-6);

    Element* header = loaded.root->FindByName("header");
    EXPECT_EQ(header->LayoutRect(), (Rect{0, 0, 375, 44}));
    EXPECT_EQ(header->ComputedStyle().paddingLeft, Length::Px(16));

    Element* close = loaded.root->FindByName("close");
    EXPECT_EQ(close->Picking(), PickingMode::Ignore);
    ASSERT_NE(close->Attribute("icon"), nullptr);
    EXPECT_EQ(*close->Attribute("icon"), "close.png");
    EXPECT_EQ(close->Attribute("name"), nullptr);
    EXPECT_EQ(loaded.root->Type(), "Layout");
    EXPECT_EQ(loaded.root->Children().size(), 1U);  // the Style elements are not elements
}

TEST(LayoutDocumentTest, BrokenDocumentsFailWithAReason) {
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"<Layout>\n<Box>\n</Layout>", "layout bad line 3: Start-end tags mismatch"},
        {"", "layout bad line 1: No document element found"},
        {"<Screen/>", "layout bad: the top element is <Screen>, not <Layout>"},
        {"<Layout><Box name=\"a></Layout>", "layout bad line 1: Error parsing element attribute"},
    };
    for (const auto& c : cases) {
        const auto loaded = LayoutDocument::Parse(c.xml, "bad");
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(loaded.error.starts_with(c.error)) << loaded.error;
    }
    const auto missing = LayoutDocument::LoadFile("/nonexistent/layout_missing.xml");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "layout /nonexistent/layout_missing.xml: cannot be read");
}

TEST(LayoutDocumentTest, ProblemsInsideAreLoggedAndSkipped) {
    Testing::ExpectErrorLog("style sheet 'absent' not found");
    Testing::ExpectErrorLog("doc <Style> line 1: unclosed block");
    Testing::ExpectErrorLog("picking-mode 'sometimes'");
    const auto loaded = LayoutDocument::Parse(R"(<Layout>
  <Style src="absent"/>
  <Style>.a { width: 10px;</Style>
  <Box name="box" picking-mode="sometimes" style="width: 30px; height: tall; opacity: 0.5"/>
</Layout>)",
                                              "doc");
    ASSERT_TRUE(loaded) << loaded.error;
    Testing::ExpectErrorLog("bad value 'tall' for 'height'");
    ResolveStyles(*loaded.root);
    const Style& s = loaded.root->FindByName("box")->ComputedStyle();
    EXPECT_EQ(s.width, Length::Px(30));
    EXPECT_EQ(s.height, Length::Auto());
    EXPECT_EQ(s.opacity, 0.5F);
}

TEST(LayoutDocumentTest, WidgetTagsMakeWidgetsThatReadTheirAttributes) {
    Testing::ExpectErrorLog("step 'often' is not a number");
    const auto loaded = LayoutDocument::Parse(R"(<Layout>
  <ScrollView name="strip" mode="horizontal" elasticity="0.05"><Box name="tile"/></ScrollView>
  <ListView name="songs" item-height="64"/>
  <Slider name="volume" low-value="0" high-value="5" value="2" step="often"/>
  <Toggle name="mute" checked="true"/>
  <TextField name="search" max-length="3">abcdef</TextField>
</Layout>)",
                                              "widgets");
    ASSERT_TRUE(loaded) << loaded.error;
    auto* strip = dynamic_cast<ScrollElement*>(loaded.root->FindByName("strip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->ScrollMode(), ScrollElement::Mode::Horizontal);
    EXPECT_EQ(strip->Elasticity(), 0.05F);
    EXPECT_EQ(loaded.root->FindByName("tile")->Parent(), &strip->Content());
    auto* songs = dynamic_cast<VirtualListElement*>(loaded.root->FindByName("songs"));
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(songs->ItemHeight(), 64);
    auto* volume = dynamic_cast<SliderElement*>(loaded.root->FindByName("volume"));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->HighValue(), 5);
    EXPECT_EQ(volume->Value(), 2);
    EXPECT_EQ(volume->Step(), 0);  // the bad step is left out
    auto* mute = dynamic_cast<ToggleElement*>(loaded.root->FindByName("mute"));
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->Checked());
    auto* search = dynamic_cast<TextFieldElement*>(loaded.root->FindByName("search"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->Value(), "abc");
}

}  // namespace
}  // namespace Ulvane::Platform
