#pragma once
#include <functional>

namespace Ulvane::Testing {

// Runs the main thread's pending work until `done` holds, for results that wait on real I/O
// of a loopback server. Gives up after `seconds` of wall time and answers false.
bool PollUntil(const std::function<bool()>& done, double seconds = 10);

}  // namespace Ulvane::Testing
