/*
 * Drives the action sheet with pointer events on a bare stage and reads the result from the grid's
 * cells, the places they are shown at and the fixture's log. MakeScreen gives the stage, Open puts
 * a sheet on it and runs frames so the cells have places, and Tap presses and releases at the
 * centre of one. The last test runs the presenter alone, without a sheet.
 */
#include "room/screens/RoomScreenFixture.h"
#include "room/screens/actions/ActionListBottomPopupView.h"
#include "room/screens/actions/ActionListViewController.h"

#include <gmock/gmock.h>

namespace Ulvane::Testing {
namespace {

// A stage with nothing on it but the sheets it opens.
class StageScreen final : public BaseViewController {
public:
    StageScreen() { SetContentView("layout_stage_only"); }
};

class ActionListTest : public RoomScreenFixture {
protected:
    std::shared_ptr<BaseViewController> MakeScreen() override {
        // Registered before the screen is made, because the StageScreen constructor names this
        // layout. The key is that name with "GUI_" in front.
        layouts.extra["GUI_layout_stage_only"] =
            R"(<Layout class="screen"><Style src="theme"/><Box class="screen stage"/></Layout>)";
        return std::make_shared<StageScreen>();
    }
    std::shared_ptr<ActionListBottomPopupView> Open() {
        auto sheet = ActionListBottomPopupView::Create(*managers);
        screen->ShowBottomPopupView(sheet);
        Frames(0.5);
        return sheet;
    }
    void Tap(const Element& element) {
        const auto rect = ShownRect(element);
        Panel().SendPointer(PointerEventType::Down, rect.x + rect.width / 2, rect.y + rect.height / 2);
        Panel().SendPointer(PointerEventType::Up, rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
};

TEST_F(ActionListTest, NineGroupsMakeRowsOfFourFourAndOneAndATapPlaysItsGroupOnceAndCloses) {
    auto sheet = Open();
    auto& grid = *sheet->Controller()->Grid();
    ASSERT_EQ(grid.GetAdapter()->GridItems().size(), 9U);
    ASSERT_EQ(grid.LineViews.size(), 3U);
    EXPECT_EQ(grid.ItemsViews.size(), 9U);
    const auto first = ShownRect(grid.ItemsViews[0]->Root());
    const auto last = ShownRect(grid.ItemsViews[8]->Root());
    EXPECT_NEAR(last.x, first.x, 1);  // the ninth starts the third row
    // Two full rows lie above the ninth cell, so its top is at least two cell heights below the
    // first; the 1 absorbs rounding.
    EXPECT_GE(last.y + 1, first.y + 2 * first.height);
    EXPECT_NEAR(ShownRect(grid.LineViews[2]->Root()).height - ShownRect(grid.LineViews[1]->Root()).height,
                ActionListAdapter::Footer, 1);
    Shot("action_sheet");

    auto& second = *grid.ItemsViews[1];
    Tap(*second.Container->RootPointer());
    EXPECT_TRUE(second.IsSelected());
    EXPECT_FALSE(grid.ItemsViews[0]->IsSelected());
    EXPECT_NEAR(second.Container->BackgroundColor().a, 0.1F, 0.01F);
    Panel().Update();
    EXPECT_EQ(second.SelectedIcon->Root().ComputedStyle().visibility, Platform::Visibility::Visible);
    // Cell 1 is the second group, and exactly one entry shows that the tap played it once.
    EXPECT_THAT(log, ::testing::ElementsAre("action 12"));
    EXPECT_TRUE(sheet->IsDismissing());
    Frames(0.5);

    auto reopened = Open();
    for (const auto& cell : reopened->Controller()->Grid()->ItemsViews) {
        EXPECT_FALSE(cell->IsSelected());
    }
}

TEST_F(ActionListTest, ASelectionOutsideTheGroupsPlaysNothing) {
    ActionListPresenter presenter(*managers);
    // Nine groups make 0 to 8 the valid indexes: -1 lies just below them, 9 just above.
    for (const int index : {-1, 9, 100}) {
        presenter.SelectedIndex = index;
        presenter.DoAction();
    }
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Ulvane::Testing
