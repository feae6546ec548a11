#pragma once
#include "foundation/EnumNames.h"

#include <cstdint>

namespace Ulvane {

// The severity of a logged message, as the crash reporter sees it; only `LogError` and
// `LogException` are reported.
enum class LogSeverity : std::int32_t {
    Log = 0,
    LogDebug = 1,
    LogInfo = 2,
    LogWarning = 3,
    LogAssert = 4,
    LogError = 5,
    LogException = 6
};
BOOST_DESCRIBE_ENUM(LogSeverity, Log, LogDebug, LogInfo, LogWarning, LogAssert, LogError, LogException)

}  // namespace Ulvane
