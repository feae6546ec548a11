/*
 * Alternates between running the main scheduler on the calling thread and testing a condition,
 * until it holds or time runs out.
 */
#include "support/Polling.h"

#include "platform/base/MainScheduler.h"

#include <chrono>
#include <thread>

namespace Ulvane::Testing {

bool PollUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        Platform::MainScheduler::Instance().RunPending();
        if (done()) {
            return true;
        }
        // Checked after `done`, so even a wait of 0 seconds runs the pending work and tests once.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace Ulvane::Testing
