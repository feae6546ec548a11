/*
 * Drives a scroll view through a panel with pointer, wheel and step calls and checks the offsets
 * that result. The fixture installs a manual clock, so the speed of a drag follows from the time
 * the test lets pass between moves. A fling or a spring back then moves on when the panel is
 * stepped, apart from that clock. The layout tests build their own panels and check how much room
 * a scroll view takes and what is left to scroll.
 */
#include "platform/base/Clock.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/ScrollElement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ulvane::Platform {
namespace {

// A 200×400 panel filled by a vertical scroll view of twenty 50-unit rows (1000 units).
class ScrollElementTest : public ::testing::Test {
protected:
    // The clock goes in before any element is made or pointer sent, and the closing Update lays
    // the rows out, since picking and the scroll range depend on their places. Twenty rows of 50
    // in a view of 400 leave offsets from 0 to 600.
    void SetUp() override {
        Clock::Install(&clock);
        scroll = ScrollElement::Create();
        scroll->SetStyle({.flexGrow = 1.0F});
        panel.Root().SetStyle({.flexDirection = FlexDirection::Column});
        panel.Root().Add(scroll);
        for (int i = 0; i < 20; ++i) {
            auto row = Element::Create("Button");
            row->SetStyle({.height = Length::Px(50)});
            scroll->ContentParent().Add(row);
            rows.push_back(row);
        }
        panel.Update();
    }
    // The installed clock is a member of the fixture, so it is taken out before the fixture is
    // destroyed.
    void TearDown() override { Clock::Install(nullptr); }

    // A drag from (x, y) by dy in steps of 10 units, one frame apart.
    void Drag(float x, float y, float dy, bool release = true) {
        panel.SendPointer(PointerEventType::Down, x, y);
        // With dy of -200 this makes 20 moves over a third of a second, a steady 600 units a
        // second. A dy shorter than 10 makes no moves, just the press and the release.
        const int steps = static_cast<int>(std::abs(dy) / 10);
        for (int i = 1; i <= steps; ++i) {
            clock.Advance(1.0 / 60);
            // Worked out from the start point and not added up, so the last move lands on y + dy,
            // where the release follows.
            panel.SendPointer(PointerEventType::Move, x, y + dy * static_cast<float>(i) / static_cast<float>(steps));
        }
        if (release) {
            panel.SendPointer(PointerEventType::Up, x, y + dy);
        }
    }

    ManualClock clock{100};
    Panel panel{200, 400};
    std::shared_ptr<ScrollElement> scroll;
    std::vector<std::shared_ptr<Element>> rows;
};

TEST_F(ScrollElementTest, ADragScrollsWithinTheContentAndCancelsTheRowsClick) {
    // Without inertia a release leaves no fling, so the offsets below come from the pointer moves
    // alone.
    scroll->SetInertia(false);
    int clicks = 0, cancels = 0;
    rows[0]->AddListener(PointerEventType::Click, [&](PointerEvent&) { ++clicks; });
    rows[0]->AddListener(PointerEventType::Cancel, [&](PointerEvent&) { ++cancels; });
    std::vector<float> offsets;
    scroll->AddOffsetListener([&](float, float y) { offsets.push_back(y); });

    // A shift of 2 units each way stays under the drag threshold, so this still counts as a click.
    panel.SendPointer(PointerEventType::Down, 50, 25);
    panel.SendPointer(PointerEventType::Up, 52, 27);
    EXPECT_EQ(clicks, 1);

    // The drag starts where it passed the threshold, so the content follows without a jump.
    panel.SendPointer(PointerEventType::Down, 50, 25);
    // Ten units pass the threshold: the row gets its Cancel, and the offset stays 0 because the
    // drag is measured from here.
    panel.SendPointer(PointerEventType::Move, 50, 15);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(scroll->OffsetY(), 0);
    // From y 15 to -85 is 100 units, counted from where the drag began and not from the press at
    // 25.
    panel.SendPointer(PointerEventType::Move, 52, -85);
    EXPECT_EQ(scroll->OffsetY(), 100);
    EXPECT_EQ(scroll->OffsetX(), 0);  // vertical only
    panel.SendPointer(PointerEventType::Move, 50, -5000);
    EXPECT_EQ(scroll->OffsetY(), 600);  // 1000 of content in 400 of view
    panel.SendPointer(PointerEventType::Move, 50, 5000);
    EXPECT_EQ(scroll->OffsetY(), 0);
    panel.SendPointer(PointerEventType::Up, 50, 5000);
    EXPECT_EQ(clicks, 1);
    // Listeners hear about changes of the offset, so the move that merely passed the threshold and
    // the release leave no entry.
    EXPECT_EQ(offsets, (std::vector<float>{100, 600, 0}));

    // A sideways drag is not a vertical scroll view's, and the row keeps its click-less gesture.
    panel.SendPointer(PointerEventType::Down, 50, 25);
    panel.SendPointer(PointerEventType::Move, 150, 27);
    panel.SendPointer(PointerEventType::Up, 150, 27);
    EXPECT_EQ(scroll->OffsetY(), 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollElementTest, WheelAndScrollToClampAndScrollingNeverLaysOut) {
    // Taken after the Update in SetUp, so the first layout is not counted against scrolling.
    const auto before = panel.Statistics().layoutPasses;
    panel.SendWheel(50, 50, 0, 120);
    EXPECT_EQ(scroll->OffsetY(), 120);
    EXPECT_TRUE(panel.Update());  // repainted
    // At offset 120, the point y 10 lies at 130 in the content, which is inside the third row (100
    // to 150). Picking follows the scroll although no layout ran.
    EXPECT_EQ(panel.Pick(50, 10), rows[2].get());
    panel.SendWheel(50, 50, 0, -1000);
    EXPECT_EQ(scroll->OffsetY(), 0);
    scroll->ScrollTo(0, 5000);
    EXPECT_EQ(scroll->OffsetY(), 600);
    // The offset is already at 600 and this drag pushes further that way. The 30 steps after it
    // give any movement left over half a second to show itself in the layout count.
    Drag(50, 300, -200);
    for (int i = 0; i < 30; ++i) {
        panel.Step(1.0 / 60);
        panel.Update();
    }
    EXPECT_EQ(panel.Statistics().layoutPasses, before);

    // A shorter content pulls the offset back in.
    rows.back()->RemoveFromParent();
    rows.pop_back();
    panel.Update();
    // Nineteen rows are 950 units, less the view of 400 leaves 550, so the old offset of 600 no
    // longer fits.
    EXPECT_EQ(scroll->MaxOffsetY(), 550);
    EXPECT_EQ(scroll->OffsetY(), 550);
}

// A box of auto size around a scroll view is as narrow as its content's minimum, and without
// the scroll box's exception that minimum is the whole content: the holder would grow past the
// screen and the scroll range would be 0.
TEST(ScrollElementLayoutTest, AScrollViewShrinksToTheRoomHoweverDeeplyItIsHeld) {
    struct Case {
        ScrollElement::Mode mode;
        FlexDirection outer;
    };
    // The same tree is checked along both axes: the panel holds a holder, which holds a bar, which
    // holds the scroll view and a button.
    for (const auto& [mode, outer] : {Case{ScrollElement::Mode::Horizontal, FlexDirection::Row},
                                      Case{ScrollElement::Mode::Vertical, FlexDirection::Column}}) {
        const bool horizontal = mode == ScrollElement::Mode::Horizontal;
        const int axis = horizontal ? 0 : 1;
        Panel panel{375, 600};
        panel.Root().SetStyle({.flexDirection = outer});
        auto holder = Element::Create();
        auto bar = Element::Create();
        bar->SetStyle({.flexDirection = outer});
        auto scroll = ScrollElement::Create(mode);
        scroll->SetStyle({.flexGrow = 1.0F, .flexShrink = 1.0F});
        for (int i = 0; i < 11; ++i) {
            auto cell = Element::Create();
            // Cells may not shrink, otherwise they could be squeezed into the view and leave
            // nothing to scroll. Eleven of 56 make 616 units.
            cell->SetStyle({.width = Length::Px(56), .height = Length::Px(56), .flexShrink = 0.0F});
            scroll->ContentParent().Add(cell);
        }
        auto last = Element::Create("Button");
        last->SetStyle({.width = Length::Px(40), .height = Length::Px(40), .flexShrink = 0.0F});
        bar->Add(scroll);
        bar->Add(last);
        holder->Add(bar);
        panel.Root().Add(holder);
        panel.Update();

        const float room = horizontal ? 375 : 600;
        const auto along = [&](const Rect& r) { return axis == 0 ? r.width : r.height; };
        const auto end = [&](const Rect& r) { return axis == 0 ? r.x + r.width : r.y + r.height; };
        EXPECT_EQ(along(holder->LayoutRect()), room) << horizontal;
        EXPECT_EQ(along(scroll->LayoutRect()), room - 40) << horizontal;
        EXPECT_EQ(end(last->WorldRect()), room) << horizontal;
        // Across, the view is 375 - 40 = 335 and the range 616 - 335 = 281. Down, the view is 600
        // - 40 = 560 and the range 56.
        EXPECT_EQ(horizontal ? scroll->MaxOffsetX() : scroll->MaxOffsetY(), 616 - (room - 40)) << horizontal;
    }
}

TEST(ScrollElementLayoutTest, AScrollViewStillAsksForAllOfItsContentWhereThereIsRoom) {
    Panel panel{375, 600};
    auto holder = Element::Create();
    // An absolute holder takes its width from its content instead of being stretched to the panel,
    // so it shows what the scroll view asks for: three cells of 56, or 168, well within 375.
    holder->SetStyle({.position = Position::Absolute});
    auto scroll = ScrollElement::Create(ScrollElement::Mode::Horizontal);
    for (int i = 0; i < 3; ++i) {
        auto cell = Element::Create();
        cell->SetStyle({.width = Length::Px(56), .height = Length::Px(56)});
        scroll->ContentParent().Add(cell);
    }
    holder->Add(scroll);
    panel.Root().Add(holder);
    panel.Update();
    EXPECT_EQ(holder->LayoutRect().width, 168);
    EXPECT_EQ(scroll->LayoutRect().width, 168);
    EXPECT_EQ(scroll->MaxOffsetX(), 0);
}

TEST_F(ScrollElementTest, AFlingSlowsDownOnStepsAndARestedFingerLeavesNone) {
    Drag(50, 350, -200);  // 600 units a second when lifted
    // The drag covers 200 units, of which the first 10 go to passing the threshold.
    EXPECT_EQ(scroll->OffsetY(), 190);
    EXPECT_TRUE(scroll->IsMoving());
    panel.Step(1.0 / 60);
    // At 600 units a second, a sixtieth of a second moves about 10 units, slightly less as the
    // fling slows.
    const float firstStep = scroll->OffsetY() - 190;
    EXPECT_NEAR(firstStep, 10, 1);
    // The limit of 600 steps, ten seconds of movement, makes a fling that never settles fail the
    // check below instead of hanging the test.
    for (int i = 0; i < 600 && scroll->IsMoving(); ++i) {
        panel.Step(1.0 / 60);
    }
    EXPECT_FALSE(scroll->IsMoving());
    // The distance of a decaying fling is its speed over the log of the rate: about 300.
    EXPECT_NEAR(scroll->OffsetY() - 190, 300, 20);

    // A touch catches a fling.
    scroll->ScrollTo(0, 0);
    Drag(50, 350, -200);
    panel.SendPointer(PointerEventType::Down, 50, 100);
    panel.Step(1.0 / 60);
    EXPECT_FALSE(scroll->IsMoving());
    panel.SendPointer(PointerEventType::Up, 50, 100);

    scroll->ScrollTo(0, 0);
    // The finger stays down here. Half a second passes without a move before it lifts, so the
    // speed of the earlier moves must no longer count.
    Drag(50, 350, -200, false);
    clock.Advance(0.5);
    panel.SendPointer(PointerEventType::Up, 50, 150);
    EXPECT_FALSE(scroll->IsMoving());
}

TEST_F(ScrollElementTest, AnElasticDragPullsPastTheEndAndSpringsBack) {
    scroll->SetElasticity(0.1F);
    // The content starts at the top, so the whole pull goes past the end: 200 less the 10 of the
    // threshold is 190, and half of that is 95.
    Drag(50, 50, 200, false);
    EXPECT_EQ(scroll->OffsetY(), -95);  // half of the pull past the top
    panel.SendPointer(PointerEventType::Up, 50, 250);
    // One step as long as the elasticity brings the offset down by a factor of e, from -95 to
    // about -35. The speed of the finger at release must not add to it.
    panel.Step(0.1);
    EXPECT_NEAR(scroll->OffsetY(), -95 / std::exp(1.0F), 0.5);
    // Exactly 0 is expected after these steps. A bare exponential would just come ever closer, so
    // the spring has to drop the last remainder and stop.
    for (int i = 0; i < 100; ++i) {
        panel.Step(1.0 / 60);
    }
    EXPECT_EQ(scroll->OffsetY(), 0);
    EXPECT_FALSE(scroll->IsMoving());
}

}  // namespace
}  // namespace Ulvane::Platform
