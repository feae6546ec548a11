#pragma once
#include <functional>
#include <optional>

namespace Ulvane {

// One entry of the main-thread action queue: what to run and, when given, how many seconds of
// real time to wait after the entry is taken from the queue.
struct ThreadAction {
    std::function<void()> action;
    std::optional<float> delay;
};

}  // namespace Ulvane
