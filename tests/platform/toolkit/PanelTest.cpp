/*
 * Checks the panel without painting anything: layout, visibility, picking, screen rectangles,
 * pointer events and tree edits. A test builds a small tree with the Box helper, calls Update
 * after style or text changes, and then compares rectangles or picks with numbers that can be
 * worked out by hand. Text sizes come from a fixed measurer where they matter, so no result
 * depends on fonts. The event tests record what each listener hears in a log and compare its exact
 * order.
 */
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/TextMeasurer.h"
#include "support/LogGuard.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

// Every character is 10 wide and a line 20 high; wraps at spaces.
class FixedTextMeasurer : public TextMeasurer {
public:
    // Splits the text at spaces, then fills lines greedily. For "aaaaa bbb cc" with a limit of 60
    // the words are 50, 30 and 20 wide. The second would make 90 and starts a new line, and the
    // third makes exactly 60 and still fits, so the result is 60 by 40. Without a limit everything
    // stays on one line, 120 wide.
    Size Measure(std::string_view text, const Style&, std::optional<float> maxWidth) const override {
        ++calls;
        std::vector<float> words;
        // The end position itself is included, so an empty text still yields one word of width 0
        // and measures as one line, 0 by 20.
        for (std::size_t start = 0; start <= text.size();) {
            // When there is no further space, find returns npos, the largest value, and min turns
            // it into the end of the text.
            const std::size_t end = std::min(text.find(' ', start), text.size());
            // Counts bytes, so 10 for each character holds for the ASCII texts used here.
            words.push_back(10.0F * static_cast<float>(end - start));
            start = end + 1;
        }
        float width = 0, line = 0;
        int lines = 1;
        for (const float word : words) {
            // A line width of 0 means that no word has been placed yet, so no space is added
            // before the word.
            const float next = line == 0 ? word : line + 10 + word;
            // A word wider than the limit stays on its line when it is the first there. The
            // reported width can therefore exceed the limit, which is how the longest word becomes
            // the smallest width.
            if (maxWidth && line > 0 && next > *maxWidth) {
                ++lines;
                line = word;
            } else {
                line = next;
            }
            width = std::max(width, line);
        }
        return {width, 20.0F * static_cast<float>(lines)};
    }
    // Mutable because Measure is const. The count lets a test see whether the panel measured text
    // again.
    mutable int calls = 0;
};

// Adds a styled element to the given parent, or to the root when there is none. Later calls with
// the same parent come after it in layout order and in front of it for picking.
std::shared_ptr<Element> Box(Panel& panel, const StyleDeclarations& style, Element* parent = nullptr) {
    auto element = Element::Create();
    element->SetStyle(style);
    (parent != nullptr ? *parent : panel.Root()).Add(element);
    return element;
}

TEST(PanelTest, DisplayNoneLeavesTheLayoutWhileHiddenKeepsItsSpace) {
    Panel panel(300, 100);
    panel.Root().SetStyle({.flexDirection = FlexDirection::Row});
    auto a = Box(panel, {.width = Length::Px(50)});
    auto b = Box(panel, {.width = Length::Px(50)});
    auto c = Box(panel, {.width = Length::Px(50)});
    // Sits at 50 to 60 across, inside b, so x = 55 hits it and x = 75 hits only b.
    auto insideB = Box(panel, {.width = Length::Px(10), .height = Length::Px(10)}, b.get());

    b->SetStyle({.visibility = Visibility::Hidden});
    panel.Update();
    // The hidden element still takes its 50, so c stays in third place.
    EXPECT_EQ(c->LayoutRect().x, 100);
    EXPECT_FALSE(insideB->IsVisible());  // inherits the hidden parent

    insideB->SetStyle({.visibility = Visibility::Visible});
    panel.Update();
    EXPECT_TRUE(insideB->IsVisible());  // its own "visible" wins
    EXPECT_EQ(panel.Pick(55, 5), insideB.get());
    EXPECT_EQ(panel.Pick(75, 5), &panel.Root());  // the hidden parent itself takes nothing

    b->SetStyle({.display = Display::None});
    panel.Update();
    // Without b the third element moves up to second place.
    EXPECT_EQ(c->LayoutRect().x, 50);
    // An element out of the layout has an empty rectangle and does not keep its last one.
    EXPECT_EQ(b->LayoutRect(), Rect{});
    // Its own "visible" wins over a hidden parent but not over a parent with display none.
    EXPECT_FALSE(insideB->IsVisible());
    EXPECT_EQ(panel.Pick(55, 5), c.get());
}

TEST(PanelTest, UnchangedTreeCostsNoLayoutAndPaintChangesCostNoLayout) {
    FixedTextMeasurer measurer;
    // The height of 2000 is exactly 50 rows of 40, so no row has to shrink.
    Panel panel(375, 2000, &measurer);
    panel.Root().SetStyle({.flexDirection = FlexDirection::Column});
    std::vector<std::shared_ptr<Element>> rows;
    for (int i = 0; i < 50; ++i) {
        auto row = Box(panel, {.height = Length::Px(40), .flexDirection = FlexDirection::Row});
        auto label = Element::Create("Label");
        label->SetText("row " + std::to_string(i));
        row->Add(label);
        // The vector holds the labels, not the row boxes, so the changes below are made to texts.
        rows.push_back(label);
    }
    EXPECT_TRUE(panel.Update());
    // A copy taken after the first pass, which the later counts are compared with.
    const auto first = panel.Statistics();
    const int measured = measurer.calls;
    EXPECT_EQ(first.layoutPasses, 1U);

    for (int i = 0; i < 3; ++i) {
        // Update returns whether anything changed, so an idle frame costs neither layout nor
        // measuring.
        EXPECT_FALSE(panel.Update());
    }
    EXPECT_EQ(panel.Statistics().layoutPasses, first.layoutPasses);
    EXPECT_EQ(panel.Statistics().layoutNodes, first.layoutNodes);
    EXPECT_EQ(measurer.calls, measured);

    // A colour is repainted without layout.
    rows[10]->SetStyle({.color = Color{1, 0, 0, 1}});
    // The panel still reports a change, because it has to be painted again, but the number of
    // layout passes stays the same.
    EXPECT_TRUE(panel.Update());
    EXPECT_EQ(panel.Statistics().layoutPasses, first.layoutPasses);

    // A new text lays out again, but only along its path (its label, its row and the root, each
    // measured a few times); the first pass computed every one of the 101 elements, most twice.
    rows[10]->SetText("a longer row text");
    EXPECT_TRUE(panel.Update());
    EXPECT_EQ(panel.Statistics().layoutPasses, first.layoutPasses + 1);
    EXPECT_GT(first.layoutNodes, 101U);
    EXPECT_LT(panel.Statistics().layoutNodes - first.layoutNodes, 20U);
    // 17 characters at 10 each, on one line because the panel is 375 wide.
    EXPECT_EQ(rows[10]->LayoutRect().width, 170);

    // Setting the same text, or a class no rule names, changes nothing.
    rows[10]->SetText("a longer row text");
    rows[10]->AddClass("unstyled");
    EXPECT_FALSE(panel.Update());
    EXPECT_EQ(panel.Statistics().layoutPasses, first.layoutPasses + 1);
}

TEST(PanelTest, TextWrapsToItsBoxAndNeverShrinksBelowItsLongestWord) {
    FixedTextMeasurer measurer;
    Panel panel(100, 300, &measurer);
    // FlexStart keeps the label at its own height. Stretched, it would be as high as the panel and
    // the line count would not show.
    panel.Root().SetStyle({.flexDirection = FlexDirection::Row, .alignItems = Align::FlexStart});
    auto label = Element::Create("Label");
    label->SetText("aaaaa bbb cc");  // 50, 30, 20 wide words
    label->SetStyle({.paddingLeft = Length::Px(5)});
    panel.Root().Add(label);
    // May not shrink, so the label alone has to give way: it gets 100 - 35 = 65, which leaves 60
    // for text beside its padding of 5.
    auto fixed = Box(panel, {.width = Length::Px(35), .height = Length::Px(10), .flexShrink = 0.0F});
    panel.Update();
    EXPECT_EQ(label->LayoutRect(), (Rect{0, 0, 65, 40}));  // "aaaaa" / "bbb cc" and the padding
    EXPECT_EQ(fixed->LayoutRect().x, 65);

    // Now only 20 are left, less than the label can take. It stops at 50 + 5 = 55 with one word on
    // each of three lines, and the row overflows the panel.
    fixed->SetStyle({.width = Length::Px(80)});
    panel.Update();
    EXPECT_EQ(label->LayoutRect().width, 55);  // the longest word and the padding
    EXPECT_EQ(label->LayoutRect().height, 60);
}

TEST(PanelTest, PickingHonoursOrderPickingModeClippingAndTransforms) {
    Panel panel(200, 200);
    auto clip = Box(panel, {.position = Position::Absolute,
                            .left = Length::Px(0),
                            .top = Length::Px(0),
                            .width = Length::Px(100),
                            .height = Length::Px(100),
                            .overflow = Overflow::Hidden});
    // Covers 80 to 130 across, so it passes the clip's edge at 100. The points 90 and 110 lie on
    // either side of that edge.
    auto spill = Box(panel,
                     {.position = Position::Absolute,
                      .left = Length::Px(80),
                      .top = Length::Px(0),
                      .width = Length::Px(50),
                      .height = Length::Px(50)},
                     clip.get());
    auto overlay = Box(panel, {.position = Position::Absolute,
                               .left = Length::Px(0),
                               .top = Length::Px(0),
                               .width = Length::Px(200),
                               .height = Length::Px(200)});
    // The overlay covers the whole panel in front of the clip, so unless it is ignored it would
    // take the picks behind it.
    overlay->SetPicking(PickingMode::Ignore);
    auto moved = Box(panel, {.position = Position::Absolute,
                             .left = Length::Px(150),
                             .top = Length::Px(150),
                             .width = Length::Px(20),
                             .height = Length::Px(20),
                             .translateX = Length::Percent(100),
                             .scaleX = 2.0F,
                             .scaleY = 2.0F});
    panel.Update();

    EXPECT_EQ(panel.Pick(90, 10), spill.get());     // over the clip, through the ignoring overlay
    EXPECT_EQ(panel.Pick(110, 10), &panel.Root());  // clipped away
    EXPECT_EQ(panel.Pick(50, 50), clip.get());
    // Moved right by its width, then doubled about its centre: it covers 160 to 200 across.
    EXPECT_EQ(panel.Pick(165, 145), moved.get());
    // The element would cover this point if it were doubled but not moved, at 140 to 180 across.
    // Missing it proves that the translation counts.
    EXPECT_EQ(panel.Pick(155, 160), &panel.Root());
    // Outside the panel there is no element at all, not even the root.
    EXPECT_EQ(panel.Pick(250, 10), nullptr);

    // The new picking mode is expected to count without an Update call in between. The hidden
    // style further down is followed by one.
    overlay->SetPicking(PickingMode::Position);
    EXPECT_EQ(panel.Pick(50, 50), overlay.get());
    overlay->SetStyle({.visibility = Visibility::Hidden});
    panel.Update();
    // A hidden element takes no picks even when its picking mode would allow them.
    EXPECT_EQ(panel.Pick(50, 50), clip.get());
}

TEST(PanelTest, ScreenRectFollowsEveryAncestorsTranslateAndScaleAndPickFindsIt) {
    Panel panel(400, 800);
    // A sheet slid half its height down and shrunk about its centre, with a scrolled list inside.
    auto sheet = Box(panel, {.position = Position::Absolute,
                             .left = Length::Px(0),
                             .top = Length::Px(400),
                             .width = Length::Px(400),
                             .height = Length::Px(400),
                             .translateY = Length::Percent(50),
                             .scaleX = 0.5F,
                             .scaleY = 0.5F});
    auto list = Box(panel,
                    {.position = Position::Absolute,
                     .left = Length::Px(0),
                     .top = Length::Px(0),
                     .width = Length::Px(400),
                     .height = Length::Px(200),
                     .overflow = Overflow::Hidden},
                    sheet.get());
    // Scrolls by moving up 100 inside the list, so its children appear 100 higher than their
    // layout position.
    auto content = Box(panel,
                       {.position = Position::Absolute,
                        .left = Length::Px(0),
                        .top = Length::Px(0),
                        .width = Length::Px(400),
                        .height = Length::Px(1000),
                        .translateY = Length::Px(-100)},
                       list.get());
    auto row = Box(panel,
                   {.position = Position::Absolute,
                    .left = Length::Px(40),
                    .top = Length::Px(250),
                    .width = Length::Px(100),
                    .height = Length::Px(100)},
                   content.get());
    auto scrolledAway = Box(panel,
                            {.position = Position::Absolute,
                             .left = Length::Px(0),
                             .top = Length::Px(0),
                             .width = Length::Px(100),
                             .height = Length::Px(50)},
                            content.get());
    panel.Update();

    // Adds up layout offsets only: 400 for the sheet and 250 for the row make 650. Scrolling,
    // sliding and shrinking are left out.
    EXPECT_EQ(row->WorldRect(), (Rect{40, 650, 100, 100})) << "layout alone";
    // The sheet covers 100..300 across and 700..900 down: the row sits at (40, 150) in it, halved.
    EXPECT_EQ(sheet->ScreenRect(), (Rect{100, 700, 200, 200}));
    // Across, 100 + 40 / 2 = 120. Down, the row is at 250 - 100 = 150 in the sheet, so 700 + 150 /
    // 2 = 775.
    EXPECT_EQ(row->ScreenRect(), (Rect{120, 775, 50, 50}));
    // Half the row lies below the list's bottom (200 in the sheet, 800 on screen).
    const Rect shown = row->VisibleScreenRect();
    EXPECT_EQ(shown, (Rect{120, 775, 50, 25}));
    // The centre of the visible part must pick the row itself, so a test or tool that aims at this
    // rectangle hits the element.
    EXPECT_EQ(panel.Pick(shown.x + shown.width / 2, shown.y + shown.height / 2), row.get());
    EXPECT_EQ(panel.Pick(145, 810), sheet.get()) << "the clipped part of the row";
    EXPECT_EQ(scrolledAway->VisibleScreenRect().height, 0) << "scrolled above the list's top";

    // A mirrored element keeps a positive size.
    row->SetStyle({.scaleX = -1.0F});
    panel.Update();
    // Mirroring is about the row's own centre, so it covers the same place as before.
    EXPECT_EQ(row->ScreenRect(), (Rect{120, 775, 50, 50}));
}

TEST(PanelTest, EventsBubbleUntilStoppedAndClickGoesToTheCommonAncestor) {
    Panel panel(200, 100);
    panel.Root().SetStyle({.flexDirection = FlexDirection::Row});
    auto bar = Box(panel, {.flexDirection = FlexDirection::Row, .flexGrow = 1.0F});
    auto left = Box(panel, {.flexGrow = 1.0F}, bar.get());
    auto right = Box(panel, {.flexGrow = 1.0F}, bar.get());
    std::vector<std::string> log;
    // The listener keeps its own copy of the name but refers to the shared log, so the entries of
    // all elements come out in the order they were heard.
    auto record = [&](std::string name) {
        return [&log, name](PointerEvent& event) {
            // The type is logged as its number: 0 for Down, 2 for Up and 3 for Click.
            log.push_back(fmt::format("{} {} {} {}", name, static_cast<int>(event.type), event.localX, event.localY));
        };
    };
    for (const auto type : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click}) {
        left->AddListener(type, record("left"));
        right->AddListener(type, record("right"));
        bar->AddListener(type, record("bar"));
        panel.Root().AddListener(type, record("root"));
    }
    // The Up goes to the element the pointer went down on; the click to the common ancestor.
    panel.SendPointer(PointerEventType::Down, 95, 10);
    // Left ends at x = 100, so the pointer is released over right after moving 6 across and 4
    // down, which is not far enough for a drag. Right hears nothing, and the click starts at bar,
    // the closest element that holds both.
    panel.SendPointer(PointerEventType::Up, 101, 14);
    EXPECT_EQ(log, (std::vector<std::string>{"left 0 95 10", "bar 0 95 10", "root 0 95 10", "left 2 101 14",
                                             "bar 2 101 14", "root 2 101 14", "bar 3 101 14", "root 3 101 14"}));

    log.clear();
    // Added after bar's recording listener. AddListener returns a number that RemoveListener takes
    // later.
    const int stopper = bar->AddListener(PointerEventType::Click, [](PointerEvent& event) { event.StopPropagation(); });
    panel.SendPointer(PointerEventType::Down, 30, 10);
    panel.SendPointer(PointerEventType::Up, 35, 10);
    EXPECT_EQ(log.back(), "bar 3 35 10");  // the other listener of bar still ran, root did not
    // Press and release are both on left this time, so left hears the click itself, exactly once.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& l) { return l.starts_with("left 3"); }), 1);

    // A listener that removes its own element ends its gesture without a click.
    bar->RemoveListener(stopper);
    log.clear();
    // The element leaves the tree while its own event is being sent. The test's shared pointer
    // keeps it alive.
    left->AddListener(PointerEventType::Up, [&](PointerEvent&) { left->RemoveFromParent(); });
    panel.SendPointer(PointerEventType::Down, 30, 10);
    panel.SendPointer(PointerEventType::Up, 30, 10);
    EXPECT_EQ(left->Parent(), nullptr);
    // Looks for type 3 from any element. The coordinates are 30 and 10 and cannot match the
    // pattern.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& l) { return l.find(" 3 ") != std::string::npos; }),
              0);
}

TEST(PanelTest, APressedPointerStaysWithItsElementAndADragCancelsTheClick) {
    Panel panel(200, 100);
    panel.Root().SetStyle({.flexDirection = FlexDirection::Row});
    auto a = Box(panel, {.flexGrow = 1.0F});
    auto b = Box(panel, {.flexGrow = 1.0F});
    std::vector<std::string> log;
    for (const auto type : {PointerEventType::Down, PointerEventType::Move, PointerEventType::Up,
                            PointerEventType::Click, PointerEventType::Cancel}) {
        for (auto* element : {a.get(), b.get()}) {
            // The element pointer is captured by value because it changes with each turn of the
            // loop.
            element->AddListener(type, [&log, element, &a](PointerEvent& event) {
                log.push_back(fmt::format("{} {} {}{}", element == a.get() ? "a" : "b", static_cast<int>(event.type),
                                          event.x, event.dragging ? " drag" : ""));
            });
        }
    }
    // A wobble within the threshold is still a tap.
    panel.SendPointer(PointerEventType::Down, 50, 50);
    panel.SendPointer(PointerEventType::Move, 55, 55);
    // The pointer moved 5 in each direction, no entry is marked as a drag, and the click follows.
    panel.SendPointer(PointerEventType::Up, 55, 55);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0 50", "a 1 55", "a 2 55", "a 3 55"}));

    // Moves over b still go to a, and once past the threshold no click follows.
    log.clear();
    panel.SendPointer(PointerEventType::Down, 50, 50);
    panel.SendPointer(PointerEventType::Move, 150, 50);
    // Coming back to within 5 of the starting point does not undo the drag: it lasts until the
    // pointer is released.
    panel.SendPointer(PointerEventType::Move, 55, 50);
    panel.SendPointer(PointerEventType::Up, 55, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0 50", "a 1 150 drag", "a 1 55 drag", "a 2 55 drag"}));

    // An ancestor that captures takes the rest of the gesture; the old holder hears Cancel.
    log.clear();
    std::vector<int> rootSaw;
    // Hears the moves of a as they bubble up. At 52 the pointer has moved only 2 and nothing is
    // captured. At 70 it is dragging and the root takes over.
    panel.Root().AddListener(PointerEventType::Move, [&](PointerEvent& event) {
        rootSaw.push_back(static_cast<int>(event.x));
        if (event.dragging) {
            event.Capture();
        }
    });
    // Up is stored as a negative number, to tell it apart from moves in the same list.
    panel.Root().AddListener(PointerEventType::Up,
                             [&](PointerEvent& event) { rootSaw.push_back(-static_cast<int>(event.x)); });
    panel.SendPointer(PointerEventType::Down, 50, 50);
    panel.SendPointer(PointerEventType::Move, 52, 50);
    panel.SendPointer(PointerEventType::Move, 70, 50);
    panel.SendPointer(PointerEventType::Move, 80, 50);
    panel.SendPointer(PointerEventType::Up, 80, 50);
    // The move to 70 still reaches a before it bubbles to the root. Then a gets Cancel, logged as
    // 5, at the same position and hears neither the move to 80 nor the release.
    EXPECT_EQ(log, (std::vector<std::string>{"a 0 50", "a 1 52", "a 1 70 drag", "a 5 70"}));
    // The root gets the move to 80 and the release directly, each once.
    EXPECT_EQ(rootSaw, (std::vector<int>{52, 70, 80, -80}));

    // A move without a press goes to what lies under the pointer.
    log.clear();
    panel.SendPointer(PointerEventType::Move, 150, 50);
    // The earlier gesture has ended with its release, so the capture no longer holds and b hears
    // the move.
    EXPECT_EQ(log, (std::vector<std::string>{"b 1 150"}));
}

TEST(PanelTest, TreeEditsKeepOneParentAndFindByName) {
    Panel panel(100, 100);
    auto a = Box(panel, {});
    auto b = Box(panel, {});
    auto leaf = Element::Create("Label");
    leaf->SetName("leaf");
    a->Add(leaf);
    EXPECT_EQ(panel.Root().FindByName("leaf"), leaf.get());
    // Add on an element that already has a parent takes it out of the old one first, so it is
    // never in two lists.
    b->Add(leaf);  // moves
    EXPECT_TRUE(a->Children().empty());
    EXPECT_EQ(leaf->Parent(), b.get());
    // Position 0 puts a before leaf. It also leaves the root, which then has b as its only child.
    b->Insert(0, a);
    EXPECT_EQ(b->Children().front(), a);
    EXPECT_EQ(panel.Root().Children().size(), 1U);
    // Announces the error message before the call that logs it.
    Testing::ExpectErrorLog("cannot become a child of its own descendant");
    a->Add(b);  // would make a cycle: refused
    // The refused call leaves the tree as it was, with b under the root and a still inside b.
    EXPECT_EQ(b->Parent(), &panel.Root());
    // A name that no element has gives null, not an error.
    EXPECT_EQ(panel.Root().FindByName("nothing"), nullptr);
}

}  // namespace
}  // namespace Ulvane::Platform
