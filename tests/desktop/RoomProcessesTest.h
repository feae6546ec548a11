#pragma once
#include "support/DriverClient.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// A sandbox of the test's own and desktop programs that sign in to it, each driven as a user
// would through its driver. The programs share one data folder under the test's scratch folder.
class RoomProcessesTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The program as sample account `user` with `extra` options, once its room's main screen is
    // up and the join's loading overlay is gone.
    std::unique_ptr<DriverClient> Enter(int user, const std::vector<std::string>& extra = {});

    // What the seat row shows, as the names of its visible parts in order: an occupied seat
    // adds its microphone ("micophone_km" open, "micophone_bm" closed).
    static std::vector<std::string> SeatRow(DriverClient& desktop);
    static long Count(const std::vector<std::string>& row, const std::string& name);

    // Requests to the sandbox whose path ends with `path`; -1 (and a failure) without an answer.
    int CountRequests(const std::string& path);

    // Whether `text` shows within `seconds`.
    static bool Waits(DriverClient& desktop, const std::string& text, int seconds = 20);

    ScratchFolder folder;
    std::unique_ptr<DriverClient> sandbox;
    int port = 0;
};

}  // namespace Ulvane::Testing
