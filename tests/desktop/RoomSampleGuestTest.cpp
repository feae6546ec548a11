// The owner removes a sample guest that has no program of its own: the sandbox answers for the
// guest, so every device frees the seat at once instead of only the owner's, five seconds later.
#include "RoomProcessesTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ulvane {
namespace {

using Testing::DriverClient;

class RoomSampleGuestTest : public Testing::RoomProcessesTest {
protected:
    // Open microphones in the seat row, one per seated sample guest, within `seconds` of `expected`.
    static bool SeatsShow(DriverClient& desktop, long expected, int seconds) {
        for (int second = 0; second <= seconds; ++second) {
            if (Count(SeatRow(desktop), "micophone_km") == expected) {
                return true;
            }
            desktop.Command("sleep 1");
        }
        return false;
    }
};

TEST_F(RoomSampleGuestTest, ARemovedSampleGuestLeavesItsSeatOnEveryDevice) {
    const auto owner = Enter(1);
    const auto visitor = Enter(4);
    ASSERT_TRUE(owner && visitor);
    // Three sample guests sit on the first seats with open microphones; the host's is closed.
    ASSERT_TRUE(SeatsShow(*owner, 3, 10));
    ASSERT_TRUE(SeatsShow(*visitor, 3, 10));

    ASSERT_TRUE(Taps(*owner, "icon_image_view 2"));
    ASSERT_TRUE(Shows(*owner, "exitmicophone_button", 10)) << owner->StandardError();
    ASSERT_TRUE(Taps(*owner, "exitmicophone_button"));
    // Well before the owner's own retry after 5 s, which would not reach the visitor.
    EXPECT_TRUE(SeatsShow(*visitor, 2, 3)) << visitor->StandardError();
    EXPECT_TRUE(SeatsShow(*owner, 2, 3)) << owner->StandardError();
    EXPECT_EQ(SeatRow(*owner), SeatRow(*visitor));
}

}  // namespace
}  // namespace Ulvane
