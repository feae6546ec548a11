// The screen's layers composited again only where they changed must give the frame that a
// whole composite gives.
#include "desktop/ScreenPainter.h"

#include "platform/render/Canvas.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {
namespace {

using Platform::Element;

// The element is handed back as well as added, so a test can restyle it between two paints.
std::shared_ptr<Element> Add(Element& parent, std::string style) {
    auto element = Element::Create();
    element->SetStyleText(std::move(style));
    parent.Add(element);
    return element;
}

// Pixels whose channels differ by more than the rounding of an antialiased edge.
int Differences(const Platform::Canvas& a, const Platform::Canvas& b) {
    const auto pa = a.Pixels(), pb = b.Pixels();
    int count = 0;
    // The loop ends with the shorter picture and a difference in size is not counted, so both
    // canvases must be equally large, as the 400 × 800 ones below are.
    for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Each byte is widened to int before the subtraction, since an unsigned one would
            // wrap: 0x10 against 0x14 gives 4 and passes, against 0x15 gives 5 and counts.
            if (std::abs(static_cast<int>(pa[i] >> shift & 0xFF) - static_cast<int>(pb[i] >> shift & 0xFF)) > 4) {
                ++count;
                // A pixel counts once, however many of its channels differ.
                break;
            }
        }
    }
    return count;
}

TEST(ScreenPainterTest, ChangedAreasAloneAreCompositedAgainAndTheFrameStaysWhole) {
    Platform::Panel room{200, 400}, sheets{200, 400};
    Add(room.Root(), "position: absolute; left: 0; top: 0; width: 200px; height: 400px; background-color: #402030");
    auto badge = Add(room.Root(),
                     "position: absolute; left: 20px; top: 20px; width: 40px; height: 40px; border-radius: 20px; "
                     "background-color: #FFE500");
    auto sheet = Add(sheets.Root(),
                     "position: absolute; left: 0; top: 250px; width: 200px; height: 150px; border-radius: 16px; "
                     "background-color: rgba(255, 255, 255, 0.8)");
    // The probe is built once and points at the panels, so the later paints must find the style
    // changes through it.
    const ScreenProbe screen({{.panel = &room}, {.panel = &sheets}});
    ScreenPainter painter(400, 800);
    ASSERT_TRUE(painter.Paint(screen));
    // Taking the damage here also keeps the first full frame, 320000 in area, out of the first
    // change's sum.
    EXPECT_EQ(painter.TakeDamage().size(), 1U);  // all of it, the first time

    // The changes add up: the sheet already stands at 230 instead of 250 when the badge moves from
    // 20 to 100.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a colour below", [&] { badge->SetStyleProperty("background-color", "#20C080"); }},
        {"a sheet sliding over it", [&] { sheet->SetStyleProperty("translate-y", "-20px"); }},
        {"a move under the sheet", [&] { badge->SetStyleProperty("translate-y", "80px"); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        ASSERT_TRUE(painter.Paint(screen)) << what;
        float area = 0;
        for (const auto& changed : painter.TakeDamage()) {
            // Overlapping rectangles count twice, so the sum is never less than the area they
            // cover.
            area += changed.width * changed.height;
        }
        // The limit is 160000, half the frame; repainting everything would give the right pixels
        // but fail here.
        EXPECT_LT(area, 400.0F * 800 / 2) << what;
        // A new painter has no earlier frame to build on, so its picture serves as the reference.
        ScreenPainter whole(400, 800);
        whole.Paint(screen);
        EXPECT_EQ(Differences(painter.Frame(), whole.Frame()), 0) << what;
    }
    // Nothing has changed since the loop's last paint, and `whole` painting the same screen must
    // not count as a change.
    EXPECT_FALSE(painter.Paint(screen));
    EXPECT_TRUE(painter.TakeDamage().empty());
}

}  // namespace
}  // namespace Ulvane
