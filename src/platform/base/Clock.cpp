/*
 * Holds the process's current clock in an atomic pointer, so it can be read and swapped from
 * different threads.
 */
#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>

namespace Ulvane::Platform {
namespace {

SystemClock systemClock;
std::atomic<Clock*> current = &systemClock;

}  // namespace

Clock& Clock::Current() {
    return *current.load();
}

void Clock::Install(Clock* clock) {
    current.store(clock != nullptr ? clock : &systemClock);
}

double SystemClock::Now() const {
    using namespace std::chrono;
    // Fixed at the first call, so readings start near zero.
    static const auto origin = steady_clock::now();
    return duration<double>(steady_clock::now() - origin).count();
}

}  // namespace Ulvane::Platform
