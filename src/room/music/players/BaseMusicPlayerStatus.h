#pragma once

namespace Ulvane {

// A player's status, ordered: "at least" compares the numbers.
enum class BaseMusicPlayerStatus {
    IDLE = 0,  // NOLINT(readability-identifier-naming)
    Opened = 1,
    Started = 2,
    Paused = 3,
    Stopped = 4,
};

}  // namespace Ulvane
