#include "platform/toolkit/Panel.h"
#include "platform/toolkit/VirtualListElement.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Ulvane::Platform {
namespace {

std::vector<int> Range(int first, int last) {
    std::vector<int> indices(static_cast<std::size_t>(last - first));
    std::iota(indices.begin(), indices.end(), first);
    return indices;
}

// A 300×400 panel filled by a list of 40-unit rows; rows show "<prefix> <index>".
class VirtualListElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = VirtualListElement::Create();
        list->SetStyle({.flexGrow = 1.0F});
        panel.Root().SetStyle({.flexDirection = FlexDirection::Column});
        panel.Root().Add(list);
        list->SetItemHeight(40);
        list->SetRowCallbacks(
            [this] {
                ++made;
                return Element::Create("Label");
            },
            [this](Element& row, int index) {
                binds.push_back(index);
                row.SetText(prefix + " " + std::to_string(index));
            },
            [this](Element&) { ++dropped; });
        list->SetItemCount(10000);
        panel.Update();
    }

    // Every bound row shows its own index and sits where that index belongs.
    void ExpectRowsMatchIndices() {
        for (const int index : list->BoundIndices()) {
            const Element* row = list->RowAt(index);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->Text(), prefix + " " + std::to_string(index));
            EXPECT_EQ(row->ComputedStyle().translateY, Length::Px(40.0F * static_cast<float>(index)));
        }
    }

    Panel panel{300, 400};
    std::shared_ptr<VirtualListElement> list;
    std::string prefix = "row";
    int made = 0, dropped = 0;
    std::vector<int> binds;
};

TEST_F(VirtualListElementTest, BindsOnlyTheVisibleRowsAndRecyclesThemWhileScrolling) {
    // Ten rows fill the view, and two more are kept below it.
    EXPECT_EQ(list->BoundIndices(), Range(0, 12));
    EXPECT_EQ(made, 12);
    EXPECT_EQ(list->MaxOffsetY(), 400000 - 400);
    ExpectRowsMatchIndices();

    binds.clear();
    list->ScrollTo(0, 4000);
    EXPECT_EQ(list->BoundIndices(), Range(98, 112));
    EXPECT_EQ(list->RowElementCount(), 14U);  // twelve recycled, two more for the margin above
    EXPECT_EQ(binds.size(), 14U);
    panel.Update();
    ExpectRowsMatchIndices();
    EXPECT_EQ(panel.Pick(10, 5), list->RowAt(100));
    EXPECT_EQ(panel.Pick(10, 399), list->RowAt(109));

    // A drag of one row binds exactly one row, reusing the one that left.
    binds.clear();
    list->SetInertia(false);
    panel.SendPointer(PointerEventType::Down, 10, 300);
    panel.SendPointer(PointerEventType::Move, 10, 290);
    panel.SendPointer(PointerEventType::Move, 10, 250);
    panel.SendPointer(PointerEventType::Up, 10, 250);
    EXPECT_EQ(list->OffsetY(), 4040);
    EXPECT_EQ(binds, (std::vector<int>{112}));
    EXPECT_EQ(list->BoundIndices(), Range(99, 113));
    EXPECT_EQ(made, 14);

    // A long jump and back: the pool never grows past what the view needs.
    for (const float y : {0.0F, 399600.0F, 123440.0F, 0.0F}) {
        list->ScrollTo(0, y);
        panel.Update();
        ExpectRowsMatchIndices();
    }
    EXPECT_EQ(made, 14);
    EXPECT_EQ(list->BoundIndices(), Range(0, 12));
}

TEST_F(VirtualListElementTest, AShrinkingCountClampsTheOffsetAndNeverBindsAMissingIndex) {
    list->ScrollTo(0, 4000);
    panel.Update();
    binds.clear();
    prefix = "new";
    list->SetItemCount(50);
    EXPECT_EQ(list->OffsetY(), 50 * 40 - 400);
    EXPECT_EQ(list->BoundIndices(), Range(38, 50));
    for (const int index : binds) {
        EXPECT_LT(index, 50);
    }
    list->Rebind();
    panel.Update();
    ExpectRowsMatchIndices();
    // The rows that are left over wait, hidden, for the next time they are needed.
    std::size_t hidden = 0;
    for (const auto& row : list->Content().Children()) {
        hidden += row->ComputedStyle().display == Display::None ? 1 : 0;
    }
    EXPECT_EQ(hidden, list->RowElementCount() - 12);

    list->SetItemCount(1);
    EXPECT_EQ(list->BoundIndices(), (std::vector<int>{0}));
    list->SetItemCount(0);
    EXPECT_TRUE(list->BoundIndices().empty());
    EXPECT_EQ(list->RowAt(0), nullptr);

    const int before = made;
    list->SetItemCount(10);
    list->Rebuild();
    EXPECT_EQ(dropped, before);
    EXPECT_EQ(list->BoundIndices(), Range(0, 10));
    EXPECT_EQ(list->RowElementCount(), 10U);
}

TEST_F(VirtualListElementTest, MeasuredRowsTakeTheirContentHeight) {
    list->SetRowCallbacks(
        [] { return Element::Create(); },
        [](Element& row, int index) { row.SetStyle({.minHeight = Length::Px(index % 2 == 0 ? 20.0F : 60.0F)}); });
    list->SetEstimatedItemHeight(40);
    list->SetItemHeight(0);
    list->SetItemCount(100);
    panel.Update();
    // Rows 0 to 9 were measured: 20 and 60 in turn; the rest still count 40 each.
    EXPECT_EQ(list->ItemTop(2), 80);
    EXPECT_EQ(list->ItemTop(10), 400);
    EXPECT_EQ(list->RowAt(3)->LayoutRect().height, 60);
    EXPECT_EQ(list->RowAt(3)->ComputedStyle().translateY, Length::Px(100));
    EXPECT_EQ(list->BoundIndices(), Range(0, 12));
}

}  // namespace
}  // namespace Ulvane::Platform
