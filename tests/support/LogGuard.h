#pragma once
#include "platform/base/Log.h"

#include <string>
#include <vector>

namespace Ulvane::Testing {

// Every test fails on an error log it did not announce. A test that provokes one says so
// with `ExpectErrorLog("part of the message")` before it happens.
void ExpectErrorLog(std::string fragment);

// Keeps only the messages logged at `level` or above for the rest of the test, for a long test
// whose memory is measured.
void KeepLogsFrom(Platform::LogLevel level);

// The messages logged at `level` or above since the test began.
std::vector<std::string> LoggedSince(Platform::LogLevel level);

}  // namespace Ulvane::Testing
