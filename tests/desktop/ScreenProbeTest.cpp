// What the driver sees and taps on hand-made panels: slid, scrolled, clipped and covered elements.
#include "desktop/ScreenProbe.h"

#include "platform/toolkit/Element.h"
#include "platform/toolkit/Panel.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using Platform::Element;
using Platform::Length;

std::shared_ptr<Element> Add(Element& parent, std::string name, std::string style, std::string text = "") {
    auto element = Element::Create();
    element->SetName(std::move(name));
    element->SetStyleText(std::move(style));
    element->SetText(std::move(text));
    parent.Add(element);
    return element;
}

// A 200 × 400 screen of panel units at half a screen unit each: a room below, a sheet above
// that slides in from the bottom, and a clipped list in the sheet.
class ScreenProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Add(room.Root(), "hint", "position: absolute; left: 0; top: 100px; width: 200px; height: 50px",
            "点击“点歌”一展歌喉");
        Add(room.Root(), "room_button", "position: absolute; left: 0; top: 0; width: 200px; height: 100px", "点歌");
        sheet = Add(sheets.Root(), "sheet", "position: absolute; left: 0; top: 200px; width: 200px; height: 200px");
        auto list =
            Add(*sheet, "list", "position: absolute; left: 0; top: 0; width: 200px; height: 100px; overflow: hidden");
        content = Add(*list, "", "position: absolute; left: 0; top: 0; width: 200px; height: 400px");
        for (int row = 0; row < 4; ++row) {
            Add(*content, "row",
                "position: absolute; left: 0; width: 200px; height: 100px; top: " + std::to_string(row * 100) + "px",
                "歌 " + std::to_string(row));
        }
        auto done = Add(*sheet, "done", "position: absolute; left: 0; top: 150px; width: 100px; height: 50px");
        done->AddListener(Platform::PointerEventType::Click, [this](Platform::PointerEvent&) { ++taps; });
        Add(*sheet, "cover", "position: absolute; left: 0; top: 150px; width: 50px; height: 50px");
    }

    ScreenProbe Probe() {
        return ScreenProbe({{.panel = &room, .unitsPerScreenUnit = 2}, {.panel = &sheets, .unitsPerScreenUnit = 2}});
    }

    Platform::Panel room{200, 400};
    Platform::Panel sheets{200, 400};
    std::shared_ptr<Element> sheet, content;
    int taps = 0;
};

TEST_F(ScreenProbeTest, ASheetIsSeenAndTappedWhereItHasSlid) {
    sheet->SetStyle({.translateY = Length::Percent(100)});
    EXPECT_FALSE(Probe().FindByName("done")) << "slid out below the screen";

    sheet->SetStyle({.translateY = Length::Px(-100)});
    const auto done = Probe().FindByName("done");
    ASSERT_TRUE(done);
    // Laid out at 350 panel units down, shown at 250: 125 screen units.
    EXPECT_EQ(done->rect, (Platform::Rect{0, 125, 50, 25}));
    EXPECT_EQ(Probe().Tap(*done), "");
    EXPECT_EQ(taps, 1);

    const auto cover = Probe().FindByName("cover");
    ASSERT_TRUE(cover);
    auto covered = *done;
    covered.rect.width = 20;  // the part under the cover
    EXPECT_EQ(Probe().Tap(covered), "'done' at (10, 138) is covered: the pointer lands on 'cover'");
    EXPECT_EQ(taps, 1);
}

TEST_F(ScreenProbeTest, ScrolledAndClippedRowsCountOnlyForWhatShows) {
    content->SetStyle({.translateY = Length::Px(-150)});
    const auto shown = Probe().Visible();
    std::vector<std::string> rows;
    for (const auto& element : shown) {
        if (element.name == "row") {
            rows.push_back(element.text);
        }
    }
    // The list shows 100 units: the lower half of row 1 and the upper half of row 2.
    EXPECT_EQ(rows, (std::vector<std::string>{"歌 1", "歌 2"}));
    const auto first = Probe().FindByName("row", 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rect, (Platform::Rect{0, 100, 100, 25}));
    EXPECT_EQ(Probe().FindByName("row", 1)->rect, (Platform::Rect{0, 125, 100, 25}));
}

TEST_F(ScreenProbeTest, ATextIsFoundWhereItIsWholeBeforeWhereItIsMentioned) {
    EXPECT_EQ(Probe().FindText("点歌")->name, "room_button");
    EXPECT_EQ(Probe().FindText("一展歌喉")->name, "hint");
    EXPECT_FALSE(Probe().FindText("没有"));
}

}  // namespace
}  // namespace Ulvane
